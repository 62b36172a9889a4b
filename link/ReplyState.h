#pragma once

#include <array>
#include <cstdint>

// The reply state of the one request in progress, and the rules by which
// each byte from the processor is acted on.
struct ReplyState
{
    static constexpr int BufferSize = 5001;
    static constexpr int WrapAt = 5000;
    static constexpr int WrapTo = 1000;

    bool ExpectingData = false;
    int ReplyExpected = 0;
    int ReplyCount = 0;
    std::array<std::uint8_t, BufferSize> ReplyBuffer {};
    bool AwaitingReply = false;
    bool ReplyOk = false;

    // Starts a request: awaits `length` data bytes, or the acknowledge.
    void arm(bool expectData, int length);
    void settle(bool ok);
};

enum class ByteAction {
    KeyReset,  // 0xFE: the key selector goes back to natural
    KeepAlive, // 0xFC: the heartbeat answer
    Stored,    // a data byte, stored; the request goes on waiting
    Settled,   // the byte completed the request (last data byte or acknowledge)
    Dropped,   // nothing awaited it
};

// Acts on one byte from the processor. 0xFE and 0xFC never touch the reply
// state; while data is awaited every other byte is data; otherwise 0x33
// settles the request and anything else is dropped.
ByteAction dispatchByte(ReplyState &state, std::uint8_t c);

// Percentage of a bulk transfer shown after `sent` frames of `expected`,
// or -1 when the bar is left as it is (only every fifth frame and at the total).
int progressPercent(int sent, int expected);
