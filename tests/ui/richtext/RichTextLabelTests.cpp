// The rich-text label: truncation of the last permitted line, recognisers for the delegate's
// operations, taps on storage runs, vertical alignment, link highlighting, sizing, and text
// fields placed inline as a fill-in-the-blank question places them.
#include "ui/richtext/LumoArrtibutedLabel.h"
#include "ui/richtext/LumoLinkStorage.h"
#include "ui/richtext/LumoViewStorage.h"
#include "ui/richtext/NSMutableAttributedStringCoreText.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/LongPressGestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using graphics::AttributedString;
using graphics::Color;
using graphics::Range;
using namespace kit::testing;

namespace {

// Pixels are compared with this value for exact equality, so an edge pixel blended with a glyph
// does not count. The tests that look for the highlight therefore ask for a minimum number of
// pixels, and the tests for its absence ask for exactly 0.
constexpr std::uint32_t kHighlight = 0xCCD3EC; // (204, 211, 236)

// Adds nothing to the base controller; it only supplies a view in a window, so that a label can be
// hit by touches and convert points to window coordinates.
class RichTextLabelScreen : public kit::ViewController { };

// A delegate that answers the operations it is made for and records what reaches it.
class RecordingDelegate : public LumoArrtibutedLabelDelegate {
public:
    // Both answers are fixed for the life of the object, so a test that needs other abilities
    // builds another delegate and sets that one.
    RecordingDelegate(bool taps, bool presses) : taps_(taps), presses_(presses) { }
    bool answersTextStorageClicked() const override { return taps_; }
    bool answersTextStorageLongPressed() const override { return presses_; }
    void attributedLabel(LumoArrtibutedLabel&, const LumoTextContainer::Storage& storage, graphics::Point point) override
    {
        // Calls are appended in the order they arrive, so tests can check how many there were as
        // well as which storage was hit.
        clicked.push_back(storage);
        lastPoint = point;
    }
    void attributedLabel(LumoArrtibutedLabel&, const LumoTextContainer::Storage& storage,
        kit::GestureRecognizer::State state, graphics::Point) override
    {
        pressed.push_back(storage);
        // Kept in step with pressed: entry i of both vectors comes from the same call.
        states.push_back(state);
    }

    std::vector<LumoTextContainer::Storage> clicked;
    std::vector<LumoTextContainer::Storage> pressed;
    std::vector<kit::GestureRecognizer::State> states;
    graphics::Point lastPoint;

private:
    bool taps_;
    bool presses_;
};

// The view drawn alone, at one pixel per point.
std::unique_ptr<graphics::BitmapContext> render(kit::View& view)
{
    auto context = std::make_unique<graphics::BitmapContext>(view.bounds().size);
    // Cancels the frame's origin, since the bitmap is only as large as the bounds. A label at (10,
    // 100) would otherwise be drawn outside its own 300 by 60 picture.
    context->translate(-view.frame().x(), -view.frame().y());
    view.render(*context);
    return context;
}

// The first row (from the top) with a dark pixel, or -1.
int inkTop(const std::unique_ptr<graphics::BitmapContext>& picture)
{
    // Only the red component is tested. Black text and link blue (0, 91, 255) count as ink, while
    // white, the highlight (red 204 of 255, or 0.8) and pure red text do not.
    const graphics::BitmapContext& context = *picture;
    for (int y = 0; y < context.pixelHeight(); ++y)
        for (int x = 0; x < context.pixelWidth(); ++x)
            if (context.pixelAt(x, y).red < 0.5)
                return y;
    // Tests that go on to compare rows first check for a result of at least 0, because -1 would
    // otherwise pass for a position.
    return -1;
}

// Pixels of a colour inside a rectangle of the view.
int countPixels(const std::unique_ptr<graphics::BitmapContext>& picture, const graphics::Rect& rect, std::uint32_t rgb)
{
    const graphics::BitmapContext& context = *picture;
    int count = 0;
    // Edges are truncated to whole pixels and the far edge is left out: a span from 10.6 to 20.9
    // covers columns 10 to 19. Nothing is clipped to the bitmap here, so the rectangle has to lie
    // inside the view.
    for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y)
        for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x)
            if (context.pixelAt(x, y).rgbValue() == rgb)
                ++count;
    return count;
}

// A run rectangle of the container in the label's y-down coordinates.
graphics::Rect inView(const graphics::Rect& rect, double height)
{
    // The container measures y upwards from the bottom edge. A run at y 10 with height 20 in a
    // label 60 high gets its top at 60 - 10 - 20 = 30. The height must be that of the label at the
    // time of layout, or every run is shifted.
    return {rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height()};
}

class RichTextLabelTest : public KitTest {
protected:
    // A label on a fresh screen.
    std::shared_ptr<LumoArrtibutedLabel> showLabel(const kit::Rect& frame)
    {
        // Each call replaces the previous screen, so a test that loops over cases starts every
        // case with a label that has no earlier touches, storages or recognisers.
        screen_ = std::make_shared<RichTextLabelScreen>();
        show(screen_, {375, 667});
        auto label = std::make_shared<LumoArrtibutedLabel>(frame);
        screen_->view()->addSubview(label);
        return label;
    }

    std::shared_ptr<RichTextLabelScreen> screen_;
};

// --- Drawing the text -------------------------------------------------------------------------

TEST_F(RichTextLabelTest, LastPermittedLineEndsInAnEllipsisWithItsAttributes)
{
    // A limit of 0 in lines means that all lines are drawn. The middle case sits exactly on the
    // limit: two lines for two permitted, so nothing is cut and no ellipsis may appear.
    struct Case {
        const char* name;
        const char* text;
        std::int64_t lines;
        std::size_t drawn;
        bool ellipsis;
    };
    const Case cases[] = {
        {"four lines, two permitted", "第一行\n第二行文字\n第三行\n第四行", 2, 2, true},
        {"exactly two lines", "第一行\n第二行文字", 2, 2, false},
        {"no limit", "第一行\n第二行文字\n第三行\n第四行", 0, 4, false},
    };
    for (const Case& c : cases) {
        auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, 300, 200});
        label->setText(c.text);
        // The end of line two ("字" and its line break) in red.
        NSMutableAttributedStringCoreText::addAttributeTextColor(
            *label->textContainer()->attString(), Color::rgb(255, 0, 0), {8, 2});
        // The limit and the break mode are set before the layout below, and linesToDraw then
        // applies them to the finished frame.
        label->setNumberOfLines(c.lines);
        label->setLineBreakMode(4);
        // The label has not been drawn yet, so the frame that linesToDraw reads must be created by
        // hand.
        label->textContainer()->createTextContainerWithContentSize(label->bounds().size);

        auto drawn = label->linesToDraw(*label->textContainer()->frameRef(), label->bounds());
        // Fatal on a mismatch, because drawn[1] is used straight afterwards.
        ASSERT_EQ(drawn.size(), c.drawn) << c.name;
        const graphics::TextLine& second = drawn[1].line;
        std::string text = second.text();
        if (c.ellipsis) {
            // The ellipsis takes the place of the line break that ended line two; all five
            // characters of the line stay.
            EXPECT_EQ(text, "第二行文字\xE2\x80\xA6") << c.name;
            // The ellipsis belongs to the last run and must look like the text it follows: red
            // from the range coloured above, and the 15-point system font the label uses when none
            // is set.
            const graphics::GlyphRun& last = second.runs().back();
            EXPECT_EQ(last.attributes.foregroundColor, Color::rgb(255, 0, 0)) << c.name;
            EXPECT_EQ(last.attributes.font, graphics::Font::system(15)) << c.name;
        } else {
            EXPECT_EQ(text.find("\xE2\x80\xA6"), std::string::npos) << c.name;
        }
        // Every line is drawn at its own origin.
        EXPECT_EQ(drawn[1].origin, label->textContainer()->frameRef()->lineOrigin(1)) << c.name;
        // And drawing goes through without complaint.
        EXPECT_GE(inkTop(render(*label)), 0) << c.name;
    }
}

TEST_F(RichTextLabelTest, BottomAlignmentMovesTheTextDownByTheFreeHeight)
{
    // Returns the first inked row together with the height of the text, both taken from one label,
    // so that the expected shift can be worked out from real font metrics instead of fixed
    // numbers.
    auto inkTopFor = [](std::uint64_t alignment, double height, const char* text) {
        auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, 200, height});
        label->setFont(std::make_shared<const graphics::Font>(graphics::Font::system(30)));
        label->setText(text);
        label->setVerticalAlignment(alignment);
        int top = inkTop(render(*label));
        return std::pair<int, double>(top, label->textHeight());
    };
    auto [top, textHeight] = inkTopFor(0, 100, "字");
    ASSERT_GE(top, 0);
    // These bounds make the comparisons meaningful: the text is a single line, and at least 40 of
    // the 100 points stay free for it to move in.
    ASSERT_GT(textHeight, 30);
    ASSERT_LT(textHeight, 60);
    // Alignment 0 is the baseline at the top. Alignment 2 moves the text by all of the free height
    // and alignment 1 by half: a text height of 42 would give shifts of 58 and 29. The tolerance
    // of 1 is there because ink is found in whole rows.
    EXPECT_NEAR(inkTopFor(2, 100, "字").first - top, 100 - textHeight, 1);
    EXPECT_NEAR(inkTopFor(1, 100, "字").first - top, (100 - textHeight) / 2, 1);
    // Taller than the label: the text starts at the top.
    auto [twoLines, twoHeight] = inkTopFor(2, textHeight, "字\n字");
    ASSERT_GT(twoHeight, textHeight);
    // The label is only one line high, so the free height is negative here. Using it as an offset
    // would push the first line up out of the label; the ink must start on the same row as with
    // top alignment.
    EXPECT_EQ(twoLines, top);
}

TEST_F(RichTextLabelTest, NothingIsDrawnWithoutText)
{
    auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, 100, 40});
    // The white background is what lets the next check mean "no text": inkTop treats any pixel
    // with little red as ink.
    EXPECT_EQ(label->backgroundColor(), Color::white());
    EXPECT_EQ(inkTop(render(*label)), -1);
    // A label without a container is a permitted state: drawing must leave only the background,
    // and measuring must give 0.
    label->setTextContainer(nullptr);
    EXPECT_EQ(inkTop(render(*label)), -1);
    EXPECT_EQ(label->getHeightWithWidth(100), 0);
}

// --- Recognisers and taps ---------------------------------------------------------------------

TEST_F(RichTextLabelTest, RecognisersFollowTheDelegateAndTheStorages)
{
    // The first two flags are the delegate's abilities and the third says whether the text has a
    // link. The last two give the outcome: a recogniser needs both the matching ability and a
    // storage to act on.
    struct Case {
        const char* name;
        bool taps;
        bool presses;
        bool storage;
        bool tapRecogniser;
        bool pressRecogniser;
    };
    const Case cases[] = {
        {"taps only", true, false, true, true, false},
        {"presses only", false, true, true, false, true},
        {"both", true, true, true, true, true},
        {"no storages", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        auto label = showLabel({10, 100, 300, 60});
        auto delegate = std::make_shared<RecordingDelegate>(c.taps, c.presses);
        label->setDelegate(delegate);
        label->setText("请点击这里查看");
        if (c.storage)
            label->addTextStorage(std::make_shared<LumoLinkStorage>(Range{3, 2}));
        // Recognisers are created while the label draws, so without this render they would be
        // missing in every case.
        render(*label);
        EXPECT_EQ(label->singleTapGuesture() != nullptr, c.tapRecogniser) << c.name;
        EXPECT_EQ(label->longPressGuesture() != nullptr, c.pressRecogniser) << c.name;
        // The total catches a recogniser that was attached but is not one of the two above. The
        // flags are added as numbers: "both" expects 1 + 1 = 2, "taps only" 1 + 0 = 1.
        EXPECT_EQ(label->gestureRecognizers().size(), std::size_t(c.tapRecogniser) + c.pressRecogniser) << c.name;
        // New text drops them until the next draw.
        label->setText("新的文字");
        // Checked with no render in between: setText itself has to remove them, as they served the
        // storages of the old text.
        EXPECT_TRUE(label->gestureRecognizers().empty()) << c.name;
    }
}

TEST_F(RichTextLabelTest, TapsReachTheDelegateOnlyOnStorageRuns)
{
    auto label = showLabel({10, 100, 300, 60});
    auto delegate = std::make_shared<RecordingDelegate>(true, true);
    label->setDelegate(delegate);
    label->setText("请点击这里查看详情");
    // Characters 3 and 4 are "这里", in the middle of the sentence, so there is plain text on both
    // sides of the link.
    auto link = std::make_shared<LumoLinkStorage>(Range{3, 2});
    label->addTextStorage(link);
    // The run rectangles exist only after a layout, so the label has to be drawn before one can be
    // looked up.
    settle();
    ASSERT_TRUE(label->textContainer()->existLinkRectDictionary());
    graphics::Rect run = inView(label->textContainer()->linkRectDictionary()[0].rect, label->frame().height());

    // Outside every run the recogniser does not even get the touch.
    ASSERT_TRUE(tap(*label, {run.maxX() + 40, run.midY()}));
    settle();
    EXPECT_TRUE(delegate->clicked.empty());

    ASSERT_TRUE(tap(*label, run.center()));
    settle();
    ASSERT_EQ(delegate->clicked.size(), 1u);
    // The delegate receives the very storage object that was added, which lets a client recognise
    // its link by comparing pointers.
    EXPECT_EQ(delegate->clicked[0], link);
    // The reported point is in the label's own coordinates, not the window's; the label sits at x
    // 10, so a mix-up would miss by far more than half a point.
    EXPECT_NEAR(delegate->lastPoint.x, run.midX(), 0.5);
    // The touch-up took the highlight away again.
    EXPECT_TRUE(label->clickLinkRange().isEmpty());

    // This delegate answers long presses too, so the label has both recognisers; a quick tap must
    // reach only the first.
    EXPECT_TRUE(delegate->pressed.empty());

    // A long press on a label that is all link (the driver presses its centre).
    auto small = std::make_shared<LumoArrtibutedLabel>();
    small->setText("长按");
    auto whole = std::make_shared<LumoLinkStorage>(Range{0, 2});
    small->addTextStorage(whole);
    // Takes a width and works out the height from the text, so the text and its storage must be
    // set beforehand. Two 15-point characters need 30 of the 34 points and stay on one line.
    small->setFrameWithOrign({10, 300}, 34);
    small->setDelegate(delegate);
    screen_->view()->addSubview(small);
    settle();
    // Held for 0.8 seconds, long enough for the press to be recognised before the finger is
    // lifted.
    longPress(*small, 0.8);
    settle();
    // Began and Ended are the least a press reports. Further states may come in between, so only
    // the first and the last are checked.
    ASSERT_GE(delegate->pressed.size(), 2u);
    EXPECT_EQ(delegate->pressed[0], whole);
    EXPECT_EQ(delegate->states.front(), kit::GestureRecognizer::State::Began);
    EXPECT_EQ(delegate->states.back(), kit::GestureRecognizer::State::Ended);
}

TEST_F(RichTextLabelTest, DelegateAbilitiesAreReadWhenItIsSet)
{
    auto label = std::make_shared<LumoArrtibutedLabel>();
    auto delegate = std::make_shared<RecordingDelegate>(true, false);
    label->setDelegate(delegate);
    // The answers are stored as flags when the delegate is set, with no drawing involved. A
    // delegate that changed its mind later would have to be set again.
    EXPECT_TRUE(label->delegateFlags().textStorageClickedAtPoint);
    EXPECT_FALSE(label->delegateFlags().textStorageLongPressedOnStateAtPoint);
    label->setDelegate(nullptr);
    // Removing the delegate has to clear the stored flag as well, otherwise the label would go on
    // acting for a delegate that is gone.
    EXPECT_FALSE(label->delegateFlags().textStorageClickedAtPoint);
    EXPECT_EQ(label->delegate(), nullptr);
}

// --- Link highlighting ------------------------------------------------------------------------

TEST_F(RichTextLabelTest, TouchingALinkPaintsItsBackgroundLineByLine)
{
    // Without a highlight colour, touching a link only paints the background and the text keeps
    // its link colour; with one, the text changes colour as well.
    struct Case {
        const char* name;
        std::optional<Color> highlightColor;
    };
    const Case cases[] = {{"background only", std::nullopt}, {"recoloured", Color::rgb(255, 0, 0)}};
    for (const Case& c : cases) {
        // Ten ideographs of 15 points to a line: the link (6, 8) spans two lines.
        auto label = showLabel({20, 100, 155, 80});
        // The width leaves 155 - 10 * 15 = 5 points to spare. Spacing between the characters could
        // use that up and move the line break, and with it the expected split of the link.
        label->setCharacterSpacing(0);
        label->setText("一二三四五六七八九十一二三四五六七八九十");
        label->setHighlightedLinkColor(c.highlightColor);
        auto link = std::make_shared<LumoLinkStorage>(Range{6, 8});
        label->addTextStorage(link);
        settle();
        const auto& rects = label->textContainer()->linkRectDictionary();
        // A link gets one rectangle for each line it touches: characters 6 to 9 on the first line
        // and 10 to 13 on the second.
        ASSERT_EQ(rects.size(), 2u) << c.name;
        double height = label->frame().height();
        // Copied out before the touch, so both rectangles stay usable when the renders below lay
        // the text out again.
        graphics::Rect first = inView(rects[0].rect, height);
        graphics::Rect second = inView(rects[1].rect, height);
        // Entries follow the order of the lines, and after the flip a smaller y is higher up.
        EXPECT_LT(first.maxY(), second.maxY()) << c.name;

        // Built by hand with a window position and passed straight to the touch handlers, so the
        // highlight is tested apart from the recognisers.
        auto touch = std::make_shared<kit::Touch>(
            *window_, label.get(), label->convertPointTo(first.center(), nullptr), 0, 1);
        label->touchesBegan({touch});
        // The whole link is highlighted although the finger is on its first line only.
        EXPECT_EQ(label->clickLinkRange(), (Range{6, 8})) << c.name;
        auto painted = render(*label);
        for (const graphics::Rect& run : {first, second}) {
            // Glyphs cover part of the background, so a quarter of the area is enough. Four
            // characters of 15 points in a run 18 high would give 60 * 18 = 1080 pixels, of which
            // more than 270 must match.
            int area = static_cast<int>(run.width() * run.height());
            EXPECT_GT(countPixels(painted, run, kHighlight), area / 4) << c.name;
        }
        // The text before the link on the first line stays on white.
        EXPECT_EQ(countPixels(painted, {0, first.minY(), first.minX() - 1, first.height()}, kHighlight), 0) << c.name;
        // Index 7 lies inside the link, one character past its start at 6.
        graphics::TextAttributes linkAttributes = label->textContainer()->attString()->attributesAt(7);
        EXPECT_EQ(linkAttributes.foregroundColor, c.highlightColor.value_or(Color::rgb(0, 91, 255))) << c.name;

        // The touch object is moved to its final phase before the label hears of it, as the
        // handler reads its data from the touch.
        touch->update(kit::TouchPhase::Ended, touch->locationIn(nullptr), 0.1);
        label->touchesEnded({touch});
        EXPECT_TRUE(label->clickLinkRange().isEmpty()) << c.name;
        // The temporary colour was written into the attributed text itself, so lifting the finger
        // has to write the link's colour back.
        EXPECT_EQ(label->textContainer()->attString()->attributesAt(7).foregroundColor, Color::rgb(0, 91, 255))
            << c.name;
        EXPECT_EQ(countPixels(render(*label), first, kHighlight), 0) << c.name;
    }
}

TEST_F(RichTextLabelTest, HighlightMovesWithTheFingerFromLinkToLink)
{
    auto label = showLabel({20, 100, 300, 40});
    label->setText("甲链接和乙链接之后");
    label->setHighlightedLinkColor(Color::rgb(255, 0, 0));
    // The links cover characters 0 to 2 and 4 to 6, with one plain character between them. Indices
    // 1 and 5, checked below, are their middle characters.
    auto first = std::make_shared<LumoLinkStorage>(Range{0, 3});
    auto second = std::make_shared<LumoLinkStorage>(Range{4, 3});
    // A colour other than the default link blue, so the last check can tell the link's own colour
    // from the default. It is set before the storage is added to the label.
    second->setTextColor(Color::rgb(0, 128, 0));
    label->addTextStorageArray({first, second});
    settle();
    // Gives the centre of the storage's first rectangle in window coordinates, looked up anew on
    // each call because every render may replace the rectangles. A storage without a rectangle
    // gives (0, 0).
    auto centreOf = [&](const LumoTextContainer::Storage& storage) {
        for (const auto& entry : label->textContainer()->linkRectDictionary())
            if (entry.storage == storage)
                return label->convertPointTo(inView(entry.rect, label->frame().height()).center(), nullptr);
        return kit::Point{};
    };
    auto colourAt = [&](std::size_t index) { return label->textContainer()->attString()->attributesAt(index).foregroundColor; };

    auto touch = std::make_shared<kit::Touch>(*window_, label.get(), centreOf(first), 0, 1);
    label->touchesBegan({touch});
    EXPECT_EQ(colourAt(1), Color::rgb(255, 0, 0));
    render(*label); // lays the recoloured text out again

    touch->update(kit::TouchPhase::Moved, centreOf(second), 0.1);
    label->touchesMoved({touch});
    // One move has two effects: the link left behind returns to its colour, and the link under the
    // finger takes over both the range and the highlight colour.
    EXPECT_EQ(label->clickLinkRange(), (Range{4, 3}));
    EXPECT_EQ(colourAt(1), Color::rgb(0, 91, 255));
    EXPECT_EQ(colourAt(5), Color::rgb(255, 0, 0));
    render(*label);

    // Off every link: the last one gets its own colour back.
    touch->update(kit::TouchPhase::Moved, label->convertPointTo({290, 5}, nullptr), 0.2);
    // The nine characters take about 135 points plus spacing, so x 290 is well to the right of the
    // text though still inside the label.
    label->touchesMoved({touch});
    EXPECT_TRUE(label->clickLinkRange().isEmpty());
    EXPECT_EQ(colourAt(5), Color::rgb(0, 128, 0));
}

TEST_F(RichTextLabelTest, HighlightOutsideTheTextIsNotDrawn)
{
    auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, 200, 40});
    label->setText("点这里看");
    label->addTextStorage(std::make_shared<LumoLinkStorage>(Range{0, 4}));
    // The text has four characters, so a range ending at 5 is refused and the highlight stays
    // empty. The next call ends exactly at 4, the last end that is accepted.
    label->setHighlightLinkWithSaveLinkColor(Color::black(), {0, 5});
    EXPECT_TRUE(label->clickLinkRange().isEmpty());
    label->setHighlightLinkWithSaveLinkColor(Color::black(), {0, 4});
    EXPECT_EQ(label->clickLinkRange(), (Range{0, 4}));
    EXPECT_GT(countPixels(render(*label), label->bounds(), kHighlight), 100);

    // The text shrinks under the highlight: drawing skips it.
    label->textContainer()->attString()->deleteCharacters({2, 2});
    // The characters were deleted directly in the attributed text, behind the label's back.
    // Dropping the old layout makes the next render set the two remaining characters, while the
    // highlight range still reads (0, 4).
    label->resetFramesetter();
    auto painted = render(*label);
    // Shows that the link still has rectangles, so the missing highlight comes from the range
    // check and not from a lack of links to paint.
    ASSERT_TRUE(label->textContainer()->existLinkRectDictionary());
    EXPECT_EQ(countPixels(painted, label->bounds(), kHighlight), 0);
    EXPECT_GE(inkTop(painted), 0);
}

// --- Sizing -----------------------------------------------------------------------------------

TEST_F(RichTextLabelTest, SizeThatFitsAnswersForTheFrameWidth)
{
    // The height of 10 is too small on purpose: none of the answers below may depend on it.
    auto label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{0, 0, 200, 10});
    label->setText("一段需要折行的文字，在窄的宽度上会占用更多的行数。");
    double atFrame = label->getHeightWithWidth(200);
    LumoTextContainer other;
    other.setText(label->text());
    // Makes sure that the text really is taller at width 60. If both heights were equal, the next
    // check could not tell which width was used.
    ASSERT_GT(other.getHeightWithFramesetter(nullptr, 60), atFrame);

    // The proposed width of 60 is ignored; the label measures for its frame's width of 200 and
    // returns that width too.
    EXPECT_EQ(label->sizeThatFits({60, 1000}), (kit::Size{200, atFrame}));
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (kit::Size{200, atFrame}));
    label->setFrameWithOrign({5, 6}, 200);
    EXPECT_EQ(label->frame(), (kit::Rect{5, 6, 200, atFrame}));
    // The intrinsic size is measured for this width, which is why it must be set before the size
    // is read.
    label->setPreferredMaxLayoutWidth(200);
    EXPECT_EQ(label->intrinsicContentSize(), (kit::Size{200, atFrame}));
}

// --- Inline views: a fill-in-the-blank question -----------------------------------------------

// A question whose blanks ("____") become text fields, and a link to its explanation.
class BlankQuestionScreen : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        kit::ViewController::viewDidLoad();
        view()->setBackgroundColor(Color::white());
        // The height starts at 0 and is filled in by sizeToFit once the text and everything in it
        // is known.
        label = std::make_shared<LumoArrtibutedLabel>(kit::Rect{15, 80, 340, 0});
        label->setText("中国的首都是____，最大的城市是____。查看解析");
        // Positions count in the text as written: the blanks are characters 6 to 9 and 17 to 20.
        // The second is still given as 17 although the first has by then shrunk to a single
        // character; the label makes up the difference.
        for (std::size_t location : {6u, 17u}) {
            auto field = std::make_shared<kit::TextField>(kit::Rect{0, 0, 50, 20});
            field->setBorderStyle(kit::TextBorderStyle::Line);
            fields.push_back(field);
            label->addView(field, {location, 4});
        }
        // Also counted in the original text, where "查看解析" begins at 22.
        link = std::make_shared<LumoLinkStorage>(Range{22, 4});
        label->addTextStorage(link);
        // Comes after the fields and the link are added, because the views in the text take part
        // in the layout and so in the height.
        label->sizeToFit();
        view()->addSubview(label);
    }

    std::shared_ptr<LumoArrtibutedLabel> label;
    // Shared with the label's storages, so the test can type into the fields and ask where they
    // ended up.
    std::vector<std::shared_ptr<kit::TextField>> fields;
    std::shared_ptr<LumoLinkStorage> link;
};

TEST_F(RichTextLabelTest, TextFieldsSitInTheirRuns)
{
    auto screen = std::make_shared<BlankQuestionScreen>();
    show(screen, {375, 667});
    settle();
    auto& label = *screen->label;
    // Each four-character blank has become one object replacement character (U+FFFC), which holds
    // the place of the view.
    EXPECT_EQ(label.text(), "中国的首都是\xEF\xBF\xBC，最大的城市是\xEF\xBF\xBC。查看解析");
    EXPECT_EQ(label.frame().height(), label.getHeightWithWidth(340));
    // Each of the two blanks before the link became three characters shorter, so its start moves
    // from 22 to 22 - 3 - 3 = 16. The length stays 4.
    EXPECT_EQ(screen->link->realRange(), (Range{16, 4}));

    const auto& rects = label.textContainer()->drawRectDictionary();
    // Only the two views are listed here; the link has its rectangles in a dictionary of its own.
    ASSERT_EQ(rects.size(), 2u);
    for (const auto& entry : rects) {
        auto storage = std::dynamic_pointer_cast<LumoViewStorage>(entry.storage);
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->view()->superview(), &label);
        // Compared exactly: the view's frame is the run's rectangle itself, flipped to y-down
        // coordinates, with no rounding.
        EXPECT_EQ(storage->view()->frame(), inView(entry.rect, label.bounds().height()));
        // The run holds the field and the character spacing after it.
        EXPECT_EQ(storage->view()->frame().size, (kit::Size{50.0 + label.characterSpacing(), 20}));
    }
    // The first field follows "中国的首都是", the second sits further right on the same line.
    EXPECT_NEAR(screen->fields[0]->frame().x(), label.textContainer()->frameRef()->lines()[0].offsetForStringIndex(6), 1e-6);
    EXPECT_GT(screen->fields[1]->frame().x(), screen->fields[0]->frame().maxX());

    // Typing gives the first field the focus, which the redraw below must not take away.
    ASSERT_TRUE(typeInto(*screen->fields[0], "北京"));
    // A redraw places the field again without taking its focus.
    auto touch = std::make_shared<kit::Touch>(*window_, &label,
        label.convertPointTo(inView(label.textContainer()->linkRectDictionary()[0].rect, label.bounds().height()).center(),
            nullptr),
        0, 1);
    // Touching the link changes the highlight, so the label has to draw again when the snapshot is
    // taken.
    label.touchesBegan({touch});
    ASSERT_TRUE(snapshot(std::filesystem::temp_directory_path() / "rich_text_blank_question.png"));
    EXPECT_TRUE(screen->fields[0]->isFirstResponder());
    // No field is named, so the text goes to whichever one has the focus. It is appended to "北京"
    // only if the first field kept both its focus and its content.
    ASSERT_TRUE(type("上海"));
    EXPECT_EQ(screen->fields[0]->text(), "北京上海");
    EXPECT_EQ(screen->fields[0]->superview(), &label);
}

} // namespace
