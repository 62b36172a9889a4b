#include "platform/SerialDevice.h"
#include "TestUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A built-in serial port that this test may open and whose driver reports
// its serial settings, with the settings it had before the test.
struct RealPort
{
    std::string path;
    termios tio {};
    serial_struct serial {};

    bool find()
    {
        for (const char *p : {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}) {
            const int fd = ::open(p, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            const bool ok = ::tcgetattr(fd, &tio) == 0 && ::ioctl(fd, TIOCGSERIAL, &serial) == 0;
            ::close(fd);
            if (ok) {
                path = p;
                return true;
            }
        }
        return false;
    }
    // Puts back the line and serial settings the port had before the test.
    void restore() const
    {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        ::tcsetattr(fd, TCSANOW, &tio);
        ::ioctl(fd, TIOCSSERIAL, &serial);
        ::close(fd);
    }
};

} // namespace

TEST(SerialDevice, ConfigureAsksARealPortForLowLatency)
{
    RealPort real;
    if (!real.find())
        GTEST_SKIP() << "no built-in serial port to open";
    // Start from the driver's normal mode, so that configure has to set it.
    {
        serial_struct off = real.serial;
        off.flags &= ~ASYNC_LOW_LATENCY;
        const int fd = ::open(real.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (::ioctl(fd, TIOCSSERIAL, &off) != 0) {
            ::close(fd);
            GTEST_SKIP() << real.path << " does not let its serial settings be changed";
        }
        ::close(fd);
    }
    platform::SerialDevice dev;
    ASSERT_TRUE(dev.open(real.path));
    EXPECT_TRUE(dev.configure(9600, 8));
    serial_struct now {};
    ASSERT_EQ(::ioctl(dev.handle(), TIOCGSERIAL, &now), 0);
    EXPECT_TRUE(now.flags & ASYNC_LOW_LATENCY) << real.path;
    dev.close();
    real.restore();
}

TEST(SerialDevice, PseudoTerminalWithoutLowLatencyStillConfigures)
{
    testutil::SimPort sp(1);
    platform::SerialDevice dev;
    ASSERT_TRUE(dev.open(sp.sim.devicePath()));
    serial_struct s {};
    EXPECT_NE(::ioctl(dev.handle(), TIOCGSERIAL, &s), 0); // the driver has no such settings
    EXPECT_TRUE(dev.configure(9600, 8));
    termios tio {};
    ASSERT_EQ(::tcgetattr(dev.handle(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
}
