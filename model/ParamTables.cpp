#include "model/ParamTables.h"

#include <QByteArray>

namespace {

// The kinds of band fader: range, coding and scale texts.
constexpr FaderScale LowCut21{21, 8, "230Hz", "", "20Hz"};
constexpr FaderScale LowCut13{13, 8, "150Hz", "", "20Hz"};
constexpr FaderScale Eq{40, 20, "+10", "0", "-10"};
constexpr FaderScale Volume{80, 0, "80", "", "0"};
constexpr FaderScale OutLimit{6, 9, "2V", "", "OFF"};
constexpr FaderScale Delay9{9, 3, "9ms", "", "0ms"};
constexpr FaderScale Mic3Volume{20, 24, "+5.0", "0", "-5.0"};
constexpr FaderScale EchoRepeat{14, 23, "15", "", "1"};
constexpr FaderScale EchoDelay{15, 1, "196ms", "", "12ms"};
constexpr FaderScale ReverbEchoDelay{15, 1, "196", "", "12"};
constexpr FaderScale Range100{100, 0, "100", "", "0"};
constexpr FaderScale Range127{127, 0, "127", "", "0"};
constexpr FaderScale ReverbTime{60, 2, "6.0s", "", "0.0s"};
constexpr FaderScale ReverbDelay{40, 3, "40ms", "", "0ms"};
constexpr FaderScale Switch{};

constexpr ParamCell MusicCells[MusicCellCount] = {
    {0, 0, "C_ScrollBar7", 0, "Low Cut", 7, LowCut21},
    {1, 0, "C_ScrollBar7", 1, "57Hz", 0, Eq},
    {2, 0, "C_ScrollBar7", 2, "134Hz", 1, Eq},
    {3, 0, "C_ScrollBar7", 3, "400Hz", 2, Eq},
    {4, 0, "C_ScrollBar7", 4, "1KHz", 3, Eq},
    {5, 0, "C_ScrollBar7", 5, "2.5KHz", 4, Eq},
    {6, 0, "C_ScrollBar7", 6, "6.3KHz", 5, Eq},
    {7, 0, "C_ScrollBar7", 7, "16KHz", 6, Eq},
    {8, 0, "C_ScrollBar7", 8, "Main Out Limit", 29, OutLimit},
    {9, 1, "C_ScrollBar7", 9, "S LowCut", 45, LowCut21},
    {10, 1, "C_ScrollBar7", 10, "S-100Hz", 33, Eq},
    {11, 1, "C_ScrollBar7", 11, "S-1KHz", 34, Eq},
    {12, 1, "C_ScrollBar7", 12, "S-10KHz", 35, Eq},
    {13, 1, "C_ScrollBar7", 13, "S MUC VOL", 8, Volume},
    {14, 1, "C_ScrollBar7", 14, "S MIC VOL", 9, Volume},
    {15, 1, "C_ScrollBar7", 15, "SL VOL", 11, Volume},
    {16, 1, "C_ScrollBar7", 16, "SR VOL", 12, Volume},
    {17, 1, "C_ScrollBar7", 17, "S Delay", 43, Delay9},
    {18, 1, "C_ScrollBar7", 18, "S Out Lim", 40, OutLimit},
    {19, 2, "C_ScrollBar7", 19, "C LowCut", 36, LowCut21},
    {20, 2, "C_ScrollBar7", 20, "C BASS", 22, Eq},
    {21, 2, "C_ScrollBar7", 21, "C MID", 23, Eq},
    {22, 2, "C_ScrollBar7", 22, "C TREBLE", 24, Eq},
    {23, 2, "C_ScrollBar7", 23, "C MUC VOL", 17, Volume},
    {24, 2, "C_ScrollBar7", 24, "C MIC VOL", 18, Volume},
    {25, 2, "C_ScrollBar7", 25, "C Out Limit", 41, OutLimit},
    {26, 3, "C_ScrollBar7", 26, "SW HighCut", 27, LowCut21},
    {27, 3, "C_ScrollBar7", 27, "SW-40Hz", 37, Eq},
    {28, 3, "C_ScrollBar7", 28, "SW-80Hz", 38, Eq},
    {29, 3, "C_ScrollBar7", 29, "SW-160Hz", 39, Eq},
    {30, 3, "C_ScrollBar7", 30, "SW MicOn Vol", 25, Volume},
    {31, 3, "C_ScrollBar7", 31, "SW VOL", 26, Volume},
    {32, 3, "C_ScrollBar7", 32, "SW Delay", 44, Delay9},
    {33, 3, "C_ScrollBar7", 33, "SW Out Limit", 42, OutLimit},
    {34, 2, "C_FlagBar3", -1, "EFF IN C", 21, Switch},
    {35, 3, "C_FlagBar2", -1, "SUB Invert", 28, Switch},
};

constexpr ParamCell MicCells[MicCellCount] = {
    {0, 0, "C_ScrollBar1", 0, "Low Cut", 7, LowCut13},
    {1, 0, "C_ScrollBar1", 1, "57Hz", 0, Eq},
    {2, 0, "C_ScrollBar1", 2, "134Hz", 1, Eq},
    {3, 0, "C_ScrollBar1", 3, "400Hz", 2, Eq},
    {4, 0, "C_ScrollBar1", 4, "1KHz", 3, Eq},
    {5, 0, "C_ScrollBar1", 5, "2.5KHz", 4, Eq},
    {6, 0, "C_ScrollBar1", 6, "6.3KHz", 5, Eq},
    {7, 0, "C_ScrollBar1", 7, "10KHz", 6, Eq},
};

constexpr ParamCell Mic3Cells[Mic3CellCount] = {
    {0, 0, "C_ScrollBar6", 0, "MIC3 Vol", 8, Mic3Volume},
    {1, 0, "C_ScrollBar6", 1, "Low Cut", 7, LowCut13},
    {2, 0, "C_ScrollBar6", 2, "57Hz", 0, Eq},
    {3, 0, "C_ScrollBar6", 3, "134Hz", 1, Eq},
    {4, 0, "C_ScrollBar6", 4, "400Hz", 2, Eq},
    {5, 0, "C_ScrollBar6", 5, "1KHz", 3, Eq},
    {6, 0, "C_ScrollBar6", 6, "2.5KHz", 4, Eq},
    {7, 0, "C_ScrollBar6", 7, "6.3KHz", 5, Eq},
    {8, 0, "C_ScrollBar6", 8, "10KHz", 6, Eq},
};

constexpr ParamCell EchoCells[11] = {
    {0, 0, "C_ScrollBar3", 0, "EQ 100Hz", 1, Eq},
    {1, 0, "C_ScrollBar3", 1, "EQ 1KHz", 2, Eq},
    {2, 0, "C_ScrollBar3", 2, "EQ 10KHz", 3, Eq},
    {3, 0, "C_ScrollBar3", 3, "ECHO-A REP", 82, EchoRepeat},
    {4, 0, "C_ScrollBar3", 4, "ECHO-A DLY", 80, EchoDelay},
    {5, 0, "C_ScrollBar3", 5, "ECHO-A VOL", 98, Volume},
    {6, 1, "C_ScrollBar3", 6, "ECHO-B VOL", 99, Volume},
    {7, 1, "C_ScrollBar3", 7, "ECHO-B H_Cut", 10, Range100},
    {8, 1, "C_ScrollBar3", 8, "ECHO-B L&R", 85, Range127},
    {9, 1, "C_ScrollBar3", 9, "ECHO-B REP", 83, Range100},
    {10, 1, "C_ScrollBar3", 10, "ECHO-B DLY", 81, Range127},
};

constexpr ParamCell ReverbCells[13] = {
    {0, 0, "C_ScrollBar2", 0, "EQ 100Hz", 1, Eq},
    {1, 0, "C_ScrollBar2", 1, "EQ 1KHz", 2, Eq},
    {2, 0, "C_ScrollBar2", 2, "EQ 10KHz", 3, Eq},
    {3, 0, "C_ScrollBar2", 3, "ECHO REP", 82, EchoRepeat},
    {4, 0, "C_ScrollBar2", 4, "ECHO DLY", 80, ReverbEchoDelay},
    {5, 0, "C_ScrollBar2", 5, "ECHO VOL", 98, Volume},
    {6, 1, "C_ScrollBar2", 6, "REV VOL", 199, Volume},
    {7, 1, "C_ScrollBar2", 7, "REV 1 Time", 130, ReverbTime},
    {8, 1, "C_ScrollBar2", 8, "REV 2 Time", 131, ReverbTime},
    {9, 1, "C_ScrollBar2", 9, "REV 3 Time", 132, ReverbTime},
    {10, 1, "C_ScrollBar2", 10, "REV DLY", 181, ReverbDelay},
    {11, 1, "C_ScrollBar2", 11, "REV H_Cut1", 110, Range100},
    {12, 1, "C_ScrollBar2", 12, "REV H_Cut2", 111, Range100},
};

// Factory lists, one value per cell in cell order.
constexpr const char *MusicFactory =
    "0,20,20,20,20,20,20,20,1,0,20,20,20,70,70,80,80,0,1,0,20,20,20,70,70,1,21,20,20,20,50,80,0,1,0,0";
constexpr const char *MicFactory = "6,20,20,20,20,20,20,20";
constexpr const char *Mic3Factory = "10,6,20,20,20,20,20,20,20";
// Programs 0 and 2, 1 and 3, 4 and 6, 5 and 7.
constexpr const char *EffectFactory[4] = {
    "20,20,20,6,14,40,68,90,63,75,63",
    "20,20,20,8,14,40,68,80,63,80,66",
    "20,20,20,8,14,40,68,50,45,45,20,88,90",
    "20,20,20,8,14,50,68,50,45,55,20,80,80",
};

} // namespace

quint8 framePage(ParamTable table)
{
    constexpr quint8 Pages[] = {0, 1, 16, 2};
    return Pages[int(table)];
}

int cellCount(ParamTable table)
{
    constexpr int Counts[] = {MusicCellCount, MicCellCount, Mic3CellCount, EffectCellCount};
    return Counts[int(table)];
}

std::span<const ParamCell> usedCells(ParamTable table, int memory)
{
    if (table == ParamTable::Effect)
        return isEchoProgram(memory) ? std::span<const ParamCell>(EchoCells) : ReverbCells;
    constexpr std::span<const ParamCell> Layouts[] = {MusicCells, MicCells, Mic3Cells};
    return Layouts[int(table)];
}

const char *factoryList(ParamTable table, int memory)
{
    if (table == ParamTable::Effect)
        return EffectFactory[(isEchoProgram(memory) ? 0 : 2) + memory % 2];
    constexpr const char *Lists[] = {MusicFactory, MicFactory, Mic3Factory};
    return Lists[int(table)];
}

QList<quint8> factoryValues(ParamTable table, int memory)
{
    QList<quint8> values;
    for (const QByteArray &item : QByteArray(factoryList(table, memory)).split(','))
        values.append(static_cast<quint8>(item.toInt()));
    return values;
}

std::span<ParamEntry> ParamTables::row(ParamTable table, int memory)
{
    switch (table) {
    case ParamTable::Music: return MusicParams[memory];
    case ParamTable::Mic: return MicParams[memory];
    case ParamTable::Mic3: return Mic3Params[memory];
    case ParamTable::Effect: break;
    }
    return EffectParams[memory];
}

std::span<const ParamEntry> ParamTables::row(ParamTable table, int memory) const
{
    return const_cast<ParamTables *>(this)->row(table, memory);
}

quint8 &ParamTables::activeSlot(ParamTable table)
{
    switch (table) {
    case ParamTable::Music: return ActiveMusicSlot;
    case ParamTable::Mic: return ActiveMicSlot;
    case ParamTable::Mic3: return ActiveMic3Slot;
    case ParamTable::Effect: break;
    }
    return ActiveEffectSlot;
}

quint8 ParamTables::activeSlot(ParamTable table) const
{
    return const_cast<ParamTables *>(this)->activeSlot(table);
}

void ParamTables::loadFactoryValues(ParamTable table, int memory)
{
    const QList<quint8> values = factoryValues(table, memory);
    std::span<ParamEntry> cells = row(table, memory);
    for (int i = 0; i < values.size(); ++i)
        cells[i].Value = values[i];
}
