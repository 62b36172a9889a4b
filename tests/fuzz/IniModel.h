#pragma once

// A plain model of how a private-profile file reads, written straight from
// the rules (not from the parser) so that the fuzz targets can check the
// parser and writer against it. Text is bytes; the lines, names and values
// are views into the text, which must outlive them.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inimodel {

struct Line
{
    std::string_view text;      // without its line break
    std::string_view lineBreak; // "\r\n", "\n", "\r" or empty on a last line without one
};

// The text without a UTF-8 byte-order mark at its start: it is skipped.
inline std::string_view withoutBom(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

// Lines end at CR LF, LF or CR.
inline std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        std::size_t breakLength = 0;
        if (end < text.size())
            breakLength = text.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({text.substr(pos, end - pos), text.substr(end, breakLength)});
        pos = end + breakLength;
    }
    return lines;
}

inline std::string_view trim(std::string_view s)
{
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Names compare trimmed, ASCII letters in lower case.
inline std::string fold(std::string_view name)
{
    std::string s(trim(name));
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// A section header: the trimmed line starts with '[' and has a ']' after it;
// the name runs to the last ']'.
inline std::optional<std::string_view> headerName(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty() || t[0] != '[' || t.find(']', 1) == std::string_view::npos)
        return std::nullopt;
    return trim(t.substr(1, t.rfind(']') - 1));
}

struct KeyLine
{
    std::string_view key;   // trimmed
    std::string_view value; // trimmed, one pair of matching quotes removed
};

// A line that is no header and has a '=': it splits at its first '='.
inline std::optional<KeyLine> keyLine(std::string_view line)
{
    if (headerName(line))
        return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyLine{trim(line.substr(0, eq)), value};
}

// What each line means, worked out once per line.
struct Meaning
{
    std::optional<std::string_view> section; // a header's section name
    std::optional<KeyLine> key;              // a key line's key and value
    std::string folded;                      // the section or key name, folded
};

inline std::vector<Meaning> meanings(const std::vector<Line> &lines)
{
    std::vector<Meaning> out;
    out.reserve(lines.size());
    for (const Line &line : lines) {
        Meaning m {headerName(line.text), keyLine(line.text), {}};
        if (m.section)
            m.folded = fold(*m.section);
        else if (m.key)
            m.folded = fold(m.key->key);
        out.push_back(std::move(m));
    }
    return out;
}

struct Found
{
    std::size_t line;
    std::string_view value;
};

// The first key of that name in the first section of that name.
inline std::optional<Found> lookup(const std::vector<Meaning> &lines, std::string_view section, std::string_view key)
{
    const std::string s = fold(section);
    const std::string k = fold(key);
    std::size_t i = 0;
    while (i < lines.size()) {
        const Meaning &m = lines[i++];
        if (m.section && m.folded == s)
            break;
    }
    for (; i < lines.size(); ++i) {
        if (lines[i].section)
            break;
        if (lines[i].key && lines[i].folded == k)
            return Found{i, lines[i].key->value};
    }
    return std::nullopt;
}

// Every key line with the name of the section it stands in ("" before any).
struct Entry
{
    std::string_view section;
    std::string_view key;
};

inline std::vector<Entry> entries(const std::vector<Meaning> &lines)
{
    std::vector<Entry> out;
    std::string_view section;
    for (const Meaning &m : lines) {
        if (m.section)
            section = *m.section;
        else if (m.key)
            out.push_back({section, m.key->key});
    }
    return out;
}

} // namespace inimodel
