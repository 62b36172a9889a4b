#pragma once

#include <QDialog>
#include <QMessageBox>

class QComboBox;
class QPushButton;
class QRadioButton;

// The port dialog: automatic scan or one fixed port, saved for later runs.
class CommSetFrm : public QDialog
{
    Q_OBJECT
public:
    // Built afresh from the current port number each time it is shown.
    CommSetFrm(int &portNumber, QWidget *parent = nullptr);

    QRadioButton *Option1;
    QRadioButton *Option2;
    QComboBox *Combo1;
    QPushButton *Command1;

    // A message box with the program's title (overridable in tests).
    virtual void showMessage(const QString &text, QMessageBox::Icon icon);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Command1_Click();
    int &portNumber_;
};
