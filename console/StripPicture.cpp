/*
 * Reports pointer moves in twips and reports clicks. A click needs a press followed by a release
 * inside the picture, so releasing after dragging off reports nothing.
 */
#include "console/StripPicture.h"

#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <cmath>

void StripPicture::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    emit MouseMove(static_cast<int>(std::lround(p.x() * platform::twipsPerPixelX())),
                   static_cast<int>(std::lround(p.y() * platform::twipsPerPixelY())));
}

void StripPicture::mousePressEvent(QMouseEvent *e)
{
    pressed_ = true;
    e->accept();
}

void StripPicture::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}
