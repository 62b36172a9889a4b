/*
 * Draws a two-state slide switch from two cached pictures chosen by knobRight_, and moves the knob
 * to whichever half is pressed. Value is knobRight_ seen through valueInvert_, so setValue stores
 * the knob position already inverted. FlagEnabled gates presses only. Presses and setters both
 * repaint, and each setter reports its property by name through propertyChanged.
 */
#include "controls/C_FlagBar.h"

#include "controls/ControlKit.h"
#include "controls/HandCursor.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QColor kBackColour(63, 63, 61);
const QSize kPictureSize(56, 23);

// Off: grey knob with the "O" mark on the left. On: blue knob with the "I"
// mark on the right. The other half is plain white.
QPixmap makePicture(bool on)
{
    return controls::paintPicture(kPictureSize, [&](QPainter &p) {
        const QRectF all(0, 0, kPictureSize.width(), kPictureSize.height());
        controls::fillPlate(p, all, 5, QColor(30, 30, 31), QColor(14, 14, 15));
        const QRectF inner = all.adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(inner, 3.5, 3.5);

        const qreal half = inner.width() / 2;
        const QRectF knob = on ? QRectF(inner.left() + half, inner.top(), half, inner.height())
                               : QRectF(inner.left(), inner.top(), half, inner.height());
        if (on) {
            controls::fillPlate(p, knob, 3.5, QColor(104, 166, 255), QColor(22, 74, 182),
                                QColor(12, 40, 104));
        } else {
            controls::fillPlate(p, knob, 3.5, QColor(226, 227, 229), QColor(132, 134, 138),
                                QColor(86, 88, 92));
        }
        // Sheen on the knob's upper half.
        controls::fillPlate(p, knob.adjusted(2, 1.5, -2, -knob.height() / 2), 2,
                            QColor(255, 255, 255, 90), QColor(255, 255, 255, 0));
        const QPointF c = knob.center();
        if (on) {
            p.setPen(QPen(QColor(232, 30, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
        } else {
            p.setPen(QPen(QColor(60, 62, 66), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 4, 4);
        }
    });
}

// Both pictures are painted once, on first use, and shared by every switch. Index 1 is the on
// picture.
const QPixmap &picture(bool on)
{
    static const std::array<QPixmap, 2> pictures = {makePicture(false), makePicture(true)};
    return pictures[on ? 1 : 0];
}

} // namespace

C_FlagBar::C_FlagBar(QWidget *parent)
    : QWidget(parent)
{
    setCursor(controls::handCursor());
    // Only pair 0 exists, so every style is drawn and sized with it.
    setFixedSize(kPictureSize);
    readProperties({});
}

void C_FlagBar::setButtonStyle(int style)
{
    buttonStyle_ = static_cast<quint8>(style);
    update();
    emit propertyChanged(QStringLiteral("ButtonStyle"));
}

// Example: with ValueInvert set, setValue(true) puts the knob left (true != true is false), and
// Value() then reads true again. Changing ValueInvert later flips what Value() reports without
// moving the knob.
void C_FlagBar::setValue(bool value)
{
    knobRight_ = value != valueInvert_;
    update();
    emit propertyChanged(QStringLiteral("Value"));
}

void C_FlagBar::setFlagEnabled(bool enabled)
{
    flagEnabled_ = enabled;
    update();
    emit propertyChanged(QStringLiteral("Enabled"));
}

void C_FlagBar::setValueInvert(bool invert)
{
    valueInvert_ = invert;
    update();
    emit propertyChanged(QStringLiteral("ValueInvert"));
}

// Value is not in the bag, so the knob keeps its position, which is left by default. Unlike the
// setters, this neither repaints nor emits.
void C_FlagBar::readProperties(const QVariantMap &bag)
{
    buttonStyle_ = static_cast<quint8>(bag.value(QStringLiteral("ButtonStyle"), 0).toUInt());
    valueInvert_ = bag.value(QStringLiteral("ValueInvert"), false).toBool();
    flagEnabled_ = bag.value(QStringLiteral("Enabled"), true).toBool();
}

QVariantMap C_FlagBar::writeProperties() const
{
    return {{QStringLiteral("ButtonStyle"), int(buttonStyle_)},
            {QStringLiteral("ValueInvert"), valueInvert_},
            {QStringLiteral("Enabled"), flagEnabled_}};
}

// Example at 15 twips a pixel: half is 56 * 15 / 2 = 420. x = 27 px (405) moves the knob left and
// 29 px (435) moves it right. 28 px (420) leaves the knob where it is, but Click is still raised.
void C_FlagBar::mousePressEvent(QMouseEvent *e)
{
    if (!flagEnabled_)
        return;
    // Halves in twips: at 15 twips a pixel, column 28 is the middle itself.
    const int tpx = platform::twipsPerPixelX();
    const int half = kPictureSize.width() * tpx / 2;
    const int x = e->position().toPoint().x() * tpx;
    if (x > half)
        knobRight_ = true;
    else if (x < half)
        knobRight_ = false;
    update();
    emit Click();
}

void C_FlagBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackColour);
    p.drawPixmap(0, 0, picture(knobRight_));
}
