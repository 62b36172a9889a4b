// Measures the console against a simulated processor paced at the line rate:
// bulk transfers, live changes and the console's own cost.
#include "bench/BenchConsole.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "tools/sim/SimulatedProcessor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: the console's one thread, not the simulator's.
double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakRssKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Stats {
    double min, median, max;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void row(const char *name, const Stats &s, const char *unit)
{
    std::printf("| %-34s | %10.3f | %10.3f | %10.3f | %-4s |\n", name, s.min, s.median, s.max, unit);
}

// Runs fn `runs` times, returning wall seconds per run and the frames of the last.
Stats timeTransfer(SimulatedProcessor &sim, int runs, const std::function<void()> &fn, size_t &frames)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        sim.clearFrames();
        const auto t0 = Clock::now();
        fn();
        t.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        frames = sim.frameCount();
    }
    return stats(t);
}

void transferRow(const char *name, const Stats &s, size_t frames, double pauses)
{
    const double floor = double(frames) * 7 * 10 / 9600.0;
    const double bound = double(frames) * 0.015 + pauses;
    std::printf("| %-22s | %5zu | %8.3f | %8.3f | %8.3f | %7.3f | %7.3f | %6.2f | %6.2f |\n", name, frames, s.min,
                s.median, s.max, floor, bound, s.median / floor, s.median / bound);
}

int startupProbe(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchConsole w;
    w.show();
    pumpUntil([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }, 5000);
    QCoreApplication::processEvents();
    std::printf("shown %ld\n", peakRssKb());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int n = 1; n <= 15; ++n)
        ::setenv(("ZTM_COM" + std::to_string(n)).c_str(), "/nonexistent", 1);
    if (argc > 1 && std::string(argv[1]) == "--startup-probe")
        return startupProbe(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QApplication app(argc, argv);
    SimulatedProcessor sim;
    sim.setPaced(true);
    if (!sim.start()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal\n");
        return 1;
    }
    ::setenv("ZTM_COM1", sim.devicePath().c_str(), 1);
    BenchConsole w(1);
    w.show();
    pumpUntil([&] { return w.DeviceConnected() && w.isEnabled() && !w.link->requestInProgress(); }, 10000);
    if (!w.DeviceConnected()) {
        std::fprintf(stderr, "the console did not connect\n");
        return 1;
    }

    std::printf("Transfers against the simulator paced at 9600 baud, %d runs each (seconds)\n\n", runs);
    std::printf("| %-22s | %5s | %8s | %8s | %8s | %7s | %7s | %6s | %6s |\n", "transfer", "frames", "min", "median",
                "max", "floor", "bound", "/floor", "/bound");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    size_t frames = 0;
    Stats s = timeTransfer(sim, runs, [&] { w.SyncAfterConnect(); }, frames);
    transferRow("synchronisation", s, frames, 0);
    s = timeTransfer(sim, runs, [&] { w.C_ComboBox1_Click(3); }, frames);
    transferRow("memory selection", s, frames, 0);
    w.GroupMode = 1;
    quint8 group = 0;
    s = timeTransfer(sim, runs, [&] {
        group = group == 5 ? 6 : 5;
        qint16 send = -1;
        w.SelectGroup(group, send);
    }, frames);
    transferRow("group selection", s, frames, 0);
    w.GroupMode = 0;
    const double readCpu0 = cpuSeconds();
    s = timeTransfer(sim, runs, [&] { w.C_Button1_Click(0); }, frames);
    const double readCpu = (cpuSeconds() - readCpu0) / runs;
    transferRow("read", s, frames, 0);
    const double mutePause = w.C_OptionEx3[0]->Value() ? 0 : 1.5; // mute off pauses after its frame
    s = timeTransfer(sim, std::max(1, runs / 2), [&] { w.C_Button1_Click(1); }, frames);
    transferRow("upload", s, frames, mutePause + 5.0);

    // A fader step to its frame's first byte at the processor.
    std::vector<double> latency;
    C_ScrollBar *fader = w.C_ScrollBar7[2];
    for (int i = 0; i < 20 * runs; ++i) {
        sim.clearFrames();
        fader->setValue(i % 20);
        const auto t0 = Clock::now();
        w.BandFaderScroll(ParamTable::Music, fader, 2);
        const auto times = sim.frameTimes();
        if (!times.empty())
            latency.push_back(std::chrono::duration<double, std::milli>(times.front() - t0).count());
    }

    // A profile of 547 keys saved and loaded, with the link down so that the
    // import sends nothing.
    std::vector<double> exports, imports;
    {
        QTemporaryDir dir;
        w.profilePath = dir.filePath(QStringLiteral("bench.Sorrelvane"));
        w.link->closeLink();
        w.link->holdConnectionScan();
        for (int i = 0; i < 10 * runs; ++i) {
            QFile::remove(w.profilePath);
            auto t0 = Clock::now();
            w.ExportProfile();
            exports.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            t0 = Clock::now();
            w.ImportProfile();
            imports.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        w.link->resumeConnectionScan();
        pumpUntil([&] { return w.DeviceConnected() && w.isEnabled() && !w.link->requestInProgress(); }, 10000);
    }

    // Connected and idle: the heartbeat and the receive poll only.
    const double idleCpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    const int idleMs = std::getenv("ZTM_BENCH_IDLE_MS") ? std::atoi(std::getenv("ZTM_BENCH_IDLE_MS")) : 60000;
    QEventLoop idleLoop;
    QTimer::singleShot(idleMs, &idleLoop, &QEventLoop::quit);
    idleLoop.exec();
    const double idleShare = (cpuSeconds() - idleCpu0) / (idle.elapsed() / 1000.0) * 100.0;

    // Start to the main window shown, in a fresh process.
    std::vector<double> startup;
    long childRss = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe")});
        p.waitForReadyRead(10000);
        startup.push_back(t.elapsed() / 1000.0);
        const QByteArray out = p.readAll();
        childRss = std::max(childRss, out.mid(6).trimmed().toLong());
        p.waitForFinished(10000);
    }

    std::printf("\nThe console's own cost\n\n");
    std::printf("| %-34s | %10s | %10s | %10s | %-4s |\n", "figure", "min", "median", "max", "unit");
    std::printf("|---|---|---|---|---|\n");
    row("fader step to frame on the line", stats(latency), "ms");
    row("CPU time of one read", {readCpu, readCpu, readCpu}, "s");
    row("profile export, 547 keys", stats(exports), "ms");
    row("profile import, 547 keys", stats(imports), "ms");
    row("CPU share connected and idle", {idleShare, idleShare, idleShare}, "%");
    row("start to main window shown", stats(startup), "s");
    row("peak resident memory, started", {childRss / 1024.0, childRss / 1024.0, childRss / 1024.0}, "MB");
    row("peak resident memory, this run", {peakRssKb() / 1024.0, peakRssKb() / 1024.0, peakRssKb() / 1024.0}, "MB");
    std::printf("\n%d cores; link messages during the run: %d\n", QThread::idealThreadCount(), w.messages);
    w.link->closeLink();
    return 0;
}
