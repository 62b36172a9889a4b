/*
 * Maps port numbers 1..15 to device paths; a non-empty ZTM_COM<n> overrides the fixed mapping,
 * under which port 10 gives /dev/ttyS1.
 */
#include "platform/PortNames.h"

#include <cstdlib>

namespace platform {

std::string portDevicePath(int n)
{
    if (n < 1 || n > 15)
        return {};
    const std::string var = "ZTM_COM" + std::to_string(n);
    if (const char *set = std::getenv(var.c_str()); set && *set)
        return set;
    if (n <= 8)
        return "/dev/ttyUSB" + std::to_string(n - 1);
    if (n <= 12)
        return "/dev/ttyS" + std::to_string(n - 9);
    return "/dev/ttyACM" + std::to_string(n - 13);
}

} // namespace platform
