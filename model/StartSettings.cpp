/*
 * Parses a box's text and runs the Min or Max commit on a StartLimitPair, holding the text to the
 * other box's number before the spin box takes it.
 */
#include "model/StartSettings.h"

std::optional<int> startBoxNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

StartCommit commitStartLimit(StartLimitPair &pair, bool isMax)
{
    QString &text = isMax ? pair.maxText : pair.minText;
    const QString &otherText = isMax ? pair.minText : pair.maxText;
    const auto mine = startBoxNumber(text);
    const auto theirs = startBoxNumber(otherText);
    // With min 30, a Max text "10" gives max(10, 30) = 30, so the text becomes "30" before it is
    // taken.
    if (mine && theirs && heldStartLimit(*mine, *theirs, isMax) != *mine)
        text = otherText;
    const auto taken = startBoxNumber(text);
    if (!taken || *taken < 0 || *taken > StartLimitMax)
        return StartCommit::Refused;
    int &value = isMax ? pair.max : pair.min;
    if (*taken == value)
        return StartCommit::Kept;
    value = heldStartLimit(*taken, isMax ? pair.min : pair.max, isMax);
    text = QString::number(value);
    return StartCommit::Changed;
}
