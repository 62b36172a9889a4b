// Memory selection: picking a memory shows its row and, with the link up,
// selects it in the processor and rewrites every cell of it.
#include "console/MainFrm_Big.h"

// Sends the row's cells one set command at a time, on the table's frame page with each cell's
// number and value. The effect table's cell count depends on the slot, while other tables use a
// fixed count. The first failed send returns false, and no later cells go out.
bool MainFrm_Big::sendRowCells(ParamTable table, quint8 slot)
{
    const auto row = tables.row(table, slot);
    const int cells = table == ParamTable::Effect ? effectCellsUsed(slot) : cellCount(table);
    for (int i = 0; i < cells; ++i) {
        if (!SendCommand(false, 0, proto::CmdSet, framePage(table), slot, row[size_t(i)].Number,
                         row[size_t(i)].Value, false))
            return false;
    }
    return true;
}

// Makes the picked list entry the table's active slot and stores it in the caller's memory field.
// Only after the device accepts the select-memory command for this item is the whole row resent.
void MainFrm_Big::selectMemory(ParamTable table, quint8 item, quint8 &memory, int listIndex)
{
    const auto n = static_cast<quint8>(listIndex);
    const bool wasEnabled = isEnabled();
    // The window stays disabled while the display refreshes and the sends run. It is then put back
    // as it was, so a caller that had it disabled keeps it disabled.
    setEnabled(false);
    tables.activeSlot(table) = n;
    memory = n;
    if (table == ParamTable::Effect)
        ShowEffectPage(effectPage());
    RefreshFaders();
    // A non-zero SuppressSend, set by SwitchWorkMode, skips every send here while the display
    // still follows the pick.
    if (DeviceConnected() && SuppressSend == 0
        && SendCommand(false, 0, proto::CmdSet, proto::PageSelectMemory, 0, item, n, false))
        sendRowCells(table, n);
    setEnabled(wasEnabled);
}

// The device item numbers do not follow list order: Mic3 is item 3 and the effect list is item 2.
void MainFrm_Big::C_ComboBox1_Click(int listIndex) { selectMemory(ParamTable::Music, 0, MusicMemory, listIndex); }
void MainFrm_Big::C_ComboBox2_Click(int listIndex) { selectMemory(ParamTable::Mic, 1, MicMemory, listIndex); }
void MainFrm_Big::C_ComboBox4_Click(int listIndex) { selectMemory(ParamTable::Mic3, 3, Mic3Memory, listIndex); }
void MainFrm_Big::C_ComboBox3_Click(int listIndex) { selectMemory(ParamTable::Effect, 2, EffectProgram, listIndex); }
