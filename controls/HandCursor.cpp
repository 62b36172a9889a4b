/*
 * Builds the pointing-hand cursor once from the character picture and returns the same QCursor on
 * every call. makeHand walks the 32 x 32 picture and sets bits in two one-bit images, a picture
 * and a mask, then joins them into a cursor with its hot spot at the fingertip.
 */
#include "controls/HandCursor.h"

#include <QBitmap>
#include <QImage>

namespace controls {
namespace {

// '#' black outline, '.' white fill, ' ' transparent. Finger tip at (5, 0).
const char *const kHand[32] = {
    "   ###                          ",
    "  #...#                         ",
    "  #...#                         ",
    "  #...#                         ",
    "  #...#                         ",
    "  #...####                      ",
    "  #...#..####                   ",
    "  #...#..#..###                 ",
    "  #...#..#..#..#                ",
    "###...#..#..#..#                ",
    "#..#.........#.#                ",
    "#...#..........#                ",
    " #.............#                ",
    " #.............#                ",
    "  #............#                ",
    "  #...........#                 ",
    "   #..........#                 ",
    "   #.........#                  ",
    "    #........#                  ",
    "    #........#                  ",
    "    ##########                  ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

QCursor makeHand()
{
    // Both images use one bit per pixel, with index 0 white and index 1 black; fill(0) starts
    // every pixel as bit 0, mask 0, which is transparent.
    QImage bits(32, 32, QImage::Format_Mono);
    QImage mask(32, 32, QImage::Format_Mono);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Every row string holds 32 characters, so x stays inside it.
            const char c = kHand[y][x];
            if (c == '#') {
                bits.setPixel(x, y, 1);
                mask.setPixel(x, y, 1);
            } else if (c == '.') {
                // A '.' sets only the mask, and bit 0 with mask 1 shows white; a space leaves both
                // at 0 and stays transparent.
                mask.setPixel(x, y, 1);
            }
        }
    }
    // QCursor(bitmap, mask): bit 1 + mask 1 is black, bit 0 + mask 1 is white.
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 5, 0);
}

} // namespace

const QCursor &handCursor()
{
    // A function-local static, built on the first call and shared afterwards, so the returned
    // reference stays valid for the rest of the program.
    static const QCursor cursor = makeHand();
    return cursor;
}

} // namespace controls
