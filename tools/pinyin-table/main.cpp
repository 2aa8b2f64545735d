// lumo-pinyin-table: writes the initial-letter table of the pinyin sort as a C++ source, one
// lowercase letter for each character from U+4E00 to U+9FA5 (the first letter of the character's
// Mandarin reading), and checks it against known readings before it writes anything.
//
//     lumo-pinyin-table build/ui/LumoPinYinTable.cpp
//
// Readings come from the transliterator (Han to Latin, diacritics removed). A few characters
// are abbreviations of two-syllable unit words that the transliterator leaves as they are; they
// read as the word they stand for. Anything still unread takes its bucket in ICU's Chinese
// alphabetic index, which files characters without a reading last, under z; the tool refuses
// to write a table where that happens to more than a handful of characters.
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Transliterator.h"

#include <unicode/alphaindex.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;
constexpr std::size_t kMostByIndex = 8;

// Unit characters read as the words they abbreviate.
struct UnitWord {
    char32_t character;
    const char* word;
};
constexpr UnitWord kUnitWords[] = {
    {0x5159, "十克"}, // 兙
    {0x5161, "百克"}, // 兡
    {0x55E7, "加仑"}, // 嗧
    {0x74E7, "十瓦"}, // 瓧
    {0x74F0, "分瓦"}, // 瓰
    {0x74F1, "毛瓦"}, // 瓱
    {0x7505, "厘瓦"}, // 甅
};

// Readings the table must agree with.
struct Known {
    char32_t character;
    char letter;
};
constexpr Known kKnown[] = {
    {0x4E00, 'y'}, {0x4E01, 'd'}, {0x4E03, 'q'}, {0x4E2D, 'z'}, {0x4F60, 'n'}, {0x56FD, 'g'}, {0x597D, 'h'},
    {0x963F, 'a'}, {0x9F99, 'l'}, {0x9FA5, 'y'}, {0x5F20, 'z'}, {0x674E, 'l'}, {0x738B, 'w'}, {0x5434, 'w'},
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "lumo-pinyin-table: %s\n", message.c_str());
    return 1;
}

// The first letter of the Latin reading of a text, lower case; nothing when it does not start
// with a letter.
std::optional<char> initialOf(const std::string& text)
{
    const std::string latin = foundation::Transliterator::stripDiacritics(foundation::Transliterator::toLatin(text));
    if (latin.empty())
        return std::nullopt;
    char c = latin.front();
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z')
        return std::nullopt;
    return c;
}

class IndexBuckets {
public:
    IndexBuckets()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::AlphabeticIndex builder(icu::Locale("zh"), status);
        if (U_SUCCESS(status))
            index_.reset(builder.buildImmutableIndex(status));
        if (U_FAILURE(status))
            index_.reset();
    }

    std::optional<char> letterOf(char32_t character) const
    {
        if (!index_)
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t bucket = index_->getBucketIndex(icu::UnicodeString(static_cast<UChar32>(character)), status);
        const icu::AlphabeticIndex::Bucket* found = U_SUCCESS(status) ? index_->getBucket(bucket) : nullptr;
        if (!found)
            return std::nullopt;
        std::string label;
        found->getLabel().toUTF8String(label);
        if (label.size() != 1 || label[0] < 'A' || label[0] > 'Z')
            return std::nullopt;
        return static_cast<char>(label[0] - 'A' + 'a');
    }

private:
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> index_;
};

std::string hex(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::string sourceOf(const std::string& table, const std::vector<char32_t>& byIndex)
{
    std::string out;
    out += "// Generated at build time by tools/pinyin-table from the transliterator's Mandarin readings.\n";
    out += "// Characters filed by the Chinese alphabetic index:";
    for (char32_t c : byIndex) {
        out += ' ';
        out += hex(c);
    }
    if (byIndex.empty())
        out += " none";
    out += ".\n#include \"ui/data/LumoPinYinSort.h\"\n\n";
    out += "const char LumoPinYinSort::kInitialLetters[LumoPinYinSort::kInitialLetterCount + 1] =\n";
    constexpr std::size_t kLine = 96;
    for (std::size_t i = 0; i < table.size(); i += kLine)
        out += "    \"" + table.substr(i, kLine) + "\"\n";
    out += ";\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return fail("usage: lumo-pinyin-table <output.cpp>");
    const fs::path output = argv[1];

    IndexBuckets buckets;
    std::string table;
    table.reserve(kLast - kFirst + 1);
    std::vector<char32_t> byIndex;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        std::string reading = foundation::fromCodePoint(c);
        for (const UnitWord& unit : kUnitWords)
            if (unit.character == c)
                reading = unit.word;
        std::optional<char> letter = initialOf(reading);
        if (!letter) {
            letter = buckets.letterOf(c);
            if (!letter)
                return fail("no reading for " + hex(c));
            byIndex.push_back(c);
        }
        if (*letter == 'i' || *letter == 'u' || *letter == 'v')
            return fail("a Mandarin reading cannot start with '" + std::string(1, *letter) + "' (" + hex(c) + ")");
        table.push_back(*letter);
    }
    if (byIndex.size() > kMostByIndex)
        return fail(std::to_string(byIndex.size()) + " characters have no reading: is ICU's Han data missing?");
    for (const Known& known : kKnown)
        if (table[known.character - kFirst] != known.letter)
            return fail(hex(known.character) + " reads '" + std::string(1, table[known.character - kFirst])
                + "', expected '" + std::string(1, known.letter) + "'");

    // Written beside the target and renamed, so an interrupted build leaves no half table.
    const fs::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << sourceOf(table, byIndex);
        if (!out.flush())
            return fail("cannot write " + temporary.string());
    }
    std::error_code error;
    fs::rename(temporary, output, error);
    if (error)
        return fail("cannot write " + output.string() + ": " + error.message());
    return 0;
}
