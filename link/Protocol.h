#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The wire protocol with the processor: 9600 8N1, six-byte command frames,
// single-byte answers.
namespace proto {

constexpr std::uint8_t FrameStart = 0xCD;

// Commands (frame byte 1).
constexpr std::uint8_t CmdUpload = 0x00;
constexpr std::uint8_t CmdRead = 0x01;
constexpr std::uint8_t CmdSet = 0x02;
constexpr std::uint8_t CmdHandshake = 0xE2;
constexpr std::uint8_t CmdCommit = 0xEF;

// Pages (frame byte 2).
constexpr std::uint8_t PageMusic = 0x00;
constexpr std::uint8_t PageMic = 0x01;
constexpr std::uint8_t PageEffect = 0x02;
constexpr std::uint8_t PageStartMode = 0x03;
constexpr std::uint8_t PageStartMin = 0x04;
constexpr std::uint8_t PageStartMax = 0x05;
constexpr std::uint8_t PageMasterVolume = 0x06;
constexpr std::uint8_t PageMute = 0x07;
constexpr std::uint8_t PageLock = 0x08;
constexpr std::uint8_t PageFbx = 0x09;
constexpr std::uint8_t PageEx = 0x0A;
constexpr std::uint8_t PageKey = 0x0B;
constexpr std::uint8_t PageInputSelect = 0x0C;
constexpr std::uint8_t PageSelectMemory = 0x0D;
constexpr std::uint8_t PageGroupMode = 0x0E;
constexpr std::uint8_t PageSaveMode = 0x0F;
constexpr std::uint8_t PageMic3 = 0x10;

// Bytes from the processor.
constexpr std::uint8_t Ack = 0x33;
constexpr std::uint8_t HandshakeReply = 0x90;
constexpr std::uint8_t KeepAlive = 0xFC;
constexpr std::uint8_t KeyReset = 0xFE;

using CommandFrame = std::array<std::uint8_t, 6>;

bool isTablePage(int page);

// The slot as it travels: + 40 for a live set of a table cell in group mode,
// + 20 for the effect page otherwise.
std::uint8_t adjustSlot(int command, int page, std::uint8_t slot, int groupMode);

CommandFrame buildFrame(int command, int page, std::uint8_t slot, std::uint8_t param,
                        std::uint8_t value, int groupMode);

// "CD,02,00,2B,05,1A"
QString hexBytes(const std::uint8_t *bytes, int n);

} // namespace proto
