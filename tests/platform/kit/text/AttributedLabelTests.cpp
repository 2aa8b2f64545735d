// The attributed label: the label's attributes under the text, links with their three
// attribute sets, taps reaching the delegate, insets, lines and truncation, and its size.
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextFrame.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/AttributedLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;
using namespace kit::testing;
using graphics::AttributedString;
using graphics::Color;
using graphics::Font;
using graphics::Range;

namespace {

// Keeps the full result of every selected link, so a test can compare its range and content and
// not only count the taps.
class RecordingDelegate : public AttributedLabelDelegate {
public:
    void attributedLabelDidSelectLink(AttributedLabel&, const TextCheckingResult& result) override
    {
        results.push_back(result);
    }
    std::vector<TextCheckingResult> results;
};

// Records what the label hands to the hook after drawing a frame.
class HookedLabel : public AttributedLabel {
public:
    using AttributedLabel::AttributedLabel;
    struct Call {
        std::size_t lines;
        Rect rect;
    };
    std::vector<Call> calls;

protected:
    void drawFrameDidEnd(const graphics::TextFrame& frame, const Rect& rect, graphics::Context&) override
    {
        // Notes the number of lines in the frame actually drawn, which can be smaller than the
        // number the whole text would need.
        calls.push_back({frame.lines().size(), rect});
    }
};

// A label that replaces the common set-up with its own.
class OwnSetUpLabel : public AttributedLabel {
public:
    // The tag argument selects the constructor that leaves out the common set-up, so the line
    // spacing is the only setting made here.
    OwnSetUpLabel() : AttributedLabel(Rect{}, ReplaceSetUp{}) { setLineSpacing(3); }
};

double lineHeight(const Font& font) { return font.lineHeight(); }

class AttributedLabelTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 480});
        // The width of 200 and the font size of 16 set below are what the tap positions and
        // measured widths in the tests rely on.
        label = std::make_shared<AttributedLabel>(Rect{10, 20, 200, 60});
        label->setFont(Font::system(16));
        root->view()->addSubview(label);
    }

    // The label drawn alone, at scale 1, over transparency.
    std::unique_ptr<graphics::BitmapContext> render(View& view)
    {
        auto context = std::make_unique<graphics::BitmapContext>(view.bounds().size, 1);
        // Calls the drawing method directly, without the window, so at scale 1 a pixel column
        // equals an x position in the label itself.
        view.drawRect(*context, view.bounds());
        return context;
    }

    // Looks at columns from `from` up to but not including `to`. Faint glyph edges count as ink
    // too, since everything undrawn has zero alpha. An empty range gives false.
    static bool inkInColumns(const graphics::BitmapContext& context, int from, int to)
    {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < context.pixelHeight(); ++y)
                if (context.pixelAt(x, y).alpha > 0)
                    return true;
        return false;
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<AttributedLabel> label;
};

TEST_F(AttributedLabelTest, CommonSetUpRunsInEveryConstructorAndASubclassReplacesIt)
{
    // One label from each ordinary constructor, so a constructor that forgets the common set-up
    // shows up here.
    for (const auto& made : {std::make_shared<AttributedLabel>(), std::make_shared<AttributedLabel>(Rect{0, 0, 50, 20})}) {
        EXPECT_TRUE(made->isUserInteractionEnabled());
        EXPECT_FALSE(made->isMultipleTouchEnabled());
        EXPECT_EQ(made->lineHeightMultiple(), 1);
        EXPECT_EQ(made->textInsets(), EdgeInsets{});
        EXPECT_TRUE(made->links().empty());
        EXPECT_EQ(made->linkAttributes().underlineStyle, graphics::underline::single);
        EXPECT_TRUE(made->activeLinkAttributes().foregroundColor);
        EXPECT_TRUE(made->inactiveLinkAttributes().foregroundColor);
    }
    OwnSetUpLabel own;
    EXPECT_FALSE(own.isUserInteractionEnabled()); // the plain label's, not the common set-up's
    // No underline is set at all, since the link attributes are filled in by the set-up that this
    // class leaves out.
    EXPECT_FALSE(own.linkAttributes().underlineStyle);
    EXPECT_EQ(own.lineSpacing(), 3);
}

TEST_F(AttributedLabelTest, AttributedTextGetsTheLabelsAttributesUnderItsOwn)
{
    AttributedString text("red and plain");
    graphics::TextAttributes red;
    red.foregroundColor = Color::rgb(255, 0, 0);
    // The range is a start and a length: 0 and 3 cover the word "red" and nothing after it.
    text.addAttributes(red, {0, 3});
    label->setTextColor(Color::rgb(0, 0, 255));
    label->setTextAlignment(TextAlignment::Center);
    label->setLineSpacing(4);
    label->setText(text);
    // Set after the text: still applies.
    label->setFont(Font::system(20));

    const AttributedString drawn = label->drawnText();
    EXPECT_EQ(drawn.string(), "red and plain");
    EXPECT_EQ(drawn.attributesAt(0).foregroundColor, Color::rgb(255, 0, 0));
    EXPECT_EQ(drawn.attributesAt(5).foregroundColor, Color::rgb(0, 0, 255));
    // Index 0 lies in the red word and index 5 in the rest. The text brings only a colour of its
    // own, so font and paragraph style must come from the label at both places.
    for (std::size_t index : {0u, 5u}) {
        const auto attributes = drawn.attributesAt(index);
        EXPECT_EQ(attributes.font, Font::system(20));
        ASSERT_TRUE(attributes.paragraphStyle);
        EXPECT_EQ(attributes.paragraphStyle->alignment, TextAlignment::Center);
        EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 4);
    }
    // A plain text takes them too.
    label->setText("plain");
    // The font was set for the earlier text and has to survive the change. Setting a plain string
    // also drops the attributed one, which the next line checks.
    EXPECT_EQ(label->drawnText().attributesAt(0).font, Font::system(20));
    EXPECT_FALSE(label->attributedText());
}

TEST_F(AttributedLabelTest, LinksDrawWithTheirAttributeSetsAndOutOfRangeLinksAreSkipped)
{
    label->setText(AttributedString("see the link here"));
    graphics::TextAttributes normal;
    normal.underlineStyle = graphics::underline::single;
    normal.foregroundColor = Color::rgb(0, 0, 200);
    graphics::TextAttributes active;
    active.backgroundColor = Color::white(0.631);
    graphics::TextAttributes inactive;
    inactive.foregroundColor = Color::gray();
    inactive.underlineStyle = graphics::underline::none;
    label->setLinkAttributes(normal);
    label->setActiveLinkAttributes(active);
    label->setInactiveLinkAttributes(inactive);
    // Eight characters, "see the ", come before the word, so the range 8, 4 covers exactly "link".
    // The link takes the normal attribute set that was given to the label just before.
    label->addLinkWithReplacement({8, 4}, "link");
    // The text has 17 characters and this range would end at 15 + 40 = 55. The link stays in the
    // list, but drawing passes over it.
    label->addLinkWithReplacement({15, 40}, "past the end");
    ASSERT_EQ(label->links().size(), 2u);
    EXPECT_EQ(label->links()[0].attributes, normal);
    EXPECT_EQ(label->links()[0].result, TextCheckingResult::replacement({8, 4}, "link"));

    auto drawn = label->drawnText();
    EXPECT_EQ(drawn.attributesAt(8).underlineStyle, graphics::underline::single);
    EXPECT_EQ(drawn.attributesAt(8).foregroundColor, Color::rgb(0, 0, 200));
    // The active set, with its background, applies only while a link is touched.
    EXPECT_FALSE(drawn.attributesAt(8).backgroundColor);
    EXPECT_FALSE(drawn.attributesAt(7).underlineStyle);
    // Character 16 exists and lies inside the bad range, so this shows that such a link is skipped
    // entirely and not cut down to the part that fits.
    EXPECT_FALSE(drawn.attributesAt(16).underlineStyle); // the link past the end is not drawn
    render(*label); // and drawing it is no fault

    label->setLinksInactive(true);
    // Read again because the earlier value is a separate copy that does not follow the label's
    // state.
    drawn = label->drawnText();
    EXPECT_EQ(drawn.attributesAt(8).underlineStyle, graphics::underline::none);
    EXPECT_EQ(drawn.attributesAt(8).foregroundColor, Color::gray());
}

TEST_F(AttributedLabelTest, ATapOnALinkReachesTheDelegateWithItsResult)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    label->setDelegate(delegate);
    label->setText(AttributedString("link then plain text"));
    label->addLink(TextCheckingResult::replacement({0, 4}, "at->abc"));
    // In this text "plain" begins at character 10 and has five letters.
    label->addLink(TextCheckingResult::link({10, 5}, "https://example.org"));
    const double middle = label->bounds().height() / 2;

    // Off any link: nothing.
    EXPECT_TRUE(tap(*label, {190, middle}));
    // The tap itself was accepted, because the label takes touches anywhere in its bounds; only
    // the link lookup came up empty.
    EXPECT_TRUE(delegate->results.empty());

    // Inside the "p" of "plain".
    const double plainX = graphics::TextMeasurer::lineWidth("link then p", Font::system(16)) - 2;
    // The second point is the width of the text up to and including the "p", less 2 points, so it
    // falls on that letter whatever the font's exact metrics.
    const struct {
        Point point;
        TextCheckingResult expected;
    } cases[] = {
        {{6, middle}, TextCheckingResult::replacement({0, 4}, "at->abc")},
        {{plainX, middle}, TextCheckingResult::link({10, 5}, "https://example.org")},
    };
    for (const auto& c : cases) {
        delegate->results.clear();
        EXPECT_TRUE(tap(*label, c.point));
        ASSERT_EQ(delegate->results.size(), 1u);
        EXPECT_EQ(delegate->results[0], c.expected);
    }

    // Inactive links take no taps; a released delegate hears nothing.
    delegate->results.clear();
    label->setLinksInactive(true);
    tap(*label, {6, middle});
    EXPECT_TRUE(delegate->results.empty());
    label->setLinksInactive(false);
    // Drops the test's reference to the delegate while the label still has it set. There is no
    // recorder left to ask, so the last tap only has to run through without a fault.
    delegate.reset();
    tap(*label, {6, middle});
}

TEST_F(AttributedLabelTest, TheTouchedLinkIsActiveAndLeavingItCancelsTheTap)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    label->setDelegate(delegate);
    label->setText(AttributedString("link then plain text"));
    label->addLinkWithReplacement({0, 4}, "at->abc");
    const double middle = label->bounds().height() / 2;

    // The touch is built by hand because the link's state has to be checked between press, move
    // and release. Touch positions are given in window coordinates, hence the conversion from the
    // label's own.
    Touches touches{std::make_shared<Touch>(*window_, label.get(), label->convertPointTo({6, middle}, nullptr), 0, 1)};
    label->touchesBegan(touches);
    ASSERT_NE(label->activeLink(), nullptr);
    // The pressed link is drawn with the active set, here the default one from the common set-up.
    EXPECT_EQ(label->drawnText().attributesAt(1).backgroundColor, label->activeLinkAttributes().backgroundColor);
    touches[0]->update(TouchPhase::Moved, label->convertPointTo({190, middle}, nullptr), 0.1);
    label->touchesMoved(touches);
    // Position 190 is to the right of the text, so the press no longer belongs to any link.
    EXPECT_EQ(label->activeLink(), nullptr);
    // The finger comes back to the link before lifting. Once the link was left, the press stays
    // cancelled, so the delegate must hear nothing.
    touches[0]->update(TouchPhase::Ended, label->convertPointTo({6, middle}, nullptr), 0.2);
    label->touchesEnded(touches);
    EXPECT_TRUE(delegate->results.empty());
}

TEST_F(AttributedLabelTest, InsetsMoveTheTextAndAddToTheSize)
{
    label->setText("inset text");
    const Size plain = label->sizeThatFits({200, 0});
    // Proves that the text normally starts at the left edge, without which the empty columns found
    // later would say nothing about the inset.
    EXPECT_TRUE(inkInColumns(*render(*label), 0, 6));

    // The values run top, left, bottom, right. Left and right add 30 + 11 = 41 to the width, top
    // and bottom 5 + 7 = 12 to the height.
    label->setTextInsets({5, 30, 7, 11});
    const Size inset = label->sizeThatFits({200, 0});
    EXPECT_DOUBLE_EQ(inset.width, plain.width + 41);
    EXPECT_DOUBLE_EQ(inset.height, plain.height + 12);
    const auto context = render(*label);
    EXPECT_FALSE(inkInColumns(*context, 0, 30));
    // The first glyph has to begin within ten columns of the inset, so the text is moved and not
    // merely clipped.
    EXPECT_TRUE(inkInColumns(*context, 30, 40));
    // A tap inside the inset finds no text.
    label->addLinkWithReplacement({0, 5}, "x");
    // The link covers the word "inset" at the start of the text. At x 10 the point is still in the
    // left margin of 30, while x 34 is four points into the word.
    EXPECT_EQ(label->linkAtPoint({10, 30}), nullptr);
    EXPECT_NE(label->linkAtPoint({34, 30}), nullptr);
}

TEST_F(AttributedLabelTest, LinesAreLimitedAndTheLastOneIsTruncatedByTheMode)
{
    const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen";
    label->setFrame({0, 0, 120, 200});
    label->setText(text);
    label->setNumberOfLines(0);
    const std::size_t all = label->drawnLines().size();
    // Zero lines means no limit. The text has to need more than three, or the limit of two below
    // would cut nothing and the truncation checks would prove little.
    ASSERT_GT(all, 3u);

    label->setNumberOfLines(2);
    const struct {
        LineBreakMode mode;
        bool truncated;
    } cases[] = {
        {LineBreakMode::TruncateTail, true},
        {LineBreakMode::TruncateHead, true},
        {LineBreakMode::TruncateMiddle, true},
        {LineBreakMode::WordWrap, false},
        {LineBreakMode::CharWrap, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        label->setLineBreakMode(c.mode);
        const auto lines = label->drawnLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FALSE(lines[0].isTruncated());
        // Only the last permitted line may carry the mark, and only in the truncating modes. The
        // wrapping modes just stop after the second line.
        EXPECT_EQ(lines[1].isTruncated(), c.truncated);
        EXPECT_EQ(lines[1].text().find("…") != std::string::npos, c.truncated);
        // The ellipsis has to fit in the width along with the text; the small tolerance allows for
        // rounding in the measured width.
        EXPECT_LE(lines[1].width(), 120 + 1e-6);
    }
    // Text that fits is not truncated; the hook sees only the lines shown.
    auto hooked = std::make_shared<HookedLabel>(Rect{0, 0, 120, 200});
    hooked->setText(text);
    hooked->setNumberOfLines(2);
    render(*hooked);
    // One drawing pass makes one call to the hook. Its rectangle is the whole label, since no
    // insets are set.
    ASSERT_EQ(hooked->calls.size(), 1u);
    EXPECT_EQ(hooked->calls[0].lines, 2u);
    EXPECT_EQ(hooked->calls[0].rect, (Rect{0, 0, 120, 200}));
    hooked->setText("short");
    hooked->setLineBreakMode(LineBreakMode::TruncateTail);
    EXPECT_FALSE(hooked->drawnLines().front().isTruncated());
}

TEST_F(AttributedLabelTest, SeveralLinesWrapByWordsAndOneLineKeepsCharacterWrapping)
{
    label->setFrame({0, 0, 120, 200});
    // Stays in force for all three cases; only the number of lines changes, and that decides
    // whether the mode is followed or words are kept whole.
    label->setLineBreakMode(LineBreakMode::CharWrap);
    label->setText("one two three four five six seven eight nine ten eleven twelve thirteen");
    const struct {
        int lines;
        bool wordsWhole;
    } cases[] = {{0, true}, {3, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        label->setNumberOfLines(c.lines);
        const auto lines = label->drawnLines();
        ASSERT_FALSE(lines.empty());
        // Wrapped by words, every line but the last ends at a space.
        for (std::size_t i = 0; c.wordsWhole && i + 1 < lines.size(); ++i) {
            // The last line is left out because it ends where the text or the limit does. In the
            // single-line case the loop does not run at all.
            const std::string line = lines[i].text();
            // The cast matters: passing a negative char to isspace is undefined, and bytes of
            // non-ASCII text can be negative.
            EXPECT_TRUE(!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) << line;
        }
        if (!c.wordsWhole)
            EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(AttributedLabelTest, SizeThatFitsWrapsAtTheWidthAndCountsLinesAndSpacing)
{
    const Font font = Font::system(16);
    // No text has been set yet, so the size is zero in both directions and not one empty line
    // high.
    EXPECT_EQ(label->sizeThatFits({200, 0}), (Size{0, 0}));

    label->setNumberOfLines(0);
    label->setText("word word word word word word word word word word");
    // A width of zero means unbounded, so even with unlimited lines the text stays on one line and
    // grows wider than 200.
    const Size oneLine = label->sizeThatFits({0, 0});
    EXPECT_NEAR(oneLine.height, std::ceil(lineHeight(font)), 1);
    EXPECT_GT(oneLine.width, 200);

    // The height of zero does not limit the result either; the text wraps at 100 and takes as many
    // lines as it needs.
    const Size wrapped = label->sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    // Dividing by the line height and rounding recovers the number of lines from a height that was
    // itself rounded to the pixel grid.
    const double lines = std::round(wrapped.height / lineHeight(font));
    EXPECT_GE(lines, 4);

    label->setNumberOfLines(2);
    // The line limit counts in measuring as well as in drawing, so a text that needs at least four
    // lines is measured as two. The tolerance of 1 leaves room for rounding up.
    const Size two = label->sizeThatFits({100, 0});
    EXPECT_NEAR(two.height, 2 * lineHeight(font), 1);
    label->setLineSpacing(6);
    // Spacing goes between lines, so two lines have one gap and the height grows by 6, not by 12.
    EXPECT_NEAR(label->sizeThatFits({100, 0}).height, two.height + 6, 1);
    // Sizes sit on the pixel grid.
    EXPECT_EQ(two.height * 2, std::ceil(two.height * 2));
}

} // namespace
