// The main window after its load step: lists, parameter numbers, what shows,
// where the overlaid boxes lie, the start values and the running timers.
#include "ConsoleInput.h"

#include "console/StripPicture.h"
#include "controls/C_Option.h"
#include "controls/C_OptionEx.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QScrollBar>

using namespace consoletest;

namespace {

// Collects the texts of the combo's list child in row order, as the drop-down shows them.
QStringList entries(C_ComboBox *c)
{
    QStringList out;
    const auto *list = c->findChild<QListWidget *>();
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

using AfterLoad = Offline;

} // namespace

// C_ComboBox3 mixes four KTV entries and four EFF entries in one list. Every list starts at entry
// 0.
TEST_F(AfterLoad, MemoryListsHoldEightEntriesAndShowTheFirst)
{
    const struct { C_ComboBox *list; QStringList texts; } lists[] = {
        {w->C_ComboBox1, {"MUSIC1", "MUSIC2", "MUSIC3", "MUSIC4", "MUSIC5", "MUSIC6", "MUSIC7", "MUSIC8"}},
        {w->C_ComboBox2, {"MIC1", "MIC2", "MIC3", "MIC4", "MIC5", "MIC6", "MIC7", "MIC8"}},
        {w->C_ComboBox4, {"3.M1", "3.M2", "3.M3", "3.M4", "3.M5", "3.M6", "3.M7", "3.M8"}},
        {w->C_ComboBox3, {"KTV1", "KTV2", "KTV3", "KTV4", "EFF1", "EFF2", "EFF3", "EFF4"}},
    };
    for (const auto &l : lists) {
        EXPECT_EQ(entries(l.list), l.texts);
        EXPECT_EQ(l.list->TopIndex(), 0);
    }
}

// For every memory and table, each used cell's parameter number matches usedCells. Rows of effect
// memories 0 to 3 leave cells 11 and 12 numbered 0.
TEST_F(AfterLoad, ParameterNumbersComeFromTheControlsInEveryMemory)
{
    for (int m = 0; m < MemoryCount; ++m) {
        for (ParamTable t : AllParamTables) {
            const auto cells = usedCells(t, m);
            const auto row = w->tables.row(t, m);
            for (size_t j = 0; j < cells.size(); ++j)
                EXPECT_EQ(row[j].Number, cells[j].number) << int(t) << " memory " << m << " cell " << j;
        }
        if (m < 4) {
            EXPECT_EQ(w->tables.EffectParams[size_t(m)][11].Number, 0);
            EXPECT_EQ(w->tables.EffectParams[size_t(m)][12].Number, 0);
        }
    }
    // The faders' tags hold the same numbers.
    EXPECT_EQ(w->C_ScrollBar7[8]->Tag(), QStringLiteral("29"));
    EXPECT_EQ(w->C_ScrollBar2[6]->Tag(), QStringLiteral("199"));
    // 21 and 28 are the parameter bytes 0x15 and 0x1C that the two switches send in the live
    // tests.
    EXPECT_EQ(w->tables.MusicParams[7][34].Number, 21);
    EXPECT_EQ(w->tables.MusicParams[7][35].Number, 28);
}

// Fader i of each band array shows cell i of its table; the switches' captions
// are the titles of cells 34 and 35.
TEST_F(AfterLoad, BandFadersAndSwitchCaptionsFollowTheCellMap)
{
    // Effect memory 0 stands for the first four effect memories, shown on C_ScrollBar3. Memory 4
    // stands for the last four, whose cell map drives C_ScrollBar2.
    const struct { std::span<C_ScrollBar *const> faders; ParamTable table; int memory; } bands[] = {
        {w->C_ScrollBar7, ParamTable::Music, 0}, {w->C_ScrollBar1, ParamTable::Mic, 0},
        {w->C_ScrollBar6, ParamTable::Mic3, 0},  {w->C_ScrollBar3, ParamTable::Effect, 0},
        {w->C_ScrollBar2, ParamTable::Effect, 4},
    };
    for (const auto &b : bands) {
        const auto cells = usedCells(b.table, b.memory);
        for (size_t i = 0; i < b.faders.size(); ++i) {
            const C_ScrollBar *f = b.faders[i];
            EXPECT_EQ(f->Tag(), QString::number(cells[i].number)) << int(b.table) << " fader " << i;
            EXPECT_EQ(f->Title(), QString::fromLatin1(cells[i].title)) << int(b.table) << " fader " << i;
            EXPECT_EQ(f->MaxValue(), cells[i].scale.maxValue) << int(b.table) << " fader " << i;
            EXPECT_EQ(f->Text1(), QString::fromLatin1(cells[i].scale.text1)) << int(b.table) << " fader " << i;
        }
    }
    EXPECT_EQ(w->C_ScrollBar7[8]->Title(), QStringLiteral("Main Out Limit"));
    // The top-scale text of the fifth C_ScrollBar2 fader is 196.
    EXPECT_EQ(w->C_ScrollBar2[4]->Text1(), QStringLiteral("196"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("EFF IN C"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("SUB Invert"));
}

// After load, the console is in normal mode with the first page of each band shown. Group,
// third-microphone and second-page widgets are hidden.
TEST_F(AfterLoad, ShowsNormalModeFirstPagesAndNoFaderTitles)
{
    std::vector<std::pair<QWidget *, bool>> shown = {
        {w->Picture8, true}, {w->Picture7, false},
        {w->C_ComboBox1, true}, {w->C_ComboBox2, true}, {w->C_ComboBox3, true}, {w->C_ComboBox4, false},
        {w->MusicPic[0], true}, {w->MusicPic[1], false}, {w->MusicPic[2], false}, {w->MusicPic[3], false},
        {w->MicPic1, true}, {w->MicPic2, false},
        {w->KTVPic[0], true}, {w->KTVPic[1], false}, {w->EFFPic[0], false}, {w->EFFPic[1], false},
        {w->Label6, false}, {w->Label3, false}, {w->C_FlagBar3, false}, {w->C_FlagBar2, false},
        {w->Label7, false}, {w->Text2, false}, {w->Text3, false}, {w->Text4, false},
    };
    for (size_t i = 0; i < w->C_ScrollBar7.size(); ++i)
        shown.push_back({w->C_ScrollBar7[i], i <= 8});
    for (auto *f : w->C_ScrollBar1)
        shown.push_back({f, true});
    for (auto *f : w->C_ScrollBar6)
        shown.push_back({f, false});
    for (size_t i = 0; i < w->C_ScrollBar3.size(); ++i)
        shown.push_back({w->C_ScrollBar3[i], i <= 5});
    for (auto *f : w->C_ScrollBar2)
        shown.push_back({f, false});
    // Boxes 0 to 8 are shown. Boxes 9, 10, 12 and 15 are hidden, and they lie on the shown mode
    // boxes, as the next test checks.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}) {
        shown.push_back({w->Text1[size_t(i)], i < 9});
        shown.push_back({w->VScroll1[size_t(i)], i < 9});
    }
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].first->isVisible(), shown[i].second) << "entry " << i;

    // No band fader shows its title, and the three master faders have no title at all.
    for (const auto &band : {std::span<C_ScrollBar *const>(w->C_ScrollBar7), std::span<C_ScrollBar *const>(w->C_ScrollBar1),
                             std::span<C_ScrollBar *const>(w->C_ScrollBar6), std::span<C_ScrollBar *const>(w->C_ScrollBar3),
                             std::span<C_ScrollBar *const>(w->C_ScrollBar2)})
        for (auto *f : band)
            EXPECT_FALSE(f->TitleVisible());
    for (auto *f : w->C_ScrollBar4)
        EXPECT_TRUE(f->Title().isEmpty());

    EXPECT_TRUE(w->C_Option1[0]->Value());
    EXPECT_TRUE(w->C_Option4[0]->Value());
    EXPECT_FALSE(w->C_Option4[1]->Value());
    EXPECT_TRUE(w->C_Option2[0]->Value());
    EXPECT_EQ(w->C_Option2[0]->Caption(), QStringLiteral("EQ/ECHO"));
    EXPECT_EQ(w->C_Option2[1]->Caption(), QStringLiteral("ECHO-B"));
    EXPECT_EQ(w->Mic3PageShown, 0);
    EXPECT_EQ(w->GroupMode, 0);
}

// Positions are given in twips and converted per axis. For example, C_ScrollBar3[10] is the fifth
// fader of a page starting at index 6, so its left is 70 + 2250 × 4 = 9070 twips.
TEST_F(AfterLoad, PlacesFadersStripsAndSharedPlaces)
{
    using platform::twipsToPixelsX;
    using platform::twipsToPixelsY;
    // Fader j of a sub-page at left + step x (j - first), top 80.
    const struct { C_ScrollBar *f; int left; } faders[] = {
        {w->C_ScrollBar7[0], 70}, {w->C_ScrollBar7[8], 9030}, {w->C_ScrollBar7[18], 9250},
        {w->C_ScrollBar7[25], 7750}, {w->C_ScrollBar7[33], 8050}, {w->C_ScrollBar1[7], 70 + 1280 * 7},
        {w->C_ScrollBar6[8], 70 + 1130 * 8}, {w->C_ScrollBar3[5], 70 + 1800 * 5},
        {w->C_ScrollBar3[10], 70 + 2250 * 4}, {w->C_ScrollBar2[12], 70 + 1496 * 6},
    };
    for (const auto &c : faders) {
        EXPECT_EQ(c.f->pos(), QPoint(twipsToPixelsX(c.left), twipsToPixelsY(80))) << c.left;
        // The height is checked only on a visible fader, because a hidden one takes its tall
        // height when first shown.
        if (c.f->isVisible()) // a hidden fader takes its tall height when first shown
            EXPECT_EQ(c.f->height(), twipsToPixelsY(1660));
    }
    EXPECT_EQ(w->C_ScrollBar7[0]->width(), twipsToPixelsX(1455));
    EXPECT_EQ(w->C_ScrollBar3[3]->width(), twipsToPixelsX(1155));

    const struct { QWidget *strip; int left, top; } strips[] = {
        {w->MusicPic[0], 1590, 1260}, {w->MusicPic[3], 1510, 1260}, {w->MicPic1, 1500, 3640},
        {w->MicPic2, 1650, 3640}, {w->KTVPic[1], 1500, 6060}, {w->EFFPic[1], 1560, 6060},
    };
    for (const auto &s : strips)
        EXPECT_EQ(s.strip->pos(), QPoint(twipsToPixelsX(s.left), twipsToPixelsY(s.top)));

    // The three frames share their left edge at 1160 twips. Frame2 matches Frame1's size exactly.
    EXPECT_EQ(w->Frame1->geometry(), QRect(twipsToPixelsX(1160), twipsToPixelsY(1200), twipsToPixelsX(10300), twipsToPixelsY(1780)));
    EXPECT_EQ(w->Frame2->geometry().topLeft(), QPoint(twipsToPixelsX(1160), twipsToPixelsY(6000)));
    EXPECT_EQ(w->Frame3->geometry().topLeft(), QPoint(twipsToPixelsX(1160), twipsToPixelsY(3580)));
    EXPECT_EQ(w->Frame2->size(), w->Frame1->size());

    // Side strips are sized in pixels.
    EXPECT_EQ(w->Picture7->geometry(), QRect(twipsToPixelsX(216), twipsToPixelsY(806), 60, 473));
    EXPECT_EQ(w->Picture8->geometry(), QRect(twipsToPixelsX(200), twipsToPixelsY(680), 109, 484));

    // The two switches and their captions share one place each.
    EXPECT_EQ(w->Label6->pos(), w->Label3->pos());
    EXPECT_EQ(w->C_FlagBar3->pos(), w->C_FlagBar2->pos());
    EXPECT_EQ(w->C_FlagBar3->pos(), QPoint(twipsToPixelsX(9400), twipsToPixelsY(1000)));
}

TEST_F(AfterLoad, StartGroupAndThirdMicrophoneBoxesLieOnTheModeBoxes)
{
    // Boxes 9, 12 and 15 lie on mode boxes 2, 5 and 8. Box 10 also lies on box 5, so two hidden
    // boxes share that place.
    for (auto [over, under] : {std::pair {9, 2}, {12, 5}, {15, 8}, {10, 5}}) {
        EXPECT_EQ(w->Text1[size_t(over)]->geometry(), w->Text1[size_t(under)]->geometry()) << over;
        EXPECT_EQ(w->VScroll1[size_t(over)]->geometry(), w->VScroll1[size_t(under)]->geometry()) << over;
    }
}

// Number boxes show their value and their spin matches it. Name boxes keep their spin at 0. All
// texts are black. The master faders repeat the minimum boxes 0, 3 and 6.
TEST_F(AfterLoad, StartSettingsAndPanelAtFactoryValues)
{
    const struct { int i; const char *text; int spin; } boxes[] = {
        {0, "20", 20}, {1, "80", 80}, {2, "MUS1", 0}, {3, "20", 20}, {4, "80", 80}, {5, "MIC1", 0},
        {6, "38", 38}, {7, "80", 80}, {8, "KTV1", 0}, {9, "GRP1", 0}, {10, "3.M1", 0}, {12, "GRP1", 0},
        {15, "GRP1", 0},
    };
    for (const auto &b : boxes) {
        EXPECT_EQ(w->Text1[size_t(b.i)]->text(), QString::fromLatin1(b.text)) << b.i;
        EXPECT_EQ(w->VScroll1[size_t(b.i)]->value(), b.spin) << b.i;
        EXPECT_TRUE(isBlack(w->Text1[size_t(b.i)])) << b.i;
    }
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), 20);
    EXPECT_EQ(w->C_ScrollBar4[1]->Value(), 20);
    EXPECT_EQ(w->C_ScrollBar4[2]->Value(), 38);

    // Row 0 of every table with its factory values on the faders.
    EXPECT_EQ(w->C_ScrollBar7[13]->Value(), 70);
    EXPECT_EQ(w->C_ScrollBar6[0]->Value(), 10);
    EXPECT_EQ(w->C_ScrollBar3[3]->Value(), 6);
    EXPECT_EQ(w->C_ScrollBar3[7]->Value(), 90);

    // Only key 5 is lit after load, the same key the fallback returns to.
    for (size_t i = 0; i < w->C_OptionEx1.size(); ++i)
        EXPECT_EQ(w->C_OptionEx1[i]->Value(), i == 5);
    EXPECT_EQ(w->inputSource(), 1);
    EXPECT_TRUE(w->C_FlagBar1->Value());
    EXPECT_FALSE(w->C_FlagBar4->Value());
    // C_FlagBar4 is off and its flag is disabled, which fits the press on it that sends nothing
    // when connected.
    EXPECT_FALSE(w->C_FlagBar4->FlagEnabled());
    EXPECT_TRUE(w->Check1->Value());
    for (auto *b : w->C_OptionEx3)
        EXPECT_FALSE(b->Value());
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Not Connected"));
}

// The receive poll, heartbeat and connection timers run from load. The watchdog and the key
// fallback timer do not. There are eight group button tops.
TEST_F(AfterLoad, TimersTraceSeedAndGroupButtonTops)
{
    EXPECT_TRUE(w->link->receivePoll().isActive());
    EXPECT_TRUE(w->link->heartbeat().isActive());
    EXPECT_TRUE(w->link->connectionTimer().isActive());
    EXPECT_FALSE(w->link->watchdog().isActive());
    EXPECT_FALSE(w->Timer1.isActive());
    EXPECT_EQ(w->link->trace.TraceText, QStringLiteral("Double-click the empty display can be stretched or wide"));
    EXPECT_EQ(w->GroupButtonTops.join(QLatin1Char(',')), QStringLiteral("100,1000,1900,2800,3780,4700,5500,6400"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZTM-4100"));
    EXPECT_FALSE(w->DeviceConnected());
    EXPECT_TRUE(w->messages.empty());
}
