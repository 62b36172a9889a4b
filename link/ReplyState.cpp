/*
 * Keeps the state of the one request awaiting an answer and decides what each received byte does
 * to it. arm must come before the request's bytes arrive. dispatchByte then fills the buffer or
 * settles the request, and progressPercent turns frame counts into the bulk transfer's bar value.
 */
#include "link/ReplyState.h"

#include "link/Protocol.h"

#include <algorithm>

void ReplyState::arm(bool expectData, int length)
{
    ExpectingData = expectData;
    ReplyCount = 0;
    ReplyExpected = length;
    AwaitingReply = true;
    ReplyOk = false;
}

void ReplyState::settle(bool ok)
{
    AwaitingReply = false;
    ReplyOk = ok;
}

ByteAction dispatchByte(ReplyState &state, std::uint8_t c)
{
    if (c == proto::KeyReset)
        return ByteAction::KeyReset;
    if (c == proto::KeepAlive)
        return ByteAction::KeepAlive;
    if (state.ExpectingData) {
        // Past 5000 the count restarts at 1000, so further bytes overwrite the buffer's middle
        // instead of going past its 5001 bytes.
        if (state.ReplyCount < 0 || state.ReplyCount >= ReplyState::WrapAt)
            state.ReplyCount = ReplyState::WrapTo;
        state.ReplyBuffer[static_cast<size_t>(state.ReplyCount)] = c;
        ++state.ReplyCount;
        if (state.ReplyCount >= state.ReplyExpected) {
            state.settle(true);
            return ByteAction::Settled;
        }
        return ByteAction::Stored;
    }
    if (c == proto::Ack) {
        state.settle(true);
        return ByteAction::Settled;
    }
    return ByteAction::Dropped;
}

int progressPercent(int sent, int expected)
{
    // Example: 12 of 40 gives -1, 15 of 40 gives 37, and 41 of 40 gives 100.
    if (expected <= 0 || (sent % 5 != 0 && sent < expected))
        return -1;
    return std::min(sent * 100 / expected, 100);
}
