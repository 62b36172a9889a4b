#include "controls/C_ScrollBar.h"

#include "controls/HandCursor.h"
#include "controls/ValueTip.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int TrackLeft = 35;
constexpr int TrackTop = 28;
const QColor Background(61, 63, 63);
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
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor(255, 255, 255));
        p.drawText(rect().translated(1, 1), int(alignment()), text());
        p.setPen(QColor(128, 128, 128));
        p.drawText(rect(), int(alignment()), text());
    }
};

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
      m_title(makeLabel(this, 6.75, QColor(255, 255, 128))),
      m_readout(makeLabel(this, 7.5, QColor(224, 224, 224))),
      m_scaleTop(makeScaleLabel(this, 28)),
      m_scaleMiddle(makeScaleLabel(this, 58)),
      m_scaleBottom(makeScaleLabel(this, 87))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    setPalette(palette);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    m_readout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_readout->move(TrackLeft + 3, 15);
    centreTitle();

    readProperties({});
}

bool C_ScrollBar::Enabled() const { return m_enabled; }

void C_ScrollBar::setEnabled(bool enabled)
{
    m_enabled = enabled;
    DrawFader();
    emit propertyChanged("Enabled");
}

int C_ScrollBar::Value() const
{
    if (m_coding == 23)
        return m_position + 1;
    if (m_coding == 22)
        return controls::ConvertBcd(m_position, false);
    return m_position;
}

void C_ScrollBar::setValue(int value)
{
    if (m_coding == 23)
        value -= 1;
    else if (m_coding == 22)
        value = controls::ConvertBcd(value, true);
    if (value < 0)
        value = 0;
    if (value >= m_maxValue)
        value = m_maxValue;
    m_position = value;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("Value");
}

QString C_ScrollBar::ValueTip() const { return m_readout->text(); }

void C_ScrollBar::setValueTip(const QString &text)
{
    setReadout(text);
    DrawFader();
    emit propertyChanged("ValueTip");
}

int C_ScrollBar::MaxValue() const { return m_maxValue; }

void C_ScrollBar::setMaxValue(int maxValue)
{
    m_maxValue = maxValue;
    m_position = roundHalfEven(maxValue / 2.0);
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("MaxValue");
}

void C_ScrollBar::setMaxValuePreview(int maxValue)
{
    m_maxValue = maxValue;
    if (m_position > maxValue)
        m_position = maxValue;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("MaxValuePreview");
}

QString C_ScrollBar::Title() const { return m_title->text(); }

void C_ScrollBar::setTitle(const QString &title)
{
    m_title->setText(title);
    centreTitle();
    DrawFader();
    emit propertyChanged("Title");
}

bool C_ScrollBar::TitleVisible() const { return !m_title->isHidden(); }

void C_ScrollBar::setTitleVisible(bool visible)
{
    m_title->setHidden(!visible);
    DrawFader();
    emit propertyChanged("TitleVisible");
}

bool C_ScrollBar::ShowSize() const { return m_showSize; }

void C_ScrollBar::setShowSize(bool tall)
{
    m_showSize = tall;
    DrawFader();
    emit propertyChanged("ShowSize");
}

QString C_ScrollBar::Text1() const { return m_scaleTop->text(); }
void C_ScrollBar::setText1(const QString &text) { setLabelText(m_scaleTop, text, "Text1"); }
QString C_ScrollBar::Text2() const { return m_scaleMiddle->text(); }
void C_ScrollBar::setText2(const QString &text) { setLabelText(m_scaleMiddle, text, "Text2"); }
QString C_ScrollBar::Text3() const { return m_scaleBottom->text(); }
void C_ScrollBar::setText3(const QString &text) { setLabelText(m_scaleBottom, text, "Text3"); }

void C_ScrollBar::setLabelText(QLabel *label, const QString &text, const char *name)
{
    label->setText(text);
    DrawFader();
    emit propertyChanged(QString::fromLatin1(name));
}

bool C_ScrollBar::ValueGlobal() const { return m_valueGlobal; }

void C_ScrollBar::setValueGlobal(bool global)
{
    m_valueGlobal = global;
    emit propertyChanged("ValueGlobal");
}

int C_ScrollBar::ValueTipType() const { return m_coding; }

void C_ScrollBar::setValueTipType(int coding)
{
    m_coding = coding;
    UpdateValueTip();
    DrawFader();
    emit propertyChanged("ValueTipType");
}

QString C_ScrollBar::Tag() const { return m_tag; }
void C_ScrollBar::setTag(const QString &tag) { m_tag = tag; }

void C_ScrollBar::readProperties(const QVariantMap &bag)
{
    m_maxValue = bag.value("MaxValue", 10).toInt();
    m_position = roundHalfEven(m_maxValue / 2.0);
    m_title->setText(bag.value("Title", "None").toString());
    centreTitle();
    setReadout(bag.value("ValueTip", "None").toString());
    m_scaleTop->setText(bag.value("Text1", "None").toString());
    m_scaleMiddle->setText(bag.value("Text2", "None").toString());
    m_scaleBottom->setText(bag.value("Text3", "None").toString());
    m_enabled = bag.value("Enabled", true).toBool();
    m_showSize = bag.value("ShowSize", false).toBool();
    m_title->setHidden(!bag.value("TitleVisible", true).toBool());
    m_valueGlobal = bag.value("ValueGlobal", false).toBool();
    m_coding = bag.value("ValueTipType", 0).toInt();
    UpdateValueTip();
}

QVariantMap C_ScrollBar::writeProperties() const
{
    return {
        {"MaxValue", m_maxValue},         {"Title", Title()},
        {"ValueTip", ValueTip()},         {"Text1", Text1()},
        {"Text2", Text2()},               {"Text3", Text3()},
        {"Enabled", m_enabled},           {"ShowSize", m_showSize},
        {"TitleVisible", TitleVisible()}, {"ValueGlobal", m_valueGlobal},
        {"ValueTipType", m_coding},
    };
}

float C_ScrollBar::PixelsPerStep() const
{
    // The containers never set a maximum below 1; keep the division defined.
    return float(m_showSize ? 69 : 58) / float(qMax(m_maxValue, 1));
}

int C_ScrollBar::KnobY() const { return m_knobY; }
bool C_ScrollBar::KnobHot() const { return m_knobHot; }
bool C_ScrollBar::Dragging() const { return m_dragging; }

int C_ScrollBar::knobYFor(int position) const
{
    return roundHalfEven(double(PixelsPerStep()) * (m_maxValue - position) + TrackTop + 8);
}

void C_ScrollBar::UpdateValueTip()
{
    if (const auto text = controls::valueTipText(m_coding, m_position))
        setReadout(*text);
}

void C_ScrollBar::setReadout(const QString &text)
{
    m_readout->setText(text);
    m_readout->adjustSize();
}

void C_ScrollBar::centreTitle()
{
    m_title->adjustSize();
    m_title->move(51 - m_title->width() / 2, 1);
}

void C_ScrollBar::DrawFader()
{
    m_knobY = knobYFor(m_position);
    update();
}

void C_ScrollBar::paintEvent(QPaintEvent *)
{
    m_knobY = knobYFor(m_position);

    QPainter p(this);
    const int L = TrackLeft;
    const int T = TrackTop;
    const int s = m_showSize ? 7 : 6;

    for (int i = 0; i <= 10; ++i) {
        const int y = T + (11 - i) * s;
        const QColor colour(31 + 4 * i, 26, 23);
        if (i % 5 == 0)
            drawLine(p, L, y, L + 33, y, colour, 3);
        else
            drawLine(p, L + 1, y, L + 32, y, colour, 1);
    }
    drawLine(p, L + 17, T + 5, L + 17, T + (m_showSize ? 79 : 68), SlotColour, 3);

    for (int r = 0; r < 10; ++r) {
        const int y = m_knobY - 5 + r;
        drawLine(p, L, y, L + 33, y, QColor(KnobColours[m_knobHot ? r + 10 : r]), 1);
    }
    drawLine(p, L - 1, m_knobY - 5, L - 1, m_knobY + 5, KnobSideColour, 1);
    drawLine(p, L + 33, m_knobY - 5, L + 33, m_knobY + 5, KnobSideColour, 1);

    drawLine(p, L - 2, 14, L - 2, 27, FrameShadow, 2);
    drawLine(p, L - 3, 14, L + 35, 14, FrameShadow, 2);
    drawLine(p, L + 35, 14, L + 35, 27, FrameLight, 2);
    drawLine(p, L - 3, 27, L + 35, 27, FrameLight, 2);
}

void C_ScrollBar::resizeEvent(QResizeEvent *)
{
    m_scaleMiddle->move(0, platform::twipsToPixelsY(m_showSize ? 945 : 870));
    m_scaleBottom->move(0, platform::twipsToPixelsY(m_showSize ? 1455 : 1305));
    const int height = platform::twipsToPixelsY(m_showSize ? 1660 : 1500);
    if (this->height() != height)
        resize(width(), height);
}

void C_ScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return;
    const double x = event->position().x();
    const double y = event->position().y();

    const bool inZone = x >= 33 && x <= 69 && y >= m_knobY - 6 && y <= m_knobY + 6;
    if (inZone && !m_inZone) {
        m_inZone = true;
        grabMouse();
        setCursor(controls::handCursor());
        m_knobHot = true;
        emit MouseIn();
        m_keysArmed = true;
        DrawFader();
        setFocus();
    } else if (!inZone && m_inZone) {
        leaveKnobZone();
    }

    if (x < 33 || x > 69 || y < 0 || y > height())
        m_dragging = false;

    if (m_dragging) {
        const double position = m_maxValue - (y - TrackTop - 8) / double(PixelsPerStep());
        m_position = qBound(0, roundHalfEven(position), m_maxValue);
        UpdateValueTip();
        DrawFader();
        if (m_position != m_lastScrollValue) {
            emit Scroll();
            m_lastScrollValue = m_position;
        }
    }
}

void C_ScrollBar::mousePressEvent(QMouseEvent *)
{
    if (m_enabled && m_inZone) {
        m_dragging = true;
        m_lastScrollValue = m_position;
    }
}

void C_ScrollBar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void C_ScrollBar::keyPressEvent(QKeyEvent *event)
{
    if (!m_enabled || !m_keysArmed)
        return; // swallowed
    if (event->key() == Qt::Key_Down && m_position > 0)
        --m_position;
    else if (event->key() == Qt::Key_Up && m_position < m_maxValue)
        ++m_position;
    else {
        event->ignore();
        return;
    }
    UpdateValueTip();
    emit Scroll();
    DrawFader();
    KeepCursorOnKnob();
}

void C_ScrollBar::KeepCursorOnKnob()
{
    QCursor::setPos(QCursor::pos().x(), mapToGlobal(QPoint(0, 0)).y() + m_knobY);
}

void C_ScrollBar::focusOutEvent(QFocusEvent *)
{
    m_dragging = false;
    if (m_inZone)
        leaveKnobZone();
}

void C_ScrollBar::leaveKnobZone()
{
    m_inZone = false;
    releaseMouse();
    unsetCursor();
    m_knobHot = false;
    m_keysArmed = false;
    DrawFader();
}
