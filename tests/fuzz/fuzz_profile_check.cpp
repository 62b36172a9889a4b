// Any bytes as a sound profile through the import's check: it is taken whole
// exactly when every value it carries is one the import may take, and what
// it takes is what the file says; otherwise it is refused. Numbers are read
// here with strtod, apart from the parser under test.

#include "FuzzUtil.h"
#include "model/CellOrder.h"
#include "model/Profile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

using namespace fuzzutil;

namespace {

// A plain decimal number: sign, digits, point, exponent and nothing else,
// within the range of a double.
std::optional<double> decimal(const QByteArray &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    const std::string s = text.toStdString();
    char *end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(d))
        return std::nullopt;
    // Nor is a number too small for a double, which only 0 would stand for.
    if (d == 0 && s.substr(0, s.find_first_of("eE")).find_first_of("123456789") != std::string::npos)
        return std::nullopt;
    return d;
}

// The number rounded to a whole one, a half to the even one, if it lies in lo..hi.
std::optional<int> whole(const QByteArray &text, double lo, double hi)
{
    const auto d = decimal(text);
    if (!d || std::nearbyint(*d) < lo || std::nearbyint(*d) > hi)
        return std::nullopt;
    return int(std::nearbyint(*d));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchFile("profile.Sorrelvane");
    writeFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const Ini_Oper profile(path, ProfileSection);
    const std::array<StartLimitPair, 3> start {};
    const std::optional<ProfileData> d = checkProfile(profile, start);
    const auto read = [&](const QByteArray &key, const QByteArray &def) { return profile.ReadIniValue(key, {}, def); };

    // What the file says, value by value; each value taken must be it.
    bool valid = true;
    const auto expectWhole = [&](const QByteArray &key, const QByteArray &def, double lo, double hi, auto taken) {
        const auto v = whole(read(key, def), lo, hi);
        valid = valid && v;
        if (d && v)
            FUZZ_CHECK(taken(*d) == *v);
    };
    forEachTableCell([&](ParamTable t, int m, int i) {
        expectWhole(cellKey(t, m, i), "0", 0, 255,
                    [&](const ProfileData &p) { return int(p.tables.row(t, m)[size_t(i)].Value); });
        return true;
    }, true);
    expectWhole("INPUTSELECT", "0", 0, std::numeric_limits<int>::max(),
                [](const ProfileData &p) { return p.inputSource; });
    for (int m = 0; m < 3; ++m)
        expectWhole(startKey(m, 2), "0", 0, 7, [m](const ProfileData &p) { return p.startMemory[size_t(m)]; });
    expectWhole("VOL10", "0", 0, 7, [](const ProfileData &p) { return p.mic3StartMemory; });
    expectWhole("VOL9", "0", 0, 7, [](const ProfileData &p) { return p.startGroup; });

    // A switch is any number; on unless it is 0.
    const std::pair<const char *, bool ProfileData::*> switches[] = {
        {"EX", &ProfileData::ex}, {"SAVEMODE", &ProfileData::saveMode},
        {"MUTE", &ProfileData::mute}, {"LOCK", &ProfileData::lock}};
    for (const auto &[key, field] : switches) {
        const auto v = decimal(read(key, "0"));
        valid = valid && v;
        if (d && v)
            FUZZ_CHECK((*d).*field == (*v != 0));
    }
    if (d)
        FUZZ_CHECK(d->groupMode == (read("GROUPCONTROL", "0") == "0" ? 0 : 1));

    // The start limits go through the boxes' commits in the import's order
    // and end within 0 <= min <= max <= 80.
    std::array<StartLimitPair, 3> boxes = start;
    for (int m = 0; m < 3; ++m) {
        StartLimitPair &pair = boxes[size_t(m)];
        const QString minText = QString::fromLatin1(read(startKey(m, 0), "0"));
        const QString maxText = QString::fromLatin1(read(startKey(m, 1), "80"));
        pair.minText = minText;
        bool taken = commitStartLimit(pair, false) != StartCommit::Refused;
        if (taken) {
            pair.maxText = maxText;
            taken = commitStartLimit(pair, true) != StartCommit::Refused;
        }
        valid = valid && taken;
        if (taken)
            FUZZ_CHECK(0 <= pair.min && pair.min <= pair.max && pair.max <= 80);
        if (d)
            FUZZ_CHECK(d->minText[size_t(m)] == minText && d->maxText[size_t(m)] == maxText);
    }

    FUZZ_CHECK(d.has_value() == valid);
    return 0;
}
