/*
 * Tests a radio-style option control. A click with any button, anywhere on it (dot, background or
 * a clipped caption), raises Click but leaves Value unchanged. Only setValue and readProperties
 * change Value. Each table case runs on a fresh OptionFixture and compares the look with a
 * reference option of the same size, caption and value. Further tests check the caption colour for
 * each value, the size rules, the hand cursor and the saved properties.
 */
#include "ControlHost.h"

#include "controls/C_Option.h"

#include <functional>

namespace {

struct OptionFixture
{
    ControlHost host;
    C_Option *option = new C_Option(&host);
    QSignalSpy clicks{option, &C_Option::Click};
    QSignalSpy notices{option, &C_Option::propertyChanged};

    OptionFixture()
    {
        // 1365 / 15 is 91 pixels wide, so column 89 is the last part of the caption that the
        // clipped-caption case can hit.
        option->setGeometry(20, 20, 1365 / 15, 17);
        option->setCaption(QStringLiteral("Balanced"));
        notices.clear();
        host.showAndWait();
    }

    void clickAt(int x, Qt::MouseButton b = Qt::LeftButton)
    {
        // Row 8 is mid-height in the 17-pixel control.
        QTest::mouseClick(option, b, {}, {x, 8});
    }

};

QImage optionLook(const C_Option &like, bool value)
{
    C_Option reference;
    // Size and caption are copied so that only the value differs.
    reference.resize(like.size());
    reference.setCaption(like.Caption());
    reference.setValue(value);
    return look(reference);
}

struct OptionCase
{
    const char *name;
    std::function<void(OptionFixture &)> act;
    int clicks;
    bool value;
    QStringList notices;
};

void PrintTo(const OptionCase &c, std::ostream *os) { *os << c.name; }

const OptionCase kCases[] = {
    {"LeftClickOnTheDot", [](OptionFixture &f) { f.clickAt(8); }, 1, false, {}},
    {"RightClickOnTheCaption", [](OptionFixture &f) { f.clickAt(50, Qt::RightButton); }, 1, false,
     {}},
    {"MiddleClickOnTheBackground", [](OptionFixture &f) { f.clickAt(17, Qt::MiddleButton); }, 1,
     false, {}},
    {"ClickOnTheCutCaptionsVisiblePart", [](OptionFixture &f) { f.clickAt(89); }, 1, false, {}},
    {"ClickingTheSelectedOptionClicksAgain",
     [](OptionFixture &f) {
         // An option that is already selected still raises Click on each click and stays true.
         f.option->setValue(true);
         f.clickAt(8);
         f.clickAt(40);
     },
     2, true, {"Value"}},
    {"ReleaseOffTheOptionIsNoClick",
     [](OptionFixture &f) {
         QTest::mousePress(f.option, Qt::LeftButton, {}, {8, 8});
         // A release off the option after a press on it raises no Click.
         QTest::mouseRelease(&f.host, Qt::LeftButton, {}, f.host.outside());
     },
     0, false, {}},
    {"ValueSetToItsValueStillNotifies",
     [](OptionFixture &f) {
         // Every setValue notifies, even one that repeats the value: three calls give three
         // notices.
         f.option->setValue(false);
         f.option->setValue(true);
         f.option->setValue(true);
     },
     0, true, {"Value", "Value", "Value"}},
    {"CaptionFromCodeIsSilent", [](OptionFixture &f) { f.option->setCaption("Aid"); }, 0, false,
     {"Caption"}},
    {"DisabledWindowIgnoresClicks",
     [](OptionFixture &f) {
         // A disabled host keeps the click from reaching the option.
         f.host.setEnabled(false);
         f.clickAt(8);
     },
     0, false, {}},
};

class OptionEvents : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(OptionEvents, RaisesExactlyTheseEvents)
{
    const OptionCase &c = GetParam();
    OptionFixture f;
    c.act(f);
    EXPECT_EQ(f.clicks.count(), c.clicks);
    EXPECT_EQ(f.option->Value(), c.value);
    EXPECT_EQ(look(*f.option), optionLook(*f.option, c.value));
    EXPECT_EQ(firstArguments<QString>(f.notices), c.notices);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionEvents, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Option, CaptionColourFollowsTheValue)
{
    // Looks only from column 18 rightwards, past the dot area that the cases click at column 8.
    auto hasInk = [](const QImage &img, QColor ink) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 18; x < img.width(); ++x)
                if (img.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    C_Option option;
    option.resize(91, 17);
    option.setCaption(QStringLiteral("MIC3"));
    const QColor yellow(255, 255, 0), darkGrey(64, 64, 62);
    // Unselected, the caption uses one ink and not the other. Selected, the inks swap.
    EXPECT_TRUE(hasInk(look(option), darkGrey));
    EXPECT_FALSE(hasInk(look(option), yellow));
    option.setValue(true);
    EXPECT_TRUE(hasInk(look(option), yellow));
    EXPECT_FALSE(hasInk(look(option), darkGrey));
}

TEST(Option, SizeRules)
{
    struct Case
    {
        // The height is always 17 (255 / 15 and 260 / 15 both give 17). The width is at least 33
        // (500 / 15), so 1 and 20 become 33, while 91 and 120 are kept.
        QSize asked, expected;
    } cases[] = {
        {{300 / 15, 255 / 15}, {500 / 15, 260 / 15}},
        {{1365 / 15, 255 / 15}, {1365 / 15, 260 / 15}},
        {{1, 1}, {33, 17}},
        {{120, 60}, {120, 17}},
    };
    for (const Case &c : cases) {
        C_Option option;
        option.resize(c.asked);
        EXPECT_EQ(option.size(), c.expected);
    }
}

TEST(Option, ShowsTheHandCursor)
{
    C_Option option;
    EXPECT_TRUE(showsHandCursor(option));
}

TEST(Option, PersistedProperties)
{
    C_Option fresh;
    // A fresh option saves the caption Label1 and the value false.
    EXPECT_EQ(fresh.writeProperties(),
              (QVariantMap{{"Caption", QStringLiteral("Label1")}, {"Value", false}}));
    C_Option loaded;
    QSignalSpy notices(&loaded, &C_Option::propertyChanged);
    loaded.readProperties({{"Caption", QStringLiteral("MIC1/2")}, {"Value", true}});
    EXPECT_EQ(loaded.Caption(), QStringLiteral("MIC1/2"));
    EXPECT_TRUE(loaded.Value());
    // Loading sets both properties and raises no notice.
    EXPECT_EQ(notices.count(), 0);
}

} // namespace
