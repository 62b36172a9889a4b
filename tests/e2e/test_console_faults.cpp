// Faults on the line with the whole console against the simulated processor:
// silence in the middle of Read, Upload, the synchronisation and a group
// selection; the device vanishing while idle and during a Read; noise while
// acknowledges are awaited and between operations. A lost link is told once,
// leaves the window enabled and no request in progress, costs no busy loop,
// and the processor is found again once it answers.
#include "ConsoleFixture.h"
#include "controls/C_ScrollBar.h"
#include "model/CellOrder.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

using testutil::frame;
using testutil::hex;

namespace {

const std::string LinkLost = "2:" + DeviceLink::LinkLostText.toStdString();

// A byte for every cell of the processor's memories, never 0xFC or 0xFE.
quint8 deviceValue(ParamTable t, int m, int i) { return quint8((7 + 5 * m + 9 * i + 40 * int(t)) % 250); }

// Bytes without the acknowledge 0x33; 0xFC and 0xFE included.
std::vector<std::uint8_t> noise(size_t n, std::uint32_t seed)
{
    std::vector<std::uint8_t> out;
    std::uint32_t x = seed * 2654435761u + 1;
    while (out.size() < n) {
        x = x * 1103515245u + 12345u;
        if (const auto b = std::uint8_t(x >> 16); b != 0x33)
            out.push_back(b);
    }
    return out;
}

double threadCpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct ConsoleFaults : testing::Test
{
    QTemporaryDir links;
    ConsoleFixture f {true, links.filePath(QStringLiteral("ttyZTM")).toStdString()};
    TestConsole &w = *f.w;
    SimulatedProcessor &sim = f.sp.sim;
    QElapsedTimer wall;
    double cpuAtStart = 0;

    ConsoleFaults()
    {
        // A faster receive poll only shortens the runs; every frame still waits for its reply.
        w.link->startReceivePoll(1);
        startClock();
    }

    void startClock()
    {
        wall.start();
        cpuAtStart = threadCpuSeconds();
    }

    void connect()
    {
        ASSERT_TRUE(f.waitConnected());
        sim.clearFrames();
        w.messages.clear();
        startClock();
    }

    void fillProcessorTables()
    {
        forEachTableCell([&](ParamTable t, int m, int i) {
            sim.setValue(framePage(t), m, usedCells(t, m)[size_t(i)].number, deviceValue(t, m, i));
            return true;
        }, false);
    }

    // The user interface thread waited rather than spun since the clock started.
    void expectNoBusyLoop()
    {
        const double seconds = double(wall.elapsed()) / 1000.0;
        EXPECT_LT(threadCpuSeconds() - cpuAtStart, 0.2 + 0.5 * seconds) << "over " << seconds << " s";
    }

    void expectLinkLostOnce()
    {
        EXPECT_EQ(w.messages, std::vector<std::string> {LinkLost});
        EXPECT_EQ(w.Label4->text(), QStringLiteral("Not connected"));
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(w.link->requestInProgress());
        EXPECT_FALSE(w.link->bulkTransferActive());
        EXPECT_FALSE(w.DeviceConnected());
        EXPECT_FALSE(w.link->port.IsOpen());
        expectNoBusyLoop();
    }

    // Once the processor answers again, a scan finds it and nothing more is told.
    void expectFoundAgain()
    {
        sim.setSilentAfter(-1);
        sim.setSilent(false);
        ASSERT_TRUE(f.waitConnected(6000));
        EXPECT_EQ(w.Label4->text(), QStringLiteral("Successful connection."));
        EXPECT_EQ(w.messages, std::vector<std::string> {LinkLost});
    }
};

} // namespace

// Cells read before the failure hold the processor's values, the rest the
// console's; the fixed programs are not given their factory values.
TEST_F(ConsoleFaults, SilenceDuringAReadKeepsWhatCameBefore)
{
    connect();
    fillProcessorTables();
    const ParamTables before = w.tables;
    const int answered = 500; // up to reverb program 6, cell 5
    sim.setSilentAfter(answered);
    w.C_Button1_Click(0);

    EXPECT_EQ(sim.frameCount(), size_t(answered + 1));
    int n = 0;
    forEachTableCell([&](ParamTable t, int m, int i) {
        const quint8 want = n++ < answered ? deviceValue(t, m, i) : before.row(t, m)[size_t(i)].Value;
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value, want) << int(t) << " " << m << " " << i;
        return true;
    }, false);
    expectLinkLostOnce();
    expectFoundAgain();
}

TEST_F(ConsoleFaults, SilenceDuringAnUploadSendsNoCommit)
{
    connect();
    sim.setSilentAfter(536); // the input source's store goes unanswered
    w.C_Button1_Click(1);

    const auto frames = f.framesHex();
    ASSERT_EQ(frames.size(), 537u);
    EXPECT_EQ(frames.back(), hex(frame(0x00, 0x0C, 0, 0, w.inputSource())));
    expectLinkLostOnce();
    expectFoundAgain();
    for (const auto &fr : sim.frames())
        EXPECT_NE(fr[1], 0xEF);
}

TEST_F(ConsoleFaults, SilenceAtTheSynchronisationsFirstReadSendsNothingElse)
{
    sim.setSilentAfter(1); // the handshake is answered, the work-mode read not
    ASSERT_TRUE(testutil::pumpUntil([&] { return !w.messages.empty() && w.isEnabled(); }, 8000));
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {"CD E2 00 00 00 90", "CD 01 0E 00 00 00"}));
    expectLinkLostOnce();
    expectFoundAgain();
}

// The new group stays selected and shown; the strip's stored position is
// not refreshed.
TEST_F(ConsoleFaults, SilenceDuringAGroupSelectionKeepsTheNewGroup)
{
    connect();
    w.GroupMode = 1;
    qint16 send = -1;
    w.SwitchWorkMode(send);
    ASSERT_TRUE(w.DeviceConnected());
    w.tables.MusicParams[5][1].Value = 17;
    sim.clearFrames();
    startClock();
    sim.setSilentAfter(10); // the selection and nine music cells
    const int y = w.GroupButtonTops[5].toInt() + 100;
    w.Picture7_MouseMove(500, y);
    w.Picture7_Click();

    const auto frames = f.framesHex();
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames[0], "CD 02 0D 00 04 05");
    EXPECT_EQ(w.CurrentGroup, 5);
    for (ParamTable t : AllParamTables)
        EXPECT_EQ(w.tables.activeSlot(t), 5);
    EXPECT_EQ(w.C_ScrollBar7[1]->Value(), 17);
    EXPECT_EQ(w.StripMouseX, 500);
    EXPECT_EQ(w.StripMouseY, y);
    expectLinkLostOnce();
    expectFoundAgain();
    EXPECT_EQ(w.GroupMode, 1); // the processor's mode, taken again
    EXPECT_EQ(w.CurrentGroup, 5);
}

TEST_F(ConsoleFaults, DeviceVanishingWhileIdleIsToldOnceAndFoundAgain)
{
    connect();
    sim.vanish();
    ASSERT_TRUE(testutil::pumpUntil([&] { return !w.messages.empty(); }, 9000));
    testutil::pump(2500); // scans of the missing device in between
    expectLinkLostOnce();
    ASSERT_TRUE(sim.reappear());
    expectFoundAgain();
}

TEST_F(ConsoleFaults, DeviceVanishingDuringAReadIsToldOnceAndFoundAgain)
{
    connect();
    fillProcessorTables();
    QTimer unplug;
    QObject::connect(&unplug, &QTimer::timeout, [&] {
        if (sim.frameCount() >= 100) {
            sim.vanish();
            unplug.stop();
        }
    });
    unplug.start(1);
    w.C_Button1_Click(0);

    EXPECT_FALSE(unplug.isActive());
    int n = 0;
    forEachTableCell([&](ParamTable t, int m, int i) {
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value, deviceValue(t, m, i)) << m << " " << i;
        return ++n < 99;
    }, false);
    expectLinkLostOnce();
    ASSERT_TRUE(sim.reappear());
    expectFoundAgain();
}

// Noise ahead of every acknowledge of an Upload, a burst while idle, and
// heartbeat answers and key returns throughout a Read, all traced: everything
// completes as if the line were clean. (Other bytes while data is awaited are
// data.)
TEST_F(ConsoleFaults, NoiseWhileAcknowledgesAreAwaitedAndBetweenOperations)
{
    connect();
    w.showTraceWindow();
    forEachTableCell([&](ParamTable t, int m, int i) {
        w.tables.row(t, m)[size_t(i)].Value = deviceValue(t, m, i);
        return true;
    }, true);
    std::uint32_t seed = 0; // used on the simulator's thread only
    sim.setReplyHook([&seed](const testutil::Frame &fr) -> std::optional<std::vector<std::uint8_t>> {
        if (fr[1] != 0x00)
            return std::nullopt;
        ++seed;
        auto bytes = noise(seed % 50 == 0 ? 600 : seed % 40, seed);
        bytes.push_back(0x33);
        return bytes;
    });
    w.C_Button1_Click(1);
    EXPECT_EQ(sim.frameCount(), 538u);
    EXPECT_EQ(f.framesHex().back(), "CD EF 00 00 00 00");
    forEachTableCell([&](ParamTable t, int m, int i) {
        EXPECT_EQ(sim.value(framePage(t), m, usedCells(t, m)[size_t(i)].number), deviceValue(t, m, i));
        return true;
    }, false);

    sim.setReplyHook({});
    sim.sendBytes(noise(3000, 99));
    const auto drained = [&] {
        w.link->port.UpdateRxCount();
        return w.link->port.RxPending == 0;
    };
    testutil::pump(100);
    ASSERT_TRUE(testutil::pumpUntil(drained, 5000));
    forEachTableCell([&](ParamTable t, int m, int i) {
        w.tables.row(t, m)[size_t(i)].Value = 0;
        return true;
    }, false);
    QTimer bursts;
    int burstsSent = 0;
    QObject::connect(&bursts, &QTimer::timeout, [&] {
        std::vector<std::uint8_t> bytes(20, 0xFC);
        std::fill_n(bytes.begin(), 7, 0xFE);
        sim.sendBytes(bytes);
        ++burstsSent;
    });
    bursts.start(3);
    w.C_Button1_Click(0);
    bursts.stop();
    EXPECT_GT(burstsSent, 50);
    forEachTableCell([&](ParamTable t, int m, int i) {
        const int want = t == ParamTable::Effect && isFixedProgram(m) ? factoryValues(t, m)[i] : deviceValue(t, m, i);
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value, want) << int(t) << " " << m << " " << i;
        return true;
    }, false);

    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.DeviceConnected());
    EXPECT_FALSE(w.link->requestInProgress());
    expectNoBusyLoop();
}
