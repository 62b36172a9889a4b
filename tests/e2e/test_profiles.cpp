// Sound profiles: export and import on the console, with the link down and
// with the simulated processor connected; the profile dialogs.
#include "ConsoleFixture.h"
#include "console/StripPicture.h"
#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "model/CellOrder.h"
#include "model/Profile.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sys/stat.h>

namespace {

// Each expected entry in w.messages is a numeric prefix, a colon and text that must match the
// console's character for character.
const std::string DataError = "3:The imported data errors.";
const std::string TypeError = "3:You import the files are not ZTM-4100 profile";
const std::string SizeError = "3:The file is larger than 4 MiB, too large for a ZTM-4100 profile.";

// Gives a distinct value for every table, memory and cell, so a value landing in the wrong cell
// shows up. For example, with int(t) = 0, m = 1 and i = 2: 5 + 3 + 26 = 34.
quint8 cellValue(ParamTable t, int m, int i) { return quint8((5 + 3 * m + 13 * i + 60 * int(t)) % 256); }

// Everything a profile carries, as the console shows it.
std::vector<std::string> profileState(const TestConsole &w)
{
    // Each entry is "name=value", so a failed comparison points straight at the key that differs.
    std::vector<std::string> s;
    const auto add = [&s](const std::string &name, const QString &v) { s.push_back(name + "=" + v.toStdString()); };
    forEachTableCell([&](ParamTable t, int m, int i) {
        add("cell" + std::to_string(int(t)) + "." + std::to_string(m) + "." + std::to_string(i),
            QString::number(w.tables.row(t, m)[size_t(i)].Value));
        return true;
    }, true);
    add("input", QString::number(w.inputSource()));
    add("ex", QString::number(w.C_FlagBar1->Value()));
    add("save", QString::number(w.Check1->Value()));
    add("mute", QString::number(w.C_OptionEx3[0]->Value()));
    add("lock", QString::number(w.C_OptionEx3[1]->Value()));
    add("mode", QString::number(w.GroupMode));
    add("groupStrip", QString::number(w.Picture7->isVisibleTo(&w)));
    // Only these boxes are compared; the others are left out.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}) {
        add("spin" + std::to_string(i), QString::number(w.VScroll1[size_t(i)]->value()));
        add("text" + std::to_string(i), w.Text1[size_t(i)]->text());
    }
    return s;
}

// And what else an import may touch.
std::vector<std::string> consoleState(const TestConsole &w)
{
    // Adds what a refused import must leave alone: FBX, the fader positions, the committed start
    // boxes and the active slot of each table.
    std::vector<std::string> s = profileState(w);
    s.push_back("fbx=" + std::to_string(w.C_FlagBar4->Value()));
    for (const C_ScrollBar *f : w.C_ScrollBar4)
        s.push_back("master=" + std::to_string(f->Value()));
    for (const C_ScrollBar *f : w.C_ScrollBar7)
        s.push_back("music=" + std::to_string(f->Value()));
    for (int i = 0; i < 9; ++i)
        s.push_back("committed=" + std::to_string(w.startBoxCommitted(i)));
    for (ParamTable t : AllParamTables)
        s.push_back("active=" + std::to_string(w.tables.activeSlot(t)));
    return s;
}

// Applies a work mode the way the console does: GroupMode is set first, then SwitchWorkMode runs
// with send set to -1.
void switchMode(TestConsole &w, quint8 mode)
{
    w.GroupMode = mode;
    qint16 send = -1;
    w.SwitchWorkMode(send);
}

// A console state far from the factory one.
void setDistinctState(TestConsole &w)
{
    forEachTableCell([&](ParamTable t, int m, int i) {
        w.tables.row(t, m)[size_t(i)].Value = cellValue(t, m, i);
        return true;
    }, true);
    w.setInputSource(2);
    w.C_FlagBar1->setValue(false);
    w.Check1->setValue(false);
    w.C_OptionEx3[0]->setValue(true);
    w.C_OptionEx3[1]->setValue(true);
    w.C_FlagBar4->setValue(true);
    switchMode(w, 1);
    // Each group of three boxes has a Min (3k), a Max (3k+1) and a spin (3k+2). For k = 1, boxes 3
    // and 4 get "5" and "60", and box 5 is set to 4.
    const char *limits[] = {"15", "70", "5", "60", "0", "77"};
    for (int k = 0; k < 3; ++k) {
        w.setStartLimitText(3 * k, QString::fromLatin1(limits[2 * k]));
        w.setStartLimitText(3 * k + 1, QString::fromLatin1(limits[2 * k + 1]));
        w.setStartSpinAndChange(3 * k + 2, 3 + k);
    }
    w.setStartSpinAndChange(9, 4);
    w.setStartSpinAndChange(10, 7);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

struct Profiles : testing::Test
{
    ConsoleFixture f {true};
    TestConsole &w = *f.w;
    QTemporaryDir dir;

    Profiles() { w.link->holdConnectionScan(); } // the link stays down unless a test connects

    // Creates or truncates the file in the temporary folder. EXPECT rather than ASSERT lets the
    // test go on and still report a failed open.
    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    void exportTo(const QString &path)
    {
        // The queued path answers the next profile dialog. With nothing queued the dialog counts
        // as cancelled, as later tests rely on.
        w.profilePaths.push_back(path);
        w.C_Button1_Click(3);
    }

    void importFrom(const QString &path)
    {
        w.profilePaths.push_back(path);
        w.C_Button1_Click(2);
    }
};

} // namespace

TEST_F(Profiles, RoundTripRestoresEveryValueButFbx)
{
    setDistinctState(w);
    const auto saved = profileState(w);
    exportTo(dir.filePath("mine")); // typed without the extension
    // The export added the profile extension to the typed name.
    const QString path = dir.filePath("mine.Sorrelvane");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(w.dialogs, std::vector<std::string> {"save"});

    // Factory values, mode 0 and FBX off move the console away from the saved state. The ASSERT_NE
    // proves the import has something to restore.
    w.LoadFactoryDefaults(0);
    switchMode(w, 0);
    w.C_FlagBar4->setValue(false);
    ASSERT_NE(profileState(w), saved);
    importFrom(path);
    EXPECT_EQ(profileState(w), saved);
    EXPECT_FALSE(w.C_FlagBar4->Value()); // FBX is saved, never loaded
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.beeps, 0);
    // The link is held down, so the import sends nothing.
    EXPECT_EQ(f.sp.sim.frameCount(), 0u);
    // The faders show the imported rows.
    EXPECT_EQ(w.C_ScrollBar7[1]->Value(), std::min<int>(cellValue(ParamTable::Music, w.CurrentGroup, 1), 40));
}

TEST_F(Profiles, FileWithOnlyTypeLoadsZerosAndDefaults)
{
    setDistinctState(w);
    // Only Type is present, so every other key takes zero or its default.
    importFrom(write("t.Sorrelvane", "[Main]\r\nType=ZTM-4100\r\n"));
    EXPECT_TRUE(w.messages.empty());
    forEachTableCell([&](ParamTable t, int m, int i) {
        EXPECT_EQ(w.tables.row(t, m)[size_t(i)].Value, 0);
        return true;
    }, true);
    EXPECT_EQ(w.inputSource(), 0);
    EXPECT_FALSE(w.C_FlagBar1->Value() || w.Check1->Value() || w.C_OptionEx3[0]->Value()
                 || w.C_OptionEx3[1]->Value());
    EXPECT_EQ(w.GroupMode, 0);
    EXPECT_TRUE(w.Picture8->isVisibleTo(&w));
    const int spins[] = {0, 80, 0, 0, 80, 0, 0, 80, 0, 0, 0};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(w.VScroll1[size_t(i)]->value(), spins[i]) << i;
    EXPECT_EQ(w.Text1[2]->text(), "MUS1");
    EXPECT_EQ(w.Text1[15]->text(), "GRP1");
}

TEST_F(Profiles, ProfilesOfAnotherKindChangeNothing)
{
    setDistinctState(w);
    const auto before = consoleState(w);
    // A folder bearing the profile extension must be refused like a bad file.
    QDir(dir.path()).mkdir("folder.Sorrelvane");
    // The files have, in turn, a type in the wrong case, no type, only another section, and no
    // content at all. Each is refused with TypeError and changes nothing.
    const QString refused[] = {
        write("a.Sorrelvane", "[Main]\r\nType=ztm-4100\r\nMusic0.0=1\r\n"),
        write("b.Sorrelvane", "[Main]\r\nMusic0.0=1\r\n"),
        write("c.Sorrelvane", "[Other]\r\nType=ZTM-4100\r\n"),
        write("d.Sorrelvane", ""),
        dir.filePath("folder.Sorrelvane"),
    };
    for (const QString &path : refused) {
        w.messages.clear();
        importFrom(path);
        EXPECT_EQ(w.messages, std::vector<std::string> {TypeError}) << path.toStdString();
        EXPECT_EQ(consoleState(w), before) << path.toStdString();
    }
    // No such file, or the dialog cancelled: nothing at all.
    w.messages.clear();
    // Neither a missing file nor a cancelled dialog says or changes anything.
    importFrom(dir.filePath("none.Sorrelvane"));
    w.C_Button1_Click(2);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(consoleState(w), before);
}

TEST_F(Profiles, DataErrorsLeaveTheConsoleAsItWas)
{
    setDistinctState(w);
    const auto before = consoleState(w);
    // Valid keys before the bad one would each change the console.
    const QByteArray good = "[Main]\r\nType=ZTM-4100\r\nMusic0.0=1\r\nSAVEMODE=1\r\nGROUPCONTROL=0\r\nVOL0.0=2\r\n";
    // The values are out of range, empty, not numbers or negative, and some keys have indexes the
    // profile lacks.
    const char *bad[] = {"Music3.3=300", "Mic30.0=", "Eff7.12=x", "INPUTSELECT=-1", "EX=on", "LOCK=",
                         "VOL0.1=81", "VOL1.0=", "VOL2.2=8", "VOL10=9", "VOL9=-1"};
    for (const char *line : bad) {
        w.messages.clear();
        // The bad line comes after valid keys. An unchanged console therefore proves the whole
        // file is checked before anything is applied.
        importFrom(write("bad.Sorrelvane", good + line + "\r\n"));
        EXPECT_EQ(w.messages, std::vector<std::string> {DataError}) << line;
        EXPECT_EQ(consoleState(w), before) << line;
    }
}

// Damaged and hostile files: each loads what the profile it amounts to holds,
// or is refused with its message and changes nothing; none hangs.
TEST_F(Profiles, DamagedAndHostileFilesLoadWhatTheyHoldOrChangeNothing)
{
    const QString fullPath = dir.filePath("full.Sorrelvane");
    // Exporting the factory state gives a complete profile for the cases to alter.
    exportTo(fullPath); // the factory state
    const QByteArray full = fileBytes(fullPath);
    // Inserts lines just ahead of the first occurrence of key in the full profile.
    const auto before = [&](const char *key, const QByteArray &lines) {
        QByteArray text = full;
        return text.insert(full.indexOf(key), lines);
    };
    std::mt19937 rng(3);
    QByteArray binary; // no line breaks, '=' or '[': never a key or a section
    // 50 lines of 80 random characters each; the seed 3 makes them the same on every run.
    for (int line = 0; line < 50; ++line) {
        for (int i = 0; i < 80; ++i) {
            char c;
            do
                c = char(rng());
            while (c == '\r' || c == '\n' || c == '=' || c == '[');
            binary += c;
        }
        binary += "\r\n";
    }
    QByteArray manyKeys;
    // 100,000 keys the profile does not know, all of which must be passed over.
    for (int i = 0; i < 100000; ++i)
        manyKeys += "Key" + QByteArray::number(i) + '=' + QByteArray::number(i) + "\r\n";
    // Everything is lower-cased, then the type value is restored. Section and key names in lower
    // case must still be found.
    QByteArray lowered = full.toLower();
    lowered.replace("ztm-4100", "ZTM-4100");
    QByteArray nuls = full;
    // The length 5 is given because the NUL would otherwise end the literal early.
    nuls.replace("\r\n", QByteArray("\0\x01\xff\r\n", 5));
    QByteArray type = full;
    // A UTF-8 no-break space after the type makes it a different type, which is refused.
    type.replace("ZTM-4100", "ZTM-4100\xc2\xa0");
    // Pads with line feeds to exactly size bytes. This tests the 4 MiB cap at its edge and one
    // byte past it.
    const auto paddedTo = [&](qsizetype size) { return full + QByteArray(size - full.size(), '\n'); };
    constexpr qsizetype cap = 4 * 1024 * 1024;

    struct Case
    {
        const char *name;
        QByteArray text;
        QByteArray meaning; // a clean profile holding the same, when it loads
        std::string message;
    };
    const Case cases[] = {
        {"cut inside a key", full.left(full.indexOf("Eff3.7=") + 5), full.left(full.indexOf("Eff3.7=")), {}},
        {"binary lines", before("Music0.0=", binary), full, {}},
        {"NUL bytes after every line", nuls, full, {}},
        {"a line of 1 MB", before("Music0.0=", QByteArray(1 << 20, 'x') + "\r\n"), full, {}},
        {"a value of 1 MB", before("Music0.0=", "Music0.0=" + QByteArray(1 << 20, '1') + "\r\n"), {}, DataError},
        {"100,000 other keys", before("Mic0.0=", manyKeys), full, {}},
        {"duplicates after the first", before("Music0.1=", "Music0.0=300\r\nType=other\r\n") + "[Main]\r\nEX=x\r\n",
         full, {}},
        {"a duplicate before the first", before("Music0.0=", "Music0.0=300\r\n"), {}, DataError},
        {"other letter cases", lowered, full, {}},
        {"non-ASCII lines", before("Mic0.0=", "; \xd0\x9a\xd0\xbb\r\n\xe9\x9f\xb3=5\r\n\xc4\xe3=\xba\xc3\r\n"), full, {}},
        {"a non-ASCII digit", before("Music0.0=", "Music0.0=\xef\xbc\x95\r\n"), {}, DataError},
        {"a non-ASCII type", type, {}, TypeError},
        {"a byte-order mark", "\xEF\xBB\xBF" + full, full, {}},
        {"blank lines up to the size cap", paddedTo(cap), full, {}},
        {"one byte over the size cap", paddedTo(cap + 1), {}, SizeError},
    };
    // Every import starts from the same distinct state, so cases cannot affect each other.
    const auto importText = [&](const QByteArray &text) {
        setDistinctState(w);
        w.messages.clear();
        importFrom(write("h.Sorrelvane", text));
        return consoleState(w);
    };
    setDistinctState(w);
    const auto unchanged = consoleState(w);
    for (const Case &c : cases) {
        const auto state = importText(c.text);
        if (c.message.empty()) {
            EXPECT_TRUE(w.messages.empty()) << c.name;
            // The state must differ from the starting one, so a file that loaded nothing cannot
            // pass by matching an equally empty meaning.
            EXPECT_NE(state, unchanged) << c.name;
            EXPECT_EQ(state, importText(c.meaning)) << c.name;
        } else {
            EXPECT_EQ(w.messages, std::vector<std::string> {c.message}) << c.name;
            EXPECT_EQ(state, unchanged) << c.name;
        }
    }

    // A FIFO and a device are no profiles; nothing waits on them.
    const QString fifo = dir.filePath("fifo.Sorrelvane");
    // A FIFO with no writer would block a plain read. The import must refuse it without waiting.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("zero.Sorrelvane");
    // A link to /dev/zero, which never ends.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString &path : {fifo, device}) {
        setDistinctState(w);
        w.messages.clear();
        importFrom(path);
        EXPECT_EQ(w.messages, std::vector<std::string> {TypeError}) << path.toStdString();
        EXPECT_EQ(consoleState(w), unchanged) << path.toStdString();
    }
    // Nor is a FIFO written over as one.
    w.messages.clear();
    // The export says one thing and leaves the FIFO in place rather than replacing it with a
    // regular file.
    exportTo(fifo);
    EXPECT_EQ(w.messages.size(), 1u);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Profiles, AnyOtherWorkModeTextSelectsGroupModeAndIsSavedAsOne)
{
    // GROUPCONTROL=2 is neither 0 nor 1. It selects group mode and shows the group strip.
    importFrom(write("g.Sorrelvane", "[Main]\r\nType=ZTM-4100\r\nGROUPCONTROL=2\r\n"));
    EXPECT_EQ(w.GroupMode, 1);
    EXPECT_TRUE(w.Picture7->isVisibleTo(&w));
    const QString out = dir.filePath("out.SORRELVANE"); // the extension in another case is kept
    exportTo(out);
    // The value is read back from the exported file; "none" would mean the key was never written.
    EXPECT_EQ(Ini_Oper(out, ProfileSection).ReadIniValue("GROUPCONTROL", {}, "none"), "1");
    EXPECT_FALSE(QFile::exists(out + ".Sorrelvane"));
}

TEST_F(Profiles, KeysAndSectionsInAnotherCaseAndWithSpacesAreFound)
{
    // The file has a comment line, spaces and a tab around names and values, keys in other cases
    // and a second main section in capitals.
    importFrom(write("w.Sorrelvane", "; written elsewhere\n[ main ]\n type = ZTM-4100 \nMUSIC0.0 = 7\n  mic30.0=\t8\n"
                                     "vol0.1 = 60 \ninputselect=3\n[MAIN]\nMusic0.1=9\n"));
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.tables.MusicParams[0][0].Value, 7);
    EXPECT_EQ(w.tables.Mic3Params[0][0].Value, 8);
    EXPECT_EQ(w.tables.MusicParams[0][1].Value, 0); // only the first section of a name counts
    // VOL0.1 sets the first Max box's spin.
    EXPECT_EQ(w.VScroll1[1]->value(), 60);
    EXPECT_EQ(w.inputSource(), 3);
}

// The export's values go into the file's text in memory and the file is
// replaced once; the result is what one write per value would give.
TEST_F(Profiles, SavingIntoAnExistingProfileKeepsEverythingElse)
{
    // The file holds a comment, a section before and after, a lower-case main section, an unknown
    // key, a line ending with a bare line feed and no final line break.
    const QByteArray old = "; my notes\r\n[Other]\r\nx=1\r\n[main]\r\nType=old\r\nmine=keep\r\nMusic0.0=9\n"
                           "[Tail]\r\ny=2";
    const QString path = write("old.Sorrelvane", old);
    const QString replay = write("replay.Sorrelvane", old);
    setDistinctState(w);
    exportTo(path);
    EXPECT_TRUE(w.messages.empty());

    // The replay writes each profile key one call at a time into an identical copy. Equal bytes
    // show that the single rewrite matches per-key writes.
    const Ini_Oper saved(path, ProfileSection);
    for (const auto &entry : profileEntries(ProfileData {}))
        ASSERT_TRUE(platform::writePrivateProfileString(
            "Main", entry.first, saved.ReadIniValue(entry.first, {}, "<missing>"), replay));
    const QByteArray text = fileBytes(path);
    EXPECT_EQ(text, fileBytes(replay));
    // The order, the unknown key and the other sections are kept. Type is replaced where it stood.
    EXPECT_TRUE(text.startsWith("; my notes\r\n[Other]\r\nx=1\r\n[main]\r\nType=ZTM-4100\r\nmine=keep\r\nMusic0.0="));
    // New keys go at the end of the main section, ahead of [Tail]. VOL9 is 4, from
    // setStartSpinAndChange(9, 4).
    EXPECT_TRUE(text.endsWith("VOL9=4\r\n[Tail]\r\ny=2"));
    EXPECT_EQ(saved.ReadIniValue("Music0.0", {}, {}), QByteArray::number(cellValue(ParamTable::Music, 0, 0)));
}

TEST_F(Profiles, ASaveThatFailsLeavesTheFileAndSaysSo)
{
    const QByteArray old = "[Main]\r\nType=ZTM-4100\r\nMusic0.0=9\r\n";
    const QString path = write("ro.Sorrelvane", old);
    // Mode 0444 makes the file read-only, so the save must fail.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    exportTo(path);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(w.beeps, 1);
    EXPECT_EQ(w.messages, std::vector<std::string> {"3:The profile could not be saved to " + path.toStdString() + "."});

    // A folder that does not exist: no file appears.
    const QString lost = dir.filePath("no/such.Sorrelvane");
    // A path inside a folder that does not exist fails too: a second beep, and no file appears.
    exportTo(lost);
    EXPECT_FALSE(QFile::exists(lost));
    EXPECT_EQ(w.beeps, 2);

    // Cancelled: nothing written, nothing said.
    w.C_Button1_Click(3);
    EXPECT_EQ(w.beeps, 2);
    EXPECT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"ro.Sorrelvane"});
}

// With the link up the import sends the work mode and the active memories,
// then synchronises: the switches shown are the processor's.
TEST_F(Profiles, ImportWithTheLinkUpSendsAndSynchronises)
{
    // A fast receive poll and a resumed scan let the fixture connect.
    w.link->startReceivePoll(1);
    w.link->resumeConnectionScan();
    ASSERT_TRUE(f.waitConnected());
    f.sp.sim.clearFrames();
    // The processor's mute and input differ from the file's MUTE=1 and INPUTSELECT=1. After the
    // synchronisation, the console must show the processor's values.
    f.sp.sim.setValue(0x07, 0, 0, 0); // mute off
    f.sp.sim.setValue(0x0C, 0, 0, 3); // input OPT
    importFrom(write("up.Sorrelvane", "[Main]\r\nType=ZTM-4100\r\nMusic0.0=5\r\nMUTE=1\r\nINPUTSELECT=1\r\n"));

    const auto frames = f.framesHex();
    // The import sends 69 frames, then the synchronisation 78. Frame 69 is the synchronisation's
    // first.
    ASSERT_EQ(frames.size(), 69u + 78u);
    EXPECT_EQ(frames[0], "CD 02 0E 00 00 00");
    EXPECT_EQ(frames[1], "CD 02 0D 00 00 00");
    EXPECT_EQ(frames[2], "CD 02 00 00 07 05");
    EXPECT_EQ(frames[69], "CD 01 0E 00 00 00");
    EXPECT_EQ(frames.back(), "CD 01 0C 00 00 00");
    EXPECT_FALSE(w.C_OptionEx3[0]->Value());
    EXPECT_EQ(w.inputSource(), 3);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.isEnabled());
}

// The import commits the profile's Min and Max through the start boxes,
// against what the boxes hold, typed texts included; a text the boxes would
// refuse refuses the whole file before anything changes.
TEST_F(Profiles, ImportCommitsStartLimitsThroughTheBoxes)
{
    struct Case
    {
        const char *name;
        int min, max;                   // the music limits committed first
        const char *typedMin, *typedMax; // then typed into the boxes, or null
        QByteArray vol0, vol1;          // the profile's Min and Max
        bool taken;
        const char *minText;
        int minSpin;
        const char *maxText;
        int maxSpin;
    };
    const Case cases[] = {
        {"numbers in other spellings", 20, 80, nullptr, nullptr, "+5", "07", true, "5", 5, "7", 7},
        {"a Min above the Max that stands is held to it", 10, 25, nullptr, nullptr, "30", "60", true,
         "25", 25, "60", 60},
        {"a Min is held to a typed Max", 20, 80, nullptr, "30", "35", "79", true, "30", 30, "79", 79},
        {"a typed Max with a space holds the Min", 20, 80, nullptr, " 9", "20", "80", true, "9", 9, "80", 80},
        {"a typed Min is replaced", 20, 80, "x", nullptr, "10", "50", true, "10", 10, "50", 50},
        {"07 over a Min of 7 keeps its text", 7, 80, nullptr, nullptr, "07", "80", true, "07", 7, "80", 80},
        {"a Min of 100 is held to the Max box", 20, 80, nullptr, nullptr, "100", "80", true, "80", 80, "80", 80},
        {"a Max under the Min takes it", 20, 30, nullptr, nullptr, "35", "5", true, "30", 30, "30", 30},
        {"a Max of -1 takes the Min", 20, 80, nullptr, nullptr, "0", "-1", true, "0", 0, "0", 0},
        {"a Min of 200 with no Max number to hold it to", 20, 80, nullptr, "", "200", "80", false,
         "20", 20, "", 80},
        {"a Min that is no number", 20, 80, nullptr, nullptr, "x", "80", false, "20", 20, "80", 80},
        {"an empty Min", 20, 80, nullptr, nullptr, "", "80", false, "20", 20, "80", 80},
        {"a Min of -1", 20, 80, nullptr, nullptr, "-1", "80", false, "20", 20, "80", 80},
        {"a Max of 81", 20, 80, nullptr, nullptr, "0", "81", false, "20", 20, "80", 80},
        {"a Max of 95 over a typed Min", 20, 80, "35", nullptr, "5", "95", false, "35", 20, "80", 80},
        {"a Max of 200", 20, 80, nullptr, nullptr, "0", "200", false, "20", 20, "80", 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.LoadFactoryDefaults(0);
        // The Max is committed first, so the Min is checked against the case's Max rather than the
        // previous one.
        w.setStartLimitText(1, QString::number(c.max));
        w.setStartLimitText(0, QString::number(c.min));
        if (c.typedMin)
            w.Text1[0]->setText(QString::fromLatin1(c.typedMin));
        if (c.typedMax)
            w.Text1[1]->setText(QString::fromLatin1(c.typedMax));
        // The state is taken after typing, so a refused import must keep the typed texts too.
        const auto before = consoleState(w);
        w.messages.clear();
        importFrom(write("s.Sorrelvane", "[Main]\r\nType=ZTM-4100\r\nVOL0.0=" + c.vol0 + "\r\nVOL0.1=" + c.vol1 + "\r\n"));
        if (c.taken)
            EXPECT_TRUE(w.messages.empty());
        else {
            EXPECT_EQ(w.messages, std::vector<std::string> {DataError});
            EXPECT_EQ(consoleState(w), before);
        }
        // The box texts and spins are checked whether the file was taken or refused.
        EXPECT_EQ(w.Text1[0]->text(), QString::fromLatin1(c.minText));
        EXPECT_EQ(w.VScroll1[0]->value(), c.minSpin);
        EXPECT_EQ(w.Text1[1]->text(), QString::fromLatin1(c.maxText));
        EXPECT_EQ(w.VScroll1[1]->value(), c.maxSpin);
    }
}

TEST_F(Profiles, ProfileDialogsOpenInTheProgramsFolderShowingProfiles)
{
    struct Seen
    {
        QString title;
        QStringList filters;
        QString folder;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
        bool confirmOverwrite = false;
        // "?" ensures that an unread suffix cannot pass as the expected empty one.
        QString suffix = QStringLiteral("?");
    };
    // Answers the next file dialog with a name, or cancels it.
    const auto answer = [](Seen &seen, const QString &name) {
        // A zero-time single shot runs inside the dialog's modal loop, once the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&seen, name] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Overwrite is confirmed unless DontConfirmOverwrite is set.
            seen = {d->windowTitle(), d->nameFilters(), d->directory().absolutePath(), d->acceptMode(),
                    d->fileMode(), !d->testOption(QFileDialog::DontConfirmOverwrite), d->defaultSuffix()};
            if (name.isEmpty()) {
                d->reject();
                return;
            }
            d->selectFile(name);
            // Calling by name through the meta-object system reaches the dialog's accept slot from
            // outside the class.
            QMetaObject::invokeMethod(d, "accept");
        });
    };
    // The dialogs must open in the folder holding the program itself.
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    const QString typed = dir.filePath("new");

    // The typed name need not exist, and no extension is added to it.
    const struct
    {
        std::function<QString()> show;
        const char *title;
        QFileDialog::AcceptMode mode;
    } dialogs[] = {
        {[this] { return w.MainFrm_Big::ShowOpenProfileDialog(); }, "View profile", QFileDialog::AcceptOpen},
        {[this] { return w.MainFrm_Big::ShowSaveProfileDialog(); }, "Save profile", QFileDialog::AcceptSave},
    };
    for (const auto &dialog : dialogs) {
        Seen seen;
        answer(seen, typed);
        EXPECT_EQ(dialog.show(), typed);
        EXPECT_EQ(seen.title, dialog.title);
        EXPECT_EQ(seen.filters, QStringList {"Sound Profile (*.Sorrelvane)"});
        EXPECT_EQ(seen.folder, programFolder);
        EXPECT_EQ(seen.mode, dialog.mode);
        EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);
        EXPECT_EQ(seen.suffix, "");
        EXPECT_TRUE(seen.confirmOverwrite); // asked on save only
    }

    // A cancelled open dialog returns an empty path.
    Seen cancelled;
    answer(cancelled, {});
    EXPECT_EQ(w.MainFrm_Big::ShowOpenProfileDialog(), "");
}
