/*
 * Unit tests for the link protocol helpers: slot adjustment, frame bytes and hex text, byte
 * dispatch against a ReplyState set up by arm(), and the progress percent. Table cases put their
 * inputs in a trace or message, so a failure names them.
 */
#include "link/Protocol.h"
#include "link/ReplyState.h"

#include <gtest/gtest.h>
#include <vector>

using namespace proto;

struct SlotCase {
    int command, page, slot, groupMode, expected;
};

TEST(Frame, SlotOffsetRule)
{
    // Per the table, a set adds 40 to music, mic and effect slots when the group mode is non-zero;
    // otherwise the effect page adds 20. Reads and uploads keep that 20 but never take the 40.
    // Example: effect slot 6 gives 26 in mode 0 and 46, not 66, in mode 1.
    const SlotCase cases[] = {
        {CmdSet, PageMusic, 3, 0, 3},           // normal mode, music memory 3
        {CmdSet, PageMusic, 3, 1, 43},          // group 3
        {CmdSet, PageMic, 7, 0, 7},
        {CmdSet, PageMic3, 2, 1, 42},
        {CmdSet, PageEffect, 6, 0, 26},         // effect program 6
        {CmdSet, PageEffect, 6, 1, 46},         // group 6
        {CmdSet, PageEffect, 6, 3, 46},         // any group mode other than 0
        {CmdRead, PageEffect, 6, 0, 26},
        {CmdRead, PageEffect, 6, 1, 26},        // reads never take + 40
        {CmdUpload, PageEffect, 6, 1, 26},
        {CmdRead, PageMic3, 2, 1, 2},
        {CmdUpload, PageMusic, 5, 1, 5},
        {CmdSet, PageSelectMemory, 0, 1, 0},    // pages 3..15 carry slot 0
        {CmdSet, PageMasterVolume, 0, 1, 0},
        {CmdRead, PageGroupMode, 0, 1, 0},
        {CmdHandshake, 0, 0, 1, 0},
        {CmdCommit, 0, 0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "cmd " << c.command << " page " << c.page << " slot "
                                        << c.slot << " mode " << c.groupMode);
        EXPECT_EQ(adjustSlot(c.command, c.page, std::uint8_t(c.slot), c.groupMode), c.expected);
    }
}

TEST(Frame, BytesInOrder)
{
    // 0x2B is 43, which is slot 3 plus 40 for group mode 1, so buildFrame applies the slot rule
    // above.
    const CommandFrame f = buildFrame(CmdSet, PageMusic, 3, 5, 0x1A, 1);
    EXPECT_EQ(f, (CommandFrame {0xCD, 0x02, 0x00, 0x2B, 0x05, 0x1A}));
    EXPECT_EQ(hexBytes(f.data(), 6), QStringLiteral("CD,02,00,2B,05,1A"));
    EXPECT_EQ(buildFrame(CmdHandshake, 0, 0, 0, 0x90, 0), (CommandFrame {0xCD, 0xE2, 0, 0, 0, 0x90}));
    const std::uint8_t one = 0x0F;
    EXPECT_EQ(hexBytes(&one, 1), QStringLiteral("0F"));
}

struct DispatchCase {
    const char *name;
    bool expectData;
    int length;
    std::vector<std::uint8_t> bytes;
    std::vector<ByteAction> actions;
    bool settled;
    std::vector<std::uint8_t> data; // ReplyBuffer from index 0
};

TEST(Dispatch, ByteStreamsAgainstReplyStates)
{
    using A = ByteAction;
    // While data is awaited, 0x33 and 0x90 are stored as data rather than taken as an ack. 0xFC
    // and 0xFE give KeepAlive and KeyReset in either state, never settle and take no buffer slot,
    // so 0x02 lands at index 1.
    const DispatchCase cases[] = {
        {"ack", false, 0, {0x33}, {A::Settled}, true, {}},
        {"ack after noise", false, 0, {0x90, 0x12, 0x33}, {A::Dropped, A::Dropped, A::Settled}, true, {}},
        {"read answered 0x33", true, 1, {0x33}, {A::Settled}, true, {0x33}},
        {"read answered 0x90", true, 1, {0x90}, {A::Settled}, true, {0x90}},
        {"heartbeat then data", true, 1, {0xFC, 0x12}, {A::KeepAlive, A::Settled}, true, {0x12}},
        {"key reset then data", true, 1, {0xFE, 0x07}, {A::KeyReset, A::Settled}, true, {0x07}},
        {"only heartbeat and key reset", true, 1, {0xFC, 0xFE}, {A::KeepAlive, A::KeyReset}, false, {}},
        {"heartbeat never acks", false, 0, {0xFC, 0xFE}, {A::KeepAlive, A::KeyReset}, false, {}},
        {"two data bytes", true, 2, {0x01, 0xFC, 0x02}, {A::Stored, A::KeepAlive, A::Settled}, true, {0x01, 0x02}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReplyState s;
        s.arm(c.expectData, c.length);
        std::vector<ByteAction> got;
        for (auto b : c.bytes)
            got.push_back(dispatchByte(s, b));
        EXPECT_EQ(got, c.actions);
        EXPECT_EQ(!s.AwaitingReply && s.ReplyOk, c.settled);
        for (size_t i = 0; i < c.data.size(); ++i)
            EXPECT_EQ(s.ReplyBuffer[i], c.data[i]);
    }
}

TEST(Dispatch, StrayDataWrapsFrom5000To1000)
{
    ReplyState s;
    s.arm(true, 1);
    dispatchByte(s, 0x11);
    // Bytes after the settling one are still stored; 6001 in all force the count through its wrap.
    for (int i = 0; i < 6000; ++i)
        dispatchByte(s, 0x22);
    EXPECT_EQ(s.ReplyBuffer[0], 0x11); // the first byte stays
    EXPECT_GE(s.ReplyCount, ReplyState::WrapTo);
    EXPECT_LE(s.ReplyCount, ReplyState::WrapAt);
    // From a count of 5000 the next byte goes to index 1000 and the count becomes 1001; index 0
    // kept 0x11 because the wrap lands at 1000.
    s.ReplyCount = 5000;
    dispatchByte(s, 0x44);
    EXPECT_EQ(s.ReplyBuffer[1000], 0x44);
    EXPECT_EQ(s.ReplyCount, 1001);
}

TEST(Progress, PercentShownEveryFifthFrameAndAtTheTotal)
{
    struct P { int sent, expected, percent; };
    // A percent shows only when sent is a multiple of 5 or has reached expected, else -1. It is
    // sent*100/expected rounded down and capped at 100: 5/65 gives 7, 64/65 gives -1, 66/65 gives
    // 100; 5 of 0 gives -1.
    const P cases[] = {
        {1, 65, -1}, {4, 65, -1}, {5, 65, 7}, {10, 65, 15}, {60, 65, 92}, {64, 65, -1},
        {65, 65, 100}, {66, 65, 100}, {78, 65, 100}, {5, 510, 0}, {255, 510, 50}, {510, 510, 100},
        {538, 510, 100}, {220, 440, 50}, {537, 440, 100}, {5, 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(progressPercent(c.sent, c.expected), c.percent) << c.sent << "/" << c.expected;
}
