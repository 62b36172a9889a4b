/*
 * Paints a transfer bar one pixel column at a time: columns 1 to last get the red-to-blue gradient
 * and the rest are grey, with the value written on top. std::nearbyint follows the current
 * rounding mode, which by default rounds halves to even.
 */
#include "controls/C_ProgressBar.h"

#include <QPainter>

#include <cmath>

namespace {

int roundHalfEven(float x) { return static_cast<int>(std::nearbyint(x)); }

// Column x of the gradient: pure red at column 1, pure blue at column W - 2.
QColor gradientColour(int x, int width)
{
    // Example: width 258 gives a step of exactly 1, so column 51 is blue 50 and red 205.
    const float step = 255.0f / float(width - 3);
    const float blue = step * float(x - 1);
    return QColor(qBound(0, roundHalfEven(255.0f - blue), 255), 0,
                  qBound(0, roundHalfEven(blue), 255));
}

} // namespace

C_ProgressBar::C_ProgressBar(QWidget *parent) : QWidget(parent)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    setFont(font);
}

void C_ProgressBar::setValue(quint8 value)
{
    value_ = qMin<quint8>(value, 100);
    update();
    emit propertyChanged("Value");
}

void C_ProgressBar::paintEvent(QPaintEvent *)
{
    const int W = width();
    const int H = height();
    QPainter p(this);

    p.setPen(Qt::black);
    p.drawRect(0, 0, W - 1, H - 1);

    // Example: width 200 at 50% gives filled 100 and last 98. Columns 1 to 98 take the gradient
    // and 99 to 198 are grey. At 0%, last is 0 and no column is coloured.
    const int filled = roundHalfEven(float(W) * value_ / 100.0f);
    const int last = qBound(0, filled - 2, W - 2);
    for (int x = 1; x <= W - 2; ++x)
        p.fillRect(x, 1, 1, H - 2, x <= last ? gradientColour(x, W) : QColor(192, 192, 192));

    p.setPen(QColor(255, 255, 192));
    // The text box starts 10 px left of centre and 3 px down, and is left-aligned.
    p.drawText(QRect(W / 2 - 10, 3, W, H), Qt::AlignLeft | Qt::AlignTop,
               QString::number(value_) + "%");
}
