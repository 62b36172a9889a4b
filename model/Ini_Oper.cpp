#include "model/Ini_Oper.h"

namespace {

constexpr int ReadBufferSize = 250;

QByteArray trimSpaces(QByteArray text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.sliced(begin, end - begin);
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
    const auto value = file_.value(sectionOrDefault(section), key);
    if (!value)
        return def;
    QByteArray text = trimSpaces(value->left(ReadBufferSize - 1));
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.left(nul);
}

void Ini_Oper::WriteIniValue(const QByteArray &key, const QByteArray &value, const QByteArray &section)
{
    file_.setValue(sectionOrDefault(section), key, value);
}
