#include "model/Profile.h"

#include "model/CellOrder.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// A decimal number with an optional sign, fraction and exponent.
std::optional<double> number(const QByteArray &text)
{
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!decimal.match(QString::fromLatin1(text)).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The number rounded to a whole number, a half to the even one, if it lies
// within lo..hi.
std::optional<int> wholeNumber(const QByteArray &text, int lo, int hi)
{
    const auto d = number(text);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    if (r < lo || r > hi)
        return std::nullopt;
    return int(r);
}

QByteArray onOff(bool on) { return on ? "1" : "0"; }

} // namespace

QByteArray cellKey(ParamTable table, int memory, int cell)
{
    constexpr const char *Prefixes[] = {"Music", "Mic", "Mic3", "Eff"};
    return Prefixes[int(table)] + QByteArray::number(memory) + '.' + QByteArray::number(cell);
}

QByteArray startKey(int section, int item)
{
    return "VOL" + QByteArray::number(section) + '.' + QByteArray::number(item);
}

QString withProfileExtension(const QString &path)
{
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
    return profile.ReadIniValue("Type", {}, "NULL") == ProfileModelName;
}

std::optional<ProfileData> checkProfile(const Ini_Oper &profile,
                                        const std::array<StartLimitPair, 3> &start)
{
    const auto read = [&](const QByteArray &key, const QByteArray &def) {
        return profile.ReadIniValue(key, {}, def);
    };
    const auto readSwitch = [&](const QByteArray &key, bool &on) {
        const auto n = number(read(key, "0"));
        if (n)
            on = *n != 0;
        return n.has_value();
    };
    const auto readMemory = [&](const QByteArray &key, int &memory) {
        const auto n = wholeNumber(read(key, "0"), 0, 7);
        if (n)
            memory = *n;
        return n.has_value();
    };

    ProfileData d;
    const bool tablesOk = forEachTableCell([&](ParamTable t, int m, int i) {
        const auto v = wholeNumber(read(cellKey(t, m, i), "0"), 0, 255);
        if (v)
            d.tables.row(t, m)[size_t(i)].Value = quint8(*v);
        return v.has_value();
    }, true);
    if (!tablesOk)
        return std::nullopt;

    const auto input = wholeNumber(read("INPUTSELECT", "0"), 0, std::numeric_limits<int>::max());
    if (!input || !readSwitch("EX", d.ex) || !readSwitch("SAVEMODE", d.saveMode))
        return std::nullopt;
    d.inputSource = *input;
    d.groupMode = read("GROUPCONTROL", "0") == "0" ? 0 : 1;
    if (!readSwitch("MUTE", d.mute) || !readSwitch("LOCK", d.lock))
        return std::nullopt;

    std::array<StartLimitPair, 3> boxes = start;
    for (int m = 0; m < 3; ++m) {
        StartLimitPair &pair = boxes[size_t(m)];
        d.minText[size_t(m)] = pair.minText = QString::fromLatin1(read(startKey(m, 0), "0"));
        if (commitStartLimit(pair, false) == StartCommit::Refused)
            return std::nullopt;
        d.maxText[size_t(m)] = pair.maxText = QString::fromLatin1(read(startKey(m, 1), "80"));
        if (commitStartLimit(pair, true) == StartCommit::Refused
            || !readMemory(startKey(m, 2), d.startMemory[size_t(m)]))
            return std::nullopt;
    }
    if (!readMemory("VOL10", d.mic3StartMemory) || !readMemory("VOL9", d.startGroup))
        return std::nullopt;
    return d;
}
