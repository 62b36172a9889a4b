// Bottom-panel switches and the key selector.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"

namespace {

// Index in C_OptionEx1 of the key that the selector falls back to.
constexpr int NaturalKey = 5;

} // namespace

// Returns the first of the four source buttons that is set, or 4 when none is.
int MainFrm_Big::inputSource() const
{
    for (int i = 0; i < 4; ++i)
        if (C_OptionEx2[size_t(i)]->Value())
            return i;
    return 4;
}

void MainFrm_Big::setInputSource(int b)
{
    // Every button is cleared first, so a b outside 0 to 3 leaves none set, and inputSource() then
    // returns 4.
    for (C_OptionEx *o : C_OptionEx2)
        o->setValue(false);
    if (b >= 0 && b < 4)
        C_OptionEx2[size_t(b)]->setValue(true);
}

void MainFrm_Big::Check1_Click()
{
    Check1->setValue(!Check1->Value());
    if (DeviceConnected())
        SendCommand(false, 0, proto::CmdSet, proto::PageSaveMode, 0, 0, Check1->Value() ? 1 : 0, false);
}

void MainFrm_Big::C_OptionEx3_Click(int index)
{
    // Mute (0) and lock (1) need the link; index 2 runs the factory reset even when offline.
    if (index < 2 && !DeviceConnected()) {
        showMessage(QStringLiteral("This item is not available!"), QMessageBox::Warning);
        return;
    }
    C_OptionEx *button = C_OptionEx3[size_t(index)];
    button->setValue(!button->Value());
    if (index == 2) {
        LoadFactoryDefaults(0);
        showMessage(QStringLiteral("All settings have been reset."), QMessageBox::Warning);
        // The reset button is cleared after use, and with the link up no frame follows, since
        // neither send branch covers index 2.
        button->setValue(false);
    }
    if (!DeviceConnected())
        return;
    // The window is disabled while the frame goes out. Mute passes true as the last argument; lock
    // does not.
    setEnabled(false);
    const quint8 v = button->Value() ? 1 : 0;
    if (index == 0)
        SendCommand(false, 0, proto::CmdSet, proto::PageMute, 0, 0, v, true);
    else if (index == 1)
        SendCommand(false, 0, proto::CmdSet, proto::PageLock, 0, 0, v, false);
    setEnabled(true);
}

void MainFrm_Big::C_OptionEx2_Click(int index)
{
    setInputSource(index);
    if (DeviceConnected())
        SendCommand(false, 0, proto::CmdSet, proto::PageInputSelect, 0, 0, static_cast<quint8>(index), false);
}

void MainFrm_Big::C_OptionEx1_Click(int index)
{
    for (C_OptionEx *key : C_OptionEx1)
        key->setValue(false);
    C_OptionEx1[size_t(index)]->setValue(true);
    // When offline, Timer1 returns the selection to the natural key when it fires.
    if (!DeviceConnected()) {
        Timer1.start();
        return;
    }
    // Sent expecting a reply. If the frame fails, the new key stays shown; an answer other than
    // Ack starts the timer that reverts it.
    if (!SendCommand(true, 1, proto::CmdSet, proto::PageKey, 0, 0, static_cast<quint8>(index), false))
        return;
    if (ReplyByte() != proto::Ack)
        Timer1.start();
}

void MainFrm_Big::Timer1_Timer()
{
    // Stopping the timer first makes it fire once per start.
    Timer1.stop();
    KeyToNatural();
}

void MainFrm_Big::KeyToNatural()
{
    for (C_OptionEx *key : C_OptionEx1)
        key->setValue(false);
    C_OptionEx1[NaturalKey]->setValue(true);
}

void MainFrm_Big::C_FlagBar1_Click()
{
    if (DeviceConnected())
        SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, C_FlagBar1->Value() ? 1 : 0, false);
}

void MainFrm_Big::C_FlagBar4_Click()
{
    if (DeviceConnected())
        SendCommand(false, 0, proto::CmdSet, proto::PageFbx, 0, 0, C_FlagBar4->Value() ? 1 : 0, false);
}
