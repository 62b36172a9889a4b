/*
 * Converts twips to pixels and supplies the painting steps the skinned controls build their
 * artwork from. paintPicture hands a fresh transparent, antialiased painter to a callback, and
 * fillPlate and drawLettering draw into such a painter; ClickRule pairs a press with a later
 * release.
 */
#include "controls/ControlKit.h"

#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace controls {

// Integer division, so any remainder is dropped.
int pixelsX(int twips) { return twips / platform::twipsPerPixelX(); }
int pixelsY(int twips) { return twips / platform::twipsPerPixelY(); }

QFont arialFont(qreal points, bool bold)
{
    QFont font;
    // The second family is used for glyphs the first lacks.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPixmap paintPicture(QSize size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return pixmap;
}

void fillPlate(QPainter &p, const QRectF &rect, qreal radius, QColor top, QColor bottom,
               QColor outline, qreal outlineWidth)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // Keep an outline inside the rectangle: the pen straddles the path.
    const qreal inset = outline.alpha() ? outlineWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // Saving and restoring leaves the caller's pen and brush as they were.
    p.save();
    p.setPen(outline.alpha() ? QPen(outline, outlineWidth) : QPen(Qt::NoPen));
    p.setBrush(gradient);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void drawLettering(QPainter &p, const QRectF &rect, const QString &text, QColor colour,
                   int pixelSize)
{
    QFont font = arialFont(9, true);
    font.setPixelSize(pixelSize);
    // Shrinks one pixel at a time while the text is wider than the rectangle, but never below 6
    // px, so very long text may still overflow.
    while (pixelSize > 6 && QFontMetricsF(font).horizontalAdvance(text) > rect.width()) {
        font.setPixelSize(--pixelSize);
    }
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

bool ClickRule::release(const QWidget &widget, const QMouseEvent &e)
{
    // A click needs a press seen by this rule and a release inside the widget's rectangle;
    // pressed_ is cleared either way, so a second release without a new press is never a click.
    const bool click = pressed_ && widget.rect().contains(e.position().toPoint());
    pressed_ = false;
    return click;
}

} // namespace controls
