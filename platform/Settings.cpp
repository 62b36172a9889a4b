/*
 * Stores per-user text values through QSettings in INI format, at the generic configuration folder
 * plus the application name and ".ini". Each call opens its own QSettings on that path, so a read
 * sees what earlier writes synced.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString userSettingsPath(const QString &app)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(app + QStringLiteral(".ini"));
}

QString readUserSetting(const QString &app, const QString &section, const QString &key,
                        const QString &defaultValue)
{
    QSettings s(userSettingsPath(app), QSettings::IniFormat);
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

bool writeUserSetting(const QString &app, const QString &section, const QString &key,
                      const QString &value)
{
    const QString path = userSettingsPath(app);
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(section + QLatin1Char('/') + key, value);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    // After each successful sync the file is narrowed to owner read and write, and the result
    // reports that change.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace platform
