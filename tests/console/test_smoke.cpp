/*
 * Connects a console to the simulator, checks the connection label, then sets music fader 1 to 12
 * and expects a single frame ending in 0x0C, with the table value stored as 12.
 */
#include "ConsoleFixture.h"
#include "controls/C_ScrollBar.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ConsoleSmoke, ConnectsToTheSimulatorAndMovesAFader)
{
    ConsoleFixture f;
    ASSERT_TRUE(f.waitConnected());
    EXPECT_EQ(f.w->Label4->text(), QStringLiteral("Successful connection."));
    f.sp.sim.clearFrames();
    f.w->C_ScrollBar7[1]->setValue(12);
    f.w->BandFaderScroll(ParamTable::Music, f.w->C_ScrollBar7[1], 1);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {"CD 02 00 00 00 0C"});
    EXPECT_EQ(f.w->tables.MusicParams[0][1].Value, 12);
}
