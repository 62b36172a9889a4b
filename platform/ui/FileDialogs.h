#pragma once

#include <QString>

class QWidget;

namespace platform {

// Modal file dialogs opening in folder and showing the files of filter
// ("Name (*.ext)"). Each returns the chosen path as it was chosen or typed,
// without an added extension, or the empty text when cancelled.
// The open dialog also takes the name of a file that does not exist.
QString openFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder);
// The save dialog asks before a name that exists is used.
QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder);

} // namespace platform
