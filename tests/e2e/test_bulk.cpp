// Read, Upload and the synchronisation after connecting, against the
// simulated processor, frames checked as they crossed the line.
#include "ConsoleFixture.h"
#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ProgressBar.h"
#include "controls/C_ScrollBar.h"
#include "console/StripPicture.h"
#include "model/CellOrder.h"

#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <mutex>

using testutil::frame;
using testutil::hex;
using Frames = std::vector<std::string>;
using Clock = SimulatedProcessor::Clock;

namespace {

// The console's message for a lost link, taken from DeviceLink so the tests follow its wording.
const std::string LinkLost = DeviceLink::LinkLostText.toStdString();
// The read failure text; messages are compared with the numeric prefix the console records before
// it.
const std::string ReadError = "An error occurred while reading data from target.";

// Bytes on pages 0x03..0x0F travel at slot 0 with the item as parameter.
constexpr int Min = 0x04, Max = 0x05, Mode = 0x03, Volume = 0x06, Mute = 0x07, Lock = 0x08,
              Fbx = 0x09, Ex = 0x0A, Input = 0x0C, Select = 0x0D, WorkMode = 0x0E, SaveMode = 0x0F;

// A byte for every cell of the processor's memories, never 0xFC or 0xFE,
// which the console takes as the heartbeat's answer and the key's return.
quint8 processorValue(ParamTable t, int m, int i) { return quint8((3 + 7 * m + 11 * i + 50 * int(t)) % 250); }

// The table frames of Read and Upload, in their order; wire slot p + 20 on
// the effect page.
Frames tableFrames(int cmd, const std::function<int(ParamTable, int, int)> &value)
{
    Frames out;
    const auto add = [&](ParamTable t, int m) {
        // usedCells lists the cells that travel for this table and memory; the cell number goes on
        // the wire, while i is the value's index.
        const auto cells = usedCells(t, m);
        for (size_t i = 0; i < cells.size(); ++i)
            out.push_back(hex(frame(cmd, framePage(t), t == ParamTable::Effect ? m + 20 : m, cells[i].number,
                                    value(t, m, int(i)))));
    };
    // Order: music memories 0..7, then mic and mic3 taken in turn for each memory, then the eight
    // effect programs.
    for (int m = 0; m < 8; ++m)
        add(ParamTable::Music, m);
    for (int m = 0; m < 8; ++m) {
        add(ParamTable::Mic, m);
        add(ParamTable::Mic3, m);
    }
    for (int p = 0; p < 8; ++p)
        add(ParamTable::Effect, p);
    return out;
}

// The set frames of one row: the slot as it travels.
Frames rowFrames(const MainFrm_Big &w, ParamTable t, int memory, int wireSlot)
{
    Frames out;
    const auto cells = usedCells(t, memory);
    for (size_t i = 0; i < cells.size(); ++i)
        out.push_back(hex(frame(0x02, framePage(t), wireSlot, cells[i].number, w.tables.row(t, memory)[i].Value)));
    return out;
}

Frames reads(std::initializer_list<std::pair<int, int>> pageItems)
{
    Frames out;
    for (auto [page, item] : pageItems)
        out.push_back(hex(frame(0x01, page, 0, item, 0)));
    return out;
}

void append(Frames &to, const Frames &more) { to.insert(to.end(), more.begin(), more.end()); }

// The progress bar's updates: frames written, value shown, and whether the
// window was enabled at any update.
struct ProgressLog
{
    explicit ProgressLog(MainFrm_Big &w)
    {
        QObject::connect(w.C_ProgressBar1, &C_ProgressBar::propertyChanged, w.C_ProgressBar1, [this, &w] {
            // Each notice records the frames the link had sent so far and the value the bar shows.
            points.emplace_back(w.link->framesSent(), w.C_ProgressBar1->Value());
            // Once the window is seen enabled at any update, the flag stays true.
            enabledSeen = enabledSeen || w.isEnabled();
        });
    }
    // Value at the first update made with exactly that many frames sent, or -1 if there was none.
    int valueAt(int frames) const
    {
        for (auto [n, v] : points)
            if (n == frames)
                return v;
        return -1;
    }
    // Frame count at the first update that showed 100, or -1.
    int firstFrameAt100() const
    {
        for (auto [n, v] : points)
            if (v == 100)
                return n;
        return -1;
    }
    std::vector<std::pair<int, int>> points;
    bool enabledSeen = false;
};

struct Bulk : testing::Test
{
    ConsoleFixture f {true};

    Bulk()
    {
        // A faster receive poll only shortens the runs; every frame still waits for its reply.
        f.w->link->startReceivePoll(1);
    }

    void connect()
    {
        // Waits for the connection and its sync, then drops their frames and messages, so a test
        // sees only its own traffic.
        ASSERT_TRUE(f.waitConnected());
        f.sp.sim.clearFrames();
        f.w->messages.clear();
    }

    void fillProcessorTables()
    {
        // Loads the simulator's memory at each visited cell with processorValue, so a read can be
        // checked cell by cell.
        forEachTableCell([&](ParamTable t, int m, int i) {
            f.sp.sim.setValue(framePage(t), m, usedCells(t, m)[size_t(i)].number, processorValue(t, m, i));
            return true;
        }, false);
    }
};

} // namespace

TEST_F(Bulk, SyncInNormalModeSelectsTheMemoriesAndTakesVolumesAndSwitches)
{
    TestConsole &w = *f.w;
    w.link->holdConnectionScan(); // set up the console before it connects
    w.C_ComboBox1_Click(2);
    w.C_ComboBox2_Click(3);
    w.C_ComboBox4_Click(1);
    w.C_ComboBox3_Click(1);
    w.tables.MusicParams[2][5].Value = 33;
    w.tables.EffectParams[1][10].Value = 200;
    w.GroupMode = 1;
    w.setStartLimitText(1, QStringLiteral("60"));
    w.C_FlagBar4->setValue(true);
    auto &sim = f.sp.sim;
    for (auto [page, item, v] : {std::tuple {Volume, 0, 70}, {Volume, 1, 10}, {Volume, 2, 90}, {Mute, 0, 1},
                                 {Lock, 0, 0}, {Ex, 0, 0}, {SaveMode, 0, 1}, {Fbx, 0, 0}, {Input, 0, 2}})
        sim.setValue(page, 0, item, quint8(v));
    ProgressLog progress(w);
    w.link->resumeConnectionScan();
    ASSERT_TRUE(f.waitConnected());

    // The expected order is the handshake, the work mode read, four selects, the four edited rows,
    // and then the reads of volumes and switches.
    Frames expected {hex(frame(0xE2, 0, 0, 0, 0x90))};
    append(expected, reads({{WorkMode, 0}}));
    // Selects go out in this order, with item 3 before item 2.
    for (auto [item, memory] : {std::pair {0, 2}, {1, 3}, {3, 1}, {2, 1}})
        expected.push_back(hex(frame(0x02, Select, 0, item, memory)));
    append(expected, rowFrames(w, ParamTable::Music, 2, 2));
    append(expected, rowFrames(w, ParamTable::Mic, 3, 3));
    append(expected, rowFrames(w, ParamTable::Mic3, 1, 1));
    // Effect program 1 travels as slot 21.
    append(expected, rowFrames(w, ParamTable::Effect, 1, 21));
    append(expected, reads({{Volume, 0}, {Volume, 1}, {Volume, 2}, {Mute, 0}, {Lock, 0}, {Ex, 0},
                            {SaveMode, 0}, {Fbx, 0}, {Input, 0}}));
    EXPECT_EQ(f.framesHex(), expected);
    // 1 + 1 + 4 + 64 row frames + 9 reads = 79.
    EXPECT_EQ(expected.size(), 79u);
    // Index 6 + 5 is the music row's sixth frame after the handshake, the work mode read and the
    // four selects; its last byte, 0x21, is the 33 set above.
    EXPECT_EQ(expected[6 + 5], "CD 02 00 02 04 21");

    // The work mode read replaces the GroupMode of 1 set before connecting.
    EXPECT_EQ(w.GroupMode, 0);
    EXPECT_TRUE(w.Picture8->isVisibleTo(&w));
    EXPECT_EQ(w.C_ScrollBar4[0]->Value(), 60); // lowered to the Max box, not sent
    EXPECT_EQ(w.C_ScrollBar4[1]->Value(), 10);
    // The 90 from the processor is held to that section's Max box, 80 unless set, which is also
    // the Max the upload test sends for untouched boxes.
    EXPECT_EQ(w.C_ScrollBar4[2]->Value(), 80);
    EXPECT_TRUE(w.C_OptionEx3[0]->Value());
    EXPECT_FALSE(w.C_OptionEx3[1]->Value());
    EXPECT_FALSE(w.C_FlagBar1->Value());
    EXPECT_TRUE(w.Check1->Value());
    EXPECT_TRUE(w.C_FlagBar4->Value()); // FBX keeps its state
    EXPECT_EQ(w.inputSource(), 2);
    EXPECT_TRUE(w.messages.empty());

    // The window stays disabled through every progress update of the sync.
    EXPECT_FALSE(progress.enabledSeen);
    EXPECT_EQ(progress.valueAt(5), 7);
    // The bar first shows 100 at frame 65, with 14 frames of the sync still to go.
    EXPECT_EQ(progress.firstFrameAt100(), 65);
    EXPECT_EQ(w.C_ProgressBar1->Value(), 100);
}

TEST_F(Bulk, SyncInGroupModeSendsTheGroupWithItsOffset)
{
    TestConsole &w = *f.w;
    w.link->holdConnectionScan();
    w.CurrentGroup = 5;
    // Work mode 3 puts the console in group mode.
    f.sp.sim.setValue(WorkMode, 0, 0, 3);
    f.sp.sim.setValue(Input, 0, 0, 4);
    w.link->resumeConnectionScan();
    ASSERT_TRUE(f.waitConnected());

    Frames expected {hex(frame(0xE2, 0, 0, 0, 0x90))};
    append(expected, reads({{WorkMode, 0}}));
    expected.push_back("CD 02 0D 00 04 05");
    // Every table's row for memory 5 travels at wire slot 45: the group plus its offset.
    for (ParamTable t : AllParamTables)
        append(expected, rowFrames(w, t, 5, 45));
    append(expected, reads({{Volume, 0}, {Volume, 1}, {Volume, 2}, {Mute, 0}, {Lock, 0}, {Ex, 0},
                            {SaveMode, 0}, {Fbx, 0}, {Input, 0}}));
    EXPECT_EQ(f.framesHex(), expected);
    EXPECT_EQ(expected.size(), 78u); // 77 and the handshake
    EXPECT_EQ(w.GroupMode, 3);
    EXPECT_TRUE(w.Picture7->isVisibleTo(&w));
    // Both active slots follow the current group.
    EXPECT_EQ(w.tables.ActiveMusicSlot, 5);
    EXPECT_EQ(w.tables.ActiveEffectSlot, 5);
    EXPECT_EQ(w.inputSource(), 4);
}

TEST_F(Bulk, SyncStopsSilentlyAtAFailedFrame)
{
    TestConsole &w = *f.w;
    w.link->holdConnectionScan();
    f.sp.sim.setValue(Volume, 0, 0, 55);
    f.sp.sim.setValue(Mute, 0, 0, 1);
    f.sp.sim.setSilentAfter(1 + 1 + 4 + 64 + 1); // the second volume read goes unanswered
    w.link->resumeConnectionScan();
    ASSERT_TRUE(testutil::pumpUntil([&] { return w.messages.size() == 1 && w.isEnabled(); }, 8000));
    // The scan is held as soon as the message appears, so a reconnection adds no frames.
    w.link->holdConnectionScan();
    const Frames frames = f.framesHex();
    // There are 71 answered frames, then the unanswered read as the 72nd and last.
    ASSERT_EQ(frames.size(), 72u);
    EXPECT_EQ(frames.back(), "CD 01 06 00 01 00");
    EXPECT_EQ(w.messages, (std::vector<std::string> {"2:" + LinkLost}));
    // The first volume was read before the silence, so its value is kept.
    EXPECT_EQ(w.C_ScrollBar4[0]->Value(), 55);
    EXPECT_FALSE(w.C_OptionEx3[0]->Value()); // the switches were not reached
    EXPECT_FALSE(w.link->bulkTransferActive());
    // A frame with no answer drops the connection.
    EXPECT_FALSE(w.DeviceConnected());
}

// Each master volume read is held to its section's Max box as shown,
// committed or not; a Max box without a number ends the run there, silently,
// with the link still up.
TEST(BulkSync, MasterVolumesAreHeldToTheMaxBoxesAsShown)
{
    const struct
    {
        const char *name;
        const char *micMax;
        bool commit;
        int micMaster;
        bool finished;
    } cases[] = {
        {"committed", "60", true, 60, true},
        {"typed, not committed", "30", false, 30, true},
        {"empty", "", false, 70, false},
        {"no number", "x", false, 70, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleFixture f;
        TestConsole &w = *f.w;
        w.link->holdConnectionScan();
        // Each case builds its own fixture, so the fast poll is set here rather than by the Bulk
        // fixture.
        w.link->startReceivePoll(1);
        if (c.commit)
            ASSERT_TRUE(w.setStartLimitText(4, QString::fromLatin1(c.micMax)));
        else
            w.Text1[4]->setText(QString::fromLatin1(c.micMax));
        // Only the mic master at 70 is above the Max of 60 or 30; 50 stays under its own section's
        // Max.
        for (auto [item, v] : {std::pair {0, 50}, {1, 70}, {2, 75}})
            f.sp.sim.setValue(Volume, 0, item, quint8(v));
        f.sp.sim.setValue(Mute, 0, 0, 1);
        w.link->resumeConnectionScan();
        ASSERT_TRUE(f.waitConnected());

        const Frames frames = f.framesHex();
        EXPECT_EQ(frames.size(), c.finished ? 79u : 72u);
        EXPECT_EQ(frames.back(), c.finished ? "CD 01 0C 00 00 00" : "CD 01 06 00 01 00");
        EXPECT_EQ(w.C_ScrollBar4[0]->Value(), 50);
        EXPECT_EQ(w.C_ScrollBar4[1]->Value(), c.micMaster);
        EXPECT_EQ(w.C_ScrollBar4[2]->Value(), c.finished ? 75 : 38); // 38: the factory value, not read
        EXPECT_EQ(w.C_OptionEx3[0]->Value(), c.finished);
        // Unlike a lost link, a stop at a bad Max box leaves no message, the window enabled and
        // the link up.
        EXPECT_TRUE(w.messages.empty());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(w.link->bulkTransferActive());
        EXPECT_TRUE(w.DeviceConnected());
    }
}

TEST_F(Bulk, NothingIsReadOrUploadedWithoutALink)
{
    f.w->link->holdConnectionScan();
    testutil::pump(200);
    // Button 0 starts Read and button 1 starts Upload; without a link, both are refused with the
    // same message and no frame goes out.
    f.w->C_Button1_Click(0);
    f.w->C_Button1_Click(1);
    const std::string refusal = "2:Not connected to the target.";
    EXPECT_EQ(f.w->messages, (std::vector<std::string> {refusal, refusal}));
    EXPECT_EQ(f.sp.sim.frameCount(), 0u);
    EXPECT_TRUE(f.w->isEnabled());
}

TEST_F(Bulk, ReadTakesEverythingFromTheProcessor)
{
    connect();
    TestConsole &w = *f.w;
    fillProcessorTables();
    auto &sim = f.sp.sim;
    for (auto [page, item, v] : {std::tuple {Mute, 0, 1}, {Lock, 0, 1}, {Ex, 0, 0}, {Fbx, 0, 1}, {SaveMode, 0, 0},
                                 {WorkMode, 0, 2}, {Input, 0, 4},
                                 {Min, 0, 60}, {Max, 0, 70}, {Mode, 0, 3}, {Min, 1, 5}, {Max, 1, 80},
                                 {Mode, 1, 7}, {Min, 2, 0}, {Max, 2, 10}, {Mode, 2, 4}, {Mode, 3, 6}, {Mode, 4, 2}})
        sim.setValue(page, 0, item, quint8(v));
    // Sets the Max box of section 0 to 50, which comes into play when the processor's Min of 60
    // arrives.
    w.setStartLimitText(1, QStringLiteral("50"));
    w.tables.EffectParams[0][11].Value = 99;
    ProgressLog progress(w);

    w.C_Button1_Click(0);

    // Read sends every table cell with value 0 and then single reads of the switches and start
    // settings.
    Frames expected = tableFrames(0x01, [](ParamTable, int, int) { return 0; });
    append(expected, reads({{Mute, 0}, {Lock, 0}, {Ex, 0}, {Fbx, 0}, {SaveMode, 0}, {WorkMode, 0}, {Input, 0},
                            {Min, 0}, {Max, 0}, {Mode, 0}, {Min, 1}, {Max, 1}, {Mode, 1},
                            {Min, 2}, {Max, 2}, {Mode, 2}, {Mode, 3}, {Mode, 4}}));
    // 520 table frames plus 18 single reads make 538.
    EXPECT_EQ(expected.size(), 538u);
    EXPECT_EQ(f.framesHex(), expected);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.isEnabled());

    forEachTableCell([&](ParamTable t, int m, int i) {
        // Fixed effect programs keep their factory values, whatever the processor holds.
        const int want = t == ParamTable::Effect && isFixedProgram(m) ? factoryValues(t, m)[i]
                                                                       : processorValue(t, m, i);
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value, want) << int(t) << " " << m << " " << i;
        return true;
    }, false);
    EXPECT_EQ(w.tables.EffectParams[0][11].Value, 99); // never read
    // The fader shown for music memory 0, cell 1 is refreshed with the value that was read.
    EXPECT_EQ(w.C_ScrollBar7[1]->Value(), processorValue(ParamTable::Music, 0, 1));

    EXPECT_TRUE(w.C_OptionEx3[0]->Value());
    EXPECT_TRUE(w.C_OptionEx3[1]->Value());
    EXPECT_FALSE(w.C_FlagBar1->Value());
    EXPECT_FALSE(w.C_FlagBar4->Value()); // FBX read and not used
    EXPECT_FALSE(w.Check1->Value());
    EXPECT_EQ(w.GroupMode, 2);
    EXPECT_TRUE(w.Picture7->isVisibleTo(&w));
    EXPECT_EQ(w.inputSource(), 4);

    // The Min of 60 met the Max box's 50 before the Max of 70 arrived.
    const int spins[] = {50, 70, 3, 5, 80, 7, 0, 10, 4, 6, 2};
    // VScroll1 follows the read order: Min, Max and Mode for each of three sections, then Mode 3
    // and Mode 4.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(w.VScroll1[size_t(i)]->value(), spins[i]) << i;
    EXPECT_EQ(w.Text1[0]->text(), "50");
    EXPECT_EQ(w.Text1[8]->text(), "EFF1");
    EXPECT_EQ(w.Text1[12]->text(), "GRP7");
    EXPECT_EQ(w.Text1[10]->text(), "3.M3");

    EXPECT_FALSE(progress.enabledSeen);
    EXPECT_EQ(progress.valueAt(5), 0);
    // The bar first shows 100 at frame 510, before the last of the 520 table frames.
    EXPECT_EQ(progress.firstFrameAt100(), 510);
    EXPECT_EQ(w.C_ProgressBar1->Value(), 100);
}

TEST_F(Bulk, ReadStopsWithItsMessageAtAStartValueTheBoxesRefuse)
{
    connect();
    TestConsole &w = *f.w;
    f.sp.sim.setValue(Min, 0, 0, 200); // held to the Max box: taken
    f.sp.sim.setValue(Max, 0, 0, 200); // refused: the read ends here
    f.sp.sim.setValue(Mode, 0, 0, 5);
    w.C_Button1_Click(0);
    // The frames are the 520 table frames, the seven switch reads, and section 0's Min and Max;
    // its Mode is never asked for.
    EXPECT_EQ(f.sp.sim.frameCount(), 520u + 7u + 2u);
    EXPECT_EQ(w.messages, (std::vector<std::string> {"3:" + ReadError}));
    // The Min of 200 is held to 80, the refused Max leaves its box at 80, and the Mode stays at 0.
    EXPECT_EQ(w.VScroll1[0]->value(), 80);
    EXPECT_EQ(w.VScroll1[1]->value(), 80);
    EXPECT_EQ(w.VScroll1[2]->value(), 0);
    // The refusal ends the read with the link still up, unlike a timeout.
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.link->bulkTransferActive());
    EXPECT_TRUE(w.DeviceConnected());
}

TEST_F(Bulk, ReadTimingOutOnTheHundredthFrameKeepsWhatCameBefore)
{
    connect();
    TestConsole &w = *f.w;
    fillProcessorTables();
    const ParamTables before = w.tables;
    const int faderBefore = w.C_ScrollBar7[0]->Value();
    // After 99 answers the 100th frame goes unanswered: music memories 0 and 1 are read in full,
    // and memory 2 up to its 27th used cell.
    f.sp.sim.setSilentAfter(99);
    w.C_Button1_Click(0);
    // Held right after the click, so the console does not reconnect and add frames.
    w.link->holdConnectionScan();

    EXPECT_EQ(f.sp.sim.frameCount(), 100u);
    EXPECT_EQ(f.framesHex().back(), hex(frame(0x01, 0, 2, usedCells(ParamTable::Music, 2)[27].number, 0)));
    forEachTableCell([&](ParamTable t, int m, int i) {
        const bool read = t == ParamTable::Music && (m < 2 || (m == 2 && i < 27));
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value,
                  read ? processorValue(t, m, i) : before.row(t, m)[size_t(i)].Value)
            << int(t) << " " << m << " " << i;
        return true;
    }, true);
    EXPECT_EQ(w.C_ScrollBar7[0]->Value(), faderBefore); // not redrawn
    EXPECT_EQ(w.messages, (std::vector<std::string> {"2:" + LinkLost}));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.DeviceConnected());
}

TEST_F(Bulk, UploadStoresEverythingAndCommits)
{
    connect();
    TestConsole &w = *f.w;
    // Puts processorValue into every visited cell, so the values in the table frames are known.
    forEachTableCell([&](ParamTable t, int m, int i) {
        w.tables.row(t, m)[size_t(i)].Value = processorValue(t, m, i);
        return true;
    }, true);
    w.GroupMode = 1; // stores carry plain slots all the same
    w.setStartLimitText(0, QStringLiteral("12"));
    w.Text1[0]->setText(QStringLiteral("33")); // typed, not committed: not stored
    w.setStartLimitText(7, QStringLiteral("66"));
    // Spin indexes follow the VScroll1 order: 5 is section 1's mode, 9 is Mode 3 and 10 is Mode 4.
    w.setStartSpinAndChange(5, 6);
    w.setStartSpinAndChange(9, 3);
    w.setStartSpinAndChange(10, 4);
    w.setInputSource(4);
    w.C_FlagBar4->setValue(true);
    w.C_FlagBar1->setValue(false);
    w.Check1->setValue(true);
    w.C_OptionEx3[1]->setValue(true);
    std::mutex mu;
    std::vector<Clock::time_point> arrivals;
    // The hook records when each frame reached the simulator, under the lock that the checks below
    // also take, and returns no reply of its own.
    f.sp.sim.setReplyHook([&](const testutil::Frame &) {
        std::lock_guard l(mu);
        arrivals.push_back(Clock::now());
        return std::nullopt;
    });
    ProgressLog progress(w);

    w.C_Button1_Click(1);
    const auto done = Clock::now();

    // Upload sends the tables with their values, then 17 stores of start settings and switches,
    // then one commit; Mode 4 is stored before Mode 3.
    Frames expected = tableFrames(0x00, [](ParamTable t, int m, int i) { return processorValue(t, m, i); });
    for (auto [page, item, v] : {std::tuple {Min, 0, 12}, {Max, 0, 80}, {Mode, 0, 0}, {Min, 1, 20}, {Max, 1, 80},
                                 {Mode, 1, 6}, {Min, 2, 38}, {Max, 2, 66}, {Mode, 2, 0}, {Mode, 4, 4}, {Mode, 3, 3},
                                 {Mute, 0, 0}, {Lock, 0, 1}, {Ex, 0, 0}, {Fbx, 0, 1}, {SaveMode, 0, 1}, {Input, 0, 4}})
        expected.push_back(hex(frame(0x00, page, 0, item, v)));
    // The commit frame is last: 520 + 17 + 1 = 538.
    expected.push_back("CD EF 00 00 00 00");
    EXPECT_EQ(expected.size(), 538u);
    EXPECT_EQ(f.framesHex(), expected);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.isEnabled());

    // Mute off pauses 1.5 s before its acknowledge; the commit pauses 5 s.
    std::lock_guard l(mu);
    ASSERT_EQ(arrivals.size(), 538u);
    // Index 531 is the mute store and 532 the lock store after it, so this gap is the pause after
    // mute, with 50 ms of slack.
    EXPECT_GE(arrivals[532] - arrivals[531], std::chrono::milliseconds(1450));
    // Index 537 is the commit; the click returns only after its pause, checked with 100 ms of
    // slack.
    EXPECT_GE(done - arrivals[537], std::chrono::milliseconds(4900));
    EXPECT_FALSE(progress.enabledSeen);
    EXPECT_EQ(progress.valueAt(5), 1);
    EXPECT_EQ(progress.firstFrameAt100(), 440);
    EXPECT_EQ(w.C_ProgressBar1->Value(), 100);
}
