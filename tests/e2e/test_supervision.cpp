/*
 * Exercises DeviceLink's connection supervision: port scanning with the handshake, the retry when
 * nothing answers, the heartbeat and watchdog, and how link loss is reported. The fixture writes
 * the trace into a temporary directory, starts the receive poll, and records status and message
 * outputs along with a count of sync calls. messageMs sets how long the message output keeps
 * events running, standing in for a user reading the message. Tests place simulators on chosen
 * port numbers, then check scan order through trace lines, timing windows, and whether the port
 * was open when the message appeared.
 */
#include "link/DeviceLink.h"
#include "TestUtil.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::SimPort;

namespace {

struct Supervision : testing::Test
{
    QTemporaryDir dir;
    std::vector<std::string> log;
    // Raised by the sync output; the tests expect one per successful connection, two after a
    // reconnect.
    int syncs = 0;
    bool portOpenAtMessage = true;
    int messageMs = 0; // how long the user takes to close a message
    DeviceLink link {LinkOutputs {
        [this](const QString &s) { log.push_back("status:" + s.toStdString()); },
        [this](const QString &s) {
            log.push_back("message:" + s.toStdString());
            portOpenAtMessage = link.port.IsOpen();
            testutil::pump(messageMs);
        },
        {},
        {},
        [this] { ++syncs; },
        {},
    }};

    void SetUp() override
    {
        // Keeps trace file writes inside the temporary directory, which is removed with the
        // fixture.
        link.trace.setFilePath(dir.filePath("CommIndicator.txt"));
        link.startReceivePoll(); // the receive poll runs from the window's load
    }

    int count(const std::string &entry) const { return int(std::count(log.begin(), log.end(), entry)); }
    QStringList traceLines() const
    {
        // Trace entries start with CRLF, so empty parts are dropped to get one entry per line.
        return link.trace.TraceText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(Supervision, AutomaticScanFindsTheProcessorOnPort4)
{
    // No simulator on port 2; the expected trace has no line for it, and only the silent ports 1
    // and 3 each cost a 700 ms handshake wait.
    SimPort silent1(1), silent3(3), processor(4);
    silent1.sim.setSilent(true);
    silent3.sim.setSilent(true);
    link.trace.TraceText.clear();
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(link.ConnectScan());
    EXPECT_GE(t.elapsed(), 1400); // two handshake waits of 700 ms
    EXPECT_EQ(traceLines(), QStringList({"Connecting to Comm 1", "Connecting to Comm 3", "Connecting to Comm 4"}));
    EXPECT_EQ(log, std::vector<std::string> {"status:Successful connection."});
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(link.DeviceConnected);
    EXPECT_FALSE(link.ConnectScanActive);
    EXPECT_TRUE(link.port.IsOpen());
    // The processor sees the handshake frame and nothing else.
    EXPECT_EQ(processor.sim.frames(), std::vector<testutil::Frame>({testutil::frame(0xE2, 0, 0, 0, 0x90)}));
}

TEST_F(Supervision, FixedPortWithNothingRepeatsEveryTwoSeconds)
{
    // No simulator exists on port 7, so each attempt fails at once and the trace stays empty.
    link.PortNumber = 7;
    link.trace.TraceText.clear();
    link.start();
    testutil::pump(4400);
    EXPECT_EQ(log, std::vector<std::string>(3, "status:Not connected")); // at 0.1, 2.1 and 4.1 s
    EXPECT_TRUE(link.trace.TraceText.isEmpty());
    EXPECT_FALSE(link.DeviceConnected);
}

TEST_F(Supervision, FixedPortAboveTwelveIsTheOnlyOneTried)
{
    SimPort other(1), processor(14);
    // With a fixed port set, port 1 gets no frame even though a simulator answers there.
    link.PortNumber = 14;
    EXPECT_TRUE(link.ConnectScan());
    EXPECT_EQ(other.sim.frameCount(), 0u);
    EXPECT_EQ(processor.sim.frameCount(), 1u);
}

TEST_F(Supervision, WrongDeviceIsSkippedAfterTypeMismatch)
{
    SimPort wrong(2);
    // A handshake answer other than the expected one gives Type Mismatch, then Not connected, and
    // the port is closed again.
    wrong.sim.setHandshakeReply(0x91);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(link.ConnectScan());
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_EQ(log, (std::vector<std::string> {"status:Type Mismatch", "status:Not connected"}));
    EXPECT_FALSE(link.port.IsOpen());
    EXPECT_FALSE(link.DeviceConnected);
    // The port is free again for the next scan.
    RS232Port again;
    EXPECT_TRUE(again.OpenPort("2"));
}

TEST_F(Supervision, HeartbeatKeepsAnAnsweringLinkUp)
{
    SimPort processor(1);
    link.start();
    ASSERT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 2000));
    // Over 3.5 s the simulator must see at least three heartbeats and the link stays up.
    testutil::pump(3500);
    EXPECT_GE(processor.sim.heartbeats(), 3);
    EXPECT_TRUE(link.DeviceConnected);
    EXPECT_EQ(count("message:" + DeviceLink::LinkLostText.toStdString()), 0);
}

TEST_F(Supervision, WatchdogTakesTheLinkDownThenTells)
{
    SimPort processor(1);
    link.start();
    ASSERT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 2000));
    processor.sim.setAnswerHeartbeat(false);
    const int before = processor.sim.heartbeats();
    // Timing starts after the first unanswered heartbeat, so the 6.4 to 7.5 s window measures the
    // watchdog alone.
    ASSERT_TRUE(testutil::pumpUntil([&] { return processor.sim.heartbeats() > before; }, 2000));
    QElapsedTimer t;
    t.start();
    log.clear();
    ASSERT_TRUE(testutil::pumpUntil([&] { return !log.empty(); }, 9000));
    EXPECT_GE(t.elapsed(), 6400);
    EXPECT_LE(t.elapsed(), 7500);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "status:Not connected");
    EXPECT_EQ(log[1], "message:" + DeviceLink::LinkLostText.toStdString());
    EXPECT_FALSE(portOpenAtMessage); // link down and port closed before the message
    EXPECT_FALSE(link.watchdog().isActive());
}

TEST_F(Supervision, LinkLossIsToldOnceWhileTheUserReadsTheMessage)
{
    SimPort processor(1);
    link.start();
    ASSERT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 2000));
    processor.sim.setSilent(true);
    link.holdConnectionScan(); // no rescan of the silent device
    messageMs = 9000;        // past the watchdog's deadline, even re-armed
    log.clear();
    // The message output pumps events for 9 s inside this call, long enough for the watchdog to
    // fire while the message is open, yet only one loss message is expected.
    EXPECT_FALSE(link.SendCommand(false, 0, proto::CmdSet, proto::PageLock, 0, 0, 1, false));
    testutil::pump(1000);
    EXPECT_EQ(count("message:" + DeviceLink::LinkLostText.toStdString()), 1);
    EXPECT_FALSE(link.DeviceConnected);
}

TEST_F(Supervision, WatchdogDuringAWaitLeavesOneMessage)
{
    SimPort processor(1);
    link.start();
    ASSERT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 2000));
    link.holdConnectionScan();
    // The processor still answers the heartbeat... until the read is out.
    processor.sim.setReplyHook([](const testutil::Frame &) -> std::optional<std::vector<std::uint8_t>> {
        return std::vector<std::uint8_t> {};
    });
    processor.sim.setAnswerHeartbeat(false);
    link.armWatchdog(100); // a watchdog about to expire
    log.clear();
    // The watchdog expires while the read waits; exactly one message is expected and the port ends
    // up closed.
    EXPECT_FALSE(link.SendCommand(true, 1, proto::CmdRead, proto::PageMute, 0, 0, 0, false));
    EXPECT_EQ(count("message:" + DeviceLink::LinkLostText.toStdString()), 1);
    EXPECT_FALSE(link.port.IsOpen());
}

TEST_F(Supervision, VanishedDeviceIsFoundAgainWhenItComesBack)
{
    QTemporaryDir links;
    const std::string path = links.filePath("ttyZTM").toStdString();
    SimulatedProcessor sim;
    ASSERT_TRUE(sim.start(path));
    // The simulator serves at a path in a temporary directory, and PortEnv ties port number 5 to
    // that path for the link.
    testutil::PortEnv env(5, path);
    link.PortNumber = 5;
    link.start();
    ASSERT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 2000));
    // After vanishing the link must drop and close the port within 9 s; after reappearing it must
    // reconnect on its own within 4 s, counting a second sync.
    sim.vanish();
    ASSERT_TRUE(testutil::pumpUntil([&] { return !link.DeviceConnected; }, 9000));
    EXPECT_FALSE(link.port.IsOpen());
    ASSERT_TRUE(sim.reappear());
    EXPECT_TRUE(testutil::pumpUntil([&] { return link.DeviceConnected; }, 4000));
    EXPECT_EQ(syncs, 2);
}
