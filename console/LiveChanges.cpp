// Live band parameter changes: each move of a band fader, master volume or
// band switch is stored and, with the link up, sent at once.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_ScrollBar.h"

// Stores a band control's value in its cell of the active row (of every row
// when allRows) and, with the link up, sends it for the active row with the
// cell's parameter number.
static void storeAndSend(MainFrm_Big &w, ParamTable table, int cell, quint8 v, bool allRows)
{
    const quint8 r = w.tables.activeSlot(table);
    for (int m = 0; m < MemoryCount; ++m)
        if (allRows || m == r)
            w.tables.row(table, m)[size_t(cell)].Value = v;
    if (w.DeviceConnected())
        w.SendCommand(false, 0, proto::CmdSet, framePage(table), r, w.tables.row(table, r)[size_t(cell)].Number, v,
                      false);
}

void MainFrm_Big::BandFaderScroll(ParamTable table, C_ScrollBar *fader, int index)
{
    fader->setEnabled(false);
    storeAndSend(*this, table, index, static_cast<quint8>(fader->Value()), fader->ValueGlobal());
    fader->setEnabled(true);
}

void MainFrm_Big::C_ScrollBar4_Scroll(int k)
{
    C_ScrollBar *master = C_ScrollBar4[size_t(k)];
    clampMasterVolume(k, WithoutMaxNumber::ClampToCommitted);
    if (!DeviceConnected())
        return;
    master->setEnabled(false);
    SendCommand(false, 0, proto::CmdSet, proto::PageMasterVolume, 0, static_cast<quint8>(k),
                static_cast<quint8>(master->Value()), false);
    master->setEnabled(true);
}

// A band switch's cell (music cell 34 or 35) holds 1 for on.
void MainFrm_Big::C_FlagBar3_Click() { storeAndSend(*this, ParamTable::Music, 34, C_FlagBar3->Value() ? 1 : 0, false); }
void MainFrm_Big::C_FlagBar2_Click() { storeAndSend(*this, ParamTable::Music, 35, C_FlagBar2->Value() ? 1 : 0, false); }
