// Live band changes against the simulated processor: one frame per fader step
// or switch press, with the slot rule and the master-volume clamp.
#include "ConsoleInput.h"

#include "controls/C_Option.h"

#include <QScrollBar>

using namespace consoletest;

namespace {

using LiveChanges = Connected;

} // namespace

TEST_F(LiveChanges, BandFadersSendTheActiveSlotAfterTheSlotRule)
{
    // Echo program 1 in normal mode travels as slot 21.
    pickEntry(w->C_ComboBox3, 1);
    sim.clearFrames();
    dragFader(w->C_ScrollBar3[5], 50);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {frameHex(0x02, 0x15, 0x62, 50)});
    EXPECT_EQ(w->tables.EffectParams[1][5].Value, 50);
    EXPECT_TRUE(w->C_ScrollBar3[5]->Enabled());

    // The echo repeat reports position + 1: 1 at the bottom, 15 at the top.
    sim.clearFrames();
    dragFader(w->C_ScrollBar3[3], 0);
    dragFader(w->C_ScrollBar3[3], 14);
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {frameHex(0x02, 0x15, 0x52, 1), frameHex(0x02, 0x15, 0x52, 15)}));
    EXPECT_EQ(w->tables.EffectParams[1][3].Value, 15);

    // Reverb program 5 as slot 25, on its second page.
    pickEntry(w->C_ComboBox3, 5);
    click(w->C_Option2[1]);
    sim.clearFrames();
    dragFader(w->C_ScrollBar2[6], 10);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {frameHex(0x02, 0x19, 0xC7, 10)});

    // In group mode with group 1 every band sends slot 41.
    w->GroupMode = 1;
    qint16 redrawOnly = 0;
    w->SwitchWorkMode(redrawOnly);
    quint8 group = 1;
    w->SelectGroup(group, redrawOnly);
    click(w->C_Option2[0]);
    sim.clearFrames();
    dragFader(w->C_ScrollBar7[1], 30);
    dragFader(w->C_ScrollBar1[2], 31);
    dragFader(w->C_ScrollBar3[0], 32);
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {frameHex(0x00, 0x29, 0x00, 30), frameHex(0x01, 0x29, 0x01, 31),
                                                        frameHex(0x02, 0x29, 0x01, 32)}));
    EXPECT_EQ(w->tables.MusicParams[1][1].Value, 30);
    EXPECT_EQ(w->tables.MusicParams[0][1].Value, 20);
    EXPECT_EQ(w->tables.MicParams[1][2].Value, 31);
    EXPECT_EQ(w->tables.EffectParams[1][0].Value, 32);
}

TEST_F(LiveChanges, GlobalFaderWritesEveryRowAndSendsOneFrame)
{
    w->C_ScrollBar7[2]->setValueGlobal(true);
    dragFader(w->C_ScrollBar7[2], 7);
    for (int m = 0; m < MemoryCount; ++m)
        EXPECT_EQ(w->tables.MusicParams[size_t(m)][2].Value, 7) << m;
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {frameHex(0x00, 0x00, 0x01, 7)});
}

TEST_F(LiveChanges, MasterVolumeIsClampedToTheMaximumBox)
{
    // Committed maximum 50: a move to 60 comes back to 50 and 50 is sent.
    ASSERT_TRUE(w->setStartLimitText(1, QStringLiteral("50")));
    dragFader(w->C_ScrollBar4[0], 60);
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), 50);
    // Typed but not committed: the text as shown counts.
    typeInBox(w->Text1[4], "50", false);
    dragFader(w->C_ScrollBar4[1], 60);
    EXPECT_EQ(w->C_ScrollBar4[1]->Value(), 50);
    EXPECT_EQ(w->VScroll1[4]->value(), 80);
    // A box without a number: the committed maximum holds.
    ASSERT_TRUE(w->setStartLimitText(7, QStringLiteral("45")));
    typeInBox(w->Text1[7], "", false);
    dragFader(w->C_ScrollBar4[2], 60);
    EXPECT_EQ(w->C_ScrollBar4[2]->Value(), 45);
    // Below the maximum the move stands.
    dragFader(w->C_ScrollBar4[2], 30);
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {frameHex(0x06, 0, 0, 50), frameHex(0x06, 0, 1, 50),
                                                        frameHex(0x06, 0, 2, 45), frameHex(0x06, 0, 2, 30)}));
    EXPECT_TRUE(w->C_ScrollBar4[2]->Enabled());
}

TEST_F(LiveChanges, BandSwitchesSendEveryPress)
{
    pickEntry(w->C_ComboBox1, 2);
    click(w->C_Option1[2]);
    sim.clearFrames();
    pressSwitch(w->C_FlagBar3, false); // EFF IN C, knob left: 1
    pressSwitch(w->C_FlagBar3, false);
    pressSwitch(w->C_FlagBar3, true);
    EXPECT_EQ(w->tables.MusicParams[2][34].Value, 0);
    click(w->C_Option1[3]);
    pressSwitch(w->C_FlagBar2, true); // SUB Invert, knob right: 1
    EXPECT_EQ(w->tables.MusicParams[2][35].Value, 1);
    pressSwitch(w->C_FlagBar2, false);
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {frameHex(0, 2, 0x15, 1), frameHex(0, 2, 0x15, 1),
                                                        frameHex(0, 2, 0x15, 0), frameHex(0, 2, 0x1C, 1),
                                                        frameHex(0, 2, 0x1C, 0)}));
}

TEST(LiveChangesOffline, StoredAndClampedButNothingSent)
{
    OfflineConsole oc;
    TestConsole *w = oc.w;
    dragFader(w->C_ScrollBar7[4], 33);
    EXPECT_EQ(w->tables.MusicParams[0][4].Value, 33);
    EXPECT_TRUE(w->C_ScrollBar7[4]->Enabled());
    w->setStartLimitText(1, QStringLiteral("40"));
    dragFader(w->C_ScrollBar4[0], 70);
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), 40);
    click(w->C_Option1[2]);
    pressSwitch(w->C_FlagBar3, false);
    EXPECT_EQ(w->tables.MusicParams[0][34].Value, 1);
    EXPECT_TRUE(w->messages.empty());
}
