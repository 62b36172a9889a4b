#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <span>
#include <utility>

// One table cell: the processor's parameter number, then the setting.
struct ParamEntry
{
    quint8 Number = 0;
    quint8 Value = 0;
};

constexpr int MemoryCount = 8;
constexpr int MusicCellCount = 36;
constexpr int MicCellCount = 8;
constexpr int Mic3CellCount = 9;
constexpr int EffectCellCount = 13;

enum class ParamTable { Music, Mic, Mic3, Effect };
constexpr std::array<ParamTable, 4> AllParamTables = {ParamTable::Music, ParamTable::Mic,
                                                      ParamTable::Mic3, ParamTable::Effect};

// Range, read-out coding and scale texts (top, middle, bottom) of a band fader.
struct FaderScale
{
    int maxValue = 0;
    int coding = 0;
    const char *text1 = "";
    const char *text2 = "";
    const char *text3 = "";
};

// The design of one table cell, the same in every memory of its table (for the
// effect table: in every program of its kind). Cell i of a table is shown by
// fader i of its band's fader array; the music cells 34 and 35 are the switches
// C_FlagBar3 and C_FlagBar2, whose scale has maxValue 0.
struct ParamCell
{
    int subPage;       // the band sub-page that shows the cell
    const char *title; // the fader's title on its sub-page's title strip; a switch's caption
    quint8 number;
    FaderScale scale;

    bool isFader() const { return scale.maxValue > 0; }
};

// Frame page of a table: 0 music, 1 microphone, 16 third microphone, 2 effect.
quint8 framePage(ParamTable table);

// Cells per memory of a table (36, 8, 9, 13).
int cellCount(ParamTable table);

// Effect programs 0..3 are echo programs using cells 0..10, 4..7 reverb
// programs using cells 0..12. Programs 2, 3, 6, 7 are fixed copies of 0, 1, 4, 5.
constexpr bool isEchoProgram(int program) { return program <= 3; }
constexpr int effectCellsUsed(int program) { return isEchoProgram(program) ? 11 : 13; }
constexpr bool isFixedProgram(int program)
{
    return program == 2 || program == 3 || program == 6 || program == 7;
}

// The cells with a control in the given memory (program), in cell order:
// music 0..35, microphone 0..7, third microphone 0..8, effect 0..10 or 0..12.
std::span<const ParamCell> usedCells(ParamTable table, int memory);

// The first and last fader cell of a band sub-page (the cells of a sub-page
// stand together).
std::pair<int, int> subPageFaders(ParamTable table, int memory, int subPage);

// The factory list of a memory as its comma text, and parsed, one value per cell
// from cell 0 (the echo programs' lists stop at cell 10).
const char *factoryList(ParamTable table, int memory);
QList<quint8> factoryValues(ParamTable table, int memory);

// The four tables of eight memories and their active rows.
struct ParamTables
{
    std::array<std::array<ParamEntry, MusicCellCount>, MemoryCount> MusicParams{};
    std::array<std::array<ParamEntry, MicCellCount>, MemoryCount> MicParams{};
    std::array<std::array<ParamEntry, Mic3CellCount>, MemoryCount> Mic3Params{};
    std::array<std::array<ParamEntry, EffectCellCount>, MemoryCount> EffectParams{};

    quint8 ActiveMusicSlot = 0;
    quint8 ActiveMicSlot = 0;
    quint8 ActiveMic3Slot = 0;
    quint8 ActiveEffectSlot = 0;

    // A whole row (all cellCount(table) cells) of a memory.
    std::span<ParamEntry> row(ParamTable table, int memory);
    std::span<const ParamEntry> row(ParamTable table, int memory) const;

    quint8 &activeSlot(ParamTable table);
    quint8 activeSlot(ParamTable table) const;

    // Puts the memory's factory list into the Values of its row; cells past the
    // list (cells 11 and 12 of the echo programs) keep what they hold.
    void loadFactoryValues(ParamTable table, int memory);
};
