/*
 * Serves the simulated processor on a pseudo-terminal master that a worker thread polls. Each byte
 * read goes to onByte(), which counts heartbeats, assembles six-byte frames starting at 0xCD,
 * records them and queues replies with a due time. run() writes queued entries once due. All
 * fields except the atomic running_ are guarded by mu_, which run() holds except while polling and
 * reading. vanish() and reappear() swap the terminal under that lock.
 */
#include "tools/sim/SimulatedProcessor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr auto ByteTime = std::chrono::microseconds(1042); // 10 bits at 9600 baud

bool isTablePage(int page) { return page == 0x00 || page == 0x01 || page == 0x02 || page == 0x10; }

} // namespace

// The store has one byte per page, slot 0..7 and parameter 0..255: 17 × 8 × 256 = 34816 bytes, all
// zero.
SimulatedProcessor::SimulatedProcessor() : regs_(Pages * 8 * 256, 0) {}

SimulatedProcessor::~SimulatedProcessor() { stop(); }

bool SimulatedProcessor::start(const std::string &linkPath)
{
    std::lock_guard lock(mu_);
    linkPath_ = linkPath;
    if (!openTerminal())
        return false;
    running_ = true;
    thread_ = std::thread(&SimulatedProcessor::run, this);
    return true;
}

void SimulatedProcessor::stop()
{
    // exchange lets only the first call after start() join the thread, so a later stop() or the
    // destructor skips the join. run() sees running_ false within its 20 ms wait at most.
    if (running_.exchange(false)) {
        wake_.notify_all();
        thread_.join();
    }
    std::lock_guard lock(mu_);
    closeTerminal();
    if (!linkPath_.empty())
        ::unlink(linkPath_.c_str());
}

bool SimulatedProcessor::openTerminal()
{
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m < 0)
        return false;
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0) {
        ::close(m);
        return false;
    }
    char name[128];
    if (::ptsname_r(m, name, sizeof name) != 0) {
        ::close(m);
        return false;
    }
    // Raw until the console configures its side: no echo, no translation.
    termios tio {};
    if (::tcgetattr(m, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m, TCSANOW, &tio);
    }
    master_ = m;
    ptsPath_ = name;
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (!linkPath_.empty()) {
        // The link is made under a temporary name and renamed over the link path, which replaces
        // an old link in one step. Failures are ignored.
        const std::string tmp = linkPath_ + ".new";
        ::unlink(tmp.c_str());
        if (::symlink(name, tmp.c_str()) == 0)
            ::rename(tmp.c_str(), linkPath_.c_str());
    }
    // A half-received frame and any replies queued for an earlier terminal are discarded.
    partialLen_ = 0;
    outgoing_.clear();
    return true;
}

void SimulatedProcessor::closeTerminal()
{
    if (slaveKeep_ >= 0)
        ::close(slaveKeep_);
    if (master_ >= 0)
        ::close(master_);
    slaveKeep_ = master_ = -1;
}

std::string SimulatedProcessor::devicePath() const
{
    std::lock_guard lock(mu_);
    return linkPath_.empty() ? ptsPath_ : linkPath_;
}

void SimulatedProcessor::vanish()
{
    std::lock_guard lock(mu_);
    closeTerminal();
    if (!linkPath_.empty())
        ::unlink(linkPath_.c_str());
}

bool SimulatedProcessor::reappear()
{
    std::lock_guard lock(mu_);
    closeTerminal();
    const bool ok = openTerminal();
    wake_.notify_all();
    return ok;
}

void SimulatedProcessor::setSilent(bool silent) { std::lock_guard l(mu_); silent_ = silent; }
void SimulatedProcessor::setAnswerHeartbeat(bool a) { std::lock_guard l(mu_); answerHeartbeat_ = a; }
void SimulatedProcessor::setHandshakeReply(std::uint8_t b) { std::lock_guard l(mu_); handshakeReply_ = b; }
void SimulatedProcessor::setKeyReply(std::uint8_t b) { std::lock_guard l(mu_); keyReply_ = b; }
void SimulatedProcessor::setSilentAfter(int n) { std::lock_guard l(mu_); silentAfter_ = n; }
void SimulatedProcessor::setPaced(bool p) { std::lock_guard l(mu_); paced_ = p; }

void SimulatedProcessor::setReplyHook(
    std::function<std::optional<std::vector<std::uint8_t>>(const Frame &)> hook)
{
    std::lock_guard l(mu_);
    hook_ = std::move(hook);
}

void SimulatedProcessor::sendBytes(const std::vector<std::uint8_t> &bytes)
{
    std::lock_guard l(mu_);
    outgoing_.push_back({Clock::now(), bytes});
    wake_.notify_all();
}

std::size_t SimulatedProcessor::index(int page, int slot, int param) const
{
    // For example, page 1, slot 2, parameter 5 gives (8 + 2) × 256 + 5 = 2565.
    return (static_cast<std::size_t>(page) * 8 + static_cast<std::size_t>(slot)) * 256
           + static_cast<std::size_t>(param);
}

std::uint8_t SimulatedProcessor::value(int page, int slot, int param) const
{
    std::lock_guard l(mu_);
    return regs_.at(index(page, slot, param));
}

void SimulatedProcessor::setValue(int page, int slot, int param, std::uint8_t v)
{
    std::lock_guard l(mu_);
    regs_.at(index(page, slot, param)) = v;
}

std::vector<SimulatedProcessor::Frame> SimulatedProcessor::frames() const
{
    std::lock_guard l(mu_);
    return frames_;
}

std::vector<SimulatedProcessor::Clock::time_point> SimulatedProcessor::frameTimes() const
{
    std::lock_guard l(mu_);
    return frameTimes_;
}

void SimulatedProcessor::clearFrames()
{
    std::lock_guard l(mu_);
    frames_.clear();
    frameTimes_.clear();
    heartbeats_ = 0;
}

int SimulatedProcessor::heartbeats() const { std::lock_guard l(mu_); return heartbeats_; }
std::size_t SimulatedProcessor::frameCount() const { std::lock_guard l(mu_); return frames_.size(); }

// Called with mu_ held.
std::vector<std::uint8_t> SimulatedProcessor::answer(const Frame &f)
{
    const int cmd = f[1], page = f[2], param = f[4], val = f[5];
    int slot = f[3];
    // On table pages, a slot of 40 or more drops by 40, and on page 0x02 a slot of 20..39 drops by
    // 20. For example, 43 becomes 3, and 25 on page 0x02 becomes 5.
    if (isTablePage(page)) {
        if (slot >= 40)
            slot -= 40;
        else if (page == 0x02 && slot >= 20)
            slot -= 20;
    }
    // Anything else, such as slot 48 folded to 8 or a page byte of 17 or more, is not stored:
    // reads of it answer 0 and writes are dropped.
    const bool addressable = page < Pages && slot >= 0 && slot < 8;
    switch (cmd) {
    case 0xE2:
        return {handshakeReply_};
    case 0xEF:
        return {};
    case 0x01:
        return {addressable ? regs_[index(page, slot, param)] : std::uint8_t(0)};
    case 0x00:
    case 0x02:
        if (addressable)
            regs_[index(page, slot, param)] = static_cast<std::uint8_t>(val);
        // A 0x02 write to page 0x0B is answered with keyReply_; every other write gets 0x33.
        if (cmd == 0x02 && page == 0x0B)
            return {keyReply_};
        return {0x33};
    default:
        return {};
    }
}

// Called with mu_ held.
void SimulatedProcessor::onByte(std::uint8_t b, Clock::time_point now)
{
    // 0xFC counts as a heartbeat only between frames; inside a frame it is data. Between frames,
    // every other byte except the 0xCD start is ignored.
    if (partialLen_ == 0) {
        if (b == 0xFC) {
            ++heartbeats_;
            if (answerHeartbeat_ && !silent_)
                outgoing_.push_back({now + (paced_ ? 2 * ByteTime : Clock::duration::zero()), {0xFC}});
            return;
        }
        if (b != 0xCD)
            return;
        frameStart_ = now;
    }
    partial_[static_cast<std::size_t>(partialLen_++)] = b;
    if (partialLen_ < 6)
        return;
    // The frame is recorded before the silence checks, so frames sent to a silent processor still
    // appear in frames().
    partialLen_ = 0;
    frames_.push_back(partial_);
    frameTimes_.push_back(frameStart_);
    if (silent_)
        return;
    // With setSilentAfter(2), the first two frames are answered (the count going 2, then 1). The
    // third finds 0, goes unanswered and makes the processor silent.
    if (silentAfter_ == 0) {
        silent_ = true;
        return;
    }
    if (silentAfter_ > 0)
        --silentAfter_;
    std::vector<std::uint8_t> reply;
    if (hook_) {
        if (auto custom = hook_(partial_)) {
            reply = *custom;
            if (partial_[1] == 0x00 || partial_[1] == 0x02)
                answer(partial_); // keep the state up to date
        } else {
            reply = answer(partial_);
        }
    } else {
        reply = answer(partial_);
    }
    if (reply.empty())
        return;
    auto at = now;
    // A paced reply waits until 7 byte times after the frame's first byte, or until now if that is
    // later, plus one byte time per reply byte. A 1-byte reply to a frame begun at t is due at t +
    // 8 × 1042 µs ≈ t + 8.3 ms.
    if (paced_)
        at = std::max(now, frameStart_ + 7 * ByteTime) + ByteTime * static_cast<int>(reply.size());
    outgoing_.push_back({at, std::move(reply)});
}

void SimulatedProcessor::run()
{
    std::unique_lock lock(mu_);
    while (running_) {
        // With no terminal, as after vanish(), this waits until reappear() notifies or 20 ms pass.
        if (master_ < 0) {
            wake_.wait_for(lock, std::chrono::milliseconds(20));
            continue;
        }
        // Send what is due.
        const auto now = Clock::now();
        while (!outgoing_.empty() && outgoing_.front().at <= now) {
            auto &bytes = outgoing_.front().bytes;
            const ssize_t put = ::write(master_, bytes.data(), bytes.size());
            if (put < 0 && errno == EAGAIN)
                break; // the terminal is full: the rest goes later
            // A partial write keeps the unsent tail at the front and stops, so bytes go out in
            // order.
            if (put > 0 && static_cast<size_t>(put) < bytes.size()) {
                bytes.erase(bytes.begin(), bytes.begin() + put);
                break;
            }
            outgoing_.pop_front();
        }
        int timeoutMs = 20;
        // Poll for 2 ms when a due entry is still blocked. Otherwise poll until the next entry is
        // due, rounded up and capped at 20 ms; for example, 3.5 ms ahead gives 4 ms.
        if (!outgoing_.empty() && outgoing_.front().at <= now) {
            timeoutMs = 2;
        } else if (!outgoing_.empty()) {
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(outgoing_.front().at - now);
            timeoutMs = std::clamp(static_cast<int>((wait.count() + 999) / 1000), 0, 20);
        }
        const int fd = master_;
        // The lock is released for poll and read so setters, records and sendBytes() don't wait on
        // I/O. fd is a copy because master_ may change meanwhile.
        lock.unlock();
        pollfd p {fd, POLLIN, 0};
        const int r = ::poll(&p, 1, timeoutMs);
        std::uint8_t buf[512];
        ssize_t got = 0;
        if (r > 0 && (p.revents & POLLIN))
            got = ::read(fd, buf, sizeof buf);
        else if (r > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // hang-up: don't spin
        lock.lock();
        if (fd != master_)
            continue; // the terminal changed while unlocked
        const auto at = Clock::now();
        for (ssize_t i = 0; i < got; ++i)
            onByte(buf[i], at);
    }
}
