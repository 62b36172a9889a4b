/*
 * Wraps one termios file descriptor held in fd_. open takes the device exclusively, configure sets
 * raw mode and empties both queues, and then bytesWaiting, read and write work on fd_ without
 * blocking. Each method checks fd_ first, so calls on a closed device return 0 or false without
 * touching a descriptor. open closes any earlier device first, and close and the destructor reset
 * fd_ to -1.
 */
#include "platform/SerialDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

// Maps the eight listed rates to termios constants. Any other rate gives B0, which configure
// treats as unsupported: 14400 gives B0, so configure returns false.
speed_t speedFor(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Any width other than 5, 6 or 7 selects 8 data bits, including invalid values such as 0 or 9.
tcflag_t sizeFor(int bits)
{
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

} // namespace

SerialDevice::~SerialDevice() { close(); }

bool SerialDevice::open(const std::string &path)
{
    close();
    // O_NONBLOCK keeps open from waiting on modem lines and lets later reads return at once.
    // O_NOCTTY keeps the device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Exclusive use: root ignores TIOCEXCL, the lock holds for everyone.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    // fd_ is set only after every check has passed, so a failed open leaves the object closed.
    fd_ = fd;
    return true;
}

bool SerialDevice::configure(int baud, int dataBits)
{
    if (fd_ < 0)
        return false;
    termios tio {};
    if (::tcgetattr(fd_, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // The rate is checked before any tcsetattr, so an unsupported rate leaves the line's settings
    // untouched.
    const speed_t speed = speedFor(baud);
    if (speed == B0)
        return false;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // Clears size, parity, two-stop-bit and hardware flow bits, so only the chosen size remains.
    // CLOCAL ignores modem lines and CREAD turns on the receiver.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= sizeFor(dataBits) | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN and VTIME both 0, read returns at once with whatever is queued, possibly nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return false;
    // USB adapters hold a short reply up to their latency timer (16 ms)
    // unless asked for low latency; drivers that refuse (pseudo-terminals,
    // some adapters) are left as they are.
    serial_struct serial {};
    if (::ioctl(fd_, TIOCGSERIAL, &serial) == 0 && !(serial.flags & ASYNC_LOW_LATENCY)) {
        serial.flags |= ASYNC_LOW_LATENCY;
        ::ioctl(fd_, TIOCSSERIAL, &serial);
    }
    // Flushing after the change drops bytes received under the old settings.
    purge();
    return true;
}

void SerialDevice::purge()
{
    if (fd_ >= 0)
        ::tcflush(fd_, TCIOFLUSH);
}

int SerialDevice::bytesWaiting() const
{
    if (fd_ < 0)
        return 0;
    int n = 0;
    // A failed FIONREAD or a negative count both report 0 bytes waiting.
    if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0)
        return 0;
    return n;
}

int SerialDevice::read(std::uint8_t *buf, int max)
{
    if (fd_ < 0 || max <= 0)
        return 0;
    ssize_t got;
    // Retries only on EINTR. An empty queue (EAGAIN), end of file or any other error returns 0.
    do {
        got = ::read(fd_, buf, static_cast<size_t>(max));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<int>(got) : 0;
}

int SerialDevice::write(const std::uint8_t *buf, int n)
{
    if (fd_ < 0 || n <= 0)
        return 0;
    ssize_t put;
    do {
        // A partial write returns the count taken, so the caller must send the rest.
        put = ::write(fd_, buf, static_cast<size_t>(n));
    } while (put < 0 && errno == EINTR);
    return put > 0 ? static_cast<int>(put) : 0;
}

void SerialDevice::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace platform
