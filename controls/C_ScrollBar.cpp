/*
 * Draws a vertical fader: a ruled track, a ten-row knob whose y follows position_ and maxValue_, a
 * frame around the readout, a title and three scale labels. position_ runs from 0 to maxValue_,
 * with maxValue_ at the top. Value and setValue translate it through ValueTipType: coding 22 goes
 * through controls::ConvertBcd, and coding 23 adds or removes one. Hovering over the knob grabs
 * the mouse, lights the knob and arms Up and Down; a press then drags, and each change of position
 * raises Scroll. DrawFader recomputes knobY_ and schedules a repaint after property changes.
 */
#include "controls/C_ScrollBar.h"

#include "controls/HandCursor.h"
#include "controls/Palette.h"
#include "controls/ValueTip.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor SlotColour(31, 26, 23);
const QColor KnobSideColour(31, 34, 27);
const QColor FrameShadow(115, 115, 115);
const QColor FrameLight(222, 222, 220);

// Knob rows top to bottom, normal (0..9) then hot (10..19).
const QRgb KnobColours[20] = {
    qRgb(31, 34, 27),  qRgb(155, 157, 158), qRgb(143, 145, 149), qRgb(31, 34, 27),
    qRgb(206, 154, 56), qRgb(195, 147, 57), qRgb(31, 34, 27),  qRgb(155, 157, 158),
    qRgb(143, 145, 149), qRgb(31, 34, 27),
    qRgb(31, 34, 27),  qRgb(155, 157, 158), qRgb(143, 145, 149), qRgb(31, 34, 27),
    qRgb(255, 255, 0), qRgb(255, 255, 0),   qRgb(31, 34, 27),  qRgb(155, 157, 158),
    qRgb(143, 145, 149), qRgb(31, 34, 27),
};

int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// A horizontal or vertical line from (x1, y1) towards (x2, y2), the end point
// left out, `width` pixels thick and centred on the line like a wide pen.
void drawLine(QPainter &p, int x1, int y1, int x2, int y2, const QColor &colour, int width)
{
    const int offset = width / 2;
    if (y1 == y2)
        p.fillRect(x1, y1 - offset, x2 - x1, width, colour);
    else
        p.fillRect(x1 - offset, y1, width, y2 - y1, colour);
}

QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

// The label takes no focus and lets mouse events through to the fader, so hovering and dragging
// over it still reach mouseMoveEvent.
QLabel *makeLabel(QWidget *parent, qreal points, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setFont(arial(points));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A disabled scale label: greyed text engraved with a light shadow.
class ScaleLabel : public QLabel
{
public:
    explicit ScaleLabel(QWidget *parent) : QLabel(parent) {}

protected:
    // The white copy, one pixel down and to the right, is drawn first so the grey text lies on top
    // of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor(255, 255, 255));
        p.drawText(rect().translated(1, 1), int(alignment()), text());
        p.setPen(QColor(128, 128, 128));
        p.drawText(rect(), int(alignment()), text());
    }
};

// Each scale label is 32 x 12 px at the left edge, with right-aligned text. ScaleLabel paints
// fixed colours whatever its enabled state. Only scaleTop_ keeps this top; resizeEvent moves the
// other two.
QLabel *makeScaleLabel(QWidget *parent, int top)
{
    QLabel *label = new ScaleLabel(parent);
    label->setFont(arial(7.5));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(0, top, 32, 12);
    label->setEnabled(false);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

C_ScrollBar::C_ScrollBar(QWidget *parent)
    : QWidget(parent),
      title_(makeLabel(this, 6.75, controls::TitleInk)),
      readout_(makeLabel(this, 7.5, QColor(224, 224, 224))),
      scaleTop_(makeScaleLabel(this, 28)),
      scaleMiddle_(makeScaleLabel(this, 58)),
      scaleBottom_(makeScaleLabel(this, 87))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, controls::BandGrey);
    setPalette(palette);
    setAutoFillBackground(true);
    // Tracking delivers every move with no button held, which the knob's hover zone needs.
    setMouseTracking(true);
    // StrongFocus lets setFocus in mouseMoveEvent route the Up and Down keys here.
    setFocusPolicy(Qt::StrongFocus);

    readout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    readout_->move(TrackLeft + 3, 15);
    centreTitle();

    readProperties({});
}

bool C_ScrollBar::Enabled() const { return enabled_; }

void C_ScrollBar::setEnabled(bool enabled)
{
    enabled_ = enabled;
    DrawFader();
    emit propertyChanged("Enabled");
}

int C_ScrollBar::Value() const
{
    // Example: coding 23 with position 4 reads 5. Coding 22 passes the position through
    // controls::ConvertBcd with false, and setValue uses true.
    if (coding_ == 23)
        return position_ + 1;
    if (coding_ == 22)
        return controls::ConvertBcd(position_, false);
    return position_;
}

// The value is translated to a position first and then clamped to 0..maxValue_. Example with
// coding 23 and maxValue_ 10: setValue(0) stores 0 and setValue(12) stores 10.
void C_ScrollBar::setValue(int value)
{
    if (coding_ == 23)
        value -= 1;
    else if (coding_ == 22)
        value = controls::ConvertBcd(value, true);
    if (value < 0)
        value = 0;
    if (value >= maxValue_)
        value = maxValue_;
    position_ = value;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("Value");
}

QString C_ScrollBar::ValueTip() const { return readout_->text(); }

void C_ScrollBar::setValueTip(const QString &text)
{
    setReadout(text);
    DrawFader();
    emit propertyChanged("ValueTip");
}

int C_ScrollBar::MaxValue() const { return maxValue_; }

// Unlike setMaxValuePreview, this recentres the knob. Example: maxValue 9 gives 4.5, which rounds
// half to even to 4, and 11 gives 5.5, which rounds to 6.
void C_ScrollBar::setMaxValue(int maxValue)
{
    maxValue_ = maxValue;
    position_ = roundHalfEven(maxValue / 2.0);
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("MaxValue");
}

// The position is kept, and pulled down only when it lies above the new maximum.
void C_ScrollBar::setMaxValuePreview(int maxValue)
{
    maxValue_ = maxValue;
    if (position_ > maxValue)
        position_ = maxValue;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("MaxValuePreview");
}

QString C_ScrollBar::Title() const { return title_->text(); }

// The title is centred again because its width changes with the text.
void C_ScrollBar::setTitle(const QString &title)
{
    title_->setText(title);
    centreTitle();
    DrawFader();
    emit propertyChanged("Title");
}

bool C_ScrollBar::TitleVisible() const { return !title_->isHidden(); }

void C_ScrollBar::setTitleVisible(bool visible)
{
    title_->setHidden(!visible);
    DrawFader();
    emit propertyChanged("TitleVisible");
}

bool C_ScrollBar::ShowSize() const { return showSize_; }

// Changes the rule spacing, slot length and pixels per step used by paintEvent and knobYFor.
// resizeEvent reads it for the lower labels' places and the height.
void C_ScrollBar::setShowSize(bool tall)
{
    showSize_ = tall;
    DrawFader();
    emit propertyChanged("ShowSize");
}

QString C_ScrollBar::Text1() const { return scaleTop_->text(); }
void C_ScrollBar::setText1(const QString &text) { setLabelText(scaleTop_, text, "Text1"); }
QString C_ScrollBar::Text2() const { return scaleMiddle_->text(); }
void C_ScrollBar::setText2(const QString &text) { setLabelText(scaleMiddle_, text, "Text2"); }
QString C_ScrollBar::Text3() const { return scaleBottom_->text(); }
void C_ScrollBar::setText3(const QString &text) { setLabelText(scaleBottom_, text, "Text3"); }

// Shared by Text1 to Text3; name is the property reported through propertyChanged.
void C_ScrollBar::setLabelText(QLabel *label, const QString &text, const char *name)
{
    label->setText(text);
    DrawFader();
    emit propertyChanged(QString::fromLatin1(name));
}

bool C_ScrollBar::ValueGlobal() const { return valueGlobal_; }

// Only stored and saved. Nothing drawn depends on it, so there is no repaint.
void C_ScrollBar::setValueGlobal(bool global)
{
    valueGlobal_ = global;
    emit propertyChanged("ValueGlobal");
}

int C_ScrollBar::ValueTipType() const { return coding_; }

// Rewrites the readout from the current position under the new coding. When controls::valueTipText
// yields nothing, the readout keeps its text.
void C_ScrollBar::setValueTipType(int coding)
{
    coding_ = coding;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("ValueTipType");
}

QString C_ScrollBar::Tag() const { return tag_; }
void C_ScrollBar::setTag(const QString &tag) { tag_ = tag; }

// The position starts in the middle of MaxValue; the default of 10 gives 5. The ValueTip text is
// set first and then replaced by UpdateValueTip when the coding produces text of its own. Nothing
// is repainted or emitted here.
void C_ScrollBar::readProperties(const QVariantMap &bag)
{
    maxValue_ = bag.value("MaxValue", 10).toInt();
    position_ = roundHalfEven(maxValue_ / 2.0);
    title_->setText(bag.value("Title", "None").toString());
    centreTitle();
    setReadout(bag.value("ValueTip", "None").toString());
    scaleTop_->setText(bag.value("Text1", "None").toString());
    scaleMiddle_->setText(bag.value("Text2", "None").toString());
    scaleBottom_->setText(bag.value("Text3", "None").toString());
    enabled_ = bag.value("Enabled", true).toBool();
    showSize_ = bag.value("ShowSize", false).toBool();
    title_->setHidden(!bag.value("TitleVisible", true).toBool());
    valueGlobal_ = bag.value("ValueGlobal", false).toBool();
    coding_ = bag.value("ValueTipType", 0).toInt();
    UpdateValueTip();
}

// The position is not saved, so reading the bag back puts the knob in the middle again.
QVariantMap C_ScrollBar::writeProperties() const
{
    return {
        {"MaxValue", maxValue_},         {"Title", Title()},
        {"ValueTip", ValueTip()},         {"Text1", Text1()},
        {"Text2", Text2()},               {"Text3", Text3()},
        {"Enabled", enabled_},           {"ShowSize", showSize_},
        {"TitleVisible", TitleVisible()}, {"ValueGlobal", valueGlobal_},
        {"ValueTipType", coding_},
    };
}

// Track length is 58 px, or 69 with ShowSize, divided over maxValue_ steps. The default of 10
// gives 5.8 px a step.
float C_ScrollBar::PixelsPerStep() const
{
    // The containers never set a maximum below 1; keep the division defined.
    return float(showSize_ ? 69 : 58) / float(qMax(maxValue_, 1));
}

int C_ScrollBar::KnobY() const { return knobY_; }
bool C_ScrollBar::KnobHot() const { return knobHot_; }
bool C_ScrollBar::Dragging() const { return dragging_; }

// Example with maxValue_ 10 and ShowSize off: position 10 puts the knob centre at TrackTop + 8,
// and position 0 puts it at TrackTop + 66 (58 + 8).
int C_ScrollBar::knobYFor(int position) const
{
    return roundHalfEven(double(PixelsPerStep()) * (maxValue_ - position) + TrackTop + 8);
}

void C_ScrollBar::UpdateValueTip()
{
    if (const auto text = controls::valueTipText(coding_, position_))
        setReadout(*text);
}

// adjustSize fits the label to the new text. Its left edge stays where the constructor put it.
void C_ScrollBar::setReadout(const QString &text)
{
    readout_->setText(text);
    readout_->adjustSize();
}

// Centres the title on x = 51; a title 40 px wide moves to x 31.
void C_ScrollBar::centreTitle()
{
    title_->adjustSize();
    title_->move(51 - title_->width() / 2, 1);
}

void C_ScrollBar::DrawFader()
{
    knobY_ = knobYFor(position_);
    update();
}

void C_ScrollBar::paintEvent(QPaintEvent *)
{
    // Recomputed here so any repaint uses the current ShowSize and maxValue_, even when DrawFader
    // was not called.
    knobY_ = knobYFor(position_);

    QPainter p(this);
    const int L = TrackLeft;
    const int T = TrackTop;
    const int s = showSize_ ? 7 : 6;

    // Eleven rules from T + 11s up to T + s, redder as i grows. Every fifth rule (i = 0, 5, 10) is
    // 3 px thick and 2 px wider. Example: with ShowSize off, s is 6 and i = 5 draws at T + 36.
    for (int i = 0; i <= 10; ++i) {
        const int y = T + (11 - i) * s;
        const QColor colour(31 + 4 * i, 26, 23);
        if (i % 5 == 0)
            drawLine(p, L, y, L + 33, y, colour, 3);
        else
            drawLine(p, L + 1, y, L + 32, y, colour, 1);
    }
    // The slot runs down the track's centre, from T + 5 to T + 68, or to T + 79 with ShowSize.
    drawLine(p, L + 17, T + 5, L + 17, T + (showSize_ ? 79 : 68), SlotColour, 3);

    // Ten knob rows cover knobY_ - 5 to knobY_ + 4. The 1 px sides at L - 1 and L + KnobWidth span
    // the same rows, because drawLine leaves out the end point.
    for (int r = 0; r < 10; ++r) {
        const int y = knobY_ - 5 + r;
        drawLine(p, L, y, L + KnobWidth, y, QColor(KnobColours[knobHot_ ? r + 10 : r]), 1);
    }
    drawLine(p, L - 1, knobY_ - 5, L - 1, knobY_ + 5, KnobSideColour, 1);
    drawLine(p, L + KnobWidth, knobY_ - 5, L + KnobWidth, knobY_ + 5, KnobSideColour, 1);

    // A 2 px frame round the readout, between y 14 and 27: shadow on the left and top, light on
    // the right and bottom.
    drawLine(p, L - 2, 14, L - 2, 27, FrameShadow, 2);
    drawLine(p, L - 3, 14, L + 35, 14, FrameShadow, 2);
    drawLine(p, L + 35, 14, L + 35, 27, FrameLight, 2);
    drawLine(p, L - 3, 27, L + 35, 27, FrameLight, 2);
}

void C_ScrollBar::resizeEvent(QResizeEvent *)
{
    // The lower labels are placed in twips, lower with ShowSize.
    scaleMiddle_->move(0, platform::twipsToPixelsY(showSize_ ? 945 : 870));
    scaleBottom_->move(0, platform::twipsToPixelsY(showSize_ ? 1455 : 1305));
    // The height is forced to 1500 twips, or 1660 with ShowSize. The resize raises another
    // resizeEvent, which finds the height already right and goes no further.
    const int height = platform::twipsToPixelsY(showSize_ ? 1660 : 1500);
    if (this->height() != height)
        resize(width(), height);
}

void C_ScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!enabled_)
        return;
    const double x = event->position().x();
    const double y = event->position().y();

    // The hover zone is x 33 to 69 and within 6 px of the knob centre.
    const bool inZone = x >= 33 && x <= 69 && y >= knobY_ - 6 && y <= knobY_ + 6;
    if (inZone && !inZone_) {
        inZone_ = true;
        // The grab keeps moves arriving after the pointer leaves the widget, so leaving the zone
        // is always seen. Focus is taken so the armed keys arrive here.
        grabMouse();
        setCursor(controls::handCursor());
        knobHot_ = true;
        emit MouseIn();
        keysArmed_ = true;
        DrawFader();
        setFocus();
    } else if (!inZone && inZone_) {
        leaveKnobZone();
    }

    // Outside x 33 to 69, or outside the widget's height, a drag ends even with the button still
    // held.
    if (x < 33 || x > 69 || y < 0 || y > height())
        dragging_ = false;

    if (dragging_) {
        // The inverse of knobYFor. Example with maxValue_ 10 and ShowSize off: y = TrackTop + 37
        // gives 10 - 29 / 5.8 = 5, so position 5. Scroll fires only when the rounded position
        // changes.
        const double position = maxValue_ - (y - TrackTop - 8) / double(PixelsPerStep());
        position_ = qBound(0, roundHalfEven(position), maxValue_);
        UpdateValueTip();
        DrawFader();
        if (position_ != lastScrollValue_) {
            emit Scroll();
            lastScrollValue_ = position_;
        }
    }
}

void C_ScrollBar::mousePressEvent(QMouseEvent *)
{
    // A drag starts only while the pointer is in the knob zone. Resetting lastScrollValue_ makes
    // the first move that changes the position raise Scroll.
    if (enabled_ && inZone_) {
        dragging_ = true;
        lastScrollValue_ = position_;
    }
}

void C_ScrollBar::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

void C_ScrollBar::keyPressEvent(QKeyEvent *event)
{
    // Keys act only while the pointer is in the knob zone. Down lowers the position by one and Up
    // raises it. At either end, and for any other key, the event is ignored so it can go to the
    // parent.
    if (!enabled_ || !keysArmed_)
        return; // swallowed
    if (event->key() == Qt::Key_Down && position_ > 0)
        --position_;
    else if (event->key() == Qt::Key_Up && position_ < maxValue_)
        ++position_;
    else {
        event->ignore();
        return;
    }
    UpdateValueTip();
    // Unlike a drag, every key step raises Scroll.
    emit Scroll();
    DrawFader();
    KeepCursorOnKnob();
}

void C_ScrollBar::KeepCursorOnKnob()
{
    // Moves the pointer vertically onto the new knob centre so that it stays within the ±6 px
    // hover zone as the knob moves.
    QCursor::setPos(QCursor::pos().x(), mapToGlobal(QPoint(0, 0)).y() + knobY_);
}

// Losing focus ends any drag. If the pointer was in the zone, it also releases the grab and
// disarms the keys.
void C_ScrollBar::focusOutEvent(QFocusEvent *)
{
    dragging_ = false;
    if (inZone_)
        leaveKnobZone();
}

// Undoes everything mouseMoveEvent set on entering the zone, including the mouse grab.
void C_ScrollBar::leaveKnobZone()
{
    inZone_ = false;
    releaseMouse();
    unsetCursor();
    knobHot_ = false;
    keysArmed_ = false;
    DrawFader();
}
