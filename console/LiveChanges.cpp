// Live band parameter changes: each move of a band fader, master volume or
// band switch is stored and, with the link up, sent at once.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_ScrollBar.h"
#include "model/StartSettings.h"

#include <QLineEdit>
#include <QScrollBar>

void MainFrm_Big::BandFaderScroll(ParamTable table, C_ScrollBar *fader, int index)
{
    fader->setEnabled(false);
    const auto v = static_cast<quint8>(fader->Value());
    const quint8 r = tables.activeSlot(table);
    if (fader->ValueGlobal()) {
        for (int m = 0; m < MemoryCount; ++m)
            tables.row(table, m)[size_t(index)].Value = v;
    } else {
        tables.row(table, r)[size_t(index)].Value = v;
    }
    if (DeviceConnected())
        SendCommand(false, 0, proto::CmdSet, framePage(table), r,
                    static_cast<quint8>(fader->Tag().toInt()), v, false);
    fader->setEnabled(true);
}

void MainFrm_Big::C_ScrollBar4_Scroll(int k)
{
    C_ScrollBar *master = C_ScrollBar4[size_t(k)];
    // The clamp reads the Max box as shown, committed or not; a box without a
    // number clamps to the committed maximum.
    const int max = startBoxNumber(Text1[size_t(3 * k + 1)]->text()).value_or(VScroll1[size_t(3 * k + 1)]->value());
    if (master->Value() > max)
        master->setValue(max);
    if (!DeviceConnected())
        return;
    master->setEnabled(false);
    SendCommand(false, 0, proto::CmdSet, proto::PageMasterVolume, 0, static_cast<quint8>(k),
                static_cast<quint8>(master->Value()), false);
    master->setEnabled(true);
}

// A band switch's cell holds 1 for on; the frame carries the cell's number.
static void bandSwitchClick(MainFrm_Big &w, C_FlagBar *s, int cell)
{
    ParamEntry &entry = w.tables.row(ParamTable::Music, w.tables.ActiveMusicSlot)[size_t(cell)];
    entry.Value = s->Value() ? 1 : 0;
    if (w.DeviceConnected())
        w.SendCommand(false, 0, proto::CmdSet, proto::PageMusic, w.tables.ActiveMusicSlot, entry.Number,
                      entry.Value, false);
}

void MainFrm_Big::C_FlagBar3_Click() { bandSwitchClick(*this, C_FlagBar3, 34); }
void MainFrm_Big::C_FlagBar2_Click() { bandSwitchClick(*this, C_FlagBar2, 35); }
