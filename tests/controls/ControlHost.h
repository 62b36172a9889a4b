#pragma once

// Input goes through the window system, as a user's would: enter and leave
// events, the press's implicit mouse grab, moves before presses.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include <QImage>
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
