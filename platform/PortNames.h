#pragma once

#include <string>

namespace platform {

// Device path of serial port n (1..15): the environment variable ZTM_COM<n>
// when set, else ports 1-8 are /dev/ttyUSB0-7, 9-12 /dev/ttyS0-3 and
// 13-15 /dev/ttyACM0-2. Empty for a number outside 1..15.
std::string portDevicePath(int n);

} // namespace platform
