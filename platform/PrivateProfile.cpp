#include "platform/PrivateProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {
namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");

// Names are compared trimmed and with ASCII letters in lower case.
QByteArray folded(QByteArrayView name)
{
    return name.trimmed().toByteArray().toLower();
}

} // namespace

PrivateProfileFile::PrivateProfileFile(const QString &path)
    : m_path(path)
{
    // Only regular files are opened, so that a FIFO or a device never blocks.
    const QFileInfo info(path);
    if (!info.exists()) {
        m_loaded = true;
        return;
    }
    if (!info.isFile() || info.size() > MaxFileBytes)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.read(MaxFileBytes + 1);
    if (text.size() > MaxFileBytes)
        return; // grew while being read
    if (file.error() != QFileDevice::NoError)
        return;
    parse(text);
    m_loaded = true;
}

void PrivateProfileFile::parse(const QByteArray &text)
{
    QByteArray section; // folded name of the section being read
    bool indexing = false; // whether it is the first section of its name
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1;
        const int index = insertAfter(m_last, text.sliced(pos, end - pos), text.sliced(end, next - end));
        pos = next;

        const QByteArrayView line = QByteArrayView(m_lines[index].text).trimmed();
        const qsizetype close = line.startsWith('[') ? line.lastIndexOf(']') : -1;
        if (close > 0) {
            section = folded(line.sliced(1, close - 1));
            indexing = !m_sections.contains(section);
            if (indexing)
                m_sections.insert(section, Section{index, {}});
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || !indexing)
            continue;
        Section &s = m_sections[section];
        s.lastLine = index;
        const QByteArray key = folded(line.first(eq));
        if (!s.keys.contains(key))
            s.keys.insert(key, index);
    }
}

int PrivateProfileFile::insertAfter(int line, const QByteArray &text, const QByteArray &lineBreak)
{
    const int index = int(m_lines.size());
    Line added{text, lineBreak, -1};
    if (line < 0) {
        added.next = m_first;
        m_first = index;
    } else {
        Line &before = m_lines[line];
        if (before.lineBreak.isEmpty())
            before.lineBreak = crlf;
        added.next = before.next;
        before.next = index;
    }
    if (line == m_last)
        m_last = index;
    m_lines.push_back(std::move(added));
    return index;
}

std::optional<QByteArray> PrivateProfileFile::value(const QByteArray &section, const QByteArray &key) const
{
    const auto s = m_sections.constFind(folded(section));
    if (s == m_sections.constEnd())
        return std::nullopt;
    const auto k = s->keys.constFind(folded(key));
    if (k == s->keys.constEnd())
        return std::nullopt;
    const QByteArray &text = m_lines[*k].text;
    QByteArray v = text.sliced(text.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v;
}

void PrivateProfileFile::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sectionName = section.trimmed();
    const QByteArray keyName = key.trimmed();
    auto s = m_sections.find(folded(sectionName));
    if (s == m_sections.end())
        s = m_sections.insert(folded(sectionName), Section{insertAfter(m_last, '[' + sectionName + ']', crlf), {}});

    const QByteArray k = folded(keyName);
    const auto at = s->keys.constFind(k);
    if (at != s->keys.constEnd()) {
        Line &line = m_lines[*at];
        line.text.truncate(line.text.indexOf('=') + 1);
        line.text += value;
        line.lineBreak = crlf;
        return;
    }
    s->lastLine = insertAfter(s->lastLine, keyName + '=' + value, crlf);
    s->keys.insert(k, s->lastLine);
}

QByteArray PrivateProfileFile::bytes() const
{
    QByteArray out;
    for (int i = m_first; i >= 0; i = m_lines[i].next) {
        out += m_lines[i].text;
        out += m_lines[i].lineBreak;
    }
    return out;
}

bool PrivateProfileFile::save() const
{
    if (!m_loaded)
        return false;
    // A file without any write permission is read-only for everyone, root
    // included, as a read-only file attribute would be.
    const QFileInfo info(m_path);
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && !(info.permissions() & writeBits))
        return false;
    // QSaveFile refuses a file the user may not write, writes a temporary
    // file beside it with the file's permissions, and renames it over the
    // file on commit. A failed flush must cancel by hand: commit() alone
    // would still rename.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = bytes();
    if (file.write(data) != data.size() || !file.flush())
        file.cancelWriting();
    return file.commit();
}

QByteArray getPrivateProfileString(const QByteArray &section, const QByteArray &key,
                                   const QByteArray &defaultValue, int bufferSize,
                                   const QString &path)
{
    const QByteArray result = PrivateProfileFile(path).value(section, key).value_or(defaultValue);
    return result.left(qMax(0, bufferSize - 1));
}

bool writePrivateProfileString(const QByteArray &section, const QByteArray &key,
                               const QByteArray &value, const QString &path)
{
    PrivateProfileFile file(path);
    file.setValue(section, key, value);
    return file.save();
}

} // namespace platform
