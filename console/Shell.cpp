// Window shell: dragging by the background, hidden keys, closing, and the
// input gate that holds senders off while a request is in progress.
#include "console/MainFrm_Big.h"

#include "controls/C_Button.h"
#include "controls/C_ComboBox.h"
#include "link/ui/CommIndicator.h"
#include "link/ui/CommSetFrm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

bool MainFrm_Big::SendCommand(bool expectData, quint8 replyLength, int command, int page, quint8 slot,
                              quint8 param, quint8 value, bool slowFlag)
{
    return link->SendCommand(expectData, replyLength, command, page, slot, param, value, slowFlag);
}

bool MainFrm_Big::senderHeldOff() const
{
    return link->requestInProgress() && !link->ConnectScanActive;
}

void MainFrm_Big::showMessage(const QString &text, QMessageBox::Icon icon)
{
    platform::showMessage(this, text, icon);
}

bool MainFrm_Big::askYesNo(const QString &text)
{
    return platform::askYesNo(this, text);
}

void MainFrm_Big::showTraceWindow()
{
    // A window of its own: it stays usable while this one is disabled. It
    // goes with this window (see the destructor).
    if (!traceWindow) {
        traceWindow = new CommIndicator(link->trace);
        traceWindow->setFont(font());
        traceWindow->setPalette(palette());
    }
    traceWindow->open();
}

void MainFrm_Big::showPortDialog()
{
    CommSetFrm dialog(link->PortNumber, this);
    dialog.exec();
}

// The window's own widgets, and the drop-down lists of its memory lists,
// which float in windows of their own.
bool MainFrm_Big::takesInput(const QWidget *w) const
{
    if (w == this || isAncestorOf(w))
        return true;
    const QWidget *owner = w->window()->parentWidget();
    return owner && (owner == C_ComboBox1 || owner == C_ComboBox2 || owner == C_ComboBox4 || owner == C_ComboBox3);
}

bool MainFrm_Big::eventFilter(QObject *watched, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !takesInput(w))
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (senderHeldOff())
            return true;
        break;
    case QEvent::KeyPress: {
        // Key preview: the window sees every typed character once, before the
        // control that has the focus; a key that control passes on comes by
        // again on its way to the parents.
        const bool preview = w == (focusWidget() ? focusWidget() : this);
        auto *k = static_cast<QKeyEvent *>(e);
        // Delete types no character (the X server gives it DEL).
        const QString typed = k->key() == Qt::Key_Delete ? QString() : k->text();
        // The trace window sends nothing: it opens also while a request waits.
        if (preview && typed == QLatin1String("w"))
            showTraceWindow();
        if (senderHeldOff())
            return true;
        if (!preview)
            break;
        if (typed == QLatin1String("c"))
            showPortDialog();
        auto *edit = qobject_cast<QLineEdit *>(w);
        const auto box = std::find(Text1.begin(), Text1.end(), edit);
        if (edit && box != Text1.end() && !typed.isEmpty()
            && !Text1_KeyPress(int(box - Text1.begin()), typed.at(0)))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void MainFrm_Big::mousePressEvent(QMouseEvent *e)
{
    if (childAt(e->position().toPoint()))
        return;
    const QPoint p = e->globalPosition().toPoint();
    DragStartX = p.x();
    DragStartY = p.y();
    WindowDragging = true;
}

void MainFrm_Big::mouseMoveEvent(QMouseEvent *e)
{
    if (!WindowDragging && childAt(e->position().toPoint()))
        return;
    if (isMaximized())
        return;
    const QPoint p = e->globalPosition().toPoint();
    if (WindowDragging) {
        // Window positions are kept in twips: whole pixels here.
        move(x() + (p.x() - DragStartX), y() + (p.y() - DragStartY));
        DragStartX = p.x();
        DragStartY = p.y();
    }
    for (C_Button *b : C_Button1)
        b->setState(0);
}

void MainFrm_Big::mouseReleaseEvent(QMouseEvent *)
{
    WindowDragging = false;
}

void MainFrm_Big::closeEvent(QCloseEvent *e)
{
    if (!askYesNo(QStringLiteral("Are you sure to exit the application ?"))) {
        e->ignore();
        return;
    }
    // Unload: the port is closed before the program ends, also in the middle
    // of a request, which then ends at once.
    link->shutDown();
    e->accept();
    if (traceWindow)
        traceWindow->hide();
    QCoreApplication::quit();
}
