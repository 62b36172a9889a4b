#pragma once

#include <QMessageBox>

namespace platform {

inline const QString ProgramTitle = QStringLiteral("ZTM-4100");

// A modal message with the program's title and one OK button.
void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon);
// A modal Yes/No question with the program's title and no icon; true for Yes.
bool askYesNo(QWidget *parent, const QString &text);
void beep();

} // namespace platform
