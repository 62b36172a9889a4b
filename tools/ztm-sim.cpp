// Serves a simulated processor on a pseudo-terminal until stopped.
#include "tools/sim/SimulatedProcessor.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// Written only by the signal handler; volatile sig_atomic_t is the type a handler may set and the
// main loop then read.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char **argv)
{
    std::string link;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        // --link with no path after it falls through to the usage error.
        if (!std::strcmp(argv[i], "--link") && i + 1 < argc)
            link = argv[++i];
        else if (!std::strcmp(argv[i], "--paced"))
            paced = true;
        else {
            std::fprintf(stderr, "usage: %s [--link PATH] [--paced]\n", argv[0]);
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    SimulatedProcessor sim;
    sim.setPaced(paced);
    if (!sim.start(link)) {
        std::perror("ztm-sim: cannot open a pseudo-terminal");
        return 1;
    }
    // The path is flushed at once, so a program reading the pipe gets it while this process waits.
    std::printf("%s\n", sim.devicePath().c_str());
    std::fflush(stdout);
    // pause() returns after each caught signal, so the loop ends once SIGINT or SIGTERM has set
    // the flag.
    while (!stopRequested)
        ::pause();
    sim.stop();
    return 0;
}
