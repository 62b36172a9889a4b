#pragma once

#include "model/ParamTables.h"

#include <QString>
#include <algorithm>
#include <optional>

// The rules of the start-setting boxes on plain values: the boxes commit
// through them, and a caller can tell in advance what a sequence of commits
// would do.

// A start minimum or maximum lies in 0..StartLimitMax, which is also the
// master volumes' range; a start memory, the start group and the third
// microphone's start memory name a memory, 0..StartMemoryMax.
inline constexpr int StartLimitMax = 80;
inline constexpr int StartMemoryMax = MemoryCount - 1;
// A Max box's text at the highest maximum: the boxes' first text, the
// factory reset's and a profile's default.
inline const QString StartLimitMaxText = QString::number(StartLimitMax);

// The whole number in a box's text (white space at both ends ignored), or
// nothing for an empty text or any other text.
std::optional<int> startBoxNumber(const QString &text);

// One section's Min and Max boxes: each text box's text and its spin box's
// value (the committed setting).
struct StartLimitPair
{
    QString minText = QStringLiteral("0");
    QString maxText = StartLimitMaxText;
    int min = 0;
    int max = StartLimitMax;
};

// What a commit did with the spin box.
enum class StartCommit {
    Refused, // the text is no number of 0..StartLimitMax: the spin box is left alone
    Kept,    // the spin box already held the number: the text stays as it is
    Changed, // the spin box took the number and its change step ran
};

// The commit step of the Min box (isMax false) or the Max box: the text is
// first held to the other box's number, then taken by the spin box, whose
// change step keeps Min not above Max and rewrites the text. Refused,
// changing nothing further, when the text is no number of 0..StartLimitMax.
StartCommit commitStartLimit(StartLimitPair &pair, bool isMax);

// The value a Min (isMax false) or Max spin box keeps when it is set to v
// while the other one holds other: Min never above Max.
constexpr int heldStartLimit(int v, int other, bool isMax)
{
    return isMax ? std::max(v, other) : std::min(v, other);
}
