/*
 * Checks conversion to Latin script, locale-aware sorting and regular expressions on small inputs
 * with known answers. A local helper chains the first and last of these, the way an index of names
 * would use them. Unknown transforms and broken patterns show up as empty or unchanged results,
 * and match positions count UTF-16 units.
 */
#include "platform/foundation/text/Collator.h"
#include "platform/foundation/text/Regex.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Transliterator.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// The key a pinyin index files a name under: the first letter of its Latin reading, else "#".
std::string pinyinKey(const std::string& name)
{
    // Built on the first call and reused by later ones.
    static const Regex letter("^[A-Z]$");
    // The order matters: 张三 becomes zhāng sān, then zhang san, then Zhang San, which gives Z.
    // Without the stripping step, É would fail the A to Z test and Émile would land under "#".
    std::string latin = capitalized(Transliterator::stripDiacritics(Transliterator::toLatin(name)));
    std::string first = utf16Substring(latin, 0, 1);
    return letter.matches(first) ? first : "#";
}

TEST(TransliteratorTest, PinyinOfChineseNames)
{
    EXPECT_EQ(Transliterator::toLatin("张三"), "zhāng sān");
    EXPECT_EQ(Transliterator::stripDiacritics("zhāng sān lǜ"), "zhang san lu");
    EXPECT_EQ(Transliterator::toLatin("Bob 9号"), "Bob 9hào");

    struct Case {
        const char* name;
        const char* key;
    } cases[] = {{"张三", "Z"}, {"阿明", "A"}, {"alice", "A"}, {"9号", "#"}, {"", "#"}, {"Émile", "E"}};
    for (const auto& c : cases)
        EXPECT_EQ(pinyinKey(c.name), c.key) << c.name;
}

TEST(TransliteratorTest, UnknownTransformIsNothing)
{
    EXPECT_FALSE(Transliterator::create("No-Such-Transform"));
    // The two steps run in sequence: first to accented Latin, then to plain ASCII.
    auto ascii = Transliterator::create("Any-Latin; Latin-ASCII");
    ASSERT_TRUE(ascii);
    EXPECT_EQ(ascii->transform("中文"), "zhong wen");
}

TEST(CollatorTest, ChineseNamesSortByPinyin)
{
    std::vector<std::string> names = {"张三", "李四", "阿明", "王五"};
    const Collator& collator = Collator::device();
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) { return collator.less(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"阿明", "李四", "王五", "张三"}));
    EXPECT_EQ(collator.compare("abc", "abc"), 0);
    // Byte order would put the capital B before the small a; the collator goes by the letters
    // first.
    EXPECT_LT(Collator("en").compare("apple", "Banana"), 0);
}

TEST(RegexTest, FindAllGivesUtf16Ranges)
{
    Regex blanks("_{3,}");
    auto matches = blanks.findAll("\U0001F600中___与______。");

    ASSERT_EQ(matches.size(), 2u);
    // The emoji fills units 0 and 1 and 中 unit 2, so the first run starts at 3. 与 is unit 6, and
    // the second run starts at 7.
    EXPECT_EQ(matches[0].range, (Range{3, 3}));
    EXPECT_EQ(matches[1].range, (Range{7, 6}));
    EXPECT_EQ(matches[1].text, "______");
    EXPECT_TRUE(blanks.findAll("no blanks _ here").empty());
}

TEST(RegexTest, WholeMatchGroupsAndOptions)
{
    EXPECT_TRUE(Regex("[A-Za-z]+").matches("Tom"));
    EXPECT_FALSE(Regex("[A-Za-z]+").matches("Tom2"));
    EXPECT_TRUE(Regex("[A-Za-z]+").contains("Tom2"));
    EXPECT_FALSE(Regex("^[A-Z]$").matches("a"));
    EXPECT_TRUE(Regex("^[A-Z]$", Regex::CaseInsensitive).matches("a"));

    auto match = Regex("(\\d+)-(x)?(\\d+)").firstMatch("call 010-12345");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->text, "010-12345");
    // The list leaves out the whole match. The optional group took no part: its text is empty, and
    // only its range tells that apart from a group that matched nothing.
    EXPECT_EQ(match->groupTexts, (std::vector<std::string>{"010", "", "12345"}));
    EXPECT_FALSE(match->groups[1].found());
    EXPECT_EQ(Regex("(\\w+)@").replaceAll("a@ b@", "<$1>"), "<a> <b>");
}

TEST(RegexTest, InvalidPatternMatchesNothing)
{
    EXPECT_FALSE(Regex::compile("(unclosed"));
    // The constructor accepts a broken pattern and leaves an object that can still be called,
    // whereas compile reports the failure at once.
    Regex broken("(unclosed");
    EXPECT_FALSE(broken.valid());
    EXPECT_FALSE(broken.contains("(unclosed"));
    EXPECT_TRUE(broken.findAll("x").empty());
    EXPECT_EQ(broken.replaceAll("keep", "x"), "keep");
}

} // namespace
