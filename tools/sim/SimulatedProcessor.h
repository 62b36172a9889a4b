#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A simulated processor on a pseudo-terminal. It keeps the processor's
// memories, start settings, switches, work mode and master volumes, answers
// every frame of the wire protocol, echoes the heartbeat and records what it
// receives. It runs on a thread of its own.
class SimulatedProcessor
{
public:
    using Frame = std::array<std::uint8_t, 6>;
    using Clock = std::chrono::steady_clock;
    static constexpr int Pages = 17;

    SimulatedProcessor();
    ~SimulatedProcessor();
    SimulatedProcessor(const SimulatedProcessor &) = delete;
    SimulatedProcessor &operator=(const SimulatedProcessor &) = delete;

    // Opens a pseudo-terminal and starts serving it. With a link path, a
    // symbolic link there points at the terminal (also after reappear()).
    bool start(const std::string &linkPath = {});
    void stop();
    // The path the console opens: the link path if given, else the terminal's.
    std::string devicePath() const;

    // The device goes away (the console's side hangs up) and comes back on a
    // new terminal.
    void vanish();
    bool reappear();

    // Behaviour.
    void setSilent(bool silent);                 // answer no frame
    void setAnswerHeartbeat(bool answer);        // echo 0xFC
    void setHandshakeReply(std::uint8_t b);      // 0x90 by default
    void setKeyReply(std::uint8_t b);            // 0x33 accepts a key
    void setSilentAfter(int framesAnswered);     // answer n more frames, then fall silent; -1 never
    void setPaced(bool paced);                   // answer at the pace of a 9600 baud line
    // Custom answer: return bytes to send instead of the normal answer
    // (an empty vector sends nothing), or nothing to answer normally.
    void setReplyHook(std::function<std::optional<std::vector<std::uint8_t>>(const Frame &)> hook);
    void sendBytes(const std::vector<std::uint8_t> &bytes); // unsolicited bytes

    // State: page x slot (0..7) x parameter/item. Table pages by memory,
    // pages 0x03..0x0F at slot 0 by item (0 for the switches).
    std::uint8_t value(int page, int slot, int param) const;
    void setValue(int page, int slot, int param, std::uint8_t v);

    // Records.
    std::vector<Frame> frames() const;
    // When the first byte of each recorded frame arrived.
    std::vector<Clock::time_point> frameTimes() const;
    void clearFrames();
    int heartbeats() const;
    std::size_t frameCount() const;

private:
    struct Outgoing {
        Clock::time_point at;
        std::vector<std::uint8_t> bytes;
    };

    void run();
    void onByte(std::uint8_t b, Clock::time_point now);
    std::vector<std::uint8_t> answer(const Frame &f);
    bool openTerminal();
    void closeTerminal();
    std::size_t index(int page, int slot, int param) const;

    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::thread thread_;
    std::atomic<bool> running_ {false};
    int master_ = -1;
    int slaveKeep_ = -1; // keeps the master from hanging up between opens
    std::string ptsPath_;
    std::string linkPath_;

    std::vector<std::uint8_t> regs_;
    std::vector<Frame> frames_;
    std::vector<Clock::time_point> frameTimes_;
    int heartbeats_ = 0;
    Frame partial_ {};
    int partialLen_ = 0;
    Clock::time_point frameStart_ {};
    std::deque<Outgoing> outgoing_;

    bool silent_ = false;
    bool answerHeartbeat_ = true;
    std::uint8_t handshakeReply_ = 0x90;
    std::uint8_t keyReply_ = 0x33;
    int silentAfter_ = -1;
    bool paced_ = false;
    std::function<std::optional<std::vector<std::uint8_t>>(const Frame &)> hook_;
};
