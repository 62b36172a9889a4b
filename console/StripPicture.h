#pragma once

#include <QLabel>

// A side-strip picture that reports pointer moves (in twips, in its own
// coordinates) and clicks to the main window.
class StripPicture : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void MouseMove(int xTwips, int yTwips);
    void Click();

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool pressed_ = false;
};
