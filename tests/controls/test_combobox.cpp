/*
 * Exercises the combo box's drop-down list through pointer input: a face press opens it, pointer
 * moves hot-track rows, a press with any button picks a row, and a second face press or a focus
 * change closes it. Each table case runs on a fresh ComboFixture with eight entries. It checks the
 * Click arguments, whether the list is open, TopIndex and the list's current row against the same
 * value, the property notices, and the face against a reference combo showing the expected entry.
 * Other tests pin the row arithmetic, the list's placement near the screen's bottom, its size per
 * entry count, the clamping of TopIndex, the fixed face size and the saved ShowSize.
 */
#include "ControlHost.h"

#include "controls/C_ComboBox.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include <functional>

namespace {

const int kRowHeight = 12; // 9-point list font: 180 twips a row

struct ComboFixture
{
    ControlHost host;
    C_ComboBox *combo = new C_ComboBox(&host);
    // A second widget that can take focus, so clicking it takes focus away from the open list.
    QLineEdit *elsewhere = new QLineEdit(&host);
    // Looked up once at construction. The list exists even before any entry is added, and being
    // visible is what counts as open.
    QListWidget *list = combo->findChild<QListWidget *>();
    QSignalSpy clicks{combo, &C_ComboBox::Click};
    QSignalSpy notices{combo, &C_ComboBox::propertyChanged};

    ComboFixture()
    {
        combo->move(10, 10);
        elsewhere->setGeometry(10, 150, 100, 20);
        for (int i = 1; i <= 8; ++i)
            combo->setAddItem(QStringLiteral("MUSIC%1").arg(i));
        // Every case starts with entry 0 selected. The notices raised by these setters are cleared
        // next.
        combo->setTopIndex(0);
        notices.clear();
        host.showAndWait();
        // The focus-loss case needs the host to be the active window before it clicks elsewhere.
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Point (60, 9) lies on the face for a 70 by 19 combo.
    void clickFace(Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(combo, b, {}, {60, 9}); }
    // The centre of row r in the viewport. Row 3 gives y = 3 * 12 + 6 = 42.
    QPoint row(int r) const { return {30, r * kRowHeight + kRowHeight / 2}; }
    void moveToRow(int r) { QTest::mouseMove(list->viewport(), row(r)); }
    // Sends the press and the release at one point of the list's viewport.
    void pressInList(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(list->viewport(), b, {}, at);
        QTest::mouseRelease(list->viewport(), b, {}, at);
    }

};

// The look of a closed combo with the same entries showing entry `shown`.
QImage faceShowing(int shown)
{
    // Same entries as the fixture, so only the shown entry differs.
    C_ComboBox reference;
    for (int i = 1; i <= 8; ++i)
        reference.setAddItem(QStringLiteral("MUSIC%1").arg(i));
    reference.setTopIndex(shown);
    return look(reference);
}

struct ComboCase
{
    const char *name;
    std::function<void(ComboFixture &)> act;
    // The expected first argument of each Click, the picked row, in order.
    QList<int> clicks;
    bool listOpen;
    // Both TopIndex and the list's current row must equal this value.
    int topIndex;
    int captionShows; // the entry whose text the caption shows
    QStringList notices;
};

void PrintTo(const ComboCase &c, std::ostream *os) { *os << c.name; }

const ComboCase kCases[] = {
    {"LeftPressOnFaceOpens", [](ComboFixture &f) { f.clickFace(); }, {}, true, 0, 0, {}},
    {"RightPressOnFaceOpens", [](ComboFixture &f) { f.clickFace(Qt::RightButton); }, {}, true, 0,
     0, {}},
    {"MiddlePressOnFaceOpens", [](ComboFixture &f) { f.clickFace(Qt::MiddleButton); }, {}, true,
     0, 0, {}},
    {"SecondPressOnFaceClosesSilently",
     [](ComboFixture &f) {
         // Hovering row 4 moves the selection to 4 while the caption still shows entry 0. The
         // second face press then closes the list with no Click.
         f.clickFace();
         f.moveToRow(4);
         f.clickFace();
     },
     {}, false, 4, 0, {}},
    {"PickRaisesClickWithTheRowUnderThePointer",
     [](ComboFixture &f) {
         f.clickFace();
         // The move tracks row 3 and the press there picks it: Click(3), and the caption follows.
         f.moveToRow(3);
         f.pressInList(f.row(3));
     },
     {3}, false, 3, 3, {}},
    {"RightButtonPicksToo",
     [](ComboFixture &f) {
         f.clickFace();
         f.pressInList(f.row(6), Qt::RightButton);
     },
     {6}, false, 6, 6, {}},
    {"MiddleButtonPicksToo",
     [](ComboFixture &f) {
         f.clickFace();
         f.pressInList(f.row(7), Qt::MiddleButton);
     },
     {7}, false, 7, 7, {}},
    {"PickingTheSelectedEntryStillClicks",
     [](ComboFixture &f) {
         f.clickFace();
         f.pressInList(f.row(0));
     },
     {0}, false, 0, 0, {}},
    {"PressBelowTheLastRowPicksTheRowLastTracked",
     [](ComboFixture &f) {
         f.clickFace();
         // The press at y 98 falls below all eight rows, so the Click carries 5, the row the last
         // move tracked.
         f.moveToRow(5);
         f.pressInList({30, f.list->height() - 2}); // 98: below row 7
     },
     {5}, false, 5, 5, {}},
    {"FocusLossClosesWithoutEventKeepingTheTrackedRow",
     [](ComboFixture &f) {
         f.clickFace();
         f.moveToRow(6);
         // Focus moves to the line edit. The list closes with no Click, the selection stays on row
         // 6, and the caption stays on entry 0.
         QTest::mouseClick(f.elsewhere, Qt::LeftButton);
     },
     {}, false, 6, 0, {}},
    {"TopIndexWhileOpenMovesHighlightAndCaptionOnly",
     [](ComboFixture &f) {
         f.clickFace();
         // Code moves the highlight and the caption to 2, and the list stays open.
         f.combo->setTopIndex(2);
     },
     {}, true, 2, 2, {"TopIndex"}},
    {"SettersRaiseNoEvent",
     [](ComboFixture &f) {
         // Three setters give three notices in call order and no Click. The ninth entry leaves the
         // selection on 4.
         f.combo->setTopIndex(4);
         f.combo->setAddItem(QStringLiteral("MUSIC9"));
         f.combo->setShowSize(false);
     },
     {}, false, 4, 4, {"TopIndex", "AddItem", "ShowSize"}},
    {"DisabledWindowIgnoresPresses",
     [](ComboFixture &f) {
         // With the host disabled, the face press does not open the list.
         f.host.setEnabled(false);
         f.clickFace();
     },
     {}, false, 0, 0, {}},
};

class ComboEvents : public ::testing::TestWithParam<ComboCase>
{
};

TEST_P(ComboEvents, RaisesExactlyTheseEvents)
{
    const ComboCase &c = GetParam();
    ComboFixture f;
    c.act(f);
    EXPECT_EQ(firstArguments<int>(f.clicks), c.clicks);
    EXPECT_EQ(f.list->isVisible(), c.listOpen);
    EXPECT_EQ(f.combo->TopIndex(), c.topIndex);
    EXPECT_EQ(f.list->currentRow(), c.topIndex);
    EXPECT_EQ(firstArguments<QString>(f.notices), c.notices);
    EXPECT_EQ(look(*f.combo), faceShowing(c.captionShows));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboEvents, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ComboBox, HotTrackingFollowsTheRowRule)
{
    ComboFixture f;
    f.clickFace();
    // Eight rows of 12 pixels fill 96 of the 100 pixels, so y 96 to 99 lie below the last row.
    ASSERT_EQ(f.list->height(), 100);
    struct Case
    {
        // Each row is y / 12, capped at 7: y 35 gives 2, y 36 gives 3, and y 96 to 99 still give
        // 7. The last case, 50, checks a move back up to row 4.
        int y, selected;
    } cases[] = {{0, 0}, {11, 0}, {12, 1}, {35, 2}, {36, 3}, {95, 7}, {96, 7}, {99, 7}, {50, 4}};
    for (const Case &c : cases) {
        QTest::mouseMove(f.list->viewport(), {30, c.y});
        EXPECT_EQ(f.combo->TopIndex(), c.selected) << "y " << c.y;
    }
    // Hot tracking moves TopIndex but never raises Click.
    EXPECT_TRUE(f.clicks.isEmpty());
}

TEST(ComboBox, FacePressedWhileTheButtonIsDown)
{
    ComboFixture f;
    const QImage normal = look(*f.combo);
    QTest::mousePress(f.combo, Qt::LeftButton, {}, {60, 9});
    // The face changes while the button is held and returns to normal after the release.
    EXPECT_NE(look(*f.combo), normal);
    QTest::mouseRelease(f.combo, Qt::LeftButton, {}, {60, 9});
    EXPECT_EQ(look(*f.combo), normal);
}

// The list opens under the face unless it would reach the screen's bottom
// edge (at or beyond), then just above the control.
TEST(ComboBox, ListPlacementAtTheScreensBottom)
{
    // bottom() is the last pixel row, so adding 1 gives the first row past the screen.
    const int screenBottom = QGuiApplication::primaryScreen()->geometry().bottom() + 1;
    struct Case
    {
        bool small;
        // Each case gives a face height (normal 19, small 16) and the list is 100 high. The list
        // goes above once top + face + 100 reaches screenBottom. For the normal face, top =
        // screenBottom - 119 ends the list exactly at the edge.
        int top;         // the control's top on the screen
        bool above;
    } cases[] = {
        {false, 0, false},
        {false, screenBottom - 120, false}, // list would end one pixel short
        {false, screenBottom - 119, true},  // list would end right at the edge
        {false, screenBottom - 60, true},
        {true, screenBottom - 117, false},
        {true, screenBottom - 116, true},
    };
    for (const Case &c : cases) {
        // A host of 100 by 30 holding only the combo at its origin.
        ControlHost host({100, 30});
        auto *combo = new C_ComboBox(&host);
        // ShowSize true selects the small face.
        combo->readProperties({{"ShowSize", c.small}});
        for (int i = 1; i <= 8; ++i)
            combo->setAddItem(QStringLiteral("E%1").arg(i));
        host.move(40, c.top);
        host.showAndWait();
        // Stops the case if the window system placed the host somewhere other than where it was
        // moved.
        ASSERT_EQ(combo->mapToGlobal(QPoint(0, 0)), QPoint(40, c.top));
        // Point (60, 5) lies on the face for both face heights.
        QTest::mouseClick(combo, Qt::LeftButton, {}, {60, 5});
        auto *list = combo->findChild<QListWidget *>();
        ASSERT_TRUE(list->isVisible());
        const int faceHeight = c.small ? 16 : 19;
        // Above means the list's bottom meets the control's top, so the list's top is c.top - 100.
        const QPoint expected(40, c.above ? c.top - 100 : c.top + faceHeight);
        EXPECT_EQ(list->geometry().topLeft(), expected) << "top " << c.top << " small " << c.small;
        // The list must be a top-level window kept above other windows.
        EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST(ComboBox, AddItemSelectsTheFirstEntryAndSizesTheList)
{
    C_ComboBox combo;
    const QImage fresh = look(combo); // caption "0"
    auto *list = combo.findChild<QListWidget *>();
    // With no entries, TopIndex is -1.
    EXPECT_EQ(combo.TopIndex(), -1);
    // The values fit 12.5 pixels per entry, rounded half up: 3 entries give 37.5, so 38, and 5
    // entries give 62.5, so 63.
    const int heights[] = {13, 25, 38, 50, 63, 75, 88, 100};
    for (int n = 1; n <= 8; ++n) {
        combo.setAddItem(QStringLiteral("MUSIC%1").arg(n));
        EXPECT_EQ(list->height(), heights[n - 1]) << n << " entries";
        EXPECT_EQ(list->width(), 70);
        // The first add selects entry 0, and later adds keep that selection.
        EXPECT_EQ(combo.TopIndex(), 0);
    }
    // The adds select entry 0 but leave the caption as it was on the fresh combo.
    EXPECT_EQ(look(combo), fresh); // the caption still shows "0"
}

TEST(ComboBox, TopIndexBeyondTheEntries)
{
    struct Case
    {
        int entries, set, expected;
    } cases[] = {{3, 5, 2}, {3, 3, 2}, {3, 1, 1}, {3, -1, -1}, {3, -7, -1}, {0, 0, -1}, {0, -1, -1}};
    for (const Case &c : cases) {
        C_ComboBox combo;
        for (int i = 0; i < c.entries; ++i)
            combo.setAddItem(QStringLiteral("E%1").arg(i));
        combo.setTopIndex(c.set);
        EXPECT_EQ(combo.TopIndex(), c.expected) << c.entries << " entries, set " << c.set;
    }
}

TEST(ComboBox, SizeIsTheNormalFaceWhateverTheHostGives)
{
    for (bool small : {false, true}) {
        C_ComboBox combo;
        combo.readProperties({{"ShowSize", small}});
        for (QSize asked : {QSize(200, 60), QSize(5, 5), QSize(70, 19)}) {
            combo.resize(asked);
            // The width stays 70 and the height 19, or 16 with ShowSize, whatever resize asks for.
            EXPECT_EQ(combo.size(), QSize(70, small ? 16 : 19));
        }
    }
}

TEST(ComboBox, PersistedProperties)
{
    C_ComboBox combo;
    EXPECT_FALSE(combo.ShowSize());
    // ShowSize is the only saved property, and loading it raises no notice.
    EXPECT_EQ(combo.writeProperties(), (QVariantMap{{"ShowSize", false}}));
    QSignalSpy notices(&combo, &C_ComboBox::propertyChanged);
    combo.readProperties({{"ShowSize", true}});
    EXPECT_TRUE(combo.ShowSize());
    EXPECT_EQ(combo.writeProperties(), (QVariantMap{{"ShowSize", true}}));
    EXPECT_EQ(notices.count(), 0);
}

} // namespace
