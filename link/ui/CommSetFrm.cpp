/*
 * Builds and runs the port dialog. Two radio buttons choose between the automatic scan and one
 * fixed port taken from a list of fifteen. OK writes the choice into the caller's port number and
 * saves it. Because the dialog holds a reference to that number, the caller's variable changes
 * only when OK or Enter is pressed. Escape and the close box leave it as it was.
 */
#include "link/ui/CommSetFrm.h"

#include "link/StartUp.h"
#include "platform/Settings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    using namespace platform;
    // Twips are converted separately for each axis, since the horizontal and vertical conversions
    // are separate functions.
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

} // namespace

CommSetFrm::CommSetFrm(int &portNumber, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      portNumber_(portNumber)
{
    setWindowTitle(QStringLiteral("CommPort Config"));
    setFixedSize(platform::twipsToPixelsX(4875), platform::twipsToPixelsY(2175));
    // Centred on the screen, not on the main window.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Option1 = new QRadioButton(QStringLiteral("Auto:"), this);
    Option1->setGeometry(twipsRect(750, 420, 2895, 195));
    Option2 = new QRadioButton(QStringLiteral("Manually:"), this);
    Option2->setGeometry(twipsRect(750, 840, 2895, 195));
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(twipsRect(1050, 1080, 2715, 300));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(1650, 1560, 1095, 315));
    // Auto-default is off so that the dialog's default-button handling does not click the button;
    // Enter is handled by the filter and keyPressEvent instead.
    Command1->setAutoDefault(false);

    // Form_Load
    for (int n = 1; n <= 15; ++n)
        Combo1->addItem(QStringLiteral("Comm ") + QString::number(n));
    // Item n-1 is port n, the mapping that Command1_Click reverses.
    Combo1->setCurrentIndex(0);
    Option1->setChecked(true);
    Combo1->setEnabled(false);
    // A port number above 0 selects Manually with that port; for example, 5 shows index 4 ("Comm
    // 5"). 0 leaves Auto selected and the list disabled on "Comm 1".
    if (portNumber_ > 0) {
        Option2->setChecked(true);
        Combo1->setEnabled(true);
        Combo1->setCurrentIndex(portNumber_ - 1);
    }

    // These connect to clicked, which setChecked above does not emit, so only user clicks change
    // whether the list is enabled.
    connect(Option1, &QRadioButton::clicked, this, [this] { Combo1->setEnabled(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Combo1->setEnabled(true); });
    connect(Command1, &QPushButton::clicked, this, &CommSetFrm::Command1_Click);

    // The dialog sees every key first: Enter anywhere acts as OK.
    for (QWidget *w : {static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2),
                       static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Command1)})
        w->installEventFilter(this);
}

void CommSetFrm::Command1_Click()
{
    // Auto gives 0, and Manually gives the list index plus one, so "Comm 7" at index 6 gives 7.
    portNumber_ = Option1->isChecked() ? 0 : Combo1->currentIndex() + 1;
    // A choice that cannot be saved still holds for this run.
    if (!startup::savePortNumber(portNumber_))
        showMessage(QStringLiteral("The port choice could not be saved to %1; it holds until the program ends.")
                        .arg(QDir::toNativeSeparators(platform::userSettingsPath(startup::SettingsApp))),
                    QMessageBox::Warning);
    // The dialog is accepted even when the save failed.
    accept();
}

void CommSetFrm::showMessage(const QString &text, QMessageBox::Icon icon)
{
    platform::showMessage(this, text, icon);
}

bool CommSetFrm::eventFilter(QObject *watched, QEvent *e)
{
    // The filter catches Enter on each child before the child acts on it, and returns true so that
    // OK runs only once.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void CommSetFrm::keyPressEvent(QKeyEvent *e)
{
    // Enter that reaches the dialog itself rather than a filtered child also runs OK.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Command1_Click();
        return;
    }
    QDialog::keyPressEvent(e); // Escape closes without saving, like the close box
}
