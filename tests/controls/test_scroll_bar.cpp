/*
 * Drives C_ScrollBar, a vertical fader, inside a shown host window with real mouse, key and focus
 * events. It covers the properties bag, value clamping and read-out codings, knob geometry,
 * painted colours, and the hover, drag and key behaviour. load reloads properties and then resizes
 * and repaints, so each case starts from the layout its ShowSize gives. moveTo sends moves with an
 * explicit set of held buttons, which lets tests use fractional rows and carry a drag on without a
 * fresh press.
 */
#include "controls/C_ScrollBar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window holding one fader and a line edit; keys the fader passes on reach
// the window.
class Host : public QWidget
{
public:
    // Keys in arrival order that the fader passed on instead of handling.
    QList<int> keys;

protected:
    // Records the key and stops there, so keys the fader rejects end in this list.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

class ScrollBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(200, 150);
        // The fader and the line edit are children of the host, which deletes them; the line edit
        // gives focus somewhere to go in the focus-loss test.
        fader = new C_ScrollBar(&host);
        other = new QLineEdit(&host);
        other->setGeometry(110, 0, 80, 20);
        // The requested height of 10 is not kept: the layout test shows a resize sets the height
        // from ShowSize, 100 or 111.
        fader->setGeometry(0, 0, 100, 10);
        host.show();
        // Grabs, focus and cursor checks need a mapped window, so the fixture fails here if the
        // host never becomes exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void load(int max, bool tall, int coding = 0)
    {
        // readProperties puts the position back in the middle, and the resize applies the layout
        // for the loaded ShowSize, which otherwise waits for the next resize.
        fader->readProperties({{"MaxValue", max}, {"ShowSize", tall}, {"ValueTipType", coding}});
        fader->resize(100, 10);
        fader->repaint();
    }

    // A pointer move at a real position, with the buttons held as given.
    void moveTo(double x, double y, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPointF local(x, y);
        // The button that changed is NoButton, as for any real move; buttons is the held set, so a
        // drag can go on without a press.
        QMouseEvent move(QEvent::MouseMove, local, fader->mapToGlobal(local), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(fader, &move);
    }

    // Column 50 lies within the knob, while the tests treat column 70 or beyond as leaving it
    // sideways.
    void hover(int y) { moveTo(50, y, Qt::NoButton); }

    // Enters the knob zone and presses on the knob.
    void grabKnob()
    {
        // The pointer enters the knob zone before the press, as a real pointer arriving over the
        // knob would.
        hover(fader->KnobY());
        QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(50, fader->KnobY()));
    }

    // Grabs a fresh image on every call, so it shows the latest state.
    QColor pixel(int x, int y) { return fader->grab().toImage().pixelColor(x, y); }

    Host host;
    C_ScrollBar *fader = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST(ScrollBar, DefaultsAreAnEmptyBag)
{
    C_ScrollBar fresh;
    EXPECT_EQ(fresh.MaxValue(), 10);
    // 5 is the middle of the default maximum of 10, and coding 0 shows the plain number.
    EXPECT_EQ(fresh.Value(), 5);
    EXPECT_EQ(fresh.ValueTip(), "5");
    const QVariantMap expected{{"MaxValue", 10},         {"Title", "None"},     {"ValueTip", "5"},
                               {"Text1", "None"},        {"Text2", "None"},     {"Text3", "None"},
                               {"Enabled", true},        {"ShowSize", false},   {"TitleVisible", true},
                               {"ValueGlobal", false},   {"ValueTipType", 0}};
    // The bag holds eleven keys; ValueTip is among them but Value is not.
    EXPECT_EQ(fresh.writeProperties(), expected);
}

TEST_F(ScrollBarTest, LoadingPutsThePositionInTheMiddleTiesToEven)
{
    QSignalSpy notices(fader, &C_ScrollBar::propertyChanged);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);
    // Each case halves MaxValue with ties to even: 21 gives 10, 15 gives 8, 9 gives 4, 7 gives 4
    // and 13 gives 6. Coding 23 reports the position plus one, so 14 gives position 7 but a value
    // and tip of 8.
    const struct { int max, coding; const char *tip; int value; } cases[] = {
        {21, 0, "10", 10}, {15, 0, "8", 8},       {9, 0, "4", 4},         {14, 0, "7", 7},
        {7, 0, "4", 4},    {15, 1, "110ms", 8},   {9, 3, "4ms", 4},       {13, 8, "80Hz", 6},
        {6, 9, "1.2V", 3}, {14, 23, "8", 8},      {20, 24, "0dB", 10},    {60, 2, "3.0s", 30},
    };
    for (const auto &c : cases) {
        // The loaded ValueTip "x" never survives, because every coding here computes its own
        // read-out.
        fader->readProperties({{"MaxValue", c.max}, {"ValueTipType", c.coding}, {"ValueTip", "x"}});
        EXPECT_EQ(fader->Value(), c.value) << c.max;
        EXPECT_EQ(fader->ValueTip(), c.tip) << c.max;
    }
    // Codings that keep the read-out show the loaded text.
    fader->readProperties({{"ValueTipType", 7}, {"ValueTip", "Loaded"}});
    EXPECT_EQ(fader->ValueTip(), "Loaded");
    // Without a ValueTip key, a keeping coding shows "None", not the earlier "Loaded".
    fader->readProperties({{"ValueTipType", 25}});
    EXPECT_EQ(fader->ValueTip(), "None");
    // Loading is silent: none of the loads above raised propertyChanged or Scroll.
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(scrolls.count(), 0);
}

TEST_F(ScrollBarTest, PropertiesRoundTrip)
{
    // Every key differs from its default. "0dB" is also what coding 20 computes at position 20 of
    // 40, so the round trip holds even though the coding recomputes the tip.
    const QVariantMap bag{{"MaxValue", 40},       {"Title", "57Hz"},     {"ValueTip", "0dB"},
                          {"Text1", "+10"},       {"Text2", "0"},        {"Text3", "-10"},
                          {"Enabled", false},     {"ShowSize", true},    {"TitleVisible", false},
                          {"ValueGlobal", true},  {"ValueTipType", 20}};
    fader->readProperties(bag);
    EXPECT_EQ(fader->writeProperties(), bag);
    EXPECT_FALSE(fader->Enabled());
    EXPECT_TRUE(fader->ValueGlobal());
}

TEST_F(ScrollBarTest, SettersGiveTheirNoticeAndNeverScroll)
{
    QSignalSpy notices(fader, &C_ScrollBar::propertyChanged);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);
    // Several setters pass the value the fader already has (Enabled true, TitleVisible true,
    // coding 0), so a notice is expected even when nothing changes.
    const std::pair<std::function<void()>, const char *> setters[] = {
        {[&] { fader->setEnabled(true); }, "Enabled"},
        {[&] { fader->setValue(3); }, "Value"},
        {[&] { fader->setValueTip("t"); }, "ValueTip"},
        {[&] { fader->setMaxValue(12); }, "MaxValue"},
        {[&] { fader->setMaxValuePreview(12); }, "MaxValuePreview"},
        {[&] { fader->setTitle("T"); }, "Title"},
        {[&] { fader->setTitleVisible(true); }, "TitleVisible"},
        {[&] { fader->setShowSize(false); }, "ShowSize"},
        {[&] { fader->setText1("a"); }, "Text1"},
        {[&] { fader->setText2("b"); }, "Text2"},
        {[&] { fader->setText3("c"); }, "Text3"},
        {[&] { fader->setValueGlobal(true); }, "ValueGlobal"},
        {[&] { fader->setValueTipType(0); }, "ValueTipType"},
    };
    for (const auto &[set, name] : setters) {
        notices.clear();
        set();
        ASSERT_EQ(notices.count(), 1) << name;
        EXPECT_EQ(notices[0][0].toString(), name);
    }
    // Scroll comes only from user input, as the drag and key tests show.
    EXPECT_EQ(scrolls.count(), 0);
}

TEST_F(ScrollBarTest, ValueClampsAndConvertsByCoding)
{
    load(40, true);
    // Values past either end clamp to the range 0..MaxValue.
    fader->setValue(100);
    EXPECT_EQ(fader->Value(), 40);
    fader->setValue(-3);
    EXPECT_EQ(fader->Value(), 0);

    // Setting the maximum always goes to the middle; the preview only lowers.
    fader->setMaxValue(40);
    EXPECT_EQ(fader->Value(), 20);
    // With the value at 30, a preview maximum of 10 pulls the position down to 10.
    fader->setMaxValue(30);
    fader->setValue(30);
    fader->setMaxValuePreview(10);
    EXPECT_EQ(fader->Value(), 10);
    fader->setValue(4);
    fader->setMaxValuePreview(30);
    EXPECT_EQ(fader->Value(), 4);
    // The preview never changes MaxValue itself.
    EXPECT_EQ(fader->MaxValue(), 30);

    // Echo repeat: the outside value is the position + 1.
    load(14, false, 23);
    // set is the outside value: 8 stores position 7 and reads back 8. 0 is below the outside range
    // 1..15 and lands on position 0, which reads 1. 15 lands on 14, the maximum.
    const struct { int set, shown, read; } repeat[] = {{8, 7, 8}, {0, 0, 1}, {15, 14, 15}, {1, 0, 1}};
    for (const auto &c : repeat) {
        fader->setValue(c.set);
        EXPECT_EQ(fader->Value(), c.read) << c.set;
        EXPECT_EQ(fader->ValueTip(), QString::number(c.shown + 1)) << c.set;
    }
    // The read-out follows the coding without converting the position.
    fader->setValueTipType(0);
    // The last case left position 0, and coding 0 shows that 0 rather than the outside value 1.
    EXPECT_EQ(fader->ValueTip(), "0");

    // Packed BCD outside, binary position inside.
    load(99, false, 22);
    // 0x25 packs the digits 2 and 5. Value returns the packed form, and coding 22 shows 2.5s,
    // matching its 30-to-"3.0s" case in the read-out table.
    fader->setValue(0x25);
    EXPECT_EQ(fader->Value(), 0x25);
    EXPECT_EQ(fader->ValueTip(), "2.5s");
}

TEST_F(ScrollBarTest, KnobPosition)
{
    // The cases fit a knob centre of 36 + (max - position) × span / max, with a span of 69 rows
    // tall and 58 normal. For example, position 20 of 40 tall gives 36 + 34.5 = 70.5, which lands
    // on 71, and position 1 of 40 normal gives 92.55, which lands on 93.
    const struct { int max; bool tall; int position, knobY; } cases[] = {
        {40, true, 20, 71}, {40, true, 40, 36}, {40, true, 0, 105}, {40, true, 39, 38},
        {40, false, 0, 94}, {40, false, 40, 36}, {40, false, 20, 65}, {40, false, 1, 93},
        {80, true, 40, 71}, {80, true, 1, 104}, {80, true, 0, 105}, {80, true, 80, 36},
        {80, false, 0, 94}, {80, false, 40, 65}, {80, false, 79, 37}, {80, false, 80, 36},
    };
    for (const auto &c : cases) {
        load(c.max, c.tall);
        fader->setValue(c.position);
        EXPECT_EQ(fader->KnobY(), c.knobY) << c.max << (c.tall ? " tall " : " normal ") << c.position;
        // The two amber centre rows of the knob.
        const QImage image = fader->grab().toImage();
        EXPECT_EQ(image.pixelColor(50, c.knobY - 1), QColor(206, 154, 56));
        EXPECT_EQ(image.pixelColor(50, c.knobY), QColor(195, 147, 57));
        // Five rows above and four below the centre are the dark knob edge, so the knob covers the
        // ten rows from KnobY - 5 to KnobY + 4.
        EXPECT_EQ(image.pixelColor(50, c.knobY - 5), QColor(31, 34, 27));
        EXPECT_EQ(image.pixelColor(50, c.knobY + 4), QColor(31, 34, 27));
    }
    load(40, true);
    // 69 rows for 40 steps in the tall layout.
    EXPECT_FLOAT_EQ(fader->PixelsPerStep(), 69.0f / 40.0f);
}

// The title strips centre each title on KnobCentre: it must be the middle of
// the knob as painted, sides included.
TEST_F(ScrollBarTest, KnobCentreIsTheMiddleOfThePaintedKnob)
{
    // The knob is checked both cold and hot, since the hot look must not shift its middle.
    for (bool hot : {false, true}) {
        load(40, true);
        fader->setValue(20);
        if (hot)
            hover(fader->KnobY());
        ASSERT_EQ(fader->KnobHot(), hot);
        const QImage image = fader->grab().toImage();
        // Column 90 is off the knob, so it gives the row's background colour.
        const QColor background = image.pixelColor(90, fader->KnobY());
        for (int y = fader->KnobY() - 5; y < fader->KnobY() + 5; ++y) {
            int left = -1, right = -1;
            // Starting at column 33 keeps everything left of the knob side at 34 out of the scan.
            for (int x = 33; x < image.width(); ++x)
                if (image.pixelColor(x, y) != background) {
                    left = left < 0 ? x : left;
                    right = x;
                }
            // This is the middle of the inclusive span left..right, so a knob of even width has a
            // centre that falls on a half pixel.
            EXPECT_EQ((left + right + 1) / 2.0, C_ScrollBar::KnobCentre) << "row " << y << (hot ? " hot" : "");
        }
    }
}

TEST_F(ScrollBarTest, LayoutFollowsShowSizeAtResize)
{
    // Labels are found by their text, so Title, Text2 and Text3 must differ.
    fader->readProperties({{"Text2", "mid"}, {"Text3", "low"}, {"Title", "S MUC VOL"}});
    const auto label = [&](const QString &text) {
        for (QLabel *l : fader->findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    fader->resize(100, 10);
    // Without ShowSize the fader sets its own height of 100, whatever was asked for, and the two
    // lower labels sit at rows 58 and 87.
    EXPECT_EQ(fader->height(), 100);
    EXPECT_EQ(label("mid")->y(), 58);
    EXPECT_EQ(label("low")->y(), 87);

    fader->setShowSize(true);
    EXPECT_EQ(fader->height(), 100); // until the next resize
    fader->resize(90, 100);
    // With ShowSize the height becomes 111, and the lower labels move down to rows 63 and 97.
    EXPECT_EQ(fader->height(), 111);
    EXPECT_EQ(label("mid")->y(), 63);
    EXPECT_EQ(label("low")->y(), 97);

    const QLabel *title = label("S MUC VOL");
    EXPECT_EQ(title->y(), 1);
    // The title's middle falls on column 51, centred over the knob, one row below the top.
    EXPECT_EQ(title->x() + title->width() / 2, 51);
}

TEST_F(ScrollBarTest, Painting)
{
    load(40, false);
    fader->setValue(40); // knob at the top, rows 31..40
    const QImage image = fader->grab().toImage();
    EXPECT_EQ(image.pixelColor(90, 60), QColor(61, 63, 63));     // background
    EXPECT_EQ(image.pixelColor(52, 60), QColor(31, 26, 23));     // slot
    EXPECT_EQ(image.pixelColor(40, 94), QColor(31, 26, 23));     // bottom major tick
    EXPECT_EQ(image.pixelColor(40, 93), QColor(31, 26, 23));     // three pixels thick
    EXPECT_EQ(image.pixelColor(36, 88), QColor(35, 26, 23));     // minor tick
    EXPECT_EQ(image.pixelColor(35, 88), QColor(61, 63, 63));     // minor ticks start at L + 1
    EXPECT_EQ(image.pixelColor(40, 64), QColor(51, 26, 23));     // middle major tick
    EXPECT_EQ(image.pixelColor(34, 36), QColor(31, 34, 27));     // knob side
    EXPECT_EQ(image.pixelColor(68, 36), QColor(31, 34, 27));
    // The dark edge at the left and top, with the light edge at the right and bottom, gives the
    // sunken look.
    EXPECT_EQ(image.pixelColor(32, 20), QColor(115, 115, 115));  // read-out frame, sunken
    EXPECT_EQ(image.pixelColor(50, 13), QColor(115, 115, 115));
    EXPECT_EQ(image.pixelColor(70, 20), QColor(222, 222, 220));
    EXPECT_EQ(image.pixelColor(50, 27), QColor(222, 222, 220));

    // Hot colours while the pointer is in the knob zone.
    hover(fader->KnobY());
    ASSERT_TRUE(fader->KnobHot());
    // In the hot state, both the centre row and the dark rows of the knob change colour.
    EXPECT_EQ(pixel(50, fader->KnobY() - 1), QColor(255, 255, 0));
    EXPECT_EQ(pixel(50, fader->KnobY() - 3), QColor(143, 145, 149));
}

TEST_F(ScrollBarTest, HoverArmsTheKnobOncePerEntry)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy entries(fader, &C_ScrollBar::MouseIn);

    hover(90); // on the track, off the knob
    EXPECT_FALSE(fader->KnobHot());
    // Two moves within six rows of the centre at 71 count as a single entry.
    hover(71 + 6);
    hover(71 - 6);
    EXPECT_EQ(entries.count(), 1);
    EXPECT_TRUE(fader->KnobHot());
    // Entering grabs the mouse, sets a bitmap cursor and takes focus; the key tests rely on that
    // focus.
    EXPECT_EQ(QWidget::mouseGrabber(), fader);
    EXPECT_EQ(fader->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(fader->hasFocus());

    moveTo(70, 71, Qt::NoButton); // sideways out
    EXPECT_FALSE(fader->KnobHot());
    // Leaving releases the grab and restores the arrow cursor; the next entry counts a new
    // MouseIn.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(fader->cursor().shape(), Qt::ArrowCursor);
    hover(71);
    EXPECT_EQ(entries.count(), 2);
}

TEST_F(ScrollBarTest, DragPositionFromPointer)
{
    // The position is the step nearest the pointer, (105 - y) × max / 69, clamped. For max 80, row
    // 36.4 is 0.46 steps below the top and keeps 80, while 36.5 is 0.58 steps below and gives 79.
    // Rows 110 and 20 clamp to 0 and 40.
    const struct { int max; double y; int value; } cases[] = {
        {40, 36, 40}, {40, 37, 39}, {40, 70.5, 20}, {40, 104, 1}, {40, 105, 0}, {40, 110, 0},
        {40, 20, 40}, {80, 36.4, 80}, {80, 36.5, 79},
    };
    for (const auto &c : cases) {
        load(c.max, true);
        grabKnob();
        moveTo(50, c.y);
        EXPECT_EQ(fader->Value(), c.value) << c.max << " y " << c.y;
        EXPECT_TRUE(fader->Dragging());
        // Each case releases the button, so the next case starts without a drag.
        QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, int(c.y)));
        EXPECT_FALSE(fader->Dragging());
    }
}

TEST_F(ScrollBarTest, DragRaisesScrollOnlyOnChange)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);
    grabKnob();
    moveTo(50, 71); // same position as at the press
    EXPECT_EQ(scrolls.count(), 0);
    moveTo(50, 69.5); // 21
    EXPECT_EQ(scrolls.count(), 1);
    moveTo(50, 69.6); // still 21
    EXPECT_EQ(scrolls.count(), 1);
    moveTo(50, 71); // back to 20
    moveTo(50, 69.5);
    // Going back to 20 and up to 21 again adds two more Scroll signals, one for each change.
    EXPECT_EQ(scrolls.count(), 3);
    EXPECT_EQ(fader->Value(), 21);

    // A setter inside the handler raises nothing more.
    QObject::connect(fader, &C_ScrollBar::Scroll, fader, [&] { fader->setValue(5); });
    moveTo(50, 36);
    EXPECT_EQ(scrolls.count(), 4);
    // The handler's setValue lands after the drag's own update, so the value reads 5 and only the
    // drag's Scroll was counted.
    EXPECT_EQ(fader->Value(), 5);
}

TEST_F(ScrollBarTest, DragOnlyFromAPressOnTheKnob)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);
    // The press at row 100 is off the knob, whose centre is at 71, so the later move with the
    // button held does nothing.
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(50, 100));
    moveTo(50, 95);
    EXPECT_FALSE(fader->Dragging());
    EXPECT_EQ(fader->Value(), 20);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, 95));
    EXPECT_EQ(scrolls.count(), 0);
}

TEST_F(ScrollBarTest, DragBand)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy entries(fader, &C_ScrollBar::MouseIn);

    // A fast vertical move leaves the zone but the drag goes on and brings the
    // knob under the pointer; the next move enters again.
    grabKnob();
    moveTo(50, 60);
    EXPECT_FALSE(fader->KnobHot());
    EXPECT_TRUE(fader->Dragging());
    // Row 60 gives (105 - 60) / 1.725 = 26.09, so position 26, whose knob row is 36 + 14 × 1.725 =
    // 60.15, which is row 60.
    EXPECT_EQ(fader->KnobY(), 60);
    moveTo(50, 60);
    EXPECT_TRUE(fader->KnobHot());
    // The two entries are the one from grabKnob and the re-entry at row 60.
    EXPECT_EQ(entries.count(), 2);

    // Sideways out ends the hot state and the drag.
    moveTo(70, 60);
    EXPECT_FALSE(fader->KnobHot());
    EXPECT_FALSE(fader->Dragging());
    const int value = fader->Value();
    // Once the drag has ended, a move with the button held changes nothing.
    moveTo(50, 40);
    EXPECT_EQ(fader->Value(), value);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, 40));
}

TEST_F(ScrollBarTest, ArrowKeysOnlyWhileHot)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);

    // Not hot: every key is swallowed.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_A})
        QTest::keyClick(fader, key);
    EXPECT_EQ(fader->Value(), 20);
    EXPECT_TRUE(host.keys.isEmpty());

    hover(71);
    // Up raises the position by one step and emits one Scroll.
    QTest::keyClick(fader, Qt::Key_Up);
    EXPECT_EQ(fader->Value(), 21);
    EXPECT_EQ(scrolls.count(), 1);
    // The pointer follows the knob.
    EXPECT_EQ(QCursor::pos().y(), fader->mapToGlobal(QPoint(0, 0)).y() + fader->KnobY());
    QTest::keyClick(fader, Qt::Key_Down);
    QTest::keyClick(fader, Qt::Key_Down);
    EXPECT_EQ(fader->Value(), 19);
    EXPECT_EQ(scrolls.count(), 3);
    EXPECT_TRUE(host.keys.isEmpty());

    // Other keys, and arrows at the ends, pass on.
    QTest::keyClick(fader, Qt::Key_A);
    fader->setValue(40);
    QTest::keyClick(fader, Qt::Key_Up);
    fader->setValue(0);
    QTest::keyClick(fader, Qt::Key_Down);
    EXPECT_EQ(host.keys, (QList<int>{Qt::Key_A, Qt::Key_Up, Qt::Key_Down}));
    // The count is still 3: setValue and the arrows refused at the ends emit no Scroll.
    EXPECT_EQ(scrolls.count(), 3);
    EXPECT_EQ(fader->Value(), 0);
}

TEST_F(ScrollBarTest, FocusLossEndsHotStateAndDrag)
{
    load(40, true);
    grabKnob();
    ASSERT_TRUE(fader->KnobHot());
    other->setFocus();
    EXPECT_FALSE(fader->KnobHot());
    EXPECT_FALSE(fader->Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(fader->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, fader->KnobY()));
}

TEST_F(ScrollBarTest, DisabledIgnoresMouseAndKeysButKeepsItsLook)
{
    load(40, true);
    fader->setValue(20);
    QSignalSpy scrolls(fader, &C_ScrollBar::Scroll);
    QSignalSpy entries(fader, &C_ScrollBar::MouseIn);
    grabKnob();
    const QImage before = fader->grab().toImage();

    // The image does not change when the fader is disabled.
    fader->setEnabled(false);
    EXPECT_EQ(fader->grab().toImage(), before);
    // Hot state and capture stay; moves and keys do nothing.
    moveTo(50, 40);
    // Column 80 would count as leaving sideways if the fader were enabled.
    moveTo(80, 40);
    QTest::keyClick(fader, Qt::Key_Up);
    EXPECT_EQ(fader->Value(), 20);
    EXPECT_TRUE(fader->KnobHot());
    EXPECT_TRUE(fader->Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), fader);
    EXPECT_EQ(fader->cursor().shape(), Qt::BitmapCursor);
    // While disabled, keys are neither handled nor passed on to the host.
    EXPECT_TRUE(host.keys.isEmpty());
    // A release still ends the drag.
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_FALSE(fader->Dragging());

    fader->setEnabled(true);
    // Once the fader is enabled again, a sideways move ends the hot state; no Scroll ran in the
    // whole test, and the only entry is the one from grabKnob.
    moveTo(80, 40, Qt::NoButton);
    EXPECT_FALSE(fader->KnobHot());
    EXPECT_EQ(scrolls.count(), 0);
    EXPECT_EQ(entries.count(), 1);
}
