/*
 * One helper builds both dialogs, differing only in accept mode. AnyFile lets either dialog take a
 * typed name whether or not it exists. A cancel or an empty selection returns an empty string.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace platform {
namespace {

QString fileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder,
                 QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString openFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    return fileName(parent, title, filter, folder, QFileDialog::AcceptOpen);
}

QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    return fileName(parent, title, filter, folder, QFileDialog::AcceptSave);
}

} // namespace platform
