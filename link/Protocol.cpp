/*
 * Builds the six-byte command frames sent to the processor and formats bytes as hex text for the
 * trace. buildFrame passes the slot through adjustSlot, which needs the group mode to pick the
 * offset.
 */
#include "link/Protocol.h"

namespace proto {

bool isTablePage(int page)
{
    return page == PageMusic || page == PageMic || page == PageEffect || page == PageMic3;
}

std::uint8_t adjustSlot(int command, int page, std::uint8_t slot, int groupMode)
{
    // Example: a set on the mic page at slot 3 goes out as 43 in group mode and 3 otherwise; on
    // the effect page it goes out as 23 outside group mode.
    if (command == CmdSet && isTablePage(page)) {
        if (groupMode != 0)
            return static_cast<std::uint8_t>(slot + 40);
        return page == PageEffect ? static_cast<std::uint8_t>(slot + 20) : slot;
    }
    // Reads, uploads and every other command add 20 on the effect page whatever the group mode.
    if (page == PageEffect)
        return static_cast<std::uint8_t>(slot + 20);
    return slot;
}

CommandFrame buildFrame(int command, int page, std::uint8_t slot, std::uint8_t param,
                        std::uint8_t value, int groupMode)
{
    return {FrameStart, static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(page),
            adjustSlot(command, page, slot, groupMode), param, value};
}

QString hexBytes(const std::uint8_t *bytes, int n)
{
    QString out;
    out.reserve(n * 3);
    for (int i = 0; i < n; ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QString::asprintf("%02X", bytes[i]);
    }
    return out;
}

} // namespace proto
