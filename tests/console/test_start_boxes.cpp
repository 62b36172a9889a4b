// The start-setting boxes under typing, Enter, the spin boxes and the commit
// and change steps that other code calls.
#include "ConsoleInput.h"

#include "link/ui/CommIndicator.h"

#include <QScrollBar>

using namespace consoletest;

namespace {

// The music section's rows: Min box 0, Max box 1, master volume 0.
struct LimitCase
{
    // Label that SCOPED_TRACE prints when a case fails.
    const char *name;
    std::function<void(TestConsole &)> act;
    // Each box has an expected text, the spin value behind it, and whether the text is black.
    // Black means committed; red means typed but not taken.
    const char *minText;
    int min;
    bool minBlack;
    const char *maxText;
    int max;
    bool maxBlack;
    // Expected value of the master volume, C_ScrollBar4[0].
    int master;
};

} // namespace

TEST(StartBoxes, MinMaxRulesAndTheirColours)
{
    // Every case starts from the factory state: Min 20, Max 80, master 20.
    const LimitCase cases[] = {
        {"numbers are compared, not texts", [](TestConsole &w) { typeInBox(w.Text1[0], "9"); },
         "9", 9, true, "80", 80, true, 20},
        {"a Max above the Min stays", [](TestConsole &w) {
             typeInBox(w.Text1[0], "9");
             // A Max of 10 above the Min of 9 stands. The master of 20 is above it and drops to
             // 10.
             typeInBox(w.Text1[1], "10");
         }, "9", 9, true, "10", 10, true, 10},
        {"a Max under the Min takes the Min and lowers the master", [](TestConsole &w) {
             // With the master at 30, a Max of 5 under the Min of 20 takes 20, and the master
             // drops from 30 to 20.
             w.C_ScrollBar4[0]->setValue(30);
             typeInBox(w.Text1[1], "5");
         }, "20", 20, true, "20", 20, true, 20},
        {"a Max lowered by its spin box leaves the master", [](TestConsole &w) {
             w.C_ScrollBar4[0]->setValue(80);
             // A spin step moves the Max from 80 to 79 and leaves the master at 80, unlike a typed
             // Max.
             w.VScroll1[1]->triggerAction(QAbstractSlider::SliderSingleStepSub);
         }, "20", 20, true, "79", 79, true, 80},
        {"a Min spun above the Max stays at the Max", [](TestConsole &w) {
             typeInBox(w.Text1[1], "30");
             typeInBox(w.Text1[0], "30");
             // With Min and Max both at 30, a step up on the Min is held at 30.
             w.VScroll1[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }, "30", 30, true, "30", 30, true, 20},
        {"07 over a spin value of 7 keeps its text", [](TestConsole &w) {
             typeInBox(w.Text1[0], "7");
             // Retyping "07" while the spin already holds 7 keeps the leading zero. From a spin of
             // 5, as in the next case, the text is rewritten as "7".
             typeInBox(w.Text1[0], "07");
         }, "07", 7, true, "80", 80, true, 20},
        {"07 over a spin value of 5 becomes 7", [](TestConsole &w) {
             typeInBox(w.Text1[0], "5");
             typeInBox(w.Text1[0], "07");
         }, "7", 7, true, "80", 80, true, 20},
        {"a Min is compared with the Max text as shown", [](TestConsole &w) {
             // The false argument leaves the Max uncommitted: red, with its spin still at 80. Yet
             // the Min of 50 is clamped to the 30 shown in the Max box.
             typeInBox(w.Text1[1], "30", false);
             typeInBox(w.Text1[0], "50");
         }, "30", 30, true, "30", 80, false, 20},
        {"a Min is clamped to the Max that stands when it is committed", [](TestConsole &w) {
             // setStartLimitText commits at once. The Min of 30 is clamped to the Max of 25 that
             // stands at that moment, and raising the Max to 60 later leaves the Min at 25.
             w.setStartLimitText(1, QStringLiteral("25"));
             w.setStartLimitText(0, QStringLiteral("30"));
             w.setStartLimitText(1, QStringLiteral("60"));
         }, "25", 25, true, "60", 60, true, 20},
        {"a Max under a Min that is no number stops at the Min's spin value", [](TestConsole &w) {
             w.setStartLimitText(1, QStringLiteral("40"));
             w.setStartLimitText(0, QStringLiteral("40"));
             // Setting the text "x" directly leaves the Min spin at 40. A Max of 20 is then raised
             // to that 40, and it turns black with no Enter.
             w.Text1[0]->setText(QStringLiteral("x"));
             EXPECT_TRUE(w.setStartLimitText(1, QStringLiteral("20"))); // black without Enter
         }, "x", 40, false, "40", 40, true, 20},
        {"a Min of 95 under a Max of 80 becomes 80", [](TestConsole &w) { typeInBox(w.Text1[0], "95"); },
         "80", 80, true, "80", 80, true, 20},
        {"typed digits are red until Enter; other characters are dropped", [](TestConsole &w) {
             // Only "1" stays in the box, red, and the spin keeps 20.
             typeInBox(w.Text1[0], "a1.", false);
         }, "1", 20, false, "80", 80, true, 20},
        {"Enter on an empty Min changes nothing and stays red", [](TestConsole &w) {
             // Enter on an empty box is refused: the box stays empty and red.
             typeInBox(w.Text1[0], "");
         }, "", 20, false, "80", 80, true, 20},
        {"Enter on a Max of 95 changes nothing and stays red", [](TestConsole &w) {
             w.C_ScrollBar4[0]->setValue(70);
             // A Max of 95, above 80, is refused. The spin stays at 80 and the master keeps 70.
             typeInBox(w.Text1[1], "95");
         }, "20", 20, true, "95", 80, false, 70},
        {"a failed commit reports to its caller", [](TestConsole &w) {
             // The return value is false both for a text that is no number and for 81, above 80.
             // Both texts stay in the boxes, in red.
             EXPECT_FALSE(w.setStartLimitText(0, QStringLiteral("x")));
             EXPECT_FALSE(w.setStartLimitText(1, QStringLiteral("81")));
         }, "x", 20, false, "81", 80, false, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh offline console for each case, so every case starts from the factory values and
        // nothing carries over.
        OfflineConsole oc;
        TestConsole &w = *oc.w;
        c.act(w);
        EXPECT_EQ(w.Text1[0]->text(), QString::fromLatin1(c.minText));
        EXPECT_EQ(w.VScroll1[0]->value(), c.min);
        EXPECT_EQ(isBlack(w.Text1[0]), c.minBlack);
        EXPECT_EQ(w.Text1[1]->text(), QString::fromLatin1(c.maxText));
        EXPECT_EQ(w.VScroll1[1]->value(), c.max);
        EXPECT_EQ(isBlack(w.Text1[1]), c.maxBlack);
        EXPECT_EQ(w.C_ScrollBar4[0]->Value(), c.master);
        // No case may raise a message.
        EXPECT_TRUE(w.messages.empty());
    }
}

TEST(StartBoxes, ModeWordsGroupRowsAndReadOnlyRows)
{
    OfflineConsole oc;
    TestConsole &w = *oc.w;
    // Each row i is set to spin value v and must show the word for it. Row 8 shows KTV words for
    // 0..3 and EFF words for 4..7.
    const struct { int i, v; const char *text; } words[] = {
        {2, 7, "MUS8"}, {5, 1, "MIC2"}, {8, 3, "KTV4"}, {8, 4, "EFF1"}, {8, 7, "EFF4"}, {10, 2, "3.M3"},
    };
    for (const auto &c : words) {
        EXPECT_TRUE(w.setStartSpinAndChange(c.i, c.v));
        EXPECT_EQ(w.Text1[size_t(c.i)]->text(), QString::fromLatin1(c.text));
    }
    EXPECT_FALSE(w.setStartSpinAndChange(8, 8)); // outside 0..7: nothing changes
    EXPECT_EQ(w.Text1[8]->text(), QStringLiteral("EFF4"));

    // Any of the three start-group rows moves all three.
    for (int row : {12, 15, 9}) {
        // Rows 12, 15 and 9 get the values 4, 7 and 1, so each pass moves the whole group to a new
        // value, shown as GRP5, GRP8 and GRP2.
        const int v = row % 8;
        w.VScroll1[size_t(row)]->triggerAction(QAbstractSlider::SliderMove);
        w.VScroll1[size_t(row)]->setValue(v);
        for (int g : {9, 12, 15}) {
            EXPECT_EQ(w.VScroll1[size_t(g)]->value(), v) << row;
            EXPECT_EQ(w.Text1[size_t(g)]->text(), QStringLiteral("GRP") + QString::number(v + 1)) << row;
            EXPECT_TRUE(isBlack(w.Text1[size_t(g)]));
        }
    }

    // A read-only row takes no typing; Enter changes nothing there.
    w.Text1[2]->setFocus();
    // Row 2 still holds MUS8 from above. Typing and Enter leave its text, its spin of 7 and its
    // black colour unchanged.
    QTest::keyClicks(w.Text1[2], "5");
    QTest::keyClick(w.Text1[2], Qt::Key_Return);
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("MUS8"));
    EXPECT_EQ(w.VScroll1[2]->value(), 7);
    EXPECT_TRUE(isBlack(w.Text1[2]));
}

TEST(StartBoxes, HiddenKeyInABoxOpensTheTraceAndTheBoxRejectsIt)
{
    OfflineConsole oc;
    TestConsole &w = *oc.w;
    // The false argument types without Enter. The hidden key w still opens the trace window, and
    // the box keeps no text.
    typeInBox(w.Text1[3], "w", false);
    ASSERT_TRUE(w.traceWindow);
    EXPECT_TRUE(w.traceWindow->isVisible());
    EXPECT_EQ(w.Text1[3]->text(), QString());
}
