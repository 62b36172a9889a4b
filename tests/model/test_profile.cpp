/*
 * Tests the order in which table cells are visited, profile file names and key order, INI reading
 * through Ini_Oper, and checkProfile. checkProfile turns a profile's Main section into
 * ProfileData, or refuses the whole file. The ProfileFiles fixture writes text into a file in a
 * temporary folder. Its check() wraps the given keys in a valid Type header and passes them to
 * checkProfile along with the start boxes as they stand. The start-limit rules of commitStartLimit
 * are tested both directly and through imports. A seeded random test checks that whatever is taken
 * stays in range.
 */
#include "model/CellOrder.h"
#include "model/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

struct ProfileFiles : testing::Test
{
    QTemporaryDir dir;

    // Each call overwrites the file; without a name, all calls share p.Sorrelvane.
    QString write(const QByteArray &text, const QString &name = QStringLiteral("p.Sorrelvane"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }

    // A profile holding "Type" and the given keys of section Main.
    QString profile(const std::map<QByteArray, QByteArray> &keys)
    {
        // These lines end in CR LF; other tests also use a bare LF.
        QByteArray text = "[Main]\r\nType=ZTM-4100\r\n";
        for (const auto &[k, v] : keys)
            text += k + '=' + v + "\r\n";
        return write(text);
    }

    // nullopt means checkProfile refused the file. start holds the three start boxes as they stand
    // before the import.
    std::optional<ProfileData> check(const std::map<QByteArray, QByteArray> &keys,
                                     const std::array<StartLimitPair, 3> &start = {})
    {
        return checkProfile(Ini_Oper(profile(keys), ProfileSection), start);
    }
};

} // namespace

TEST(CellOrder, VisitsTheCellsOfReadUploadAndProfileInOrder)
{
    // used visits only the cells each memory uses, while all visits every cell of every row.
    std::vector<std::tuple<ParamTable, int, int>> used, all;
    forEachTableCell([&](ParamTable t, int m, int i) { used.emplace_back(t, m, i); return true; }, false);
    forEachTableCell([&](ParamTable t, int m, int i) { all.emplace_back(t, m, i); return true; }, true);
    // 520 = Music 8 × 36 (288) + Mic 8 × 8 (64) + Mic3 8 × 9 (72) + Effect 4 × 11 + 4 × 13 (96).
    // all counts 13 effect cells in every memory, which gives 528.
    ASSERT_EQ(used.size(), 520u);
    ASSERT_EQ(all.size(), 528u);
    using C = std::tuple<ParamTable, int, int>;
    EXPECT_EQ(used[0], C(ParamTable::Music, 0, 0));
    EXPECT_EQ(used[287], C(ParamTable::Music, 7, 35));
    // After Music, each memory gives its 8 Mic cells and then its 9 Mic3 cells, 17 per memory,
    // before the next memory starts.
    EXPECT_EQ(used[288 + 7], C(ParamTable::Mic, 0, 7));
    EXPECT_EQ(used[288 + 8], C(ParamTable::Mic3, 0, 0));
    EXPECT_EQ(used[288 + 17], C(ParamTable::Mic, 1, 0));
    // Effect starts at 424 = 288 + 8 × 17. With 11 cells in memory 0, memory 1 begins at 424 + 11,
    // and memory 4 begins at 424 + 44 = 468.
    EXPECT_EQ(used[424 + 10], C(ParamTable::Effect, 0, 10));
    EXPECT_EQ(used[424 + 11], C(ParamTable::Effect, 1, 0));
    EXPECT_EQ(used[468], C(ParamTable::Effect, 4, 0));
    EXPECT_EQ(used[519], C(ParamTable::Effect, 7, 12));
    EXPECT_EQ(all[424 + 12], C(ParamTable::Effect, 0, 12));

    int visits = 0;
    // A callback that returns false stops the walk at once, and the walk then returns false.
    EXPECT_FALSE(forEachTableCell([&](ParamTable, int, int) { return ++visits < 100; }, false));
    EXPECT_EQ(visits, 100);
}

TEST(ProfileNames, ExtensionIsAppendedUnlessPresentInAnyCase)
{
    // The suffix counts only at the end of the name, in any case. A name that is just the suffix
    // already has it.
    EXPECT_EQ(withProfileExtension("/a/b"), "/a/b.Sorrelvane");
    EXPECT_EQ(withProfileExtension("/a/b.sorrelvane"), "/a/b.sorrelvane");
    EXPECT_EQ(withProfileExtension("/a/b.SORRELVANE"), "/a/b.SORRELVANE");
    EXPECT_EQ(withProfileExtension("/a/b.Sorrelvane.txt"), "/a/b.Sorrelvane.txt.Sorrelvane");
    EXPECT_EQ(withProfileExtension("x"), "x.Sorrelvane");
    EXPECT_EQ(withProfileExtension(".sorrelvane"), ".sorrelvane");
}

TEST(ProfileNames, KeysAreWrittenInOrder)
{
    ProfileData d;
    d.tables.MicParams[3][0].Value = 5;
    d.tables.Mic3Params[0][0].Value = 6;
    d.tables.EffectParams[1][12].Value = 7;
    d.inputSource = 4;
    d.ex = true;
    d.groupMode = 2;
    d.fbx = true;
    d.minText = {"1", "2", "3"};
    d.maxText = {"70", "71", "72"};
    d.startMemory = {4, 5, 6};
    d.mic3StartMemory = 7;
    d.startGroup = 3;
    const auto entries = profileEntries(d);
    // 547 = the Type key + the 528 cells of the full walk + 18 trailing keys. The keys must stay
    // unique even when case is ignored.
    ASSERT_EQ(entries.size(), 547u);
    std::set<QByteArray> keys;
    for (const auto &e : entries)
        keys.insert(e.first.toLower());
    EXPECT_EQ(keys.size(), 547u);

    using E = std::pair<QByteArray, QByteArray>;
    EXPECT_EQ(entries[0], E("Type", "ZTM-4100"));
    EXPECT_EQ(entries[1], E("Music0.0", "0"));
    EXPECT_EQ(entries[288], E("Music7.35", "0"));
    EXPECT_EQ(entries[289], E("Mic0.0", "0"));
    // Entries follow the full walk, so Mic3.0 (Mic memory 3, cell 0) is at 289 + 3 × 17. Mic30.0
    // (Mic3 memory 0, cell 0) comes right after the 8 Mic cells, at 297.
    EXPECT_EQ(entries[289 + 3 * 17], E("Mic3.0", "5"));
    EXPECT_EQ(entries[297], E("Mic30.0", "6"));
    EXPECT_EQ(entries[425], E("Eff0.0", "0"));
    // Unused effect cells are written too, so Eff1.12 lies at 425 + 13 + 12.
    EXPECT_EQ(entries[425 + 25], E("Eff1.12", "7"));
    // The tail holds the flags as 0 or 1, then each volume's Min text, Max text and start memory,
    // then VOL10 for the Mic3 start memory and VOL9 for the start group.
    const std::vector<E> tail(entries.begin() + 529, entries.end());
    EXPECT_EQ(tail, (std::vector<E> {
                        {"INPUTSELECT", "4"}, {"EX", "1"}, {"SAVEMODE", "0"}, {"GROUPCONTROL", "2"},
                        {"FBX", "1"}, {"MUTE", "0"}, {"LOCK", "0"},
                        {"VOL0.0", "1"}, {"VOL0.1", "70"}, {"VOL0.2", "4"},
                        {"VOL1.0", "2"}, {"VOL1.1", "71"}, {"VOL1.2", "5"},
                        {"VOL2.0", "3"}, {"VOL2.1", "72"}, {"VOL2.2", "6"},
                        {"VOL10", "7"}, {"VOL9", "3"},
                    }));
}

TEST_F(ProfileFiles, IniValuesReadAsThePlatformGivesThem)
{
    const QByteArray longValue(300, '7');
    const Ini_Oper ini(write("[Main]\r\nempty=\r\nquoted=\"\"\r\n spaced =  a b  \r\nlong=" + longValue
                             + "\r\n[Other]\r\nk=other\r\n"),
                       "Main");
    // An empty value and a quoted empty value both read as empty, while an absent key gives the
    // default.
    EXPECT_EQ(ini.ReadIniValue("empty", {}, "d"), "");
    EXPECT_EQ(ini.ReadIniValue("quoted", {}, "d"), "");
    EXPECT_EQ(ini.ReadIniValue("absent", {}, "d"), "d");
    // Key names match in any case, and spaces around keys and values are dropped.
    EXPECT_EQ(ini.ReadIniValue("SPACED", {}, "d"), "a b");
    // Values are cut to 249 characters.
    EXPECT_EQ(ini.ReadIniValue("long", {}, "d"), longValue.left(249));
    EXPECT_EQ(ini.ReadIniValue("k", {}, "d"), "d");
    // The second argument names another section to read from instead of the Main section the
    // reader was built with.
    EXPECT_EQ(ini.ReadIniValue("k", "other", "d"), "other");
    EXPECT_EQ(ini.ReadIniValue("k", "missing", "d"), "d");
    // A missing file gives the default.
    EXPECT_EQ(Ini_Oper(dir.filePath("none"), "Main").ReadIniValue("k", {}, "d"), "d");
}

// Missing keys are told apart without comparing with the path, so a long
// path, or a value that happens to be the path's text, reads right.
TEST_F(ProfileFiles, LongPathsReadDefaultsAndValues)
{
    // A 200-character folder name and a 200-character file name make a path of over 400
    // characters, and the file then holds that path as its own value.
    QString name(200, QLatin1Char('n'));
    QDir(dir.path()).mkpath(name);
    const QString path = write("", name + QLatin1Char('/') + QString(200, QLatin1Char('p')));
    ASSERT_GT(path.size(), 400);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Main]\r\nk=" + path.toLocal8Bit() + "\r\n");
    f.close();
    const Ini_Oper ini(path, "Main");
    // An absent key still gives the default, and a value equal to the path reads back as that
    // value, cut to 249 characters.
    EXPECT_EQ(ini.ReadIniValue("absent", {}, "d"), "d");
    EXPECT_EQ(ini.ReadIniValue("k", {}, "d"), path.toLocal8Bit().left(249));
}

TEST_F(ProfileFiles, TypeMustBeTheModelExactly)
{
    // The section and the key match in any case and the value is trimmed, but the value itself
    // must be exactly ZTM-4100.
    EXPECT_TRUE(isConsoleProfile(Ini_Oper(write("[main]\ntype = ZTM-4100 \n"), ProfileSection)));
    for (const QByteArray &text : {QByteArray("[Main]\nType=ztm-4100\n"), QByteArray("[Main]\nKind=ZTM-4100\n"),
                                   QByteArray("[Other]\nType=ZTM-4100\n"), QByteArray("[Main]\nType=\n"),
                                   QByteArray()})
        EXPECT_FALSE(isConsoleProfile(Ini_Oper(write(text), ProfileSection))) << text.constData();
}

TEST_F(ProfileFiles, OnlyTypeGivesTheDefaults)
{
    std::array<StartLimitPair, 3> start;
    // The standing start boxes do not carry over: a profile without VOL keys ends with Min 0, Max
    // 80 and start memory 0 for each volume.
    start[0] = {"30", "40", 30, 40};
    const auto d = check({}, start);
    ASSERT_TRUE(d);
    // Every stored cell comes out 0, including effect cells that no memory uses.
    forEachTableCell([&](ParamTable t, int m, int i) {
        EXPECT_EQ(d->tables.row(t, m)[size_t(i)].Value, 0);
        return true;
    }, true);
    EXPECT_EQ(d->inputSource, 0);
    EXPECT_FALSE(d->ex || d->saveMode || d->mute || d->lock);
    EXPECT_EQ(d->groupMode, 0);
    EXPECT_EQ(d->minText, (std::array<QString, 3> {"0", "0", "0"}));
    EXPECT_EQ(d->maxText, (std::array<QString, 3> {"80", "80", "80"}));
    EXPECT_EQ(d->startMemory, (std::array<int, 3> {0, 0, 0}));
    EXPECT_EQ(d->mic3StartMemory, 0);
    EXPECT_EQ(d->startGroup, 0);
}

// What one key's text gives: the value taken, or a data error (-1).
struct KeyCase
{
    const char *key;
    const char *text;
    // The expected value -1 stands for a refused profile.
    int expected;
};

// A key not listed here gives -2, so a misspelt case fails instead of matching.
int taken(const ProfileData &d, const QByteArray &key)
{
    if (key == "Music2.5") return d.tables.MusicParams[2][5].Value;
    if (key == "Mic3.0") return d.tables.MicParams[3][0].Value;
    if (key == "Mic30.0") return d.tables.Mic3Params[0][0].Value;
    if (key == "Eff0.11") return d.tables.EffectParams[0][11].Value;
    if (key == "INPUTSELECT") return d.inputSource;
    if (key == "EX") return d.ex;
    if (key == "SAVEMODE") return d.saveMode;
    if (key == "MUTE") return d.mute;
    if (key == "LOCK") return d.lock;
    if (key == "GROUPCONTROL") return d.groupMode;
    if (key == "VOL1.2") return d.startMemory[1];
    if (key == "VOL9") return d.startGroup;
    if (key == "VOL10") return d.mic3StartMemory;
    if (key == "VOL0.0") return d.minText[0].toInt();
    if (key == "VOL0.1") return d.maxText[0].toInt();
    return -2;
}

TEST_F(ProfileFiles, EachValueIsTakenOrRefused)
{
    // Cell values take 0 to 255 after rounding half to even: 12.5 gives 12, 13.5 gives 14, and
    // 255.5 gives 256 and is refused. Exponents are accepted, but hex, inner spaces and inf are
    // refused. INPUTSELECT takes any number from 0 up. Flags take any number and store whether it
    // is nonzero, and GROUPCONTROL is 0 only for the text 0. Start memories take 0 to 7 after
    // rounding. Min texts must be whole numbers, and Max texts may not go above 80; a leading + or
    // space is allowed.
    const KeyCase cases[] = {
        {"Music2.5", "255", 255}, {"Music2.5", "300", -1}, {"Music2.5", "", -1}, {"Music2.5", "abc", -1},
        {"Music2.5", "12.5", 12}, {"Music2.5", "13.5", 14}, {"Music2.5", "255.5", -1}, {"Music2.5", "255.4", 255},
        {"Music2.5", "-0.4", 0}, {"Music2.5", "-1", -1}, {"Music2.5", "1e2", 100}, {"Music2.5", "0x10", -1},
        {"Music2.5", "5 5", -1}, {"Music2.5", "inf", -1},
        {"Mic3.0", "5", 5}, {"Mic30.0", "6", 6}, {"Eff0.11", "9", 9},
        {"INPUTSELECT", "3", 3}, {"INPUTSELECT", "9", 9}, {"INPUTSELECT", "2.5", 2}, {"INPUTSELECT", "-1", -1},
        {"INPUTSELECT", "", -1},
        {"EX", "2", 1}, {"EX", "0.0", 0}, {"EX", "x", -1}, {"SAVEMODE", "-3", 1}, {"MUTE", "", -1},
        {"LOCK", "1", 1},
        {"GROUPCONTROL", "2", 1}, {"GROUPCONTROL", "", 1}, {"GROUPCONTROL", "00", 1}, {"GROUPCONTROL", "0", 0},
        {"VOL1.2", "7", 7}, {"VOL1.2", "8", -1}, {"VOL1.2", "6.6", 7}, {"VOL1.2", "", -1},
        {"VOL9", "-1", -1}, {"VOL9", "2", 2}, {"VOL10", "7.4", 7},
        {"VOL0.0", "95", 95}, {"VOL0.0", "", -1}, {"VOL0.0", "x", -1}, {"VOL0.0", "5.0", -1},
        {"VOL0.1", "81", -1}, {"VOL0.1", "100", -1}, {"VOL0.1", "+80", 80}, {"VOL0.1", " 7", 7},
    };
    for (const KeyCase &c : cases) {
        // Each case is a profile of its own, holding just that key after Type.
        const auto d = check({{c.key, c.text}});
        EXPECT_EQ(d ? taken(*d, c.key) : -1, c.expected) << c.key << "=" << c.text;
    }
}

// The start boxes' commit on plain values.
TEST(StartLimits, CommitFollowsTheBoxRules)
{
    using enum StartCommit;
    struct Case
    {
        StartLimitPair before;
        bool isMax;
        QString text;
        StartCommit done;
        StartLimitPair after;
    };
    const Case cases[] = {
        // numbers, not texts, are compared
        {{"0", "80", 0, 80}, false, "9", Changed, {"9", "80", 9, 80}},
        {{"9", "80", 9, 80}, true, "10", Changed, {"9", "10", 9, 10}},
        // a Max below Min is raised to it
        {{"20", "80", 20, 80}, true, "5", Changed, {"20", "20", 20, 20}},
        // the Min is held to the Max box's text, committed or not
        {{"0", "30", 0, 80}, false, "50", Changed, {"30", "30", 30, 80}},
        {{"0", "80", 0, 80}, false, "95", Changed, {"80", "80", 80, 80}},
        // an unchanged spin value keeps the text as typed, or as held
        {{"7", "80", 7, 80}, false, "07", Kept, {"07", "80", 7, 80}},
        {{"5", "80", 5, 80}, false, "07", Changed, {"7", "80", 7, 80}},
        {{"30", "30", 30, 30}, true, "5", Kept, {"30", "30", 30, 30}},
        // a Min text that is not a number is not held, and is refused
        {{"5", "80", 5, 80}, false, "", Refused, {"", "80", 5, 80}},
        // the Max text is not compared when the Min text is no number; the spin box still is
        {{"x", "80", 40, 80}, true, "20", Changed, {"x", "40", 40, 40}},
        // ... also when that leaves the Max spin box where it stood
        {{"x", "40", 40, 40}, true, "20", Changed, {"x", "40", 40, 40}},
        {{"0", "80", 0, 80}, true, "81", Refused, {"0", "81", 0, 80}},
        {{"0", "80", 0, 80}, false, "-1", Refused, {"-1", "80", 0, 80}},
        // a Max below the Min's text is held to it before it is taken
        {{"0", "80", 0, 80}, true, "-1", Changed, {"0", "0", 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The case's text is typed into the chosen box before the commit, which then adjusts both
        // the texts and the numbers.
        StartLimitPair p = c.before;
        (c.isMax ? p.maxText : p.minText) = c.text;
        EXPECT_EQ(commitStartLimit(p, c.isMax), c.done);
        EXPECT_EQ(p.minText, c.after.minText);
        EXPECT_EQ(p.maxText, c.after.maxText);
        EXPECT_EQ(p.min, c.after.min);
        EXPECT_EQ(p.max, c.after.max);
    }
}

// The import commits Min before Max, so a Min is held to the Max that
// stands before the profile's Max arrives.
TEST_F(ProfileFiles, MinIsCheckedAgainstTheMaxThatStands)
{
    std::array<StartLimitPair, 3> start;
    start[0] = {"10", "25", 10, 25};
    // The Min of 30 is above the standing Max of 25, so it is held to 25; the profile's Max of 60
    // is then taken.
    EXPECT_TRUE(check({{"VOL0.0", "30"}, {"VOL0.1", "60"}}, start));
    // Max "5" with the profile's Min 30 held to 25 ends at 25, not refused.
    EXPECT_TRUE(check({{"VOL0.0", "30"}, {"VOL0.1", "5"}}, start));
    // A Min of 100 is held to the standing Max text; a Max of 100 is refused.
    EXPECT_TRUE(check({{"VOL0.0", "100"}}, start));
    // With no standing Max text, the Min of 100 is not held and the profile is refused.
    start[0].maxText = "";
    EXPECT_FALSE(check({{"VOL0.0", "100"}}, start));
}

// Random files never crash the check, and what it takes stays in range.
TEST_F(ProfileFiles, RandomFilesAreTakenOrRefusedWhole)
{
    // A fixed seed gives the same 300 files on every run.
    std::mt19937 rng(7);
    // The keys and texts include malformed ones, such as a section header used as a key, an empty
    // key, quotes and tabs, so some lines are broken.
    const std::vector<QByteArray> keys = {"Music0.0", "mic3.1", "MIC31.2", "Eff7.12", "INPUTSELECT", "EX",
                                          "SAVEMODE", "GROUPCONTROL", "MUTE", "LOCK", "VOL0.0", "VOL0.1",
                                          "VOL1.2", "VOL9", "VOL10", "Type", "[Main]", "=", ""};
    const std::vector<QByteArray> texts = {"0", "1", "7", "8", "80", "81", "255", "256", "-1", "", " ",
                                           "1.5", "x", "\"5\"", "1e1", "[Main]", "=3", "\t4"};
    const auto isStartMemory = [](int v) { return v >= 0 && v <= 7; };
    int accepted = 0;
    for (int n = 0; n < 300; ++n) {
        QByteArray text = "[Main]\nType=ZTM-4100\n";
        // Each file gets 0 to 5 random lines after the header, with a spaced " = " in one line out
        // of four and CR LF in half of them.
        for (int lines = int(rng() % 6); lines > 0; --lines)
            text += keys[rng() % keys.size()] + (rng() % 4 ? "=" : " = ") + texts[rng() % texts.size()]
                    + (rng() % 2 ? "\r\n" : "\n");
        const auto d = checkProfile(Ini_Oper(write(text), ProfileSection), {});
        if (!d)
            continue;
        ++accepted;
        EXPECT_GE(d->inputSource, 0);
        EXPECT_LE(d->groupMode, 1);
        for (int v : d->startMemory)
            EXPECT_TRUE(isStartMemory(v));
        EXPECT_TRUE(isStartMemory(d->startGroup) && isStartMemory(d->mic3StartMemory));
    }
    // Requiring more than 10 accepted files stops the range checks from passing just because
    // everything was refused.
    EXPECT_GT(accepted, 10);
}
