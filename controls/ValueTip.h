#pragma once

#include <QString>

#include <optional>

namespace controls {

// The read-out text of a fader at position v under a value coding (0..24).
// Coding 7 and unknown codings keep the read-out as it is: no text.
std::optional<QString> valueTipText(int coding, int v);

// Packed BCD (two decimal digits in the high and low four bits) to binary, or
// binary to packed BCD. Nibbles above 9 count at face value; there is no
// hundreds digit (100 gives 0xA0).
int ConvertBcd(int value, bool toBinary);

} // namespace controls
