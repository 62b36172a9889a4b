#pragma once

#include "platform/SerialDevice.h"

#include <QString>
#include <cstdint>

// The console's one serial port. Keeps no buffer of its own: the receive
// poll takes bytes straight from the driver's queue.
class RS232Port
{
public:
    static constexpr int MaxRxPerPoll = 100;

    // Opens port n, given as decimal text, for exclusive use.
    bool OpenPort(const QString &portNumber);
    bool ConfigurePort(int baudRate, int dataBits);
    void ClosePort();
    // RxPending := bytes waiting, at most 100; 0 on a closed port.
    void UpdateRxCount();
    // Takes exactly RxPending bytes (those already queued); returns the count.
    int Read(std::uint8_t *buf);
    // Hands the bytes to the driver; the result is not looked at.
    void Write(const std::uint8_t *buf, int n);

    // The open port's handle, or -1 when closed.
    int PortHandle() const { return device_.handle(); }
    bool IsOpen() const { return device_.isOpen(); }

    int RxPending = 0;

private:
    platform::SerialDevice device_;
};
