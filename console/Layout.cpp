// The main window: its controls, their design properties and the load step.
#include "console/MainFrm_Big.h"

#include "console/BandLayout.h"

#include "console/StripPicture.h"
#include "controls/C_Button.h"
#include "controls/C_ComboBox.h"
#include "controls/C_FlagBar.h"
#include "controls/C_Option.h"
#include "controls/C_OptionEx.h"
#include "controls/C_ProgressBar.h"
#include "controls/C_ScrollBar.h"
#include "controls/HandCursor.h"
#include "link/ui/CommIndicator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "resources/Artwork.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QScreen>

namespace {

const QColor BandBack(61, 63, 63);

void placeTwips(QWidget *w, int left, int top, int width = -1, int height = -1)
{
    using namespace platform;
    if (width >= 0)
        w->resize(twipsToPixelsX(width), twipsToPixelsY(height));
    w->move(twipsToPixelsX(left), twipsToPixelsY(top));
}

void moveTwips(QWidget *w, int left, int top) { placeTwips(w, left, top); }

QLabel *makeLabel(QWidget *parent, const QString &text, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Widths of the band faders in twips, by array index.
int musicFaderWidth(int i)
{
    switch (i) {
    case 0: case 19: case 26: return 1455;
    case 8: case 23: case 24: case 25: case 30: case 31: case 32: case 33: return 1335;
    case 7: return 1245;
    case 9: case 17: return 1185;
    case 15: case 16: case 18: return 1155;
    case 13: return 1125;
    default: return 1095;
    }
}
int micFaderWidth(int i) { return i == 0 ? 1485 : 1095; }
int mic3FaderWidth(int i) { return i == 1 ? 1485 : 1095; }
int echoFaderWidth(int i) { return (i >= 4 && i <= 9) ? 1335 : (i == 3 ? 1155 : 1095); }
int reverbFaderWidth(int i) { return i <= 2 ? 1095 : 1155; }

template <size_t N>
void makeBandFaders(std::array<C_ScrollBar *, N> &faders, QWidget *frame, ParamTable table,
                    int memory, int (*width)(int))
{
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
        f->setTag(QString::number(c.number));
        f->resize(platform::twipsToPixelsX(width(static_cast<int>(i))), f->height());
        faders[i] = f;
    }
}

// Places fader j of each sub-page at left(p) + step(p) x (j - first(p)), top(p),
// and each sub-page's title strip; everything hidden.
template <size_t N, size_t S>
void layBand(std::array<C_ScrollBar *, N> &faders, std::array<QLabel *, S> strips, const char *ranges,
             const char *geometry, const char *stripPlaces)
{
    const QList<int> r = commaNumbers(ranges), g = commaNumbers(geometry), s = commaNumbers(stripPlaces);
    for (size_t p = 0; p < S; ++p) {
        for (int j = r[2 * p]; j <= r[2 * p + 1]; ++j) {
            moveTwips(faders[static_cast<size_t>(j)], g[3 * p] + g[3 * p + 2] * (j - r[2 * p]), g[3 * p + 1]);
            faders[static_cast<size_t>(j)]->hide();
        }
        moveTwips(strips[p], s[2 * p], s[2 * p + 1]);
        strips[p]->hide();
    }
}

} // namespace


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
    link->PortNumber = portNumber;
    Form_Initialize();
    createControls();
    Form_Load();
    qApp->installEventFilter(this);
}

MainFrm_Big::~MainFrm_Big()
{
    qApp->removeEventFilter(this);
    link->shutDown();
    delete traceWindow;
}

void MainFrm_Big::setStatusText(const QString &text)
{
    // 14.25 points, made smaller only where the text would not fit its line.
    QFont font = Label4->font();
    font.setPointSizeF(14.25);
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(text) > Label4->width())
        font.setPointSizeF(font.pointSizeF() - 0.75);
    Label4->setFont(font);
    Label4->setText(text);
}

void MainFrm_Big::Form_Initialize()
{
    setWindowTitle(platform::ProgramTitle);
    setWindowIcon(resources::windowIcon());
    setFixedSize(platform::twipsToPixelsX(ClientWidthTwips), platform::twipsToPixelsY(ClientHeightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMouseTracking(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainFrm_Big::createControls()
{
    // The normal strip lies behind the band frames, so it comes first.
    Picture8 = new StripPicture(this);
    Picture7 = new StripPicture(this);
    for (StripPicture *strip : {Picture8, Picture7}) {
        strip->setMouseTracking(true);
        strip->setScaledContents(false);
    }
    Picture8->setPixmap(resources::normalStripPicture());
    Picture7->setPixmap(resources::loadBitmapResource(QStringLiteral("B1")));
    connect(Picture8, &StripPicture::MouseMove, this, &MainFrm_Big::Picture8_MouseMove);
    connect(Picture7, &StripPicture::MouseMove, this, &MainFrm_Big::Picture7_MouseMove);
    connect(Picture8, &StripPicture::Click, this, &MainFrm_Big::Picture8_Click);
    connect(Picture7, &StripPicture::Click, this, &MainFrm_Big::Picture7_Click);

    auto makeFrame = [this] {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, BandBack);
        f->setPalette(pal);
        return f;
    };
    Frame1 = makeFrame();
    Frame3 = makeFrame();
    Frame2 = makeFrame();

    makeBandFaders(C_ScrollBar7, Frame1, ParamTable::Music, 0, musicFaderWidth);
    makeBandFaders(C_ScrollBar1, Frame3, ParamTable::Mic, 0, micFaderWidth);
    makeBandFaders(C_ScrollBar6, Frame3, ParamTable::Mic3, 0, mic3FaderWidth);
    makeBandFaders(C_ScrollBar3, Frame2, ParamTable::Effect, 0, echoFaderWidth);
    makeBandFaders(C_ScrollBar2, Frame2, ParamTable::Effect, 4, reverbFaderWidth);
    const auto connectBand = [this](auto &faders, ParamTable table) {
        for (size_t i = 0; i < faders.size(); ++i)
            connect(faders[i], &C_ScrollBar::Scroll, this,
                    [this, f = faders[i], table, i] { BandFaderScroll(table, f, int(i)); });
    };
    connectBand(C_ScrollBar7, ParamTable::Music);
    connectBand(C_ScrollBar1, ParamTable::Mic);
    connectBand(C_ScrollBar6, ParamTable::Mic3);
    connectBand(C_ScrollBar3, ParamTable::Effect);
    connectBand(C_ScrollBar2, ParamTable::Effect);

    // Band switches and their captions.
    C_FlagBar3 = new C_FlagBar(Frame1);
    C_FlagBar3->setValueInvert(true);
    C_FlagBar2 = new C_FlagBar(Frame1);
    C_FlagBar2->hide();
    connect(C_FlagBar3, &C_FlagBar::Click, this, &MainFrm_Big::C_FlagBar3_Click);
    connect(C_FlagBar2, &C_FlagBar::Click, this, &MainFrm_Big::C_FlagBar2_Click);
    Label6 = makeLabel(Frame1, QStringLiteral("EFF IN C"), Qt::black);
    Label3 = makeLabel(Frame1, QStringLiteral("SUB Invert"), Qt::black);

    // Title strips and the hidden title-line boxes, in front of the frames.
    const QStringList stripNames = resources::titleStripNames();
    std::array<QLabel *, 10> strips {};
    for (size_t i = 0; i < strips.size(); ++i) {
        auto *l = new QLabel(this);
        l->setPixmap(resources::titleStrip(stripNames[int(i)]));
        l->resize(l->pixmap().size());
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        strips[i] = l;
    }
    MusicPic = {strips[0], strips[1], strips[2], strips[3]};
    MicPic1 = strips[4];
    MicPic2 = strips[5];
    KTVPic = {strips[6], strips[7]};
    EFFPic = {strips[8], strips[9]};
    for (QLineEdit **box : {&Text2, &Text3, &Text4}) {
        *box = new QLineEdit(this);
        (*box)->setFrame(false);
        (*box)->resize(platform::twipsToPixelsX(10480), (*box)->height());
    }

    // Memory lists and sub-page options.
    auto makeList = [this](int left, int top) {
        auto *c = new C_ComboBox(this);
        c->setShowSize(false);
        placeTwips(c, left, top, 1050, 285);
        return c;
    };
    C_ComboBox1 = makeList(4080, 810);
    C_ComboBox2 = makeList(4080, 3200);
    C_ComboBox4 = makeList(9360, 3200);
    C_ComboBox3 = makeList(4080, 5630);
    connect(C_ComboBox1, &C_ComboBox::Click, this, &MainFrm_Big::C_ComboBox1_Click);
    connect(C_ComboBox2, &C_ComboBox::Click, this, &MainFrm_Big::C_ComboBox2_Click);
    connect(C_ComboBox4, &C_ComboBox::Click, this, &MainFrm_Big::C_ComboBox4_Click);
    connect(C_ComboBox3, &C_ComboBox::Click, this, &MainFrm_Big::C_ComboBox3_Click);

    auto makeOption = [this](const QString &caption, int left, int top, int width, bool selected) {
        auto *o = new C_Option(this);
        o->setCaption(caption);
        o->setValue(selected);
        placeTwips(o, left, top, width, 255);
        return o;
    };
    const int optionLefts[] = {6300, 7620, 8460, 9510};
    const int optionWidths[] = {1185, 765, 945, 1365};
    const char *optionCaptions[] = {"Balanced", "Aid", "Center", "Subwoofer"};
    for (int i = 0; i < 4; ++i) {
        C_Option1[size_t(i)] = makeOption(QString::fromLatin1(optionCaptions[i]), optionLefts[i], 840, optionWidths[i], i == 0);
        connect(C_Option1[size_t(i)], &C_Option::Click, this, [this, i] { C_Option1_Click(i); });
    }
    C_Option4 = {makeOption(QStringLiteral("MIC1/2"), 6330, 3210, 1065, true),
                 makeOption(QStringLiteral("MIC3"), 7590, 3210, 1065, false)};
    C_Option2 = {makeOption(QStringLiteral("ECHO"), 6450, 5640, 1275, true),
                 makeOption(QStringLiteral("REV"), 7920, 5640, 1065, false)};
    for (int i = 0; i < 2; ++i) {
        connect(C_Option4[size_t(i)], &C_Option::Click, this, [this, i] { C_Option4_Click(i); });
        connect(C_Option2[size_t(i)], &C_Option::Click, this, [this, i] { C_Option2_Click(i); });
    }
    Label7 = makeLabel(this, QStringLiteral("（不可修改）"), QColor(192, 192, 0));
    placeTwips(Label7, 5130, 5670, 2175, 195);
    Label7->hide();

    // Master volumes.
    const int masterTops[] = {1200, 3600, 6000};
    for (int k = 0; k < 3; ++k) {
        auto *f = new C_ScrollBar(this);
        f->setShowSize(true);
        f->setMaxValue(80);
        f->setValueTipType(0);
        f->setTitle(QString());
        f->setText1(QStringLiteral("Max"));
        f->setText2(QStringLiteral("Mid"));
        f->setText3(QStringLiteral("Min"));
        placeTwips(f, 12120, masterTops[k], 1095, 1665);
        f->resize(f->width(), f->height());
        C_ScrollBar4[size_t(k)] = f;
        connect(f, &C_ScrollBar::Scroll, this, [this, k] { C_ScrollBar4_Scroll(k); });
    }

    // Start-setting boxes.
    const int boxTops[] = {1515, 2040, 2520, 3915, 4440, 4920, 6315, 6840, 7320};
    const QColor boxBack(192, 221, 113);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}) {
        auto *t = new QLineEdit(this);
        auto *v = new QScrollBar(Qt::Vertical, this);
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, boxBack);
        pal.setColor(QPalette::Text, Qt::black);
        t->setPalette(pal);
        t->setAlignment(Qt::AlignCenter);
        t->setFrame(false);
        const bool limit = i < 9 && i % 3 != 2;
        v->setRange(0, limit ? 80 : 7);
        v->setSingleStep(1);
        v->setPageStep(1);
        if (limit) {
            // Two characters for typing only; code may write longer text,
            // which the commit then refuses or clamps.
            t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,2}")), t));
            t->setText(i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("80"));
            v->setValue(i % 3 == 0 ? 0 : 80);
        } else {
            t->setReadOnly(true);
            const char *words[] = {"MUS1", "MIC1", "KTV1"};
            t->setText(i < 9 ? QString::fromLatin1(words[i / 3]) : i == 10 ? QStringLiteral("3.M1") : QStringLiteral("GRP1"));
        }
        const int top = i < 9 ? boxTops[i] : 0;
        placeTwips(t, 14010, top, 520, 270);
        placeTwips(v, 14565, top, 200, 280);
        if (i >= 9) {
            t->hide();
            v->hide();
        }
        Text1[size_t(i)] = t;
        VScroll1[size_t(i)] = v;
        connect(t, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        connect(v, &QScrollBar::valueChanged, this, [this, i] { VScroll1_Change(i); });
    }
    const int captionTops[] = {1560, 2085, 2580, 4980, 4485, 3960, 7380, 6885, 6360};
    const char *captions[] = {"Min", "Max", "Mode", "Mode", "Max", "Min", "Mode", "Max", "Min"};
    for (int i = 0; i < 9; ++i) {
        Label1[size_t(i)] = makeLabel(this, QString::fromLatin1(captions[i]), Qt::white);
        placeTwips(Label1[size_t(i)], 13600, captionTops[i], 975, 255);
    }
    const int startTops[] = {1260, 3640, 6040};
    for (int k = 0; k < 3; ++k) {
        Label2[size_t(k)] = makeLabel(this, QStringLiteral("Start"), Qt::white);
        placeTwips(Label2[size_t(k)], 14025, startTops[k], 975, 255);
    }

    // Bottom panel.
    auto makeToggle = [this](int buttonIndex, int left, int top, int width, int height, bool on) {
        auto *o = new C_OptionEx(this);
        o->setButtonIndex(buttonIndex);
        o->setValue(on);
        placeTwips(o, left, top, width, height);
        return o;
    };
    for (int i = 0; i < 11; ++i) {
        C_OptionEx1[size_t(i)] = makeToggle(i, 2040 + 936 * i, 8520, 540, 330, i == 5);
        connect(C_OptionEx1[size_t(i)], &C_OptionEx::Click, this, [this, i] { C_OptionEx1_Click(i); });
    }
    const int inputLefts[] = {2040, 2790, 3600, 4410};
    const int inputArt[] = {11, 13, 12, 17};
    for (int i = 0; i < 4; ++i) {
        C_OptionEx2[size_t(i)] = makeToggle(inputArt[i], inputLefts[i], 8955, 660, 330, i == 1);
        connect(C_OptionEx2[size_t(i)], &C_OptionEx::Click, this, [this, i] { C_OptionEx2_Click(i); });
    }
    C_FlagBar4 = new C_FlagBar(this);
    C_FlagBar4->setValueInvert(true);
    C_FlagBar4->setFlagEnabled(false);
    placeTwips(C_FlagBar4, 6060, 8980, 840, 345);
    connect(C_FlagBar4, &C_FlagBar::Click, this, &MainFrm_Big::C_FlagBar4_Click);
    Label8 = makeLabel(this, QStringLiteral("Can not be modified"), QColor(128, 128, 128));
    placeTwips(Label8, 5550, 9300, 1725, 255);
    C_FlagBar1 = new C_FlagBar(this);
    C_FlagBar1->setValueInvert(true);
    placeTwips(C_FlagBar1, 7260, 8980, 840, 345);
    connect(C_FlagBar1, &C_FlagBar::Click, this, &MainFrm_Big::C_FlagBar1_Click);
    Check1 = makeToggle(18, 8940, 9000, 660, 300, false);
    connect(Check1, &C_OptionEx::Click, this, &MainFrm_Big::Check1_Click);
    const int panelLefts[] = {9840, 10635, 11400};
    for (int i = 0; i < 3; ++i) {
        C_OptionEx3[size_t(i)] = makeToggle(14 + i, panelLefts[i], 8955, 795, 450, false);
        connect(C_OptionEx3[size_t(i)], &C_OptionEx::Click, this, [this, i] { C_OptionEx3_Click(i); });
    }
    const int buttonPlaces[4][2] = {{12540, 8640}, {12540, 9045}, {13860, 8640}, {13860, 9045}};
    const char *buttonCaptions[] = {"Read", "Upload", "Import", "Save"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new C_Button(this);
        b->setButtonIndex(0);
        b->setCaption(QString::fromLatin1(buttonCaptions[i]));
        placeTwips(b, buttonPlaces[i][0], buttonPlaces[i][1], 945, 390);
        C_Button1[size_t(i)] = b;
        connect(b, &C_Button::Click, this, [this, i] { C_Button1_Click(i); });
    }
    C_ProgressBar1 = new C_ProgressBar(this);
    placeTwips(C_ProgressBar1, 200, 9720, 12135, 375);

    Label4 = makeLabel(this, QStringLiteral("Not Connected"), QColor(0, 255, 255));
    Label4->setAlignment(Qt::AlignCenter);
    QFont status(QStringLiteral("WenQuanYi Micro Hei"));
    status.setPointSizeF(14.25);
    Label4->setFont(status);
    placeTwips(Label4, 12120, 9750, 2775, 375);
    Label5 = makeLabel(this, platform::ProgramTitle, QColor(224, 224, 224));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(26.25);
    title.setBold(true);
    title.setItalic(true);
    Label5->setFont(title);
    placeTwips(Label5, 12390, 90, 2595, 495);

    Timer1.setSingleShot(true);
    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, &MainFrm_Big::Timer1_Timer);
}

void MainFrm_Big::Form_Load()
{
    using namespace platform;
    // 1. Side strips.
    Picture7->setGeometry(twipsToPixelsX(216), twipsToPixelsY(806), 60, 473);
    Picture7->hide();
    Picture8->setGeometry(twipsToPixelsX(200), twipsToPixelsY(680), 109, 484);

    // 2-5. Band layout.
    layBand(C_ScrollBar7, MusicPic, MusicRanges, "70,80,1120,70,80,1020,70,80,1280,70,80,1140",
            "1590,1260,1570,1260,1590,1260,1510,1260");
    const QList<int> micGeometry = commaNumbers("70,80,1280,70,80,1130");
    const QList<int> micStrips = commaNumbers("1500,3640,1650,3640");
    for (size_t i = 0; i < C_ScrollBar1.size(); ++i) {
        moveTwips(C_ScrollBar1[i], micGeometry[0] + micGeometry[2] * int(i), micGeometry[1]);
        C_ScrollBar1[i]->hide();
    }
    moveTwips(MicPic1, micStrips[0], micStrips[1]);
    for (size_t i = 0; i < C_ScrollBar6.size(); ++i) {
        moveTwips(C_ScrollBar6[i], micGeometry[3] + micGeometry[5] * int(i), micGeometry[4]);
        C_ScrollBar6[i]->hide();
    }
    moveTwips(MicPic2, micStrips[2], micStrips[3]);
    layBand(C_ScrollBar3, KTVPic, EchoRanges, "70,80,1800,70,80,2250", "1560,6060,1500,6060");
    layBand(C_ScrollBar2, EFFPic, ReverbRanges, "70,80,1800,70,80,1496", "1560,6060,1560,6060");

    // 6. Switch captions and switches share one place each.
    for (QLabel *l : {Label6, Label3}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 255, 128));
        l->setPalette(pal);
        l->adjustSize();
        moveTwips(l, 9400, 800);
    }
    moveTwips(C_FlagBar3, 9400, 1000);
    moveTwips(C_FlagBar2, 9400, 1000);

    // 7. Title-line boxes, never shown.
    moveTwips(Text2, 1160, 1260);
    moveTwips(Text3, 1160, 3620);
    moveTwips(Text4, 1160, 6030);
    Text2->hide();
    Text4->hide();
    Text3->hide();

    // 8. Parameter numbers from the controls' tags.
    auto tagOf = [](const QString &tag) { return static_cast<quint8>(tag.toInt()); };
    for (int m = 0; m < MemoryCount; ++m) {
        auto music = tables.row(ParamTable::Music, m);
        for (size_t j = 0; j < C_ScrollBar7.size(); ++j)
            music[j].Number = tagOf(C_ScrollBar7[j]->Tag());
        for (size_t j : {size_t(34), size_t(35)}) // C_FlagBar3 (EFF IN C), C_FlagBar2 (SUB Invert)
            music[j].Number = usedCells(ParamTable::Music, m)[j].number;
    }
    for (int m = 0; m < MemoryCount; ++m) {
        auto mic = tables.row(ParamTable::Mic, m);
        for (size_t j = 0; j < C_ScrollBar1.size(); ++j)
            mic[j].Number = tagOf(C_ScrollBar1[j]->Tag());
        auto mic3 = tables.row(ParamTable::Mic3, m);
        for (size_t j = 0; j < C_ScrollBar6.size(); ++j)
            mic3[j].Number = tagOf(C_ScrollBar6[j]->Tag());
        auto effect = tables.row(ParamTable::Effect, m);
        if (m < 4) {
            for (size_t j = 0; j < C_ScrollBar3.size(); ++j)
                effect[j].Number = tagOf(C_ScrollBar3[j]->Tag());
        } else {
            for (size_t j = 0; j < C_ScrollBar2.size(); ++j)
                effect[j].Number = tagOf(C_ScrollBar2[j]->Tag());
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
        Text1[size_t(3 * k + 9)]->move(Text1[size_t(3 * k + 2)]->pos());
        Text1[size_t(3 * k + 9)]->hide();
        VScroll1[size_t(3 * k + 9)]->move(VScroll1[size_t(3 * k + 2)]->pos());
        VScroll1[size_t(3 * k + 9)]->hide();
    }
    Text1[10]->move(Text1[5]->pos());
    VScroll1[10]->move(VScroll1[5]->pos());

    // 11. Frames and first pages.
    placeTwips(Frame1, 1160, 1200, 10300, 1780);
    ShowMusicPage(0);
    placeTwips(Frame2, 1160, 6000, 10300, 1780);
    ShowEffectPage(0);
    placeTwips(Frame3, 1160, 3580, 10300, 1780);
    C_Option4_Click(0);

    // 12. Memory lists.
    for (int n = 1; n <= 8; ++n) {
        C_ComboBox1->setAddItem(QStringLiteral("MUSIC") + QString::number(n));
        C_ComboBox2->setAddItem(QStringLiteral("MIC") + QString::number(n));
        C_ComboBox4->setAddItem(QStringLiteral("3.M") + QString::number(n));
    }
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
    GroupButtonTops = QStringLiteral("100,1000,1900,2800,3780,4700,5500,6400").split(QLatin1Char(','));
}

void MainFrm_Big::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, resources::backgroundPicture());
}
