#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextLayout.h"

#include <gmock/gmock.h>

using namespace graphics;

namespace {

constexpr double floatMax = 3.4028234663852886e38;

TEST(LayoutEngineTest, InlineBoxTakesItsWidthAndRaisesTheLineAscent)
{
    Font font = Font::system(14);
    double L = font.lineHeight();
    // An emoji picture: a square of side L, ascent L / 1.25, descent L / 1.25 * 0.25.
    AttributedString s("表情\uFFFC结束", {.font = font});
    s.addAttributes({.runDelegate = RunDelegate::fixed(L / 1.25, L / 1.25 * 0.25, L)}, {2, 1});
    TextLine plain = TextLine::create(AttributedString("表情结束", {.font = font}));
    TextLine line = TextLine::create(s);
    ASSERT_EQ(line.runs().size(), 3u);
    const GlyphRun& box = line.runs()[1];
    EXPECT_TRUE(box.isInlineBox);
    EXPECT_EQ(box.stringRange, (Range{2, 1}));
    EXPECT_NEAR(box.bounds.width, L, 1e-3);
    EXPECT_NEAR(box.x, 28, 1e-3);
    EXPECT_NEAR(line.width(), plain.width() + L, 1e-3);
    EXPECT_NEAR(line.offsetForStringIndex(3), 28 + L, 1e-3);
    // L / 1.25 is a little above this font's ascender, so it sets the line's ascent; the
    // descent stays the font's.
    EXPECT_NEAR(line.typographicBounds().ascent, std::max(L / 1.25, font.ascender()), 1e-3);
    EXPECT_NEAR(line.typographicBounds().descent, -font.descender(), 1e-3);
    // A taller box raises the ascent of its line and so the height of the text.
    s.addAttributes({.runDelegate = RunDelegate::fixed(40, 5, 30)}, {2, 1});
    TextLine tall = TextLine::create(s);
    EXPECT_NEAR(tall.typographicBounds().ascent, 40, 1e-3);
    EXPECT_NEAR(tall.typographicBounds().descent, 5, 1e-3);
    Framesetter framesetter(s);
    EXPECT_NEAR(framesetter.suggestFrameSize({}, {500, floatMax}).height, 45, 1e-3);
}

TEST(LayoutEngineTest, RunDelegatesAreAskedAtEveryLayout)
{
    double width = 10;
    AttributedString s("x\uFFFC", {.font = Font::system(12)});
    s.addAttributes({.runDelegate = std::make_shared<RunDelegate>([&] {
        return RunDelegate::Metrics{8, 2, width};
    })},
        {1, 1});
    EXPECT_NEAR(TextLine::create(s).runs()[1].bounds.width, 10, 1e-3);
    width = 25;
    EXPECT_NEAR(TextLine::create(s).runs()[1].bounds.width, 25, 1e-3);
}

TEST(LayoutEngineTest, HitTestingFindsTheIndexUnderAPoint)
{
    Font font = Font::system(20);
    // Ten ideographs of 20 points on lines of 100: five per line.
    TextLayout layout("一二三四五六七八九十", font, {.width = 100});
    ASSERT_EQ(layout.lineCount(), 2u);
    double lineHeight = font.lineHeight();
    EXPECT_EQ(layout.characterIndexAt({5, 5}), 0u);
    EXPECT_EQ(layout.characterIndexAt({45, 5}), 2u);
    EXPECT_EQ(layout.characterIndexAt({99, lineHeight + 1}), 9u);
    EXPECT_EQ(layout.characterIndexAt({45, 3 * lineHeight}), std::nullopt);
    EXPECT_EQ(layout.characterIndexAt({150, 5}), std::nullopt);
    // Caret positions: the nearer edge of the character.
    const TextLine& first = layout.lines()[0];
    EXPECT_EQ(first.stringIndexForPosition({49, 0}), 2u);
    EXPECT_EQ(first.stringIndexForPosition({51, 0}), 3u);
    EXPECT_EQ(first.stringIndexForPosition({500, 0}), 5u);
    EXPECT_EQ(layout.closestIndexTo({500, 500}), 10u);
    EXPECT_DOUBLE_EQ(first.offsetForStringIndex(3), 60);
    // Surrogate pairs count two units.
    TextLine pairs = TextLine::create(AttributedString("a\U0001F600b", {.font = font}));
    EXPECT_EQ(pairs.stringRange(), (Range{0, 4}));
    EXPECT_EQ(pairs.characterIndexAtOffset(pairs.offsetForStringIndex(3) + 1), 3u);
    // Boxes of a range, one per line.
    std::vector<Rect> rects = layout.rectsForRange({3, 4});
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].x(), 60, 1e-6);
    EXPECT_NEAR(rects[0].width(), 40, 1e-6);
    EXPECT_NEAR(rects[1].width(), 40, 1e-6);
    EXPECT_NEAR(rects[1].y(), lineHeight, 1e-6);
}

TEST(LayoutEngineTest, FramesHaveUpwardLineOriginsAndKeepTheLinesThatFit)
{
    Font font = Font::system(15);
    double lineHeight = font.lineHeight();
    AttributedString s("第一行文字\n第二行文字\n第三行文字", {.font = font});
    Framesetter framesetter(s);
    Range fit;
    Size size = framesetter.suggestFrameSize({}, {200, floatMax}, &fit);
    EXPECT_NEAR(size.height, 3 * lineHeight, 1e-6);
    EXPECT_NEAR(size.width, 75, 1e-6);
    EXPECT_EQ(fit, (Range{0, s.length()}));
    // A frame of the suggested size (made from the layout the framesetter kept) equals a fresh one.
    TextFrame full = framesetter.createFrame({}, {0, 0, 200, size.height});
    EXPECT_EQ(full.lines().size(), 3u);
    EXPECT_EQ(full.lineOrigins(), Framesetter(s).createFrame({}, {0, 0, 200, size.height}).lineOrigins());
    // Only two lines fit 40 points.
    Size limited = framesetter.suggestFrameSize({}, {200, 40}, &fit);
    EXPECT_NEAR(limited.height, 2 * lineHeight, 1e-6);
    EXPECT_EQ(fit, (Range{0, 12}));
    TextFrame frame = framesetter.createFrame({}, {0, 0, 200, 40});
    ASSERT_EQ(frame.lines().size(), 2u);
    EXPECT_EQ(frame.visibleStringRange(), (Range{0, 12}));
    std::vector<Point> origins = frame.lineOrigins();
    EXPECT_NEAR(origins[0].y, 40 - font.ascender(), 1e-6);
    EXPECT_NEAR(origins[0].y - origins[1].y, lineHeight, 1e-6);
    // Line ranges include their line break.
    EXPECT_EQ(frame.lines()[0].stringRange(), (Range{0, 6}));
    // A range of the string: indexes stay those of the whole string.
    TextFrame tail = framesetter.createFrame({6, 0}, {0, 0, 200, 100});
    ASSERT_EQ(tail.lines().size(), 2u);
    EXPECT_EQ(tail.lines()[0].stringRange(), (Range{6, 6}));
    EXPECT_EQ(tail.lines()[1].runs()[0].stringRange, (Range{12, 5}));
    // Nothing fits a frame lower than one line.
    EXPECT_TRUE(framesetter.createFrame({}, {0, 0, 200, 10}).lines().empty());
    EXPECT_EQ(Framesetter(AttributedString()).suggestFrameSize({}, {200, floatMax}), (Size{0, 0}));
}

TEST(LayoutEngineTest, ParagraphStylesOfTheEngine)
{
    Font font = Font::system(15);
    std::string text = "一二三四五六七八九十";
    auto styled = [&](ParagraphStyle style) { return AttributedString(text, {.font = font, .paragraphStyle = style}); };
    // Line spacing goes between lines.
    Size spaced = Framesetter(styled({.lineSpacing = 2})).suggestFrameSize({}, {100, floatMax});
    EXPECT_NEAR(spaced.height, 2 * font.lineHeight() + 2, 1e-3);
    // Clipping and truncation keep each paragraph on one line.
    TextFrame clipped = Framesetter(styled({.lineBreakMode = LineBreakMode::Clip})).createFrame({}, {0, 0, 100, 100});
    ASSERT_EQ(clipped.lines().size(), 1u);
    EXPECT_FALSE(clipped.lines()[0].isTruncated());
    TextFrame cut
        = Framesetter(styled({.lineBreakMode = LineBreakMode::TruncateTail})).createFrame({}, {0, 0, 100, 100});
    ASSERT_EQ(cut.lines().size(), 1u);
    EXPECT_EQ(cut.lines()[0].text(), "一二三四五…");
    // Alignment moves the line origins.
    TextFrame centred = Framesetter(
        AttributedString("一二", {.font = font, .paragraphStyle = ParagraphStyle{.alignment = TextAlignment::Center}}))
                            .createFrame({}, {0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(centred.lineOrigin(0).x, 35);
    // Kerning adds space between characters.
    AttributedString kerned(text, {.font = font, .kern = 1});
    EXPECT_NEAR(TextLine::create(kerned).width(), 150 + 9, 1e-3);
}

TEST(LayoutEngineTest, RunsFollowTheAttributes)
{
    auto link = std::make_shared<int>(1);
    AttributedString s("点击这里查看", {.font = Font::system(15)});
    s.addAttributes({.foregroundColor = Color::rgb(0, 91, 255)}, {2, 2});
    s.addAttribute("LumoTextRunAttributedName", link, {2, 2});
    TextLine line = TextLine::create(s);
    ASSERT_EQ(line.runs().size(), 3u);
    const GlyphRun& run = line.runs()[1];
    EXPECT_EQ(run.stringRange, (Range{2, 2}));
    EXPECT_EQ(run.attributes.customValue("LumoTextRunAttributedName")->object<int>(), link);
    EXPECT_DOUBLE_EQ(run.x, 30);
    EXPECT_DOUBLE_EQ(run.bounds.width, 30);
    EXPECT_NEAR(run.bounds.ascent, Font::system(15).ascender(), 1e-9);
    EXPECT_NEAR(run.bounds.descent, -Font::system(15).descender(), 1e-9);
}

TEST(LayoutEngineTest, TruncatedLinesAndPenOffsets)
{
    Font font = Font::system(10);
    AttributedString s("一二三四五六七八九十", {.font = font, .foregroundColor = Color::rgb(51, 51, 51)});
    TextLine line = TextLine::create(s);
    EXPECT_DOUBLE_EQ(line.width(), 100);
    EXPECT_DOUBLE_EQ(line.penOffsetForFlush(0.5, 120), 10);
    EXPECT_DOUBLE_EQ(line.penOffsetForFlush(1, 120), 20);
    EXPECT_DOUBLE_EQ(line.penOffsetForFlush(1, 80), 0);
    // A line that fits comes back as it is.
    EXPECT_FALSE(line.truncated(100, TruncationType::End)->isTruncated());
    std::optional<TextLine> end = line.truncated(55, TruncationType::End);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->text(), "一二三四…");
    EXPECT_LE(end->width(), 55);
    // The default token wears the attributes of the text.
    EXPECT_EQ(end->runs().back().attributes.foregroundColor, Color::rgb(51, 51, 51));
    // A token of one's own, and none when not even the token fits.
    TextLine token = TextLine::create(AttributedString("...", {.font = font}));
    EXPECT_EQ(line.truncated(55, TruncationType::End, token)->text(), "一二三四...");
    EXPECT_FALSE(line.truncated(5, TruncationType::End).has_value());
}

} // namespace
