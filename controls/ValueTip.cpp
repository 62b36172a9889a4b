/*
 * Turns a fader position into its read-out text according to the value coding. Some codings scale
 * the position and add a unit, some look the text up in fixed tables, and some choose words for
 * particular positions. Every decimal point follows the default locale. ConvertBcd converts in
 * either direction between packed BCD and binary.
 */
#include "controls/ValueTip.h"

#include <QLocale>

namespace controls {
namespace {

const char *const DelayTexts[] = {"12ms",  "24ms",  "36ms",  "49ms",  "61ms",  "73ms",
                                  "86ms",  "98ms",  "110ms", "122ms", "135ms", "147ms",
                                  "159ms", "172ms", "184ms", "196ms"};
const char *const LimitTexts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
const char *const CutoffTexts[] = {"13K", "13.5K", "14K", "14.5K", "15K", "15.5K", "16K"};
// Positions 0..27 read 13, 22, and so on up to 256 (13 + 9 x 27).
constexpr int StepNumberCount = 28; // 13 + 9i

// A position outside a table shows an empty read-out.
template <int N>
QString tableText(const char *const (&table)[N], int v)
{
    return v >= 0 && v < N ? QString::fromLatin1(table[v]) : QString();
}

QString withSystemPoint(QString text)
{
    // Under a comma locale "1.5" becomes "1,5".
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString plain(int n) { return QString::number(n); }
QString oneDecimal(double x) { return withSystemPoint(QString::number(x, 'f', 1)); }
QString shortest(double x)
{
    // Uses the fewest digits that still give the same value back: 9.5 gives "9.5" and 8.0 gives
    // "8".
    return withSystemPoint(QString::number(x, 'g', QLocale::FloatingPointShortest));
}

// "+" above zero, nothing below.
QString signedText(double x, const QString &number) { return x > 0 ? "+" + number : number; }

} // namespace

// Codings that share a case read alike; coding 22 gets the same seconds text as coding 2.
std::optional<QString> valueTipText(int coding, int v)
{
    switch (coding) {
    case 0: return plain(v);
    case 1: return tableText(DelayTexts, v);
    case 2:
    // Tenths of a second: v = 15 gives "1.5s".
    case 22: return oneDecimal(v / 10.0) + "s";
    case 3: return plain(v) + "ms";
    case 4: return plain(3 * v) + "ms";
    case 5:
    case 18: return plain(v) + "dB";
    // Centred on 10: v = 7 gives "-3dB" and v = 13 gives "+3dB".
    case 6: return v == 10 ? QString("0dB") : signedText(v - 10, plain(v - 10)) + "dB";
    case 8: return plain(10 * v + 20) + "Hz";
    case 9: return tableText(LimitTexts, v);
    case 10: return v == 0 ? QString("Mono") : QString("Stereo");
    case 11: return v == 0 ? QString("OFF") : plain(10 * v) + "Hz";
    case 12: return v >= 0 && v < StepNumberCount ? plain(13 + 9 * v) : QString();
    case 13: return oneDecimal(v * 0.2) + "s";
    case 14: return plain(2 * v) + "ms";
    case 15: return tableText(CutoffTexts, v);
    case 16: return v == 3 ? QString("0dB") : plain(v - 3) + "dB";
    // Half-steps from 8: v = 3 gives "9.5K".
    case 17: return shortest(v * 0.5 + 8) + "K";
    case 19: return oneDecimal(v / 2.0) + "dB";
    case 20:
        if (v == 20)
            return QString("0dB");
        if (v == 40)
            return QString("+10dB");
        if (v == 0)
            return QString("-10dB");
        // Half-decibel steps around 20: v = 25 gives "+2.5dB" and v = 15 gives "-2.5dB"; both ends
        // have fixed texts.
        return signedText(v - 20, oneDecimal((v - 20) / 2.0)) + "dB";
    case 21: return plain(v + 20) + "Hz";
    case 23: return plain(v + 1);
    case 24:
        if (v == 10)
            return QString("0dB");
        return signedText(v - 10, oneDecimal((v - 10) / 2.0)) + "dB";
    default: return std::nullopt;
    }
}

// Decimal digits per nibble: 0x25 (37) gives 25, and 25 gives 0x25.
int ConvertBcd(int value, bool toBinary)
{
    if (toBinary)
        return value / 16 * 10 + (value & 0x0F);
    return value / 10 * 16 + value % 10;
}

} // namespace controls
