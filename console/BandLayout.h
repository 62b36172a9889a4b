#pragma once

// Fader ranges of the band sub-pages: pairs (first, last) of fader indices.
inline constexpr const char *MusicRanges = "0,8,9,18,19,25,26,33";
inline constexpr const char *EchoRanges = "0,5,6,10";
inline constexpr const char *ReverbRanges = "0,5,6,12";

#include <QList>
#include <QString>

// The numbers of a comma-separated list.
inline QList<int> commaNumbers(const char *commaText)
{
    QList<int> out;
    for (const QString &item : QString::fromLatin1(commaText).split(QLatin1Char(',')))
        out.append(item.toInt());
    return out;
}
