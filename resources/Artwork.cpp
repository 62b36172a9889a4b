/*
 * Paints the window's pictures in code with QPainter: the background, two side strips, title
 * strips and the window icon. Every position comes from the twip geometry of WindowGeometry.h,
 * converted by px, so the painted panels line up with the controls the window places. Each picture
 * is painted on first request and then kept in a function-local static or a per-key hash. The
 * normal strip is cut from the cached background image, so it matches what lies beneath it. Title
 * strips fit their text to the fader positions of a page from the cell table.
 */
#include "resources/Artwork.h"

#include "controls/C_OptionEx.h"
#include "controls/C_ScrollBar.h"
#include "controls/Palette.h"
#include "resources/WindowGeometry.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace resources {
namespace {

// ---------------------------------------------------------------------------
// Geometry. The pictures are pixels at 15 twips to the pixel; the window's
// controls are placed in twips (WindowGeometry.h), so every place below is
// converted the same way the window converts it.

namespace g = geometry;

// Rounds to the nearest pixel: 1500 twips gives 100, 1520 gives 101 (101.33), and 22 gives 1.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

constexpr QSize kBackgroundSize(1010, 694);
// The strips take their sizes from the pictures' pixel fields. Only their position is converted
// from twips.
constexpr QSize kNormalStripSize(g::Picture8.widthPixels, g::Picture8.heightPixels);
constexpr QSize kGroupStripSize(g::Picture7.widthPixels, g::Picture7.heightPixels);
const QPoint kNormalStripAt(px(g::Picture8.left), px(g::Picture8.top));

// Start boxes.
const int kStartLabelLeft = px(g::Label1[0].left);
const int kStartScrollRight = px(g::VScroll1(0).right());

// Bottom panel controls.
const int kKeyTop = px(g::C_OptionEx1(0).top);
// Key and plate sizes come from the control already in pixels, so they skip px.
const int kKeyHeight = C_OptionEx::KeyPlateSize.height();
const int kRowTwoTop = px(g::C_OptionEx2[0].top);
const int kFirstKeyLeft = px(g::C_OptionEx1(0).left);
// The key row's right edge is the left of the key at index 10 plus one plate's width. The sunken
// rail spans from the first key to here.
const int kLastKeyRight = px(g::C_OptionEx1(10).left) + C_OptionEx::KeyPlateSize.width();
const int kFbxLeft = px(g::C_FlagBar4.left);
const int kExLeft = px(g::C_FlagBar1.left);
const int kSwitchTop = px(g::C_FlagBar4.top);
const int kSwitchHeight = px(g::C_FlagBar4.height);
const int kSaveLeft = px(g::Check1.left);
const int kSaveTop = px(g::Check1.top);
const int kSaveHeight = C_OptionEx::WidePlateSize.height(); // the save-mode plate
const int kButtonTop = px(g::C_Button1[0].top);
const int kButtonWidth = px(g::C_Button1[0].width);
const int kDeviceLeft = px(g::C_Button1[0].left);
const int kLocalLeft = px(g::C_Button1[2].left);
const QRect kProgressBar(px(g::C_ProgressBar1.left), px(g::C_ProgressBar1.top), px(g::C_ProgressBar1.width),
                         px(g::C_ProgressBar1.height));

struct Band {
    const char *heading;
    const char *masterHeading;
    g::Rect list;   // the memory list
    g::Rect frame;  // the band frame
    g::Rect master; // the master-volume fader
};

// Order matters: in paintBandPanel, index 0 takes the music icon, 1 the microphone icon and 2 the
// effect icon.
const Band kBands[3] = {
    {"MUSIC MODE", "MUSIC VOL (SET)", g::C_ComboBox1, g::Frame1, g::C_ScrollBar4[0]},
    {"MIC MODE", "MIC VOL (SET)", g::C_ComboBox2, g::Frame3, g::C_ScrollBar4[1]},
    {"EFF MODE", "EFF VOL (SET)", g::C_ComboBox3, g::Frame2, g::C_ScrollBar4[2]},
};

// Panel extents around a band: from a little above its memory list to just
// below its frame, band panels from the side strip to the master panels. The
// first two music title strips reach 10 px past the frame's right edge, so the
// band panels do too.
constexpr int kBandPanelLeft = 75;
// The frame's right edge plus 11 px, one beyond the strips' 10. A frame 100 px wide at 200 gives
// 311.
int bandPanelRight(const Band &b) { return px(b.frame.left) + px(b.frame.width) + 11; }
constexpr int kMasterPanelLeft = 779;
constexpr int kMasterPanelRight = 997;
// 7 px above the memory list down to 3 px below the frame. The band panel and the master panel of
// one band both use these, so they share top and bottom.
int panelTop(const Band &b) { return px(b.list.top) - 7; }
int panelBottom(const Band &b) { return px(b.frame.top) + px(b.frame.height) + 3; }

// ---------------------------------------------------------------------------
// Palette; the band grey and the title ink are the controls' (controls/Palette.h).

const QColor kBaseTop(0x24, 0x27, 0x2b);
const QColor kBaseBottom(0x15, 0x17, 0x1a);
const QColor kEdgeDark(0x0a, 0x0b, 0x0c);
const QColor kEdgeLight(0x5a, 0x5e, 0x62);
const QColor kHeaderTop(0x46, 0x4a, 0x4f);
const QColor kHeaderBottom(0x2e, 0x31, 0x35);
const QColor kWell(0x12, 0x13, 0x15);
const QColor kCaption(0xe6, 0xe6, 0xe6);
const QColor kAmber(0xf2, 0xa2, 0x2c);
const QColor kOrange(0xe8, 0x7a, 0x16);
const QColor kOrangeDark(0x9a, 0x44, 0x06);
const QColor kTabGrey(0x74, 0x78, 0x7d);
const QColor kTabGreyDark(0x4c, 0x4f, 0x53);
const QColor kSidebar(0x19, 0x1b, 0x1e);

// The size is truncated to whole pixels; every caller here passes a whole number.
QFont font(double pixelSize, bool bold = true, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage newImage(QSize size, const QColor &fill)
{
    // Premultiplied ARGB keeps the alpha of transparent fills, as the icon needs.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    // The gradient runs from the rectangle's top edge to its bottom, so it spans exactly that
    // rectangle.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A raised plate: dark outline, light top-left bevel, filled with a brush.
void plate(QPainter &p, const QRectF &r, const QBrush &fill, double radius = 4)
{
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(fill);
    // The half-pixel inset puts the 1 px outline on pixel centres, so it draws sharp and inside r
    // under antialiasing.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    // The light line stops radius short of each end so it stays off the rounded corners, and sits
    // 1.5 px down, just inside the outline.
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

// A sunken well: dark inside, light bottom-right edge.
void well(QPainter &p, const QRectF &r, const QColor &inside = kWell, double radius = 3)
{
    p.setPen(QPen(QColor(0x4a, 0x4e, 0x52), 1));
    p.setBrush(Qt::NoBrush);
    // The light outline is shifted 1 px down and half a pixel out to the right. The dark rectangle
    // drawn over it hides it everywhere except the bottom and right edges.
    p.drawRoundedRect(r.adjusted(0.5, 1.5, 0.5, 0.5), radius, radius);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(inside);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void text(QPainter &p, const QRectF &r, int flags, const QString &s, const QFont &f,
          const QColor &c, bool shadow = true)
{
    p.setFont(f);
    if (shadow) {
        p.setPen(QColor(0, 0, 0, 170));
        // The shadow is drawn first, 1 px down and right, so the text in colour c covers it.
        p.drawText(r.translated(1, 1), flags, s);
    }
    p.setPen(c);
    p.drawText(r, flags, s);
}

void rainbow(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    const QColor stops[] = {0xd93a35, 0xf08a1c, 0xf5d330, 0x4caf50, 0x1fb0c4, 0x2f7fd8, 0x8e3fb0};
    // Seven stops at i/6, from 0 to 1, spaced evenly across the width.
    for (int i = 0; i < 7; ++i)
        g.setColorAt(i / 6.0, stops[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    // A vertical overlay lightens the top and fades to darker at the bottom.
    QLinearGradient shine(r.topLeft(), r.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    shine.setColorAt(1, QColor(0, 0, 0, 80));
    p.setBrush(shine);
    p.drawRect(r);
}

// ---------------------------------------------------------------------------
// Band icons beside the frames.

void musicIcon(QPainter &p, const QPointF &c, const QColor &ink)
{
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 4, c.y() + 6), QPointF(c.x() - 4, c.y() - 8));
    p.drawLine(QPointF(c.x() + 7, c.y() + 4), QPointF(c.x() + 7, c.y() - 10));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPolygonF beam({QPointF(c.x() - 5, c.y() - 8), QPointF(c.x() + 8, c.y() - 11),
                    QPointF(c.x() + 8, c.y() - 7), QPointF(c.x() - 5, c.y() - 4)});
    p.drawPolygon(beam);
    for (const QPointF &head : {QPointF(c.x() - 7.5, c.y() + 6.5), QPointF(c.x() + 3.5, c.y() + 4.5)}) {
        // save and restore around each head keep one head's translate and rotate from carrying
        // over to the next.
        p.save();
        p.translate(head);
        p.rotate(-20);
        p.drawEllipse(QRectF(-4.2, -3, 8.4, 6));
        p.restore();
    }
}

void micIcon(QPainter &p, const QPointF &c, const QColor &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(c.x() - 4.5, c.y() - 12, 9, 15), 4.5, 4.5);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 180° and spanning 180° draws the lower half, under the capsule.
    p.drawArc(QRectF(c.x() - 7.5, c.y() - 6, 15, 13), 180 * 16, 180 * 16);
    p.drawLine(QPointF(c.x(), c.y() + 7), QPointF(c.x(), c.y() + 11));
    p.drawLine(QPointF(c.x() - 5, c.y() + 11.5), QPointF(c.x() + 5, c.y() + 11.5));
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(c.x() - 3, c.y() - 8 + 3 * i), QPointF(c.x() + 3, c.y() - 8 + 3 * i));
}

void effectIcon(QPainter &p, const QPointF &c, const QColor &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(c.x() - 8, c.y()), 2.6, 2.6);
    p.setBrush(Qt::NoBrush);
    // Three arcs of radius 6, 11 and 16 around the dot, each from -50° to +50° so they open to the
    // right, with alpha 255, 195 and 135.
    for (int i = 0; i < 3; ++i) {
        QColor fade = ink;
        fade.setAlpha(255 - 60 * i);
        p.setPen(QPen(fade, 2, Qt::SolidLine, Qt::RoundCap));
        const double r = 6 + 5 * i;
        p.drawArc(QRectF(c.x() - 8 - r, c.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
}

// ---------------------------------------------------------------------------
// Background.

void paintTopBar(QPainter &p)
{
    const QRectF bar(0, 0, kBackgroundSize.width(), 40);
    p.fillRect(bar, vertical(bar, QColor(0x3a, 0x3e, 0x44), QColor(0x1a, 0x1c, 0x1f)));
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(QPointF(0, 0.5), QPointF(bar.width(), 0.5));

    // Logo: a badge of three fader knobs, then the model name.
    const QRectF badge(12, 5, 30, 30);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(vertical(badge, QColor(0x2c, 0x2f, 0x33), QColor(0x0e, 0x0f, 0x11)));
    p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // Knob heights for the badge's three slots, at x 19, 27 and 35.
    const int knobY[3] = {17, 24, 11};
    for (int i = 0; i < 3; ++i) {
        const int x = 19 + 8 * i;
        p.fillRect(QRect(x - 1, 10, 2, 20), QColor(0x04, 0x04, 0x04));
        p.fillRect(QRect(x - 4, knobY[i] - 2, 8, 4), kAmber);
        p.fillRect(QRect(x - 4, knobY[i] - 2, 8, 1), QColor(0xff, 0xd8, 0x90));
    }

    QFont mark = font(25, true, true);
    const QString name = QStringLiteral("ZTM");
    // The second part of the name starts at the first part's measured advance, so the two colours
    // join with no gap.
    const double nameWidth = QFontMetricsF(mark).horizontalAdvance(name);
    text(p, QRectF(50, 0, 200, 29), Qt::AlignLeft | Qt::AlignVCenter, name, mark, QColor(0xf4, 0xf4, 0xf4));
    text(p, QRectF(50 + nameWidth, 0, 200, 29), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("-4100"), mark,
         kAmber);
    QFont tag = font(9, true);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    text(p, QRectF(51, 27, 260, 11), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("KARAOKE AUDIO PROCESSOR"), tag, QColor(0xa8, 0xac, 0xb0), false);

    // A 3 px colour band directly under the 40 px bar.
    rainbow(p, QRectF(0, 40, kBackgroundSize.width(), 3));
}

// A plate with a heading strip down to headerBottom; gives the strip.
QRectF headedPlate(QPainter &p, const QRectF &panel, double headerBottom)
{
    // The plate is drawn first, so the heading strip and its dark underline lie on top of it. The
    // returned strip lets callers centre a heading in it.
    const QRectF header(panel.left(), panel.top(), panel.width(), headerBottom - panel.top());
    plate(p, panel, controls::BandGrey);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(header, kHeaderTop, kHeaderBottom));
    p.drawRoundedRect(header.adjusted(1, 1, -1, 0), 3, 3);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawLine(QPointF(header.left() + 1, headerBottom - 0.5), QPointF(header.right() - 1, headerBottom - 0.5));
    return header;
}

void paintSidebar(QPainter &p)
{
    // The sidebar spans x 7 to 75, and the band panels start at its right edge (kBandPanelLeft).
    const QRectF side(7, 47, 68, 482);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(kSidebar);
    p.drawRoundedRect(side.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void paintBandPanel(QPainter &p, int index)
{
    const Band &b = kBands[index];
    const int top = panelTop(b);
    const int frameTop = px(b.frame.top);
    // The heading strip ends at the frame's top, so it covers the memory list's row.
    const QRectF panel(kBandPanelLeft, top, bandPanelRight(b) - kBandPanelLeft, panelBottom(b) - top);
    const QRectF header = headedPlate(p, panel, frameTop);

    // Heading with an amber mark, left of the memory list.
    const double mid = header.center().y();
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawRoundedRect(QRectF(panel.left() + 9, mid - 7, 4, 14), 1.5, 1.5);
    QFont f = font(15);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    text(p, QRectF(panel.left() + 19, mid - 10, 170, 20), Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromLatin1(b.heading), f, kCaption);

    // Icon cap in the side strip, beside the frame.
    const QRectF cap(41, frameTop + 2, 31, px(b.frame.height) - 4);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(vertical(cap, QColor(0x33, 0x36, 0x3a), QColor(0x24, 0x26, 0x29)));
    p.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // The icon centre sits 1 px left of the cap's centre. The effect icon is shifted a further 3
    // px right.
    const QPointF c(cap.center().x() - 1, cap.center().y());
    const QColor ink(0xd8, 0xd8, 0xd8);
    if (index == 0)
        musicIcon(p, c, ink);
    else if (index == 1)
        micIcon(p, c, ink);
    else
        effectIcon(p, c + QPointF(3, 0), ink);
}

void paintMasterPanel(QPainter &p, int index)
{
    const Band &b = kBands[index];
    const int top = panelTop(b);
    const int frameTop = px(b.frame.top);
    const QRectF panel(kMasterPanelLeft, top, kMasterPanelRight - kMasterPanelLeft, panelBottom(b) - top);
    const QRectF header = headedPlate(p, panel, frameTop);
    QFont f = font(14);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    text(p, header, Qt::AlignCenter, QString::fromLatin1(b.masterHeading), f, kCaption);

    // Start settings: a sunken box around the captions, text and spin boxes.
    const int masterHeight = px(b.master.height);
    // The box runs from 5 px left of the start labels to 6 px right of the start scroll bars. Its
    // height is the fader's height less 1, starting 2 px below the frame top.
    const QRectF box(kStartLabelLeft - 5, frameTop + 2, kStartScrollRight + 6 - (kStartLabelLeft - 5),
                     masterHeight - 1);
    p.setPen(QPen(QColor(0x2a, 0x2c, 0x2c), 1));
    p.setBrush(QColor(0x35, 0x37, 0x37));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QColor(0x55, 0x58, 0x58), 1));
    p.drawLine(QPointF(box.left() + 3, box.bottom() - 0.5), QPointF(box.right() - 3, box.bottom() - 0.5));
    // A thin divider between fader and start settings.
    const double x = (px(b.master.left) + px(b.master.width) + box.left()) / 2.0;
    p.setPen(QPen(QColor(0x2a, 0x2c, 0x2c), 1));
    p.drawLine(QPointF(x, frameTop + 8), QPointF(x, frameTop + masterHeight - 6));
}

void paintBottomPanel(QPainter &p)
{
    rainbow(p, QRectF(0, 530, kBackgroundSize.width(), 3));

    // The panel reaches 8 px below the image (536 + 166 = 702 against 694). Its bottom outline and
    // rounded corners are cut off, so only its top and sides show.
    const QRectF panel(4, 536, 1003, kBackgroundSize.height() - 536 + 8);
    plate(p, panel, vertical(panel, QColor(0x30, 0x33, 0x37), QColor(0x1d, 0x1f, 0x22)));

    // Switch and selector plate, with a sunken rail under the key buttons.
    const int plateTop = 548;
    const int plateBottom = 641;
    const QRectF selectors(10, plateTop, 815, plateBottom - plateTop);
    plate(p, selectors, controls::BandGrey);
    // The rail is the keys' extent grown by 4 px on every side.
    well(p, QRectF(kFirstKeyLeft - 4, kKeyTop - 4, kLastKeyRight - kFirstKeyLeft + 8, kKeyHeight + 8),
         QColor(0x26, 0x28, 0x28));

    const QFont cap = font(12);
    // Each caption is right-aligned in an 80 px box ending at rightEdge and centred on centreY, so
    // it sits just left of its control.
    auto caption = [&](const QString &s, int rightEdge, double centreY) {
        text(p, QRectF(rightEdge - 80, centreY - 9, 80, 18), Qt::AlignRight | Qt::AlignVCenter, s, cap, kCaption);
    };
    caption(QStringLiteral("KEY:"), kFirstKeyLeft - 10, kKeyTop + kKeyHeight / 2.0);
    caption(QStringLiteral("INPUT:"), kFirstKeyLeft - 10, kRowTwoTop + kKeyHeight / 2.0);
    caption(QStringLiteral("FBX:"), kFbxLeft - 4, kSwitchTop + kSwitchHeight / 2.0);
    caption(QStringLiteral("EX:"), kExLeft - 3, kSwitchTop + kSwitchHeight / 2.0);
    caption(QStringLiteral("Save:"), kSaveLeft - 4, kSaveTop + kSaveHeight / 2.0);

    // DEVICE and LOCAL button columns.
    QFont head = font(12);
    head.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    // Each button group gets a column 6 px wider than its buttons on each side. The column's
    // heading strip ends 4 px above the buttons.
    for (const auto &[left, name] : {std::pair{kDeviceLeft, "DEVICE"}, std::pair{kLocalLeft, "LOCAL"}}) {
        const QRectF col(left - 6, plateTop, kButtonWidth + 12, plateBottom - plateTop);
        const QRectF header = headedPlate(p, col, kButtonTop - 4);
        text(p, header, Qt::AlignCenter, QString::fromLatin1(name), head, kAmber);
    }

    // Progress bar and link status wells.
    well(p, QRectF(kProgressBar).adjusted(-3, -3, 3, 3));
    // The status well spans from the device column's left edge to the local column's right edge,
    // at the progress bar's height plus 3 px above and below.
    well(p, QRectF(kDeviceLeft - 6, kProgressBar.top() - 3, kLocalLeft + kButtonWidth + 6 - (kDeviceLeft - 6),
                   kProgressBar.height() + 6),
         QColor(0x0c, 0x1a, 0x1c));
}

QImage paintBackground()
{
    // The gradient covers the initial fill. The parts are then painted back to front, so each
    // panel draws over the base and over the parts painted before it.
    QImage img = newImage(kBackgroundSize, kBaseBottom);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(QPointF(0, 0), kBackgroundSize);
    p.fillRect(all, vertical(all, kBaseTop, kBaseBottom));
    paintTopBar(p);
    paintSidebar(p);
    for (int i = 0; i < 3; ++i) {
        paintBandPanel(p, i);
        paintMasterPanel(p, i);
    }
    paintBottomPanel(p);
    return img;
}

const QImage &backgroundImage()
{
    // Painted once, on first call. Both the background picture and the normal strip read this
    // image.
    static const QImage img = paintBackground();
    return img;
}

// ---------------------------------------------------------------------------
// Side strips.

// A vertical tab hanging at the strip's left edge, caption read bottom to top.
void tab(QPainter &p, const QRectF &r, const QString &caption, bool selected)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, selected ? kOrange.lighter(115) : kTabGrey);
    g.setColorAt(1, selected ? kOrangeDark : kTabGreyDark);
    QPainterPath path;
    const double rad = 5;
    // The path starts and ends on the right edge and is never stroked closed there. The outline
    // therefore frames the top, left and bottom, and the right side meets the strip open.
    path.moveTo(r.right(), r.top());
    path.lineTo(r.left() + rad, r.top());
    path.quadTo(r.left(), r.top(), r.left(), r.top() + rad);
    path.lineTo(r.left(), r.bottom() - rad);
    path.quadTo(r.left(), r.bottom(), r.left() + rad, r.bottom());
    path.lineTo(r.right(), r.bottom());
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, selected ? 110 : 60), 1));
    p.drawLine(QPointF(r.left() + 1.5, r.top() + rad), QPointF(r.left() + 1.5, r.bottom() - rad));

    p.save();
    p.translate(r.center());
    // Rotating -90° about the tab's centre makes the caption read bottom to top. Its rectangle
    // swaps width and height and is centred on the new origin.
    p.rotate(-90);
    QFont f = font(11);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    text(p, QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter, caption, f,
         selected ? QColor(Qt::white) : QColor(0xd0, 0xd0, 0xd0));
    p.restore();
}

// A hot zone of a side strip in the strip's pixels.
QRectF zoneRect(const g::Zone &zone)
{
    // Divides by 15.0 without rounding, so zones keep fractional pixels, unlike px.
    return QRectF(zone.left / 15.0, zone.top / 15.0, (zone.right - zone.left) / 15.0, (zone.bottom - zone.top) / 15.0);
}

QPixmap paintNormalStrip()
{
    // Copying the background at the strip's position makes the strip's unpainted parts match the
    // background beneath it.
    QImage img = backgroundImage().copy(QRect(kNormalStripAt, kNormalStripSize));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The selected tab's edge runs down the strip: the page it opens.
    const double tabRight = g::GroupTab.right / 15.0;
    // An orange 2 px bar runs down the group tab's right edge, inset 3 px at top and bottom.
    p.fillRect(QRectF(tabRight, 3, 2, kNormalStripSize.height() - 6), kOrange);
    tab(p, QRectF(2, 6, tabRight - 2, 130), QStringLiteral("NORMAL"), true);
    tab(p, zoneRect(g::GroupTab), QStringLiteral("GROUP"), false);
    return QPixmap::fromImage(img);
}

QRectF groupButton(int n)
{
    // n counts from 1: button 1 uses GroupButtonTops[0].
    return zoneRect(g::groupButton(g::GroupButtonTops[size_t(n - 1)]));
}

void groupButtonFace(QPainter &p, int n, bool selected)
{
    const QRectF r = groupButton(n).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor top = selected ? QColor(0xd2, 0x68, 0x10) : QColor(0xee, 0xee, 0xee);
    const QColor bottom = selected ? QColor(0x84, 0x36, 0x04) : QColor(0xb0, 0xb2, 0xb5);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(vertical(r, top, bottom));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, selected ? 90 : 200), 1));
    p.drawLine(QPointF(r.left() + 4, r.top() + 1.5), QPointF(r.right() - 4, r.top() + 1.5));
    // The label gets a shadow only on the selected, dark face.
    text(p, r, Qt::AlignCenter, QStringLiteral("G%1").arg(n), font(13),
         selected ? QColor(Qt::white) : QColor(0x30, 0x32, 0x35), selected);
}

QPixmap paintGroupStrip(int selected)
{
    // Unlike the normal strip, this one starts from a plain fill, not a copy of the background.
    QImage img = newImage(kGroupStripSize, kSidebar);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), kGroupStripSize);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(kSidebar);
    p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    const double tabRight = g::NormalTab.right / 15.0;
    p.fillRect(QRectF(tabRight, 3, 2, all.height() - 6), kOrange);
    tab(p, zoneRect(g::NormalTab).adjusted(1, 0, 0, 0), QStringLiteral("NORMAL"), false);
    tab(p, QRectF(1, 131, tabRight - 1, 127), QStringLiteral("GROUP"), true);

    // Only the button equal to selected is highlighted; groupStripBitmap passes only 1 to 8.
    for (int n = 1; n <= 8; ++n)
        groupButtonFace(p, n, n == selected);
    return QPixmap::fromImage(img);
}

// ---------------------------------------------------------------------------
// Title strips.

// The titles of a page's faders, left to right, from the cell table.
QStringList pageTitles(const g::BandPage &page)
{
    const auto cells = usedCells(page.table, page.memory);
    const auto [first, last] = subPageFaders(page.table, page.memory, page.subPage);
    QStringList titles;
    // Takes the cells from first to last inclusive, the range subPageFaders gives for the page's
    // sub-page.
    for (int i = first; i <= last; ++i)
        titles << QString::fromLatin1(cells[size_t(i)].title);
    return titles;
}

const g::BandPage *findStrip(const QString &name)
{
    for (const g::BandPage &page : g::TitleStrips)
        if (name == QLatin1String(page.strip))
            return &page;
    return nullptr;
}

QPixmap paintTitleStrip(const g::BandPage &page)
{
    const QStringList titles = pageTitles(page);
    const int width = px(page.stripBox.width);
    const int stripLeft = px(page.stripBox.left);
    const int frameLeft = px(g::bandFrame(page.table).left);
    std::vector<double> centres;
    // Each centre is a fader knob's x in strip coordinates: frame left, plus faderLeft +
    // faderStep·j converted to pixels, plus the knob centre, minus the strip's left.
    for (int j = 0; j < titles.size(); ++j)
        centres.push_back(frameLeft + px(page.faderLeft + page.faderStep * j) + C_ScrollBar::KnobCentre - stripLeft);

    // The largest face at which neighbouring titles keep a clear gap.
    QFont f;
    // Tries sizes from 11 px down to 8 px and keeps the first at which every title stays 1 px
    // inside the strip and neighbours keep 8 px apart. If none fits, f stays at 8 px. Example:
    // centres 30 and 80 with widths 30 and 40 need 50 ≥ 35 + 8, so they fit.
    for (int size = 11; size >= 8; --size) {
        f = font(size);
        const QFontMetricsF fm(f);
        bool fits = true;
        for (int j = 0; j < titles.size(); ++j) {
            const double w = fm.horizontalAdvance(titles[j]);
            if (centres[j] - w / 2 < 1 || centres[j] + w / 2 > width - 1)
                fits = false;
            if (j > 0 && centres[j] - centres[j - 1] < (w + fm.horizontalAdvance(titles[j - 1])) / 2 + 8)
                fits = false;
        }
        if (fits)
            break;
    }

    QImage img = newImage(QSize(width, px(page.stripBox.height)), controls::BandGrey);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Each title is centred in a 120 px box on its centre, over the strip's full height.
    for (int j = 0; j < titles.size(); ++j)
        text(p, QRectF(centres[j] - 60, 0, 120, img.height()), Qt::AlignCenter, titles[j], f, controls::TitleInk);
    return QPixmap::fromImage(img);
}

// ---------------------------------------------------------------------------
// Window icon: three faders on a dark rounded plate over a rainbow edge.

QPixmap paintIcon(int size)
{
    QImage img = newImage(QSize(size, size), Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 32-unit square scaled to size: at 16 one unit is half a pixel, at 256 it is
    // eight pixels.
    p.scale(size / 32.0, size / 32.0);
    const QRectF plateRect(1, 1, 30, 30);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(vertical(plateRect, QColor(0x4a, 0x4e, 0x54), QColor(0x16, 0x18, 0x1b)));
    p.drawRoundedRect(plateRect, 6, 6);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(plateRect, 6, 6);
    // The colour band is clipped to the plate's rounded shape, so its corners follow the plate.
    // restore drops the clip before the faders are drawn.
    p.setClipPath(clip);
    rainbow(p, QRectF(1, 26, 30, 5));
    p.restore();
    const double knobs[3] = {13, 19, 9};
    for (int i = 0; i < 3; ++i) {
        // Faders at x 9, 16 and 23, with knobs at heights 13, 19 and 9.
        const double x = 9 + 7 * i;
        p.setPen(QPen(QColor(0x05, 0x05, 0x05), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 5), QPointF(x, 23));
        p.setPen(QPen(kEdgeDark, 0.8));
        p.setBrush(vertical(QRectF(x - 4, knobs[i] - 2.5, 8, 5), QColor(0xff, 0xc0, 0x50), kOrangeDark));
        p.drawRoundedRect(QRectF(x - 4, knobs[i] - 2.5, 8, 5), 1.2, 1.2);
    }
    return QPixmap::fromImage(img);
}

} // namespace

QPixmap backgroundPicture()
{
    // Converted once from the cached background image.
    static const QPixmap pm = QPixmap::fromImage(backgroundImage());
    return pm;
}

QPixmap normalStripPicture()
{
    static const QPixmap pm = paintNormalStrip();
    return pm;
}

QPixmap groupStripBitmap(int n)
{
    // Numbers outside 1 to 8 give a null pixmap. Each valid number is painted once and then served
    // from the cache.
    if (n < 1 || n > 8)
        return {};
    static QHash<int, QPixmap> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.insert(n, paintGroupStrip(n));
    return *it;
}

QPixmap loadBitmapResource(const QString &name)
{
    // Only two-character names starting with B are handled, and B1 to B8 give the group strips.
    // digitValue returns -1 for a non-digit, as in "Bx", and groupStripBitmap then returns a null
    // pixmap, as it does for B0 and B9. Any other name gives a null pixmap.
    if (name.size() == 2 && name[0] == QLatin1Char('B'))
        return groupStripBitmap(name[1].digitValue());
    return {};
}

QStringList titleStripNames()
{
    QStringList names;
    for (const g::BandPage &page : g::TitleStrips)
        names << QString::fromLatin1(page.strip);
    return names;
}

QStringList titleStripTitles(const QString &name)
{
    const g::BandPage *page = findStrip(name);
    return page ? pageTitles(*page) : QStringList();
}

QPixmap titleStrip(const QString &name)
{
    const g::BandPage *page = findStrip(name);
    // An unknown name returns a null pixmap without being cached. A known name is painted on first
    // request and cached.
    if (!page)
        return {};
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, paintTitleStrip(*page));
    return *it;
}

QIcon windowIcon()
{
    // Built once, holding pixmaps at six sizes from 16 to 256 for the platform to choose from.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 256})
            i.addPixmap(paintIcon(size));
        return i;
    }();
    return icon;
}

} // namespace resources
