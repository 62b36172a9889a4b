#pragma once

#include <QString>

// The saved port choice: 0 scans ports 1..12, 1..15 uses that port alone.
namespace startup {

inline const QString SettingsApp = QStringLiteral("ZTM-2100QX");
inline const QString SettingsSection = QStringLiteral("Settings");
inline const QString SettingsKey = QStringLiteral("UserCommPort");

// Text to port number: the nearest whole number (halves to even); outside
// 0..15 or not a number gives 0.
int portNumberFromText(const QString &text);
int loadPortNumber();
bool savePortNumber(int portNumber);

} // namespace startup
