// Any bytes from the line against any reply state: 0xFC and 0xFE never become
// reply data, the reply count stays within the buffer, and every byte is
// stored where the count says and nowhere else.
//
// Input: a flags byte (1 data awaited, 2 awaiting a reply, 4 reply ok), the
// reply length, the reply count (4 bytes, little endian), then the bytes
// from the line.

#include "FuzzUtil.h"
#include "link/Protocol.h"
#include "link/ReplyState.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// The reply state without its buffer.
struct Fields
{
    bool ExpectingData;
    int ReplyExpected;
    int ReplyCount;
    bool AwaitingReply;
    bool ReplyOk;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t head[6] = {};
    const std::size_t headSize = std::min(size, sizeof head);
    std::copy_n(data, headSize, head);

    auto state = std::make_unique<ReplyState>();
    state->ExpectingData = head[0] & 1;
    state->AwaitingReply = head[0] & 2;
    state->ReplyOk = head[0] & 4;
    state->ReplyExpected = head[1];
    state->ReplyCount = int(std::uint32_t(head[2]) | std::uint32_t(head[3]) << 8 | std::uint32_t(head[4]) << 16
                            | std::uint32_t(head[5]) << 24);
    const bool countInRange = state->ReplyCount >= 0 && state->ReplyCount <= ReplyState::WrapAt;
    auto expectedBuffer = std::make_unique<std::array<std::uint8_t, ReplyState::BufferSize>>();

    for (std::size_t i = headSize; i < size; ++i) {
        const std::uint8_t c = data[i];
        const Fields was {state->ExpectingData, state->ReplyExpected, state->ReplyCount, state->AwaitingReply,
                          state->ReplyOk};
        const ByteAction action = dispatchByte(*state, c);
        FUZZ_CHECK(state->ExpectingData == was.ExpectingData);
        FUZZ_CHECK(state->ReplyExpected == was.ReplyExpected);

        if (c == proto::KeyReset || c == proto::KeepAlive) {
            FUZZ_CHECK(action == (c == proto::KeyReset ? ByteAction::KeyReset : ByteAction::KeepAlive));
        } else if (was.ExpectingData) {
            // Stored at the count, or at 1000 once the count has reached the end.
            const int at = state->ReplyCount - 1;
            FUZZ_CHECK(at >= 0 && at < ReplyState::BufferSize);
            FUZZ_CHECK(was.ReplyCount < 0
                       || at == (was.ReplyCount >= ReplyState::WrapAt ? ReplyState::WrapTo : was.ReplyCount));
            (*expectedBuffer)[std::size_t(at)] = c;
            FUZZ_CHECK(action == (state->ReplyCount >= was.ReplyExpected ? ByteAction::Settled : ByteAction::Stored));
        } else {
            FUZZ_CHECK(action == (c == proto::Ack ? ByteAction::Settled : ByteAction::Dropped));
        }
        if (action != ByteAction::Stored && action != ByteAction::Settled)
            FUZZ_CHECK(state->ReplyCount == was.ReplyCount);
        if (action == ByteAction::Settled) {
            FUZZ_CHECK(!state->AwaitingReply && state->ReplyOk);
        } else {
            FUZZ_CHECK(state->AwaitingReply == was.AwaitingReply && state->ReplyOk == was.ReplyOk);
        }
        FUZZ_CHECK(!countInRange || (state->ReplyCount >= 0 && state->ReplyCount <= ReplyState::WrapAt));
    }
    FUZZ_CHECK(state->ReplyBuffer == *expectedBuffer);
    return 0;
}
