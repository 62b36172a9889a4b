// Band sub-pages: which faders, switches, labels and title strips each shows.
#include "console/MainFrm_Big.h"

#include "controls/C_ComboBox.h"
#include "controls/C_FlagBar.h"
#include "controls/C_Option.h"
#include "controls/C_ScrollBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>


namespace {

// Shows the faders of sub-page p of a table's memory (for the effect table:
// of its program kind).
template <size_t N>
void showPage(const std::array<C_ScrollBar *, N> &faders, ParamTable table, int memory, int p)
{
    // subPageFaders gives an inclusive index range. Only those faders are shown, and the callers
    // hide all the others first.
    const auto [first, last] = subPageFaders(table, memory, p);
    for (int i = first; i <= last; ++i)
        faders[size_t(i)]->show();
}

} // namespace

// Page 0 while the first effect option is on, page 1 otherwise.
int MainFrm_Big::effectPage() const
{
    return C_Option2[0]->Value() ? 0 : 1;
}

// Everything is hidden first, then only page p's parts are shown; p also indexes MusicPic.
void MainFrm_Big::ShowMusicPage(int p)
{
    for (auto *f : C_ScrollBar7)
        f->hide();
    C_FlagBar2->hide();
    C_FlagBar3->hide();
    for (QLabel *strip : MusicPic)
        strip->hide();
    // The switch cells 34 (EFF IN C) and 35 (SUB Invert) show on their sub-pages.
    const auto music = usedCells(ParamTable::Music, 0);
    // The cell layout of memory 0 decides placement, and each switch shows with its label only on
    // its own cell's sub-page.
    const bool effInC = music[34].subPage == p;
    const bool subInvert = music[35].subPage == p;
    Label6->setVisible(effInC);
    Label3->setVisible(subInvert);
    C_FlagBar3->setVisible(effInC);
    C_FlagBar2->setVisible(subInvert);
    showPage(C_ScrollBar7, ParamTable::Music, 0, p);
    MusicPic[size_t(p)]->show();
    // Lets the hidden and shown widgets repaint before the caller goes on, for example to the
    // sends in selectMemory.
    QCoreApplication::processEvents();
}

void MainFrm_Big::ShowEffectPage(int p)
{
    // A fixed program shows Label7 and disables every effect fader.
    const bool fixed = isFixedProgram(tables.ActiveEffectSlot);
    Label7->setVisible(fixed);
    for (auto *f : C_ScrollBar3) {
        f->hide();
        f->setEnabled(!fixed);
    }
    for (auto *f : C_ScrollBar2) {
        f->hide();
        f->setEnabled(!fixed);
    }
    for (QLabel *strip : {KTVPic[0], KTVPic[1], EFFPic[0], EFFPic[1]})
        strip->hide();
    QString second;
    // Slots 0 to 3 use the KTV faders with slot 0's layout, and later slots use the EFF faders
    // with slot 4's layout.
    if (tables.ActiveEffectSlot < 4) {
        showPage(C_ScrollBar3, ParamTable::Effect, 0, p);
        KTVPic[size_t(p)]->show();
        second = QStringLiteral("ECHO-B");
    } else {
        showPage(C_ScrollBar2, ParamTable::Effect, 4, p);
        EFFPic[size_t(p)]->show();
        second = QStringLiteral("REV");
    }
    C_Option2[0]->setCaption(QStringLiteral("EQ/ECHO"));
    C_Option2[1]->setCaption(second);
    QCoreApplication::processEvents();
}

// The options act as a radio group: all are cleared, then the chosen one is set.
void MainFrm_Big::C_Option1_Click(int index)
{
    for (C_Option *o : C_Option1)
        o->setValue(false);
    C_Option1[size_t(index)]->setValue(true);
    ShowMusicPage(index);
}

void MainFrm_Big::C_Option2_Click(int index)
{
    for (C_Option *o : C_Option2)
        o->setValue(false);
    C_Option2[size_t(index)]->setValue(true);
    ShowEffectPage(index);
}

// Index 0 shows the microphone page and any other index the third microphone's page. Mic3PageShown
// -1 records the latter so SwitchWorkMode can restore the matching selectors.
void MainFrm_Big::C_Option4_Click(int index)
{
    const bool mic3 = index != 0;
    C_Option4[0]->setValue(!mic3);
    C_Option4[1]->setValue(mic3);
    MicPic2->setVisible(mic3);
    MicPic1->setVisible(!mic3);
    for (auto *f : C_ScrollBar1)
        f->setVisible(!mic3);
    for (auto *f : C_ScrollBar6)
        f->setVisible(mic3);
    Mic3PageShown = mic3 ? -1 : 0;
    // In group mode the memory selectors stay hidden.
    if (GroupMode == 0)
        showMicSelectors(mic3);
}

// Box 10 is the third microphone's start memory and box 5 the microphone's.
void MainFrm_Big::showMicSelectors(bool mic3)
{
    C_ComboBox4->setVisible(mic3);
    C_ComboBox2->setVisible(!mic3);
    setStartBoxVisible(10, mic3);
    setStartBoxVisible(5, !mic3);
}
