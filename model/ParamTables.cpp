/*
 * Holds the fixed design of the four parameter tables: the fader scales, the per-cell layouts and
 * the comma-separated factory lists, plus lookups that pick them by table and memory. The enum's
 * first three values index small arrays in Music, Mic, Mic3 order. The effect table chooses by
 * program instead: the echo layout and lists for 0..3, the reverb ones for 4..7, with one factory
 * list per program pair. ParamTables keeps eight rows per table and one active slot per table;
 * row() and activeSlot() map the enum onto those members, and loadFactoryValues fills a row's
 * Values from the parsed list.
 */
#include "model/ParamTables.h"

#include <QByteArray>

#include <algorithm>

namespace {

// The kinds of band fader: range, coding and scale texts.
constexpr FaderScale LowCut21{21, 8, "230Hz", "", "20Hz"};
constexpr FaderScale LowCut13{13, 8, "150Hz", "", "20Hz"};
// Eq runs 0..40, so the factory value 20 used for every band sits at the middle "0" text.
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
// All fields take their defaults; maxValue 0 makes isFader() false, which is how subPageFaders
// skips the two music switches.
constexpr FaderScale Switch{};

// The cell maps, one entry per cell in cell order: sub-page, title, number, scale.
constexpr ParamCell MusicCells[MusicCellCount] = {
    {0, "Low Cut", 7, LowCut21},
    {0, "57Hz", 0, Eq},
    {0, "134Hz", 1, Eq},
    {0, "400Hz", 2, Eq},
    {0, "1KHz", 3, Eq},
    {0, "2.5KHz", 4, Eq},
    {0, "6.3KHz", 5, Eq},
    {0, "16KHz", 6, Eq},
    {0, "Main Out Limit", 29, OutLimit},
    {1, "S LowCut", 45, LowCut21},
    {1, "S-100Hz", 33, Eq},
    {1, "S-1KHz", 34, Eq},
    {1, "S-10KHz", 35, Eq},
    {1, "S MUC VOL", 8, Volume},
    {1, "S MIC VOL", 9, Volume},
    {1, "SL VOL", 11, Volume},
    {1, "SR VOL", 12, Volume},
    {1, "S Delay", 43, Delay9},
    {1, "S Out Lim", 40, OutLimit},
    {2, "C LowCut", 36, LowCut21},
    {2, "C BASS", 22, Eq},
    {2, "C MID", 23, Eq},
    {2, "C TREBLE", 24, Eq},
    {2, "C MUC VOL", 17, Volume},
    {2, "C MIC VOL", 18, Volume},
    {2, "C Out Limit", 41, OutLimit},
    {3, "SW HighCut", 27, LowCut21},
    {3, "SW-40Hz", 37, Eq},
    {3, "SW-80Hz", 38, Eq},
    {3, "SW-160Hz", 39, Eq},
    {3, "SW MicOn Vol", 25, Volume},
    {3, "SW VOL", 26, Volume},
    {3, "SW Delay", 44, Delay9},
    {3, "SW Out Limit", 42, OutLimit},
    // The switches C_FlagBar3 and C_FlagBar2 with their captions.
    {2, "EFF IN C", 21, Switch},
    {3, "SUB Invert", 28, Switch},
};

// A std::array, copied whole by the constexpr lambda below.
constexpr std::array<ParamCell, MicCellCount> MicCells = {{
    {0, "Low Cut", 7, LowCut13},
    {0, "57Hz", 0, Eq},
    {0, "134Hz", 1, Eq},
    {0, "400Hz", 2, Eq},
    {0, "1KHz", 3, Eq},
    {0, "2.5KHz", 4, Eq},
    {0, "6.3KHz", 5, Eq},
    {0, "10KHz", 6, Eq},
}};

// The third microphone: its volume, then the same cells as MIC1/2.
constexpr std::array<ParamCell, Mic3CellCount> Mic3Cells = [] {
    // Only cell 0 is given here; the other eight are value-initialized and then overwritten by the
    // copy.
    std::array<ParamCell, Mic3CellCount> cells {{{0, "MIC3 Vol", 8, Mic3Volume}}};
    // Mic cell i lands at Mic3 cell i+1, which fills cells 1..8 of the 9.
    std::copy(MicCells.begin(), MicCells.end(), cells.begin() + 1);
    return cells;
}();

// The echo layout has 11 cells, while EffectParams rows have 13, so cells 11 and 12 have no
// control in echo programs.
constexpr ParamCell EchoCells[11] = {
    {0, "EQ 100Hz", 1, Eq},
    {0, "EQ 1KHz", 2, Eq},
    {0, "EQ 10KHz", 3, Eq},
    {0, "ECHO-A REP", 82, EchoRepeat},
    {0, "ECHO-A DLY", 80, EchoDelay},
    {0, "ECHO-A VOL", 98, Volume},
    {1, "ECHO-B VOL", 99, Volume},
    {1, "ECHO-B H_Cut", 10, Range100},
    {1, "ECHO-B L&R", 85, Range127},
    {1, "ECHO-B REP", 83, Range100},
    {1, "ECHO-B DLY", 81, Range127},
};

constexpr ParamCell ReverbCells[13] = {
    {0, "EQ 100Hz", 1, Eq},
    {0, "EQ 1KHz", 2, Eq},
    {0, "EQ 10KHz", 3, Eq},
    {0, "ECHO REP", 82, EchoRepeat},
    {0, "ECHO DLY", 80, ReverbEchoDelay},
    {0, "ECHO VOL", 98, Volume},
    {1, "REV VOL", 199, Volume},
    {1, "REV 1 Time", 130, ReverbTime},
    {1, "REV 2 Time", 131, ReverbTime},
    {1, "REV 3 Time", 132, ReverbTime},
    {1, "REV DLY", 181, ReverbDelay},
    {1, "REV H_Cut1", 110, Range100},
    {1, "REV H_Cut2", 111, Range100},
};

// Factory lists, one value per cell in cell order.
constexpr const char *MusicFactory =
    "0,20,20,20,20,20,20,20,1,0,20,20,20,70,70,80,80,0,1,0,20,20,20,70,70,1,21,20,20,20,50,80,0,1,0,0";
constexpr const char *MicFactory = "6,20,20,20,20,20,20,20";
// The leading 10 is MIC3 Vol, the middle of its 0..20 scale; the rest repeat MicFactory.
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
    // Indexed by the enum's value, so this order must follow Music, Mic, Mic3, Effect.
    constexpr quint8 Pages[] = {0, 1, 16, 2};
    return Pages[int(table)];
}

int cellCount(ParamTable table)
{
    // The effect row is always 13 wide, even for echo programs, which use 11 cells.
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

// Walks the cells in order and keeps the first and last fader on subPage, skipping switches. Music
// sub-page 2 gives {19, 25}: cell 34 also sits on that sub-page but is a switch. A sub-page with
// no fader, such as effect sub-page 2, gives {-1, -1}.
std::pair<int, int> subPageFaders(ParamTable table, int memory, int subPage)
{
    const auto cells = usedCells(table, memory);
    int first = -1, last = -1;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (cells[i].isFader() && cells[i].subPage == subPage) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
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
    // QByteArray::toInt gives 0 for an item that is not a number, and the cast then keeps only the
    // low 8 bits.
    for (const QByteArray &item : QByteArray(factoryList(table, memory)).split(','))
        values.append(static_cast<quint8>(item.toInt()));
    return values;
}

// memory must be 0..MemoryCount-1, because std::array's operator[] does not check it.
std::span<ParamEntry> ParamTables::row(ParamTable table, int memory)
{
    switch (table) {
    case ParamTable::Music: return MusicParams[memory];
    case ParamTable::Mic: return MicParams[memory];
    case ParamTable::Mic3: return Mic3Params[memory];
    // Effect leaves the switch and is handled by the final return.
    case ParamTable::Effect: break;
    }
    return EffectParams[memory];
}

std::span<const ParamEntry> ParamTables::row(ParamTable table, int memory) const
{
    // The non-const overload only builds a span, so casting away const to reuse it changes
    // nothing.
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
    // The loop is bounded by the list's length, and only Value is written; Number stays as it was.
    for (int i = 0; i < values.size(); ++i)
        cells[i].Value = values[i];
}
