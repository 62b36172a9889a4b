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

    // Reads the file. A missing file reads as empty; a path that exists but
    // is not a readable regular file (a folder, a FIFO, ...) or is larger
    // than MaxFileBytes leaves the object not loaded. Only a regular file is
    // opened, never in a way that can block, and the buffer is sized by the
    // file.
    explicit PrivateProfileFile(const QString &path);

    bool isLoaded() const { return loaded_; }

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
    // The file's text is kept as it was read. Only the first section of each
    // name, and in it the first key of each name, are indexed, by where their
    // name stands in the text; other lines cost nothing beyond their bytes.
    // Writes are held apart and merged into the text by bytes().
    struct Section
    {
        qint32 name;     // offset of the trimmed name, or -1 - n for the n-th added section
        qint32 nameSize;
        qint32 insertAt; // where added keys go: after the last key line, or the header
    };
    struct Key
    {
        qint32 section;
        qint32 name; // offset of the trimmed name in its line, or -1 - n for the n-th added key
        qint32 nameSize;
    };
    struct AddedKey
    {
        qint32 section;
        QByteArray name; // trimmed
        QByteArray value;
    };
    // Open addressing over indices into the sections or the keys, by the
    // hash of the folded name.
    class Index
    {
    public:
        // The first entry of that hash that matches, or -1.
        template<class Match>
        qint32 find(quint32 hash, Match match) const;
        // Makes room for count entries (on an empty index).
        void reserve(size_t count);
        // Adds an entry; count is the number of entries with it.
        void insert(qint32 entry, quint32 hash, size_t count);

    private:
        struct Slot
        {
            quint32 hash;
            qint32 entry; // -1: empty
        };
        std::vector<Slot> slots_;
    };

    // Reads the file's bytes into text_; false when it is not to be loaded.
    bool read();
    // Indexes the sections and keys of text_.
    void parse();
    QByteArrayView sectionName(qint32 section) const;
    QByteArrayView keyName(const Key &key) const;
    qint32 findSection(QByteArrayView name, quint32 hash) const;
    // findSection for a caller's name, remembering the last one: callers
    // read many keys of one section.
    qint32 sectionOf(const QByteArray &name) const;
    qint32 addSection(const Section &section, quint32 hash);
    qint32 findKey(qint32 section, QByteArrayView name, quint32 hash) const;
    void addKey(const Key &key, quint32 hash);

    QString path_;
    bool loaded_ = false;
    QByteArray text_;
    qsizetype bom_ = 0; // a UTF-8 byte-order mark at the start, kept on a write
    std::vector<Section> sections_;
    std::vector<Key> keys_;
    Index sectionIndex_;
    Index keyIndex_;
    std::vector<QByteArray> addedSections_; // names, trimmed, in the order added
    std::vector<AddedKey> addedKeys_;
    QHash<qint32, QByteArray> replaced_; // key name offset -> the key's new value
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
