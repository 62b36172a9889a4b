#include "platform/PrivateProfile.h"

#include <QFile>
#include <QSaveFile>
#include <QVarLengthArray>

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

// One line of the text: its contents run from its start to end, the next
// line starts at next (end plus the CR LF, LF or CR, if any).
struct LineSpan
{
    qsizetype end;
    qsizetype next;
};

// Where the line after a line ending at end starts: past its CR LF, LF or
// CR, if any.
qsizetype afterBreak(const char *d, qsizetype size, qsizetype end)
{
    if (end >= size)
        return end;
    return end + ((d[end] == '\r' && end + 1 < size && d[end + 1] == '\n') ? 2 : 1);
}

LineSpan lineAt(const QByteArray &text, qsizetype start)
{
    const char *d = text.constData();
    const qsizetype size = text.size();
    qsizetype end = start;
    while (end < size && d[end] != '\r' && d[end] != '\n')
        ++end;
    return {end, afterBreak(d, size, end)};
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
    LineScanner(const char *d, qsizetype size, qsizetype start) : d_(d), size_(size), pos_(start) {}

    bool atEnd() const { return pos_ >= size_; }

    LineScan next()
    {
        LineScan line{pos_};
        const qsizetype end = std::min(find('\r', cr_), find('\n', lf_));
        line.next = afterBreak(d_, size_, end);
        qsizetype first = pos_;
        while (first < end && (d_[first] == ' ' || d_[first] == '\t' || d_[first] == '\v' || d_[first] == '\f'))
            ++first;
        if (first < end) {
            const QByteArrayView text(d_ + first, end - first);
            line.first = first;
            const qsizetype eq = text.indexOf('=');
            line.eq = eq < 0 ? -1 : first + eq;
            if (text.front() == '[')
                line.close = first + text.lastIndexOf(']');
        }
        pos_ = line.next;
        return line;
    }

private:
    // The first c at or after the walk's position, or the end.
    qsizetype find(char c, qsizetype &found)
    {
        if (found < pos_) {
            const void *at = std::memchr(d_ + pos_, c, size_t(size_ - pos_));
            found = at ? static_cast<const char *>(at) - d_ : size_;
        }
        return found;
    }

    const char *d_;
    qsizetype size_;
    qsizetype pos_;
    qsizetype cr_ = -1;
    qsizetype lf_ = -1;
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

bool operator==(ProfileName a, ProfileName b) noexcept
{
    return sameName(a.text, b.text);
}

size_t qHash(ProfileName name, size_t seed) noexcept
{
    QVarLengthArray<char, 256> folded(name.text.size());
    std::transform(name.text.begin(), name.text.end(), folded.begin(), lower);
    return qHashBits(folded.constData(), size_t(folded.size()), seed);
}

PrivateProfileFile::PrivateProfileFile(const QString &path)
    : path_(path)
{
    load_ = read();
    if (load_ != Load::Loaded)
        text_.clear();
    if (text_.startsWith(bom))
        bom_ = bom.size();
    parse();
}

PrivateProfileFile::Load PrivateProfileFile::read()
{
    // Only regular files are opened, so that a device is never touched; the
    // open cannot block should a FIFO take the file's place meanwhile.
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? Load::Loaded : Load::Unreadable; // a missing file reads as empty
    if (!S_ISREG(st.st_mode))
        return Load::Unreadable;
    if (st.st_size > MaxFileBytes)
        return Load::TooLarge;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Load::Unreadable;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // One byte more than the file holds tells a file that grows; it may grow
    // up to the cap, one byte beyond which it is not read.
    text_.resize(ok ? qsizetype(std::min<qint64>(st.st_size, MaxFileBytes)) + 1 : 0);
    qsizetype got = 0;
    while (ok) {
        if (got == text_.size()) {
            if (got > MaxFileBytes)
                break;
            text_.resize(std::min<qsizetype>(got * 2, MaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, text_.data() + got, size_t(text_.size() - got));
        if (n == 0)
            break;
        if (n > 0)
            got += n;
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    text_.truncate(got);
    if (!ok)
        return Load::Unreadable;
    return got > MaxFileBytes ? Load::TooLarge : Load::Loaded;
}

void PrivateProfileFile::parse()
{
    const char *d = text_.constData();
    const qsizetype size = text_.size();
    // Counted first, so that every table is made once at its size.
    qsizetype headers = 0, keys = 0;
    for (LineScanner lines(d, size, bom_); !lines.atEnd();) {
        const LineScan line = lines.next();
        headers += line.isHeader(d);
        keys += !line.isHeader(d) && line.eq >= 0;
    }
    sections_.reserve(size_t(headers));
    sectionIndex_.reserve(headers);
    keyIndex_.reserve(keys);

    qint32 section = -1; // the section being read, while it is the first of its name
    for (LineScanner lines(d, size, bom_); !lines.atEnd();) {
        const LineScan line = lines.next();
        if (line.isHeader(d)) {
            const ProfileName name {QByteArrayView(d + line.first + 1, line.close - line.first - 1).trimmed()};
            section = sectionIndex_.contains(name) ? -1 : addSection(name, qint32(line.next));
        } else if (section >= 0 && line.eq >= 0) {
            sections_[size_t(section)].insertAt = qint32(line.next);
            const KeyName name {section, ProfileName {QByteArrayView(d + line.first, line.eq - line.first).trimmed()}};
            if (!keyIndex_.contains(name))
                keyIndex_.insert(name, qint32(line.first));
        }
    }
}

qint32 PrivateProfileFile::sectionOf(const QByteArray &name) const
{
    if (!lastSectionKnown_ || name != lastSectionName_) {
        lastSection_ = sectionIndex_.value(ProfileName {QByteArrayView(name).trimmed()}, -1);
        lastSectionName_ = name;
        lastSectionKnown_ = true;
    }
    return lastSection_;
}

qint32 PrivateProfileFile::addSection(ProfileName name, qint32 insertAt)
{
    const qint32 s = qint32(sections_.size());
    sections_.push_back({name, insertAt});
    sectionIndex_.insert(name, s);
    return s;
}

std::optional<QByteArray> PrivateProfileFile::value(const QByteArray &section, const QByteArray &key) const
{
    const qint32 s = sectionOf(section);
    if (s < 0)
        return std::nullopt;
    const auto k = keyIndex_.constFind(KeyName {s, ProfileName {QByteArrayView(key).trimmed()}});
    if (k == keyIndex_.constEnd())
        return std::nullopt;
    const qint32 at = *k;
    if (at < 0) {
        const AddedKey &added = addedKeys_[size_t(-1 - at)];
        return lineValue(added.name + '=' + added.value);
    }
    const auto replaced = replaced_.constFind(at);
    if (replaced != replaced_.constEnd())
        return lineValue(QByteArray('=' + *replaced));
    return lineValue(QByteArrayView(text_).sliced(at, lineAt(text_, at).end - at));
}

void PrivateProfileFile::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sectionName = section.trimmed();
    qint32 s = sectionIndex_.value(ProfileName {sectionName}, -1);
    if (s < 0) {
        addedSections_.push_back(sectionName);
        s = addSection(ProfileName {addedSections_.back()}, -1);
        lastSectionKnown_ = false; // it may have been the one found missing
    }

    const QByteArray keyName = key.trimmed();
    const auto k = keyIndex_.constFind(KeyName {s, ProfileName {keyName}});
    if (k == keyIndex_.constEnd()) {
        addedKeys_.push_back({s, keyName, value});
        keyIndex_.insert(KeyName {s, ProfileName {addedKeys_.back().name}}, qint32(-qsizetype(addedKeys_.size())));
    } else if (*k < 0) {
        addedKeys_[size_t(-1 - *k)].value = value;
    } else {
        replaced_.insert(*k, value);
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
    for (auto it = replaced_.constBegin(); it != replaced_.constEnd(); ++it) {
        // The key's name starts its line's text; the first '=' follows it.
        const qsizetype eq = text_.indexOf('=', it.key());
        changes.push_back({eq + 1, Value, 0, lineAt(text_, it.key()).next, *it + crlf});
    }
    std::map<qint32, QByteArray> added; // section -> its added key lines
    for (const AddedKey &k : addedKeys_)
        added[k.section] += k.name + '=' + k.value + crlf;
    for (const auto &[s, lines] : added) {
        // A section is added with its first key, so every added one is here.
        const Section &section = sections_[size_t(s)];
        if (section.insertAt < 0)
            changes.push_back({text_.size(), NewSection, s, text_.size(),
                               '[' + section.name.text.toByteArray() + ']' + crlf + lines});
        else
            changes.push_back({section.insertAt, Keys, 0, section.insertAt, lines});
    }
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
        return std::tie(a.at, a.kind, a.order) < std::tie(b.at, b.kind, b.order);
    });

    QByteArray out;
    qsizetype pos = 0;
    for (const Change &c : changes) {
        out += QByteArrayView(text_).sliced(pos, c.at - pos);
        // A line before added lines that had no line break gets CR LF.
        if (c.kind != Value && out.size() > bom_ && out.back() != '\n' && out.back() != '\r')
            out += crlf;
        out += c.text;
        pos = c.resume;
    }
    out += QByteArrayView(text_).sliced(pos);
    return out;
}

bool PrivateProfileFile::save() const
{
    if (!isLoaded())
        return false;
    // A file without any write permission is read-only for everyone, root
    // included, as a read-only file attribute would be.
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return false;
    // QSaveFile refuses a file the user may not write, writes a temporary
    // file beside it with the file's permissions, and renames it over the
    // file on commit. A failed flush must cancel by hand: commit() alone
    // would still rename.
    QSaveFile file(path_);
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
