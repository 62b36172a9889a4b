/*
 * Loads and saves the serial port choice through the platform's user settings; stored text that
 * cannot be read as a port gives 0.
 */
#include "link/StartUp.h"

#include "platform/Settings.h"

#include <cmath>

namespace startup {

int portNumberFromText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Example: "2.5" gives 2, "3.5" gives 4, " 15.4 " gives 15, and "16" gives 0.
    const double n = std::nearbyint(v); // the default rounding mode: halves to even
    return (n < 0 || n > 15) ? 0 : static_cast<int>(n);
}

int loadPortNumber()
{
    return portNumberFromText(
        platform::readUserSetting(SettingsApp, SettingsSection, SettingsKey, QStringLiteral("0")));
}

bool savePortNumber(int portNumber)
{
    return platform::writeUserSetting(SettingsApp, SettingsSection, SettingsKey,
                                      QString::number(portNumber));
}

} // namespace startup
