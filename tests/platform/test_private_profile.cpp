/*
 * Exercises the INI-style profile reader and writer against a file in a fresh temporary folder
 * that the fixture owns. Read tests reset the file to given bytes and compare the value returned
 * for a section and key, with a marker default standing for a miss. Write tests apply each case
 * twice, as single writes and as one batch saved once, and both must give the same bytes. Other
 * tests cover paths that are not regular files, the size bound, failed saves, permission bits and
 * large binary input. The last test counts QHash probes to show that names built to collide under
 * one seed spread out under a random one.
 */
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::getPrivateProfileString;
using platform::ProfileName;
using platform::PrivateProfileFile;
using platform::writePrivateProfileString;

namespace {

// A read that expects this text passes only if the lookup fell back to the default, since no case
// stores it as a value.
constexpr const char *kDefault = "<default>";

// Each test gets its own fixture, so dir is a new folder every time. QTemporaryDir removes that
// folder and anything left in it when the fixture is destroyed.
class PrivateProfile : public ::testing::Test
{
protected:
    // Paths resolve inside the fixture's folder, so tests never touch files outside it. The
    // default name is the profile most tests use.
    QString path(const QString &name = "p.ini") const { return dir.filePath(name); }

    // WriteOnly truncates an existing file, so the file then holds exactly these bytes. An ASSERT
    // in a void helper only returns from the helper, so the calling test carries on after a failed
    // open.
    void put(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts over with the given bytes in the file, or with no file.
    void reset(const char *bytes) const
    {
        // Removing first matters when bytes is null: the case then starts with no file at all, not
        // with the previous case's file.
        QFile::remove(path());
        if (bytes)
            put(bytes);
    }

    QByteArray get() const
    {
        QFile file(path());
        // A missing or unreadable file reads as a marker text, so a comparison with expected bytes
        // fails visibly instead of matching an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QStringList entries() const
    {
        // QDir::System includes special files such as the FIFO, and . and .. are left out. Tests
        // use this list to check that nothing stray was created or left behind.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir dir;
};

// One read scenario: the file's starting bytes, the section and key asked for, and the value
// expected back. The what text names the case in failure traces.
struct ReadCase
{
    const char *what;
    const char *file; // nullptr: no file
    const char *section;
    const char *key;
    const char *expected;
};

TEST_F(PrivateProfile, ReadsOneValue)
{
    // Each row starts from its own file. In "first section is searched" there are sections S and
    // s, and only the first one matching the name is looked in, so k under s is never found and
    // the default comes back.
    const ReadCase cases[] = {
        {"plain", "[Main]\r\nType=ZTM-4100\r\n", "Main", "Type", "ZTM-4100"},
        {"names ignore letter case", "[mAIN]\r\nTYPE=x\r\n", "Main", "type", "x"},
        {"white space trimmed", " \t[ Main ]\t\r\n\v Type \f=\t v  v \v\f\r\n", "Main", "Type", "v  v"},
        {"given names trimmed", "[Main]\r\nType=x\r\n", " Main\t", "\tType ", "x"},
        {"header runs to the last ]", "[a]b] c\r\nk=1\r\n", "a]b", "k", "1"},
        {"text after the header ignored", "[Main] ; x\r\nk=1\r\n", "Main", "k", "1"},
        {"[ without ] is no header", "[Main]\r\n[x=1\r\n", "Main", "[x", "1"},
        {"split at the first =", "[S]\r\nk = a=b\r\n", "S", "k", "a=b"},
        {"no inline comments", "[S]\r\nk=v ;x\r\n", "S", "k", "v ;x"},
        {"double quotes removed", "[S]\r\nk= \" a \" \r\n", "S", "k", " a "},
        {"single quotes removed", "[S]\r\nk='a'\r\n", "S", "k", "a"},
        {"only a matching pair", "[S]\r\nk=\"a'\r\n", "S", "k", "\"a'"},
        {"one quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"two quotes give empty", "[S]\r\nk=''\r\n", "S", "k", ""},
        {"only the outer pair", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "\"a\""},
        {"empty value is empty", "[S]\r\nk=\r\nj=1\r\n", "S", "k", ""},
        {"blank value is empty", "[S]\r\nk=  \t\r\n", "S", "k", ""},
        {"first key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"first section is searched", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k", kDefault},
        {"first section's key", "[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "S", "k", "1"},
        {"line without = never matches", "[S]\r\nk\r\nk=2\r\n", "S", "k", "2"},
        {"keys before any section", "k=1\r\n[S]\r\n", "S", "k", kDefault},
        {"key of another section", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", kDefault},
        {"LF line ends", "[S]\nk=1\nj=2\n", "S", "j", "2"},
        {"CR line ends", "[S]\rk=1\rj=2\r", "S", "j", "2"},
        {"mixed line ends, no last break", "[S]\r\nk=1\nj=2\rm=3", "S", "m", "3"},
        {"missing key", "[S]\r\nk=1\r\n", "S", "j", kDefault},
        {"missing section", "[S]\r\nk=1\r\n", "T", "k", kDefault},
        {"empty file", "", "S", "k", kDefault},
        {"missing file", nullptr, "S", "k", kDefault},
        {"byte-order mark skipped", "\xEF\xBB\xBF" "[Main]\r\nType=x\r\n", "Main", "Type", "x"},
        {"byte-order mark, then blanks", "\xEF\xBB\xBF" " \t[Main]\nType=x\n", "Main", "Type", "x"},
        {"byte-order mark only at the start", "[S]\r\n\xEF\xBB\xBF" "k=1\r\n", "S", "k", kDefault},
        {"byte-order mark only", "\xEF\xBB\xBF", "S", "k", kDefault},
        {"half a byte-order mark", "\xEF\xBB" "[S]\r\nk=1\r\n", "S", "k", kDefault},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset(c.file);
        // 250 is the buffer size given to every read, which allows values of up to 249 bytes, as
        // the next test shows.
        EXPECT_EQ(getPrivateProfileString(c.section, c.key, kDefault, 250, path()), QByteArray(c.expected));
    }
}

TEST_F(PrivateProfile, ResultIsCutToBufferSizeLessOne)
{
    const QByteArray longValue(300, 'x');
    put("[S]\r\nk=" + longValue + "\r\nq=\"" + longValue + "\"\r\n");
    // A 300-byte value read with size 250 comes back as its first 249 bytes. The quoted value q
    // gives the same 249 x's, so its quotes are removed before the cut; cutting first would leave
    // a leading quote with no partner.
    EXPECT_EQ(getPrivateProfileString("S", "k", kDefault, 250, path()), longValue.left(249));
    EXPECT_EQ(getPrivateProfileString("S", "q", kDefault, 250, path()), longValue.left(249));
    // Size 1 leaves room only for the terminator, so the result is empty even though the key
    // exists.
    EXPECT_EQ(getPrivateProfileString("S", "k", kDefault, 1, path()), QByteArray());
    // The default is cut by the same rule: size 4 keeps three bytes of abcdef.
    EXPECT_EQ(getPrivateProfileString("S", "none", "abcdef", 4, path()), QByteArray("abc"));
}

// Arguments of one write; the writes of a case are applied in order.
struct Write
{
    const char *section;
    const char *key;
    const char *value;
};

struct WriteCase
{
    const char *what;
    const char *file; // nullptr: no file
    std::vector<Write> writes;
    const char *expected;
};

// Each case is applied as single writes, one file access each, and as one
// batch saved once; both must give the expected bytes.
TEST_F(PrivateProfile, WritesValues)
{
    // The expected bytes encode the writer's rules. Lines it writes end in CR LF, other lines stay
    // byte for byte, and a new key goes right after the last key line of the first matching
    // section, or right after its header if it has none. A missing section goes at the end. In
    // "keeps the key's text", writing a under s keeps "  A  =", replaces the rest with 9 plus CR
    // LF, and leaves b=2 with its LF.
    const WriteCase cases[] = {
        {"creates a missing file", nullptr, {{"Main", "Type", "ZTM-4100"}}, "[Main]\r\nType=ZTM-4100\r\n"},
        {"fills an empty file", "", {{"Main", "a", "1"}, {"Main", "b", "2"}}, "[Main]\r\na=1\r\nb=2\r\n"},
        {"replaces where the key stands", "[S]\r\na=1\r\nb=2\r\n", {{"S", "a", "9"}}, "[S]\r\na=9\r\nb=2\r\n"},
        {"keeps the key's text", "[S]\n  A  = 1 \nb=2\n", {{"s", "a", "9"}}, "[S]\n  A  =9\r\nb=2\n"},
        {"first key of the first section", "[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n", {{"S", "k", "9"}},
         "[S]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\n"},
        {"adds after the last key", "[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=1\r\n", {{"A", "c", "3"}, {"A", "d", "4"}},
         "[A]\r\na=1\r\nc=3\r\nd=4\r\n\r\n; about B\r\n[B]\r\nb=1\r\n"},
        {"adds after a header without keys", "[A]\r\n; note\r\n[B]\r\n", {{"A", "k", "1"}}, "[A]\r\nk=1\r\n; note\r\n[B]\r\n"},
        {"adds to the first section of a name", "[A]\na=1\n[B]\n[a]\nb=2\n", {{"A", "b", "5"}},
         "[A]\na=1\nb=5\r\n[B]\n[a]\nb=2\n"},
        {"keys before any section do not count", "k=1\n[S]\n", {{"S", "k", "2"}}, "k=1\n[S]\nk=2\r\n"},
        {"adds a missing section at the end", "[A]\r\na=1\r\n\r\n", {{"B", "b", "2"}, {"B", "c", "3"}},
         "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\nc=3\r\n"},
        {"ends an unfinished last line", "[A]\na=1", {{"B", "b", "2"}}, "[A]\na=1\r\n[B]\r\nb=2\r\n"},
        {"adds after an unfinished last line", "[A]\ra=1", {{"A", "c", "3"}}, "[A]\ra=1\r\nc=3\r\n"},
        {"other lines kept byte for byte", ";x\r[S]\rk=1\r\n junk \n\n[T]\rt=1", {{"S", "k", "2"}, {"T", "u", "3"}},
         ";x\r[S]\rk=2\r\n junk \n\n[T]\rt=1\r\nu=3\r\n"},
        {"names given trimmed", nullptr, {{" S ", " k ", "v"}, {"s", "K", "w"}}, "[S]\r\nk=w\r\n"},
        {"empty value", "[S]\r\nk=1\r\n", {{"S", "k", ""}}, "[S]\r\nk=\r\n"},
        {"a later write sees an earlier one", nullptr, {{"S", "k", "1"}, {"T", "t", "2"}, {"S", "k", "3"}, {"S", "j", "4"}},
         "[S]\r\nk=3\r\nj=4\r\n[T]\r\nt=2\r\n"},
        {"keeps a byte-order mark", "\xEF\xBB\xBF" "[S]\na=1\n", {{"S", "a", "2"}, {"S", "b", "3"}},
         "\xEF\xBB\xBF" "[S]\na=2\r\nb=3\r\n"},
        {"fills a file of only a byte-order mark", "\xEF\xBB\xBF", {{"Main", "k", "1"}},
         "\xEF\xBB\xBF" "[Main]\r\nk=1\r\n"},
        {"ends a line after a byte-order mark", "\xEF\xBB\xBF" "[A]", {{"B", "b", "1"}},
         "\xEF\xBB\xBF" "[A]\r\n[B]\r\nb=1\r\n"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        reset(c.file);
        for (const Write &w : c.writes)
            EXPECT_TRUE(writePrivateProfileString(w.section, w.key, w.value, path()));
        EXPECT_EQ(get(), QByteArray(c.expected));

        // The batch path starts from the same bytes, so both paths are judged against one expected
        // result. setValue only stages changes, and save writes them.
        reset(c.file);
        PrivateProfileFile batch(path());
        for (const Write &w : c.writes)
            batch.setValue(w.section, w.key, w.value);
        EXPECT_TRUE(batch.save());
        EXPECT_EQ(get(), QByteArray(c.expected));
    }
}

TEST_F(PrivateProfile, BatchReadsItsOwnWrites)
{
    put("[S]\r\nk=1\r\n");
    PrivateProfileFile file(path());
    // The batch interface marks a missing key with std::nullopt rather than a default.
    EXPECT_EQ(file.value("T", "t"), std::nullopt);
    file.setValue("T", "t", "1");
    EXPECT_EQ(file.value("T", "t"), QByteArray("1"));
    file.setValue("S", "k", "2");
    // Staged values are unquoted on reading just as values read from disk are: '3' reads back as
    // 3.
    file.setValue("T", "t", "'3'");
    // Lower-case s and upper-case K still find S/k, because staged names match without regard to
    // letter case.
    EXPECT_EQ(file.value("s", "K"), QByteArray("2"));
    EXPECT_EQ(file.value("T", "t"), QByteArray("3"));
    EXPECT_EQ(file.value("T", "u"), std::nullopt);
    EXPECT_EQ(get(), QByteArray("[S]\r\nk=1\r\n")); // nothing written before save
}

// A folder, a FIFO or a path whose folder is missing reads the default at
// once and takes no write; nothing is created or replaced.
TEST_F(PrivateProfile, PathThatIsNoFileReadsDefaultAndRefusesWrites)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Opening a FIFO for reading without O_NONBLOCK blocks until a writer appears, so this case
    // hangs instead of failing if the path is opened like a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // missing/p.ini lies in a folder that does not exist. A write must not create that folder.
    for (const QString &name : {QString("folder"), QString("fifo"), QString("missing/p.ini")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(getPrivateProfileString("S", "k", kDefault, 250, path(name)), QByteArray(kDefault));
        EXPECT_FALSE(writePrivateProfileString("S", "k", "1", path(name)));
    }
    // load reports why nothing was read; both special paths give Unreadable.
    EXPECT_EQ(PrivateProfileFile(path("folder")).load(), PrivateProfileFile::Load::Unreadable);
    EXPECT_EQ(PrivateProfileFile(path("fifo")).load(), PrivateProfileFile::Load::Unreadable);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_FALSE(QFileInfo(path("fifo")).isFile());
    // Only the two entries made above remain, listed in name order: no file was created beside
    // them, and neither was replaced by a regular file.
    EXPECT_EQ(entries(), QStringList({"fifo", "folder"}));
}

TEST_F(PrivateProfile, FileUpToTheSizeBoundIsReadAndBeyondItNeitherReadNorWritten)
{
    QByteArray text("[S]\r\nk=1\r\n");
    // Padding with line breaks makes the file exactly MaxFileBytes long while k=1 stays readable
    // at its start.
    text.append(QByteArray(PrivateProfileFile::MaxFileBytes - text.size(), '\n'));
    put(text);
    EXPECT_EQ(PrivateProfileFile(path()).load(), PrivateProfileFile::Load::Loaded);
    EXPECT_EQ(getPrivateProfileString("S", "k", kDefault, 250, path()), QByteArray("1"));

    // One more byte crosses the bound. load reports TooLarge, the read falls back to the default
    // even though k=1 is still at the start, and the write is refused with the bytes unchanged.
    text.append('\n');
    put(text);
    EXPECT_EQ(PrivateProfileFile(path()).load(), PrivateProfileFile::Load::TooLarge);
    EXPECT_EQ(getPrivateProfileString("S", "k", kDefault, 250, path()), QByteArray(kDefault));
    EXPECT_FALSE(writePrivateProfileString("S", "k", "2", path()));
    EXPECT_EQ(get(), text);
}

// A save that fails part way (here: the file size limit) leaves the old file
// and no temporary file behind.
TEST_F(PrivateProfile, FailedSaveLeavesFileAsItWas)
{
    const QByteArray before = "[Main]\r\nType=ZTM-4100\r\n";
    put(before);
    PrivateProfileFile file(path());
    // The added keys make the text to save far longer than the 100-byte limit set below, so
    // writing stops part way.
    for (int i = 0; i < 547; ++i)
        file.setValue("Main", "Key" + QByteArray::number(i), QByteArray::number(i));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring the
    // signal makes the write fail with an error instead, which save has to report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved100 = file.save();
    // The limit and handler are put back before any expectation runs, so the rest of the test
    // process writes without the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved100);
    EXPECT_EQ(get(), before);
    // Only p.ini remains, so any temporary file used during the save was removed.
    EXPECT_EQ(entries(), QStringList({"p.ini"}));
}

TEST_F(PrivateProfile, WriteKeepsPermissionBits)
{
    put("[S]\r\nk=1\r\n");
    // 0640 differs from the usual mode of a new file, so a rewritten file made with another mode
    // fails the check below.
    ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0640), 0);
    ASSERT_TRUE(writePrivateProfileString("S", "k", "2", path()));
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(get(), QByteArray("[S]\r\nk=2\r\n"));
}

// Also for root, who may write past permission bits.
TEST_F(PrivateProfile, ReadOnlyFileIsNotWritten)
{
    put("[S]\r\nk=1\r\n");
    // Root can open a 0444 file for writing, so this expectation holds for root only if the mode
    // bits themselves lead to the refusal.
    ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0444), 0);
    EXPECT_FALSE(writePrivateProfileString("S", "k", "2", path()));
    EXPECT_EQ(get(), QByteArray("[S]\r\nk=1\r\n"));
}

// Binary bytes, NULs, a 1 MB line and 100,000 keys read and write as text.
TEST_F(PrivateProfile, HostileFileReadsAndWrites)
{
    // The explicit length 22 keeps the embedded NULs; the plain char pointer constructor would
    // stop at the first one.
    QByteArray text = QByteArray("\0\xff\x01garbage=\0\r\n[Main]\r\n", 22);
    for (int i = 0; i < 100000; ++i)
        text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    text += "long=" + QByteArray(1 << 20, 'x') + "\n";
    // Length 8 keeps the NUL between a and b.
    text += QByteArray("nul=a\0b\n", 8);
    put(text);

    EXPECT_EQ(getPrivateProfileString("Main", "k99999", kDefault, 250, path()), QByteArray("99999"));
    // The 1 MiB line still reads, cut to 249 bytes by the buffer size.
    EXPECT_EQ(getPrivateProfileString("Main", "long", kDefault, 250, path()), QByteArray(249, 'x'));
    // The NUL inside the value is returned as a byte, not taken as the end of the value.
    EXPECT_EQ(getPrivateProfileString("Main", "nul", kDefault, 250, path()), QByteArray("a\0b", 3));

    PrivateProfileFile file(path());
    for (int i = 0; i < 547; ++i)
        file.setValue("Main", "k" + QByteArray::number(i * 100), "v");
    file.setValue("Main", "new", "1");
    ASSERT_TRUE(file.save());
    EXPECT_EQ(getPrivateProfileString("Main", "k54600", kDefault, 250, path()), QByteArray("v"));
    // k54601 was not among the rewritten keys and keeps its value.
    EXPECT_EQ(getPrivateProfileString("Main", "k54601", kDefault, 250, path()), QByteArray("54601"));
    // The new key goes right after the last key line, which keeps its LF, and its own line ends in
    // CR LF.
    EXPECT_TRUE(get().endsWith(QByteArray("nul=a\0b\nnew=1\r\n", 15)));
}

// The index of a file's names is a QHash of ProfileName. QHash compares the
// key at every bucket it probes, so counting comparisons counts probes.
int comparisons = 0;
// Wraps ProfileName so that every equality test QHash makes is counted. Hashing forwards to
// ProfileName's own qHash, so the buckets are the same as for a plain ProfileName.
struct CountedName
{
    ProfileName name;
};
bool operator==(CountedName a, CountedName b)
{
    ++comparisons;
    return a.name == b.name;
}
size_t qHash(CountedName n, size_t seed) { return qHash(n.name, seed); }

// Inserts every name, then looks each one up in upper case, so the lookups also require
// ProfileName to hash and compare without regard to letter case. Returns the comparisons made by
// both phases. reserve fixes the table size up front, so both runs use the same bucket count.
int probesToIndexAndFind(const std::vector<QByteArray> &names)
{
    comparisons = 0;
    QHash<CountedName, int> index;
    index.reserve(qsizetype(names.size()));
    for (const QByteArray &n : names)
        index.insert({ProfileName {n}}, 0);
    for (const QByteArray &n : names)
        EXPECT_TRUE(index.contains({ProfileName {n.toUpper()}}));
    return comparisons;
}

// Names that a file's author chose to share one bucket under a hash seed he
// knows spread out under the seed of a run, which he cannot know.
TEST(ProfileNameIndex, NamesBuiltToCollideUnderOneSeedSpreadUnderAnother)
{
    // setDeterministicGlobalSeed makes the global seed a fixed value, which globalSeed then
    // returns for building collisions.
    QHashSeed::setDeterministicGlobalSeed();
    const size_t known = QHashSeed::globalSeed();
    // The low 12 bits choose the bucket in a table of up to 4096 buckets,
    // which is what QHash makes for 1000 names.
    constexpr int count = 1000;
    std::vector<QByteArray> names;
    // Keeps only names whose hash has all low 12 bits zero under the known seed, so all 1000 share
    // one bucket. About one candidate in 4096 qualifies, so the loop tries roughly four million
    // names.
    for (int i = 0; int(names.size()) < count; ++i) {
        const QByteArray name = "key" + QByteArray::number(i);
        if ((qHash(ProfileName {name}, known) & 0xfff) == 0)
            names.push_back(name);
    }
    // With one shared bucket, each insert and lookup compares against many earlier names, so
    // comparisons grow with the square of the count; the bound here is 250,000 for 1000 names.
    EXPECT_GT(probesToIndexAndFind(names), count * count / 4);

    QHashSeed::resetRandomGlobalSeed();
    // Under a random seed the same names scatter. The bound of 4000 comparisons allows about two
    // for each of the 2000 inserts and lookups.
    EXPECT_LT(probesToIndexAndFind(names), 4 * count);
}

} // namespace
