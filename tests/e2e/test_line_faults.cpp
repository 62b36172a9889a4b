// Faults on the line at the link level: noise, long bursts, wrong devices,
// devices that cannot be opened.
#include "link/DeviceLink.h"
#include "TestUtil.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testutil::SimPort;

namespace {

// Every status and message the link reports is appended to log with a "status:" or "message:"
// prefix, so a test can compare the exact sequence of what was told; the other four outputs are
// left empty.
struct Faults : testing::Test
{
    std::vector<std::string> log;
    DeviceLink link {LinkOutputs {
        [this](const QString &s) { log.push_back("status:" + s.toStdString()); },
        [this](const QString &s) { log.push_back("message:" + s.toStdString()); },
        {}, {}, {}, {},
    }};
    // Runs before each test so that bytes arriving from the simulated port are taken in while the
    // test pumps events.
    void SetUp() override { link.startReceivePoll(); }

    // Connects without a scan or handshake. The port is opened and set to 9600 baud, 8 bits, and
    // the link is then marked connected. If opening fails, the configuration is not tried, and
    // DeviceConnected stays as it was.
    bool connectOn(int n)
    {
        if (!link.port.OpenPort(QString::number(n)) || !link.port.ConfigurePort(9600, 8))
            return false;
        link.DeviceConnected = true;
        return true;
    }
};

// Deterministic pseudo-random bytes from a linear congruential step, so the same seed always
// yields the same sequence. Any byte value may appear.
std::vector<std::uint8_t> noise(size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> out(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto &b : out) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

// User plus system CPU time of the whole process, all threads included, in seconds.
double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

TEST_F(Faults, NoiseBetweenRepliesBreaksNothing)
{
    SimPort sp(1);
    ASSERT_TRUE(connectOn(1));
    sp.sim.setValue(proto::PageLock, 0, 0, 0x42);
    // Each round sends 200 bytes of noise while idle and waits until nothing is pending. A read
    // must then still return the value set above, and a set must still be acknowledged.
    for (std::uint8_t seed = 1; seed <= 5; ++seed) {
        sp.sim.sendBytes(noise(200, seed));
        testutil::pump(60);
        ASSERT_TRUE(testutil::pumpUntil([&] { link.port.UpdateRxCount(); return link.port.RxPending == 0; }, 2000));
        ASSERT_TRUE(link.SendCommand(true, 1, proto::CmdRead, proto::PageLock, 0, 0, 0, false));
        EXPECT_EQ(link.replyByte(), 0x42);
        ASSERT_TRUE(link.SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, 1, false));
    }
    // Noise in front of an acknowledge is dropped.
    sp.sim.setReplyHook([](const testutil::Frame &) -> std::optional<std::vector<std::uint8_t>> {
        // Three bytes come ahead of the acknowledge 0x33. SendCommand must skip them and still
        // report success.
        return std::vector<std::uint8_t> {0x12, 0x90, 0x00, 0x33};
    });
    EXPECT_TRUE(link.SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, 1, false));
    // Neither the noise nor the unexpected bytes produced any status or message.
    EXPECT_TRUE(log.empty());
}

TEST_F(Faults, TenThousandByteBurstDrainsWithoutSpinning)
{
    SimPort sp(1);
    ASSERT_TRUE(connectOn(1));
    sp.sim.setReplyHook([](const testutil::Frame &f) -> std::optional<std::vector<std::uint8_t>> {
        // Only reads are answered with the 10,000-byte burst. Other frames get no replacement
        // reply.
        if (f[1] == proto::CmdRead)
            return noise(10000, 7);
        return std::nullopt;
    });
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    // The first byte of the burst answers the read; the rest wraps the buffer.
    ASSERT_TRUE(link.SendCommand(true, 1, proto::CmdRead, proto::PageMute, 0, 0, 0, false));
    // The same seed rebuilds the burst. The expected reply is its first byte that is neither
    // KeepAlive nor KeyReset, since the link passes over those two.
    const auto burst = noise(10000, 7);
    EXPECT_EQ(link.replyByte(), *std::find_if(burst.begin(), burst.end(), [](std::uint8_t b) {
        return b != proto::KeepAlive && b != proto::KeyReset;
    }));
    ASSERT_TRUE(testutil::pumpUntil([&] { link.port.UpdateRxCount(); return link.port.RxPending == 0; }, 10000));
    testutil::pump(200);
    // The reply count wraps rather than growing with the 10,000 bytes.
    EXPECT_LE(link.replyState().ReplyCount, ReplyState::WrapAt);
    sp.sim.setReplyHook({});
    // Once the hook is removed, a set is acknowledged normally, so the burst left nothing behind.
    EXPECT_TRUE(link.SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, 1, false));
    // About 100 polls of 100 bytes: bounded, and no busy loop on the way.
    EXPECT_LT(t.elapsed(), 8000);
    // The CPU budget is 0.5 s plus half the wall time. For example, 4 s elapsed allows 2.5 s of
    // CPU.
    EXPECT_LT(cpuSeconds() - cpu0, 0.5 + t.elapsed() / 1000.0 * 0.5);
}

TEST_F(Faults, WrongDeviceOnOnePortAndTheProcessorOnTheNext)
{
    SimPort wrong(1), processor(2);
    wrong.sim.setHandshakeReply(0x91);
    // The scan reports the mismatch on port 1, goes on to port 2 and connects there. The processor
    // sees one frame only.
    EXPECT_TRUE(link.ConnectScan());
    EXPECT_EQ(log, (std::vector<std::string> {"status:Type Mismatch", "status:Successful connection."}));
    EXPECT_EQ(processor.sim.frameCount(), 1u);
}

TEST_F(Faults, DevicePathWithoutPermissionIsSkipped)
{
    SimPort sp(1);
    const std::string path = sp.sim.devicePath();
    // Mode 0 removes every permission from the simulated device's path.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_FALSE(link.ConnectScan());
        // The port that cannot be opened is passed over before any connection attempt is traced.
        EXPECT_EQ(link.trace.TraceText.count(QStringLiteral("Connecting to Comm")), 0);
        return;
    }
    // Root opens anything: try as an unprivileged user in a child process.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no unprivileged user to try with";
    // The child gives up root, group first, because after setuid it could no longer change its
    // group. Exit 3 means it could not drop privileges, 1 means the port opened and 0 means it was
    // refused.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        RS232Port port;
        ::_exit(port.OpenPort("1") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
