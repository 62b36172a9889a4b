// Work modes and group selection, with the two side strips.
#include "console/MainFrm_Big.h"

#include "console/StripPicture.h"
#include "controls/C_ComboBox.h"
#include "controls/HandCursor.h"
#include "platform/ui/Twips.h"
#include "resources/Artwork.h"
#include "resources/WindowGeometry.h"

#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>

namespace {

// Positions are twips in the strip's own coordinates, as StripPicture reports them.
bool inGroupTab(int x, int y) { return geometry::GroupTab.contains(x, y); }
bool inNormalTab(int x, int y) { return geometry::NormalTab.contains(x, y); }

// The group button (1..8) under a position of the group strip, or 0.
int groupButtonAt(const QStringList &tops, int x, int y)
{
    // Button n takes its top from entry n-1, so the list's length sets the number of buttons.
    for (int n = 1; n <= tops.size(); ++n)
        if (geometry::groupButton(tops[n - 1].toInt()).contains(x, y))
            return n;
    return 0;
}

} // namespace

void MainFrm_Big::setStartBoxVisible(int i, bool visible)
{
    Text1[size_t(i)]->setVisible(visible);
    VScroll1[size_t(i)]->setVisible(visible);
}

// The position is kept because Click carries none; the click handlers test this last position.
void MainFrm_Big::Picture8_MouseMove(int x, int y)
{
    StripMouseX = qint16(x);
    StripMouseY = qint16(y);
    Picture8->setCursor(inGroupTab(x, y) ? controls::handCursor() : QCursor(Qt::ArrowCursor));
}

void MainFrm_Big::Picture7_MouseMove(int x, int y)
{
    StripMouseX = qint16(x);
    StripMouseY = qint16(y);
    const bool hot = inNormalTab(x, y) || groupButtonAt(GroupButtonTops, x, y) != 0;
    Picture7->setCursor(hot ? controls::handCursor() : QCursor(Qt::ArrowCursor));
}

// Only a confirmed click on the group tab switches modes, and the mode is sent to the device.
void MainFrm_Big::Picture8_Click()
{
    if (!inGroupTab(StripMouseX, StripMouseY))
        return;
    if (!askYesNo(QStringLiteral("Will be switch to the Group mode ,the front will also switch to Group mode, to continue anyway ?")))
        return;
    GroupMode = 1;
    qint16 send = -1;
    SwitchWorkMode(send);
}

void MainFrm_Big::Picture7_Click()
{
    if (inNormalTab(StripMouseX, StripMouseY)) {
        if (!askYesNo(QStringLiteral("Will be switched to the normal mode, the front will also switch to normal mode, to continue anyway ?")))
            return;
        GroupMode = 0;
        qint16 send = -1;
        SwitchWorkMode(send);
    }
    // Even after a switch to normal mode, the same position is still tested against the group
    // buttons.
    const int n = groupButtonAt(GroupButtonTops, StripMouseX, StripMouseY);
    if (n == 0)
        return;
    // The strip's picture is chosen by button number, for example B3 for button 3.
    Picture7->setPixmap(resources::loadBitmapResource(QStringLiteral("B") + QString::number(n)));
    auto group = static_cast<quint8>(n - 1);
    // A click on the current group changes only the picture and sends nothing.
    if (group != CurrentGroup) {
        qint16 send = -1;
        SelectGroup(group, send);
    }
}

// A sendToDevice of 0 sets SuppressSend to -1, which silences this send and those of the memory
// clicks below; any other value sends. If the mode send fails, sendToDevice becomes 0 and the
// screen stays as it was. SuppressSend is 0 again on every way out.
void MainFrm_Big::SwitchWorkMode(qint16 &sendToDevice)
{
    SuppressSend = sendToDevice == 0 ? -1 : 0;
    if (DeviceConnected() && SuppressSend == 0
        && !SendCommand(false, 0, proto::CmdSet, proto::PageGroupMode, 0, 0, GroupMode, false)) {
        sendToDevice = 0;
        SuppressSend = 0;
        return;
    }
    // Group mode hides the memory lists, start boxes 2, 5 and 8, and box 10, and shows group boxes
    // 9, 12 and 15.
    if (GroupMode != 0) {
        Picture7->show();
        Picture8->hide();
        for (C_ComboBox *list : {C_ComboBox1, C_ComboBox2, C_ComboBox4, C_ComboBox3})
            list->hide();
        for (int k = 0; k < 3; ++k) {
            setStartBoxVisible(3 * k + 2, false);
            setStartBoxVisible(3 * k + 9, true);
        }
        setStartBoxVisible(10, false);
        // SelectGroup sends only when sendToDevice is -1, so a value of 1 sends the mode but not
        // the group.
        SelectGroup(CurrentGroup, sendToDevice);
    } else {
        const bool mic3 = Mic3PageShown == -1;
        Picture7->hide();
        Picture8->show();
        C_ComboBox1->show();
        C_ComboBox3->show();
        for (int k = 0; k < 3; ++k) {
            setStartBoxVisible(3 * k + 2, true);
            setStartBoxVisible(3 * k + 9, false);
        }
        showMicSelectors(mic3);
        // Re-picking each memory refreshes the faders and, unless suppressed, resends every row.
        C_ComboBox1_Click(MusicMemory);
        C_ComboBox2_Click(MicMemory);
        C_ComboBox4_Click(Mic3Memory);
        C_ComboBox3->setTopIndex(EffectProgram);
        C_ComboBox3_Click(EffectProgram);
    }
    SuppressSend = 0;
}

// Selecting a group makes it the active slot of every table. Device item 4 selects the group, then
// each table's row follows, stopping at the first failed send.
void MainFrm_Big::SelectGroup(quint8 &group, qint16 &sendToDevice)
{
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    CurrentGroup = group;
    for (ParamTable t : AllParamTables)
        tables.activeSlot(t) = group;
    ShowEffectPage(effectPage());
    RefreshFaders();
    if (sendToDevice == -1 && DeviceConnected()) {
        bool ok = SendCommand(false, 0, proto::CmdSet, proto::PageSelectMemory, 0, 4, group, false);
        for (ParamTable t : AllParamTables) {
            if (!ok)
                break;
            ok = sendRowCells(t, group);
        }
        if (!ok) {
            setEnabled(wasEnabled);
            return;
        }
    }
    setEnabled(wasEnabled);
    // Rereads the pointer into twips so the next click is tested where the pointer now is.
    const QPoint p = Picture7->mapFromGlobal(QCursor::pos());
    StripMouseX = qint16(p.x() * platform::twipsPerPixelX());
    StripMouseY = qint16(p.y() * platform::twipsPerPixelY());
}
