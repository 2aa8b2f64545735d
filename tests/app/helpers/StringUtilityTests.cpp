/*
 * Runs the text helpers over tables of inputs and exact results: filtering and blank filling,
 * localized formats, JSON, Base64, MD5 and percent encoding. The helpers are called as static
 * functions and the tests share no fixture, so they can run in any order. Much of the tables is
 * about refusal: depending on the helper, bad input gives no value, an empty result or the input
 * unchanged, and callers have to tell these apart. Positions in text count UTF-16 units, although
 * the strings themselves are UTF-8.
 */
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSDataBase642.h"
#include "app/helpers/NSStringFiltration.h"
#include "app/helpers/NSStringJson.h"
#include "app/helpers/NSStringMD5.h"
#include "app/helpers/NSStringTrimingAndCoding.h"
#include "app/helpers/NSStringURLEncode.h"

#include "platform/foundation/values/Image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using foundation::Json;
using Positions = std::optional<std::vector<std::size_t>>;

namespace {

foundation::Bytes bytes(std::string_view text) { return foundation::bytesOf(text); }

TEST(StringFiltration, RemovalsAndPlaceholders)
{
    // Spaces go wherever they stand, inside the text as well, while the tab stays.
    EXPECT_EQ(NSStringFiltration::filtrationSpaceWithString(" a b\tc "), "ab\tc");
    EXPECT_EQ(NSStringFiltration::filtrationSpecialCharactersWithString("a,b,,c", ","), "abc");
    EXPECT_EQ(NSStringFiltration::filtrationSpecialCharactersWithString("abc", ""), "abc");
    // Without a second argument the mark looked for is "$spaces$", the same one the two insert
    // calls below add. Both forms put "[@]" in its place.
    EXPECT_EQ(NSStringFiltration::filterTYPlaceholderWithString("x$spaces$y$spaces$"), "x[@]y[@]");
    EXPECT_EQ(NSStringFiltration::filterTYPlaceholderWithString("x##y", "##"), "x[@]y");
    EXPECT_EQ(NSStringFiltration::filterPlaceholderWithString("a_b_c", "_", "--"), "a--b--c");
    EXPECT_EQ(NSStringFiltration::insertPlaceholderInHeaderWithString("q"), "$spaces$q");
    EXPECT_EQ(NSStringFiltration::insertPlaceholderInFooterWithString("q"), "q$spaces$");
    // The emoji takes units 0 and 1, so a range starting at 2 with length 3 covers the two Chinese
    // characters and the "a".
    EXPECT_EQ(NSStringFiltration::captureStringForRange("😀学习abc", {2, 3}), "学习a");
    // Spaces do not count towards the length, so a text made only of them is as good as empty.
    EXPECT_TRUE(NSStringFiltration::checkOnStringLengthGTRZero(" a "));
    EXPECT_FALSE(NSStringFiltration::checkOnStringLengthGTRZero("   "));
    EXPECT_EQ(NSStringFiltration::filterLengthIsZeroForString(foundation::Text("x")), "x");
    // An absent text becomes an empty one, so the result can be used without a further check.
    EXPECT_EQ(NSStringFiltration::filterLengthIsZeroForString(foundation::Text()), "");
    EXPECT_FALSE(NSStringFiltration::isLengthForString(foundation::Text::null()));
}

TEST(StringFiltration, OccurrencePositionsUseOneRuleThroughout)
{
    struct Case {
        const char* text;
        const char* find;
        Positions expected;
    };
    // In the third row each emoji takes two units, which puts "a" at 2 and "A" at 5. In "aaaa" the
    // search goes on behind the match at 0, so position 1 is not reported. Nothing found and
    // nothing to find both give no value, never an empty list.
    const std::vector<Case> cases{
        {"aXbxcX", "X", std::vector<std::size_t>{1, 3, 5}},
        {"xabcX", "X", std::vector<std::size_t>{0, 4}}, // the first occurrence ignores case as well
        {"😀a😀A", "a", std::vector<std::size_t>{2, 5}}, // UTF-16 positions
        {"aaaa", "aa", std::vector<std::size_t>{0, 2}}, // no overlaps
        {"a.b.c", ".", std::vector<std::size_t>{1, 3}}, // taken literally
        {"填空题和填空题", "填空题", std::vector<std::size_t>{0, 4}},
        {"abc", "d", std::nullopt},
        {"abc", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NSStringFiltration::getRangeStr(c.text, c.find), c.expected) << c.text << " / " << c.find;
}

TEST(StringFiltration, HttpAddresses)
{
    struct Case {
        foundation::Value value;
        bool expected;
    };
    // The scheme has to open the text and a host has to follow it. Values that are not text, such
    // as a number or an image, are answered with false.
    const std::vector<Case> cases{
        {"http://www.example.com", true},
        {"http://example.com/a/b.html?x=1&y=2", true},
        {"https://example.com/path", true},
        {"ftp://example.com", false},
        {"http://", false},
        {"see http://example.com", false},
        {foundation::Value(12), false},
        {foundation::Value(std::make_shared<foundation::EncodedImage>(foundation::Bytes{1})), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NSStringFiltration::checkOnStringIsHttp(c.value), c.expected) << c.value.stringValue();
}

TEST(StringFiltration, BlankFillingKeepsTheQuestionsSpaces)
{
    struct Case {
        const char* question;
        std::vector<std::string> answers;
        const char* placeholder;
        std::optional<std::string> expected;
    };
    // The last argument is the blank looked for, and answers fill the blanks in order. In the
    // second row "x" fills the first, the empty answer leaves the second as "___", and the third,
    // which has no answer, becomes the text of the third argument. Surplus answers are dropped.
    const std::vector<Case> cases{
        {"1 填空题 2 填空题", {"a", ""}, "填空题", "1 a 2 填空题"},
        {"A ___ B ___ C ___", {"x", ""}, "___", "A x B ___ C 填空题"},
        {"A ___ B", {"x", "y", "z"}, "___", "A x B"},
        {"no blanks", {"x"}, "___", "no blanks"},
        {"", {"x"}, "___", std::nullopt},
        {"A ___", {"x"}, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            NSStringFiltration::replaceStringOfRangeStr(c.question, c.answers, "填空题", c.placeholder), c.expected)
            << c.question;
    // An empty text for unanswered blanks is refused as well, even though the only blank here has
    // an answer.
    EXPECT_EQ(NSStringFiltration::replaceStringOfRangeStr("A ___", {"x"}, "", "___"), std::nullopt);
}

TEST(StringFiltration, AnswerMarkingStylesEveryOccurrence)
{
    const auto styled = NSStringFiltration::composeAgainToString(foundation::Text("Cat and cat, dog"), {"cat", "dog"});
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->string(), "Cat and cat, dog");
    // The offsets at which "Cat", "cat" and "dog" begin. One word marks both spellings, so case is
    // ignored here too, and offset 4 below lies in "and", which must stay plain.
    for (std::size_t marked : {0u, 8u, 13u}) {
        const auto attributes = styled->attributesAt(marked);
        EXPECT_EQ(attributes.underlineStyle, graphics::underline::single) << marked;
        EXPECT_EQ(attributes.foregroundColor, graphics::Color::rgb(86, 185, 255));
        // The font is optional, so it has to be known to exist before its size is read.
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->pointSize(), 15);
    }
    EXPECT_TRUE(styled->attributesAt(4).isEmpty());
    EXPECT_FALSE(NSStringFiltration::composeAgainToString(foundation::Text(), {"x"}));
}

TEST(StringFiltration, ActivityTypeLabels)
{
    // Codes are matched with their case, so "kc" has no label. A code without one gives no value
    // instead of an empty text.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases{{"KC", "课程"}, {"TP", "投票"},
        {"DY", "调研"}, {"LX", "练习"}, {"CP", "测评"}, {"KS", "考试"}, {"GQ", "关卡"}, {"LINK", "链接"},
        {"CJ", "抽奖"}, {"HD", "活动"}, {"GG", std::nullopt}, {"LOGIN", std::nullopt}, {"kc", std::nullopt}};
    for (const auto& [code, label] : cases)
        EXPECT_EQ(NSStringFiltration::stringWithActivityTyp(code), label) << code;
}

TEST(LocalizedString, FillReplacesConversionsInOrder)
{
    struct Case {
        const char* format;
        std::initializer_list<std::string_view> texts;
        const char* filled;
    };
    // "%%" becomes a single percent sign and uses up no text. Conversions left over when the texts
    // run out stay visible, as do "%s", "%lf" and a lone "%". The last row shows that inserted
    // text is not searched again.
    const Case cases[] = {
        {"赞 (%@)", {"12"}, "赞 (12)"},
        {"展开更多回复 (%ld)", {"1"}, "展开更多回复 (1)"},
        {"%@ of %lu, %d%%", {"a", "b", "c"}, "a of b, c%"},
        {"%lld/%llu/%i/%u", {"1", "2", "3", "4"}, "1/2/3/4"},
        {"%@ and %@", {"one"}, "one and %@"},
        {"%s stays, %", {"x"}, "%s stays, %"},
        {"%lf", {"x"}, "%lf"},
        {"%@", {"%@"}, "%@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoLocalizedString::fill(c.format, c.texts), c.filled) << c.format;
}

TEST(StringJson, TextConversions)
{
    const Json value{{"name", "学习"}, {"list", {1, 2, nullptr}}};
    const auto text = NSStringJson::convertJsonToStringFromJSONObject(value);
    ASSERT_TRUE(text);
    // The number sits two levels deep, inside the list inside the object, so four spaces before it
    // mean an indent of two per level.
    EXPECT_NE(text->find("\n    1,\n"), std::string::npos) << *text;
    EXPECT_EQ(NSStringJson::convertJsonStringToJSONObjectFromJsonString(*text), value);
    EXPECT_EQ(NSStringJson::resolveToJsonObject(value), value);
    // Bytes that are not valid UTF-8 give no value, whether they are the whole document or lie
    // inside an object.
    EXPECT_FALSE(NSStringJson::convertJsonToStringFromJSONObject(Json("\xff\xfe")));
    EXPECT_FALSE(NSStringJson::resolveToJsonObject(Json{{"bad", "\xff"}}));
    // "5" and the quoted text are valid JSON, but only an object or an array is accepted at the
    // top.
    for (const char* bad : {"{bad", "", "5", "\"text\""})
        EXPECT_FALSE(NSStringJson::convertJsonStringToJSONObjectFromJsonString(bad)) << bad;
    EXPECT_EQ(NSStringJson::convertJsonStringToJSONObjectFromJsonString("[1]"), Json::array({1}));
}

TEST(DataBase64, EncodingTable)
{
    // Three bytes make four characters. One byte left over is padded with two "=", two bytes with
    // one, and the last row reaches the "/" of the alphabet.
    const std::vector<std::pair<std::string, std::string>> cases{{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(NSDataBase642::base64Encoding(bytes(plain)), encoded);
        EXPECT_EQ(NSDataBase642::dataWithBase64EncodedString(encoded), bytes(plain)) << encoded;
    }
    // Twelve bytes give 16 characters. A line ends only after a whole group of four, once the
    // limit is reached: 10 breaks after 12 characters, 8 after 8 and again after 16, which leaves
    // a newline at the end. Zero means no breaks.
    const auto twelve = bytes("abcdefghijkl");
    EXPECT_EQ(NSDataBase642::base64EncodingWithLineLength(twelve, 10), "YWJjZGVmZ2hp\namts");
    EXPECT_EQ(NSDataBase642::base64EncodingWithLineLength(twelve, 8), "YWJjZGVm\nZ2hpamts\n");
    EXPECT_EQ(NSDataBase642::base64EncodingWithLineLength(twelve, 0), "YWJjZGVmZ2hpamts");
}

TEST(DataBase64, DecodingSkipsForeignBytesAndStopsAtPadding)
{
    // At the first "=" the pending values give the whole bytes they hold: three carry 18 bits and
    // give two bytes, two give one. A single value is filled up with zero bits: "Z" is 25, shifted
    // left by two that is 100, the letter "d". One character outside ASCII empties the whole
    // result.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Zm9v\nYmFy", "foobar"}, {"Zm9v*Ym Fy", "foobar"},
        {"Zg==Zm9v", "f"}, // everything after the first "=" is ignored
        {"Zm9=v", "fo"}, // three values pending
        {"Zm=9v", "f"}, // two
        {"Z=m9v", "d"}, // one
        {"=Zm9v", ""}, {"Zm9v学", ""}, // not pure ASCII
    };
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(NSDataBase642::dataWithBase64EncodedString(encoded), bytes(plain)) << encoded;
}

TEST(DataBase64, PrefixAndSuffix)
{
    const auto data = bytes("abcdef");
    EXPECT_TRUE(NSDataBase642::hasPrefix(data, bytes("abc")));
    EXPECT_FALSE(NSDataBase642::hasPrefix(data, bytes("abd")));
    // An empty prefix or suffix never matches, unlike the usual string rule, and one longer than
    // the data is simply false.
    EXPECT_FALSE(NSDataBase642::hasPrefix(data, bytes("")));
    EXPECT_FALSE(NSDataBase642::hasPrefix(data, bytes("abcdefg")));
    EXPECT_TRUE(NSDataBase642::hasSuffix(data, bytes("def")));
    EXPECT_TRUE(NSDataBase642::hasSuffix(data, data));
    EXPECT_FALSE(NSDataBase642::hasSuffix(data, bytes("")));
    EXPECT_FALSE(NSDataBase642::hasSuffix(bytes(""), bytes("a")));
}

TEST(StringMD5, Digests)
{
    const std::vector<std::pair<std::string, std::string>> cases{{"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"}};
    for (const auto& [text, upper] : cases) {
        // The plain form is the upper-case one. The empty text has a digest of its own and is not
        // refused.
        EXPECT_EQ(NSStringMD5::md5(text), upper);
        EXPECT_EQ(NSStringMD5::md5Upper(text), upper);
        // Raising the lower-case digest shows that both forms hold the same digits; the last check
        // in the loop shows that it really was lower case.
        std::string lower = NSStringMD5::md5Lower(text);
        EXPECT_EQ(lower.size(), 32u);
        for (char& c : lower)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower, upper);
        EXPECT_NE(NSStringMD5::md5Lower(text), upper);
    }
}

TEST(StringCoding, PercentEncodingTable)
{
    // Letters, digits and "-_.~" stay as they are. Everything else becomes one escape per UTF-8
    // byte, so the Chinese character takes three.
    const std::vector<std::pair<std::string, std::string>> cases{{"a b", "a%20b"}, {"a&b=c", "a%26b%3Dc"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"!*'\"();:@&=+$,/?%#[]", "%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"}, {"学", "%E5%AD%A6"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(NSStringURLEncode::URLEncode(plain), encoded);
        EXPECT_EQ(NSStringURLEncode::URLDecode(encoded), plain);
    }
    // The first three are malformed escapes. The last two are well formed, but their bytes are not
    // complete UTF-8.
    for (const char* broken : {"%zz", "abc%", "%4", "%FF", "%E5%AD"})
        EXPECT_EQ(NSStringURLEncode::URLDecode(broken), broken) << "a text that does not decode stays as it is";
    // Unlike URLEncode, this keeps "/", "?" and "=", so a whole address keeps its structure.
    EXPECT_EQ(NSStringTrimingAndCoding::encodeString("a b/c?d=学"), "a%20b/c?d=%E5%AD%A6");
}

TEST(StringCoding, PercentEncodingInANamedEncoding)
{
    struct Case {
        const char* encoding;
        std::string plain;
        std::string encoded;
    };
    // Escapes follow the bytes of the named encoding: each Chinese character takes two in GBK, and
    // the accented letter one in ISO-8859-1 where UTF-8 would need two.
    const std::vector<Case> cases{
        {"GBK", "中文 a&b", "%D6%D0%CE%C4%20a%26b"},
        {"ISO-8859-1", "café/?", "caf%E9%2F%3F"},
        {"UTF-8", "学 a-b_c.d~e", "%E5%AD%A6%20a-b_c.d~e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(NSStringURLEncode::URLEncodeUsingEncoding(c.plain, c.encoding), c.encoded);
        EXPECT_EQ(NSStringURLEncode::URLDecodeUsingEncoding(c.encoded, c.encoding), c.plain);
    }
    // UTF-8 is exactly the plain form.
    for (const std::string plain : {"!*'\"();:@&=+$,/?%#[] ", "学"})
        EXPECT_EQ(NSStringURLEncode::URLEncodeUsingEncoding(plain, "UTF-8"), NSStringURLEncode::URLEncode(plain));

    // The same bytes read in another encoding are other text, or none.
    EXPECT_EQ(NSStringURLEncode::URLDecodeUsingEncoding("%D6%D0", "GBK"), "中");
    // 0xD6 opens a two-byte sequence in UTF-8, but 0xD0 cannot continue it.
    EXPECT_EQ(NSStringURLEncode::URLDecodeUsingEncoding("%D6%D0", "UTF-8"), std::nullopt);

    struct Refusal {
        const char* what;
        std::optional<std::string> result;
    };
    // All of these give no value. That differs from the plain URLDecode, which hands broken input
    // back unchanged.
    const std::vector<Refusal> refusals{
        {"a character the encoding lacks", NSStringURLEncode::URLEncodeUsingEncoding("中", "ISO-8859-1")},
        {"text that is not UTF-8", NSStringURLEncode::URLEncodeUsingEncoding("\xFF", "GBK")},
        {"an unknown encoding", NSStringURLEncode::URLEncodeUsingEncoding("a", "no-such-encoding")},
        {"no encoding named", NSStringURLEncode::URLEncodeUsingEncoding("a", "")},
        {"a broken escape", NSStringURLEncode::URLDecodeUsingEncoding("%D6%D", "GBK")},
        {"a cut character", NSStringURLEncode::URLDecodeUsingEncoding("%E5%AD", "UTF-8")},
        {"decoding in an unknown encoding", NSStringURLEncode::URLDecodeUsingEncoding("a", "no-such-encoding")},
        {"decoding without an encoding named", NSStringURLEncode::URLDecodeUsingEncoding("a", "")},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(r.result, std::nullopt) << r.what;
}

TEST(StringCoding, TrimmingAndDecoding)
{
    // Each plus becomes a space before the ends are trimmed, so the outer ones vanish and the
    // inner one remains as a space.
    EXPECT_EQ(NSStringTrimingAndCoding::trimAllTheSpaceAndPlus("+a+b+"), "a b");
    EXPECT_EQ(NSStringTrimingAndCoding::trimAllTheSpaceAndPlus("\n a\t"), "a");
    // Escapes are decoded first and pluses replaced afterwards, so even the escaped plus ends up
    // as a space. The leading space and the final newline appear only through decoding and are
    // trimmed last.
    EXPECT_EQ(NSStringTrimingAndCoding::decodeString("%20a%2Bb+%E5%AD%A6%0A"), "a b 学");
    // A broken escape gives no value here, where URLDecode would return the text itself.
    EXPECT_EQ(NSStringTrimingAndCoding::decodeString("%zz"), std::nullopt);
}

} // namespace
