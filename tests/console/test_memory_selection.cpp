// Memory selection against the simulated processor: the selection frame, then
// every cell of the row, in order.
#include "ConsoleInput.h"

#include "controls/C_Option.h"

#include <QLabel>

using namespace consoletest;

namespace {

using MemorySelection = Connected;

// Builds the expected frames of one memory selection as hex text: a 0x0D frame carrying the list's
// item and the memory number n, then rowFrames for every cell of row n, tagged with wireSlot. The
// whole list is compared against what the simulator received, in order.
std::vector<std::string> selection(const ParamTables &t, ParamTable table, int item, int n, int wireSlot)
{
    std::vector<std::string> out {frameHex(0x0D, 0, item, n)};
    append(out, rowFrames(t, table, n, wireSlot));
    return out;
}

} // namespace

TEST_F(MemorySelection, Music4SendsTheSelectionAndItsThirtySixCellsEveryTime)
{
    w->tables.MusicParams[3][35].Value = 1; // a switch cell travels like the others
    // Music is item 0, and memory 3 is sent as slot 3, so the 37 frames are the selection frame
    // plus the 36 cells of the row.
    const auto want = selection(w->tables, ParamTable::Music, 0, 3, 3);
    ASSERT_EQ(want.size(), 37u);
    EXPECT_EQ(want.front(), "CD 02 0D 00 00 03");
    for (int pick = 0; pick < 2; ++pick) { // the entry already shown repeats everything
        pickEntry(w->C_ComboBox1, 3);
        EXPECT_EQ(f.framesHex(), want) << pick;
        // Clearing the simulator's frames after each pick makes the second pick of the same entry
        // produce the full 37 frames again, not an empty list.
        sim.clearFrames();
    }
    EXPECT_EQ(w->tables.ActiveMusicSlot, 3);
    EXPECT_EQ(w->MusicMemory, 3);
    EXPECT_EQ(sim.value(0x00, 3, 28), 1);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->messages.empty());
}

TEST_F(MemorySelection, EffectProgramsSendTheirOwnCellCountAndLayout)
{
    // EFF2: the reverb layout and 13 cells as slot 25.
    pickEntry(w->C_ComboBox3, 5);
    // Effect programs use item 2 and are sent as program plus 20: program 5 goes out as slot 0x19,
    // and the fixed program 2 below as 0x16.
    auto want = selection(w->tables, ParamTable::Effect, 2, 5, 0x19);
    ASSERT_EQ(want.size(), 14u);
    EXPECT_EQ(f.framesHex(), want);
    // Program 5 shows the C_ScrollBar2 faders and sends 13 cells, while the fixed program 2 sends
    // 11 cells, so its list holds 12 frames.
    EXPECT_TRUE(w->C_ScrollBar2[0]->isVisible());
    EXPECT_FALSE(w->C_ScrollBar3[0]->isVisible());

    // KTV3 is fixed: shown read-only, still selected and sent.
    sim.clearFrames();
    pickEntry(w->C_ComboBox3, 2);
    want = selection(w->tables, ParamTable::Effect, 2, 2, 0x16);
    ASSERT_EQ(want.size(), 12u);
    EXPECT_EQ(f.framesHex(), want);
    EXPECT_TRUE(w->Label7->isVisible());
    EXPECT_FALSE(w->C_ScrollBar3[0]->Enabled());

    // KTV2 to EFF1 on the second page: REV faders and 13 cells, back 11.
    click(w->C_Option2[1]);
    pickEntry(w->C_ComboBox3, 1);
    // Clearing after the pick of program 1 leaves only the frames of the change to program 4.
    sim.clearFrames();
    pickEntry(w->C_ComboBox3, 4);
    EXPECT_EQ(f.framesHex().size(), 14u);
    EXPECT_TRUE(w->C_ScrollBar2[12]->isVisible());
    sim.clearFrames();
    pickEntry(w->C_ComboBox3, 1);
    EXPECT_EQ(f.framesHex().size(), 12u);
    EXPECT_TRUE(w->C_ScrollBar3[10]->isVisible());
}

TEST_F(MemorySelection, MicrophoneListsSendNineAndTenFrames)
{
    pickEntry(w->C_ComboBox2, 1);
    // The microphone list is item 1, sent as slot 1 with 8 cells. The third-microphone list on the
    // second page is item 3 with 9 cells, and picking it leaves ActiveMicSlot at 1.
    EXPECT_EQ(f.framesHex(), selection(w->tables, ParamTable::Mic, 1, 1, 1));
    EXPECT_EQ(f.framesHex().size(), 9u);
    sim.clearFrames();
    click(w->C_Option4[1]);
    pickEntry(w->C_ComboBox4, 2);
    EXPECT_EQ(f.framesHex(), selection(w->tables, ParamTable::Mic3, 3, 2, 2));
    EXPECT_EQ(f.framesHex().size(), 10u);
    EXPECT_EQ(w->tables.ActiveMic3Slot, 2);
    EXPECT_EQ(w->tables.ActiveMicSlot, 1);
}

TEST_F(MemorySelection, OfflineOnlyTheScreenChanges)
{
    // With the link closed and the connection scan held, the console stays offline. The pick still
    // sets the active slot and shows the stored 11 on fader 13, but nothing is sent.
    w->link->closeLink();
    w->link->holdConnectionScan();
    w->tables.MusicParams[6][13].Value = 11;
    pickEntry(w->C_ComboBox1, 6);
    EXPECT_EQ(w->tables.ActiveMusicSlot, 6);
    EXPECT_EQ(w->C_ScrollBar7[13]->Value(), 11);
    EXPECT_TRUE(f.framesHex().empty());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MemorySelection, TimeOutOnACellLeavesTheRestUnsent)
{
    const int failing = 5; // the selection and cells 0..4 are answered
    sim.setSilentAfter(1 + failing);
    pickEntry(w->C_ComboBox1, 2);
    auto want = selection(w->tables, ParamTable::Music, 0, 2, 2);
    // The simulator answers 1 + 5 = 6 frames and then stays silent, so 2 + 5 = 7 frames are sent:
    // the selection, cells 0..4, and cell 5, which gets no answer. No cell after 5 follows.
    want.resize(size_t(2 + failing));
    EXPECT_EQ(f.framesHex(), want);
    EXPECT_FALSE(w->DeviceConnected());
    EXPECT_TRUE(w->isEnabled());
    // The timeout is reported exactly once and the window is enabled again. ActiveMusicSlot
    // already reads 2 although the row was cut short.
    EXPECT_EQ(w->count("Target communication and connection timeout, disconnected"), 1);
    EXPECT_EQ(w->tables.ActiveMusicSlot, 2);
}
