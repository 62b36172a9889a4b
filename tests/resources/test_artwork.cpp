#include "resources/Artwork.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace resources;

namespace {

int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Window layout of the controls the artwork is drawn for, in twips.
const int kFrameLeft = 1160;
const int kFrameTops[3] = {1200, 3580, 6000};
const int kGroupButtonTops[8] = {100, 1000, 1900, 2800, 3780, 4700, 5500, 6400};

struct Page {
    const char *strip;
    int band;       // 0 music, 1 microphone, 2 effect
    int stripLeft;  // twips, window
    int stripTop;   // twips, window
    int firstLeft;  // twips, in the band frame
    int step;       // twips
    int faders;
};

// Band layout: strips (left, top), geometry (left, top, step) and ranges.
const Page kPages[10] = {
    {"MusicPic0", 0, 1590, 1260, 70, 1120, 9},  {"MusicPic1", 0, 1570, 1260, 70, 1020, 10},
    {"MusicPic2", 0, 1590, 1260, 70, 1280, 7},  {"MusicPic3", 0, 1510, 1260, 70, 1140, 8},
    {"MicPic1", 1, 1500, 3640, 70, 1280, 8},    {"MicPic2", 1, 1650, 3640, 70, 1130, 9},
    {"KTVPic0", 2, 1560, 6060, 70, 1800, 6},    {"KTVPic1", 2, 1500, 6060, 70, 2250, 5},
    {"EFFPic0", 2, 1560, 6060, 70, 1800, 6},    {"EFFPic1", 2, 1560, 6060, 70, 1496, 7},
};
const QSize kStripSizes[10] = {{668, 14}, {667, 14}, {574, 14}, {604, 14}, {652, 14},
                               {652, 14}, {660, 14}, {664, 14}, {660, 14}, {660, 14}};

// Knob centre of fader j of a page, in the strip's pixels.
double knobCentre(const Page &p, int j)
{
    return px(kFrameLeft) + px(p.firstLeft + p.step * j) + 51.5 - px(p.stripLeft);
}

bool isTitleInk(QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < qRed(c) - 40; }
bool isOrange(QRgb c) { return qRed(c) > 120 && qRed(c) > qGreen(c) + 50 && qGreen(c) > qBlue(c); }
bool isGrey(QRgb c) { return std::abs(qRed(c) - qBlue(c)) < 24 && qRed(c) > 90; }

QRect groupButtonRect(int n)
{
    return QRect(QPoint(px(400), px(kGroupButtonTops[n - 1])), QPoint(px(870), px(kGroupButtonTops[n - 1] + 440)));
}

} // namespace

TEST(Artwork, PicturesHaveTheirSizes)
{
    EXPECT_EQ(backgroundPicture().size(), QSize(1010, 694));
    EXPECT_EQ(normalStripPicture().size(), QSize(109, 484));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(groupStripBitmap(n).size(), QSize(60, 473)) << n;
        EXPECT_EQ(loadBitmapResource(QStringLiteral("B%1").arg(n)).toImage(), groupStripBitmap(n).toImage()) << n;
    }
    for (int bad : {0, 9, -1})
        EXPECT_TRUE(groupStripBitmap(bad).isNull()) << bad;
    for (const char *bad : {"B0", "B9", "b1", "B10", "", "B"})
        EXPECT_TRUE(loadBitmapResource(QString::fromLatin1(bad)).isNull()) << bad;
    EXPECT_TRUE(titleStrip(QStringLiteral("MusicPic4")).isNull());
    EXPECT_TRUE(titleStripTitles(QStringLiteral("MicPic0")).isEmpty());
    for (int size : {16, 32, 48})
        EXPECT_EQ(windowIcon().pixmap(size, size).size(), QSize(size, size));
}

TEST(Artwork, TitleStripsListEveryPageWithOneTitlePerFader)
{
    QStringList names;
    for (const Page &p : kPages)
        names << QString::fromLatin1(p.strip);
    EXPECT_EQ(titleStripNames(), names);
    for (int i = 0; i < 10; ++i) {
        const QString name = names[i];
        EXPECT_EQ(titleStripTitles(name).size(), kPages[i].faders) << name.toStdString();
        EXPECT_EQ(titleStrip(name).size(), kStripSizes[i]) << name.toStdString();
    }
    EXPECT_EQ(titleStripTitles(QStringLiteral("MusicPic0")).last(), QStringLiteral("Main Out Limit"));
    EXPECT_EQ(titleStripTitles(QStringLiteral("MicPic2")).first(), QStringLiteral("MIC3 Vol"));
    EXPECT_EQ(titleStripTitles(QStringLiteral("EFFPic1")).last(), QStringLiteral("REV H_Cut2"));
}

// Each title is one run of ink centred over its fader's knob.
TEST(Artwork, TitlesSitOverTheirFaders)
{
    for (const Page &page : kPages) {
        const QImage img = titleStrip(QString::fromLatin1(page.strip)).toImage();
        std::vector<std::pair<int, int>> runs;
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
        ASSERT_EQ(int(runs.size()), page.faders) << page.strip;
        for (int j = 0; j < page.faders; ++j) {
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
        const QRect mine = groupButtonRect(n).adjusted(-2, -2, 2, 2);
        const QRect first = groupButtonRect(1).adjusted(-2, -2, 2, 2);
        int differing = 0;
        for (int y = 0; y < bn.height(); ++y)
            for (int x = 0; x < bn.width(); ++x)
                if (bn.pixel(x, y) != b1.pixel(x, y)) {
                    ++differing;
                    EXPECT_TRUE(mine.contains(x, y) || first.contains(x, y)) << "B" << n << " at " << x << "," << y;
                }
        EXPECT_EQ(differing > 0, n != 1) << n;
        // The selected button is orange and the others grey, on their hot zones.
        for (int m = 1; m <= 8; ++m) {
            const QRect zone = groupButtonRect(m);
            const QRgb c = bn.pixel(zone.left() + 3, zone.center().y());
            EXPECT_EQ(isOrange(c), m == n) << "B" << n << " button " << m;
            EXPECT_EQ(isGrey(c), m != n) << "B" << n << " button " << m;
        }
        // The NORMAL tab zone is grey (sampled above its caption).
        EXPECT_TRUE(isGrey(bn.pixel(px(180), px(225)))) << n;
    }
}

TEST(Artwork, NormalStripContinuesTheBackground)
{
    const QImage strip = normalStripPicture().toImage();
    const QImage back = backgroundPicture().toImage();
    // Both tabs sampled above their captions.
    EXPECT_TRUE(isGrey(strip.pixel(px(200), px(2200)))) << "GROUP tab";
    EXPECT_TRUE(isOrange(strip.pixel(px(200), px(225)))) << "NORMAL tab";
    // Right of the tabs the strip is the background it lies on.
    const QPoint at(px(200), px(680));
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 30; x < strip.width(); ++x)
            ASSERT_EQ(strip.pixel(x, y), back.pixel(at.x() + x, at.y() + y)) << x << "," << y;
}

// ---------------------------------------------------------------------------
// Contact sheet: every picture as PNG, and the window put together with grey
// stand-ins for the controls. Written to ZTM_ARTWORK_DIR when set.

namespace {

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

QRect tw(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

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

QImage composite(int musicPage, bool mic3, int effectStrip, int group)
{
    QImage img(1010, 694, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.drawPixmap(0, 0, backgroundPicture());
    if (group)
        p.drawPixmap(px(216), px(806), groupStripBitmap(group));
    else
        p.drawPixmap(px(200), px(680), normalStripPicture());

    const int shown[3] = {musicPage, mic3 ? 5 : 4, effectStrip};
    for (int band = 0; band < 3; ++band) {
        const QRect frame = tw(kFrameLeft, kFrameTops[band], 10300, 1780);
        p.fillRect(frame, QColor(61, 63, 63));
        const Page &page = kPages[shown[band]];
        for (int j = 0; j < page.faders; ++j)
            fader(p, frame.left() + px(page.firstLeft + page.step * j), frame.top() + px(80));
        p.drawPixmap(px(page.stripLeft), px(page.stripTop), titleStrip(QString::fromLatin1(page.strip)));
        if (band == 0 && (musicPage == 2 || musicPage == 3)) {
            control(p, QRect(frame.topLeft() + QPoint(px(9400), px(800)), QSize(px(840), 13)),
                    musicPage == 2 ? "EFF IN C" : "SUB Invert");
            control(p, QRect(frame.topLeft() + QPoint(px(9400), px(1000)), QSize(px(840), px(345))), "switch");
        }
        fader(p, px(12120), px(kFrameTops[band]));
        p.setPen(Qt::white);
        p.drawText(tw(14025, kFrameTops[band] + 40, 975, 255), "Start");
        for (int k = 0; k < 3; ++k) {
            const int tops[9] = {1515, 2040, 2520, 3915, 4440, 4920, 6315, 6840, 7320};
            const int labelTops[9] = {1560, 2085, 2580, 3960, 4485, 4980, 6360, 6885, 7380};
            p.setPen(Qt::white);
            p.drawText(tw(13600, labelTops[3 * band + k], 975, 255), k == 0 ? "Min" : k == 1 ? "Max" : "Mode");
            p.fillRect(tw(14010, tops[3 * band + k], 520, 270), QColor(192, 221, 113));
            control(p, tw(14565, tops[3 * band + k], 200, 280));
        }
    }
    const char *lists[3] = {"MUSIC1", mic3 ? "3.M1" : "MIC1", "KTV1"};
    const int listLefts[3] = {4080, mic3 ? 9360 : 4080, 4080};
    const int listTops[3] = {810, 3200, 5630};
    if (!group)
        for (int i = 0; i < 3; ++i)
            control(p, tw(listLefts[i], listTops[i], 1050, 285), lists[i]);
    const int optLefts[] = {6300, 7620, 8460, 9510};
    const int optWidths[] = {1185, 765, 945, 1365};
    const char *optNames[] = {"Balanced", "Aid", "Center", "Subwoofer"};
    for (int i = 0; i < 4; ++i)
        control(p, tw(optLefts[i], 840, optWidths[i], 255), optNames[i]);
    control(p, tw(6330, 3210, 1065, 255), "MIC1/2");
    control(p, tw(7590, 3210, 1065, 255), "MIC3");
    control(p, tw(6450, 5640, 1275, 255), "EQ/ECHO");
    control(p, tw(7920, 5640, 1065, 255), effectStrip == 9 ? "REV" : "ECHO-B");
    p.setPen(QColor(192, 192, 0));
    p.drawText(tw(5130, 5670, 2175, 195), Qt::AlignLeft, QString::fromUtf8("（不可修改）"));

    for (int i = 0; i < 11; ++i)
        control(p, QRect(px(2040 + 936 * i), px(8520), 36, 22), i == 5 ? "nat" : QString::number(i));
    const int inLefts[] = {2040, 2790, 3600, 4410};
    const char *inNames[] = {"AUTO", "BGM", "AUX", "OPT"};
    for (int i = 0; i < 4; ++i)
        control(p, QRect(px(inLefts[i]), px(8955), 44, 22), inNames[i]);
    control(p, tw(6060, 8980, 840, 345), "FBX");
    p.setPen(QColor(128, 128, 128));
    p.drawText(tw(5550, 9300, 1725, 255), "Can not be modified");
    control(p, tw(7260, 8980, 840, 345), "EX");
    control(p, QRect(px(8940), px(9000), 44, 22), "Manual");
    const int muteLefts[] = {9840, 10635, 11400};
    const char *muteNames[] = {"Mute", "Lock", "Reset"};
    for (int i = 0; i < 3; ++i)
        control(p, QRect(px(muteLefts[i]), px(8955), 42, 24), muteNames[i]);
    control(p, tw(12540, 8640, 945, 390), "Read");
    control(p, tw(12540, 9045, 945, 390), "Upload");
    control(p, tw(13860, 8640, 945, 390), "Import");
    control(p, tw(13860, 9045, 945, 390), "Save");
    control(p, tw(200, 9720, 12135, 375), "progress");
    p.setPen(QColor(0, 255, 255));
    p.drawText(tw(12120, 9750, 2775, 375), Qt::AlignCenter, "Not Connected");
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(35);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(QColor(224, 224, 224));
    p.drawText(tw(12390, 90, 2595, 495), Qt::AlignLeft | Qt::AlignVCenter, "ZTM-4100");
    return img;
}

} // namespace

TEST(Artwork, ContactSheetSavesEveryPicture)
{
    QTemporaryDir temp;
    const QByteArray env = qgetenv("ZTM_ARTWORK_DIR");
    const QString dir = env.isEmpty() ? temp.path() : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    auto save = [&](const QString &name, const QImage &img) {
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(img.save(path)) << path.toStdString();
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
    save(QStringLiteral("composite_normal"), composite(0, false, 6, 0));
    save(QStringLiteral("composite_group"), composite(1, true, 9, 3));
    save(QStringLiteral("composite_pages"), composite(2, false, 7, 0));
    save(QStringLiteral("composite_sub"), composite(3, true, 8, 6));
}
