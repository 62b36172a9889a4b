/*
 * Exercises DeviceLink's request cycle end to end against a simulated processor on port 1. The
 * fixture opens and configures that port, marks the device connected by hand and starts the
 * receive poll, so each test can go straight to SendCommand. Each test then checks what the
 * simulator received, the reply byte, the trace text and the outputs recorded in log. The message
 * output snapshots port and connection state and keeps events running for 300 ms, so a test can
 * see what the link does while a message is open. Timing tests bound elapsed time below by the
 * link's own waits and above with slack.
 */
#include "link/DeviceLink.h"
#include "TestUtil.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using testutil::frame;
using testutil::SimPort;

namespace {

// A link on port 1 against the simulator, with its outputs recorded.
struct LinkFixture : testing::Test
{
    SimPort sp {1};
    std::vector<std::string> log;
    // Returned to the link by the last output; the set test changes it to 1 before checking the
    // exact bytes of the frame sent.
    int groupMode = 0;
    bool portOpenAtMessage = false;
    bool connectedAtMessage = false;
    DeviceLink link {LinkOutputs {
        [this](const QString &s) { log.push_back("status:" + s.toStdString()); },
        [this](const QString &s) {
            log.push_back("message:" + s.toStdString());
            // Taken when the message is shown, so a test can tell whether the link was still up
            // then or was taken down first.
            portOpenAtMessage = link.port.IsOpen();
            connectedAtMessage = link.DeviceConnected;
            testutil::pump(300); // the user reads it, events go on
        },
        [this](int p) { log.push_back("progress:" + std::to_string(p)); },
        [this] { log.push_back("natural"); },
        [] {},
        [this] { return groupMode; },
    }};

    void SetUp() override
    {
        ASSERT_TRUE(link.port.OpenPort("1"));
        ASSERT_TRUE(link.port.ConfigurePort(9600, 8));
        // Skips the handshake; the receive poll must be running, or no reply byte is ever read.
        link.DeviceConnected = true;
        link.startReceivePoll();
    }

    // A data-expecting request asks for one byte; slot, param and value are cut to uint8_t, so
    // values above 255 wrap.
    bool send(int cmd, int page, int slot, int param, int value, bool expectData = false,
              bool slow = false)
    {
        return link.SendCommand(expectData, expectData ? 1 : 0, cmd, page, std::uint8_t(slot),
                                std::uint8_t(param), std::uint8_t(value), slow);
    }
};

} // namespace

TEST_F(LinkFixture, SetIsAcknowledgedAndTraced)
{
    sp.sim.setValue(proto::PageLock, 0, 0, 0x77);
    // A read first, so replyByte holds 0x77 and the later check shows an acknowledge leaves it
    // alone; clearFrames leaves only the set frame to compare.
    ASSERT_TRUE(send(proto::CmdRead, proto::PageLock, 0, 0, 0, true));
    sp.sim.clearFrames();
    link.trace.TraceOn = true;
    link.trace.TraceText.clear();
    groupMode = 1;
    EXPECT_TRUE(send(proto::CmdSet, proto::PageMusic, 3, 5, 0x1A));
    EXPECT_EQ(link.replyByte(), 0x77); // untouched by an acknowledge
    EXPECT_EQ(sp.sim.frames(), std::vector<testutil::Frame>({frame(2, 0, 0x2B, 5, 0x1A)}));
    // The trace holds the sent frame as hex after SEND and the simulator's 0x33 acknowledge after
    // RECV.
    EXPECT_EQ(link.trace.TraceText, QStringLiteral("\r\nSEND: CD,02,00,2B,05,1A\r\nRECV: 33"));
    EXPECT_EQ(sp.sim.value(0, 3, 5), 0x1A);
    EXPECT_TRUE(log.empty());
}

TEST_F(LinkFixture, ReadTakesTheByteAsValueWhateverItIs)
{
    // 0x33 is the byte the simulator acknowledges with and 0x00 is zero, yet each is expected back
    // as the read's value.
    for (std::uint8_t v : {std::uint8_t(0x33), std::uint8_t(0x90), std::uint8_t(0x00)}) {
        sp.sim.setValue(proto::PageStartMin, 0, 1, v);
        ASSERT_TRUE(send(proto::CmdRead, proto::PageStartMin, 0, 1, 0, true));
        EXPECT_EQ(link.replyByte(), v);
    }
}

TEST_F(LinkFixture, HeartbeatAndKeyResetDuringReadAreNotData)
{
    link.armWatchdog();
    // Before the data the read gets 0xFC and 0xFE; the test expects the armed watchdog to end up
    // stopped, natural to be logged once and only 0x12 to be taken as data.
    sp.sim.setReplyHook([](const testutil::Frame &f) -> std::optional<std::vector<std::uint8_t>> {
        if (f[1] == proto::CmdRead)
            return std::vector<std::uint8_t> {0xFC, 0xFE, 0x12};
        return std::nullopt;
    });
    ASSERT_TRUE(send(proto::CmdRead, proto::PageMute, 0, 0, 0, true));
    EXPECT_EQ(link.replyByte(), 0x12);
    EXPECT_FALSE(link.watchdog().isActive());
    EXPECT_EQ(log, std::vector<std::string> {"natural"});
}

TEST_F(LinkFixture, KeyResetDuringDataWaitActsAtOnceAndWaitGoesOn)
{
    // An empty reply list means the simulator answers nothing, so the timers below supply every
    // byte.
    sp.sim.setReplyHook([](const testutil::Frame &) -> std::optional<std::vector<std::uint8_t>> {
        return std::vector<std::uint8_t> {};
    });
    bool naturalWhileWaiting = false;
    QTimer::singleShot(100, [&] { sp.sim.sendBytes({0xFE}); });
    QTimer::singleShot(400, [&] {
        // Checked at 400 ms, after the 0xFE at 100 ms: natural must already be logged while the
        // read is still waiting, and only then does 0x05 end the wait.
        naturalWhileWaiting = log == std::vector<std::string> {"natural"} && link.requestInProgress();
        sp.sim.sendBytes({0x05});
    });
    ASSERT_TRUE(send(proto::CmdRead, proto::PageInputSelect, 0, 0, 0, true));
    EXPECT_TRUE(naturalWhileWaiting);
    EXPECT_EQ(link.replyByte(), 0x05);
}

TEST_F(LinkFixture, NoAnswerTakesTheLinkDownAfterTheMessage)
{
    sp.sim.setSilent(true);
    link.armWatchdog();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(send(proto::CmdSet, proto::PageLock, 0, 0, 1));
    const qint64 ms = t.elapsed();
    EXPECT_GE(ms, 4000);
    // 4000 ms of time-out, plus the 300 ms the message output pumps, plus 1000 ms of slack.
    EXPECT_LT(ms, 4000 + 300 + 1000); // time-out, the message's 300 ms, slack
    // Status comes first, and the port is still open at the message; only after it returns are the
    // port, connection, watchdog and request state all cleared.
    EXPECT_EQ(log, (std::vector<std::string> {"status:Not connected", "message:" + DeviceLink::LinkLostText.toStdString()}));
    EXPECT_TRUE(portOpenAtMessage);
    EXPECT_TRUE(connectedAtMessage);
    EXPECT_FALSE(link.port.IsOpen());
    EXPECT_FALSE(link.DeviceConnected);
    EXPECT_FALSE(link.watchdog().isActive());
    EXPECT_FALSE(link.requestInProgress());
}

TEST_F(LinkFixture, HandshakeTimeoutIsSilentAfter700ms)
{
    sp.sim.setSilent(true);
    link.DeviceConnected = false;
    // Set up as during a scan: a handshake that gets no answer fails after about 700 ms with no
    // status or message and leaves the port open.
    link.ConnectScanActive = true;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(link.SendCommand(true, 1, proto::CmdHandshake, 0, 0, 0, 0x90, false));
    EXPECT_GE(t.elapsed(), 700);
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(link.port.IsOpen());
}

TEST_F(LinkFixture, MuteOffPausesAndAnAckDuringThePauseCounts)
{
    QElapsedTimer t;
    t.start();
    // Slow mute-off with value 0 waits at least 1.5 s and still returns true, because the
    // acknowledge that came in during the wait is kept.
    EXPECT_TRUE(send(proto::CmdSet, proto::PageMute, 0, 0, 0, false, true));
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_FALSE(link.replyTimeout().isActive()); // nothing left to cut a later request short
    // A mute-on frame takes no pause.
    t.restart();
    EXPECT_TRUE(send(proto::CmdSet, proto::PageMute, 0, 0, 1, false, true));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST_F(LinkFixture, CommitPausesFiveSecondsWithoutReply)
{
    sp.sim.setSilent(true);
    QElapsedTimer t;
    t.start();
    // A slow commit with a silent simulator waits at least 5 s and still succeeds with no message;
    // only the one 0xEF frame goes out.
    EXPECT_TRUE(link.SendCommand(false, 0, proto::CmdCommit, 0, 0, 0, 0, true));
    EXPECT_GE(t.elapsed(), 5000);
    EXPECT_LT(t.elapsed(), 6500);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sp.sim.frames(), std::vector<testutil::Frame>({frame(0xEF, 0, 0, 0, 0)}));
}

TEST_F(LinkFixture, ProgressCountsFramesWrittenDuringABulkTransfer)
{
    const auto set = [&](int value) { return send(proto::CmdSet, proto::PageMusic, 0, 1, value); };
    {
        // Progress counts only while a BulkTransfer of 65 frames is alive; its destructor ends the
        // transfer.
        DeviceLink::BulkTransfer transfer(link, 65);
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(set(i));
        EXPECT_TRUE(link.bulkTransferActive());
    }
    EXPECT_FALSE(link.bulkTransferActive());
    ASSERT_TRUE(set(10)); // not counted
    {
        // Counted from 0 again; the bar keeps 15 until the fifth frame.
        DeviceLink::BulkTransfer transfer(link, 65);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(set(i));
    }
    EXPECT_EQ(link.framesSent(), 5);
    // 7 and 15 fit 5 and 10 of 65 frames as whole percents (500/65 = 7, 1000/65 = 15); the frame
    // at 177 and frames 1 to 4 add nothing to the log.
    EXPECT_EQ(log, (std::vector<std::string> {"progress:7", "progress:15", "progress:7"}));
}

TEST_F(LinkFixture, NoSecondRequestWhileOneIsInProgress)
{
    sp.sim.setReplyHook([](const testutil::Frame &) -> std::optional<std::vector<std::uint8_t>> {
        return std::vector<std::uint8_t> {};
    });
    bool nestedResult = true;
    QTimer::singleShot(50, [&] {
        // Sent from the event loop while the outer set still waits: it must return false and send
        // no frame, and the 0x33 then completes the outer request.
        nestedResult = send(proto::CmdSet, proto::PageLock, 0, 0, 1);
        sp.sim.sendBytes({0x33});
    });
    EXPECT_TRUE(send(proto::CmdSet, proto::PageEx, 0, 0, 1));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(sp.sim.frameCount(), 1u);
    EXPECT_TRUE(log.empty());
}
