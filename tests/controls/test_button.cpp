/*
 * Drives a button control through real pointer input and through its setters, then checks which
 * Click, MouseEnter and MouseLeave signals and property notices it raised and which picture it
 * ends up showing. Each table case builds a fresh ButtonFixture, runs its act on it, and compares
 * the button's look with a reference button that setState put into the expected state, so looks
 * are checked against rendering and not against stored images. Further tests cover the pressed
 * look while the click handler runs, the grab held off the button, caption placement, fixed sizes
 * and saved properties.
 */
#include "ControlHost.h"

#include "controls/C_Button.h"
#include "controls/ControlKit.h"

#include <QFontMetrics>

#include <functional>

namespace {

// The member order matters: members are built in declaration order, so the button must come before
// the spies that take its address.
struct ButtonFixture
{
    ControlHost host;
    // Parented to the host, so the host deletes it when the fixture goes away.
    C_Button *button = new C_Button(&host);
    QSignalSpy clicks{button, &C_Button::Click};
    QSignalSpy enters{button, &C_Button::MouseEnter};
    QSignalSpy leaves{button, &C_Button::MouseLeave};
    // Only the first argument of each notice, the property name, is compared later.
    QSignalSpy notices{button, &C_Button::propertyChanged};

    ButtonFixture()
    {
        button->move(20, 20);
        button->setCaption(QStringLiteral("Read"));
        // setCaption raised a notice. Clearing here leaves each case's expected list holding only
        // what its act caused.
        notices.clear();
        // Shown last, so the pointer starts on the host's free corner and no enter is caught
        // before the act.
        host.showAndWait();
    }

};

// The look of a button with the same caption and set, put in `state` by code.
QImage lookOfState(const C_Button &like, int state)
{
    // Never shown and without a host. grab still renders it off screen.
    C_Button reference;
    // Index and caption are copied so that only the state differs between the two pictures.
    reference.setButtonIndex(like.ButtonIndex());
    reference.setCaption(like.Caption());
    reference.setState(state);
    return look(reference);
}

// One row of the table: the count of each signal, the state whose look the button must end in, and
// the exact property names notified, in order.
struct ButtonCase
{
    const char *name;
    std::function<void(ButtonFixture &)> act;
    int clicks, enters, leaves;
    // As the cases use it, 0 is the normal look, 1 the hovered look and 2 the pressed look.
    int lookState;
    QStringList notices;
};

// With no position given, QTest clicks the widget's centre.
void clickWith(ButtonFixture &f, Qt::MouseButton b) { QTest::mouseClick(f.button, b); }

const ButtonCase kCases[] = {
    {"LeftClick", [](ButtonFixture &f) { clickWith(f, Qt::LeftButton); }, 1, 1, 0, 1, {}},
    {"RightClick", [](ButtonFixture &f) { clickWith(f, Qt::RightButton); }, 1, 1, 0, 1, {}},
    {"MiddleClick", [](ButtonFixture &f) { clickWith(f, Qt::MiddleButton); }, 1, 1, 0, 1, {}},
    {"TwoClicksTwoEvents",
     [](ButtonFixture &f) {
         // The second click on the still-hovered button gives a second Click but no second
         // MouseEnter, because the pointer never left.
         clickWith(f, Qt::LeftButton);
         clickWith(f, Qt::LeftButton);
     },
     2, 1, 0, 1, {}},
    {"FirstMoveGivesHover", [](ButtonFixture &f) { QTest::mouseMove(f.button); }, 0, 1, 0, 1, {}},
    {"PressShowsPressedLook",
     [](ButtonFixture &f) { QTest::mousePress(f.button, Qt::LeftButton); }, 0, 1, 0, 2, {}},
    {"LeaveGivesNormalLook",
     [](ButtonFixture &f) {
         // The first move enters the button. The move to the host's free corner leaves it, which
         // gives one MouseLeave and the normal look.
         QTest::mouseMove(f.button);
         QTest::mouseMove(&f.host, f.host.outside());
     },
     0, 1, 1, 0, {}},
    {"EachEntryIsReported",
     [](ButtonFixture &f) {
         // Two rounds give two enters and two leaves, so every crossing is reported and not only
         // the first.
         for (int i = 0; i < 2; ++i) {
             QTest::mouseMove(f.button);
             QTest::mouseMove(&f.host, f.host.outside());
         }
     },
     0, 2, 2, 0, {}},
    {"ReleaseOffTheButtonStillClicks",
     [](ButtonFixture &f) {
         // The press starts the implicit grab. The move off the button then gives no leave, and
         // the release off it still counts as a click, followed by the leave.
         QTest::mousePress(f.button, Qt::LeftButton);
         QTest::mouseMove(&f.host, f.host.outside());
         QTest::mouseRelease(&f.host, Qt::LeftButton, {}, f.host.outside());
     },
     1, 1, 1, 0, {}},
    {"StateZeroWhileHoveredIsSilent",
     [](ButtonFixture &f) {
         QTest::mouseMove(f.button);
         // Hovered, the button shows state 1. Setting 0 from code notifies State but raises no
         // MouseLeave, and the look follows the code.
         f.button->setState(0);
     },
     0, 1, 0, 0, {"State"}},
    {"StateSetToItsValueDoesNothing", [](ButtonFixture &f) { f.button->setState(0); }, 0, 0, 0, 0,
     {}},
    {"StateFromCode",
     [](ButtonFixture &f) {
         // Each new value gives one State notice. The last value, 1, decides the look.
         f.button->setState(2);
         f.button->setState(1);
     },
     0, 0, 0, 1, {"State", "State"}},
    {"SettersRaiseNoEvent",
     [](ButtonFixture &f) {
         // Both names are notified in call order and no pointer signal is raised. lookOfState
         // copies the new index and caption, so the look comparison stays fair.
         f.button->setButtonIndex(1);
         f.button->setCaption(QStringLiteral("Save"));
     },
     0, 0, 0, 0, {"ButtonIndex", "Caption"}},
    {"DisabledWindowIgnoresThePointer",
     [](ButtonFixture &f) {
         // Disabling the host disables its child, so neither the move nor the click reaches the
         // button.
         f.host.setEnabled(false);
         QTest::mouseMove(f.button);
         clickWith(f, Qt::LeftButton);
     },
     0, 0, 0, 0, {}},
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const ButtonCase &c, std::ostream *os) { *os << c.name; }

class ButtonEvents : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(ButtonEvents, RaisesExactlyTheseEventsAndShowsThisLook)
{
    const ButtonCase &c = GetParam();
    ButtonFixture f;
    c.act(f);
    EXPECT_EQ(f.clicks.count(), c.clicks);
    EXPECT_EQ(f.enters.count(), c.enters);
    EXPECT_EQ(f.leaves.count(), c.leaves);
    EXPECT_EQ(firstArguments<QString>(f.notices), c.notices);
    // The button's own index and caption are passed, so the reference differs only in state.
    EXPECT_EQ(look(*f.button), lookOfState(*f.button, c.lookState));
    QTest::mouseRelease(f.button, Qt::LeftButton); // leave no button held for the next case
}

// gtest builds each test name from the row's name, so every name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonEvents, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Button, PressedLookStaysWhileTheClickHandlerRuns)
{
    ButtonFixture f;
    QImage duringClick;
    // The lambda grabs the button while Click is being emitted. State 2 there shows that the
    // pressed look lasts until the handler returns.
    QObject::connect(f.button, &C_Button::Click, [&] { duringClick = look(*f.button); });
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(duringClick, lookOfState(*f.button, 2));
    // After the click the pointer still rests on the button, so the look is the hover look, state
    // 1.
    EXPECT_EQ(look(*f.button), lookOfState(*f.button, 1));
}

TEST(Button, HeldOffTheButtonKeepsThePressedLookUntilTheRelease)
{
    ButtonFixture f;
    QTest::mousePress(f.button, Qt::LeftButton);
    // Because of the grab, leaving while held gives no MouseLeave and keeps the pressed look.
    QTest::mouseMove(&f.host, f.host.outside());
    EXPECT_EQ(f.leaves.count(), 0);
    EXPECT_EQ(look(*f.button), lookOfState(*f.button, 2));
    // The release off the button delivers the Click, then the MouseLeave, then the normal look.
    QTest::mouseRelease(&f.host, Qt::LeftButton, {}, f.host.outside());
    EXPECT_EQ(f.clicks.count(), 1);
    EXPECT_EQ(f.leaves.count(), 1);
    EXPECT_EQ(look(*f.button), lookOfState(*f.button, 0));
}

TEST(Button, StateAboveTwoHidesThePictureButKeepsTheCaption)
{
    C_Button b;
    b.setCaption(QStringLiteral("Import"));
    b.setState(2);
    const QImage pressed = look(b);
    b.setState(3);
    const QImage none = look(b);
    // Pixel (2, 13) lies in the picture area. At state 3 it holds a fixed colour that the pressed
    // picture does not have there.
    EXPECT_EQ(none.pixelColor(2, 13), QColor(63, 63, 61));
    EXPECT_NE(pressed.pixelColor(2, 13), QColor(63, 63, 61));

    // The caption keeps its pressed colour and place.
    const QColor pressedInk(192, 192, 255);
    // Scans rows from the top and returns the first row holding the pressed caption ink, or -1 if
    // there is none.
    auto firstInkRow = [&](const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == pressedInk)
                    return y;
        return -1;
    };
    // At state 3 the caption must still be drawn in the pressed ink, and on the same row as in
    // state 2.
    EXPECT_GE(firstInkRow(none), 0);
    EXPECT_EQ(firstInkRow(none), firstInkRow(pressed));
}

TEST(Button, CaptionMovesUpOnHoverAndDownWhenPressed)
{
    C_Button b;
    b.setCaption(QStringLiteral("Read"));
    // Sets the state, then returns the top row of caption ink within columns 20 to 42. The pressed
    // state has its own ink, while the other states share one.
    auto firstCaptionRow = [&](int state) {
        b.setState(state);
        const QImage img = look(b);
        const QColor ink = state == 2 ? QColor(192, 192, 255) : QColor(223, 225, 227);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 20; x < 43; ++x)
                if (img.pixelColor(x, y) == ink)
                    return y;
        return -1;
    };
    const int normal = firstCaptionRow(0);
    EXPECT_GT(normal, 0);
    // If the normal caption's top is at row y, hover puts it at y - 1 and press at y + 1.
    EXPECT_EQ(firstCaptionRow(1), normal - 1);
    EXPECT_EQ(firstCaptionRow(2), normal + 1);
}

TEST(Button, SizeIsThePictureWhateverTheHostGives)
{
    // Both resize and setGeometry are overridden. Set 0 stays 63 by 26 (945 / 15 = 63 and 390 / 15
    // = 26, an exact request) and set 1 stays 43 by 23, whether the request is larger, smaller or
    // exact.
    struct Case
    {
        int set;
        QSize asked, expected;
    } cases[] = {
        {0, {945 / 15, 390 / 15}, {63, 26}},
        {0, {200, 100}, {63, 26}},
        {0, {5, 5}, {63, 26}},
        {1, {200, 100}, {43, 23}},
        {1, {10, 40}, {43, 23}},
    };
    for (const Case &c : cases) {
        C_Button b;
        b.setButtonIndex(c.set);
        b.resize(c.asked);
        EXPECT_EQ(b.size(), c.expected) << "set " << c.set;
        // setGeometry is checked separately from resize. The position it passes does not matter.
        b.setGeometry(QRect(QPoint(3, 4), c.asked));
        EXPECT_EQ(b.size(), c.expected) << "set " << c.set;
    }
}

TEST(Button, CaptionIsCentred)
{
    for (const QString &caption : {QStringLiteral("Read"), QStringLiteral("Upload")}) {
        C_Button b;
        b.setCaption(caption);
        const QImage img = look(b);
        const QColor ink(223, 225, 227);
        // left starts at the width and right at -1, so a caption with no ink leaves right below 0.
        int left = img.width(), right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == ink) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Stops before the margin check when no ink was found, so the starting values are never
        // compared.
        ASSERT_GE(right, 0) << caption.toStdString();
        // Margins are compared within 3 pixels. For example, in a 63-pixel image with ink from
        // column 20 to 41, the margins are 20 and 63 - 1 - 41 = 21.
        EXPECT_NEAR(left, img.width() - 1 - right, 3) << caption.toStdString();
    }
}

TEST(Button, PersistedProperties)
{
    C_Button fresh;
    // A new button saves index 0 and the default caption.
    EXPECT_EQ(fresh.writeProperties(),
              (QVariantMap{{"ButtonIndex", 0}, {"Caption", QStringLiteral("按钮")}}));

    C_Button loaded;
    QSignalSpy notices(&loaded, &C_Button::propertyChanged);
    // Loading set 1 also resizes the button to that set's picture, and loading raises no notice.
    loaded.readProperties({{"ButtonIndex", 1}, {"Caption", QStringLiteral("Save")}});
    EXPECT_EQ(loaded.ButtonIndex(), 1);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Save"));
    EXPECT_EQ(loaded.size(), QSize(43, 23));
    EXPECT_EQ(notices.count(), 0);

    // Keys missing from the map fall back to their defaults, so the saved map equals a fresh
    // button's.
    loaded.readProperties({});
    EXPECT_EQ(loaded.writeProperties(), fresh.writeProperties());
}

TEST(Button, DefaultCaptionHasItsGlyphs)
{
    // Each character of the default caption must have a glyph in the font from arialFont(12). A
    // failure prints the character's code point.
    const QFontMetrics metrics(controls::arialFont(12));
    for (const QChar ch : QStringLiteral("按钮"))
        EXPECT_TRUE(metrics.inFont(ch)) << int(ch.unicode());
}

} // namespace
