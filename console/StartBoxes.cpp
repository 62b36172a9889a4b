// Start-setting boxes: for each section a minimum, a maximum and a start
// memory, plus the start group and the third microphone's start memory.
#include "console/MainFrm_Big.h"

#include "controls/C_ScrollBar.h"
#include "model/StartSettings.h"

#include <QLineEdit>
#include <QScrollBar>

namespace {

// Within each section of three boxes, row 0 is the minimum, row 1 the maximum and row 2 the start
// memory.
bool isMinRow(int i) { return i == 0 || i == 3 || i == 6; }
bool isMaxRow(int i) { return i == 1 || i == 4 || i == 7; }

void setTextColour(QLineEdit *box, const QColor &c)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, c);
    box->setPalette(pal);
}

// Shows a zero-based spin value as a one-based word. For box 8, values 0 to 3 give KTV1 to KTV4
// and value 4 gives EFF1. Any box not listed, such as the group boxes, gets GRP.
QString modeWord(int i, int v)
{
    switch (i) {
    case 2: return QStringLiteral("MUS") + QString::number(v + 1);
    case 5: return QStringLiteral("MIC") + QString::number(v + 1);
    case 8: return v <= 3 ? QStringLiteral("KTV") + QString::number(v + 1) : QStringLiteral("EFF") + QString::number(v - 3);
    case 10: return QStringLiteral("3.M") + QString::number(v + 1);
    default: return QStringLiteral("GRP") + QString::number(v + 1);
    }
}

} // namespace

// A missing spin or an out-of-range value is refused without touching the box, so an import can
// report it.
bool MainFrm_Big::setStartSpin(int i, int v)
{
    QScrollBar *s = VScroll1.at(size_t(i));
    if (!s || v < s->minimum() || v > s->maximum())
        return false;
    s->setValue(v);
    return true;
}

// Black text marks a committed box: any edit turns it red, while a change step or a successful
// commit turns it black.
bool MainFrm_Big::startBoxCommitted(int i) const
{
    return Text1.at(size_t(i))->palette().color(QPalette::Text) == QColor(Qt::black);
}

void MainFrm_Big::VScroll1_Change(int i)
{
    QScrollBar *s = VScroll1[size_t(i)];
    QLineEdit *t = Text1[size_t(i)];
    if (isMinRow(i) || isMaxRow(i)) {
        const bool isMax = isMaxRow(i);
        // A minimum is held against the maximum in the next row, and a maximum against the minimum
        // in the row before it. Setting the held value runs this step again.
        const int held = heldStartLimit(s->value(), VScroll1[size_t(isMax ? i - 1 : i + 1)]->value(), isMax);
        if (held != s->value())
            s->setValue(held);
        t->setText(QString::number(s->value()));
    } else if (i == 9 || i == 12 || i == 15) {
        const int v = s->value();
        t->setText(modeWord(i, v));
        // Boxes 9, 12 and 15 always show one group. Setting an equal value emits no change, so the
        // loop ends.
        for (int g : {9, 12, 15})
            VScroll1[size_t(g)]->setValue(v);
    } else {
        t->setText(modeWord(i, s->value()));
    }
    setTextColour(t, Qt::black);
}

void MainFrm_Big::Text1_Change(int i)
{
    setTextColour(Text1[size_t(i)], Qt::red);
}

bool MainFrm_Big::Text1_KeyPress(int i, QChar c)
{
    // The return tells the key filter whether to pass the key on. Only digits pass, so Enter and
    // letters are swallowed.
    if (c == QLatin1Char('\r')) {
        // A commit that fails leaves the typed text red and nothing else changed.
        if (CommitStartLimit(i))
            setTextColour(Text1[size_t(i)], Qt::black);
    }
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

StartLimitPair MainFrm_Big::startLimitPair(int section) const
{
    const size_t i = size_t(3 * section);
    return {Text1[i]->text(), Text1[i + 1]->text(), VScroll1[i]->value(), VScroll1[i + 1]->value()};
}

// Rows other than min and max have nothing to commit and always succeed. commitStartLimit rewrites
// the pair, and the box takes the pair's text even when the commit is refused.
bool MainFrm_Big::CommitStartLimit(int i)
{
    if (!isMinRow(i) && !isMaxRow(i))
        return true;
    const bool isMax = isMaxRow(i);
    StartLimitPair pair = startLimitPair(i / 3);
    const StartCommit done = commitStartLimit(pair, isMax);

    QLineEdit *box = Text1[size_t(i)];
    QScrollBar *spin = VScroll1[size_t(i)];
    const QString &text = isMax ? pair.maxText : pair.minText;
    if (box->text() != text)
        box->setText(text);
    if (done == StartCommit::Refused)
        return false;
    // When the spin already holds the value, the change step is called directly so the text and
    // colour are still refreshed.
    if (done == StartCommit::Changed) {
        const int value = isMax ? pair.max : pair.min;
        if (spin->value() != value)
            spin->setValue(value); // runs the change step
        else
            VScroll1_Change(i); // held back by the other spin box to where it stood
    }
    // After a committed maximum, the section's master fader is lowered to it if it stands higher.
    if (isMax)
        clampMasterVolume(i / 3, WithoutMaxNumber::Fail); // cannot fail: a committed Max box holds a number
    return true;
}

// The maximum comes from the box's text, or with ClampToCommitted from its spin. The result is
// false only when neither gives a number. Example: with a maximum of 80, a master at 95 drops to
// 80, while one at 60 stays.
bool MainFrm_Big::clampMasterVolume(int section, WithoutMaxNumber without)
{
    const size_t maxRow = size_t(3 * section + 1);
    std::optional<int> max = startBoxNumber(Text1[maxRow]->text());
    if (!max && without == WithoutMaxNumber::ClampToCommitted)
        max = VScroll1[maxRow]->value();
    if (!max)
        return false;
    C_ScrollBar *master = C_ScrollBar4[size_t(section)];
    if (*max < master->Value())
        master->setValue(*max);
    return true;
}

// Imported text goes through the same commit as typed text followed by Enter.
bool MainFrm_Big::setStartLimitText(int i, const QString &text)
{
    Text1[size_t(i)]->setText(text);
    return CommitStartLimit(i);
}

// The change step runs explicitly because setValue with an unchanged value emits nothing.
bool MainFrm_Big::setStartSpinAndChange(int i, int v)
{
    if (!setStartSpin(i, v))
        return false;
    VScroll1_Change(i);
    return true;
}
