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
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace fuzzutil;

namespace {

// A plain decimal number: sign, digits, point, exponent and nothing else,
// within the range of a double.
std::optional<double> decimal(const QByteArray &text)
{
    if (text.isEmpty() || text.size() >= 256)
        return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    char s[256];
    std::memcpy(s, text.constData(), size_t(text.size()));
    s[text.size()] = '\0';
    char *end = nullptr;
    const double d = std::strtod(s, &end);
    if (end != s + text.size() || !std::isfinite(d))
        return std::nullopt;
    // Nor is a number too small for a double, which only 0 would stand for.
    const std::string_view number(s, size_t(text.size()));
    if (d == 0 && number.substr(0, number.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos)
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

    const QByteArray zero = QByteArrayLiteral("0");
    const QByteArray eighty = QByteArrayLiteral("80");

    // The start limits go through the boxes' commits in the import's order
    // and end within 0 <= min <= max <= 80.
    bool valid = true;
    std::array<StartLimitPair, 3> boxes = start;
    for (int m = 0; m < 3; ++m) {
        StartLimitPair &pair = boxes[size_t(m)];
        const QString minText = QString::fromLatin1(read(startKey(m, 0), zero));
        const QString maxText = QString::fromLatin1(read(startKey(m, 1), eighty));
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

    // What the file says, value by value; each value taken must be it. Once
    // a value is refused, so is the profile: the rest need not be read.
    const auto expectWhole = [&](const QByteArray &key, double lo, double hi, auto taken) {
        if (!valid)
            return;
        const auto v = whole(read(key, zero), lo, hi);
        valid = v.has_value();
        if (d && v)
            FUZZ_CHECK(taken(*d) == *v);
    };
    forEachTableCell([&](ParamTable t, int m, int i) {
        expectWhole(cellKey(t, m, i), 0, 255,
                    [&](const ProfileData &p) { return int(p.tables.row(t, m)[size_t(i)].Value); });
        return valid;
    }, true);
    expectWhole("INPUTSELECT", 0, std::numeric_limits<int>::max(), [](const ProfileData &p) { return p.inputSource; });
    for (int m = 0; m < 3; ++m)
        expectWhole(startKey(m, 2), 0, 7, [m](const ProfileData &p) { return p.startMemory[size_t(m)]; });
    expectWhole("VOL10", 0, 7, [](const ProfileData &p) { return p.mic3StartMemory; });
    expectWhole("VOL9", 0, 7, [](const ProfileData &p) { return p.startGroup; });

    // A switch is any number; on unless it is 0.
    const std::pair<const char *, bool ProfileData::*> switches[] = {
        {"EX", &ProfileData::ex}, {"SAVEMODE", &ProfileData::saveMode},
        {"MUTE", &ProfileData::mute}, {"LOCK", &ProfileData::lock}};
    for (const auto &[key, field] : switches) {
        if (!valid)
            break;
        const auto v = decimal(read(key, zero));
        valid = v.has_value();
        if (d && v)
            FUZZ_CHECK((*d).*field == (*v != 0));
    }
    if (d)
        FUZZ_CHECK(d->groupMode == (read("GROUPCONTROL", zero) == "0" ? 0 : 1));

    FUZZ_CHECK(d.has_value() == valid);
    return 0;
}
