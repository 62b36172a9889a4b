/*
 * Tests RS232Port against a simulated port opened by number: the per-poll read cap, exclusive
 * opening, closed and vanished devices, and input dropped by configuring.
 */
#include "link/RS232Port.h"
#include "TestUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using testutil::SimPort;

TEST(RS232Port, TakesAtMostHundredBytesAPoll)
{
    SimPort sp(1);
    RS232Port port;
    ASSERT_TRUE(port.OpenPort("1"));
    ASSERT_TRUE(port.ConfigurePort(9600, 8));
    sp.sim.sendBytes(std::vector<std::uint8_t>(250, 0x55));
    // UpdateRxCount reports at most 100 pending bytes a poll, so 250 bytes read back as 100, 100,
    // 50, then 0.
    ASSERT_TRUE(testutil::pumpUntil([&] { port.UpdateRxCount(); return port.RxPending == 100; }, 2000));
    std::uint8_t buf[501];
    std::vector<int> takes;
    for (int i = 0; i < 4; ++i) {
        testutil::pump(20);
        port.UpdateRxCount();
        takes.push_back(port.Read(buf));
    }
    EXPECT_EQ(takes, (std::vector<int> {100, 100, 50, 0}));
}

TEST(RS232Port, ExclusiveOpenAndHarmlessCloses)
{
    SimPort sp(1);
    RS232Port a, b;
    ASSERT_TRUE(a.OpenPort("1"));
    EXPECT_GE(a.PortHandle(), 0);
    EXPECT_FALSE(b.OpenPort("1")); // held by a
    EXPECT_EQ(b.PortHandle(), -1);
    // Closing a port that failed to open, or closing one twice, is harmless and leaves the handle
    // at -1.
    b.ClosePort();
    a.ClosePort();
    a.ClosePort();
    EXPECT_EQ(a.PortHandle(), -1);
    EXPECT_TRUE(b.OpenPort("1")); // free again
}

TEST(RS232Port, ClosedPortReadsAndWritesNothing)
{
    RS232Port port;
    port.UpdateRxCount();
    EXPECT_EQ(port.RxPending, 0);
    std::uint8_t buf[501];
    EXPECT_EQ(port.Read(buf), 0);
    const std::uint8_t b = 0xFC;
    port.Write(&b, 1);
    // A port name that is not a number is refused, and so is the number 16.
    EXPECT_FALSE(port.OpenPort("abc"));
    EXPECT_FALSE(port.OpenPort("16"));
}

TEST(RS232Port, ConfigureDropsBytesSentBefore)
{
    SimPort sp(1);
    RS232Port port;
    ASSERT_TRUE(port.OpenPort("1"));
    sp.sim.sendBytes({1, 2, 3});
    ASSERT_TRUE(testutil::pumpUntil([&] { port.UpdateRxCount(); return port.RxPending == 3; }, 2000));
    // ConfigurePort discards bytes that arrived before it, so the three pending bytes are gone.
    ASSERT_TRUE(port.ConfigurePort(9600, 8));
    port.UpdateRxCount();
    EXPECT_EQ(port.RxPending, 0);
}

TEST(RS232Port, NotATerminalOrMissingDeviceFails)
{
    char path[] = "/tmp/ztm-notatty-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        // The environment points port 3 at a regular file, which is not a terminal; the inner
        // scope ends before the file is removed.
        testutil::PortEnv env(3, path);
        RS232Port port;
        EXPECT_FALSE(port.OpenPort("3"));
    }
    ::unlink(path);
    testutil::PortEnv env(3, "/nonexistent/tty");
    RS232Port port;
    EXPECT_FALSE(port.OpenPort("3"));
}

TEST(RS232Port, VanishedDeviceNeitherBlocksNorFails)
{
    SimPort sp(1);
    RS232Port port;
    ASSERT_TRUE(port.OpenPort("1"));
    ASSERT_TRUE(port.ConfigurePort(9600, 8));
    // After the device vanishes, writes and reads return at once, and Read returns 0.
    sp.sim.vanish();
    const std::uint8_t frame[6] = {0xCD, 2, 0, 0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        port.Write(frame, 6);
        port.UpdateRxCount();
        std::uint8_t buf[501];
        EXPECT_EQ(port.Read(buf), 0);
    }
    port.ClosePort();
}
