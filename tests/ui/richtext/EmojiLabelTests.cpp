// The emoji label: codes become placeholders with their pictures drawn over them, what stays
// text, the options, the height it sets, link taps reaching its delegate, custom codes and
// lists, and its look in a table cell.
#include "ui/richtext/LumoEmojiLabel.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using graphics::AttributedString;
using graphics::Color;
using graphics::Font;

namespace fs = std::filesystem;

namespace {

// Sets texts on a LumoEmojiLabel and reads back the attributed string, the glyph runs, the frame
// height and drawn pixels. A known code is swapped for one U+FFFC character, which carries a run
// delegate that reserves the room and an attribute that names the picture to draw there. Link taps
// go first to the label, which is its own attributed-label delegate, and from there to the emoji
// delegate. Lists are read from the process-wide resource folder, so tests that need other lists
// switch that folder and the fixture puts it back.
constexpr const char* kPlaceholder = "\xEF\xBF\xBC";

// Keeps the link text and type of each call in order. Setting answers to false makes the delegate
// declare that it does not take link taps, and the label must then leave it alone.
class RecordingEmojiDelegate : public LumoEmojiLabelDelegate {
public:
    void emojiLabel(LumoEmojiLabel&, const std::string& link, int type) override { taps.emplace_back(link, type); }
    bool answersEmojiLabel() const override { return answers; }
    std::vector<std::pair<std::string, int>> taps;
    bool answers = true;
};

// The emoticons are round faces in warm yellow (or orange), drawn on a transparent ground.
bool isEmoticonColour(Color c) { return c.alpha > 0.9 && c.red > 0.9 && c.green > 0.35 && c.blue < 0.5; }

// Holds a label 200 points wide whose starting height of 10 is replaced when a text is set. The
// label is in no window, so a test that taps it must add it to a shown screen first.
class EmojiLabelTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kit::Screen::main().setSize({375, 667});
        label = std::make_shared<LumoEmojiLabel>(kit::Rect{0, 0, 200, 10});
    }

    void TearDown() override
    {
        // An empty path means that the folder was never switched. The folder is global to the
        // process, so without this step later tests would read the lists of this one.
        if (!savedResources.empty())
            foundation::AppFolders::setResources(savedResources);
        KitTest::TearDown();
    }

    // A resource folder of the test's own, with the shipped pictures and the given lists.
    void useResources(const std::vector<std::pair<std::string, foundation::Value::Dictionary>>& lists)
    {
        // Saved on the first call only: on a second call the current folder is the test's own,
        // which would then be restored at the end and linked to itself below.
        if (savedResources.empty())
            savedResources = foundation::AppFolders::resources();
        const fs::path folder = home() / "resources";
        // Clears the lists of an earlier call. remove_all deletes the images link itself and does
        // not follow it, so the shipped pictures stay.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_directory_symlink(savedResources / "images", folder / "images");
        for (const auto& [name, entries] : lists) {
            const auto bytes = foundation::PropertyList::encode(foundation::Value(entries)).value();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the folder is put to use.
            std::ofstream(folder / (name + ".plist"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // Switched last, when the lists and the pictures are in place.
        foundation::AppFolders::setResources(folder);
    }

    // Draws without a window at scale 1, so that a point in the view and a pixel in the context
    // have the same coordinates.
    static std::unique_ptr<graphics::BitmapContext> render(kit::View& view)
    {
        auto context = std::make_unique<graphics::BitmapContext>(view.bounds().size, 1);
        view.drawRect(*context, view.bounds());
        return context;
    }

    // The placeholder glyph runs of the label's drawn lines: their left edges and widths.
    std::vector<std::pair<double, double>> placeholderBoxes() const
    {
        // There is one box for each glyph run that carries a picture name, not for each character.
        // Neighbouring codes still count apart, since each placeholder ends up in a run of its
        // own: four codes in a row give four boxes.
        std::vector<std::pair<double, double>> boxes;
        for (const auto& line : label->drawnLines())
            for (const auto& run : line.runs())
                if (run.attributes.customValue(LumoEmojiLabel::kImageNameAttribute))
                    boxes.emplace_back(run.x, run.bounds.width);
        return boxes;
    }

    std::shared_ptr<LumoEmojiLabel> label;
    fs::path savedResources;
};

TEST_F(EmojiLabelTest, SetUpGivesTheLabelItsLookAndItsLinkColours)
{
    EXPECT_TRUE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->font(), Font::system(14));
    EXPECT_EQ(label->textColor(), Color::black());
    EXPECT_EQ(label->backgroundColor(), Color::clear());
    EXPECT_EQ(label->lineBreakMode(), kit::LineBreakMode::CharWrap);
    const Color linkColour{0.112, 0, 0.791, 1};
    EXPECT_EQ(label->linkAttributes().foregroundColor, linkColour);
    EXPECT_EQ(label->linkAttributes().underlineStyle, graphics::underline::none);
    EXPECT_EQ(label->activeLinkAttributes().foregroundColor, linkColour);
    EXPECT_EQ(label->activeLinkAttributes().backgroundColor, Color::white(0.631));
    EXPECT_EQ(label->inactiveLinkAttributes().foregroundColor, Color::gray());
    // The label is one object with several base classes, so the cast picks the delegate part,
    // whose address may differ from that of the label.
    EXPECT_EQ(label->delegate().get(), static_cast<kit::AttributedLabelDelegate*>(label.get()));
}

TEST_F(EmojiLabelTest, AKnownCodeBecomesAPlaceholderWithItsPictureDrawnOverIt)
{
    label->setEmojiText("a[微笑]");
    ASSERT_TRUE(label->attributedText());
    const AttributedString& shown = *label->attributedText();
    EXPECT_EQ(shown.string(), std::string("a") + kPlaceholder);
    // The four characters of the code have become one, so the placeholder is at index 1.
    EXPECT_EQ(shown.length(), 2u);
    const auto attributes = shown.attributesAt(1);
    ASSERT_TRUE(attributes.runDelegate);
    const double side = Font::system(14).lineHeight();
    const auto metrics = attributes.runDelegate->metrics();
    EXPECT_DOUBLE_EQ(metrics.width, side);
    // Ascent and descent share the line height 4 to 1 and add up to it again: a side of 20 gives
    // 16 above the baseline and 4 below. The placeholder is thus a square that leaves the line's
    // height alone.
    EXPECT_DOUBLE_EQ(metrics.ascent, side / 1.25);
    EXPECT_DOUBLE_EQ(metrics.descent, side / 1.25 * 0.25);
    ASSERT_TRUE(attributes.customValue(LumoEmojiLabel::kImageNameAttribute));
    EXPECT_EQ(*attributes.customValue(LumoEmojiLabel::kImageNameAttribute)->text(), "emoji_001");

    const auto boxes = placeholderBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].second, side);
    const auto context = render(*label);
    const double middle = label->bounds().height() / 2;
    EXPECT_TRUE(isEmoticonColour(context->pixelAt(int(boxes[0].first + side / 2), int(middle))));
    // Three points past the right edge of the placeholder, where a picture drawn too wide or too
    // far right would show.
    EXPECT_FALSE(isEmoticonColour(context->pixelAt(int(boxes[0].first + side + 3), int(middle))));
}

TEST_F(EmojiLabelTest, WhatIsNoKnownCodeStaysText)
{
    // In "[[微笑]]" the inner brackets make the code and the outer pair stays as text. A match of
    // the pattern is not enough, since the text found must also be a key of the list.
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"[abc]", "[abc]"}, // well formed, not in the list
        {"[]", "[]"},
        {"[a b]", "[a b]"},
        {"[微笑", "[微笑"},
        {"[[微笑]]", std::string("[") + kPlaceholder + "]"},
        {"x[赞][ok]y", std::string("x") + kPlaceholder + kPlaceholder + "y"},
        {"[SMILE]", "[SMILE]"}, // the pattern ignores case, the list does not
        // A broken surrogate half is cleaned: every broken byte shows as U+FFFD.
        {"bad \xED\xA0\x80 half", "bad \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD half"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->setEmojiText(c.text);
        ASSERT_TRUE(label->attributedText());
        EXPECT_EQ(label->attributedText()->string(), c.shown);
        // Draws the text as well, with no look at the pixels: each of these inputs has to get
        // through drawing too.
        render(*label);
    }
}

TEST_F(EmojiLabelTest, DisabledEmojiShowsCodesButMeasuresWithPlaceholders)
{
    const std::string text = "[微笑][大笑][难过][生气] 好的";
    label->setEmojiText(text);
    // Taken while emoji are on, to compare with the height after they are switched off.
    const double height = label->frame().height();
    std::string copy; // two placeholders for each code
    // Four codes at two placeholders each make 8. The text that is measured is therefore neither
    // the one shown, with one placeholder a code, nor the one given.
    for (int i = 0; i < 8; ++i)
        copy += kPlaceholder;
    copy += " 好的";
    EXPECT_DOUBLE_EQ(height, UILabelResize::measuredSize(copy, 200, Font::system(14)).height);

    label->setDisableEmoji(true);
    EXPECT_EQ(label->attributedText()->string(), text);
    EXPECT_TRUE(placeholderBoxes().empty());
    // The raw codes are longer than their placeholders, yet the height stays: it comes from the
    // measuring copy in both modes.
    EXPECT_DOUBLE_EQ(label->frame().height(), height);
    // The four pictures come back without the text being set again, so the label must have kept
    // the text with its codes.
    label->setDisableEmoji(false);
    EXPECT_EQ(placeholderBoxes().size(), 4u);
}

TEST_F(EmojiLabelTest, TheHeightFollowsTheWidthAndAnEmptyTextKeepsIt)
{
    const std::string text = "第一行很长的文字[微笑]，还有更多的文字[赞]，一直写到换行为止。";
    label->setEmojiText(text);
    const double wide = label->frame().height();
    label->setFrame({0, 0, 100, wide});
    // Set again so that the label measures at its new width: at 100 points the same text needs
    // more lines than at 200.
    label->setEmojiText(text);
    EXPECT_GT(label->frame().height(), wide);
    const double narrow = label->frame().height();

    label->setEmojiText("");
    EXPECT_EQ(label->frame().height(), narrow);
    EXPECT_EQ(label->text(), "");
    // No attributed text at all, as opposed to one of length 0, so callers must test for it before
    // reading.
    EXPECT_FALSE(label->attributedText());
    EXPECT_EQ(label->emojiText(), "");
    // The extra point that sizeThatFits adds to a text is left out here.
    EXPECT_EQ(label->sizeThatFits({100, 0}), (kit::Size{0, 0}));
}

TEST_F(EmojiLabelTest, RightAlignmentMovesThePicturesWithTheirPlaceholders)
{
    label->setTextAlignment(kit::TextAlignment::Right);
    label->setEmojiText("a[爱心]");
    const double side = Font::system(14).lineHeight();
    // The placeholder ends the right-aligned line: its picture lies in the last `side` points.
    const auto context = render(*label);
    const int middle = int(label->bounds().height() / 2);
    // Looks at seven rows around the middle and takes the first opaque pixel with a strong red.
    // Black letters have no red and the bare ground is transparent, so neither passes for a
    // picture.
    auto pictureAt = [&](double x) {
        for (int y = middle - 3; y <= middle + 3; ++y)
            if (context->pixelAt(int(x), y).alpha > 0.9 && context->pixelAt(int(x), y).red > 0.8)
                return true;
        return false;
    };
    // The label is 200 wide, so the placeholder spans 200 - side to 200 and this point is its
    // centre.
    EXPECT_TRUE(pictureAt(200 - side / 2));
    EXPECT_FALSE(pictureAt(200 - side - 2)); // where the "a" stands
    EXPECT_FALSE(pictureAt(side / 2)); // where a left-aligned picture would be
}

TEST_F(EmojiLabelTest, ReplacementLinksReachTheDelegateByPrefix)
{
    auto delegate = std::make_shared<RecordingEmojiDelegate>();
    label->setEmojiDelegate(delegate);
    using kit::TextCheckingResult;
    // The prefix of a replacement string gives the type number and is cut off before the call:
    // "at->abc" arrives as "abc" with 3. A string with no known prefix reports nothing, and
    // neither does a result of another kind, even when it carries "at->".
    const struct {
        TextCheckingResult result;
        std::vector<std::pair<std::string, int>> taps;
    } cases[] = {
        {TextCheckingResult::replacement({0, 1}, "at->abc"), {{"abc", 3}}},
        {TextCheckingResult::replacement({0, 1}, "url->http://x.org/a"), {{"http://x.org/a", 0}}},
        {TextCheckingResult::replacement({0, 1}, "phoneNumber->123"), {{"123", 1}}},
        {TextCheckingResult::replacement({0, 1}, "email->a@b.c"), {{"a@b.c", 2}}},
        {TextCheckingResult::replacement({0, 1}, "poundSign->topic"), {{"topic", 4}}},
        {TextCheckingResult::replacement({0, 1}, "abc"), {}},
        {TextCheckingResult::link({0, 1}, "at->abc"), {}},
        {TextCheckingResult{TextCheckingResult::kPhoneNumber, {0, 1}, "at->abc", {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.replacementString);
        delegate->taps.clear();
        // Calls the label in its role as its own delegate, so that no tap or layout is involved.
        label->attributedLabelDidSelectLink(*label, c.result);
        EXPECT_EQ(delegate->taps, c.taps);
    }
    delegate->answers = false;
    delegate->taps.clear();
    // The same result was reported at the start of the loop, so silence here is due to the
    // delegate's answer alone.
    label->attributedLabelDidSelectLink(*label, cases[0].result);
    EXPECT_TRUE(delegate->taps.empty());
}

TEST_F(EmojiLabelTest, ATappedLinkGoesThroughTheLabelToItsDelegate)
{
    auto root = std::make_shared<kit::ViewController>();
    show(root, {320, 480});
    // The tap is sent to a view in a shown window, which the fixture does not provide.
    root->view()->addSubview(label);
    auto delegate = std::make_shared<RecordingEmojiDelegate>();
    label->setEmojiDelegate(delegate);
    label->setEmojiText("@someone 你好[微笑]");
    // The range counts characters of the text shown: "@someone" is 0 to 7. It is added after the
    // text is set, and as the emoji comes later in the line, its replacement does not shift the
    // range.
    label->addLinkWithReplacement({0, 8}, "at->someone");
    // Ten points from the left edge is within "@someone".
    ASSERT_TRUE(kit::testing::tap(*label, {10, label->bounds().height() / 2}));
    ASSERT_EQ(delegate->taps.size(), 1u);
    EXPECT_EQ(delegate->taps[0], (std::pair<std::string, int>{"someone", 3}));
}

TEST_F(EmojiLabelTest, ACustomPatternUsesItsOwnList)
{
    // Without it, the default lists could first be looked up in a folder that holds only
    // faces.plist, and [微笑] would stay text.
    LumoEmojiLabel::emojiDictionary(); // the shipped lists, read before the folder changes
    useResources({{"faces", {{"(happy)", foundation::Value("emoji_002")}}}});
    label->setEmojiText("(happy) [微笑]");
    EXPECT_EQ(label->attributedText()->string(), std::string("(happy) ") + kPlaceholder);

    // The label works through its current text again at once. A custom pattern uses its own list
    // alone, so [微笑] is no longer replaced either.
    label->setCustomEmojiRegex("\\([a-z]+\\)");
    ASSERT_TRUE(label->customEmojiRegularExpression());
    // No custom list yet: nothing is replaced.
    EXPECT_EQ(label->attributedText()->string(), "(happy) [微笑]");
    label->setCustomEmojiPlistName("faces");
    ASSERT_TRUE(label->customEmojiDictionary());
    EXPECT_EQ(label->attributedText()->string(), std::string(kPlaceholder) + " [微笑]");
    EXPECT_EQ(*label->attributedText()->attributesAt(0).customValue(LumoEmojiLabel::kImageNameAttribute)->text(),
        "emoji_002");
    // The name is accepted with or without its extension.
    label->setCustomEmojiPlistName("faces.plist");
    EXPECT_EQ(label->attributedText()->string(), std::string(kPlaceholder) + " [微笑]");

    // An invalid pattern falls back to the default one; missing lists give nothing.
    label->setCustomEmojiRegex("([");
    EXPECT_FALSE(label->customEmojiRegularExpression());
    // With the pattern gone, the default list counts again as well, although a custom list is
    // still set: (happy) stays text and [微笑] is replaced.
    EXPECT_EQ(label->attributedText()->string(), std::string("(happy) ") + kPlaceholder);
    label->setCustomEmojiPlistName("../faces");
    // A name that leads out of the folder gives a list that is there but empty, unlike a list that
    // was never set.
    EXPECT_TRUE(label->customEmojiDictionary()->empty());
    label->setCustomEmojiPlistName("");
    EXPECT_FALSE(label->customEmojiDictionary());
}

TEST_F(EmojiLabelTest, TraditionalEntriesGoOverSimplifiedOnes)
{
    // "[b]" is in both lists, to show which wins. "[c]" has a number where a picture name belongs,
    // and such entries are dropped.
    useResources({{"emoji_simplified", {{"[a]", foundation::Value("one")}, {"[b]", foundation::Value("two")}}},
        {"emoji_traditional", {{"[b]", foundation::Value("three")}, {"[c]", foundation::Value(1)}}}});
    const auto dictionary = LumoEmojiLabel::readEmojiDictionary();
    EXPECT_EQ(dictionary, (LumoEmojiLabel::EmojiDictionary{{"[a]", "one"}, {"[b]", "three"}}));
    // Leaves a folder with pictures and no lists. The second read sees it, so readEmojiDictionary
    // goes to the files on each call.
    useResources({});
    EXPECT_TRUE(LumoEmojiLabel::readEmojiDictionary().empty());
}

TEST_F(EmojiLabelTest, SizeThatFitsAddsOnePointWhenThereIsText)
{
    EXPECT_EQ(label->sizeThatFits({200, 0}), (kit::Size{0, 0}));
    label->setEmojiText("文字[微笑]和更多的文字[赞]");
    // The qualified name calls the base class version, to compare it with the override for the
    // same width. The override adds its point to the height only.
    const kit::Size base = label->AttributedLabel::sizeThatFits({120, 0});
    EXPECT_GT(base.height, 0);
    EXPECT_EQ(label->sizeThatFits({120, 0}), (kit::Size{base.width, base.height + 1}));
}

TEST_F(EmojiLabelTest, SnapshotInATableCell)
{
    auto root = std::make_shared<kit::ViewController>();
    show(root, {320, 480});
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setFrame({0, 40, 320, 80});
    cell->setBackgroundColor(Color::white());
    root->view()->setBackgroundColor(Color::rgb(238, 238, 238));
    root->view()->addSubview(cell);
    auto comment = std::make_shared<LumoEmojiLabel>(kit::Rect{15, 10, 290, 10});
    comment->setFont(Font::system(15));
    comment->setTextColor(Color::rgb(51, 51, 51));
    // Set after the font, so that the height is measured with 15-point text and not with the
    // default 14.
    comment->setEmojiText("今天的课讲得真好[赞][赞]，我学到了很多[微笑]。Well done [heart] [abc]");
    cell->contentView()->addSubview(comment);
    // More than one and a half lines means that the text has wrapped at 290 points.
    EXPECT_GT(comment->frame().height(), Font::system(15).lineHeight() * 1.5);

    const fs::path png = fs::path(::testing::TempDir()) / "emoji_label_cell.png";
    // The picture file is for looking at; the test itself asks only that it can be written. The
    // pixels counted below come from a drawing of the label alone.
    ASSERT_TRUE(kit::testing::snapshot(png, window_.get()));
    const auto context = render(*comment);
    int emoticonPixels = 0;
    for (int y = 0; y < context->pixelHeight(); ++y)
        for (int x = 0; x < context->pixelWidth(); ++x)
            emoticonPixels += isEmoticonColour(context->pixelAt(x, y)) ? 1 : 0;
    EXPECT_GT(emoticonPixels, 100);
}

} // namespace
