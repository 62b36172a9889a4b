/*
 * Turns ProfileData into the ordered key/value pairs of a profile, and checks a profile read back
 * into ProfileData. Both directions build keys with cellKey and startKey and visit the table cells
 * through forEachTableCell with the same argument. Values are parsed with a strict decimal
 * grammar, rounded half to even and range-checked. checkProfile returns nothing at the first
 * failure and replays the Min/Max commits on a copy of the start boxes, so no outside state
 * changes before the whole profile is accepted.
 */
#include "model/Profile.h"

#include "model/CellOrder.h"

#include <cmath>
#include <limits>

namespace {

// Whether the text is a decimal number with an optional sign, fraction and
// exponent: [+-]?(d+.?d*|.d+)([eE][+-]?d+)?, ASCII digits only.
bool isDecimal(QByteArrayView text)
{
    const auto digits = [&](qsizetype &i) {
        const qsizetype from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    const auto sign = [&](qsizetype &i) {
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
    };
    qsizetype i = 0;
    sign(i);
    // Digits on either side of the point count together: "5.", ".5" and "+7" pass, while "." or
    // "+" alone leave mantissa at 0.
    qsizetype mantissa = digits(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits(i);
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign(i);
        // An exponent needs at least one digit: "1e" and "1e+" fail, while "1e+3" passes.
        if (digits(i) == 0)
            return false;
    }
    // Any byte left over, a trailing space included, fails the whole text.
    return i == text.size();
}

// A decimal number with an optional sign, fraction and exponent.
std::optional<double> number(const QByteArray &text)
{
    if (!isDecimal(text))
        return std::nullopt;
    bool ok = false;
    const double d = text.toDouble(&ok);
    // Refuses a value that does not fit a finite double, such as "1e999".
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The number rounded to a whole number, a half to the even one, if it lies
// within lo..hi.
std::optional<int> wholeNumber(const QByteArray &text, int lo, int hi)
{
    const auto d = number(text);
    if (!d)
        return std::nullopt;
    // In the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 becomes 2
    // and 3.5 becomes 4.
    const double r = std::nearbyint(*d);
    // The range applies after rounding: with hi 255, "255.4" gives 255, while "255.5" rounds to
    // 256 and fails.
    if (r < lo || r > hi)
        return std::nullopt;
    return int(r);
}

QByteArray onOff(bool on) { return on ? "1" : "0"; }

// The defaults of missing keys, made once.
const QByteArray Zero = QByteArrayLiteral("0");
const QByteArray HighestLimit = QByteArray::number(StartLimitMax);

} // namespace

QByteArray cellKey(ParamTable table, int memory, int cell)
{
    constexpr const char *Prefixes[] = {"Music", "Mic", "Mic3", "Eff"};
    const auto make = [&](int t, int m, int i) {
        return Prefixes[t] + QByteArray::number(m) + '.' + QByteArray::number(i);
    };
    // Made once: every import and export asks for each of them.
    using Row = std::array<QByteArray, MusicCellCount>;
    // Built on the first call as 4 tables × 8 memories × 36 slots, with slots past a table's
    // cellCount left empty.
    static const auto keys = [&] {
        std::array<std::array<Row, MemoryCount>, AllParamTables.size()> k;
        for (const ParamTable t : AllParamTables)
            for (int m = 0; m < MemoryCount; ++m)
                for (int i = 0; i < cellCount(t); ++i)
                    k[size_t(t)][size_t(m)][size_t(i)] = make(int(t), m, i);
        return k;
    }();
    if (memory >= 0 && memory < MemoryCount && cell >= 0 && cell < cellCount(table))
        return keys[size_t(table)][size_t(memory)][size_t(cell)];
    // Arguments outside the table's range are built on each call instead.
    return make(int(table), memory, cell);
}

QByteArray startKey(int section, int item)
{
    // Item 0 is the minimum, 1 the maximum and 2 the start memory, so section 1's maximum is
    // "VOL1.1".
    return "VOL" + QByteArray::number(section) + '.' + QByteArray::number(item);
}

QString withProfileExtension(const QString &path)
{
    // Compares the last 11 characters ignoring case: "a.SORRELVANE" is kept, while "a.txt" becomes
    // "a.txt.Sorrelvane".
    if (path.right(ProfileExtension.size()).toLower() == ProfileExtension.toLower())
        return path;
    return path + ProfileExtension;
}

std::vector<std::pair<QByteArray, QByteArray>> profileEntries(const ProfileData &d)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    out.emplace_back("Type", ProfileModelName);
    forEachTableCell([&](ParamTable t, int m, int i) {
        out.emplace_back(cellKey(t, m, i), QByteArray::number(d.tables.row(t, m)[size_t(i)].Value));
        return true;
    }, true);
    out.emplace_back("INPUTSELECT", QByteArray::number(d.inputSource));
    out.emplace_back("EX", onOff(d.ex));
    out.emplace_back("SAVEMODE", onOff(d.saveMode));
    out.emplace_back("GROUPCONTROL", QByteArray::number(d.groupMode));
    out.emplace_back("FBX", onOff(d.fbx));
    out.emplace_back("MUTE", onOff(d.mute));
    out.emplace_back("LOCK", onOff(d.lock));
    // Each of the three sections is written as its Min text, Max text and start memory; the third
    // microphone and the start group follow under VOL10 and VOL9.
    for (int m = 0; m < 3; ++m) {
        out.emplace_back(startKey(m, 0), d.minText[size_t(m)].toLatin1());
        out.emplace_back(startKey(m, 1), d.maxText[size_t(m)].toLatin1());
        out.emplace_back(startKey(m, 2), QByteArray::number(d.startMemory[size_t(m)]));
    }
    out.emplace_back("VOL10", QByteArray::number(d.mic3StartMemory));
    out.emplace_back("VOL9", QByteArray::number(d.startGroup));
    return out;
}

bool isConsoleProfile(const Ini_Oper &profile)
{
    // A missing key reads as "NULL", which never matches the model name.
    return profile.ReadIniValue("Type", {}, "NULL") == ProfileModelName;
}

std::optional<ProfileData> checkProfile(const Ini_Oper &profile,
                                        const std::array<StartLimitPair, 3> &start)
{
    const auto read = [&](const QByteArray &key, const QByteArray &def) {
        return profile.ReadIniValue(key, {}, def);
    };
    const auto readSwitch = [&](const QByteArray &key, bool &on) {
        // Any nonzero number turns the switch on, "0.5" included. A missing key reads as "0",
        // which is off, and a value that is not a number fails the check.
        const auto n = number(read(key, Zero));
        if (n)
            on = *n != 0;
        return n.has_value();
    };
    const auto readMemory = [&](const QByteArray &key, int &memory) {
        const auto n = wholeNumber(read(key, Zero), 0, StartMemoryMax);
        if (n)
            memory = *n;
        return n.has_value();
    };

    ProfileData d;
    // Values go into the local d only. A single cell that is not a number rounding to 0..255
    // refuses the profile.
    const bool tablesOk = forEachTableCell([&](ParamTable t, int m, int i) {
        const auto v = wholeNumber(read(cellKey(t, m, i), Zero), 0, 255);
        if (v)
            d.tables.row(t, m)[size_t(i)].Value = quint8(*v);
        return v.has_value();
    }, true);
    if (!tablesOk)
        return std::nullopt;

    const auto input = wholeNumber(read("INPUTSELECT", Zero), 0, std::numeric_limits<int>::max());
    if (!input || !readSwitch("EX", d.ex) || !readSwitch("SAVEMODE", d.saveMode))
        return std::nullopt;
    d.inputSource = *input;
    // Only the exact text "0" gives 0; any other text, "00" or "abc" included, gives 1 and never
    // fails.
    d.groupMode = read("GROUPCONTROL", Zero) == "0" ? 0 : 1;
    // FBX is written by profileEntries but is not read back here.
    if (!readSwitch("MUTE", d.mute) || !readSwitch("LOCK", d.lock))
        return std::nullopt;

    // The commits run on this copy, so the caller's boxes are untouched. For example, with Min 0
    // and Max 80, a Min text "90" is held to "80" and the copy's min becomes 80; the Max "80" is
    // then Kept.
    std::array<StartLimitPair, 3> boxes = start;
    for (int m = 0; m < 3; ++m) {
        StartLimitPair &pair = boxes[size_t(m)];
        // d.minText keeps the text as read from the file; the commit rewrites only the copy's
        // text.
        d.minText[size_t(m)] = pair.minText = QString::fromLatin1(read(startKey(m, 0), Zero));
        if (commitStartLimit(pair, false) == StartCommit::Refused)
            return std::nullopt;
        d.maxText[size_t(m)] = pair.maxText = QString::fromLatin1(read(startKey(m, 1), HighestLimit));
        if (commitStartLimit(pair, true) == StartCommit::Refused
            || !readMemory(startKey(m, 2), d.startMemory[size_t(m)]))
            return std::nullopt;
    }
    if (!readMemory("VOL10", d.mic3StartMemory) || !readMemory("VOL9", d.startGroup))
        return std::nullopt;
    return d;
}
