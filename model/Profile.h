#pragma once

#include "model/Ini_Oper.h"
#include "model/ParamTables.h"
#include "model/StartSettings.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The sound profile file: an INI file of one section "Main".
inline const QByteArray ProfileModelName = QByteArrayLiteral("ZTM-4100");
inline const QByteArray ProfileSection = QByteArrayLiteral("Main");
inline const QString ProfileExtension = QStringLiteral(".Sorrelvane");

// The path with ".Sorrelvane" appended, unless it already ends in the
// extension in any mix of letter cases.
QString withProfileExtension(const QString &path);

// Everything a profile holds.
struct ProfileData
{
    ParamTables tables; // the Values of every memory; Numbers are not used
    int inputSource = 0; // the lit input button 0..3, 4 and more for none
    bool ex = false;
    bool saveMode = false;
    quint8 groupMode = 0;
    bool fbx = false; // written, never read back
    bool mute = false;
    bool lock = false;
    // Per section: the Min and Max texts, the start memory.
    std::array<QString, 3> minText {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 3> maxText {StartLimitMaxText, StartLimitMaxText, StartLimitMaxText};
    std::array<int, 3> startMemory {};
    int mic3StartMemory = 0;
    int startGroup = 0;
};

// The key of a table cell ("Music0.0", "Mic30.0", ...) and of a start
// minimum, maximum or memory ("VOL0.1").
QByteArray cellKey(ParamTable table, int memory, int cell);
QByteArray startKey(int section, int item);

// The 547 keys of a profile with their values, in the order they are written.
std::vector<std::pair<QByteArray, QByteArray>> profileEntries(const ProfileData &data);

// Whether "Type" holds the model name exactly.
bool isConsoleProfile(const Ini_Oper &profile);

// Reads every value that an import takes and checks it before anything is
// changed: table values must be numbers that round to 0..255, "INPUTSELECT"
// a number that rounds to 0 or more, the switches numbers, the start memories
// numbers that round to 0..StartMemoryMax, and the Min and Max texts must
// pass the start boxes' commits, run in the import's order on a copy of the
// boxes' present state (start). Missing keys take their defaults. Nothing on
// a data error.
std::optional<ProfileData> checkProfile(const Ini_Oper &profile,
                                        const std::array<StartLimitPair, 3> &start);
