/*
 * Tests the parameter tables and their static cell maps. For each of the four tables and each of
 * MemoryCount memories, ParamTables holds a row of two-byte entries with a Number and a Value;
 * row() and activeSlot() reach them as references into its named arrays. usedCells gives, in
 * display order, the cell descriptions a memory shows, with numbers, titles, scales and sub-pages.
 * The effect table uses fewer cells in its first four memories. loadFactoryValues fills one table
 * and memory from the list that factoryValues returns.
 */
#include "model/ParamTables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The numbers come from the cell map, not from stored entries, so they follow the display order.
std::vector<int> numbersOf(ParamTable table, int memory)
{
    std::vector<int> numbers;
    for (const ParamCell &c : usedCells(table, memory))
        numbers.push_back(c.number);
    return numbers;
}

// Returns the values of the whole stored row, including cells that the memory does not use.
std::vector<int> valuesOf(const ParamTables &t, ParamTable table, int memory)
{
    std::vector<int> values;
    for (const ParamEntry &e : t.row(table, memory))
        values.push_back(e.Value);
    return values;
}

} // namespace

TEST(ParamTables, StartAllZeroWithTheirSizes)
{
    ParamTables t;
    for (ParamTable table : AllParamTables) {
        EXPECT_EQ(t.activeSlot(table), 0);
        for (int m = 0; m < MemoryCount; ++m) {
            // Every memory's row has all cellCount entries, even where an effect program uses
            // fewer.
            ASSERT_EQ(int(t.row(table, m).size()), cellCount(table));
            for (const ParamEntry &e : t.row(table, m))
                EXPECT_TRUE(e.Number == 0 && e.Value == 0);
        }
    }
    EXPECT_EQ(sizeof(ParamEntry), 2u);
    EXPECT_EQ(cellCount(ParamTable::Music), 36);
    EXPECT_EQ(cellCount(ParamTable::Mic), 8);
    EXPECT_EQ(cellCount(ParamTable::Mic3), 9);
    EXPECT_EQ(cellCount(ParamTable::Effect), 13);
    EXPECT_EQ(framePage(ParamTable::Music), 0);
    EXPECT_EQ(framePage(ParamTable::Mic), 1);
    EXPECT_EQ(framePage(ParamTable::Mic3), 16);
    EXPECT_EQ(framePage(ParamTable::Effect), 2);

    // row() and activeSlot() return references into the named members, so writing through them
    // changes ActiveMic3Slot and EffectParams.
    t.activeSlot(ParamTable::Mic3) = 5;
    EXPECT_EQ(t.ActiveMic3Slot, 5);
    t.row(ParamTable::Effect, 6)[12].Value = 200;
    EXPECT_EQ(t.EffectParams[6][12].Value, 200);
}

TEST(ParamTables, EffectProgramRule)
{
    for (int p = 0; p < MemoryCount; ++p) {
        const auto cells = usedCells(ParamTable::Effect, p);
        // Effect memories 0 to 3 use 11 cells, and memories 4 to 7 use all 13.
        ASSERT_EQ(int(cells.size()), p <= 3 ? 11 : 13) << p;
        EXPECT_EQ(int(cells.size()), effectCellsUsed(p));
        // The fixed programs are 2, 3, 6 and 7: the last two of each group of four.
        EXPECT_EQ(isFixedProgram(p), p == 2 || p == 3 || p == 6 || p == 7);
    }
    for (ParamTable table : {ParamTable::Music, ParamTable::Mic, ParamTable::Mic3})
        for (int m = 0; m < MemoryCount; ++m)
            EXPECT_EQ(int(usedCells(table, m).size()), cellCount(table));
}

TEST(ParamTables, CellMapHasOneNumberPerCell)
{
    for (ParamTable table : AllParamTables) {
        // Memories 0 and 4 cover both effect cell counts.
        for (int m : {0, 4}) {
            std::set<int> numbers;
            for (const ParamCell &c : usedCells(table, m)) {
                if (c.isFader())
                    EXPECT_GE(c.scale.maxValue, 6);
                // insert reports a duplicate by returning false, so a number used twice within one
                // memory fails the test.
                EXPECT_TRUE(numbers.insert(c.number).second) << "number used twice: " << int(c.number);
            }
        }
    }
}

// The faders of each band sub-page: the cells of that sub-page, which stand together.
TEST(ParamTables, SubPageFaders)
{
    // Each pair gives the first and last cell index of one sub-page, both inclusive. Music's pages
    // end at 33, so the switch cells 34 and 35 lie outside every fader range.
    const struct { ParamTable table; int memory; std::vector<std::pair<int, int>> pages; } bands[] = {
        {ParamTable::Music, 5, {{0, 8}, {9, 18}, {19, 25}, {26, 33}}},
        {ParamTable::Mic, 0, {{0, 7}}},
        {ParamTable::Mic3, 7, {{0, 8}}},
        {ParamTable::Effect, 3, {{0, 5}, {6, 10}}},
        {ParamTable::Effect, 4, {{0, 5}, {6, 12}}},
    };
    for (const auto &b : bands) {
        for (size_t p = 0; p < b.pages.size(); ++p)
            EXPECT_EQ(subPageFaders(b.table, b.memory, int(p)), b.pages[p]) << int(b.table) << " page " << p;
        // Asking for one page past the last gives (-1, -1).
        EXPECT_EQ(subPageFaders(b.table, b.memory, int(b.pages.size())), std::make_pair(-1, -1)) << int(b.table);
    }
}

TEST(ParamTables, NumbersPerCell)
{
    // Cell numbers do not follow cell order: Music cell 0 carries number 7, and cells 1 to 7 carry
    // 0 to 6.
    EXPECT_EQ(numbersOf(ParamTable::Music, 0),
              (std::vector<int>{7,  0,  1,  2,  3,  4,  5,  6,  29, 45, 33, 34, 35, 8,  9,  11, 12, 43,
                                40, 36, 22, 23, 24, 17, 18, 41, 27, 37, 38, 39, 25, 26, 44, 42, 21, 28}));
    EXPECT_EQ(numbersOf(ParamTable::Mic, 3), (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6}));
    // Mic3 uses the Mic numbers with number 8 in front.
    EXPECT_EQ(numbersOf(ParamTable::Mic3, 7), (std::vector<int>{8, 7, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(numbersOf(ParamTable::Effect, 3),
              (std::vector<int>{1, 2, 3, 82, 80, 98, 99, 10, 85, 83, 81}));
    // In the 13-cell programs, most numbers from cell 6 on are above 99.
    EXPECT_EQ(numbersOf(ParamTable::Effect, 4),
              (std::vector<int>{1, 2, 3, 82, 80, 98, 199, 130, 131, 132, 181, 110, 111}));
}

TEST(ParamTables, FadersAndSwitches)
{
    const auto music = usedCells(ParamTable::Music, 0);
    // Cells 0 to 33 are faders and cells 34 and 35 are switches; the switches sit on sub-pages 2
    // and 3.
    for (int i = 0; i < MusicCellCount; ++i)
        EXPECT_EQ(music[i].isFader(), i < 34) << i;
    EXPECT_STREQ(music[34].title, "EFF IN C");
    EXPECT_STREQ(music[35].title, "SUB Invert");
    EXPECT_EQ(music[34].subPage, 2);
    EXPECT_EQ(music[35].subPage, 3);
    EXPECT_STREQ(music[8].title, "Main Out Limit");
    EXPECT_EQ(music[17].scale.maxValue, 9);
    EXPECT_EQ(music[17].scale.coding, 3);
    EXPECT_STREQ(music[1].scale.text2, "0");
    EXPECT_STREQ(music[13].scale.text2, "");

    const auto mic3 = usedCells(ParamTable::Mic3, 0);
    EXPECT_EQ(mic3[0].scale.coding, 24);
    EXPECT_STREQ(mic3[0].scale.text1, "+5.0");
    EXPECT_EQ(mic3[1].scale.maxValue, 13);

    // The two kinds of effect program show cell 4 with different scale texts.
    const ParamCell &echoDelay = usedCells(ParamTable::Effect, 0)[4];
    // Memory 0 is an echo program and memory 7 a reverb program. Cell 4 shows the same delay text,
    // with the unit in echo and without it in reverb.
    const ParamCell &reverbDelay = usedCells(ParamTable::Effect, 7)[4];
    EXPECT_STREQ(echoDelay.scale.text1, "196ms");
    EXPECT_STREQ(reverbDelay.scale.text1, "196");
    EXPECT_STREQ(reverbDelay.scale.text3, "12");
    EXPECT_EQ(usedCells(ParamTable::Effect, 1)[3].scale.coding, 23);
    EXPECT_EQ(usedCells(ParamTable::Effect, 5)[3].scale.coding, 23);
}

// The factory columns of the cell tables, against the comma lists.
TEST(ParamTables, FactoryValuesPerMemory)
{
    ParamTables t;
    // Cells 11 and 12 lie beyond what memories 0 to 3 use. The expected echo lists end in 7 and 9,
    // so loading factory values must leave these cells as they are set here.
    for (int p = 0; p < 4; ++p) {
        t.EffectParams[p][11].Value = 7;
        t.EffectParams[p][12].Value = 9;
    }
    for (ParamTable table : AllParamTables)
        for (int m = 0; m < MemoryCount; ++m)
            t.loadFactoryValues(table, m);

    const std::vector<int> music{0,  20, 20, 20, 20, 20, 20, 20, 1, 0, 20, 20, 20, 70, 70, 80, 80, 0,
                                 1,  0,  20, 20, 20, 70, 70, 1,  21, 20, 20, 20, 50, 80, 0,  1,  0,  0};
    const std::vector<int> echoA{20, 20, 20, 6, 14, 40, 68, 90, 63, 75, 63, 7, 9};
    const std::vector<int> echoB{20, 20, 20, 8, 14, 40, 68, 80, 63, 80, 66, 7, 9};
    const std::vector<int> reverbA{20, 20, 20, 8, 14, 40, 68, 50, 45, 45, 20, 88, 90};
    const std::vector<int> reverbB{20, 20, 20, 8, 14, 50, 68, 50, 45, 55, 20, 80, 80};
    for (int m = 0; m < MemoryCount; ++m) {
        EXPECT_EQ(valuesOf(t, ParamTable::Music, m), music);
        EXPECT_EQ(valuesOf(t, ParamTable::Mic, m), (std::vector<int>{6, 20, 20, 20, 20, 20, 20, 20}));
        EXPECT_EQ(valuesOf(t, ParamTable::Mic3, m), (std::vector<int>{10, 6, 20, 20, 20, 20, 20, 20, 20}));
    }
    // The echo lists pair memories of the same parity: A for 0 and 2, B for 1 and 3. The reverb
    // lists do the same for memories 4 to 7.
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 0), echoA);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 2), echoA);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 1), echoB);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 3), echoB);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 4), reverbA);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 6), reverbA);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 5), reverbB);
    EXPECT_EQ(valuesOf(t, ParamTable::Effect, 7), reverbB);

    // Every list fits its program's used cells and every factory value its fader.
    for (ParamTable table : AllParamTables)
        for (int m = 0; m < MemoryCount; ++m) {
            const auto cells = usedCells(table, m);
            const QList<quint8> values = factoryValues(table, m);
            // Each factory list holds one value per used cell, so effect memories 0 to 3 get 11
            // values.
            ASSERT_EQ(values.size(), qsizetype(cells.size()));
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i].isFader())
                    EXPECT_LE(values[qsizetype(i)], cells[i].scale.maxValue) << cells[i].title;
        }
}

TEST(ParamTables, FactoryLoadLeavesNumbersAndOtherMemories)
{
    ParamTables t;
    // Memory 3 gets Number 4 and Value 200. Memory 2 is marked separately to show that the load
    // touches only the memory it is given.
    t.MusicParams[3][5] = {4, 200};
    t.MusicParams[2][5].Value = 99;
    t.loadFactoryValues(ParamTable::Music, 3);
    // The load sets Value to the factory 20 and keeps Number.
    EXPECT_EQ(t.MusicParams[3][5].Number, 4);
    EXPECT_EQ(t.MusicParams[3][5].Value, 20);
    EXPECT_EQ(t.MusicParams[2][5].Value, 99);
}
