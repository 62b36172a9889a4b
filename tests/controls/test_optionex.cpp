/*
 * Tests a picture button whose picture is chosen by ButtonIndex and Value. Its clicks raise Click
 * but never change Value, so only the setters and readProperties change the picture. Each table
 * case runs on a fresh OptionExFixture and compares the look with a reference plate of the
 * expected index and value. Other tests check that each index fixes the size, that an index change
 * resizes at once, that all 38 pictures differ, the hand cursor, and the saved properties.
 */
#include "ControlHost.h"

#include "controls/C_OptionEx.h"

#include <functional>

namespace {

struct OptionExFixture
{
    ControlHost host;
    C_OptionEx *button = new C_OptionEx(&host);
    QSignalSpy clicks{button, &C_OptionEx::Click};
    QSignalSpy notices{button, &C_OptionEx::propertyChanged};

    OptionExFixture()
    {
        button->move(20, 20);
        host.showAndWait();
    }

    // With no position given, QTest clicks the button's centre.
    void click(Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(button, b); }

};

QImage plateLook(int index, bool value)
{
    // Its size comes from the index alone, so no resize is needed.
    C_OptionEx reference;
    reference.setButtonIndex(index);
    reference.setValue(value);
    return look(reference);
}

struct OptionExCase
{
    const char *name;
    std::function<void(OptionExFixture &)> act;
    int clicks;
    bool value;
    int index;
    QStringList notices;
};

void PrintTo(const OptionExCase &c, std::ostream *os) { *os << c.name; }

const OptionExCase kCases[] = {
    {"LeftClickChangesNothing", [](OptionExFixture &f) { f.click(); }, 1, false, 0, {}},
    {"RightClick", [](OptionExFixture &f) { f.click(Qt::RightButton); }, 1, false, 0, {}},
    {"MiddleClick", [](OptionExFixture &f) { f.click(Qt::MiddleButton); }, 1, false, 0, {}},
    {"TwoClicksWhileOff",
     [](OptionExFixture &f) {
         f.click();
         f.click();
     },
     2, false, 0, {}},
    {"TwoClicksWhileOn",
     [](OptionExFixture &f) {
         f.button->setValue(true);
         // Clicks while on raise Click each time and keep Value true.
         f.click();
         f.click();
     },
     2, true, 0, {"Value"}},
    {"ReleaseOffTheButtonIsNoClick",
     [](OptionExFixture &f) {
         QTest::mousePress(f.button, Qt::LeftButton);
         // A release off the button after a press on it raises no Click.
         QTest::mouseRelease(&f.host, Qt::LeftButton, {}, f.host.outside());
     },
     0, false, 0, {}},
    {"SettersAreSilent",
     [](OptionExFixture &f) {
         f.button->setButtonIndex(14);
         f.button->setValue(true);
         // Repeating a value still notifies, so there are two Value notices.
         f.button->setValue(true);
     },
     0, true, 14, {"ButtonIndex", "Value", "Value"}},
    {"DisabledWindowIgnoresClicks",
     [](OptionExFixture &f) {
         // A disabled host keeps the click from reaching the button.
         f.host.setEnabled(false);
         f.click();
     },
     0, false, 0, {}},
};

class OptionExEvents : public ::testing::TestWithParam<OptionExCase>
{
};

TEST_P(OptionExEvents, RaisesExactlyTheseEvents)
{
    const OptionExCase &c = GetParam();
    OptionExFixture f;
    c.act(f);
    EXPECT_EQ(f.clicks.count(), c.clicks);
    EXPECT_EQ(f.button->Value(), c.value);
    EXPECT_EQ(f.button->ButtonIndex(), c.index);
    EXPECT_EQ(look(*f.button), plateLook(c.index, c.value));
    EXPECT_EQ(firstArguments<QString>(f.notices), c.notices);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionExEvents, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OptionEx, SizeIsThePlatesWhateverTheHostGives)
{
    for (int index = 0; index <= 18; ++index) {
        // Indices 0 to 10 are 36 by 22, indices 14 to 16 are 42 by 24, and indices 11 to 13 and 17
        // to 18 are 44 by 22.
        const QSize expected = index <= 10                 ? QSize(36, 22)
                               : index >= 14 && index <= 16 ? QSize(42, 24)
                                                            : QSize(44, 22);
        C_OptionEx button;
        button.setButtonIndex(index);
        EXPECT_EQ(button.size(), expected) << "index " << index;
        // A later resize does not change the size fixed by the index.
        button.resize(53, 30);
        EXPECT_EQ(button.size(), expected) << "index " << index;
    }
}

TEST(OptionEx, IndexChangeResizesAndShowsTheNewPlate)
{
    C_OptionEx button;
    EXPECT_EQ(button.size(), QSize(36, 22));
    button.setButtonIndex(14);
    EXPECT_EQ(button.size(), QSize(42, 24));
    // The new plate is drawn at once, matching a reference built with index 14.
    EXPECT_EQ(look(button), plateLook(14, false));
}

TEST(OptionEx, EveryPictureIsItsOwn)
{
    QList<QImage> pictures;
    for (int index = 0; index <= 18; ++index)
        for (bool value : {true, false})
            pictures << plateLook(index, value);
    // Compares every pair among the 19 indices times 2 values, 38 pictures, which is 38 * 37 / 2 =
    // 703 pairs.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "pictures " << i << " and " << j;
}

TEST(OptionEx, ShowsTheHandCursor)
{
    C_OptionEx button;
    EXPECT_TRUE(showsHandCursor(button));
}

TEST(OptionEx, PersistedProperties)
{
    C_OptionEx fresh;
    EXPECT_EQ(fresh.writeProperties(), (QVariantMap{{"Value", false}, {"ButtonIndex", 0}}));
    C_OptionEx loaded;
    QSignalSpy notices(&loaded, &C_OptionEx::propertyChanged);
    // The resize before loading is overridden: loading index 18 sets 44 by 22.
    loaded.resize(53, 30);
    loaded.readProperties({{"Value", true}, {"ButtonIndex", 18}});
    EXPECT_TRUE(loaded.Value());
    EXPECT_EQ(loaded.ButtonIndex(), 18);
    EXPECT_EQ(loaded.size(), QSize(44, 22));
    EXPECT_EQ(look(loaded), plateLook(18, true));
    // Loading raises no notice.
    EXPECT_EQ(notices.count(), 0);
}

} // namespace
