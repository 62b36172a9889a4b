#pragma once

#include "model/ParamTables.h"

#include <functional>

// Visits the table cells in the order in which Read, Upload and the sound
// profile carry them: music memories 0..7, cells 0..35; for each memory 0..7
// the microphone's cells, then the third microphone's; then the effect
// programs 0..7, each with its used cells (0..10 or 0..12), or all 13 cells
// with allEffectCells. Stops at the first visit that returns false and
// returns false then.
bool forEachTableCell(const std::function<bool(ParamTable table, int memory, int cell)> &visit,
                      bool allEffectCells);
