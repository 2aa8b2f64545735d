#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasurer.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

using namespace graphics;

namespace {

const std::string chinese = "学习是一件快乐的事情，我们每天都要认真学习新的知识，并且把它们用在工作中。";

// Numbers of the pinned font file (WenQuanYi Micro Hei): they hold on every machine that ran
// the set-up, whatever other fonts are installed.
TEST(FontTest, PinnedMetricsAreFractionalAndScaleWithSize)
{
    Font font = Font::system(15);
    EXPECT_NEAR(font.ascender(), 14.0479, 1e-3);
    EXPECT_NEAR(font.descender(), -3.5371, 1e-3);
    EXPECT_NEAR(font.lineHeight(), 17.5850, 1e-3);
    EXPECT_DOUBLE_EQ(font.lineHeight(), font.ascender() - font.descender());
    EXPECT_NEAR(Font::system(30).lineHeight(), 2 * font.lineHeight(), 1e-3);
    // An ideograph is one em wide.
    EXPECT_DOUBLE_EQ(TextMeasurer::lineWidth("学", font), 15);
    EXPECT_NEAR(TextMeasurer::lineWidth("Hello world", font), 77.3662, 1e-3);
}

TEST(FontTest, EveryNameMapsToThePinnedFamily)
{
    Font bold = Font::boldSystem(14);
    EXPECT_TRUE(bold.isBold());
    EXPECT_EQ(bold.fontName(), "WenQuanYiMicroHei-Bold");
    EXPECT_EQ(Font::named(bold.fontName(), 14), bold);
    EXPECT_EQ(Font::named("Helvetica-Oblique", 13), Font::italicSystem(13));
    EXPECT_EQ(Font::named("PingFangSC-Regular", 12), Font::system(12));
    // Another installed family cannot change the numbers.
    EXPECT_EQ(TextMeasurer::lineWidth("abc", Font::named("DejaVu Sans", 15)),
        TextMeasurer::lineWidth("abc", Font::system(15)));
    // Synthetic bold and slant keep the advances and the line box.
    EXPECT_EQ(TextMeasurer::lineWidth(chinese, bold), TextMeasurer::lineWidth(chinese, Font::system(14)));
    EXPECT_EQ(Font::italicSystem(13).lineHeight(), Font::system(13).lineHeight());
}

TEST(FontTest, TextStyleFontsFollowTheReadingSize)
{
    EXPECT_EQ(Font::preferred(Font::TextStyle::Subheadline), Font::system(15));
    Font::setPreferredPointSize(Font::TextStyle::Subheadline, 19);
    EXPECT_EQ(Font::preferred(Font::TextStyle::Subheadline), Font::system(19));
    Font::setPreferredPointSize(Font::TextStyle::Subheadline, 15);
}

TEST(TextMeasureTest, WrappedChineseGrowsByWholeLinesAsTheWidthShrinks)
{
    Font font = Font::system(15);
    double lineHeight = font.lineHeight();
    std::size_t previousLines = 0;
    for (double width : {600.0, 400.0, 200.0, 120.0, 61.0, 30.0}) {
        Size size = TextMeasurer::boundingSize(chinese, font, {width, 0});
        std::size_t lines = TextMeasurer::lineCount(chinese, font, width);
        SCOPED_TRACE(width);
        EXPECT_GE(lines, previousLines);
        EXPECT_NEAR(size.height, static_cast<double>(lines) * lineHeight, 1e-6);
        EXPECT_LE(size.width, width);
        // 37 characters of one em each: at least ceil(37 / per line) lines (punctuation that
        // may not start a line can push a character down).
        std::size_t perLine = static_cast<std::size_t>(width / 15);
        EXPECT_GE(lines, (37 + perLine - 1) / perLine);
        EXPECT_LE(lines, (37 + perLine - 1) / perLine + 1);
        previousLines = lines;
    }
}

TEST(TextMeasureTest, LimitsOfLinesAndHeight)
{
    Font font = Font::system(15);
    double lineHeight = font.lineHeight();
    EXPECT_NEAR(
        TextMeasurer::boundingSize(chinese, font, {120, 0}, LineBreakMode::WordWrap, 2).height, 2 * lineHeight, 1e-6);
    // Lines that do not fit the height are left out.
    EXPECT_NEAR(TextMeasurer::boundingSize(chinese, font, {120, 3 * lineHeight + 1}).height, 3 * lineHeight, 1e-6);
    // The largest single-precision float is no limit.
    EXPECT_NEAR(TextMeasurer::boundingSize(chinese, font, {120, 3.4028234663852886e38}).height, 5 * lineHeight, 1e-6);
    // Line breaks start lines; a trailing one adds an empty line.
    EXPECT_NEAR(TextMeasurer::boundingSize("a\nb\n", font, {200, 0}).height, 3 * lineHeight, 1e-6);
    EXPECT_NEAR(TextMeasurer::boundingSize("\n", font, {200, 0}).height, 2 * lineHeight, 1e-6);
    EXPECT_EQ(TextMeasurer::boundingSize("", font, {200, 0}), (Size{0, 0}));
    // A layout of an empty text still has its one empty line, for the caret.
    EXPECT_NEAR(TextLayout("", font).lineRect(0).height(), lineHeight, 1e-6);
}

TEST(TextMeasureTest, WordAndCharacterWrapping)
{
    Font font = Font::system(15);
    std::string text = "alpha beta gamma delta epsilon";
    TextLayout byWord(text, font, {.width = 100, .lineBreakMode = LineBreakMode::WordWrap});
    TextLayout byChar(text, font, {.width = 100, .lineBreakMode = LineBreakMode::CharWrap});
    std::vector<std::string> words, chars;
    for (const TextLine& line : byWord.lines())
        words.push_back(line.text());
    for (const TextLine& line : byChar.lines())
        chars.push_back(line.text());
    EXPECT_THAT(words, ::testing::ElementsAre("alpha beta ", "gamma delta ", "epsilon"));
    // A line broken inside a word ends without a hyphen, which would take room ("eps" fits).
    EXPECT_THAT(chars, ::testing::ElementsAre("alpha beta ga", "mma delta eps", "ilon"));
    for (std::size_t i = 0; i < byChar.lineCount(); ++i)
        EXPECT_LE(byChar.lineRect(i).width(), 100);
    // A word longer than the line breaks inside, and the rest goes on.
    TextLayout longWord("internationalization is long", font, {.width = 120});
    EXPECT_EQ(longWord.lineCount(), 2u);
    EXPECT_EQ(longWord.lines()[1].text(), "on is long");
}

TEST(TextMeasureTest, TruncationOfTheLastLineShown)
{
    Font font = Font::system(15);
    struct Case {
        LineBreakMode mode;
        int maxLines;
        const char* expected;
    };
    const Case cases[] = {
        // "…" is one em wide, like the ideographs: 5 of them and the token fit in 100.
        {LineBreakMode::TruncateTail, 1, "学习是一件…"},
        {LineBreakMode::TruncateHead, 1, "…在工作中。"},
        {LineBreakMode::TruncateMiddle, 1, "学习…作中。"},
        {LineBreakMode::TruncateTail, 2, "乐的事情，…"},
    };
    for (const Case& c : cases) {
        TextLayout layout(chinese, font, {.width = 100, .maxLines = c.maxLines, .lineBreakMode = c.mode});
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(layout.lineCount(), static_cast<std::size_t>(c.maxLines));
        const TextLine& last = layout.lines().back();
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_TRUE(last.isTruncated());
        EXPECT_EQ(last.text(), c.expected);
        EXPECT_LE(last.width(), 100);
    }
    // A text that fits is not cut; a hidden following paragraph still shows the token.
    EXPECT_FALSE(TextLayout("短文", font, {.width = 100, .maxLines = 1, .lineBreakMode = LineBreakMode::TruncateTail})
                     .isTruncated());
    TextLayout paragraphs(
        "第一段\n第二段", font, {.width = 100, .maxLines = 1, .lineBreakMode = LineBreakMode::TruncateTail});
    EXPECT_EQ(paragraphs.lines()[0].text(), "第一段…");
    // Clipping drops the rest without a token.
    TextLayout clipped(chinese, font, {.width = 100, .maxLines = 1, .lineBreakMode = LineBreakMode::Clip});
    EXPECT_EQ(clipped.lines()[0].text(), "学习是一件快");
    EXPECT_FALSE(clipped.lines()[0].isTruncated());
    // The truncated size stays within the width and one line.
    Size size = TextMeasurer::boundingSize(chinese, font, {100, 0}, LineBreakMode::TruncateTail, 1);
    EXPECT_LE(size.width, 100);
    EXPECT_NEAR(size.height, font.lineHeight(), 1e-6);
}

TEST(TextMeasureTest, AlignmentPlacesLinesInTheWidth)
{
    Font font = Font::system(10);
    TextLayout centred("一二三", font, {.width = 100, .alignment = TextAlignment::Center});
    TextLayout right("一二三", font, {.width = 100, .alignment = TextAlignment::Right});
    EXPECT_DOUBLE_EQ(centred.lineOrigin(0).x, 35);
    EXPECT_DOUBLE_EQ(right.lineOrigin(0).x, 70);
    // Paragraph styles align each paragraph.
    AttributedString s("左\n右", {.font = font});
    s.addAttributes({.paragraphStyle = ParagraphStyle{.alignment = TextAlignment::Right}}, {2, 1});
    TextLayout mixed(s, {.width = 50});
    EXPECT_EQ(mixed.lineOrigin(0).x, 0);
    EXPECT_DOUBLE_EQ(mixed.lineOrigin(1).x, 40);
}

TEST(TextMeasureTest, MeasuringOnManyThreadsGivesTheSameNumbers)
{
    Font font = Font::system(15);
    Size expected = TextMeasurer::boundingSize(chinese, font, {133, 0});
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                Font f = Font::system(15);
                if (TextMeasurer::boundingSize(chinese, f, {133, 0}) != expected)
                    ++mismatches[static_cast<std::size_t>(t)];
                TextLayout layout(chinese, Font::boldSystem(13),
                    {.width = 90, .maxLines = 2, .lineBreakMode = LineBreakMode::TruncateTail});
                if (!layout.isTruncated())
                    ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_THAT(mismatches, ::testing::Each(0));
}

} // namespace
