#pragma once

#include <QString>

namespace platform {

// One text value in the per-user settings store: an INI file named after
// the application in the user's configuration folder (XDG_CONFIG_HOME),
// readable by its owner only.
QString readUserSetting(const QString &app, const QString &section, const QString &key,
                        const QString &defaultValue);
bool writeUserSetting(const QString &app, const QString &section, const QString &key,
                      const QString &value);
QString userSettingsPath(const QString &app);

} // namespace platform
