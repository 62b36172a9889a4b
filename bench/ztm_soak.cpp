// A long run against the simulated processor: selections, live changes,
// Reads, Uploads and link losses, with memory and trace size printed each
// minute. Usage: ztm_soak [minutes]
#include "bench/BenchConsole.h"
#include "controls/C_ScrollBar.h"
#include "link/ui/CommIndicator.h"
#include "tools/sim/SimulatedProcessor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // The second field of statm is resident pages; multiplying by the page size in kB gives kB,
    // e.g. 3000 pages of 4 kB give 12000 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    for (int n = 1; n <= 15; ++n)
        ::setenv(("ZTM_COM" + std::to_string(n)).c_str(), "/nonexistent", 1);
    QApplication app(argc, argv);
    SimulatedProcessor sim;
    // The simulator's device is reached through this fixed path in the temporary directory, which
    // ZTM_COM1 then names.
    const std::string link = QDir::temp().filePath(QStringLiteral("ztm-soak-tty")).toStdString();
    if (!sim.start(link))
        return 1;
    ::setenv("ZTM_COM1", link.c_str(), 1);
    BenchConsole w(1);
    w.link->trace.setFilePath(QDir::temp().filePath(QStringLiteral("ztm-soak-trace.txt")));
    w.show();
    w.showTraceWindow(); // record every frame: the trace must stay bounded
    auto connected = [&] { return w.DeviceConnected() && w.isEnabled() && !w.link->requestInProgress(); };
    if (!pumpUntil(connected, 10000))
        return 1;

    QElapsedTimer run;
    run.start();
    long firstRss = 0, maxRss = 0;
    qsizetype maxTrace = 0;
    int iteration = 0, minute = 0;
    std::printf("| minute | iterations | resident MB | trace chars | link messages |\n|---|---|---|---|---|\n");
    // Time is checked only between iterations, so the run can end later than the minutes given.
    while (run.elapsed() < qint64(minutes) * 60000) {
        ++iteration;
        sim.clearFrames(); // the simulator's record is not the console's memory
        // Each iteration selects memories 0 to 7, one C_ComboBox3 entry chosen by the iteration
        // number, and steps fader 1 through 0 to 19.
        for (int m = 0; m < 8; ++m)
            w.C_ComboBox1_Click(m);
        w.C_ComboBox3_Click(iteration % 8);
        for (int v = 0; v < 20; ++v) {
            w.C_ScrollBar7[1]->setValue(v);
            w.BandFaderScroll(ParamTable::Music, w.C_ScrollBar7[1], 1);
        }
        w.GroupMode = 1;
        qint16 send = -1;
        // send is set back to -1 before each call, since SwitchWorkMode takes it by reference.
        w.SwitchWorkMode(send);
        w.GroupMode = 0;
        send = -1;
        w.SwitchWorkMode(send);
        // A read runs every 5th iteration and an upload every 10th; multiples of 7 and of 11 each
        // add a link loss.
        if (iteration % 5 == 0)
            w.C_Button1_Click(0);
        if (iteration % 10 == 0)
            w.C_Button1_Click(1);
        if (iteration % 7 == 0) {
            // The processor goes away in the middle of a read and comes back.
            sim.setSilentAfter(100);
            w.C_Button1_Click(0);
            sim.setSilentAfter(-1);
            sim.setSilent(false);
            pumpUntil(connected, 15000);
        }
        if (iteration % 11 == 0) {
            // A full loss: wait up to 10 s for the console to notice, then bring the device back
            // and wait up to 15 s for the reconnect.
            sim.vanish();
            pumpUntil([&] { return !w.DeviceConnected(); }, 10000);
            sim.reappear();
            pumpUntil(connected, 15000);
        }
        maxTrace = std::max(maxTrace, w.link->trace.TraceText.size());
        const long rss = residentKb();
        maxRss = std::max(maxRss, rss);
        // A row is printed on the first iteration and then once the next whole minute has passed.
        // At most one row is printed per iteration, so iterations longer than a minute leave the
        // minute column behind the clock.
        if (run.elapsed() >= qint64(minute + 1) * 60000 || minute == 0) {
            if (minute == 0)
                firstRss = rss;
            std::printf("| %6d | %10d | %11.1f | %11lld | %13d |\n", minute, iteration, rss / 1024.0,
                        static_cast<long long>(w.link->trace.TraceText.size()), w.messages);
            std::fflush(stdout);
            ++minute;
        }
    }
    std::printf("\nresident at first %.1f MB, at most %.1f MB; trace text at most %lld characters; %d iterations\n",
                firstRss / 1024.0, maxRss / 1024.0, static_cast<long long>(maxTrace), iteration);
    w.link->closeLink();
    return 0;
}
