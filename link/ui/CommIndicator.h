#pragma once

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;
class Trace;

// The trace window: shows the traffic trace and moves it into the trace file.
// A window of its own, so that it stays usable while the main window is
// disabled; its creator owns it.
class CommIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit CommIndicator(Trace &trace);

    // Opens the window, or brings it to the front when it is open.
    void open();

    QPlainTextEdit *Text1;
    QTimer Timer1;
    int LastShownLength = 0;

    void Timer1_Timer();
    void Text1_DblClick();

    // A message box with the program's title (overridable in tests).
    virtual void showMessage(const QString &text, QMessageBox::Icon icon);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Form_Load();
    void Form_Unload();
    Trace &trace_;
};
