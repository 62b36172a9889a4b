#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QMouseEvent;
class QPainter;
class QRectF;
class QWidget;

// Helpers shared by the skinned controls: twips inside a control, the caption
// fonts, the small painting steps their artwork is made of, and the click rule.
namespace controls {

// Twips inside a control to whole pixels, cut toward zero (70 twips -> 4 px).
int pixelsX(int twips);
int pixelsY(int twips);

// "Arial" at the given size, falling back to the CJK font for Chinese text.
QFont arialFont(qreal points, bool bold = false);

// A transparent, antialiased picture of the given size painted by `paint`.
QPixmap paintPicture(QSize size, const std::function<void(QPainter &)> &paint);

// A rounded rectangle filled with a top-to-bottom gradient and outlined
// with `outline` (no outline when it is transparent).
void fillPlate(QPainter &p, const QRectF &rect, qreal radius, QColor top, QColor bottom,
               QColor outline = Qt::transparent, qreal outlineWidth = 1.0);

// Bold "Arial" lettering centred in `rect`, shrunk until it fits its width.
void drawLettering(QPainter &p, const QRectF &rect, const QString &text, QColor colour,
                   int pixelSize);

// A click: a press of any mouse button on the widget, released over it.
class ClickRule
{
public:
    void press() { pressed_ = true; }
    // True when this release completes a click.
    bool release(const QWidget &widget, const QMouseEvent &e);

private:
    bool pressed_ = false;
};

} // namespace controls
