#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

// A section or key name as a file or a caller gives it, trimmed. Names match
// without regard to ASCII letter case, and hash under the hash table's seed,
// which Qt chooses at random for each run, so that no file can choose names
// that share a hash.
struct ProfileName
{
    QByteArrayView text;
};
bool operator==(ProfileName a, ProfileName b) noexcept;
size_t qHash(ProfileName name, size_t seed) noexcept;

// A private-profile (INI) file held in memory: read once, any number of
// values read or set, then written back in one step.
//
// Section and key names match without regard to ASCII letter case and are
// trimmed of white space; a value is trimmed and loses one pair of matching
// quotes. Only the first section of a name counts, and in it the first key.
// A UTF-8 byte-order mark at the start is skipped on reading and kept on a
// write. Lines that are not touched by a write are kept byte for byte; lines
// that a write produces end with CR LF. Text is bytes, passed through
// unchanged.
class PrivateProfileFile
{
public:
    // Far beyond any profile; a larger file is not read, so that parsing
    // stays bounded in time and memory.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    enum class Load {
        Loaded,     // read, or missing and so empty
        TooLarge,   // larger than MaxFileBytes
        Unreadable, // not a regular file, or it could not be read
    };

    // Reads the file. A missing file reads as empty; a path that exists but
    // is not a readable regular file (a folder, a FIFO, ...) or is larger
    // than MaxFileBytes leaves the object empty and not loaded. Only a
    // regular file is opened, never in a way that can block, and the buffer
    // is sized by the file.
    explicit PrivateProfileFile(const QString &path);

    Load load() const { return load_; }
    bool isLoaded() const { return load_ == Load::Loaded; }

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
    // A key's name in its section.
    struct KeyName
    {
        qint32 section;
        ProfileName name;
        friend bool operator==(KeyName a, KeyName b) noexcept
        {
            return a.section == b.section && a.name == b.name;
        }
        friend size_t qHash(KeyName key, size_t seed) noexcept
        {
            return qHash(key.name, seed) ^ ::qHash(key.section, seed);
        }
    };
    // The file's text is kept as it was read. Only the first section of each
    // name, and in it the first key of each name, are indexed; the index
    // views names where they stand, in the text or in the added names.
    // Other lines cost nothing beyond their bytes. Writes are held apart and
    // merged into the text by bytes().
    struct Section
    {
        ProfileName name;
        qint32 insertAt; // where added keys go: after the last key line, or the header; -1 for an added section
    };
    struct AddedKey
    {
        qint32 section;
        QByteArray name; // trimmed
        QByteArray value;
    };

    // Reads the file's bytes into text_.
    Load read();
    // Indexes the sections and keys of text_.
    void parse();
    // The section of a caller's name, or -1, remembering the last one:
    // callers read many keys of one section.
    qint32 sectionOf(const QByteArray &name) const;
    qint32 addSection(ProfileName name, qint32 insertAt);

    QString path_;
    Load load_ = Load::Unreadable;
    QByteArray text_;
    qsizetype bom_ = 0; // a UTF-8 byte-order mark at the start, kept on a write
    std::vector<Section> sections_;
    QHash<ProfileName, qint32> sectionIndex_; // name -> its section
    QHash<KeyName, qint32> keyIndex_;  // -> offset of the key's name in the text, or -1 - n for the n-th added key
    std::deque<QByteArray> addedSections_; // names, trimmed, in the order added; never moved
    std::deque<AddedKey> addedKeys_;       // never moved
    QHash<qint32, QByteArray> replaced_;   // key name offset -> the key's new value
    mutable bool lastSectionKnown_ = false; // sectionOf's last name, as given, and its section
    mutable QByteArray lastSectionName_;
    mutable qint32 lastSection_ = -1;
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
