/*
 * Draws one option as a cached dot picture plus a caption coloured by Value, and reports a
 * completed click through controls::ClickRule. A click never changes Value; the host calls
 * setValue. The width floor and the fixed height are converted from twips once, at construction.
 */
#include "controls/C_Option.h"

#include "controls/ControlKit.h"
#include "controls/HandCursor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace {

const QColor kBackColour(127, 127, 127);
const QSize kDotSize(16, 17);
const QSize kCaptionSize(97, 17);
const int kCaptionGap = 40; // twips between the dot and the caption
const int kMinWidth = 500;  // twips
const int kHeight = 260;    // twips

// Dot 0: yellow in a blue ring (selected); dot 1: dark grey (not selected).
QPixmap makeDot(bool selected)
{
    return controls::paintPicture(kDotSize, [&](QPainter &p) {
        const QPointF c(kDotSize.width() / 2.0, kDotSize.height() / 2.0);
        QRadialGradient ring(c + QPointF(-2, -2), 9);
        ring.setColorAt(0, QColor(120, 176, 255));
        ring.setColorAt(1, QColor(22, 70, 170));
        p.setPen(QPen(QColor(14, 34, 84), 1));
        p.setBrush(ring);
        p.drawEllipse(c, 7.2, 7.2);
        QRadialGradient dot(c + QPointF(-1.5, -1.5), 5);
        dot.setColorAt(0, selected ? QColor(255, 255, 190) : QColor(96, 96, 96));
        dot.setColorAt(0.6, selected ? QColor(255, 230, 0) : QColor(58, 58, 58));
        dot.setColorAt(1, selected ? QColor(214, 170, 0) : QColor(36, 36, 36));
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(c, 4.2, 4.2);
    });
}

// Painted once on first use. Index 0 is the selected dot.
const QPixmap &dot(bool selected)
{
    static const std::array<QPixmap, 2> dots = {makeDot(true), makeDot(false)};
    return dots[selected ? 0 : 1];
}

} // namespace

C_Option::C_Option(QWidget *parent)
    : QWidget(parent)
{
    setCursor(controls::handCursor());
    setMinimumWidth(controls::pixelsX(kMinWidth));
    setFixedHeight(controls::pixelsY(kHeight));
    readProperties({});
}

void C_Option::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
    emit propertyChanged(QStringLiteral("Caption"));
}

void C_Option::setValue(bool value)
{
    value_ = value;
    update();
    emit propertyChanged(QStringLiteral("Value"));
}

// Defaults are the caption Label1 and not selected. Nothing is repainted or emitted here.
void C_Option::readProperties(const QVariantMap &bag)
{
    caption_ = bag.value(QStringLiteral("Caption"), QStringLiteral("Label1")).toString();
    value_ = bag.value(QStringLiteral("Value"), false).toBool();
}

QVariantMap C_Option::writeProperties() const
{
    return {{QStringLiteral("Caption"), caption_}, {QStringLiteral("Value"), value_}};
}

// The press only arms click_. Whether a click happened is decided on release.
void C_Option::mousePressEvent(QMouseEvent *)
{
    click_.press();
}

// Click is raised only when click_.release accepts this release for this widget.
void C_Option::mouseReleaseEvent(QMouseEvent *e)
{
    if (click_.release(*this, *e))
        emit Click();
}

void C_Option::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackColour);
    p.drawPixmap(0, 0, dot(value_));
    p.setFont(controls::arialFont(10.5));
    p.setPen(value_ ? QColor(255, 255, 0) : QColor(64, 64, 62));
    // The caption starts at 16 px plus 40 twips converted to pixels. It is drawn in a fixed 97 x
    // 17 px box and clipped there.
    const int left = kDotSize.width() + controls::pixelsX(kCaptionGap);
    p.drawText(QRect(QPoint(left, 0), kCaptionSize), Qt::AlignLeft | Qt::AlignTop, caption_);
}
