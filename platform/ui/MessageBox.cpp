/*
 * Modal Qt message boxes titled with ProgramTitle. Each blocks in exec until closed, and askYesNo
 * counts any close other than Yes as No.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace platform {

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, ProgramTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void beep() { QApplication::beep(); }

} // namespace platform
