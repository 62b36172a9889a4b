/*
 * Runs the trace window, in which a 200 ms timer copies the trace text into a read-only text box.
 * While the window is open the trace is marked on, so addLine no longer moves the text to the file
 * by itself. Opening deletes the old trace file. A double-click moves the text to the file, and
 * closing stops the timer and turns the trace off.
 */
#include "link/ui/CommIndicator.h"

#include "link/Trace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>

CommIndicator::CommIndicator(Trace &trace)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      trace_(trace)
{
    setWindowTitle(QStringLiteral("Double-click the empty display can be stretched or wide"));
    resize(platform::twipsToPixelsX(2625), platform::twipsToPixelsY(9930));
    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->viewport()->installEventFilter(this);
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &CommIndicator::Timer1_Timer);
}

void CommIndicator::open()
{
    // Only a hidden window is loaded afresh, so opening it a second time keeps the timer running
    // and does not delete the file again.
    if (!isVisible())
        Form_Load();
    show();
    raise();
    activateWindow();
}

void CommIndicator::Form_Load()
{
    trace_.TraceOn = true;
    trace_.deleteFile();
    // Resetting the shown length lets the first tick redraw the box from the trace.
    LastShownLength = 0;
    Timer1.start();
}

void CommIndicator::Form_Unload()
{
    Timer1.stop();
    trace_.TraceOn = false;
}

void CommIndicator::closeEvent(QCloseEvent *e)
{
    Form_Unload();
    QWidget::closeEvent(e);
}

void CommIndicator::resizeEvent(QResizeEvent *e)
{
    // The text box fills the client area.
    if (width() > 0 && height() > 0)
        Text1->setGeometry(0, 0, width(), height());
    QWidget::resizeEvent(e);
}

void CommIndicator::Timer1_Timer()
{
    // Only the length is compared, so a tick that comes after no new line does no redraw.
    if (trace_.TraceText.size() == LastShownLength)
        return;
    // A move the file does not take keeps the text (its newest 60000
    // characters); no message here.
    if (trace_.TraceText.size() > Trace::MoveToFileAbove && trace_.moveToFile())
        Text1->clear();
    // After a successful move the trace is empty, so the box shows nothing until new lines arrive,
    // and LastShownLength becomes 0.
    Text1->setPlainText(trace_.TraceText);
    // The cursor goes to the end so that the newest line stays in view.
    Text1->moveCursor(QTextCursor::End);
    Text1->ensureCursorVisible();
    LastShownLength = static_cast<int>(trace_.TraceText.size());
}

void CommIndicator::Text1_DblClick()
{
    // On success the trace is emptied, but the box keeps its text until the next tick sees the
    // shorter length and redraws.
    if (!trace_.moveToFile())
        showMessage(QStringLiteral("The trace could not be written to %1; it stays in this window.")
                        .arg(QDir::toNativeSeparators(trace_.filePath())),
                    QMessageBox::Warning);
}

void CommIndicator::showMessage(const QString &text, QMessageBox::Icon icon)
{
    platform::showMessage(this, text, icon);
}

bool CommIndicator::eventFilter(QObject *watched, QEvent *e)
{
    // Double-clicks reach the text box's viewport rather than the box itself, which is why the
    // filter sits there; returning true keeps the event from the text box.
    if (watched == Text1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        Text1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
