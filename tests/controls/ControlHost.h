#pragma once

// Input goes through the window system, as a user's would: enter and leave
// events, the press's implicit mouse grab, moves before presses.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include "controls/HandCursor.h"

#include <QBitmap>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// A shown top-level window that holds the control under test, with room
// around it for pointer moves and releases off the control.
class ControlHost : public QWidget
{
public:
    explicit ControlHost(QSize size = {300, 200})
    {
        setWindowFlag(Qt::FramelessWindowHint);
        resize(size);
    }

    void showAndWait()
    {
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        // The pointer starts on the host's background. Two moves: a move to
        // where the pointer already is (left there by an earlier window) is
        // dropped.
        QTest::mouseMove(this, {1, 1});
        QTest::mouseMove(this, outside());
    }

    // A point on the host that lies outside every control.
    QPoint outside() const { return {width() - 5, height() - 5}; }
};

// What the control shows on screen.
inline QImage look(QWidget &w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The control shows the shared pointing hand while the pointer is over it.
inline bool showsHandCursor(const QWidget &w)
{
    const QCursor &hand = controls::handCursor();
    return w.cursor().hotSpot() == hand.hotSpot()
           && w.cursor().bitmap().toImage() == hand.bitmap().toImage()
           && w.cursor().mask().toImage() == hand.mask().toImage();
}

// The first argument of every signal a spy caught: the names in property
// notices, the indices of the list's picks.
template <typename T>
QList<T> firstArguments(const QSignalSpy &spy)
{
    QList<T> values;
    for (const auto &args : spy)
        values << args.at(0).value<T>();
    return values;
}
