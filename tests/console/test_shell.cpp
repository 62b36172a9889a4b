// The window shell: hidden keys, the exit question, dragging by the background.
#include "ConsoleInput.h"

#include "controls/C_Button.h"
#include "controls/C_OptionEx.h"
#include "link/ui/CommIndicator.h"
#include "link/ui/CommSetFrm.h"

#include <QElapsedTimer>

using namespace consoletest;

namespace {

class Shell : public Offline
{
protected:

    // Types one character into a widget; returns how many port dialogs opened
    // (each is closed again at once).
    int typeCountingDialogs(QWidget *target, char c)
    {
        int dialogs = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<CommSetFrm *>(QApplication::activeModalWidget())) {
                ++dialogs;
                d->reject();
            }
        });
        closer.start(20);
        QTest::keyClick(target, c);
        return dialogs;
    }
};

} // namespace

TEST_F(Shell, HiddenKeysOpenTheirWindowOnceWhereverTheFocusIs)
{
    // The focus on the window itself, on a fader (it takes the focus under
    // the pointer and passes other keys on to its frame and the window), on
    // a memory list and on a start box (which rejects the letters).
    C_ScrollBar *fader = w->C_ScrollBar7[1];
    const std::function<QWidget *()> focus[] = {
        [&]() -> QWidget * {
            if (QWidget *f = w->focusWidget())
                f->clearFocus();
            return w;
        },
        [&]() -> QWidget * { sendMove(fader, {50, double(fader->KnobY())}); return fader; },
        [&]() -> QWidget * { w->C_ComboBox1->setFocus(); return w->C_ComboBox1; },
        [&]() -> QWidget * { w->Text1[0]->setFocus(); return w->Text1[0]; },
    };
    for (const auto &take : focus) {
        w->activateWindow(); // again after the dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget *target = take();
        ASSERT_TRUE(target == w ? !w->focusWidget() : target->hasFocus());
        SCOPED_TRACE(target->metaObject()->className());
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, 'x');
        EXPECT_EQ(typeCountingDialogs(target, 'c'), 1);
        EXPECT_EQ(typeCountingDialogs(target, 'C'), 0);
        sendMove(fader, {5, 5});
    }
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("20"));
    EXPECT_TRUE(w->messages.empty());

    w->Text1[0]->clearFocus();
    QTest::keyClick(w, 'W');
    EXPECT_FALSE(w->traceWindow);
    QTest::keyClick(w, 'w');
    ASSERT_TRUE(w->traceWindow);
    EXPECT_TRUE(w->traceWindow->isVisible());
    EXPECT_FALSE(w->traceWindow->isModal());
}

TEST_F(Shell, ExitQuestionAnsweredNoKeepsEverything)
{
    w->answers = {false};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w->questions, std::vector<std::string> {"Are you sure to exit the application ?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->link->receivePoll().isActive());
    EXPECT_TRUE(w->link->connectionTimer().isActive());
}

TEST_F(Shell, DragByTheBackgroundOnly)
{
    // A point of the background with no control on it.
    const QPoint bg(300, 15);
    ASSERT_EQ(w->childAt(bg), nullptr);
    const QPoint start = w->pos();
    QTest::mousePress(w, Qt::LeftButton, {}, bg);
    sendMove(w, bg + QPoint(10, 4), Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, {}, bg);
    EXPECT_EQ(w->pos(), start + QPoint(10, 4));

    // A press on a control starts no drag; a move over the background puts
    // the command buttons back to their normal look.
    const QImage normal = w->C_Button1[2]->grab().toImage();
    w->C_Button1[2]->setState(2);
    ASSERT_NE(w->C_Button1[2]->grab().toImage(), normal);
    C_OptionEx *key = w->C_OptionEx1[0];
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(3, 3));
    sendMove(w, bg + QPoint(30, 30), Qt::LeftButton);
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w->pos(), start + QPoint(10, 4));
    EXPECT_EQ(w->C_Button1[2]->grab().toImage(), normal);
}

TEST(ShellConnected, ExitAnsweredYesClosesThePort)
{
    ConsoleFixture f;
    ASSERT_TRUE(f.waitConnected());
    EXPECT_TRUE(f.w->close());
    EXPECT_EQ(f.w->questions, std::vector<std::string> {"Are you sure to exit the application ?"});
    EXPECT_FALSE(f.w->link->port.IsOpen());
    EXPECT_FALSE(f.w->DeviceConnected());
    EXPECT_FALSE(f.w->isVisible());
}

TEST_F(Connected, ExitDuringAWaitEndsTheRequestAtOnceAndSilently)
{
    holdFrames([](const testutil::Frame &fr) { return fr[2] == proto::PageEx; });
    bool result = true;
    QElapsedTimer t;
    QTimer::singleShot(100, [&] {
        t.start();
        w->close();
    });
    result = w->SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, 1, false);
    EXPECT_FALSE(result);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_TRUE(w->messages.empty());
    EXPECT_FALSE(w->link->port.IsOpen());
}
