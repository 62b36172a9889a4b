/*
 * Walks every parameter table cell in transfer order through one callback and stops as soon as the
 * callback returns false.
 */
#include "model/CellOrder.h"

bool forEachTableCell(const std::function<bool(ParamTable, int, int)> &visit, bool allEffectCells)
{
    const auto row = [&](ParamTable table, int memory, int cells) {
        for (int i = 0; i < cells; ++i)
            if (!visit(table, memory, i))
                return false;
        return true;
    };
    for (int m = 0; m < MemoryCount; ++m)
        if (!row(ParamTable::Music, m, MusicCellCount))
            return false;
    for (int m = 0; m < MemoryCount; ++m)
        if (!row(ParamTable::Mic, m, MicCellCount) || !row(ParamTable::Mic3, m, Mic3CellCount))
            return false;
    for (int p = 0; p < MemoryCount; ++p)
        if (!row(ParamTable::Effect, p, allEffectCells ? EffectCellCount : effectCellsUsed(p)))
            return false;
    return true;
}
