// Any bytes as a profile file: it loads, keeps its text as it is, and every
// key in it reads as the model says, from the loaded file and through the
// one-value read. A UTF-8 byte-order mark at the start is skipped.

#include "FuzzUtil.h"
#include "IniModel.h"
#include "platform/PrivateProfile.h"

#include <cstdint>

using namespace fuzzutil;

namespace {

// The name as another caller may spell it: other letter case, white space around.
std::string respelled(std::string_view name)
{
    std::string s(name);
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return " " + s + "\t";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = scratchFile("read.ini");
    writeFile(path, input);

    const platform::PrivateProfileFile file(path);
    FUZZ_CHECK(file.isLoaded());
    FUZZ_CHECK(file.bytes() == input);

    const std::string all = text(input);
    const std::vector<inimodel::Meaning> lines = inimodel::meanings(inimodel::splitLines(inimodel::withoutBom(all)));
    const std::vector<inimodel::Entry> entries = inimodel::entries(lines);
    // The model looks keys up slowly: a spread of at most 64 keys per input.
    const std::size_t stride = entries.size() / 64 + 1;
    const QByteArray defaultValue = "<default>";
    for (std::size_t i = 0; i < entries.size(); i += stride) {
        const inimodel::Entry &e = entries[i];
        const auto found = inimodel::lookup(lines, e.section, e.key);
        const QByteArray section = bytes(respelled(e.section));
        const QByteArray key = bytes(respelled(e.key));
        for (const auto &got : {file.value(bytes(e.section), bytes(e.key)), file.value(section, key)}) {
            FUZZ_CHECK(got.has_value() == found.has_value());
            FUZZ_CHECK(!found || *got == bytes(found->value));
        }
        // The one-value read loads the file each time: two keys are enough.
        if (i < 2 * stride) {
            const QByteArray expected = found ? bytes(found->value) : defaultValue;
            FUZZ_CHECK(platform::getPrivateProfileString(section, key, defaultValue, 250, path) == expected.left(249));
        }
    }
    return 0;
}
