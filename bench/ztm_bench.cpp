// Measures the console against a simulated processor paced at the line rate:
// bulk transfers, live changes and the console's own cost.
#include "bench/BenchConsole.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "model/Profile.h"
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
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: the console's one thread, not the simulator's.
double cpuSeconds()
{
    // Sums user and system time of this thread, adding whole seconds and microseconds separately
    // before joining them; e.g. 1 s + 250000 µs user and 0 s + 500000 µs system give 1.75 s.
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Peak resident size of the whole process, in kB as Linux reports ru_maxrss; it only grows over
// the process's life.
long peakRssKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Stats {
    double min, median, max;
};

// Takes the vector by value, so sorting leaves the caller's data alone. The vector must not be
// empty. The median is the upper middle for even sizes: {3, 1, 2, 4} sorts to 1, 2, 3, 4 and gives
// v[2] = 3.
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
        // Clearing before each run makes frameCount() cover that run only; frames is overwritten
        // each time, so the count reported is the last run's.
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
    // floor is the bare line time at 70 bits per frame and 9600 baud; bound allows 15 ms per frame
    // plus the given pauses. For 538 frames the floor is 538 × 70 / 9600 ≈ 3.923 s and the bound
    // is 8.07 s plus pauses. The last two columns divide the median by each.
    const double floor = double(frames) * 7 * 10 / 9600.0;
    const double bound = double(frames) * 0.015 + pauses;
    std::printf("| %-22s | %5zu | %8.3f | %8.3f | %8.3f | %7.3f | %7.3f | %6.2f | %6.2f |\n", name, frames, s.min,
                s.median, s.max, floor, bound, s.median / floor, s.median / bound);
}

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').front().toLong();
    return 0;
}

// Loads a profile file as the import does, or saves the profile's 547 keys
// into it as the export does, and prints the seconds taken and the growth of
// the peak resident memory in kB.
int profileProbe(const std::string &mode, const QString &path)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs")); // "5" resets the peak
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    // The growth printed is the high-water mark after the work minus the resident size before it,
    // both in kB. Writing to clear_refs has just brought the peak down to the current size.
    const long before = statusKb("VmRSS:");
    const auto t0 = Clock::now();
    if (mode == "import") {
        const Ini_Oper profile(path, ProfileSection);
        // A file that is not recognised as a console profile is still opened and parsed, but not
        // checked.
        if (isConsoleProfile(profile))
            checkProfile(profile, {});
    } else {
        Ini_Oper profile(path, ProfileSection);
        for (const auto &[key, value] : profileEntries(ProfileData {}))
            profile.WriteIniValue(key, value, {});
        // Each key goes through Ini_Oper first; only save() puts the file on disk, so the timing
        // covers both steps.
        profile.save();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    // This single line, "seconds kB", is what profileFileTable parses in the parent.
    std::printf("%.6f %ld\n", seconds, statusKb("VmHWM:") - before);
    return 0;
}

// The letters and digits of made-up names.
constexpr char NameChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// 2^15 names of 120 letters and digits that share one hash under 32-bit
// FNV-1a from its standard start, whatever fixed mix may follow: 15 pairs of
// 8-letter blocks, each pair found by a birthday search to lead from the
// same state to the same next one, so that any choice of one block from each
// pair ends in the same state. A hash without a key of its own cannot escape
// such names.
std::vector<QByteArray> collidingNames()
{
    // The blocks come from a fixed-seed 64-bit linear congruential sequence, so every run builds
    // the same names.
    quint64 random = 0x9e3779b97f4a7c15ULL;
    const auto block = [&] {
        QByteArray b(8, Qt::Uninitialized);
        for (char &c : b) {
            random = random * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top bits of the state pick one of the 36 letters and digits; taking the value
            // modulo 36 keeps the array's closing NUL out.
            c = NameChars[(random >> 33) % 36];
        }
        return b;
    };
    // One FNV-1a round per byte: xor the byte into the hash, then multiply by the prime, modulo
    // 2^32.
    const auto step = [](quint32 h, const QByteArray &b) {
        for (const char c : b)
            h = (h ^ quint8(c)) * 16777619U;
        return h;
    };
    // Starts from one empty name. Each pair doubles the list, so 15 pairs give 32768 names of 15 ×
    // 8 = 120 characters.
    std::vector<QByteArray> names {QByteArray()};
    quint32 state = 2166136261U;
    for (int pair = 0; pair < 15; ++pair) {
        // A fresh table for each pair, keyed by the state each block leads to. Among 32-bit values
        // a repeat is expected after roughly 2^16 blocks.
        std::unordered_map<quint32, QByteArray> seen;
        for (;;) {
            const QByteArray b = block();
            const quint32 next = step(state, b);
            const auto [it, added] = seen.emplace(next, b);
            // A repeated state counts only when a different block reaches it; drawing the same
            // block twice is not a collision.
            if (!added && it->second != b) {
                std::vector<QByteArray> longer;
                for (const QByteArray &n : names)
                    longer.insert(longer.end(), {n + it->second, n + b});
                names.swap(longer);
                // The next pair is searched from the shared state, which keeps every longer name
                // on one hash.
                state = next;
                break;
            }
        }
    }
    return names;
}

// Files up to the size cap that cost the most to read: each as bytes.
std::vector<std::pair<const char *, QByteArray>> capFiles()
{
    // filled() appends whole lines while the text stays within cap bytes, so no file built with it
    // exceeds the cap or ends in half a line.
    constexpr qsizetype cap = platform::PrivateProfileFile::MaxFileBytes;
    const QByteArray head = "[Main]\r\nType=ZTM-4100\r\n";
    const auto filled = [&](QByteArray text, const std::function<QByteArray(int)> &line) {
        for (int i = 0;; ++i) {
            const QByteArray next = line(i);
            if (text.size() + next.size() > cap)
                return text;
            text += next;
        }
    };
    // Four letters or digits from a number, all different up to 1,679,616.
    const auto name = [](int i) {
        QByteArray s;
        // Digits are written least significant first. For example, 37 = 1 + 1 × 36 gives "bbaa".
        for (int k = 0; k < 4; ++k, i /= 36)
            s += NameChars[i % 36];
        return s;
    };
    QByteArray collidingKeys = head, collidingSections = head;
    // Each of the 2^15 colliding names becomes one empty key line and one section header line;
    // these two files are built to a count, not trimmed to the cap.
    for (const QByteArray &n : collidingNames()) {
        collidingKeys += n + "=\n";
        collidingSections += '[' + n + "]\n";
    }
    QByteArray keys100k = head;
    for (int i = 0; i < 100000; ++i)
        keys100k += "Key" + QByteArray::number(i) + '=' + QByteArray::number(i) + "\r\n";
    // The LF, CR and one-line files are exactly cap bytes long, since the filler adds cap -
    // head.size() bytes and "Long=" takes 5 of them. The CR LF file stops at the last whole pair
    // within the cap. The 100,000-key file is built to a count.
    return {
        {"blank lines, LF", head + QByteArray(cap - head.size(), '\n')},
        {"blank lines, CR only", head + QByteArray(cap - head.size(), '\r')},
        {"blank lines, CR LF", filled(head, [](int) { return QByteArray("\r\n"); })},
        {"one line", head + "Long=" + QByteArray(cap - head.size() - 5, 'x')},
        {"100,000 keys", keys100k},
        {"short keys to the cap", filled(head, [&](int i) { return name(i) + "=\n"; })},
        {"sections to the cap", filled(head, [&](int i) { return '[' + name(i) + "]\n"; })},
        {"colliding keys", collidingKeys},
        {"colliding sections", collidingSections},
    };
}

void profileFileTable(int runs)
{
    QTemporaryDir dir;
    std::printf("\nHostile profile files up to the %d MiB cap, each run in a fresh process (median of %d)\n\n",
                int(platform::PrivateProfileFile::MaxFileBytes >> 20), runs);
    std::printf("| %-24s | %9s | %9s | %9s | %9s |\n", "file", "import ms", "import MB", "export ms", "export MB");
    std::printf("|---|---|---|---|---|\n");
    // One path serves every run. The file is rewritten from bytes before each child starts, so an
    // export never leaves its output behind for the next import.
    const QString path = dir.filePath(QStringLiteral("cap.Sorrelvane"));
    for (const auto &[what, bytes] : capFiles()) {
        std::vector<double> figures[4];
        for (int i = 0; i < runs; ++i)
            for (const char *mode : {"import", "export"}) {
                QFile file(path);
                // A file that cannot be written ends the whole table, and the current row is not
                // printed.
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                    return;
                file.close();
                QProcess p;
                p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--profile-probe"),
                                                                  QString::fromLatin1(mode), path});
                // Waits up to 60 seconds. A child that is still running or has crashed gives no
                // two-token line, and that run is dropped below.
                p.waitForFinished(60000);
                const QList<QByteArray> out = p.readAll().trimmed().split(' ');
                if (out.size() != 2)
                    continue;
                // Import figures go to slots 0 and 1, export figures to 2 and 3. Seconds become
                // ms, and kB become MB by dividing by 1024.
                const int at = std::strcmp(mode, "import") == 0 ? 0 : 2;
                figures[at].push_back(out[0].toDouble() * 1000);
                figures[at + 1].push_back(out[1].toDouble() / 1024);
            }
        double median[4] {};
        for (int k = 0; k < 4; ++k)
            median[k] = figures[k].empty() ? -1 : stats(figures[k]).median;
        std::printf("| %-24s | %9.1f | %9.1f | %9.1f | %9.1f |\n", what, median[0], median[1], median[2], median[3]);
    }
}

int startupProbe(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchConsole w;
    w.show();
    // Waits up to 5 s for the window to be visible and exposed, then handles whatever is still
    // queued before reading the peak.
    pumpUntil([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }, 5000);
    QCoreApplication::processEvents();
    // The parent skips the six characters of "shown " and takes the kB figure. Flushing at once
    // lets the parent's waitForReadyRead see the line.
    std::printf("shown %ld\n", peakRssKb());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Points ZTM_COM1 to ZTM_COM15 at a path that does not exist, replacing any inherited values.
    // Child probes inherit these too, and the bench later sets ZTM_COM1 to the simulator.
    for (int n = 1; n <= 15; ++n)
        ::setenv(("ZTM_COM" + std::to_string(n)).c_str(), "/nonexistent", 1);
    // The probe modes are matched before argv[1] is read as a run count.
    if (argc > 1 && std::string(argv[1]) == "--startup-probe")
        return startupProbe(argc, argv);
    if (argc > 3 && std::string(argv[1]) == "--profile-probe")
        return profileProbe(argv[2], QString::fromLocal8Bit(argv[3]));
    if (argc > 1 && std::string(argv[1]) == "--profile-files") {
        QCoreApplication app(argc, argv);
        profileFileTable(argc > 2 ? std::max(1, std::atoi(argv[2])) : 5);
        return 0;
    }
    // Runs default to 5 and never drop below 1; a count that is not a number gives 0 from atoi and
    // so 1 run.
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
    // Waits up to 10 s for a connection with the window enabled and no request pending, so the
    // first timed transfer does not overlap a request still running.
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
    // Group mode is on only for the group-selection runs and is switched off again before the
    // read.
    w.GroupMode = 1;
    quint8 group = 0;
    s = timeTransfer(sim, runs, [&] {
        // Alternating between 5 and 6 means each run selects a group other than the current one.
        group = group == 5 ? 6 : 5;
        qint16 send = -1;
        w.SelectGroup(group, send);
    }, frames);
    transferRow("group selection", s, frames, 0);
    w.GroupMode = 0;
    // CPU time is taken over all read runs together and divided by their number; it counts only
    // this thread.
    const double readCpu0 = cpuSeconds();
    s = timeTransfer(sim, runs, [&] { w.C_Button1_Click(0); }, frames);
    const double readCpu = (cpuSeconds() - readCpu0) / runs;
    transferRow("read", s, frames, 0);
    const double mutePause = w.C_OptionEx3[0]->Value() ? 0 : 1.5; // mute off pauses after its frame
    // Half as many uploads as the other transfers, but at least one.
    s = timeTransfer(sim, std::max(1, runs / 2), [&] { w.C_Button1_Click(1); }, frames);
    // The upload's bound adds the mute pause and a further 5 s of pauses to the 15 ms per frame.
    transferRow("upload", s, frames, mutePause + 5.0);

    // A fader step to its frame's first byte at the processor.
    std::vector<double> latency;
    C_ScrollBar *fader = w.C_ScrollBar7[2];
    for (int i = 0; i < 20 * runs; ++i) {
        sim.clearFrames();
        // Values cycle from 0 to 19 and are set before t0, so the clock covers only
        // BandFaderScroll up to the first recorded frame.
        fader->setValue(i % 20);
        const auto t0 = Clock::now();
        w.BandFaderScroll(ParamTable::Music, fader, 2);
        const auto times = sim.frameTimes();
        // A step that put no frame on the line adds no sample.
        if (!times.empty())
            latency.push_back(std::chrono::duration<double, std::milli>(times.front() - t0).count());
    }

    // A profile of 547 keys saved and loaded, with the link down so that the
    // import sends nothing.
    std::vector<double> exports, imports;
    {
        QTemporaryDir dir;
        w.profilePath = dir.filePath(QStringLiteral("bench.Sorrelvane"));
        // With the link closed and the scan held, the console stays disconnected, so export and
        // import touch only the file.
        w.link->closeLink();
        w.link->holdConnectionScan();
        for (int i = 0; i < 10 * runs; ++i) {
            // Removing the file first makes every export create it anew rather than rewrite an
            // existing one.
            QFile::remove(w.profilePath);
            auto t0 = Clock::now();
            w.ExportProfile();
            exports.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            t0 = Clock::now();
            w.ImportProfile();
            imports.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        w.link->resumeConnectionScan();
        // The scan resumes and the bench waits for the reconnect, so the idle figure is measured
        // while connected.
        pumpUntil([&] { return w.DeviceConnected() && w.isEnabled() && !w.link->requestInProgress(); }, 10000);
    }

    // Connected and idle: the heartbeat and the receive poll only.
    const double idleCpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    // ZTM_BENCH_IDLE_MS overrides the 60-second idle period.
    const int idleMs = std::getenv("ZTM_BENCH_IDLE_MS") ? std::atoi(std::getenv("ZTM_BENCH_IDLE_MS")) : 60000;
    QEventLoop idleLoop;
    // A local event loop keeps the console's timers and link running until the single shot quits
    // it.
    QTimer::singleShot(idleMs, &idleLoop, &QEventLoop::quit);
    idleLoop.exec();
    // CPU seconds over wall seconds, as a percentage; e.g. 0.3 s of CPU in 60 s is 0.5 %.
    const double idleShare = (cpuSeconds() - idleCpu0) / (idle.elapsed() / 1000.0) * 100.0;

    // Start to the main window shown, in a fresh process.
    std::vector<double> startup;
    long childRss = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        // The clock stops at the child's first output, written once its window is shown, not at
        // its exit.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe")});
        p.waitForReadyRead(10000);
        startup.push_back(t.elapsed() / 1000.0);
        const QByteArray out = p.readAll();
        // The kB figure after "shown " is kept as the largest over all children.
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
    // The peak of this process includes the simulator thread and everything run so far.
    row("peak resident memory, this run", {peakRssKb() / 1024.0, peakRssKb() / 1024.0, peakRssKb() / 1024.0}, "MB");
    // The link is closed before the profile table, which works only through child processes.
    w.link->closeLink();
    profileFileTable(runs);
    // messages counts every showMessage call made during the run.
    std::printf("\n%d cores; link messages during the run: %d\n", QThread::idealThreadCount(), w.messages);
    return 0;
}
