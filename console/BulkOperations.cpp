// The command buttons: read everything, upload everything, profiles; and the
// synchronisation after connecting.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "model/CellOrder.h"

#include <QScrollBar>
#include <array>
#include <optional>
#include <utility>

namespace {

const QString NotConnectedText = QStringLiteral("Not connected to the target.");

// A start setting on the wire: its page and item, and its start box.
struct StartSetting
{
    quint8 page;
    quint8 item;
    int box;
};

// The order of the read; the upload stores item 4 before item 3.
constexpr StartSetting StartOrder[] = {
    {proto::PageStartMin, 0, 0}, {proto::PageStartMax, 0, 1}, {proto::PageStartMode, 0, 2},
    {proto::PageStartMin, 1, 3}, {proto::PageStartMax, 1, 4}, {proto::PageStartMode, 1, 5},
    {proto::PageStartMin, 2, 6}, {proto::PageStartMax, 2, 7}, {proto::PageStartMode, 2, 8},
    {proto::PageStartMode, 3, 9}, {proto::PageStartMode, 4, 10},
};

// Boxes 0, 1, 3, 4, 6 and 7 are limits filled as text; boxes 2, 5 and 8, and also 9 and 10, take a
// spin value.
bool isLimitBox(int box) { return box < 9 && box % 3 != 2; }

// The progress totals, short of the 538, 538 and 75 to 80 frames written, so
// that the bar stands at 100 for the last part of each run.
constexpr int ReadProgressTotal = 510;
constexpr int UploadProgressTotal = 440;
constexpr int SyncProgressTotal = 65;

// A multi-frame operation: the window disabled, the link counting its frames.
class BulkRun
{
public:
    // The window stays disabled from construction to destruction, so every early return re-enables
    // it. The destructor body runs before transfer_ is destroyed. Copying is deleted, so each run
    // disables and re-enables the window exactly once.
    BulkRun(MainFrm_Big &w, int framesExpected) : w_(w), transfer_(*w.link, framesExpected)
    {
        w_.setEnabled(false);
    }
    ~BulkRun() { w_.setEnabled(true); }
    BulkRun(const BulkRun &) = delete;
    BulkRun &operator=(const BulkRun &) = delete;

private:
    MainFrm_Big &w_;
    DeviceLink::BulkTransfer transfer_;
};

// One read frame; the reply byte, or nothing when the frame failed.
std::optional<quint8> readByte(MainFrm_Big &w, int page, quint8 slot, quint8 param)
{
    // Sent expecting one reply byte; nullopt means the frame failed and no byte is read.
    if (!w.SendCommand(true, 1, proto::CmdRead, page, slot, param, 0, false))
        return std::nullopt;
    return w.ReplyByte();
}

// Reads a bottom-panel switch (or the input source) into its control; the
// FBX state is read and not used.
bool readSwitch(MainFrm_Big &w, int page)
{
    const auto b = readByte(w, page, 0, 0);
    if (!b)
        return false;
    const bool on = *b != 0;
    switch (page) {
    case proto::PageMute: w.C_OptionEx3[0]->setValue(on); break;
    case proto::PageLock: w.C_OptionEx3[1]->setValue(on); break;
    case proto::PageEx: w.C_FlagBar1->setValue(on); break;
    case proto::PageSaveMode: w.Check1->setValue(on); break;
    // The input source takes the byte itself, so a value outside 0 to 3 leaves no source shown.
    case proto::PageInputSelect: w.setInputSource(*b); break;
    default: break;
    }
    return true;
}

// Takes the processor's work mode as it comes and shows it without sending.
bool readWorkMode(MainFrm_Big &w)
{
    const auto b = readByte(w, proto::PageGroupMode, 0, 0);
    if (!b)
        return false;
    w.GroupMode = *b;
    qint16 send = 0;
    w.SwitchWorkMode(send);
    return true;
}

enum class ReadOutcome { Done, FrameFailed, Refused };

ReadOutcome readEverything(MainFrm_Big &w)
{
    // The lambda reports each frame's success. A failed frame leaves its cell unchanged, and a
    // false result from forEachTableCell ends the read.
    const bool tablesRead = forEachTableCell([&w](ParamTable t, int m, int i) {
        ParamEntry &cell = w.tables.row(t, m)[size_t(i)];
        const auto b = readByte(w, framePage(t), quint8(m), cell.Number);
        if (b)
            cell.Value = *b;
        return b.has_value();
    }, false);
    if (!tablesRead)
        return ReadOutcome::FrameFailed;
    // Effect rows of fixed programs are reloaded from factory values, replacing what was just
    // read.
    for (int p = 0; p < MemoryCount; ++p)
        if (isFixedProgram(p))
            w.tables.loadFactoryValues(ParamTable::Effect, p);
    w.RefreshFaders();

    for (int page : {proto::PageMute, proto::PageLock, proto::PageEx, proto::PageFbx, proto::PageSaveMode})
        if (!readSwitch(w, page))
            return ReadOutcome::FrameFailed;
    if (!readWorkMode(w) || !readSwitch(w, proto::PageInputSelect))
        return ReadOutcome::FrameFailed;

    for (const StartSetting &s : StartOrder) {
        const auto b = readByte(w, s.page, 0, s.item);
        if (!b)
            return ReadOutcome::FrameFailed;
        // A value the box refuses gives Refused, the only outcome ReadAllFromDevice reports;
        // failed frames end the read without a message.
        const bool taken = isLimitBox(s.box) ? w.setStartLimitText(s.box, QString::number(*b))
                                             : w.setStartSpinAndChange(s.box, *b);
        if (!taken)
            return ReadOutcome::Refused;
    }
    return ReadOutcome::Done;
}

bool uploadEverything(MainFrm_Big &w)
{
    // Upload frames expect no reply; a pause is requested only for mute and the final commit.
    const auto store = [&w](int page, quint8 slot, quint8 param, quint8 value, bool pause = false) {
        return w.SendCommand(false, 0, proto::CmdUpload, page, slot, param, value, pause);
    };
    const bool tablesStored = forEachTableCell([&](ParamTable t, int m, int i) {
        const ParamEntry &cell = w.tables.row(t, m)[size_t(i)];
        return store(framePage(t), quint8(m), cell.Number, cell.Value);
    }, false);
    if (!tablesStored)
        return false;
    // A copy is reordered, so StartOrder keeps the read order.
    auto order = std::to_array(StartOrder);
    std::swap(order[9], order[10]);
    for (const StartSetting &s : order)
        if (!store(s.page, 0, s.item, quint8(w.VScroll1[size_t(s.box)]->value())))
            return false;
    // && stops at the first failed frame, so the commit goes out only after every store has
    // succeeded.
    return store(proto::PageMute, 0, 0, w.C_OptionEx3[0]->Value(), true)
        && store(proto::PageLock, 0, 0, w.C_OptionEx3[1]->Value())
        && store(proto::PageEx, 0, 0, w.C_FlagBar1->Value())
        && store(proto::PageFbx, 0, 0, w.C_FlagBar4->Value())
        && store(proto::PageSaveMode, 0, 0, w.Check1->Value())
        && store(proto::PageInputSelect, 0, 0, quint8(w.inputSource()))
        && w.SendCommand(false, 0, proto::CmdCommit, 0, 0, 0, 0, true);
}

bool synchronise(MainFrm_Big &w)
{
    // The work mode is read first because GroupMode chooses which selection frames follow.
    if (!readWorkMode(w))
        return false;
    const auto select = [&w](quint8 item, quint8 memory) {
        return w.SendCommand(false, 0, proto::CmdSet, proto::PageSelectMemory, 0, item, memory, false);
    };
    const ParamTables &t = w.tables;
    // In mode 0, four memories are selected as items 0, 1, 3 and then 2; otherwise item 4 selects
    // the current group.
    const bool selected = w.GroupMode == 0
        ? select(0, t.ActiveMusicSlot) && select(1, t.ActiveMicSlot) && select(3, t.ActiveMic3Slot)
              && select(2, t.ActiveEffectSlot)
        : select(4, w.CurrentGroup);
    if (!selected)
        return false;
    for (ParamTable table : AllParamTables)
        if (!w.sendRowCells(table, t.activeSlot(table)))
            return false;

    // The three master volumes are read into their faders and clamped; a failed clamp ends the
    // synchronisation.
    for (int d = 0; d < 3; ++d) {
        const auto b = readByte(w, proto::PageMasterVolume, 0, quint8(d));
        if (!b)
            return false;
        w.C_ScrollBar4[size_t(d)]->setValue(*b);
        if (!w.clampMasterVolume(d, MainFrm_Big::WithoutMaxNumber::Fail))
            return false;
    }
    for (int page : {proto::PageMute, proto::PageLock, proto::PageEx, proto::PageSaveMode,
                     proto::PageFbx, proto::PageInputSelect})
        if (!readSwitch(w, page))
            return false;
    return true;
}

} // namespace

void MainFrm_Big::C_Button1_Click(int index)
{
    switch (index) {
    case 0:
        ReadAllFromDevice();
        break;
    case 1:
        UploadAllToDevice();
        break;
    case 2:
        ImportProfile();
        break;
    case 3:
        ExportProfile();
        break;
    default:
        break;
    }
}

void MainFrm_Big::ReadAllFromDevice()
{
    if (!DeviceConnected()) {
        showMessage(NotConnectedText, QMessageBox::Warning);
        return;
    }
    // outcome is set in an inner scope, so the window is enabled again before any message box
    // appears.
    ReadOutcome outcome;
    {
        BulkRun run(*this, ReadProgressTotal);
        outcome = readEverything(*this);
    }
    if (outcome == ReadOutcome::Refused)
        showMessage(QStringLiteral("An error occurred while reading data from target."), QMessageBox::Critical);
}

void MainFrm_Big::UploadAllToDevice()
{
    if (!DeviceConnected()) {
        showMessage(NotConnectedText, QMessageBox::Warning);
        return;
    }
    // The upload's result is not reported.
    BulkRun run(*this, UploadProgressTotal);
    uploadEverything(*this);
}

void MainFrm_Big::SyncAfterConnect()
{
    // Unlike read and upload, nothing checks the connection here.
    BulkRun run(*this, SyncProgressTotal);
    synchronise(*this);
}
