/*
 * Tests a two-position switch control. A press right of its middle column turns it on, a press
 * left of it turns it off, a press on the middle column keeps the value, and every accepted press
 * raises Click. Each table case runs on a fresh FlagFixture and checks the click count, Value, the
 * knob picture against a reference switch set by setValue, and the property notices. ValueInvert
 * changes what Value reads but not where the knob is. FlagEnabled set to false ignores presses
 * while the widget stays enabled, and the size stays fixed.
 */
#include "ControlHost.h"

#include "controls/C_FlagBar.h"

#include <functional>

namespace {

struct FlagFixture
{
    ControlHost host;
    C_FlagBar *flag = new C_FlagBar(&host);
    QSignalSpy clicks{flag, &C_FlagBar::Click};
    QSignalSpy notices{flag, &C_FlagBar::propertyChanged};

    FlagFixture()
    {
        flag->move(20, 20);
        host.showAndWait();
    }

    void pressAt(int column, Qt::MouseButton b = Qt::LeftButton)
    {
        // Row 11 lies inside the 56 by 23 switch, so only the column decides the side.
        QTest::mouseClick(flag, b, {}, {column, 11});
    }

};

QImage knobLook(bool right)
{
    C_FlagBar reference;
    // On a switch that is not inverted, true puts the knob right.
    reference.setValue(right);
    return look(reference);
}

struct FlagCase
{
    const char *name;
    std::function<void(FlagFixture &)> act;
    int clicks;
    bool value;
    // Kept apart from value because inversion lets the two differ.
    bool knobRight;
    QStringList notices;
};

void PrintTo(const FlagCase &c, std::ostream *os) { *os << c.name; }

const FlagCase kCases[] = {
    {"RightHalfTurnsOn", [](FlagFixture &f) { f.pressAt(40); }, 1, true, true, {}},
    {"Column29IsRight", [](FlagFixture &f) { f.pressAt(29); }, 1, true, true, {}},
    {"RightButtonActsTheSame", [](FlagFixture &f) { f.pressAt(40, Qt::RightButton); }, 1, true,
     true, {}},
    {"MiddleButtonActsTheSame", [](FlagFixture &f) { f.pressAt(40, Qt::MiddleButton); }, 1, true,
     true, {}},
    {"LeftHalfTurnsOff",
     [](FlagFixture &f) {
         f.flag->setValue(true);
         // Column 27 is left of the middle column 28, so the press turns the switch off and still
         // clicks.
         f.pressAt(27);
     },
     1, false, false, {"Value"}},
    {"MiddleColumnKeepsOffAndClicks", [](FlagFixture &f) { f.pressAt(28); }, 1, false, false, {}},
    {"MiddleColumnKeepsOnAndClicks",
     [](FlagFixture &f) {
         f.flag->setValue(true);
         // A press on column 28 leaves the value on and still raises Click.
         f.pressAt(28);
     },
     1, true, true, {"Value"}},
    {"RepeatedPressOnTheSameSideClicksEachTime",
     [](FlagFixture &f) {
         // Presses on the side that is already on still raise Click each time.
         f.pressAt(45);
         f.pressAt(45);
         f.pressAt(50);
     },
     3, true, true, {}},
    {"ValueFromCodeIsSilent", [](FlagFixture &f) { f.flag->setValue(true); }, 0, true, true,
     {"Value"}},
    {"FlagDisabledIgnoresPresses",
     [](FlagFixture &f) {
         // Neither button is taken while the flag is disabled. Only the Enabled notice is
         // recorded.
         f.flag->setFlagEnabled(false);
         f.pressAt(40);
         f.pressAt(40, Qt::RightButton);
     },
     0, false, false, {"Enabled"}},
    {"FlagEnabledAgainAcceptsPresses",
     [](FlagFixture &f) {
         f.flag->setFlagEnabled(false);
         f.flag->setFlagEnabled(true);
         f.pressAt(40);
     },
     1, true, true, {"Enabled", "Enabled"}},
    {"InvertedFreshSwitchReadsTrue", [](FlagFixture &f) { f.flag->setValueInvert(true); }, 0,
     true, false, {"ValueInvert"}},
    {"InvertedWriteTrueShowsOff",
     [](FlagFixture &f) {
         // Inverted, writing true puts the knob left, and Value reads true.
         f.flag->setValueInvert(true);
         f.flag->setValue(true);
     },
     0, true, false, {"ValueInvert", "Value"}},
    {"InvertedRightPressReadsFalse",
     [](FlagFixture &f) {
         f.flag->setValueInvert(true);
         // Inverted, a right press puts the knob right, and Value reads false.
         f.pressAt(40);
     },
     1, false, true, {"ValueInvert"}},
    {"InvertFlipsTheReadingNotTheKnob",
     [](FlagFixture &f) {
         f.flag->setValue(true);
         // Inverting afterwards leaves the knob right and flips the reading to false.
         f.flag->setValueInvert(true);
     },
     0, false, true, {"Value", "ValueInvert"}},
    {"ButtonStyleFromCodeIsSilent", [](FlagFixture &f) { f.flag->setButtonStyle(0); }, 0, false,
     false, {"ButtonStyle"}},
    {"DisabledWindowIgnoresPresses",
     [](FlagFixture &f) {
         f.host.setEnabled(false);
         f.pressAt(40);
     },
     0, false, false, {}},
};

class FlagBarEvents : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(FlagBarEvents, RaisesExactlyTheseEvents)
{
    const FlagCase &c = GetParam();
    FlagFixture f;
    c.act(f);
    EXPECT_EQ(f.clicks.count(), c.clicks);
    EXPECT_EQ(f.flag->Value(), c.value);
    // Compares against the knob side rather than Value, since inversion separates the two.
    EXPECT_EQ(look(*f.flag), knobLook(c.knobRight));
    EXPECT_EQ(firstArguments<QString>(f.notices), c.notices);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagBarEvents, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FlagBar, OffAndOnPicturesDiffer)
{
    EXPECT_NE(knobLook(false), knobLook(true));
}

TEST(FlagBar, DisabledFlagLooksAndPointsTheSame)
{
    C_FlagBar flag;
    const QImage enabled = look(flag);
    flag.setFlagEnabled(false);
    // Disabling the flag keeps the same picture, the widget's own enabled state and the hand
    // cursor.
    EXPECT_EQ(look(flag), enabled);
    EXPECT_TRUE(flag.isEnabled());
    EXPECT_TRUE(showsHandCursor(flag));
}

TEST(FlagBar, SizeIsThePictureWhateverTheHostGives)
{
    for (QSize asked : {QSize(200, 80), QSize(3, 3), QSize(56, 23)}) {
        C_FlagBar flag;
        flag.resize(asked);
        EXPECT_EQ(flag.size(), QSize(56, 23));
        // A ButtonStyle change keeps the size at 56 by 23, just as the resize did.
        flag.setButtonStyle(0);
        EXPECT_EQ(flag.size(), QSize(56, 23));
    }
}

TEST(FlagBar, PersistedProperties)
{
    C_FlagBar fresh;
    EXPECT_EQ(fresh.writeProperties(),
              (QVariantMap{{"ButtonStyle", 0}, {"ValueInvert", false}, {"Enabled", true}}));
    EXPECT_FALSE(fresh.Value());

    C_FlagBar loaded;
    QSignalSpy notices(&loaded, &C_FlagBar::propertyChanged);
    loaded.readProperties({{"ValueInvert", true}, {"Enabled", false}});
    EXPECT_TRUE(loaded.ValueInvert());
    EXPECT_FALSE(loaded.FlagEnabled());
    // Loaded inverted with the knob left, so Value reads true. Loading raises no notice.
    EXPECT_TRUE(loaded.Value()); // knob left, read through the inversion
    EXPECT_EQ(look(loaded), knobLook(false));
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(loaded.writeProperties(),
              (QVariantMap{{"ButtonStyle", 0}, {"ValueInvert", true}, {"Enabled", false}}));
}

} // namespace
