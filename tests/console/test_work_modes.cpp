// Work modes and group selection through the side strips, against the
// simulated processor.
#include "ConsoleInput.h"

#include "console/StripPicture.h"
#include "controls/C_Option.h"
#include "resources/Artwork.h"

#include <QScrollBar>

using namespace consoletest;

namespace {

// Points on the strips, in twips in the strip's own coordinates.
constexpr QPoint GroupTab(150, 3000);
constexpr QPoint NormalTab(150, 1000);
QPoint groupButton(int n)
{
    const int tops[] = {100, 1000, 1900, 2800, 3780, 4700, 5500, 6400};
    return {600, tops[n - 1] + 220};
}

const char *const ToGroup = "Will be switch to the Group mode ,the front will also switch to Group mode, to continue anyway ?";
const char *const ToNormal = "Will be switched to the normal mode, the front will also switch to normal mode, to continue anyway ?";

class WorkModes : public Connected
{
protected:
    void clickAt(QWidget *strip, QPoint twips) { clickStrip(strip, twips.x(), twips.y()); }

    // The group selection frame and group g's rows, every slot as g + 40.
    std::vector<std::string> groupFrames(int g) const
    {
        std::vector<std::string> out {frameHex(0x0D, 0, 4, g)};
        for (ParamTable t : AllParamTables)
            append(out, rowFrames(w->tables, t, g, g + 40));
        return out;
    }

    // The four memory selections that normal mode replays.
    std::vector<std::string> normalFrames() const
    {
        std::vector<std::string> out;
        const struct { ParamTable t; int item, memory, slot; } bands[] = {
            {ParamTable::Music, 0, w->MusicMemory, w->MusicMemory},
            {ParamTable::Mic, 1, w->MicMemory, w->MicMemory},
            {ParamTable::Mic3, 3, w->Mic3Memory, w->Mic3Memory},
            {ParamTable::Effect, 2, w->EffectProgram, w->EffectProgram + 20},
        };
        for (const auto &b : bands) {
            out.push_back(frameHex(0x0D, 0, b.item, b.memory));
            append(out, rowFrames(w->tables, b.t, b.memory, b.slot));
        }
        return out;
    }

    bool showsGroupMode() const
    {
        return w->Picture7->isVisible() && !w->Picture8->isVisible() && !w->C_ComboBox1->isVisible()
               && !w->C_ComboBox3->isVisible() && w->Text1[9]->isVisible() && !w->Text1[2]->isVisible();
    }
    bool showsNormalMode() const
    {
        return !w->Picture7->isVisible() && w->Picture8->isVisible() && w->C_ComboBox1->isVisible()
               && w->C_ComboBox3->isVisible() && !w->Text1[9]->isVisible() && w->Text1[2]->isVisible();
    }
};

} // namespace

TEST_F(WorkModes, StripsSwitchModesAndSelectGroupsWithAllTheirFrames)
{
    // Normal to group: the work-mode frame, then group G1: 66 frames.
    clickAt(w->Picture8, GroupTab);
    EXPECT_EQ(w->questions, std::vector<std::string> {ToGroup});
    auto want = std::vector<std::string> {frameHex(0x0E, 0, 0, 1)};
    append(want, groupFrames(0));
    EXPECT_EQ(f.framesHex(), want);
    EXPECT_EQ(want.size(), 66u);
    EXPECT_EQ(w->GroupMode, 1);
    EXPECT_TRUE(showsGroupMode());

    // G6: 67 frames as slot 45, the strip showing B6.
    sim.clearFrames();
    clickAt(w->Picture7, groupButton(6));
    EXPECT_EQ(f.framesHex(), groupFrames(5));
    EXPECT_EQ(f.framesHex().size(), 67u);
    EXPECT_EQ(f.framesHex()[1].substr(0, 11), "CD 02 00 2D");
    EXPECT_EQ(w->CurrentGroup, 5);
    EXPECT_EQ(w->tables.ActiveMusicSlot, 5);
    EXPECT_EQ(w->tables.ActiveEffectSlot, 5);
    EXPECT_TRUE(w->C_ScrollBar2[0]->isVisible());
    EXPECT_EQ(w->Picture7->pixmap().toImage(), resources::loadBitmapResource(QStringLiteral("B6")).toImage());

    // The selected group again: the picture is reloaded, nothing is sent.
    sim.clearFrames();
    w->Picture7->setPixmap(QPixmap());
    clickAt(w->Picture7, groupButton(6));
    EXPECT_TRUE(f.framesHex().empty());
    EXPECT_EQ(w->Picture7->pixmap().toImage(), resources::loadBitmapResource(QStringLiteral("B6")).toImage());

    // Back to normal: the four memories replayed, 69 frames with an echo program.
    clickAt(w->Picture7, NormalTab);
    EXPECT_EQ(w->questions.back(), ToNormal);
    want = {frameHex(0x0E, 0, 0, 0)};
    append(want, normalFrames());
    EXPECT_EQ(f.framesHex(), want);
    EXPECT_EQ(want.size(), 69u);
    EXPECT_TRUE(showsNormalMode());
    EXPECT_EQ(w->tables.ActiveMusicSlot, 0);

    // With a reverb program in normal mode and G6 kept: 68 to group, 71 back.
    pickEntry(w->C_ComboBox3, 6);
    sim.clearFrames();
    clickAt(w->Picture8, GroupTab);
    EXPECT_EQ(f.framesHex().size(), 68u);
    EXPECT_EQ(w->CurrentGroup, 5);
    sim.clearFrames();
    clickAt(w->Picture7, NormalTab);
    EXPECT_EQ(f.framesHex().size(), 71u);
    EXPECT_EQ(w->tables.ActiveEffectSlot, 6);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(WorkModes, NoSendAndMissedClicksChangeNothing)
{
    // No to the question, a click off the tab, a click with no move after a reset.
    w->answers = {false};
    clickAt(w->Picture8, GroupTab);
    clickAt(w->Picture8, {150, 1000});
    w->LoadFactoryDefaults(0);
    click(w->Picture8);
    EXPECT_EQ(w->questions.size(), 1u);
    EXPECT_TRUE(showsNormalMode());

    // A redraw without sending (as Read and the synchronisation do).
    w->GroupMode = 1;
    qint16 send = 0;
    w->SwitchWorkMode(send);
    EXPECT_TRUE(showsGroupMode());
    // A group selection takes the strip position from the live pointer.
    QCursor::setPos(w->Picture7->mapToGlobal(QPoint(20, 30)));
    quint8 group = 2;
    w->SelectGroup(group, send);
    EXPECT_EQ(w->StripMouseX, 300);
    EXPECT_EQ(w->StripMouseY, 450);
    w->GroupMode = 0;
    w->SwitchWorkMode(send);
    EXPECT_TRUE(showsNormalMode());
    EXPECT_EQ(w->SuppressSend, 0);
    EXPECT_TRUE(f.framesHex().empty());
}

TEST_F(WorkModes, ThirdMicrophonePageAcrossGroupMode)
{
    click(w->C_Option4[1]);
    ASSERT_TRUE(w->Text1[10]->isVisible());
    clickAt(w->Picture8, GroupTab);
    for (int i : {2, 5, 8, 10})
        EXPECT_FALSE(w->Text1[size_t(i)]->isVisible()) << i;
    for (int i : {9, 12, 15})
        EXPECT_TRUE(w->Text1[size_t(i)]->isVisible()) << i;
    EXPECT_FALSE(w->C_ComboBox4->isVisible());

    sim.clearFrames();
    clickAt(w->Picture7, NormalTab);
    EXPECT_TRUE(w->Text1[10]->isVisible());
    EXPECT_TRUE(w->VScroll1[10]->isVisible());
    EXPECT_FALSE(w->Text1[5]->isVisible());
    EXPECT_TRUE(w->C_ComboBox4->isVisible());
    EXPECT_FALSE(w->C_ComboBox2->isVisible());
    EXPECT_EQ(f.framesHex().size(), 69u); // both microphone memories, whichever page shows
}

TEST_F(WorkModes, FailedWorkModeFrameKeepsTheOldLook)
{
    sim.setSilent(true);
    clickAt(w->Picture8, GroupTab);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {frameHex(0x0E, 0, 0, 1)});
    EXPECT_EQ(w->count("Target communication and connection timeout, disconnected"), 1);
    EXPECT_FALSE(w->DeviceConnected());
    EXPECT_TRUE(showsNormalMode());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->GroupMode, 1); // the strip has stored the new mode
}
