// The main window: its controls, their design properties and the load step.
#include "console/MainFrm_Big.h"

#include "console/StripPicture.h"
#include "controls/C_Button.h"
#include "controls/C_ComboBox.h"
#include "controls/C_FlagBar.h"
#include "controls/C_Option.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ProgressBar.h"
#include "controls/C_ScrollBar.h"
#include "controls/HandCursor.h"
#include "controls/Palette.h"
#include "link/ui/CommIndicator.h"
#include "model/StartSettings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "resources/Artwork.h"
#include "resources/WindowGeometry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QScreen>

namespace {

namespace g = geometry;

// Converts each twip coordinate to pixels on its own axis, with separate X and Y factors, then
// applies the size before the position.
void placeTwips(QWidget *w, const g::Rect &r)
{
    using namespace platform;
    w->resize(twipsToPixelsX(r.width), twipsToPixelsY(r.height));
    w->move(twipsToPixelsX(r.left), twipsToPixelsY(r.top));
}

// Moves only and keeps the widget's current pixel size. This suits controls whose size comes from
// their own artwork or defaults.
void moveTwips(QWidget *w, int left, int top)
{
    w->move(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top));
}

void moveTwips(QWidget *w, const g::Place &p) { moveTwips(w, p.left, p.top); }

// Sets the text colour through the palette's WindowText role. The label is transparent to the
// mouse, so presses and moves fall through to whatever widget lies beneath it.
QLabel *makeLabel(QWidget *parent, const QString &text, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The band faders of a table's memory (for the effect table: of its program
// kind), fader i showing cell i.
template <size_t N>
void makeBandFaders(std::array<C_ScrollBar *, N> &faders, QWidget *frame, ParamTable table, int memory,
                    const std::array<int, N> &widths)
{
    // Reads cells[i] for every i below N, so the table's memory must yield at least N used cells.
    // The fader's value range, tip coding, three scale texts, title and tag are all taken from the
    // cell.
    const auto cells = usedCells(table, memory);
    for (size_t i = 0; i < N; ++i) {
        const ParamCell &c = cells[i];
        auto *f = new C_ScrollBar(frame);
        f->setShowSize(true);
        f->setMaxValue(c.scale.maxValue);
        f->setValueTipType(c.scale.coding);
        f->setText1(QString::fromLatin1(c.scale.text1));
        f->setText2(QString::fromLatin1(c.scale.text2));
        f->setText3(QString::fromLatin1(c.scale.text3));
        f->setTitle(QString::fromLatin1(c.title));
        f->setTitleVisible(true);
        // The tag holds the cell's parameter number as decimal text. Form_Load step 8 copies the
        // same numbers into the table rows.
        f->setTag(QString::number(c.number));
        // Only the width comes from the twip table; the height stays the one the fader gave
        // itself.
        f->resize(platform::twipsToPixelsX(widths[i]), f->height());
        faders[i] = f;
    }
}

// Places the faders of a band sub-page, fader j of the page at
// left + step x j, and the page's title strip; the faders hidden.
template <size_t N>
void layPage(const std::array<C_ScrollBar *, N> &faders, QLabel *strip, const g::BandPage &page)
{
    // The page owns the inclusive fader range first..last. For example, with first 5, last 8,
    // faderLeft 100 and faderStep 500, faders 5 to 8 land at left 100, 600, 1100 and 1600 twips,
    // all at faderTop.
    const auto [first, last] = subPageFaders(page.table, page.memory, page.subPage);
    for (int j = first; j <= last; ++j) {
        moveTwips(faders[size_t(j)], page.faderLeft + page.faderStep * (j - first), page.faderTop);
        // Every fader of the range is left hidden here.
        faders[size_t(j)]->hide();
    }
    // Moves the strip only; makeStrip already sized it to its pixmap.
    moveTwips(strip, page.stripBox.left, page.stripBox.top);
}

// ---- builders, one per panel, in the window's stacking order ----

// The normal strip lies behind the band frames, so it comes first.
void makeSideStrips(MainFrm_Big &w)
{
    // Qt stacks later siblings above earlier ones, so creating both strips before the frames keeps
    // them beneath every band control.
    w.Picture8 = new StripPicture(&w);
    w.Picture7 = new StripPicture(&w);
    for (StripPicture *strip : {w.Picture8, w.Picture7}) {
        strip->setMouseTracking(true);
        strip->setScaledContents(false);
    }
    // Picture8 carries the normal-mode art and Picture7 the group-mode art named by its resource
    // key.
    w.Picture8->setPixmap(resources::normalStripPicture());
    w.Picture7->setPixmap(resources::loadBitmapResource(QStringLiteral("B1")));
    QObject::connect(w.Picture8, &StripPicture::MouseMove, &w, &MainFrm_Big::Picture8_MouseMove);
    QObject::connect(w.Picture7, &StripPicture::MouseMove, &w, &MainFrm_Big::Picture7_MouseMove);
    QObject::connect(w.Picture8, &StripPicture::Click, &w, &MainFrm_Big::Picture8_Click);
    QObject::connect(w.Picture7, &StripPicture::Click, &w, &MainFrm_Big::Picture7_Click);
}

// Band frames with their faders and switches; then the title strips and the
// hidden title-line boxes, in front of the frames.
void makeBands(MainFrm_Big &w)
{
    // Auto-fill is needed for the BandGrey Window colour to be painted; without it the frame would
    // show the window background.
    auto makeFrame = [&w] {
        auto *f = new QFrame(&w);
        f->setFrameShape(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, controls::BandGrey);
        f->setPalette(pal);
        return f;
    };
    // The creation order Frame1, Frame3, Frame2 fixes how the frames stack if they overlap.
    w.Frame1 = makeFrame();
    w.Frame3 = makeFrame();
    w.Frame2 = makeFrame();

    // Frame1 takes the music faders, Frame3 both microphone tables, and Frame2 the effect table's
    // program kinds in memories 0 and 4. Each array's width table must have the same length as the
    // array.
    makeBandFaders(w.C_ScrollBar7, w.Frame1, ParamTable::Music, 0, g::C_ScrollBar7Width);
    makeBandFaders(w.C_ScrollBar1, w.Frame3, ParamTable::Mic, 0, g::C_ScrollBar1Width);
    makeBandFaders(w.C_ScrollBar6, w.Frame3, ParamTable::Mic3, 0, g::C_ScrollBar6Width);
    makeBandFaders(w.C_ScrollBar3, w.Frame2, ParamTable::Effect, 0, g::C_ScrollBar3Width);
    makeBandFaders(w.C_ScrollBar2, w.Frame2, ParamTable::Effect, 4, g::C_ScrollBar2Width);
    // Each Scroll signal calls BandFaderScroll with the fader and its index, both captured by
    // value. That index is the cell written in the table's active row. Both effect arrays pass
    // ParamTable::Effect, so the row that changes depends on the active slot at the time of the
    // scroll.
    const auto connectBand = [&w](auto &faders, ParamTable table) {
        for (size_t i = 0; i < faders.size(); ++i)
            QObject::connect(faders[i], &C_ScrollBar::Scroll, &w,
                             [&w, f = faders[i], table, i] { w.BandFaderScroll(table, f, int(i)); });
    };
    connectBand(w.C_ScrollBar7, ParamTable::Music);
    connectBand(w.C_ScrollBar1, ParamTable::Mic);
    connectBand(w.C_ScrollBar6, ParamTable::Mic3);
    connectBand(w.C_ScrollBar3, ParamTable::Effect);
    connectBand(w.C_ScrollBar2, ParamTable::Effect);

    // Band switches (music cells 34 and 35) and their captions.
    const auto music = usedCells(ParamTable::Music, 0);
    // The 34 music faders cover cells 0 to 33, which leaves cells 34 and 35 to these two switches.
    // C_FlagBar3 has its value inverted, and C_FlagBar2 starts hidden. usedCells must return at
    // least 36 music cells for music[35].
    w.C_FlagBar3 = new C_FlagBar(w.Frame1);
    w.C_FlagBar3->setValueInvert(true);
    w.C_FlagBar2 = new C_FlagBar(w.Frame1);
    w.C_FlagBar2->hide();
    QObject::connect(w.C_FlagBar3, &C_FlagBar::Click, &w, &MainFrm_Big::C_FlagBar3_Click);
    QObject::connect(w.C_FlagBar2, &C_FlagBar::Click, &w, &MainFrm_Big::C_FlagBar2_Click);
    // The captions are created black; Form_Load recolours them with TitleInk and sizes them to
    // their text.
    w.Label6 = makeLabel(w.Frame1, QString::fromLatin1(music[34].title), Qt::black);
    w.Label3 = makeLabel(w.Frame1, QString::fromLatin1(music[35].title), Qt::black);

    // Each strip takes its pixmap's size and ignores the mouse. Because it is created after the
    // frames, it stacks in front of them.
    auto makeStrip = [&w](const g::BandPage &page) {
        auto *l = new QLabel(&w);
        l->setPixmap(resources::titleStrip(QString::fromLatin1(page.strip)));
        l->resize(l->pixmap().size());
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    // Strip p uses page p of the geometry table, and layPage later uses the same index.
    for (size_t p = 0; p < w.MusicPic.size(); ++p)
        w.MusicPic[p] = makeStrip(g::MusicPic[p]);
    w.MicPic1 = makeStrip(g::MicPic1);
    w.MicPic2 = makeStrip(g::MicPic2);
    for (size_t p = 0; p < 2; ++p)
        w.KTVPic[p] = makeStrip(g::KTVPic[p]);
    for (size_t p = 0; p < 2; ++p)
        w.EFFPic[p] = makeStrip(g::EFFPic[p]);
    // Sets the width from TitleLineWidth and keeps the default height. Form_Load places these
    // boxes and hides them.
    for (QLineEdit **box : {&w.Text2, &w.Text3, &w.Text4}) {
        *box = new QLineEdit(&w);
        (*box)->setFrame(false);
        (*box)->resize(platform::twipsToPixelsX(g::TitleLineWidth), (*box)->height());
    }
}

// Memory lists, sub-page options and the fixed-program notice.
void makeBandSelectors(MainFrm_Big &w)
{
    // The lists hide their size display and take their full rectangle from the twip table.
    auto makeList = [&w](const g::Rect &r) {
        auto *c = new C_ComboBox(&w);
        c->setShowSize(false);
        placeTwips(c, r);
        return c;
    };
    w.C_ComboBox1 = makeList(g::C_ComboBox1);
    w.C_ComboBox2 = makeList(g::C_ComboBox2);
    w.C_ComboBox4 = makeList(g::C_ComboBox4);
    w.C_ComboBox3 = makeList(g::C_ComboBox3);
    QObject::connect(w.C_ComboBox1, &C_ComboBox::Click, &w, &MainFrm_Big::C_ComboBox1_Click);
    QObject::connect(w.C_ComboBox2, &C_ComboBox::Click, &w, &MainFrm_Big::C_ComboBox2_Click);
    QObject::connect(w.C_ComboBox4, &C_ComboBox::Click, &w, &MainFrm_Big::C_ComboBox4_Click);
    QObject::connect(w.C_ComboBox3, &C_ComboBox::Click, &w, &MainFrm_Big::C_ComboBox3_Click);

    // The option's initial value is set at creation and placed before any Click handler is
    // connected, so no handler runs for it.
    auto makeOption = [&w](const QString &caption, const g::Rect &r, bool selected) {
        auto *o = new C_Option(&w);
        o->setCaption(caption);
        o->setValue(selected);
        placeTwips(o, r);
        return o;
    };
    // The Balanced option, index 0, starts selected. Each click passes its index to
    // C_Option1_Click.
    const char *musicCaptions[] = {"Balanced", "Aid", "Center", "Subwoofer"};
    for (int i = 0; i < 4; ++i) {
        w.C_Option1[size_t(i)] = makeOption(QString::fromLatin1(musicCaptions[i]), g::C_Option1[size_t(i)], i == 0);
        QObject::connect(w.C_Option1[size_t(i)], &C_Option::Click, &w, [&w, i] { w.C_Option1_Click(i); });
    }
    // In each pair the first option starts selected: MIC1/2 and ECHO.
    w.C_Option4 = {makeOption(QStringLiteral("MIC1/2"), g::C_Option4[0], true),
                   makeOption(QStringLiteral("MIC3"), g::C_Option4[1], false)};
    w.C_Option2 = {makeOption(QStringLiteral("ECHO"), g::C_Option2[0], true),
                   makeOption(QStringLiteral("REV"), g::C_Option2[1], false)};
    for (int i = 0; i < 2; ++i) {
        QObject::connect(w.C_Option4[size_t(i)], &C_Option::Click, &w, [&w, i] { w.C_Option4_Click(i); });
        QObject::connect(w.C_Option2[size_t(i)], &C_Option::Click, &w, [&w, i] { w.C_Option2_Click(i); });
    }
    // The notice starts hidden.
    w.Label7 = makeLabel(&w, QStringLiteral("（不可修改）"), QColor(192, 192, 0));
    placeTwips(w.Label7, g::Label7);
    w.Label7->hide();
}

void makeMasterVolumes(MainFrm_Big &w)
{
    // The three master faders share StartLimitMax as their top value with the Min and Max spin
    // boxes. Scroll k calls C_ScrollBar4_Scroll(k), which clamps the fader and then sends it.
    for (int k = 0; k < 3; ++k) {
        auto *f = new C_ScrollBar(&w);
        f->setShowSize(true);
        f->setMaxValue(StartLimitMax);
        f->setValueTipType(0);
        f->setTitle(QString());
        f->setText1(QStringLiteral("Max"));
        f->setText2(QStringLiteral("Mid"));
        f->setText3(QStringLiteral("Min"));
        placeTwips(f, g::C_ScrollBar4[size_t(k)]);
        w.C_ScrollBar4[size_t(k)] = f;
        QObject::connect(f, &C_ScrollBar::Scroll, &w, [&w, k] { w.C_ScrollBar4_Scroll(k); });
    }
}

// Text boxes with their spin boxes, and their captions.
void makeStartBoxes(MainFrm_Big &w)
{
    const QColor boxBack(192, 221, 113);
    // Boxes 11, 13 and 14 are never created, so those entries of Text1 and VScroll1 stay null. Any
    // loop over the arrays must skip them.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}) {
        auto *t = new QLineEdit(&w);
        auto *v = new QScrollBar(Qt::Vertical, &w);
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, boxBack);
        pal.setColor(QPalette::Text, Qt::black);
        t->setPalette(pal);
        t->setAlignment(Qt::AlignCenter);
        t->setFrame(false);
        // The Min/Max boxes are indices 0 to 8 except every third one. For example, i=0 is a Min
        // box, i=1 a Max box and i=2 a mode box; i=3, 4, 6 and 7 follow the same pattern. Every
        // index from 9 up is a non-limit box.
        const bool limit = i < 9 && i % 3 != 2;
        v->setRange(0, limit ? StartLimitMax : StartMemoryMax);
        v->setSingleStep(1);
        // With a page step of 1, a click in the trough also moves the value by a single unit.
        v->setPageStep(1);
        if (limit) {
            // Two characters for typing only; code may write longer text,
            // which the commit then refuses or clamps.
            t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,2}")), t));
            const StartLimitPair initial;
            // An index with i%3 of 0 is a Min box and takes the pair's minimum; i%3 of 1 takes the
            // maximum. The text and the spin value start from the same default StartLimitPair.
            t->setText(i % 3 == 0 ? initial.minText : initial.maxText);
            v->setValue(i % 3 == 0 ? initial.min : initial.max);
        } else {
            // The mode and group boxes can only be changed by their spin boxes. Boxes 2, 5 and 8
            // map through i/3 to MUS1, MIC1 and KTV1. Box 10 shows 3.M1, and boxes 9, 12 and 15
            // show GRP1.
            t->setReadOnly(true);
            const char *words[] = {"MUS1", "MIC1", "KTV1"};
            t->setText(i < 9 ? QString::fromLatin1(words[i / 3]) : i == 10 ? QStringLiteral("3.M1") : QStringLiteral("GRP1"));
        }
        // The group and 3.M boxes are laid over the mode boxes at load.
        const int top = i < 9 ? g::StartBoxTops[size_t(i)] : 0;
        placeTwips(t, g::Text1(top));
        placeTwips(v, g::VScroll1(top));
        if (i >= 9) {
            t->hide();
            v->hide();
        }
        w.Text1[size_t(i)] = t;
        w.VScroll1[size_t(i)] = v;
        // The text and value are set before these connections, so building the boxes never fires
        // Text1_Change or VScroll1_Change. Later programmatic setText or setValue calls do fire
        // them.
        QObject::connect(t, &QLineEdit::textChanged, &w, [&w, i] { w.Text1_Change(i); });
        QObject::connect(v, &QScrollBar::valueChanged, &w, [&w, i] { w.VScroll1_Change(i); });
    }
    // The nine captions take their places from g::Label1, independently of the box indices.
    const char *captions[] = {"Min", "Max", "Mode", "Mode", "Max", "Min", "Mode", "Max", "Min"};
    for (int i = 0; i < 9; ++i) {
        w.Label1[size_t(i)] = makeLabel(&w, QString::fromLatin1(captions[i]), Qt::white);
        placeTwips(w.Label1[size_t(i)], g::Label1[size_t(i)]);
    }
    for (int k = 0; k < 3; ++k) {
        w.Label2[size_t(k)] = makeLabel(&w, QStringLiteral("Start"), Qt::white);
        placeTwips(w.Label2[size_t(k)], g::Label2[size_t(k)]);
    }
}

// Key selector, input source, switches, buttons, progress bar and status line.
void makeBottomPanel(MainFrm_Big &w)
{
    // Toggles keep the size their button art gives them; only their position comes from twips.
    auto makeToggle = [&w](int buttonIndex, const g::Place &place, bool on) {
        auto *o = new C_OptionEx(&w);
        o->setButtonIndex(buttonIndex);
        o->setValue(on);
        moveTwips(o, place);
        return o;
    };
    // Key button i uses art index i, and button 5 starts on.
    for (int i = 0; i < 11; ++i) {
        w.C_OptionEx1[size_t(i)] = makeToggle(i, g::C_OptionEx1(i), i == 5);
        QObject::connect(w.C_OptionEx1[size_t(i)], &C_OptionEx::Click, &w, [&w, i] { w.C_OptionEx1_Click(i); });
    }
    // Each input button has its own art index from this table, and the second button starts on.
    const int inputArt[] = {11, 13, 12, 17};
    for (int i = 0; i < 4; ++i) {
        w.C_OptionEx2[size_t(i)] = makeToggle(inputArt[i], g::C_OptionEx2[size_t(i)], i == 1);
        QObject::connect(w.C_OptionEx2[size_t(i)], &C_OptionEx::Click, &w, [&w, i] { w.C_OptionEx2_Click(i); });
    }
    // This switch has its flag disabled and is paired with a grey notice beside it.
    w.C_FlagBar4 = new C_FlagBar(&w);
    w.C_FlagBar4->setValueInvert(true);
    w.C_FlagBar4->setFlagEnabled(false);
    placeTwips(w.C_FlagBar4, g::C_FlagBar4);
    QObject::connect(w.C_FlagBar4, &C_FlagBar::Click, &w, &MainFrm_Big::C_FlagBar4_Click);
    w.Label8 = makeLabel(&w, QStringLiteral("Can not be modified"), QColor(128, 128, 128));
    placeTwips(w.Label8, g::Label8);
    w.C_FlagBar1 = new C_FlagBar(&w);
    w.C_FlagBar1->setValueInvert(true);
    placeTwips(w.C_FlagBar1, g::C_FlagBar1);
    QObject::connect(w.C_FlagBar1, &C_FlagBar::Click, &w, &MainFrm_Big::C_FlagBar1_Click);
    // The save-mode box uses art 18 and starts off. The three C_OptionEx3 toggles use art 14, 15
    // and 16.
    w.Check1 = makeToggle(18, g::Check1, false);
    QObject::connect(w.Check1, &C_OptionEx::Click, &w, &MainFrm_Big::Check1_Click);
    for (int i = 0; i < 3; ++i) {
        w.C_OptionEx3[size_t(i)] = makeToggle(14 + i, g::C_OptionEx3[size_t(i)], false);
        QObject::connect(w.C_OptionEx3[size_t(i)], &C_OptionEx::Click, &w, [&w, i] { w.C_OptionEx3_Click(i); });
    }
    // All four buttons share art index 0 and differ only in caption. The click passes the button's
    // index.
    const char *buttonCaptions[] = {"Read", "Upload", "Import", "Save"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new C_Button(&w);
        b->setButtonIndex(0);
        b->setCaption(QString::fromLatin1(buttonCaptions[i]));
        placeTwips(b, g::C_Button1[size_t(i)]);
        w.C_Button1[size_t(i)] = b;
        QObject::connect(b, &C_Button::Click, &w, [&w, i] { w.C_Button1_Click(i); });
    }
    w.C_ProgressBar1 = new C_ProgressBar(&w);
    placeTwips(w.C_ProgressBar1, g::C_ProgressBar1);

    // Starts at the 14.25-point size that setStatusText restores before each shrink.
    w.Label4 = makeLabel(&w, QStringLiteral("Not Connected"), QColor(0, 255, 255));
    w.Label4->setAlignment(Qt::AlignCenter);
    QFont status(QStringLiteral("WenQuanYi Micro Hei"));
    status.setPointSizeF(14.25);
    w.Label4->setFont(status);
    placeTwips(w.Label4, g::Label4);

    // Single-shot, so each start gives one Timer1_Timer call 300 ms later; restarting it before it
    // fires pushes the call back.
    w.Timer1.setSingleShot(true);
    w.Timer1.setInterval(300);
    QObject::connect(&w.Timer1, &QTimer::timeout, &w, &MainFrm_Big::Timer1_Timer);
}

} // namespace


// The link is built first because its callbacks capture this. They use controls that exist only
// after createControls, and the link is started at the end of Form_Load, once those controls
// exist.
MainFrm_Big::MainFrm_Big(int portNumber, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    link = new DeviceLink(
        LinkOutputs {
            [this](const QString &s) { setStatusText(s); },
            [this](const QString &s) { showMessage(s, QMessageBox::Warning); },
            [this](int p) { C_ProgressBar1->setValue(static_cast<quint8>(p)); },
            [this] { KeyToNatural(); },
            [this] { SyncAfterConnect(); },
            [this] { return static_cast<int>(GroupMode); },
        },
        this);
    // The port is set before Form_Load starts the link.
    link->PortNumber = portNumber;
    Form_Initialize();
    createControls();
    Form_Load();
    // The application-wide filter is installed only after every control exists, so eventFilter
    // never sees a half-built window.
    qApp->installEventFilter(this);
}

MainFrm_Big::~MainFrm_Big()
{
    // Removes the filter first, so no event reaches the window while the link shuts down and the
    // trace window is deleted. Because traceWindow is a QPointer, it reads null once that window
    // is gone, and deleting null does nothing.
    qApp->removeEventFilter(this);
    link->shutDown();
    delete traceWindow;
}

void MainFrm_Big::setStatusText(const QString &text)
{
    // 14.25 points, made smaller only where the text would not fit its line.
    QFont font = Label4->font();
    font.setPointSizeF(14.25);
    // Shrinks in 0.75-point steps while the text is wider than the label and the size is still
    // above 8. The smallest size reachable is therefore 7.5: 14.25 minus eight steps gives 8.25,
    // which allows one more step.
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(text) > Label4->width())
        font.setPointSizeF(font.pointSizeF() - 0.75);
    Label4->setFont(font);
    Label4->setText(text);
}

void MainFrm_Big::Form_Initialize()
{
    setWindowTitle(platform::ProgramTitle);
    setWindowIcon(resources::windowIcon());
    // The fixed client size is 15030 x 10140 twips, converted per axis.
    setFixedSize(platform::twipsToPixelsX(ClientWidthTwips), platform::twipsToPixelsY(ClientHeightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMouseTracking(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    // Centres the window on the primary screen's available area. Without a screen it stays where
    // Qt put it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The builders run in stacking order, since later siblings cover earlier ones; the model name,
// created last, ends up on top.
void MainFrm_Big::createControls()
{
    makeSideStrips(*this);
    makeBands(*this);
    makeBandSelectors(*this);
    makeMasterVolumes(*this);
    makeStartBoxes(*this);
    makeBottomPanel(*this);

    // The model name, top right.
    Label5 = makeLabel(this, platform::ProgramTitle, QColor(224, 224, 224));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(26.25);
    title.setBold(true);
    title.setItalic(true);
    Label5->setFont(title);
    placeTwips(Label5, g::Label5);
}

void MainFrm_Big::Form_Load()
{
    using namespace platform;
    // 1. Side strips.
    Picture7->setGeometry(twipsToPixelsX(g::Picture7.left), twipsToPixelsY(g::Picture7.top), g::Picture7.widthPixels,
                          g::Picture7.heightPixels);
    // The group-mode strip starts hidden, leaving the normal-mode strip in view.
    Picture7->hide();
    Picture8->setGeometry(twipsToPixelsX(g::Picture8.left), twipsToPixelsY(g::Picture8.top), g::Picture8.widthPixels,
                          g::Picture8.heightPixels);

    // 2. Music band.
    for (size_t p = 0; p < MusicPic.size(); ++p) {
        // All four music pages share the C_ScrollBar7 array, and each page positions only its own
        // range of faders.
        layPage(C_ScrollBar7, MusicPic[p], g::MusicPic[p]);
        MusicPic[p]->hide();
    }
    // 3. Microphone band: step 11 shows one strip and hides the other.
    layPage(C_ScrollBar1, MicPic1, g::MicPic1);
    layPage(C_ScrollBar6, MicPic2, g::MicPic2);
    // 4-5. Effect band, echo and reverb programs.
    for (size_t p = 0; p < 2; ++p) {
        // The KTV pages lay out the memory-0 effect faders, and the EFF pages lay out the memory-4
        // faders.
        layPage(C_ScrollBar3, KTVPic[p], g::KTVPic[p]);
        KTVPic[p]->hide();
    }
    for (size_t p = 0; p < 2; ++p) {
        layPage(C_ScrollBar2, EFFPic[p], g::EFFPic[p]);
        EFFPic[p]->hide();
    }

    // 6. Switch captions and switches share one place each.
    for (QLabel *l : {Label6, Label3}) {
        // Sizes each caption to its text after recolouring it and before it is moved.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, controls::TitleInk);
        l->setPalette(pal);
        l->adjustSize();
    }
    moveTwips(Label6, g::Label6);
    moveTwips(Label3, g::Label3);
    moveTwips(C_FlagBar3, g::C_FlagBar3);
    moveTwips(C_FlagBar2, g::C_FlagBar2);

    // 7. Title-line boxes, never shown.
    moveTwips(Text2, g::Text2);
    moveTwips(Text3, g::Text3);
    moveTwips(Text4, g::Text4);
    Text2->hide();
    Text4->hide();
    Text3->hide();

    // 8. Parameter numbers, which the controls' tags hold too.
    for (ParamTable t : AllParamTables) {
        for (int m = 0; m < MemoryCount; ++m) {
            const auto cells = usedCells(t, m);
            const auto row = tables.row(t, m);
            for (size_t j = 0; j < cells.size(); ++j)
                row[j].Number = cells[j].number;
        }
    }

    // 9. Fader titles off: the title strips stand in for them.
    for (auto *f : C_ScrollBar7) f->setTitleVisible(false);
    for (auto *f : C_ScrollBar1) f->setTitleVisible(false);
    for (auto *f : C_ScrollBar6) f->setTitleVisible(false);
    for (auto *f : C_ScrollBar2) f->setTitleVisible(false);
    for (auto *f : C_ScrollBar3) f->setTitleVisible(false);

    // 10. Start-group boxes over the mode boxes, the 3.M box over the microphone's.
    for (int k = 0; k < 3; ++k) {
        // For k = 0, 1 and 2, group boxes 9, 12 and 15 move onto mode boxes 2, 5 and 8. Box 10
        // then goes onto box 5 as well, so boxes 5, 10 and 12 share one place.
        Text1[size_t(3 * k + 9)]->move(Text1[size_t(3 * k + 2)]->pos());
        Text1[size_t(3 * k + 9)]->hide();
        VScroll1[size_t(3 * k + 9)]->move(VScroll1[size_t(3 * k + 2)]->pos());
        VScroll1[size_t(3 * k + 9)]->hide();
    }
    Text1[10]->move(Text1[5]->pos());
    VScroll1[10]->move(VScroll1[5]->pos());

    // 11. Frames and first pages.
    placeTwips(Frame1, g::Frame1);
    ShowMusicPage(0);
    placeTwips(Frame2, g::Frame2);
    ShowEffectPage(0);
    placeTwips(Frame3, g::Frame3);
    C_Option4_Click(0);

    // 12. Memory lists.
    for (int n = 1; n <= 8; ++n) {
        C_ComboBox1->setAddItem(QStringLiteral("MUSIC") + QString::number(n));
        C_ComboBox2->setAddItem(QStringLiteral("MIC") + QString::number(n));
        C_ComboBox4->setAddItem(QStringLiteral("3.M") + QString::number(n));
    }
    // C_ComboBox3 lists KTV1 to KTV4 and then EFF1 to EFF4, so list indices 0 to 3 are KTV and 4
    // to 7 are EFF.
    for (int n = 1; n <= 4; ++n)
        C_ComboBox3->setAddItem(QStringLiteral("KTV") + QString::number(n));
    for (int n = 1; n <= 4; ++n)
        C_ComboBox3->setAddItem(QStringLiteral("EFF") + QString::number(n));
    for (C_ComboBox *list : {C_ComboBox1, C_ComboBox2, C_ComboBox3, C_ComboBox4})
        list->setTopIndex(0);

    // 13-16.
    LoadFactoryDefaults(0);
    link->trace.TraceText = Trace::SeedText;
    link->start();
    GroupButtonTops.clear();
    // The tops are stored as decimal text.
    for (int top : g::GroupButtonTops)
        GroupButtonTops << QString::number(top);
}

void MainFrm_Big::paintEvent(QPaintEvent *)
{
    // Draws the background at the origin, unscaled, on each paint; the child controls paint over
    // it.
    QPainter p(this);
    p.drawPixmap(0, 0, resources::backgroundPicture());
}
