/*
 * Checks the bundled artwork against the window geometry: picture and strip sizes, the number of
 * titles per page, each title's place over its fader's knob, how the eight group bitmaps differ,
 * and that the normal strip matches the background it covers. Geometry is given in twips, and px
 * and tw turn it into pixels before any pixel is sampled. The last test saves every picture as PNG
 * together with four composed window images built from the background, the strips and the
 * geometry.
 */
#include "resources/Artwork.h"

#include "resources/WindowGeometry.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace resources;

namespace {

// Converts twips to whole pixels at 15 twips per pixel, rounding halves away from zero: 3000 twips
// give 200 pixels, and 22.5 twips round to 2.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

namespace g = geometry;

// Each field is rounded on its own, so the width may differ by one from px(left + width) -
// px(left). For left 7 and width 7, tw gives width 0, while px(14) - px(7) is 1.
QRect tw(const g::Rect &r) { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }

// The title strips in band order, with their faders and sizes.
const char *const kStripNames[10] = {"MusicPic0", "MusicPic1", "MusicPic2", "MusicPic3", "MicPic1",
                                     "MicPic2",   "KTVPic0",   "KTVPic1",   "EFFPic0",   "EFFPic1"};
// Fader count of each strip, in the order of kStripNames; one title is expected per fader.
const int kFaders[10] = {9, 10, 7, 8, 8, 9, 6, 5, 6, 7};
const QSize kStripSizes[10] = {{668, 14}, {667, 14}, {574, 14}, {604, 14}, {652, 14},
                               {652, 14}, {660, 14}, {664, 14}, {660, 14}, {660, 14}};

// Knob centre of fader j of a page, in the strip's pixels, where the window's
// geometry puts the fader.
double knobCentre(const g::BandPage &p, int j)
{
    // Adds the band frame's left edge to fader j's offset inside the frame, which grows by
    // faderStep per fader, plus a fixed 51.5 pixels. Subtracting the strip's own left edge then
    // gives a column inside the strip picture. Each term is rounded separately, as the window
    // places it.
    return px(g::bandFrame(p.table).left) + px(p.faderLeft + p.faderStep * j) + 51.5 - px(p.stripBox.left);
}

// Rough colour tests on 8-bit channels. Title ink is light with blue well under red, orange has
// red more than 50 above green and green above blue, and grey has red and blue within 24 of each
// other with red above 90.
bool isTitleInk(QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < qRed(c) - 40; }
bool isOrange(QRgb c) { return qRed(c) > 120 && qRed(c) > qGreen(c) + 50 && qGreen(c) > qBlue(c); }
bool isGrey(QRgb c) { return std::abs(qRed(c) - qBlue(c)) < 24 && qRed(c) > 90; }

QRect groupButtonRect(int n)
{
    // Button n takes entry n - 1 of GroupButtonTops, so n runs from 1 to 8. QRect built from two
    // points includes both corners.
    const g::Zone z = g::groupButton(g::GroupButtonTops[size_t(n - 1)]);
    return QRect(QPoint(px(z.left), px(z.top)), QPoint(px(z.right), px(z.bottom)));
}

} // namespace

TEST(Artwork, PicturesHaveTheirSizes)
{
    EXPECT_EQ(backgroundPicture().size(), QSize(1010, 694));
    EXPECT_EQ(normalStripPicture().size(), QSize(109, 484));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(groupStripBitmap(n).size(), QSize(60, 473)) << n;
        // Each group bitmap must equal, as an image, what loadBitmapResource gives for the names
        // B1 to B8.
        EXPECT_EQ(loadBitmapResource(QStringLiteral("B%1").arg(n)).toImage(), groupStripBitmap(n).toImage()) << n;
    }
    for (int bad : {0, 9, -1})
        EXPECT_TRUE(groupStripBitmap(bad).isNull()) << bad;
    // Numbers outside 1 to 8 and any other names, lower-case b1 included, give null pictures.
    for (const char *bad : {"B0", "B9", "b1", "B10", "", "B"})
        EXPECT_TRUE(loadBitmapResource(QString::fromLatin1(bad)).isNull()) << bad;
    // Unknown strip names give a null picture and no titles.
    EXPECT_TRUE(titleStrip(QStringLiteral("MusicPic4")).isNull());
    EXPECT_TRUE(titleStripTitles(QStringLiteral("MicPic0")).isEmpty());
    for (int size : {16, 32, 48})
        EXPECT_EQ(windowIcon().pixmap(size, size).size(), QSize(size, size));
}

TEST(Artwork, TitleStripsListEveryPageWithOneTitlePerFader)
{
    QStringList names;
    for (const char *name : kStripNames)
        names << QString::fromLatin1(name);
    // The list must match kStripNames exactly, including order.
    EXPECT_EQ(titleStripNames(), names);
    for (int i = 0; i < 10; ++i) {
        const QString name = names[i];
        EXPECT_EQ(titleStripTitles(name).size(), kFaders[i]) << name.toStdString();
        EXPECT_EQ(titleStrip(name).size(), kStripSizes[i]) << name.toStdString();
    }
    EXPECT_EQ(titleStripTitles(QStringLiteral("MusicPic0")).last(), QStringLiteral("Main Out Limit"));
    EXPECT_EQ(titleStripTitles(QStringLiteral("MicPic2")).first(), QStringLiteral("MIC3 Vol"));
    EXPECT_EQ(titleStripTitles(QStringLiteral("EFFPic1")).last(), QStringLiteral("REV H_Cut2"));
}

// Each title is one run of ink centred over its fader's knob.
TEST(Artwork, TitlesSitOverTheirFaders)
{
    for (size_t i = 0; i < g::TitleStrips.size(); ++i) {
        const g::BandPage &page = g::TitleStrips[i];
        const QImage img = titleStrip(QString::fromLatin1(page.strip)).toImage();
        std::vector<std::pair<int, int>> runs;
        // gap counts ink-free columns since the last ink. It starts high so that the first ink
        // column opens a run. A gap of seven or more columns starts a new title, while smaller
        // gaps join the letters of one title: ink at 10 to 40, three blank columns and ink at 44
        // to 50 form one run from 10 to 50.
        int gap = 1000;
        for (int x = 0; x < img.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < img.height(); ++y)
                ink = ink || isTitleInk(img.pixel(x, y));
            if (!ink) {
                ++gap;
                continue;
            }
            if (gap >= 7)
                runs.push_back({x, x});
            runs.back().second = x;
            gap = 0;
        }
        ASSERT_EQ(int(runs.size()), kFaders[i]) << page.strip;
        for (int j = 0; j < kFaders[i]; ++j) {
            // The +1 gives the centre of the covered pixels: a run from 10 to 50 spans 41 pixels
            // and centres at 30.5.
            const double mid = (runs[j].first + runs[j].second + 1) / 2.0;
            EXPECT_NEAR(mid, knobCentre(page, j), 2.0) << page.strip << " column " << j;
        }
    }
}

TEST(Artwork, GroupBitmapsDifferOnlyAroundTheirButton)
{
    const QImage b1 = groupStripBitmap(1).toImage();
    for (int n = 1; n <= 8; ++n) {
        const QImage bn = groupStripBitmap(n).toImage();
        // Every bitmap is compared with B1 pixel by pixel. Differences may lie only within two
        // pixels of button n's zone or of button 1's, because B1 has button 1 selected and Bn has
        // button n.
        const QRect mine = groupButtonRect(n).adjusted(-2, -2, 2, 2);
        const QRect first = groupButtonRect(1).adjusted(-2, -2, 2, 2);
        int differing = 0;
        for (int y = 0; y < bn.height(); ++y)
            for (int x = 0; x < bn.width(); ++x)
                if (bn.pixel(x, y) != b1.pixel(x, y)) {
                    ++differing;
                    EXPECT_TRUE(mine.contains(x, y) || first.contains(x, y)) << "B" << n << " at " << x << "," << y;
                }
        // B1 compared with itself shows no difference; every other bitmap must show some.
        EXPECT_EQ(differing > 0, n != 1) << n;
        // The selected button is orange and the others grey, on their hot zones.
        for (int m = 1; m <= 8; ++m) {
            const QRect zone = groupButtonRect(m);
            // Samples three pixels in from the zone's left edge, at its vertical centre.
            const QRgb c = bn.pixel(zone.left() + 3, zone.center().y());
            EXPECT_EQ(isOrange(c), m == n) << "B" << n << " button " << m;
            EXPECT_EQ(isGrey(c), m != n) << "B" << n << " button " << m;
        }
        // The NORMAL tab zone is grey (sampled above its caption).
        EXPECT_TRUE(isGrey(bn.pixel(px(180), px(g::NormalTab.top + 125)))) << n;
    }
}

TEST(Artwork, NormalStripContinuesTheBackground)
{
    const QImage strip = normalStripPicture().toImage();
    const QImage back = backgroundPicture().toImage();
    // Both tabs sampled above their captions.
    EXPECT_TRUE(isGrey(strip.pixel(px(200), px(g::GroupTab.top + 100)))) << "GROUP tab";
    // 225 twips is 15 pixels down, inside the NORMAL tab, which this picture shows orange.
    EXPECT_TRUE(isOrange(strip.pixel(px(200), px(225)))) << "NORMAL tab";
    // Right of the tabs the strip is the background it lies on.
    const QPoint at(px(g::Picture8.left), px(g::Picture8.top));
    // Columns from 30 on must equal the background at Picture8's position. ASSERT stops at the
    // first mismatch, so a wrong offset reports one pixel instead of thousands.
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 30; x < strip.width(); ++x)
            ASSERT_EQ(strip.pixel(x, y), back.pixel(at.x() + x, at.y() + y)) << x << "," << y;
}

// ---------------------------------------------------------------------------
// Contact sheet: every picture as PNG, and the window put together with grey
// stand-ins for the controls. Written to ZTM_ARTWORK_DIR when set.

namespace {

// The outline is drawn on r shrunk by one pixel at the right and bottom, so with the default
// one-pixel pen it covers exactly r. A label is centred in 9-pixel type.
void control(QPainter &p, const QRect &r, const QString &label = {})
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(150, 150, 150, 200));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!label.isEmpty()) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(9);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, label);
    }
}

// Track, slot and knob of a fader whose left top is at (x, y), in pixels.
void fader(QPainter &p, int x, int y)
{
    p.setPen(QColor(20, 20, 20));
    p.setBrush(QColor(150, 150, 150, 200));
    p.drawRect(x + 32, y + 14, 38, 13);
    p.drawRect(x + 34, y + 30, 36, 81);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawLine(x + 52, y + 33, x + 52, y + 107);
    p.fillRect(x + 35, y + 66, 34, 10, QColor(206, 154, 56));
}

// musicPage picks the top band's strip (0 to 3), and mic3 switches the middle band between strips
// 4 and 5. effectStrip is the lower band's strip index. A nonzero group is the group bitmap drawn
// in place of the normal strip.
QImage composite(int musicPage, bool mic3, int effectStrip, int group)
{
    QImage img(1010, 694, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.drawPixmap(0, 0, backgroundPicture());
    if (group)
        p.drawPixmap(px(g::Picture7.left), px(g::Picture7.top), groupStripBitmap(group));
    else
        p.drawPixmap(px(g::Picture8.left), px(g::Picture8.top), normalStripPicture());

    const g::Rect frames[3] = {g::Frame1, g::Frame3, g::Frame2};
    const int shown[3] = {musicPage, mic3 ? 5 : 4, effectStrip};
    for (int band = 0; band < 3; ++band) {
        const QRect frame = tw(frames[band]);
        p.fillRect(frame, QColor(61, 63, 63));
        const g::BandPage &page = g::TitleStrips[size_t(shown[band])];
        for (int j = 0; j < kFaders[shown[band]]; ++j)
            fader(p, frame.left() + px(page.faderLeft + page.faderStep * j), frame.top() + px(page.faderTop));
        p.drawPixmap(px(page.stripBox.left), px(page.stripBox.top), titleStrip(QString::fromLatin1(page.strip)));
        // Music pages 2 and 3 get an extra caption and a switch area, and the caption's text
        // depends on the page.
        if (band == 0 && (musicPage == 2 || musicPage == 3)) {
            control(p, QRect(frame.topLeft() + QPoint(px(g::Label6.left), px(g::Label6.top)), QSize(px(840), 13)),
                    musicPage == 2 ? "EFF IN C" : "SUB Invert");
            control(p, QRect(frame.topLeft() + QPoint(px(g::C_FlagBar3.left), px(g::C_FlagBar3.top)),
                             QSize(px(840), px(345))),
                    "switch");
        }
        const g::Rect &master = g::C_ScrollBar4[size_t(band)];
        fader(p, px(master.left), px(frames[band].top));
        p.setPen(Qt::white);
        p.drawText(tw(g::Label2[size_t(band)]), "Start");
        // Min, Max, Mode; the captions of the lower two bands run upwards.
        for (int k = 0; k < 3; ++k) {
            const int top = g::StartBoxTops[size_t(3 * band + k)];
            p.setPen(Qt::white);
            // Band 0 takes its three Label1 captions in order, and the other bands take them
            // reversed: for band 1, Min uses Label1[5] and Mode uses Label1[3].
            const int label = 3 * band + (band == 0 ? k : 2 - k);
            p.drawText(tw(g::Label1[size_t(label)]), k == 0 ? "Min" : k == 1 ? "Max" : "Mode");
            p.fillRect(tw(g::Text1(top)), QColor(192, 221, 113));
            control(p, tw(g::VScroll1(top)));
        }
    }
    const char *lists[3] = {"MUSIC1", mic3 ? "3.M1" : "MIC1", "KTV1"};
    const g::Rect listBoxes[3] = {g::C_ComboBox1, mic3 ? g::C_ComboBox4 : g::C_ComboBox2, g::C_ComboBox3};
    // The three list boxes are drawn only when no group bitmap is shown.
    if (!group)
        for (int i = 0; i < 3; ++i)
            control(p, tw(listBoxes[i]), lists[i]);
    const char *optNames[] = {"Balanced", "Aid", "Center", "Subwoofer"};
    for (int i = 0; i < 4; ++i)
        control(p, tw(g::C_Option1[size_t(i)]), optNames[i]);
    control(p, tw(g::C_Option4[0]), "MIC1/2");
    control(p, tw(g::C_Option4[1]), "MIC3");
    control(p, tw(g::C_Option2[0]), "EQ/ECHO");
    control(p, tw(g::C_Option2[1]), effectStrip == 9 ? "REV" : "ECHO-B");
    p.setPen(QColor(192, 192, 0));
    p.drawText(tw(g::Label7), Qt::AlignLeft, QString::fromUtf8("（不可修改）"));

    // Eleven option boxes are labelled 0 to 10, except the sixth, which is labelled nat.
    for (int i = 0; i < 11; ++i)
        control(p, QRect(px(g::C_OptionEx1(i).left), px(g::C_OptionEx1(i).top), 36, 22),
                i == 5 ? "nat" : QString::number(i));
    const char *inNames[] = {"AUTO", "BGM", "AUX", "OPT"};
    for (int i = 0; i < 4; ++i)
        control(p, QRect(px(g::C_OptionEx2[size_t(i)].left), px(g::C_OptionEx2[size_t(i)].top), 44, 22), inNames[i]);
    control(p, tw(g::C_FlagBar4), "FBX");
    p.setPen(QColor(128, 128, 128));
    p.drawText(tw(g::Label8), "Can not be modified");
    control(p, tw(g::C_FlagBar1), "EX");
    control(p, QRect(px(g::Check1.left), px(g::Check1.top), 44, 22), "Manual");
    const char *muteNames[] = {"Mute", "Lock", "Reset"};
    for (int i = 0; i < 3; ++i)
        control(p, QRect(px(g::C_OptionEx3[size_t(i)].left), px(g::C_OptionEx3[size_t(i)].top), 42, 24), muteNames[i]);
    const char *buttonNames[] = {"Read", "Upload", "Import", "Save"};
    for (int i = 0; i < 4; ++i)
        control(p, tw(g::C_Button1[size_t(i)]), buttonNames[i]);
    control(p, tw(g::C_ProgressBar1), "progress");
    p.setPen(QColor(0, 255, 255));
    p.drawText(tw(g::Label4), Qt::AlignCenter, "Not Connected");
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(35);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(QColor(224, 224, 224));
    p.drawText(tw(g::Label5), Qt::AlignLeft | Qt::AlignVCenter, "ZTM-4100");
    return img;
}

} // namespace

TEST(Artwork, ContactSheetSavesEveryPicture)
{
    QTemporaryDir temp;
    const QByteArray env = qgetenv("ZTM_ARTWORK_DIR");
    // With the variable unset or empty, the PNGs go into the temporary folder, which is removed
    // when temp goes out of scope. Otherwise they stay in the given folder, which mkpath creates
    // if needed.
    const QString dir = env.isEmpty() ? temp.path() : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    auto save = [&](const QString &name, const QImage &img) {
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(img.save(path)) << path.toStdString();
        // Reading each PNG back checks that it was written whole and at the right size.
        EXPECT_EQ(QImage(path).size(), img.size()) << path.toStdString();
    };
    save(QStringLiteral("background"), backgroundPicture().toImage());
    save(QStringLiteral("normal_strip"), normalStripPicture().toImage());
    for (int n = 1; n <= 8; ++n)
        save(QStringLiteral("B%1").arg(n), groupStripBitmap(n).toImage());
    for (const QString &name : titleStripNames())
        save(name, titleStrip(name).toImage());
    save(QStringLiteral("icon32"), windowIcon().pixmap(32, 32).toImage());
    save(QStringLiteral("icon256"), windowIcon().pixmap(256, 256).toImage());
    // Two normal and two group layouts, which between them show all four music pages, both middle
    // strips and four different lower-band strips.
    save(QStringLiteral("composite_normal"), composite(0, false, 6, 0));
    save(QStringLiteral("composite_group"), composite(1, true, 9, 3));
    save(QStringLiteral("composite_pages"), composite(2, false, 7, 0));
    save(QStringLiteral("composite_sub"), composite(3, true, 8, 6));
}
