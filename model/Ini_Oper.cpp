/*
 * Wraps a private-profile file held in memory. Reads come back cut and trimmed, and writes change
 * only memory until save. An empty section name means the default section.
 */
#include "model/Ini_Oper.h"

namespace {

constexpr int ReadBufferSize = 250;

// Removes spaces at both ends, in place.
void trimSpaces(QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text.truncate(end);
    text.remove(0, begin);
}

} // namespace

Ini_Oper::Ini_Oper(const QString &path, const QByteArray &defaultSection)
    : IniFilePath(path), IniDefaultSection(defaultSection), file_(path)
{
}

QByteArray Ini_Oper::sectionOrDefault(const QByteArray &section) const
{
    return section.isEmpty() ? IniDefaultSection : section;
}

QByteArray Ini_Oper::ReadIniValue(const QByteArray &key, const QByteArray &section,
                                  const QByteArray &def) const
{
    auto value = file_.value(sectionOrDefault(section), key);
    if (!value)
        return def;
    QByteArray &text = *value;
    // The value is cut to 249 characters before trimming, leaving room for a terminator in a
    // 250-byte buffer. A 300-character value keeps its first 249 characters and then loses any
    // spaces at either end.
    text.truncate(ReadBufferSize - 1);
    trimSpaces(text);
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void Ini_Oper::WriteIniValue(const QByteArray &key, const QByteArray &value, const QByteArray &section)
{
    file_.setValue(sectionOrDefault(section), key, value);
}
