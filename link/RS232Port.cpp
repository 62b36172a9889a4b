/*
 * Wraps the platform serial device for the link: it opens a port by number, configures it and
 * feeds the receive poll in bounded chunks. UpdateRxCount must run before Read, since Read takes
 * only the count it recorded.
 */
#include "link/RS232Port.h"

#include "platform/PortNames.h"

#include <algorithm>

bool RS232Port::OpenPort(const QString &portNumber)
{
    ClosePort();
    bool ok = false;
    const int n = portNumber.toInt(&ok);
    const std::string path = ok ? platform::portDevicePath(n) : std::string();
    return !path.empty() && device_.open(path);
}

bool RS232Port::ConfigurePort(int baudRate, int dataBits)
{
    // configure() applies raw 8N1 without flow control, then purges both queues.
    return device_.configure(baudRate, dataBits);
}

void RS232Port::ClosePort()
{
    device_.close();
    // The count is cleared so that a Read after closing takes nothing.
    RxPending = 0;
}

void RS232Port::UpdateRxCount()
{
    RxPending = std::min(device_.bytesWaiting(), MaxRxPerPoll);
}

int RS232Port::Read(std::uint8_t *buf)
{
    return RxPending > 0 ? device_.read(buf, RxPending) : 0;
}

void RS232Port::Write(const std::uint8_t *buf, int n)
{
    device_.write(buf, n);
}
