// Where frames break their lines: Latin words at spaces and after hyphens, CJK between any two
// characters, never before closing punctuation, on both sides of an inline box; and inside
// words when the paragraph asks for character wrapping, which still keeps punctuation in place.
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextFrame.h"

#include <gmock/gmock.h>

#include <cctype>
#include <string>
#include <vector>

using namespace graphics;

namespace {

// A comment with emoticon pictures (inline boxes at every U+FFFC), as the emoji label shows it.
constexpr const char* kComment = "今天的课讲得真好\uFFFC\uFFFC，我学到了很多\uFFFC。Well done \uFFFC [abc]";

// The text in one font and break mode, with an emoticon-sized box on every U+FFFC.
AttributedString styled(const std::string& text, double size, LineBreakMode mode)
{
    const Font font = Font::system(size);
    AttributedString string(text, {.font = font, .paragraphStyle = ParagraphStyle{.lineBreakMode = mode}});
    const double side = font.lineHeight();
    for (std::size_t i = 0; i < string.length(); ++i) {
        if (string.substringText({i, 1}) == "\uFFFC")
            string.addAttributes({.runDelegate = RunDelegate::fixed(side / 1.25, side / 1.25 * 0.25, side)}, {i, 1});
    }
    return string;
}

TextFrame frameOf(const AttributedString& string, double width)
{
    return Framesetter(string).createFrame({}, {0, 0, width, 0});
}

std::vector<std::string> linesOf(const TextFrame& frame)
{
    std::vector<std::string> lines;
    for (const TextLine& line : frame.lines())
        lines.push_back(line.text());
    return lines;
}

bool isLatinLetter(const std::string& character)
{
    return character.size() == 1 && std::isalpha(static_cast<unsigned char>(character[0]));
}

TEST(LineBreakTest, LinesBreakWhereTheModeAllows)
{
    const struct Case {
        const char* name;
        std::string text;
        double fontSize;
        double width;
        LineBreakMode mode;
        std::vector<std::string> lines;
    } cases[] = {
        {"words keep together next to pictures", kComment, 15, 345, LineBreakMode::WordWrap,
            {"今天的课讲得真好\uFFFC\uFFFC，我学到了很多\uFFFC。Well ", "done \uFFFC [abc]"}},
        {"character wrapping still cuts words", kComment, 15, 345, LineBreakMode::CharWrap,
            {"今天的课讲得真好\uFFFC\uFFFC，我学到了很多\uFFFC。Well do", "ne \uFFFC [abc]"}},
        {"a word longer than the line breaks inside", "internationalization", 15, 60, LineBreakMode::WordWrap,
            {"internati", "onalizati", "on"}},
        {"a hyphen ends a line", "well-known words", 15, 60, LineBreakMode::WordWrap, {"well-", "known ", "words"}},
        {"ideographs break between any two", "一二三四五六七八九十", 20, 100, LineBreakMode::WordWrap,
            {"一二三四五", "六七八九十"}},
        // "，" and "。" would start lines at this width: the ideograph before them goes along.
        {"no line starts with closing punctuation", "一二三四，五六七八。九十", 20, 80, LineBreakMode::WordWrap,
            {"一二三", "四，五六", "七八。九", "十"}},
        {"character wrapping keeps closing punctuation too", "一二三四，五六七八。九十", 20, 80,
            LineBreakMode::CharWrap, {"一二三", "四，五六", "七八。九", "十"}},
        {"and an opening mark with what follows", "一二三（四五六七）", 20, 80, LineBreakMode::CharWrap,
            {"一二三", "（四五六", "七）"}},
        {"a picture is a break before and after", "Well\uFFFCdone", 15, 50, LineBreakMode::WordWrap,
            {"Well\uFFFC", "done"}},
        {"a picture goes down with the punctuation after it", "好\uFFFC，好", 15, 40, LineBreakMode::WordWrap,
            {"好", "\uFFFC，", "好"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFrame frame = frameOf(styled(c.text, c.fontSize, c.mode), c.width);
        EXPECT_EQ(linesOf(frame), c.lines);
        for (const TextLine& line : frame.lines())
            EXPECT_LE(line.width() - line.trailingWhitespaceWidth(), c.width + 1e-6) << line.text();
    }
}

TEST(LineBreakTest, WordWrappingKeepsWordsWholeAtEveryWidth)
{
    // Every width from a few ideographs to the whole comment: no line starts with "，" or "。",
    // word wrapping never breaks between two Latin letters; character wrapping does break words.
    std::size_t wordsCutByCharacters = 0;
    for (double width = 90; width <= 400; width += 1) {
        for (const LineBreakMode mode : {LineBreakMode::WordWrap, LineBreakMode::CharWrap}) {
            const AttributedString string = styled(kComment, 15, mode);
            const TextFrame frame = frameOf(string, width);
            ASSERT_FALSE(frame.lines().empty());
            EXPECT_EQ(frame.lines().back().stringRange().end(), string.length());
            for (std::size_t i = 1; i < frame.lines().size(); ++i) {
                const std::size_t start = frame.lines()[i].stringRange().location;
                const std::string before = string.substringText({start - 1, 1});
                const std::string after = string.substringText({start, 1});
                const bool insideWord = isLatinLetter(before) && isLatinLetter(after);
                SCOPED_TRACE("width " + std::to_string(width) + ", line " + std::to_string(i));
                EXPECT_NE(after, "，");
                EXPECT_NE(after, "。");
                if (mode == LineBreakMode::CharWrap) {
                    wordsCutByCharacters += insideWord ? 1 : 0;
                    continue;
                }
                EXPECT_FALSE(insideWord) << before << "|" << after;
            }
        }
    }
    EXPECT_GT(wordsCutByCharacters, 0u);
}

} // namespace
