/*
 * Checks helpers for text that is stored as UTF-8 but measured, cut and searched in UTF-16 units,
 * so positions here are neither bytes nor characters. Most tests walk a table of inputs and
 * expected results, several of them on one mixed sample whose characters differ in width. The rest
 * cover repair of malformed UTF-8, trimming and case, number-aware ordering, strict and lenient
 * Base64, and shortening text for display.
 */
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Bytes.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// "a", a grinning face (two UTF-16 units), "中", "b".
const std::string kMixed = "a\U0001F600\u4E2Db";

// The mixed sample takes 9 bytes (1 + 4 + 3 + 1) but 5 units (1 + 2 + 1 + 1). Text is measured as
// it stands: an accent is not merged with its letter, and a malformed byte does not make the call
// fail.
TEST(StringsTest, LengthsCountUtf16Units)
{
    struct Case {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文", 2},
        {"\U0001F600", 2},
        {kMixed, 5},
        {"e\u0301", 2}, // a combining mark is a unit of its own
        {"\xff", 1}, // a bad byte counts as one replacement character
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(StringsTest, SubstringsAndRangesByUtf16Units)
{
    // Ranges are clamped, not rejected: a length past the end stops at the end, and a start at or
    // past the end gives an empty string.
    struct Case {
        std::size_t location;
        std::size_t length;
        std::string expected;
    } cases[] = {
        {0, 1, "a"},
        {1, 2, "\U0001F600"},
        {3, 1, "\u4E2D"},
        {3, 100, "\u4E2Db"},
        {1, 1, "\uFFFD"}, // cuts the pair: the half becomes U+FFFD
        {2, 2, "\uFFFD\u4E2D"},
        {5, 1, ""},
        {99, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16Substring(kMixed, c.location, c.length), c.expected) << c.location << "," << c.length;

    EXPECT_EQ(utf16SubstringFrom(kMixed, 3), "\u4E2Db");
    EXPECT_EQ(utf16SubstringTo(kMixed, 3), "a\U0001F600");
    EXPECT_EQ(utf16RangeOf(kMixed, "\u4E2D"), (Range{3, 1}));
    // The search starts at unit 5, behind the b at unit 4, so the result is the default range,
    // which stands for not found. An empty search text is not found either.
    EXPECT_EQ(utf16RangeOf(kMixed, "b", 5), Range{});
    EXPECT_FALSE(utf16RangeOf(kMixed, "").found());
    // The two halves of U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D are added to
    // 0xD800 and lower ten bits 0x200 to 0xDC00. Past the end the result is 0.
    EXPECT_EQ(utf16UnitAt(kMixed, 1), 0xD83D);
    EXPECT_EQ(utf16UnitAt(kMixed, 2), 0xDE00);
    EXPECT_EQ(utf16UnitAt(kMixed, 9), 0);
}

TEST(StringsTest, IndexConversionsRoundTrip)
{
    // Unit 2 is left out because it lies inside the pair and cannot round trip: it maps to byte 1,
    // which maps back to unit 1. Unit 3, for example, goes to byte 5 and back.
    for (std::size_t unit : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(utf16Index(kMixed, utf8Offset(kMixed, unit)), unit);
    EXPECT_EQ(utf8Offset(kMixed, 2), 1u); // inside the pair: the pair's start
    EXPECT_EQ(utf8Offset(kMixed, 50), kMixed.size());
    EXPECT_EQ(fromUtf16(toUtf16(kMixed)), kMixed);
    EXPECT_EQ(fromUtf16(u"\xD800x"), "\uFFFDx");
}

TEST(StringsTest, InvalidUtf8BecomesReplacementCharacters)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // The text with the embedded zero is built with an explicit length, because a plain literal
    // would end at the zero and test only the a.
    const Case cases[] = {
        {"", ""},
        {"plain 中文 \U0001F600", "plain 中文 \U0001F600"}, // valid text is kept as it is
        {"\uFFFD", "\uFFFD"},
        {"a\x97" "b", "a\uFFFD" "b"}, // a stray continuation byte
        {"\xE4\xB8", "\uFFFD\uFFFD"}, // a sequence cut short: one per byte
        {"\xC0\xAF", "\uFFFD\uFFFD"}, // an overlong form
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
        // Repaired text must itself pass the validity check, so repairing it again has nothing
        // left to change.
        EXPECT_TRUE(isValidUtf8(validUtf8(c.in))) << c.in;
    }
}

TEST(StringsTest, TrimmingAndCase)
{
    // Only the leading spaces go, the wide U+3000 among them. A newline is not whitespace to this
    // function, so it also shields the tab in front of it.
    EXPECT_EQ(trimWhitespace("\u3000 hi there\t\n"), "hi there\t\n");
    EXPECT_EQ(trimWhitespaceAndNewlines("\u3000 hi there\t\n\u2028"), "hi there");
    EXPECT_EQ(trimWhitespaceAndNewlines(" \n "), "");
    EXPECT_TRUE(isBlank(" \r\n\t"));
    EXPECT_FALSE(isBlank(" x "));
    // Letters after the first are lowered, and the double space survives, so words are not split
    // and joined again.
    EXPECT_EQ(capitalized("hello wORLD  zhāng"), "Hello World  Zhāng");
    EXPECT_EQ(uppercased("straße é"), "STRASSE É");
    EXPECT_EQ(lowercased("ÀB"), "àb");
}

TEST(StringsTest, SplitJoinReplace)
{
    // Empty pieces are kept, so the result has one piece more than there are separators, and empty
    // text gives one empty piece.
    EXPECT_EQ(split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(join({"a", "b"}, ", "), "a, b");
    // The replacement contains the searched text. Inserted text is not searched again, or this
    // would never end.
    EXPECT_EQ(replaceAll("a-b-c", "-", "+-"), "a+-b+-c");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

TEST(StringsTest, NumericOrderReadsDigitRunsAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Leading zeros do not count, so 1.02 equals 1.2: a result of 0 does not mean the strings are
    // identical.
    const Case cases[] = {
        {"10.0", "10.0", 0}, {"9.3", "10.0", -1}, {"10.0.1", "10.0", 1}, {"10.1", "10.0", 1},
        {"1.02", "1.2", 0}, {"6.1.0-13-amd64", "10.0", -1}, {"", "10.0", -1}, {"a2", "a10", -1},
        {"b1", "a9", 1}, {"10", "10a", -1},
    };
    // Each pair is compared both ways round, since a sort needs the order to reverse exactly. The
    // results are exactly -1, 0 or 1.
    for (const auto& c : cases) {
        EXPECT_EQ(compareNumerically(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(compareNumerically(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

TEST(BytesTest, Base64RoundTripAndRejection)
{
    // Lengths 0 to 6 cover each remainder by three, and so no padding, one sign and two.
    for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"})
        EXPECT_EQ(base64Decode(base64Encode(bytesOf(text))), bytesOf(text)) << text;
    EXPECT_EQ(base64Encode(bytesOf("foobar")), "Zm9vYmFy");
    EXPECT_EQ(base64Decode("Zm9v\nYg=="), bytesOf("foob"));
    // Strict decoding refuses missing padding, a character after padding, and a character outside
    // the alphabet.
    EXPECT_FALSE(base64Decode("Zm9"));
    EXPECT_FALSE(base64Decode("Zm=v"));
    EXPECT_FALSE(base64Decode("Z!9v"));
}

TEST(BytesTest, Base64LineBreaksAndLenientDecoding)
{
    // Eleven bytes encode to 16 characters. The line length is rounded up to a multiple of four,
    // so 6 gives lines of 8 and 10 gives lines of 12. A break follows each full line, even the
    // last, but not a shorter final one.
    const std::vector<std::pair<std::size_t, std::string>> lines{
        {0, "YWJjZGVmZ2hpams="}, {4, "YWJj\nZGVm\nZ2hp\nams=\n"}, {6, "YWJjZGVm\nZ2hpams=\n"}, {10, "YWJjZGVmZ2hp\nams="}};
    for (const auto& [length, encoded] : lines) {
        EXPECT_EQ(base64Encode(bytesOf("abcdefghijk"), length), encoded) << length;
        EXPECT_EQ(base64Decode(encoded), bytesOf("abcdefghijk")) << length; // strict skips the breaks
    }

    // Lenient decoding skips foreign characters and stops at the first padding sign, keeping the
    // bits it has. A lone Z is 011001, filled up with zeros to 01100100, which is d.
    const std::vector<std::pair<std::string, std::string>> lenient{{"Zm9v!Ym é\nFy", "foobar"},
        {"Zg==Zm9v", "f"}, {"Zm9=v", "fo"}, {"Zm=9v", "f"}, {"Z=m9v", "d"}, {"=Zm9v", ""}};
    for (const auto& [encoded, plain] : lenient) {
        EXPECT_EQ(base64Decode(encoded, Base64Decoding::Lenient), bytesOf(plain)) << encoded;
        EXPECT_FALSE(base64Decode(encoded)) << encoded;
    }
}

} // namespace

TEST(StringsTest, ShownTextCutsWhereACharacterEnds)
{
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    // The mark comes on top of the limit: abcdef at 3 keeps three letters and shows four
    // characters. Text that just fits gets no mark, and the emoji is kept whole although it takes
    // two units.
    const Case cases[] = {
        {"short", 10, "short"},
        {"exactly", 7, "exactly"},
        {"abcdef", 3, "abc…"},
        {"网络不给力", 2, "网络…"},
        {"a😀b", 2, "a😀…"},
        {"a\xff" "bc", 2, "a\xEF\xBF\xBD…"},
        {"", 0, ""},
        {"x", 0, "…"},
    };
    for (const auto& [text, max, shown] : cases)
        EXPECT_EQ(foundation::shownText(text, max), shown) << text << " " << max;
    // Without an explicit limit the default applies, and the one extra unit is the mark.
    EXPECT_EQ(foundation::utf16Length(foundation::shownText(std::string(100'000, 'a'))),
        foundation::limits::kMaxShownTextLength + 1);
}
