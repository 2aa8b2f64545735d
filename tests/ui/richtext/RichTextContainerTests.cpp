// The rich-text layout model: storages applied to a text, heights, line limits, rectangles of
// storage runs and their hit tests, and the attribute toolbox.
#include "ui/richtext/LumoDrawStorage.h"
#include "ui/richtext/LumoLinkStorage.h"
#include "ui/richtext/LumoTextAttachment.h"
#include "ui/richtext/LumoTextContainer.h"
#include "ui/richtext/LumoViewStorage.h"
#include "ui/richtext/NSMutableAttributedStringCoreText.h"

#include "platform/graphics/Framesetter.h"
#include "platform/kit/View.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

using graphics::AttributedString;
using graphics::Color;
using graphics::Range;

namespace {

// Lays out short texts in a LumoTextContainer and checks the attributed string, the heights and
// the rectangles that come out. Storages added to a container wait until a layout, which applies
// them in order of range: a draw storage swaps its range for one placeholder character, a link
// colours and marks its own. Ranges are given in terms of the original text, and realRange tells
// where they ended up. The layout then builds the frame and the tables of run rectangles, which
// drawing and hit tests read. Changing the text drops all of it.
constexpr double kWidth = 300;

// The range counts characters of the text as given, before other storages have shortened it.
std::shared_ptr<LumoDrawStorage> drawStorage(Range range, graphics::Size size = {20, 20})
{
    auto storage = std::make_shared<LumoDrawStorage>();
    storage->setRange(range);
    storage->setSize(size);
    return storage;
}

// The character at index i is i % 10, so a piece of the text tells where it stood before
// replacements moved it.
std::string digits(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + i % 10);
    return text;
}

// Five short paragraphs, each on a line of its own.
constexpr const char* kFiveLines = "第一行\n第二行\n第三行\n第四行\n第五行";

// Works out the height apart from the container: the suggested height is rounded up and one point
// is added, so 57.2 gives 59. An empty range stands for the whole string.
std::int32_t expectedHeight(const AttributedString& string, Range range, double width)
{
    graphics::Framesetter framesetter(string);
    return static_cast<std::int32_t>(
        std::ceil(framesetter.suggestFrameSize(range, {width, LumoTextContainer::kUnlimitedHeight}).height) + 1);
}

// --- Applying storages ------------------------------------------------------------------------

TEST(RichTextContainerTest, DrawStoragesReplaceTheirRangesInTurn)
{
    LumoTextContainer container;
    container.setText(digits(40));
    // Eight characters become one, so each storage takes 7 out of the text. The second therefore
    // moves from 20 to 13, and 40 characters come down to 26.
    auto first = drawStorage({2, 8});
    auto second = drawStorage({20, 8});
    // Added out of order: they are applied by range.
    container.addTextStorageArray({second, first});
    container.createTextContainerWithTextWidth(kWidth);

    EXPECT_EQ(first->realRange(), (Range{2, 1}));
    EXPECT_EQ(second->fixRange(), (Range{13, 8}));
    EXPECT_EQ(second->realRange(), (Range{13, 1}));
    EXPECT_EQ(container.replaceStringNum(), 14);
    const AttributedString& text = *container.attString();
    EXPECT_EQ(text.length(), 26u);
    EXPECT_EQ(text.substringText({2, 1}), LumoDrawStorage::spaceReplaceString());
    EXPECT_EQ(text.substringText({0, 2}), "01");
    // These were characters 10 to 19, the stretch between the two replaced ranges.
    EXPECT_EQ(text.substringText({3, 10}), "0123456789");
    // Applied storages have moved from the waiting list to textStorages, in order of range and not
    // of adding.
    ASSERT_EQ(container.textStorages().size(), 2u);
    EXPECT_EQ(container.textStorages()[0], first);
    EXPECT_TRUE(container.textStorageArray().empty());
    EXPECT_EQ(container.drawRectDictionary().size(), 2u);
    EXPECT_FALSE(container.existLinkRectDictionary());

    // A second layout of the same text applies nothing again.
    container.resetFrameRef();
    container.createTextContainerWithTextWidth(kWidth);
    EXPECT_EQ(container.attString()->length(), 26u);
}

TEST(RichTextContainerTest, LinkIsWrittenOnTheGivenTextAndMovedByEarlierReplacements)
{
    LumoTextContainer container;
    container.setText(digits(12));
    auto link = std::make_shared<LumoLinkStorage>(Range{5, 3});
    container.addTextStorage(link);
    // Added after the link but earlier in the text, so it is applied first: 4 characters become 1
    // and the link moves from 5 to 2.
    container.addTextStorage(drawStorage({0, 4}));
    container.createTextContainerWithTextWidth(kWidth);

    EXPECT_EQ(link->realRange(), (Range{2, 3}));
    // Characters 5 to 7 of the given text ("567") now stand at 2 to 4, coloured and marked.
    const AttributedString& text = *container.attString();
    EXPECT_EQ(text.substringText({2, 3}), "567");
    for (std::size_t i = 2; i < 5; ++i) {
        graphics::TextAttributes attributes = text.attributesAt(i);
        EXPECT_EQ(attributes.foregroundColor, Color::rgb(0, 91, 255)) << i;
        EXPECT_EQ(LumoTextStorageProtocol::storageOf(attributes), link) << i;
    }
    // The first character after the link keeps the container's own colour, so the link colour does
    // not run over its end.
    EXPECT_EQ(text.attributesAt(5).foregroundColor, Color::rgb(51, 51, 51));
    EXPECT_EQ(link->textColor(), Color::rgb(0, 91, 255));
    ASSERT_EQ(container.linkRectDictionary().size(), 1u);
    // The run table holds the draw storage and the link, while the link table holds the link
    // alone.
    EXPECT_EQ(container.runRectDictionary().size(), 2u);
}

TEST(RichTextContainerTest, StoragesOutsideTheTextAreSkipped)
{
    LumoTextContainer container;
    container.setText(digits(10));
    // The text ends at 10, and this range starts inside it but ends at 13. A storage that fits
    // only in part is skipped whole, not shortened.
    auto link = std::make_shared<LumoLinkStorage>(Range{8, 5});
    auto draw = drawStorage({9, 4});
    auto farDraw = drawStorage({40, 2});
    // A null entry in the array is passed over too.
    container.addTextStorageArray({link, draw, farDraw, nullptr});
    container.createTextContainerWithTextWidth(kWidth);

    EXPECT_EQ(container.attString()->string(), digits(10));
    EXPECT_EQ(container.replaceStringNum(), 0);
    EXPECT_FALSE(container.existRunRectDictionary());
    EXPECT_GT(container.textHeight(), 0);
}

TEST(RichTextContainerTest, FixRangeMovesLeftOrShrinksOverAnEarlierReplacement)
{
    struct Case {
        Range range;
        std::int64_t removed;
        Range fixed;
    };
    // The count is what earlier replacements took out. {20, 8} with 7 gone starts at 13. {2, 6}
    // starts before the 4 removed characters are used up, so it stays at 2 and shrinks to 2; with
    // a length of 3 nothing is left, and it becomes notFound. A negative count changes nothing.
    const Case cases[] = {
        {{20, 8}, 7, {13, 8}},
        {{3, 2}, 0, {3, 2}},
        {{3, 2}, -4, {3, 2}},
        // Starts inside an earlier replacement: keeps its place, loses the removed count.
        {{2, 6}, 4, {2, 2}},
        {{2, 3}, 4, {Range::notFound, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LumoDrawStorage::fixRange(c.range, c.removed), c.fixed) << c.range.location << "/" << c.removed;
}

TEST(RichTextContainerTest, AppendedStoragesEnterTheTextAtOnce)
{
    LumoTextContainer container;
    container.setText("答案：");
    // No range is needed for appending: the storage goes to the end of the text, which is 3 here,
    // and the link follows at 4.
    auto draw = drawStorage({}, {30, 30});
    auto link = std::make_shared<LumoLinkStorage>(std::string("查看"));
    container.appendTextStorageArray({draw, link});

    EXPECT_EQ(draw->realRange(), (Range{3, 1}));
    EXPECT_EQ(link->realRange(), (Range{4, 2}));
    // Appending changes text() itself, before a layout has been made.
    EXPECT_EQ(container.text(), std::string("答案：") + LumoDrawStorage::spaceReplaceString() + "查看");
    EXPECT_EQ(container.attString()->attributesAt(4).foregroundColor, Color::rgb(0, 91, 255));
    container.createTextContainerWithTextWidth(kWidth);
    ASSERT_EQ(container.drawRectDictionary().size(), 1u);
    // The box and the character spacing after it.
    EXPECT_NEAR(container.drawRectDictionary()[0].rect.width(), 30 + container.characterSpacing(), 1e-6);
    EXPECT_EQ(container.linkRectDictionary().size(), 1u);
}

TEST(RichTextContainerTest, NewTextForgetsEveryStorage)
{
    LumoTextContainer container;
    container.setText(digits(20));
    container.addTextStorage(drawStorage({2, 4}));
    container.createTextContainerWithTextWidth(kWidth);
    ASSERT_TRUE(container.existDrawRectDictionary());

    // Ranges belong to the text they were given for, so the storages, the count of replaced
    // characters, the rectangles and the frame go with the old one.
    container.setText(digits(5));
    EXPECT_FALSE(container.existRunRectDictionary());
    EXPECT_TRUE(container.textStorages().empty());
    EXPECT_EQ(container.replaceStringNum(), 0);
    EXPECT_FALSE(container.frameRef());
}

// --- Heights and line limits ------------------------------------------------------------------

TEST(RichTextContainerTest, HeightIsTheSuggestedHeightRaisedPlusOne)
{
    LumoTextContainer container;
    container.setText("学习是一件快乐的事情，每天进步一点点，坚持下去就会看到成果。");
    AttributedString laid = container.createAttributedString();
    // With null in place of a framesetter, the container measures its own text. No layout has to
    // come first.
    std::int32_t height = container.getHeightWithFramesetter(nullptr, 120);
    EXPECT_EQ(height, expectedHeight(laid, {}, 120));
    EXPECT_GT(height, 40); // several lines at 120 points

    container.createTextContainerWithTextWidth(120);
    EXPECT_EQ(container.textHeight(), height);
    // The frame is as high as the returned height, the extra point included.
    EXPECT_EQ(container.frameRef()->rect(), (graphics::Rect{0, 0, 120, static_cast<double>(height)}));

    struct Case {
        const char* name;
        const char* text;
        double width;
    };
    const Case zero[] = {{"zero width", "文字", 0}, {"negative width", "文字", -5}, {"empty text", "", 100}};
    for (const Case& c : zero) {
        LumoTextContainer other;
        other.setText(c.text);
        EXPECT_EQ(other.getHeightWithFramesetter(nullptr, c.width), 0) << c.name;
    }
    // No text was ever set, which differs from the empty text above but gives 0 as well.
    LumoTextContainer none;
    EXPECT_EQ(none.getHeightWithFramesetter(nullptr, 100), 0);
}

TEST(RichTextContainerTest, LineLimitBoundsHeightAndRectangles)
{
    LumoTextContainer container;
    container.setText(kFiveLines);
    // One draw storage on line 2 (characters 4 to 6), one on line 4.
    auto onSecond = drawStorage({5, 1}, {10, 10});
    auto onFourth = drawStorage({13, 1}, {10, 10});
    container.addTextStorageArray({onSecond, onFourth});
    container.setNumberOfLines(2);
    container.createTextContainerWithTextWidth(kWidth);

    AttributedString laid = *container.attString();
    graphics::Framesetter framesetter(laid);
    // Laid out with no limit, to learn where the second line ends; the container's height must
    // then be that of the characters up to there.
    auto frame = framesetter.createFrame({}, {0, 0, kWidth, LumoTextContainer::kUnlimitedHeight});
    ASSERT_EQ(frame.lines().size(), 5u);
    EXPECT_EQ(container.textHeight(), expectedHeight(laid, {0, frame.lines()[1].stringRange().end()}, kWidth));
    EXPECT_LT(container.textHeight(), expectedHeight(laid, {}, kWidth));
    ASSERT_EQ(container.drawRectDictionary().size(), 1u);
    EXPECT_EQ(container.drawRectDictionary()[0].storage, onSecond);
}

TEST(RichTextContainerTest, ViewCutOffByALineLimitLeavesTheLabel)
{
    auto label = std::make_shared<kit::View>(kit::Rect{0, 0, kWidth, 200});
    auto field = std::make_shared<kit::View>(kit::Rect{0, 0, 40, 16});
    auto onThird = std::make_shared<LumoViewStorage>();
    // The storage takes its size from the view, so setSize is not called.
    onThird->setView(field);
    onThird->setRange({9, 1});
    EXPECT_EQ(onThird->size(), (graphics::Size{40, 16}));

    LumoTextContainer container;
    container.setText(kFiveLines);
    container.addTextStorage(drawStorage({1, 1}, {10, 10}));
    container.addTextStorage(onThird);
    container.createTextContainerWithTextWidth(kWidth);
    ASSERT_EQ(container.runRectDictionary().size(), 2u);
    container.enumerateDrawRectDictionaryUsingBlock([&](const auto& storage, const graphics::Rect& rect) {
        // The owner must be known before the storage is drawn, because drawing is what puts the
        // view into it. Plain draw storages have no owner and are passed over.
        if (auto* view = dynamic_cast<LumoViewStorageProtocol*>(storage.get()))
            view->setOwnerView(label.get());
        // The cast to a reference throws for a storage that cannot be drawn, so the table must
        // hold draw storages alone.
        dynamic_cast<LumoDrawStorageProtocol&>(*storage).drawStorageWithRect(rect);
    });
    ASSERT_EQ(field->superview(), label.get());

    container.setNumberOfLines(2);
    // Drops the frame made without a limit, so that the next call lays out two lines.
    container.resetFrameRef();
    container.createTextContainerWithTextWidth(kWidth);
    EXPECT_EQ(container.runRectDictionary().size(), 1u);
    // The layout itself takes the view out of the label. No drawing call follows that could do it,
    // and without this step the field would stay on screen with no text around it.
    EXPECT_EQ(field->superview(), nullptr);
}

TEST(RichTextContainerTest, LatinWordsWrapWholeBetweenPicturesUnlessWrappingByCharacter)
{
    // A comment with four pictures (draw storages over its codes), laid out at a range of
    // widths: word wrapping (0) breaks "Well done" only at its space and keeps "，" and "。" off
    // the start of a line; character wrapping (1) breaks inside the words at some widths.
    const std::string comment = "今天的课讲得真好[赞][赞]，我学到了很多[微笑]。Well done [heart] [abc]";
    // A Chinese character takes several bytes in UTF-8, so the size test leaves only ASCII. The
    // cast is needed because isalpha is undefined for negative values.
    auto isLetter = [](const std::string& c) {
        return c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0]));
    };
    const struct Case {
        std::uint8_t mode;
        bool cutsWords;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::size_t cuts = 0;
        // 81 widths, so that line ends fall on many different characters.
        for (double width = 200; width <= 360; width += 2) {
            // A new container for each width, because a layout uses up the storages and shortens
            // the text.
            LumoTextContainer container;
            container.setLineBreakMode(c.mode);
            container.setText(comment);
            // The ranges lie over [赞], [赞], [微笑] and [heart] in the text as given. [abc] has none
            // and stays text.
            container.addTextStorageArray(
                {drawStorage({8, 3}), drawStorage({11, 3}), drawStorage({21, 4}), drawStorage({36, 7})});
            container.createTextContainerWithTextWidth(width);
            const AttributedString& laid = *container.attString();
            // Guards the ranges above: the two [赞] take out 4 characters, so the placeholder for
            // [微笑] is at 17, between "多" and "。".
            ASSERT_EQ(laid.substringText({16, 8}), "多\uFFFC。Well ");
            const auto& lines = container.frameRef()->lines();
            ASSERT_GE(lines.size(), 2u) << width;
            // The last line must reach the end of the text, or missing lines would hide bad
            // breaks.
            EXPECT_EQ(lines.back().stringRange().end(), laid.length());
            // Starts at the second line, as the first has no character before it to compare with.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::size_t start = lines[i].stringRange().location;
                const std::string before = laid.substringText({start - 1, 1});
                const std::string after = laid.substringText({start, 1});
                const bool insideWord = isLetter(before) && isLetter(after);
                cuts += insideWord ? 1 : 0;
                if (!c.cutsWords) {
                    EXPECT_FALSE(insideWord) << width << ": " << before << "|" << after;
                    EXPECT_NE(after, "，") << width;
                    EXPECT_NE(after, "。") << width;
                }
            }
        }
        // Word wrapping must give no cut at all. Character wrapping must give at least one over
        // the 81 widths, which also proves that the check can see a cut.
        EXPECT_EQ(cuts > 0, c.cutsWords);
    }
}

// --- Attributes -------------------------------------------------------------------------------

TEST(RichTextContainerTest, SmallStorageIsCentredTallOneKeepsItsAlignment)
{
    graphics::Font font = graphics::Font::system(15);
    // The descender is negative, so this is the full height of the font. It has to exceed 12, or
    // the first two cases would not be small storages.
    ASSERT_GT(font.ascender() - font.descender(), 12);
    struct Case {
        double height;
        std::uint64_t alignment;
        std::uint64_t expected;
    };
    // A storage lower than the font is switched to alignment 1, whatever was asked for; one of 40
    // points keeps what it was given.
    const Case cases[] = {{12, 0, 1}, {12, 2, 1}, {40, 0, 0}, {40, 2, 2}};
    for (const Case& c : cases) {
        LumoTextContainer container;
        container.setText("填空题目");
        auto storage = drawStorage({1, 1}, {12, c.height});
        storage->setDrawAlignment(c.alignment);
        container.addTextStorage(storage);
        container.createTextContainerWithTextWidth(kWidth);
        // Read after the layout, which is what overwrites the alignment of a small storage.
        EXPECT_EQ(storage->drawAlignment(), c.expected) << c.height << "/" << c.alignment;
        // The run's box is as high as the object, wherever it sits.
        ASSERT_EQ(container.drawRectDictionary().size(), 1u);
        EXPECT_NEAR(container.drawRectDictionary()[0].rect.height(), c.height, 1e-6);
    }
}

TEST(RichTextContainerTest, RunMetricsFollowTheAlignment)
{
    LumoDrawStorage storage;
    storage.setSize({30, 40});
    storage.setMargin({2, 3, 4, 5});
    // The descent is passed in as the font gives it, below zero, and is kept as a positive number.
    storage.setTextfontAscent(16, -4);
    EXPECT_EQ(storage.fontDescent(), 4);
    // Margins go top, left, bottom, right: the width is 30 + 3 + 5 = 38, and the height h is 40 +
    // 2 + 4 = 46.
    EXPECT_EQ(storage.getDrawRunWidth(), 38);
    struct Case {
        std::uint64_t alignment;
        double ascent;
        double descent;
    };
    // h = 46, A = 16, D = 4.
    const Case cases[] = {{0, 42, 4}, {1, 29, 17}, {2, 16, 30}, {7, 0, 0}};
    // Alignment 0 stands the box on the font's descent: 46 - 4 = 42 above the baseline. Alignment
    // 2 hangs it from the ascent: 46 - 16 = 30 below. Alignment 1 puts both middles together: 23 +
    // (16 - 4) / 2 = 29 above and 17 below. A value outside these gives 0 for both.
    for (const Case& c : cases) {
        storage.setDrawAlignment(c.alignment);
        EXPECT_DOUBLE_EQ(storage.getDrawRunAscentHeight(), c.ascent) << c.alignment;
        EXPECT_DOUBLE_EQ(storage.getDrawRunDescentHeight(), c.descent) << c.alignment;
    }
}

TEST(RichTextContainerTest, SameFontObjectKeepsTheFrameEqualNewOneResetsIt)
{
    LumoTextContainer container;
    auto font = std::make_shared<const graphics::Font>(graphics::Font::system(18));
    container.setFont(font);
    container.setText("字体");
    container.createTextContainerWithTextWidth(kWidth);
    ASSERT_TRUE(container.frameRef());

    container.setFont(font);
    EXPECT_TRUE(container.frameRef());
    // A null font is ignored: the old font stays and the frame with it.
    container.setFont(nullptr);
    EXPECT_TRUE(container.frameRef());
    // Equal in value but a new object. Fonts are compared by pointer, so callers that build a font
    // for each call lose the frame each time.
    container.setFont(std::make_shared<const graphics::Font>(graphics::Font::system(18)));
    EXPECT_FALSE(container.frameRef());
    // The height goes with the frame, so it must not be read again before the next layout.
    EXPECT_EQ(container.textHeight(), 0);
    EXPECT_EQ(container.attString()->attributesAt(0).font, graphics::Font::system(18));
}

TEST(RichTextContainerTest, TailTruncationWritesTheWrappingOfTheLineCount)
{
    struct Case {
        std::int64_t lines;
        std::uint8_t mode;
        graphics::LineBreakMode written;
    };
    // Mode 4 is not written as such: with one line it becomes wrapping by character, and with
    // several or no limit (0) wrapping by word. Other modes pass through as they are, and
    // lineBreakMode() still reports the mode that was set.
    const Case cases[] = {
        {1, 4, graphics::LineBreakMode::CharWrap},
        {3, 4, graphics::LineBreakMode::WordWrap},
        {0, 4, graphics::LineBreakMode::WordWrap},
        {1, 2, graphics::LineBreakMode::Clip},
        {3, 5, graphics::LineBreakMode::TruncateMiddle},
    };
    for (const Case& c : cases) {
        LumoTextContainer container;
        container.setText("一段文字");
        // Both setters come after the text, so they have to rewrite the paragraph style of a
        // string that already exists.
        container.setNumberOfLines(c.lines);
        container.setLineBreakMode(c.mode);
        auto style = container.attString()->attributesAt(0).paragraphStyle;
        ASSERT_TRUE(style);
        EXPECT_EQ(style->lineBreakMode, c.written) << c.lines << "/" << int(c.mode);
        EXPECT_EQ(container.lineBreakMode(), c.mode);
    }
}

TEST(RichTextContainerTest, CharacterSpacingWritesKerning)
{
    LumoTextContainer container;
    container.setText("间距");
    // The spacing is 1 unless set otherwise.
    EXPECT_EQ(container.attString()->attributesAt(1).kern, 1.0);
    container.setCharacterSpacing(0);
    EXPECT_EQ(container.attString()->attributesAt(1).kern, 0.0);
    // Spacings above 127 stay positive.
    container.setCharacterSpacing(200);
    EXPECT_EQ(container.attString()->attributesAt(1).kern, 200.0);

    LumoTextContainer none;
    // Set before the text, a spacing of 0 leaves the kerning out altogether. Set afterwards, as
    // above, it must write 0.0 to undo the value already there.
    none.setCharacterSpacing(0);
    none.setText("间距");
    EXPECT_FALSE(none.attString()->attributesAt(1).kern);
}

TEST(RichTextContainerTest, TextIsBuiltWithTheContainerAttributes)
{
    LumoTextContainer container;
    // Here 2 is centred and 1 is right, as the alignment table in the toolbox test shows.
    container.setTextAlignment(2);
    container.setText("居中");
    graphics::TextAttributes attributes = container.attString()->attributesAt(0);
    EXPECT_EQ(attributes.font, graphics::Font::system(15));
    EXPECT_EQ(attributes.foregroundColor, Color::rgb(51, 51, 51));
    ASSERT_TRUE(attributes.paragraphStyle);
    EXPECT_EQ(attributes.paragraphStyle->alignment, graphics::TextAlignment::Center);
    EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 2);

    // Setters called after the text write into the existing string, so no new text has to be set.
    container.setTextColor(Color::rgb(255, 0, 0));
    container.setLinesSpacing(6);
    attributes = container.attString()->attributesAt(1);
    EXPECT_EQ(attributes.foregroundColor, Color::rgb(255, 0, 0));
    EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 6);

    // An attributed text keeps its own attributes.
    container.setAttributedText(AttributedString("外来", {.foregroundColor = Color::rgb(0, 128, 0)}));
    attributes = container.attString()->attributesAt(0);
    EXPECT_EQ(attributes.foregroundColor, Color::rgb(0, 128, 0));
    EXPECT_FALSE(attributes.font);
}

// --- Hit tests --------------------------------------------------------------------------------

TEST(RichTextContainerTest, HitTestsFlipTheRectanglesAndLeaveOutMargins)
{
    auto link = std::make_shared<LumoLinkStorage>(Range{0, 1});
    auto draw = drawStorage({1, 1});
    draw->setMargin({2, 5, 2, 5});
    // y-up rectangles in a view 100 points high: both span y 70 to 80 of the view.
    LumoTextContainer::RectTable table{{{10, 20, 30, 10}, link}, {{50, 20, 30, 10}, draw}};
    struct Case {
        graphics::Point point;
        std::shared_ptr<LumoTextStorageProtocol> hit;
    };
    const Case cases[] = {
        {{12, 75}, link},
        {{12, 25}, nullptr}, // the unflipped place
        {{52, 75}, nullptr}, // in the draw storage's left margin
        {{56, 71}, nullptr}, // in its top margin
        {{56, 73}, draw},
        {{74, 77}, draw},
        {{76, 75}, nullptr}, // in its right margin
    };
    for (const Case& c : cases) {
        std::shared_ptr<LumoTextStorageProtocol> hit;
        bool found = LumoTextContainer::enumerateRunRect(
            table, c.point, 100, [&](const LumoTextContainer::Storage& storage) { hit = storage; });
        // The return value and the callback must agree: a miss returns false and leaves hit null.
        EXPECT_EQ(found, c.hit != nullptr) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit, c.hit) << c.point.x << "," << c.point.y;
    }
    // The callback may be left out when only the answer counts.
    EXPECT_FALSE(LumoTextContainer::enumerateRunRect({}, {12, 75}, 100));
}

TEST(RichTextContainerTest, RunRectanglesHitTheirStorageInTheView)
{
    LumoTextContainer container;
    container.setText("点击这里查看详情");
    auto link = std::make_shared<LumoLinkStorage>(Range{2, 2});
    container.addTextStorage(link);
    // Takes the area's height as given instead of measuring it, so the place of the first line is
    // known.
    container.createTextContainerWithContentSize({kWidth, 60});
    ASSERT_EQ(container.linkRectDictionary().size(), 1u);
    graphics::Rect rect = container.linkRectDictionary()[0].rect;
    // The first line sits at the top of a 60-point area: its run is near y = 60 (y-up).
    EXPECT_GT(rect.maxY(), 50);
    // Turns the middle of the run into view coordinates, which count from the top: a run at y = 52
    // in the frame lies at 8 in the view.
    graphics::Point inView{rect.midX(), 60 - rect.midY()};
    EXPECT_TRUE(container.enumerateLinkRectContainPoint(inView, 60));
    EXPECT_TRUE(container.enumerateRunRectContainPoint(inView, 60));
    // The same point without the flip lands near the bottom of the view, where no text is.
    EXPECT_FALSE(container.enumerateRunRectContainPoint({rect.midX(), rect.midY()}, 60));
}

// --- The attribute toolbox --------------------------------------------------------------------

TEST(RichTextAttributesTest, ToolboxWritesOverRangesAndIgnoresWhatDoesNotFit)
{
    using Tool = NSMutableAttributedStringCoreText;
    AttributedString text("abcdef", {.underlineColor = Color::rgb(1, 2, 3)});
    Tool::addAttributeTextColor(text, Color::rgb(9, 9, 9), {1, 2});
    // A missing colour is no request to clear: the colour written above stays.
    Tool::addAttributeTextColor(text, std::nullopt, {0, 6});
    // The range would end at 9 in a text of 6. It is refused as a whole and not cut to fit, so
    // character 4 stays uncoloured.
    Tool::addAttributeTextColor(text, Color::rgb(7, 7, 7), {4, 5});
    EXPECT_EQ(text.attributesAt(1).foregroundColor, Color::rgb(9, 9, 9));
    EXPECT_FALSE(text.attributesAt(0).foregroundColor);
    EXPECT_FALSE(text.attributesAt(4).foregroundColor);

    Tool::addAttributeCharacterSpacing(text, 300, {0, 1});
    EXPECT_EQ(text.attributesAt(0).kern, 300.0);

    // Style and modifier are joined bit by bit: 1 | 0x0200 = 0x0201. The old underline colour is
    // removed over this range, and character 3, just outside it, keeps its own.
    Tool::addAttributeUnderlineStyle(text, 1, 0x0200, {0, 3});
    EXPECT_EQ(text.attributesAt(0).underlineStyle, 0x0201);
    EXPECT_FALSE(text.attributesAt(0).underlineColor);
    EXPECT_EQ(text.attributesAt(3).underlineColor, Color::rgb(1, 2, 3));
    // Style 0 drops the colour and writes no style.
    Tool::addAttributeUnderlineStyle(text, 0, 0, {3, 1});
    EXPECT_FALSE(text.attributesAt(3).underlineStyle);
    EXPECT_FALSE(text.attributesAt(3).underlineColor);

    graphics::Font font = graphics::Font::boldSystem(20);
    // Without a range the font goes over the whole text, which is why the last character is
    // checked. The null font that follows changes nothing.
    Tool::addAttributeFont(text, &font);
    Tool::addAttributeFont(text, nullptr);
    EXPECT_EQ(text.attributesAt(5).font, font);

    struct Case {
        std::uint8_t alignment;
        graphics::TextAlignment expected;
    };
    const Case alignments[] = {{0, graphics::TextAlignment::Left}, {1, graphics::TextAlignment::Right},
        {2, graphics::TextAlignment::Center}, {3, graphics::TextAlignment::Justified}};
    for (const Case& c : alignments) {
        // The last two arguments are the line spacing and the line break mode. Each call replaces
        // the style of the one before.
        Tool::addAttributeAlignmentStyle(text, c.alignment, 3, 1);
        auto style = text.attributesAt(2).paragraphStyle;
        ASSERT_TRUE(style);
        EXPECT_EQ(style->alignment, c.expected) << int(c.alignment);
        EXPECT_EQ(style->lineSpacing, 3);
        EXPECT_EQ(style->lineBreakMode, graphics::LineBreakMode::CharWrap);
    }
}

TEST(RichTextAttributesTest, AttachmentIsASquareBelowTheBaseline)
{
    LumoTextAttachment attachment;
    // The box starts 2 points below the baseline.
    EXPECT_EQ(attachment.attachmentBoundsForLineFragment(19), (graphics::Rect{0, -2, 15, 15}));
}

} // namespace
