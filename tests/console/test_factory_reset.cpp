// Factory reset and the fader refresh, on a console without a link.
#include "ConsoleInput.h"

#include "controls/C_OptionEx.h"

#include <QScrollBar>

using namespace consoletest;

namespace {

// Offline fixture that also names the window's parameter tables as t.
class FactoryReset : public Offline
{
protected:
    // t is a reference bound when the fixture is built, so writes through it change the window's
    // own tables directly.
    ParamTables &t = w->tables;
};

} // namespace

TEST_F(FactoryReset, MaximumBelowTheFactoryMinimumClampsTheMinimum)
{
    ASSERT_TRUE(w->setStartLimitText(0, QStringLiteral("5")));
    ASSERT_TRUE(w->setStartLimitText(1, QStringLiteral("10")));
    w->LoadFactoryDefaults(0);
    // "20" is committed against the standing maximum 10; only then is the
    // maximum set to 80. The master follows the minimum box.
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("10"));
    // The minimum spin holds the clamped 10 and the maximum spin holds the factory 80.
    EXPECT_EQ(w->VScroll1[0]->value(), 10);
    EXPECT_EQ(w->VScroll1[1]->value(), 80);
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), 10);
    // The second minimum/maximum pair is untouched by the clamp and shows its factory 20 on both
    // box and fader.
    EXPECT_EQ(w->VScroll1[3]->value(), 20);
    EXPECT_EQ(w->C_ScrollBar4[1]->Value(), 20);
}

TEST_F(FactoryReset, KeepsTheActiveMemoriesAndEchoCellsElevenAndTwelve)
{
    // Music memory 5 and effect memory 1 become the active rows before the reset.
    pickEntry(w->C_ComboBox1, 5);
    pickEntry(w->C_ComboBox3, 1);
    t.MusicParams[5][13].Value = 33;
    t.EffectParams[1][3].Value = 2;
    t.EffectParams[1][11].Value = 99;
    t.EffectParams[1][12].Value = 98;
    // Refreshing first makes the fader show 33, so the 70 read after the reset proves the reset
    // refreshed the faders too.
    w->RefreshFaders();
    ASSERT_EQ(w->C_ScrollBar7[13]->Value(), 33);

    // A reset with argument 0 keeps the active slots and the list position. It restores the
    // factory values of the cells shown: 70 for music cell 13 and 8 for echo cell 3. Effect cells
    // 11 and 12 keep their 99 and 98.
    w->LoadFactoryDefaults(0);
    EXPECT_EQ(t.ActiveMusicSlot, 5);
    EXPECT_EQ(t.ActiveEffectSlot, 1);
    EXPECT_EQ(w->MusicMemory, 5);
    EXPECT_EQ(w->C_ComboBox1->TopIndex(), 5);
    EXPECT_EQ(t.MusicParams[5][13].Value, 70);
    EXPECT_EQ(w->C_ScrollBar7[13]->Value(), 70);
    EXPECT_EQ(t.EffectParams[1][3].Value, 8);
    EXPECT_EQ(w->C_ScrollBar3[3]->Value(), 8);
    EXPECT_EQ(t.EffectParams[1][11].Value, 99);
    EXPECT_EQ(t.EffectParams[1][12].Value, 98);
}

TEST_F(FactoryReset, RestoresPanelStartSettingsAndStripPositionButNotTheKey)
{
    w->setInputSource(3);
    w->C_FlagBar1->setValue(false);
    w->C_FlagBar4->setValue(true);
    w->Check1->setValue(false);
    w->C_OptionEx3[0]->setValue(true);
    w->C_OptionEx3[1]->setValue(true);
    // The key is lit directly through its click handler, and not by a mouse event.
    w->C_OptionEx1_Click(7); // offline: lights, falls back after 300 ms
    // Stopping the fallback timer lets the later check see the key as the reset left it: still key
    // 7, not moved back to key 5.
    w->Timer1.stop();
    w->setStartLimitText(6, QStringLiteral("50"));
    w->setStartSpinAndChange(8, 6);
    w->setStartSpinAndChange(9, 3);
    w->setStartSpinAndChange(10, 4);
    w->C_ScrollBar4[2]->setValue(77);
    w->StripMouseX = 100;
    w->StripMouseY = 3000;

    // Panel switches, start boxes, the third master fader and the strip pointer all return to
    // factory values. The lit key is left alone.
    w->LoadFactoryDefaults(0);
    EXPECT_EQ(w->inputSource(), 1);
    EXPECT_TRUE(w->C_FlagBar1->Value());
    EXPECT_FALSE(w->C_FlagBar4->Value());
    EXPECT_TRUE(w->Check1->Value());
    EXPECT_FALSE(w->C_OptionEx3[0]->Value());
    EXPECT_FALSE(w->C_OptionEx3[1]->Value());
    EXPECT_TRUE(w->C_OptionEx1[7]->Value());
    EXPECT_EQ(w->Text1[6]->text(), QStringLiteral("38"));
    EXPECT_EQ(w->Text1[8]->text(), QStringLiteral("KTV1"));
    EXPECT_EQ(w->Text1[15]->text(), QStringLiteral("GRP1"));
    EXPECT_EQ(w->Text1[10]->text(), QStringLiteral("3.M1"));
    EXPECT_EQ(w->C_ScrollBar4[2]->Value(), 38);
    EXPECT_EQ(w->StripMouseX, 0);
    EXPECT_EQ(w->StripMouseY, 0);
}

// With argument -1, every effect row is reset. For example, row 6 cell 6 goes to 68 and row 2 cell
// 0 goes to 20, and the shown fader follows. Music and mic rows, panel switches and start boxes
// keep their changed values.
TEST_F(FactoryReset, EffectsOnlyTouchesTheEffectProgramsAlone)
{
    w->C_ComboBox3_Click(6);
    t.EffectParams[6][6].Value = 1;
    t.EffectParams[2][0].Value = 1;
    t.MusicParams[0][1].Value = 5;
    t.MicParams[0][1].Value = 6;
    w->C_FlagBar1->setValue(false);
    w->setStartLimitText(0, QStringLiteral("30"));
    w->RefreshFaders();

    w->LoadFactoryDefaults(-1);
    EXPECT_EQ(t.EffectParams[6][6].Value, 68);
    EXPECT_EQ(t.EffectParams[2][0].Value, 20);
    EXPECT_EQ(w->C_ScrollBar2[6]->Value(), 68);
    EXPECT_EQ(t.MusicParams[0][1].Value, 5);
    EXPECT_EQ(t.MicParams[0][1].Value, 6);
    EXPECT_FALSE(w->C_FlagBar1->Value());
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("30"));
    // The master fader stays at 20 even though the minimum box reads 30.
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), 20);
}

// Effect slot 3 is shown on C_ScrollBar3, while C_ScrollBar2 keeps its 40. Moving the active slot
// to 4 shows that row on C_ScrollBar2 instead.
TEST_F(FactoryReset, RefreshShowsTheActiveRowsClampedOnTheirKindOfFader)
{
    t.EffectParams[3][7].Value = 11;
    t.EffectParams[4][7].Value = 12;
    t.ActiveEffectSlot = 3;
    w->C_ScrollBar2[7]->setValue(40);
    w->RefreshFaders();
    EXPECT_EQ(w->C_ScrollBar3[7]->Value(), 11);
    EXPECT_EQ(w->C_ScrollBar2[7]->Value(), 40); // the other kind is not touched
    t.ActiveEffectSlot = 4;
    w->RefreshFaders();
    EXPECT_EQ(w->C_ScrollBar2[7]->Value(), 12);

    // Switch cells: anything but 0 is on. Out-of-range values show clamped
    // and stay as stored.
    t.MusicParams[0][34].Value = 2;
    t.MusicParams[0][35].Value = 0;
    t.MusicParams[0][1].Value = 200;
    t.ActiveEffectSlot = 0;
    t.EffectParams[0][3].Value = 0;
    // A stored 2 turns C_FlagBar3 on and a stored 0 leaves C_FlagBar2 off. The stored 200 shows as
    // 40 on its fader, and the table keeps 200.
    w->RefreshFaders();
    EXPECT_TRUE(w->C_FlagBar3->Value());
    EXPECT_FALSE(w->C_FlagBar2->Value());
    EXPECT_EQ(w->C_ScrollBar7[1]->Value(), 40);
    EXPECT_EQ(t.MusicParams[0][1].Value, 200);
    EXPECT_EQ(w->C_ScrollBar3[3]->Value(), 1); // echo repeat at its lowest reports 1
    EXPECT_EQ(t.EffectParams[0][3].Value, 0);
}

// Offline, the reset button resets music row 0 cell 13 to 70, adds one message with the "2:"
// prefix and turns itself off.
TEST_F(FactoryReset, ResetButtonOfflineResetsTellsAndGoesOff)
{
    t.MusicParams[0][13].Value = 1;
    click(w->C_OptionEx3[2]);
    EXPECT_EQ(t.MusicParams[0][13].Value, 70);
    EXPECT_EQ(w->messages, std::vector<std::string> {"2:All settings have been reset."});
    EXPECT_FALSE(w->C_OptionEx3[2]->Value());
    EXPECT_TRUE(w->isEnabled());
}
