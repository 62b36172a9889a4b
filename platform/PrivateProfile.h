#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// A private-profile (INI) file held in memory: read once, any number of
// values read or set, then written back in one step.
//
// Section and key names match without regard to ASCII letter case and are
// trimmed of white space; a value is trimmed and loses one pair of matching
// quotes. Only the first section of a name counts, and in it the first key.
// Lines that are not touched by a write are kept byte for byte; lines that a
// write produces end with CR LF. Text is bytes, passed through unchanged.
class PrivateProfileFile
{
public:
    // Far beyond any profile; a larger file is not read, so that parsing
    // stays bounded in time and memory.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    // Reads the file. A missing file reads as empty; a path that exists but
    // is not a readable regular file (a folder, a FIFO, ...) or is larger
    // than MaxFileBytes is not opened and leaves the object not loaded.
    explicit PrivateProfileFile(const QString &path);

    bool isLoaded() const { return m_loaded; }

    // The value of key in the first section named section, or nothing when
    // the section or the key is missing.
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;

    // Replaces the key's value where it stands, or adds the key after the
    // last key of its section, or adds the section and the key at the end.
    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);

    // The file's text with every change applied.
    QByteArray bytes() const;

    // Replaces the file in one step (a temporary file beside it, then a
    // rename), keeping its permission bits. Fails, leaving the file as it
    // was, when the file was not loaded, has no write permission bit, may
    // not be written by the user, or cannot be written in full.
    bool save() const;

private:
    struct Line
    {
        QByteArray text;      // without its line break
        QByteArray lineBreak; // "\r\n", "\n", "\r", or empty on a last line without one
        int next = -1;        // the line that follows in the file
    };
    struct Section
    {
        int lastLine = -1;           // last key line, or the header when it has no keys
        QHash<QByteArray, int> keys; // folded key name -> first line of that key
    };

    void parse(const QByteArray &text);
    // Links a new line after line (-1: at the start) and returns its index;
    // a line before it that had no line break gets CR LF.
    int insertAfter(int line, const QByteArray &text, const QByteArray &lineBreak);

    QString m_path;
    bool m_loaded = false;
    std::vector<Line> m_lines;
    int m_first = -1;
    int m_last = -1;
    QHash<QByteArray, Section> m_sections; // folded name -> first section of that name
};

// Reads one value: the key's value, the empty text for a key present with an
// empty value, or defaultValue when the file, the section or the key is
// missing; the result is cut to bufferSize - 1 bytes.
QByteArray getPrivateProfileString(const QByteArray &section, const QByteArray &key,
                                   const QByteArray &defaultValue, int bufferSize,
                                   const QString &path);

// Writes one value, creating the file (not its folder) when it is missing.
// Returns whether the file was written; on failure the file is unchanged.
bool writePrivateProfileString(const QByteArray &section, const QByteArray &key,
                               const QByteArray &value, const QString &path);

} // namespace platform
