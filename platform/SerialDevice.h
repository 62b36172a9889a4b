#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// One serial device on termios, opened for exclusive, non-blocking use.
// Reads and writes never block; a device that has vanished (unplugged
// adapter, closed pseudo-terminal) simply reads and writes nothing.
class SerialDevice
{
public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice &) = delete;
    SerialDevice &operator=(const SerialDevice &) = delete;

    // Opens the path for reading and writing; fails when it does not exist,
    // is not a terminal, or another program holds it.
    bool open(const std::string &path);
    // Raw mode at the given rate and data bits, no parity, one stop bit,
    // no flow control, and the driver's low-latency mode where it has one.
    // False when the line settings cannot be read or set.
    bool configure(int baud, int dataBits);
    // Drops whatever is queued in either direction.
    void purge();
    // Bytes waiting in the input queue; 0 on a closed or failed device.
    int bytesWaiting() const;
    // Takes at most max bytes that are already queued; returns how many.
    int read(std::uint8_t *buf, int max);
    // Hands the bytes to the driver; returns how many it took (0 on error).
    int write(const std::uint8_t *buf, int n);
    void close();

    bool isOpen() const { return fd_ >= 0; }
    int handle() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace platform
