/*
 * Runs the Qt event loop while a test waits, points the console's port variables at a simulator
 * and back, and builds and prints six-byte frames.
 */
#include "TestUtil.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace testutil {

bool pumpUntil(const std::function<bool()> &pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() >= ms)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

PortEnv::PortEnv(int n, const std::string &path) : name_("ZTM_COM" + std::to_string(n))
{
    ::setenv(name_.c_str(), path.c_str(), 1);
}

PortEnv::~PortEnv()
{
    ::setenv(name_.c_str(), ("/nonexistent/ztm-port" + name_.substr(7)).c_str(), 1);
}

SimPort::SimPort(int n, const std::string &linkPath)
{
    if (!sim.start(linkPath))
        std::abort();
    env = std::make_unique<PortEnv>(n, sim.devicePath());
}

Frame frame(int cmd, int page, int slot, int param, int value)
{
    // Each field is cut to one byte, so a value of 300 is sent as 44.
    return {0xCD, std::uint8_t(cmd), std::uint8_t(page), std::uint8_t(slot), std::uint8_t(param),
            std::uint8_t(value)};
}

std::string hex(const Frame &f)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X %02X %02X", f[0], f[1], f[2], f[3], f[4], f[5]);
    return buf;
}

} // namespace testutil
