// Band sub-pages: which faders, switches, captions and strips each shows, and
// the fixed effect programs, on a console without a link.
#include "ConsoleInput.h"

#include "controls/C_Option.h"

#include <QLabel>
#include <QScrollBar>

using namespace consoletest;

namespace {

// Offline fixture that can also take a snapshot of every band fader.
class SubPages : public Offline
{
protected:

    // Every band fader's value, to show that page changes leave them alone.
    std::vector<int> faderValues() const
    {
        std::vector<int> v;
        // Reads the five fader arrays in a fixed order, so two snapshots can be compared element
        // by element.
        for (const auto &band : {std::span<C_ScrollBar *const>(w->C_ScrollBar7), std::span<C_ScrollBar *const>(w->C_ScrollBar1),
                                 std::span<C_ScrollBar *const>(w->C_ScrollBar6), std::span<C_ScrollBar *const>(w->C_ScrollBar3),
                                 std::span<C_ScrollBar *const>(w->C_ScrollBar2)})
            for (auto *f : band)
                v.push_back(f->Value());
        return v;
    }
};

// Indices of the visible faders, in ascending order, for comparison with range().
template <size_t N>
std::vector<int> shownIndices(const std::array<C_ScrollBar *, N> &faders)
{
    std::vector<int> out;
    for (size_t i = 0; i < N; ++i)
        if (faders[i]->isVisible())
            out.push_back(int(i));
    return out;
}

// Inclusive range: range(0, 8) gives the nine indices 0..8, and it is empty when first is greater
// than last.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST_F(SubPages, MusicPagesShowTheirFadersSwitchAndStrip)
{
    const auto values = faderValues();
    // The music pages split faders 0..33 into 0..8, 9..18, 19..25 and 26..33. Page 2 also shows
    // C_FlagBar3 with Label6, and page 3 shows C_FlagBar2 with Label3.
    const struct { int first, last; bool effInC, subInvert; } pages[] = {
        {0, 8, false, false}, {9, 18, false, false}, {19, 25, true, false}, {26, 33, false, true},
    };
    for (int again = 0; again < 2; ++again) { // clicking the selected option shows it again
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            click(w->C_Option1[size_t(p)]);
            EXPECT_EQ(shownIndices(w->C_ScrollBar7), range(pages[p].first, pages[p].last));
            EXPECT_EQ(w->C_FlagBar3->isVisible(), pages[p].effInC);
            EXPECT_EQ(w->Label6->isVisible(), pages[p].effInC);
            EXPECT_EQ(w->C_FlagBar2->isVisible(), pages[p].subInvert);
            EXPECT_EQ(w->Label3->isVisible(), pages[p].subInvert);
            for (int q = 0; q < 4; ++q) {
                // Only the strip picture and the option of page p are on.
                EXPECT_EQ(w->MusicPic[size_t(q)]->isVisible(), q == p);
                EXPECT_EQ(w->C_Option1[size_t(q)]->Value(), q == p);
            }
        }
    }
    // Page changes only hide and show controls, so every fader keeps its value.
    EXPECT_EQ(faderValues(), values);
}

TEST_F(SubPages, MicrophonePagesSwapListAndStartBoxInNormalModeOnly)
{
    for (bool group : {false, true}) {
        SCOPED_TRACE(group ? "group mode" : "normal mode");
        // GroupMode is set directly, and with send at 0 SwitchWorkMode only redraws the mode;
        // nothing is sent.
        w->GroupMode = group ? 1 : 0;
        qint16 send = 0;
        w->SwitchWorkMode(send);
        for (int page : {1, 0}) {
            const bool mic3 = page == 1;
            click(w->C_Option4[size_t(page)]);
            // Mic3PageShown reads -1 on the third-microphone page and 0 on the first.
            EXPECT_EQ(w->Mic3PageShown, mic3 ? -1 : 0);
            EXPECT_EQ(w->C_Option4[1]->Value(), mic3);
            EXPECT_EQ(w->C_Option4[0]->Value(), !mic3);
            // The third microphone shows C_ScrollBar6 faders 0..8, and the first shows
            // C_ScrollBar1 faders 0..7. The list and the start box follow the page in normal mode
            // only, while group mode shows the Text1[12] box on both pages.
            EXPECT_EQ(shownIndices(w->C_ScrollBar6), mic3 ? range(0, 8) : std::vector<int> {});
            EXPECT_EQ(shownIndices(w->C_ScrollBar1), mic3 ? std::vector<int> {} : range(0, 7));
            EXPECT_EQ(w->MicPic2->isVisible(), mic3);
            EXPECT_EQ(w->MicPic1->isVisible(), !mic3);
            EXPECT_EQ(w->C_ComboBox4->isVisible(), !group && mic3);
            EXPECT_EQ(w->C_ComboBox2->isVisible(), !group && !mic3);
            EXPECT_EQ(w->Text1[10]->isVisible(), !group && mic3);
            EXPECT_EQ(w->VScroll1[10]->isVisible(), !group && mic3);
            EXPECT_EQ(w->Text1[5]->isVisible(), !group && !mic3);
            EXPECT_EQ(w->Text1[12]->isVisible(), group);
        }
    }
}

TEST_F(SubPages, EffectPagesFollowTheProgramKindAndLockTheFixedOnes)
{
    // Refreshing program 4 and then program 0 loads both kinds of fader from their tables. The
    // snapshot taken afterwards therefore matches what the later picks refresh.
    auto showProgramsZeroAndFour = [this] {
        w->tables.ActiveEffectSlot = 4;
        w->RefreshFaders();
        w->tables.ActiveEffectSlot = 0;
        w->RefreshFaders();
    };
    showProgramsZeroAndFour();
    const auto values = faderValues();
    for (int program = 0; program < 8; ++program) {
        pickEntry(w->C_ComboBox3, program);
        const bool echo = program < 4;
        // Programs 0..3 are echo programs and 4..7 reverb programs; programs 2, 3, 6 and 7 are
        // fixed.
        const bool fixed = program == 2 || program == 3 || program == 6 || program == 7;
        for (int page : {1, 0, 1}) { // the page survives a change of program kind
            SCOPED_TRACE(testing::Message() << "program " << program << " page " << page);
            // The click happens only when the page differs, because the page left after a program
            // change is part of the check.
            if (w->effectPage() != page)
                click(w->C_Option2[size_t(page)]);
            // Echo programs show C_ScrollBar3 faders 0..5 or 6..10, and reverb programs show
            // C_ScrollBar2 faders 0..5 or 6..12. The other set stays hidden.
            EXPECT_EQ(shownIndices(w->C_ScrollBar3), echo ? (page == 0 ? range(0, 5) : range(6, 10)) : std::vector<int> {});
            EXPECT_EQ(shownIndices(w->C_ScrollBar2), echo ? std::vector<int> {} : (page == 0 ? range(0, 5) : range(6, 12)));
            EXPECT_EQ(w->KTVPic[size_t(page)]->isVisible(), echo);
            EXPECT_EQ(w->EFFPic[size_t(page)]->isVisible(), !echo);
            EXPECT_FALSE(w->KTVPic[size_t(1 - page)]->isVisible());
            EXPECT_FALSE(w->EFFPic[size_t(1 - page)]->isVisible());
            EXPECT_EQ(w->C_Option2[0]->Caption(), QStringLiteral("EQ/ECHO"));
            // The caption of the second option follows the program kind: ECHO-B or REV.
            EXPECT_EQ(w->C_Option2[1]->Caption(), echo ? QStringLiteral("ECHO-B") : QStringLiteral("REV"));
            EXPECT_EQ(w->C_Option2[size_t(page)]->Value(), true);
            EXPECT_EQ(w->C_Option2[size_t(1 - page)]->Value(), false);
            // Fixed programs show Label7 and disable every fader of both sets, visible or not.
            EXPECT_EQ(w->Label7->isVisible(), fixed);
            for (auto *f : w->C_ScrollBar3)
                EXPECT_EQ(f->Enabled(), !fixed);
            for (auto *f : w->C_ScrollBar2)
                EXPECT_EQ(f->Enabled(), !fixed);
        }
    }
    // Only the refresh of the picked programs moved the effect faders.
    showProgramsZeroAndFour();
    EXPECT_EQ(faderValues(), values);
}

TEST_F(SubPages, GroupsFollowTheEffectKindOfTheirRow)
{
    w->GroupMode = 1;
    qint16 send = 0;
    w->SwitchWorkMode(send);
    for (quint8 g = 0; g < 8; ++g) {
        // In group mode each group follows the same rules as the effect programs: groups 0..3 show
        // the echo faders, 4..7 the reverb faders, and 2, 3, 6 and 7 are locked.
        w->SelectGroup(g, send);
        const bool fixed = g == 2 || g == 3 || g == 6 || g == 7;
        EXPECT_EQ(w->Label7->isVisible(), fixed) << int(g);
        EXPECT_EQ(w->C_ScrollBar3[0]->isVisible(), g < 4) << int(g);
        EXPECT_EQ(w->C_ScrollBar2[0]->isVisible(), g >= 4) << int(g);
        EXPECT_EQ(w->C_ScrollBar3[0]->Enabled(), !fixed);
    }
}
