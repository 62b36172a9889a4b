// Sound profiles: saving the console's state to a file and loading it back.
#include "console/MainFrm_Big.h"

#include "controls/C_FlagBar.h"
#include "controls/C_OptionEx.h"
#include "model/Profile.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

namespace {

const QString ProfileFilter = QStringLiteral("Sound Profile (*.Sorrelvane)");
const QString DataErrorText = QStringLiteral("The imported data errors.");

// Each section m uses spin 3*m for its minimum, 3*m+1 for its maximum and 3*m+2 for its start
// memory. Limits are saved as the text of the spin values, not of what the boxes show. Spin 10
// holds the third microphone's start memory and spin 9 the start group.
ProfileData profileOf(const MainFrm_Big &w)
{
    ProfileData d;
    d.tables = w.tables;
    d.inputSource = w.inputSource();
    d.ex = w.C_FlagBar1->Value();
    d.saveMode = w.Check1->Value();
    d.groupMode = w.GroupMode;
    d.fbx = w.C_FlagBar4->Value();
    d.mute = w.C_OptionEx3[0]->Value();
    d.lock = w.C_OptionEx3[1]->Value();
    for (size_t m = 0; m < 3; ++m) {
        d.minText[m] = QString::number(w.VScroll1[3 * m]->value());
        d.maxText[m] = QString::number(w.VScroll1[3 * m + 1]->value());
        d.startMemory[m] = w.VScroll1[3 * m + 2]->value();
    }
    d.mic3StartMemory = w.VScroll1[10]->value();
    d.startGroup = w.VScroll1[9]->value();
    return d;
}

// Hands checkProfile the min and max text and values that the three sections' boxes hold now.
std::array<StartLimitPair, 3> startLimitsOf(const MainFrm_Big &w)
{
    return {w.startLimitPair(0), w.startLimitPair(1), w.startLimitPair(2)};
}

// Puts a checked profile into the console in the import's order; false when
// a start box refuses a value after all.
bool applyProfile(MainFrm_Big &w, const ProfileData &d)
{
    // Only each cell's Value is copied, over the length of the window's row; cell numbers stay as
    // the window has them.
    for (ParamTable t : AllParamTables)
        for (int m = 0; m < MemoryCount; ++m) {
            const auto from = d.tables.row(t, m);
            const auto to = w.tables.row(t, m);
            for (size_t i = 0; i < to.size(); ++i)
                to[i].Value = from[i].Value;
        }
    w.setInputSource(d.inputSource);
    w.C_FlagBar1->setValue(d.ex);
    w.Check1->setValue(d.saveMode);
    w.GroupMode = d.groupMode;
    // A value of -1 makes SwitchWorkMode send the group mode when connected; 0 would suppress all
    // sends. The mode is switched before mute, lock and the start boxes are set.
    qint16 send = -1;
    w.SwitchWorkMode(send);
    w.C_OptionEx3[0]->setValue(d.mute);
    w.C_OptionEx3[1]->setValue(d.lock);
    // Per section, the minimum is committed before the maximum, then the start memory. A refusal
    // returns false at once, and the values already applied stay in place.
    for (int m = 0; m < 3; ++m) {
        if (!w.setStartLimitText(3 * m, d.minText[size_t(m)])
            || !w.setStartLimitText(3 * m + 1, d.maxText[size_t(m)])
            || !w.setStartSpinAndChange(3 * m + 2, d.startMemory[size_t(m)]))
            return false;
    }
    // setStartSpinAndChange is false for a value outside the spin's range, so either out-of-range
    // value ends in the data error.
    return w.setStartSpinAndChange(10, d.mic3StartMemory) && w.setStartSpinAndChange(9, d.startGroup);
}

} // namespace

// Both dialogs open in the application's directory with the profile filter; callers treat an empty
// result as no choice.
QString MainFrm_Big::ShowOpenProfileDialog()
{
    return platform::openFileName(this, QStringLiteral("View profile"), ProfileFilter,
                                  QCoreApplication::applicationDirPath());
}

QString MainFrm_Big::ShowSaveProfileDialog()
{
    return platform::saveFileName(this, QStringLiteral("Save profile"), ProfileFilter,
                                  QCoreApplication::applicationDirPath());
}

void MainFrm_Big::beep()
{
    platform::beep();
}

// A failed save beeps and shows the path in native separators; nothing else is undone.
void MainFrm_Big::ExportProfile()
{
    const QString chosen = ShowSaveProfileDialog();
    if (chosen.isEmpty())
        return;
    const QString path = withProfileExtension(chosen);
    Ini_Oper profile(path, ProfileSection);
    for (const auto &[key, value] : profileEntries(profileOf(*this)))
        profile.WriteIniValue(key, value, {});
    if (profile.save())
        return;
    beep();
    showMessage(QStringLiteral("The profile could not be saved to %1.").arg(QDir::toNativeSeparators(path)),
                QMessageBox::Critical);
}

// Checks run in order: file size, then profile kind, then checkProfile, then apply. Each failure
// shows its own message and stops before the console is touched, except that a refused apply may
// already have changed it.
void MainFrm_Big::ImportProfile()
{
    const QString path = ShowOpenProfileDialog();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const Ini_Oper profile(path, ProfileSection);
    if (profile.isTooLarge()) {
        // The shift turns bytes into whole MiB, for example 1048576 bytes gives 1.
        showMessage(QStringLiteral("The file is larger than %1 MiB, too large for a %2 profile.")
                        .arg(platform::PrivateProfileFile::MaxFileBytes >> 20)
                        .arg(QString::fromLatin1(ProfileModelName)),
                    QMessageBox::Critical);
        return;
    }
    if (!isConsoleProfile(profile)) {
        showMessage(QStringLiteral("You import the files are not ") + QString::fromLatin1(ProfileModelName)
                        + QStringLiteral(" profile"),
                    QMessageBox::Critical);
        return;
    }
    const auto data = checkProfile(profile, startLimitsOf(*this));
    if (!data || !applyProfile(*this, *data)) {
        showMessage(DataErrorText, QMessageBox::Critical);
        return;
    }
    // The imported state goes to the device through SyncAfterConnect only when connected; offline
    // only the window holds it.
    if (DeviceConnected())
        SyncAfterConnect();
}
