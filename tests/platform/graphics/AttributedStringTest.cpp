/*
 * Checks how attributed text behaves under reading, restyling and editing. Positions are UTF-16
 * units and ranges are a start with a length. Most tests build a small string, change it through
 * the attribute or edit calls, then read back the text, the attributes at one unit, or the runs of
 * equal attributes. A range that does not fit is refused as a whole, so the tests look at the
 * returned bool as well as at the text.
 */
#include "platform/graphics/AttributedString.h"

#include <gmock/gmock.h>

using namespace graphics;

namespace {

const Color red = Color::rgb(255, 0, 0);
const Color blue = Color::rgb(0, 0, 255);

TEST(AttributedStringTest, CountsUtf16UnitsAndKeepsCharactersWhole)
{
    // "a", an emoji outside the basic plane (two units), "中".
    AttributedString s("a\U0001F600中", {.font = Font::system(12)});
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.substringText({1, 2}), "\U0001F600");
    EXPECT_EQ(s.substringText({3, 1}), "中");
    // A boundary inside the pair moves to its start: the character is never split.
    EXPECT_EQ(s.substringText({2, 2}), "\U0001F600中");
    // The end, unit 2, lies inside the pair (units 1 and 2) and moves back to 1, so nothing is
    // left.
    EXPECT_EQ(s.substringText({1, 1}), "");
    // The same rounding applies when attributes are written: {0, 2} shrinks to {0, 1}, so red
    // reaches "a" and not the emoji.
    EXPECT_TRUE(s.addAttributes({.foregroundColor = red}, {0, 2}));
    EXPECT_FALSE(s.attributesAt(1).foregroundColor.has_value());
    EXPECT_EQ(s.attributesAt(0).foregroundColor, red);
    // Invalid UTF-8 becomes U+FFFD.
    AttributedString broken(std::string("x\xC3", 2));
    EXPECT_EQ(broken.string(), "x\uFFFD");
    EXPECT_EQ(broken.length(), 2u);
}

TEST(AttributedStringTest, RejectsRangesOutsideTheText)
{
    AttributedString s("hello");
    AttributedString before = s;
    // 3 + 3 = 6 runs past the five units; the part that would fit is not coloured either.
    EXPECT_FALSE(s.addAttributes({.foregroundColor = red}, {3, 3}));
    // An empty range must still start inside the text or at its end: 6 is one too far, while {5,
    // 0} below is accepted.
    EXPECT_FALSE(s.addAttribute("key", 1, {6, 0}));
    EXPECT_FALSE(s.replaceCharacters({Range::notFound, 1}, "x"));
    EXPECT_FALSE(s.removeAttribute(AttributeKey::Font, {0, static_cast<std::size_t>(-1)}));
    EXPECT_EQ(s, before);
    // Reading out of range gives an empty string, not the "o" that lies inside.
    EXPECT_EQ(s.substringText({4, 2}), "");
    EXPECT_TRUE(s.addAttributes({.foregroundColor = red}, {5, 0}));
}

TEST(AttributedStringTest, RunsMergeAndSplitWithTheAttributes)
{
    AttributedString s("abcdef", {.font = Font::system(15)});
    s.addAttributes({.foregroundColor = red}, {1, 2});
    // Touches the red of units 1 and 2 with equal attributes, so the two join into the run {1, 3}.
    s.addAttributes({.foregroundColor = red}, {3, 1});
    Range effective;
    TextAttributes at2 = s.attributesAt(2, &effective);
    EXPECT_EQ(effective, (Range{1, 3}));
    EXPECT_EQ(at2.font, Font::system(15));
    s.removeAttribute(AttributeKey::ForegroundColor, {2, 1});
    std::vector<Range> runs;
    s.enumerateAttributes([&](const TextAttributes&, Range r) { runs.push_back(r); });
    // "c" lost its red and now equals "a" and "ef", but runs join only when they are neighbours,
    // so five remain.
    EXPECT_THAT(runs, ::testing::ElementsAre(Range{0, 1}, Range{1, 1}, Range{2, 1}, Range{3, 1}, Range{4, 2}));
    // Setting replaces what was there, where adding merges: the font goes too, and the whole text
    // becomes one bare run.
    s.setAttributes({}, {0, 6});
    runs.clear();
    s.enumerateAttributes([&](const TextAttributes& a, Range r) {
        EXPECT_TRUE(a.isEmpty());
        runs.push_back(r);
    });
    EXPECT_THAT(runs, ::testing::ElementsAre(Range{0, 6}));
}

TEST(AttributedStringTest, EditsKeepTheAttributesInPlace)
{
    AttributedString s("one two", {.foregroundColor = red});
    s.addAttributes({.foregroundColor = blue}, {4, 3});
    // A plain replacement takes the attributes of the first replaced character.
    ASSERT_TRUE(s.replaceCharacters({4, 3}, "three"));
    EXPECT_EQ(s.string(), "one three");
    // Unit 8 is the last "e" of "three", past the old end of the text, so the blue covers the
    // longer replacement.
    EXPECT_EQ(s.attributesAt(8).foregroundColor, blue);
    // An insertion takes those of the character before it; at the start those after it.
    s.replaceCharacters({3, 0}, ",");
    EXPECT_EQ(s.attributesAt(3).foregroundColor, red);
    s.replaceCharacters({0, 0}, ">");
    EXPECT_EQ(s.attributesAt(0).foregroundColor, red);
    s.append(AttributedString("!", {.underlineStyle = underline::single}));
    EXPECT_EQ(s.string(), ">one, three!");
    // The appended "!" sits at unit 11 with its own attributes; it takes no blue from the text
    // before it.
    EXPECT_EQ(s.attributesAt(11).underlineStyle, underline::single);
    EXPECT_FALSE(s.attributesAt(11).foregroundColor.has_value());
    // Removes ">one,", five units, and the blue moves along with "three" to start at unit 1.
    s.deleteCharacters({0, 5});
    EXPECT_EQ(s.string(), " three!");
    EXPECT_EQ(s.length(), 7u);
    EXPECT_EQ(s.attributesAt(1).foregroundColor, blue);
    AttributedString part = s.substring({1, 5});
    EXPECT_EQ(part.string(), "three");
    EXPECT_EQ(part.attributesAt(0).foregroundColor, blue);
}

TEST(AttributedStringTest, CustomValuesOfAnyKind)
{
    struct Storage {
        int tag = 7;
    };
    auto storage = std::make_shared<Storage>();
    AttributedString s("\uFFFC and text");
    s.addAttribute("LumoTextRunAttributedName", storage, {0, 1});
    s.addAttribute("CustomGlyphAttributeImageName", "smile", {0, 1});
    TextAttributes a = s.attributesAt(0);
    ASSERT_NE(a.customValue("LumoTextRunAttributedName"), nullptr);
    EXPECT_EQ(a.customValue("LumoTextRunAttributedName")->object<Storage>(), storage);
    // Asking for another type than the stored one gives null rather than a reinterpreted pointer.
    EXPECT_EQ(a.customValue("LumoTextRunAttributedName")->object<int>(), nullptr);
    EXPECT_EQ(*a.customValue("CustomGlyphAttributeImageName")->text(), "smile");
    // Objects compare by identity: an equal but different object splits the run.
    s.addAttribute("LumoTextRunAttributedName", std::make_shared<Storage>(), {1, 1});
    Range effective;
    s.attributesAt(0, &effective);
    EXPECT_EQ(effective, (Range{0, 1}));
    // One call clears the key over both characters although they hold different objects.
    s.removeAttribute("LumoTextRunAttributedName", {0, 2});
    EXPECT_EQ(s.attributesAt(0).customValue("LumoTextRunAttributedName"), nullptr);
}

} // namespace
