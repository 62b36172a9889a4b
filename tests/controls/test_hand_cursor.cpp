/*
 * Checks the shared hand cursor: a 32 by 32 bitmap and mask, hot spot (5, 0), and the same object
 * on every call.
 */
#include "controls/HandCursor.h"

#include <QBitmap>
#include <gtest/gtest.h>

TEST(HandCursor, IsThirtyTwoSquareWithFingertipHotSpot)
{
    const QCursor &c = controls::handCursor();
    EXPECT_EQ(c.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(c.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(c.mask().size(), QSize(32, 32));
    EXPECT_EQ(&c, &controls::handCursor());
}
