/*
 * Checks C_ProgressBar by painting it at 809 by 25 pixels and sampling single pixels. The expected
 * picture is a black one-pixel frame, a red-to-blue gradient fill over a grey track, and the
 * percentage text just left of the middle. Every image comes from render, which sets the value and
 * grabs in one step. A final check covers the property notice that setValue raises.
 */
#include "controls/C_ProgressBar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Colour the tests expect for the part of the track that is not filled.
const QColor Grey(192, 192, 192);

// Sets the value and grabs at once, so each image shows only that value; the parameter is a
// quint8, so 101 and 255 reach the bar as they are.
QImage render(C_ProgressBar &bar, quint8 value)
{
    bar.setValue(value);
    return bar.grab().toImage();
}

// Samples the four corners and the four edge midpoints; all eight must be black, and a failing
// point is printed.
void expectFrame(const QImage &image)
{
    const int W = image.width();
    const int H = image.height();
    for (QPoint p : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1),
                     QPoint(W / 2, 0), QPoint(W / 2, H - 1), QPoint(0, H / 2), QPoint(W - 1, H / 2)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
}

} // namespace

class ProgressBarTest : public ::testing::Test
{
protected:
    // At 809 wide the frame takes columns 0 and 808, leaving inner columns 1..807; every column
    // number in these tests depends on this size.
    void SetUp() override { bar.resize(809, 25); }
    C_ProgressBar bar;
};

TEST_F(ProgressBarTest, EmptyIsAllGrey)
{
    const QImage image = render(bar, 0);
    expectFrame(image);
    for (int x : {1, 2, 400, 807})
        EXPECT_EQ(image.pixelColor(x, 22), Grey) << x;
}

TEST_F(ProgressBarTest, FullIsTheWholeGradient)
{
    const QImage image = render(bar, 100);
    expectFrame(image);
    // Columns 1 and 807 are the two ends of the gradient, so they carry the pure end colours.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 23), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(807, 12), QColor(0, 0, 255));
    const QColor middle = image.pixelColor(404, 23); // 255 x 403 / 806 = 127.5
    EXPECT_EQ(middle, QColor(128, 0, 128));
    // Values above 100 show the same.
    EXPECT_EQ(render(bar, 255), image);
    EXPECT_EQ(render(bar, 101), image);
}

TEST_F(ProgressBarTest, HalfWayRoundsTheFillToEven)
{
    // 404.5 gives 404: gradient on columns 1..402, grey from 403.
    const QImage full = render(bar, 100);
    const QImage half = render(bar, 50);
    expectFrame(half);
    // Column 402 matches the full bar there, so the gradient spans the whole width and is cut off
    // at the fill rather than squeezed into it.
    EXPECT_EQ(half.pixelColor(402, 23), full.pixelColor(402, 23));
    EXPECT_NE(half.pixelColor(402, 23), Grey);
    EXPECT_EQ(half.pixelColor(403, 23), Grey);
    EXPECT_EQ(half.pixelColor(1, 23), QColor(255, 0, 0));
    EXPECT_EQ(half.pixelColor(807, 23), Grey);
}

TEST_F(ProgressBarTest, TextStartsLeftOfTheMiddle)
{
    // Bold light-yellow digits from x = W / 2 - 10, y = 3, over the bar.
    const auto textColumns = [](const QImage &image) {
        int first = -1, last = -1;
        // Only inner pixels are scanned, so the black frame never counts; grey is skipped by name
        // because its green is above 100.
        for (int x = 1; x < image.width() - 1; ++x)
            for (int y = 1; y < image.height() - 1; ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > 100) { // neither gradient nor grey has this much green over red/blue
                    if (c == Grey)
                        continue;
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
        return std::pair(first, last);
    };
    const auto [first0, last0] = textColumns(render(bar, 0));
    const auto [first100, last100] = textColumns(render(bar, 100));
    // W / 2 - 10 is 394 for W = 809; the three columns of slack let the first lit pixel of a glyph
    // fall a little right of where the text starts.
    EXPECT_GE(first0, 394);
    EXPECT_LE(first0, 397);
    EXPECT_GE(first100, 394);
    EXPECT_LE(first100, 397);
    EXPECT_GT(last100, last0 + 10); // "100%" reaches further right than "0%"
}

TEST_F(ProgressBarTest, SettingTheValueGivesItsNotice)
{
    // The spy is attached before setValue, so it sees exactly one notice, whose first argument is
    // the property name.
    QSignalSpy notices(&bar, &C_ProgressBar::propertyChanged);
    bar.setValue(30);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toString(), "Value");
}
