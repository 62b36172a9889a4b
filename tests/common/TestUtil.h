#pragma once

#include "tools/sim/SimulatedProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>
#include <memory>
#include <string>

namespace testutil {

// Dispatches events until pred() holds or ms pass; returns pred().
bool pumpUntil(const std::function<bool()> &pred, int ms);
// Dispatches events for ms milliseconds.
void pump(int ms);

// Points serial port n of the console at path (ZTM_COM<n>); restores on destruction.
class PortEnv
{
public:
    PortEnv(int n, const std::string &path);
    ~PortEnv();

private:
    std::string name_;
};

// A simulated processor served as serial port n; with a link path, the port
// opens that link, which follows the processor through vanish() and reappear().
struct SimPort
{
    explicit SimPort(int n = 1, const std::string &linkPath = {});
    SimulatedProcessor sim;
    std::unique_ptr<PortEnv> env;
};

using Frame = SimulatedProcessor::Frame;
Frame frame(int cmd, int page, int slot, int param, int value);
std::string hex(const Frame &f);

} // namespace testutil
