#pragma once

// Input on the main window as a user gives it, and the frames it should send.

#include "ConsoleFixture.h"
#include "controls/C_ComboBox.h"
#include "controls/C_FlagBar.h"
#include "controls/C_ScrollBar.h"
#include "link/Protocol.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace consoletest {

// A main window that never connects: every serial port points nowhere.
struct OfflineConsole
{
    TestConsole *w = new TestConsole(0);
    OfflineConsole()
    {
        w->link->trace.setFilePath(QDir::temp().filePath(QStringLiteral("ztm-test-trace-%1.txt").arg(QCoreApplication::applicationPid())));
        w->show();
    }
    ~OfflineConsole() { delete w; }
};

// A test on a console without a link.
struct Offline : testing::Test
{
    OfflineConsole oc;
    TestConsole *w = oc.w;
};

// A console connected to the simulator, its frames cleared once the link and
// the synchronisation after connecting are done.
struct Connected : testing::Test
{
    ConsoleFixture f;
    TestConsole *w = f.w;
    SimulatedProcessor &sim = f.sp.sim;

    void SetUp() override
    {
        ASSERT_TRUE(f.waitConnected());
        sim.clearFrames();
    }

    // Answers no frame for which pred holds (the console waits until the test
    // sends the answer itself); every other frame as usual.
    void holdFrames(std::function<bool(const testutil::Frame &)> pred)
    {
        sim.setReplyHook([pred](const testutil::Frame &fr) -> std::optional<std::vector<std::uint8_t>> {
            if (pred(fr))
                return std::vector<std::uint8_t> {};
            return std::nullopt;
        });
    }
};

inline void sendMove(QWidget *w, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

inline void click(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// A press on the left or right half of a slide switch.
inline void pressSwitch(C_FlagBar *s, bool right)
{
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(right ? s->width() - 5 : 5, s->height() / 2));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(right ? s->width() - 5 : 5, s->height() / 2));
}

// Drags a fader by its knob to a position (0..MaxValue) and lets go.
inline void dragFader(C_ScrollBar *f, int position)
{
    // The knob's y at position p is base + PixelsPerStep x (MaxValue - p).
    const int value = f->Value();
    f->setValue(f->ValueTipType() == 23 ? f->MaxValue() + 1 : f->MaxValue());
    const double base = f->KnobY();
    f->setValue(value);
    const double x = 50;
    sendMove(f, {x, double(f->KnobY())});
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(int(x), f->KnobY()));
    const double y = base + double(f->PixelsPerStep()) * (f->MaxValue() - position);
    sendMove(f, {x, y}, Qt::LeftButton);
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(int(x), int(y)));
    sendMove(f, {5, y}); // off the knob: lets the pointer go
}

// Drops a memory list and picks entry n from it.
inline void pickEntry(C_ComboBox *c, int n)
{
    click(c, {10, 5});
    QWidget *rows = c->findChild<QListWidget *>()->viewport();
    const QPoint at(10, 12 * n + 6); // 12 px a row
    sendMove(rows, at);
    QTest::mousePress(rows, Qt::LeftButton, {}, at);
}

// Moves the pointer over a side strip to a point given in twips, then clicks.
inline void clickStrip(QWidget *strip, int xTwips, int yTwips)
{
    const QPoint at(xTwips / 15, yTwips / 15);
    sendMove(strip, at);
    click(strip, at);
}

// Replaces a start box's text by typing (Delete clears it) and presses Enter.
inline void typeInBox(QLineEdit *box, const QString &keys, bool enter = true)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) // Delete as the X server gives it, with the DEL character
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
    QTest::keyClicks(box, keys);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
}

inline std::string frameHex(int page, int slot, int param, int value)
{
    return testutil::hex(testutil::frame(proto::CmdSet, page, slot, param, value));
}

// The set frames of one row of a table, as they travel with the given slot.
inline std::vector<std::string> rowFrames(const ParamTables &t, ParamTable table, int memory, int wireSlot)
{
    std::vector<std::string> out;
    const auto row = t.row(table, memory);
    const int cells = table == ParamTable::Effect ? effectCellsUsed(memory) : cellCount(table);
    for (int i = 0; i < cells; ++i)
        out.push_back(frameHex(framePage(table), wireSlot, row[size_t(i)].Number, row[size_t(i)].Value));
    return out;
}

inline void append(std::vector<std::string> &to, const std::vector<std::string> &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

inline bool isBlack(const QLineEdit *box) { return box->palette().color(QPalette::Text) == QColor(Qt::black); }

} // namespace consoletest
