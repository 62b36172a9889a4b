// Values written into any file: each reads back as written, nothing else in
// the file changes its meaning, and the lines that are not touched stay as
// they were, a UTF-8 byte-order mark at the start included. A first value
// written on its own, then the rest in a batch on the file it left, give the
// same text.
//
// Input: a first line of writes "section/key=value;..." (no section: "Main";
// "#n" for a section or key takes the one of the file's n-th key), then the
// file. Names keep only letters, digits and dots, values also '-', as the
// console writes them.

#include "FuzzUtil.h"
#include "IniModel.h"
#include "platform/PrivateProfile.h"

#include <cstdint>
#include <map>
#include <set>

using namespace fuzzutil;

namespace {

struct Write
{
    std::string section, key, value;
};

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

bool isValueChar(char c)
{
    return isNameChar(c) || c == '-';
}

std::string keepOnly(std::string_view s, bool (*allowed)(char))
{
    std::string out;
    for (char c : s)
        if (allowed(c))
            out += c;
    return out;
}

std::string name(std::string_view spec, const std::vector<inimodel::Entry> &entries,
                 std::string_view inimodel::Entry::*field)
{
    if (spec.size() < 2 || spec[0] != '#' || entries.empty())
        return keepOnly(spec, isNameChar);
    std::size_t n = 0;
    for (char c : spec.substr(1, 6))
        if (c >= '0' && c <= '9')
            n = n * 10 + std::size_t(c - '0');
    return keepOnly(entries[n % entries.size()].*field, isNameChar);
}

std::vector<Write> parseWrites(std::string_view spec, const std::vector<inimodel::Entry> &entries)
{
    std::vector<Write> writes;
    while (!spec.empty() && writes.size() < 8) {
        const std::string_view item = spec.substr(0, spec.find(';'));
        spec.remove_prefix(std::min(spec.size(), item.size() + 1));
        const std::size_t slash = item.find('/');
        const std::string_view sectionSpec = slash == std::string_view::npos ? "Main" : item.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? item : item.substr(slash + 1);
        const std::size_t eq = rest.find('=');
        Write w {name(sectionSpec, entries, &inimodel::Entry::section),
                 name(rest.substr(0, eq), entries, &inimodel::Entry::key),
                 eq == std::string_view::npos ? "" : keepOnly(rest.substr(eq + 1), isValueChar)};
        if (w.section.empty())
            w.section = "Main";
        if (!w.key.empty())
            writes.push_back(w);
    }
    return writes;
}

// Whether every line not in `changed` is still there, in order, with its line
// break (a last line without one may have gained CR LF).
bool linesKept(const std::vector<inimodel::Line> &before, const std::set<std::size_t> &changed,
               const std::vector<inimodel::Line> &after)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (changed.count(i))
            continue;
        const inimodel::Line &line = before[i];
        const auto same = [&](const inimodel::Line &l) {
            return l.text == line.text
                && (l.lineBreak == line.lineBreak || (line.lineBreak.empty() && l.lineBreak == "\r\n"));
        };
        while (j < after.size() && !same(after[j]))
            ++j;
        if (j++ == after.size())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t newline = std::min(input.find('\n'), input.size());
    const std::string original(input.substr(std::min(newline + 1, input.size())));
    const std::vector<inimodel::Line> before = inimodel::splitLines(inimodel::withoutBom(original));
    const std::vector<inimodel::Meaning> beforeMeaning = inimodel::meanings(before);
    const std::vector<inimodel::Entry> entries = inimodel::entries(beforeMeaning);
    const std::vector<Write> writes = parseWrites(input.substr(0, newline), entries);

    const QString path = scratchFile("write.ini");
    writeFile(path, bytes(original));
    platform::PrivateProfileFile file(path);
    FUZZ_CHECK(file.isLoaded());

    // The last value of each name, and the lines a write may replace.
    std::map<std::pair<std::string, std::string>, std::string> written;
    std::set<std::size_t> changed;
    QByteArray afterFirst; // the text after the first write
    for (const Write &w : writes) {
        file.setValue(bytes(w.section), bytes(w.key), bytes(w.value));
        if (&w == &writes.front())
            afterFirst = file.bytes();
        FUZZ_CHECK(file.value(bytes(w.section), bytes(w.key)) == bytes(w.value));
        written[{inimodel::fold(w.section), inimodel::fold(w.key)}] = w.value;
        if (const auto found = inimodel::lookup(beforeMeaning, w.section, w.key))
            changed.insert(found->line);
    }

    const QByteArray result = file.bytes();
    const std::string resultText = text(result);
    const auto hasBom = [](const std::string &t) { return inimodel::withoutBom(t).size() < t.size(); };
    FUZZ_CHECK(hasBom(resultText) == hasBom(original));
    const std::vector<inimodel::Line> after = inimodel::splitLines(inimodel::withoutBom(resultText));
    const std::vector<inimodel::Meaning> afterMeaning = inimodel::meanings(after);
    for (const auto &[name, value] : written) {
        FUZZ_CHECK(file.value(bytes(name.first), bytes(name.second)) == bytes(value));
        const auto found = inimodel::lookup(afterMeaning, name.first, name.second);
        FUZZ_CHECK(found && found->value == value);
    }
    // At most a header and a key line were added for each write.
    FUZZ_CHECK(after.size() <= before.size() + 2 * writes.size());
    FUZZ_CHECK(linesKept(before, changed, after));
    // Every other key reads as before (a spread of at most 64).
    const std::size_t stride = entries.size() / 64 + 1;
    for (std::size_t i = 0; i < entries.size(); i += stride) {
        const inimodel::Entry &e = entries[i];
        if (written.count({inimodel::fold(e.section), inimodel::fold(e.key)}))
            continue;
        const auto was = inimodel::lookup(beforeMeaning, e.section, e.key);
        const auto is = inimodel::lookup(afterMeaning, e.section, e.key);
        FUZZ_CHECK(was.has_value() == is.has_value());
        FUZZ_CHECK(!was || was->value == is->value);
    }

    // The first value written on its own (a load and a save) gives the text
    // the batch had after it; the rest, set on the file it left, give the
    // batch's text, and every value reads as written.
    if (writes.empty()) {
        FUZZ_CHECK(file.save());
        FUZZ_CHECK(readFile(path) == result);
        return 0;
    }
    FUZZ_CHECK(platform::writePrivateProfileString(bytes(writes[0].section), bytes(writes[0].key),
                                                   bytes(writes[0].value), path));
    FUZZ_CHECK(readFile(path) == afterFirst);
    platform::PrivateProfileFile rest(path);
    for (std::size_t i = 1; i < writes.size(); ++i)
        rest.setValue(bytes(writes[i].section), bytes(writes[i].key), bytes(writes[i].value));
    FUZZ_CHECK(rest.bytes() == result);
    for (const auto &[name, value] : written)
        FUZZ_CHECK(rest.value(bytes(name.first), bytes(name.second)) == bytes(value));
    return 0;
}
