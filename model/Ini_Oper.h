#pragma once

#include "platform/PrivateProfile.h"

#include <QString>

// One INI file read once and written back in one step: its values are read
// and set in memory, one at a time, and save() replaces the file.
class Ini_Oper
{
public:
    // Reads the file at path; a missing file reads as empty, a path that is
    // no readable file as one without any value.
    Ini_Oper(const QString &path, const QByteArray &defaultSection);

    // The file, and the section used when a caller passes an empty one.
    const QString IniFilePath;
    const QByteArray IniDefaultSection;

    // A missing file, section or key gives def; a key present with an empty
    // value gives the empty text. The value comes back with at most 249
    // characters, without spaces at either end, cut at a NUL.
    QByteArray ReadIniValue(const QByteArray &key, const QByteArray &section,
                            const QByteArray &def) const;

    // Replaces the key's value where it stands or adds the key (and its
    // section) as the platform's private-profile write does.
    void WriteIniValue(const QByteArray &key, const QByteArray &value, const QByteArray &section);

    // Whether the file was not read for being larger than
    // PrivateProfileFile::MaxFileBytes.
    bool isTooLarge() const { return file_.load() == platform::PrivateProfileFile::Load::TooLarge; }

    // Writes every change to the file in one step; false leaves the file as
    // it was.
    bool save() const { return file_.save(); }

private:
    QByteArray sectionOrDefault(const QByteArray &section) const;

    platform::PrivateProfileFile file_;
};
