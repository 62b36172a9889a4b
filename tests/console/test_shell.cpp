// The window shell: hidden keys, the exit question, dragging by the background.
#include "ConsoleInput.h"

#include "controls/C_Button.h"
#include "controls/C_OptionEx.h"
#include "link/ui/CommIndicator.h"
#include "link/ui/CommSetFrm.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>

using namespace consoletest;

namespace {

// Closes every port dialog that opens while it lives, and counts them.
struct PortDialogCloser
{
    int dialogs = 0;
    QTimer timer;
    PortDialogCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<CommSetFrm *>(QApplication::activeModalWidget())) {
                ++dialogs;
                d->reject();
            }
        });
        timer.start(20);
    }
};

class Shell : public Offline
{
protected:

    // Types one character into a widget; returns how many port dialogs opened
    // (each is closed again at once).
    int typeCountingDialogs(QWidget *target, char c)
    {
        PortDialogCloser closer;
        QTest::keyClick(target, c);
        return closer.dialogs;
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

// The trace window is a window of its own: the main window's disabled state
// (Read, Upload, selections) does not reach it, and it goes with the main window.
TEST(ShellTraceWindow, StaysUsableWhileTheMainWindowIsDisabledAndGoesWithIt)
{
    OfflineConsole oc;
    TestConsole *w = oc.w;
    if (QWidget *f = w->focusWidget())
        f->clearFocus();
    QTest::keyClick(w, 'w');
    QPointer<CommIndicator> trace = w->traceWindow;
    ASSERT_TRUE(trace);
    EXPECT_TRUE(trace->isWindow());
    EXPECT_EQ(trace->parentWidget(), nullptr);
    const Qt::WindowFlags flags = trace->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    w->setEnabled(false);
    EXPECT_TRUE(trace->isEnabled());
    EXPECT_TRUE(trace->Text1->isEnabled());
    // Its input is not held off by the main window either: a double-click moves the text.
    w->link->trace.addLine("RECV: 33");
    QTest::mouseDClick(trace->Text1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w->link->trace.TraceText.isEmpty());
    w->setEnabled(true);

    // Closing the main window closes it without its own close handler.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(trace->isVisible());
    EXPECT_TRUE(w->link->trace.TraceOn);
    delete oc.w;
    oc.w = nullptr;
    EXPECT_FALSE(trace);
}

// While a request waits, "w" opens the trace window (it sends nothing) and
// the trace goes on recording; "c" stays held off.
TEST_F(Connected, DuringARequestWOpensTheTraceWindowAndCDoesNot)
{
    holdFrames([](const testutil::Frame &fr) { return fr[2] == proto::PageEx; });
    if (QWidget *focus = w->focusWidget())
        focus->clearFocus();
    PortDialogCloser closer;
    bool waited = false, shown = false;
    QTimer::singleShot(100, [&] {
        waited = w->link->requestInProgress();
        QTest::keyClick(w, 'c');
        QTest::keyClick(w, 'w');
        shown = w->traceWindow && w->traceWindow->isVisible();
        sim.sendBytes({0x33});
    });
    EXPECT_TRUE(w->SendCommand(false, 0, proto::CmdSet, proto::PageEx, 0, 0, 1, false));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(shown);
    EXPECT_EQ(closer.dialogs, 0);
    EXPECT_TRUE(w->link->trace.TraceText.contains("\r\nRECV: 33"));
    EXPECT_TRUE(w->messages.empty());

    // Once the request is over "c" acts again.
    QTest::keyClick(w, 'c');
    EXPECT_EQ(closer.dialogs, 1);
}
