#include "platform/PrivateProfile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");
const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Names are compared trimmed (the callers trim) and with ASCII letters in
// lower case.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const char *p = a.data();
    const char *q = b.data();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (p[i] != q[i] && lower(p[i]) != lower(q[i]))
            return false;
    return true;
}

quint32 mixed(quint32 h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    return h ^ (h >> 16);
}

quint32 nameHash(QByteArrayView name, quint32 seed = 0)
{
    quint32 h = 2166136261U ^ mixed(seed);
    const char *p = name.data();
    for (qsizetype i = 0; i < name.size(); ++i)
        h = (h ^ quint8(lower(p[i]))) * 16777619U;
    return mixed(h);
}

// One line of the text: its contents run from its start to end, the next
// line starts at next (end plus the CR LF, LF or CR, if any).
struct LineSpan
{
    qsizetype end;
    qsizetype next;
};

LineSpan lineAt(const QByteArray &text, qsizetype start)
{
    const char *d = text.constData();
    const qsizetype size = text.size();
    qsizetype end = start;
    while (end < size && d[end] != '\r' && d[end] != '\n')
        ++end;
    qsizetype next = end;
    if (next < size)
        next += (d[end] == '\r' && end + 1 < size && d[end + 1] == '\n') ? 2 : 1;
    return {end, next};
}

// One line as the parser sees it.
struct LineScan
{
    qsizetype start;
    qsizetype first = -1; // the first byte that is not blank, -1 on a blank line
    qsizetype eq = -1;    // the first '='
    qsizetype close = -1; // the last ']' of a line that starts with '['
    qsizetype next = 0;   // the start of the next line

    bool isHeader(const char *d) const { return first >= 0 && d[first] == '[' && close > first; }
};

// Walks the lines of a text. Line breaks are found with memchr, and each
// kind (CR, LF) is looked for again only once the walk has passed the last
// one found, so that the walk costs one pass however the lines end.
class LineScanner
{
public:
    LineScanner(const char *d, qsizetype size, qsizetype start) : m_d(d), m_size(size), m_pos(start) {}

    bool atEnd() const { return m_pos >= m_size; }

    LineScan next()
    {
        LineScan line{m_pos};
        const qsizetype end = std::min(find('\r', m_cr), find('\n', m_lf));
        line.next = end;
        if (end < m_size)
            line.next += (m_d[end] == '\r' && end + 1 < m_size && m_d[end + 1] == '\n') ? 2 : 1;
        qsizetype first = m_pos;
        while (first < end && (m_d[first] == ' ' || m_d[first] == '\t' || m_d[first] == '\v' || m_d[first] == '\f'))
            ++first;
        if (first < end) {
            const QByteArrayView text(m_d + first, end - first);
            line.first = first;
            const qsizetype eq = text.indexOf('=');
            line.eq = eq < 0 ? -1 : first + eq;
            if (text.front() == '[')
                line.close = first + text.lastIndexOf(']');
        }
        m_pos = line.next;
        return line;
    }

private:
    // The first c at or after the walk's position, or the end.
    qsizetype find(char c, qsizetype &found)
    {
        if (found < m_pos) {
            const void *at = std::memchr(m_d + m_pos, c, size_t(m_size - m_pos));
            found = at ? static_cast<const char *>(at) - m_d : m_size;
        }
        return found;
    }

    const char *m_d;
    qsizetype m_size;
    qsizetype m_pos;
    qsizetype m_cr = -1;
    qsizetype m_lf = -1;
};

// The value of a key line's text: after its first '=', trimmed, without one
// pair of matching quotes.
QByteArray lineValue(QByteArrayView text)
{
    QByteArrayView v = text.sliced(text.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.toByteArray();
}

} // namespace

template<class Match>
qint32 PrivateProfileFile::Index::find(quint32 hash, Match match) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.entry < 0 || (slot.hash == hash && match(slot.entry)))
            return slot.entry;
    }
}

void PrivateProfileFile::Index::reserve(size_t count)
{
    size_t size = 16;
    while (size * 3 < count * 4)
        size *= 2;
    if (size > m_slots.size())
        m_slots.assign(size, Slot{0, -1});
}

void PrivateProfileFile::Index::insert(qint32 entry, quint32 hash, size_t count)
{
    // At most three quarters full, so that a search ends soon at an empty
    // slot; the slot's hash spares a look at entries of other names.
    if (count * 4 > m_slots.size() * 3) {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2), Slot{0, -1});
        old.swap(m_slots);
        for (const Slot &slot : old)
            if (slot.entry >= 0)
                insert(slot.entry, slot.hash, 0);
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].entry >= 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, entry};
}

PrivateProfileFile::PrivateProfileFile(const QString &path)
    : m_path(path)
{
    m_loaded = read();
    if (!m_loaded)
        m_text.clear();
    if (m_text.startsWith(bom))
        m_bom = bom.size();
    parse();
}

bool PrivateProfileFile::read()
{
    // Only regular files are opened, so that a device is never touched; the
    // open cannot block should a FIFO take the file's place meanwhile.
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT; // a missing file reads as empty
    if (!S_ISREG(st.st_mode) || st.st_size > MaxFileBytes)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxFileBytes;
    // One byte more than the file holds tells a file that grows; it may grow
    // up to the cap, one byte beyond which it is not read.
    m_text.resize(ok ? qsizetype(st.st_size) + 1 : 0);
    qsizetype got = 0;
    while (ok) {
        if (got == m_text.size()) {
            if (got > MaxFileBytes)
                break;
            m_text.resize(std::min<qsizetype>(got * 2, MaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, m_text.data() + got, size_t(m_text.size() - got));
        if (n == 0)
            break;
        if (n > 0)
            got += n;
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    m_text.truncate(got);
    return ok && got <= MaxFileBytes;
}

void PrivateProfileFile::parse()
{
    const char *d = m_text.constData();
    const qsizetype size = m_text.size();
    // Counted first, so that every table is made once at its size.
    size_t headers = 0, keys = 0;
    for (LineScanner lines(d, size, m_bom); !lines.atEnd();) {
        const LineScan line = lines.next();
        headers += line.isHeader(d);
        keys += !line.isHeader(d) && line.eq >= 0;
    }
    m_sections.reserve(headers);
    m_sectionIndex.reserve(headers);
    m_keys.reserve(keys);
    m_keyIndex.reserve(keys);

    qint32 section = -1; // the section being read, while it is the first of its name
    for (LineScanner lines(d, size, m_bom); !lines.atEnd();) {
        const LineScan line = lines.next();
        if (line.isHeader(d)) {
            const QByteArrayView name = QByteArrayView(d + line.first + 1, line.close - line.first - 1).trimmed();
            const quint32 hash = nameHash(name);
            section = findSection(name, hash) < 0
                ? addSection({qint32(name.data() - d), qint32(name.size()), qint32(line.next)}, hash)
                : -1;
        } else if (section >= 0 && line.eq >= 0) {
            m_sections[size_t(section)].insertAt = qint32(line.next);
            const QByteArrayView name = QByteArrayView(d + line.first, line.eq - line.first).trimmed();
            const quint32 hash = nameHash(name, quint32(section));
            if (findKey(section, name, hash) < 0)
                addKey({section, qint32(line.first), qint32(name.size())}, hash);
        }
    }
}

QByteArrayView PrivateProfileFile::sectionName(qint32 section) const
{
    const Section &s = m_sections[size_t(section)];
    if (s.name < 0)
        return m_addedSections[size_t(-1 - s.name)];
    return QByteArrayView(m_text).sliced(s.name, s.nameSize);
}

QByteArrayView PrivateProfileFile::keyName(const Key &key) const
{
    if (key.name < 0)
        return m_addedKeys[size_t(-1 - key.name)].name;
    return QByteArrayView(m_text).sliced(key.name, key.nameSize);
}

qint32 PrivateProfileFile::findSection(QByteArrayView name, quint32 hash) const
{
    return m_sectionIndex.find(hash, [&](qint32 s) { return sameName(sectionName(s), name); });
}

qint32 PrivateProfileFile::sectionOf(const QByteArray &name) const
{
    if (!m_lastSectionKnown || name != m_lastSectionName) {
        const QByteArrayView trimmed = QByteArrayView(name).trimmed();
        m_lastSection = findSection(trimmed, nameHash(trimmed));
        m_lastSectionName = name;
        m_lastSectionKnown = true;
    }
    return m_lastSection;
}

qint32 PrivateProfileFile::addSection(const Section &section, quint32 hash)
{
    const qint32 s = qint32(m_sections.size());
    m_sections.push_back(section);
    m_sectionIndex.insert(s, hash, m_sections.size());
    return s;
}

qint32 PrivateProfileFile::findKey(qint32 section, QByteArrayView name, quint32 hash) const
{
    return m_keyIndex.find(hash, [&](qint32 k) {
        const Key &key = m_keys[size_t(k)];
        return key.section == section && sameName(keyName(key), name);
    });
}

void PrivateProfileFile::addKey(const Key &key, quint32 hash)
{
    m_keys.push_back(key);
    m_keyIndex.insert(qint32(m_keys.size() - 1), hash, m_keys.size());
}

std::optional<QByteArray> PrivateProfileFile::value(const QByteArray &section, const QByteArray &key) const
{
    const qint32 s = sectionOf(section);
    if (s < 0)
        return std::nullopt;
    const QByteArrayView keyName = QByteArrayView(key).trimmed();
    const qint32 k = findKey(s, keyName, nameHash(keyName, quint32(s)));
    if (k < 0)
        return std::nullopt;
    const qint32 at = m_keys[size_t(k)].name;
    if (at < 0) {
        const AddedKey &added = m_addedKeys[size_t(-1 - at)];
        return lineValue(added.name + '=' + added.value);
    }
    const auto replaced = m_replaced.constFind(at);
    if (replaced != m_replaced.constEnd())
        return lineValue(QByteArray('=' + *replaced));
    return lineValue(QByteArrayView(m_text).sliced(at, lineAt(m_text, at).end - at));
}

void PrivateProfileFile::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sectionName = section.trimmed();
    const quint32 sectionHash = nameHash(sectionName);
    qint32 s = findSection(sectionName, sectionHash);
    if (s < 0) {
        m_addedSections.push_back(sectionName);
        s = addSection({qint32(-qsizetype(m_addedSections.size())), 0, -1}, sectionHash);
        m_lastSectionKnown = false; // it may have been the one found missing
    }

    const QByteArray keyName = key.trimmed();
    const quint32 keyHash = nameHash(keyName, quint32(s));
    const qint32 k = findKey(s, keyName, keyHash);
    if (k < 0) {
        m_addedKeys.push_back({s, keyName, value});
        addKey({s, qint32(-qsizetype(m_addedKeys.size())), 0}, keyHash);
    } else if (const qint32 at = m_keys[size_t(k)].name; at < 0) {
        m_addedKeys[size_t(-1 - at)].value = value;
    } else {
        m_replaced.insert(at, value);
    }
}

QByteArray PrivateProfileFile::bytes() const
{
    // The changes, each at its offset in the text: a new value runs from a
    // key line's '=' over its line break, added keys follow their section's
    // last key line, added sections go at the end.
    enum Kind { Value, Keys, NewSection };
    struct Change
    {
        qsizetype at;
        Kind kind;
        qint32 order;
        qsizetype resume; // where the text goes on
        QByteArray text;
    };
    std::vector<Change> changes;
    for (auto it = m_replaced.constBegin(); it != m_replaced.constEnd(); ++it) {
        // The key's name starts its line's text; the first '=' follows it.
        const qsizetype eq = m_text.indexOf('=', it.key());
        changes.push_back({eq + 1, Value, 0, lineAt(m_text, it.key()).next, *it + crlf});
    }
    std::map<qint32, QByteArray> added; // section -> its added key lines
    for (const AddedKey &k : m_addedKeys)
        added[k.section] += k.name + '=' + k.value + crlf;
    for (const auto &[s, lines] : added) {
        // A section is added with its first key, so every added one is here.
        const Section &section = m_sections[size_t(s)];
        if (section.name < 0)
            changes.push_back({m_text.size(), NewSection, -section.name, m_text.size(),
                               '[' + m_addedSections[size_t(-1 - section.name)] + ']' + crlf + lines});
        else
            changes.push_back({section.insertAt, Keys, 0, section.insertAt, lines});
    }
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
        return std::tie(a.at, a.kind, a.order) < std::tie(b.at, b.kind, b.order);
    });

    QByteArray out;
    qsizetype pos = 0;
    for (const Change &c : changes) {
        out += QByteArrayView(m_text).sliced(pos, c.at - pos);
        // A line before added lines that had no line break gets CR LF.
        if (c.kind != Value && out.size() > m_bom && out.back() != '\n' && out.back() != '\r')
            out += crlf;
        out += c.text;
        pos = c.resume;
    }
    out += QByteArrayView(m_text).sliced(pos);
    return out;
}

bool PrivateProfileFile::save() const
{
    if (!m_loaded)
        return false;
    // A file without any write permission is read-only for everyone, root
    // included, as a read-only file attribute would be.
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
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
