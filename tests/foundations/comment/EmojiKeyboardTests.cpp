// The expression keyboard: its pages of keys with a delete key closing each, the key grid at two
// screen widths, what a tap tells the host, the page dot, an empty list, deleting the last code
// or character, and the shipped list against the expression label.
#include "foundations/comment/LumoCommentEmojiView.h"

#include "ui/richtext/LumoEmojiLabel.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoScrollView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/PageControl.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using foundation::Value;

namespace {

// The tests lay out the expression keyboard from a list of codes and check its geometry, what it
// tells its host, and how its page dot moves. The fixture swaps the app's resource folder for one
// it writes itself, shows a new keyboard with a recording host, and finds keys by tag or by layout
// order, so a test must call useList before showKeyboard to get its own list. The last test skips
// useList and so runs on the shipped resources. Deletion of the last code or character needs no
// screen and is checked as a plain function on strings.
constexpr int kDelete = LumoCommentEmojiView::kTag;

// Pads to three digits, so 7 gives "emoji_007" and 45 gives "emoji_045". The buffer leaves room
// for nine digits after the prefix.
std::string pictureName(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "emoji_%03d", number);
    return name;
}

// The number in the code matches the number in the picture name, so a test can work out from a
// key's tag both what it shows and what it sends.
std::string code(int number) { return "[e" + std::to_string(number) + "]"; }

// A list of `count` codes "[e1]", "[e2]"... for "emoji_001", "emoji_002"...
Value::Dictionary numberedList(int count)
{
    Value::Dictionary list;
    for (int n = 1; n <= count; ++n)
        list.emplace_back(code(n), Value(pictureName(n)));
    return list;
}

// Keeps what the keyboard reports in order of arrival. The two answers methods share one flag, so
// a test can turn the host deaf to both calls at once.
class RecordingHost : public LumoCommentEmojiViewDelegate {
public:
    void clickAddEmojiButton(kit::Button& button, const std::string& text) override
    {
        added.emplace_back(button.tag(), text);
    }
    void clickDelEmojiButton(kit::Button& button) override { deleted.push_back(button.tag()); }
    bool answersClickAddEmojiButton() const override { return answers; }
    bool answersClickDelEmojiButton() const override { return answers; }

    // Tag of the tapped key and the code it sent, one pair per call.
    std::vector<std::pair<int, std::string>> added;
    std::vector<int> deleted;
    bool answers = true;
};

class EmojiKeyboardTest : public kit::testing::KitTest {
protected:
    void TearDown() override
    {
        // The fixture's reference to the view goes first, while the screen and the test's
        // resources are still in place.
        keyboard.reset();
        if (savedResources)
            foundation::AppFolders::setResources(*savedResources);
        KitTest::TearDown();
    }

    // A resource folder of the test's own: the list as "emoji_simplified" (none when absent) and
    // pictures "emoji_001".."emoji_<pictures>" and the delete keys', each a colour of its own.
    void useList(const std::optional<Value::Dictionary>& list, int pictures = 60)
    {
        // Saved on the first call only: a second call in the same test would otherwise save the
        // test's own folder, and TearDown would restore that instead of the app's.
        if (!savedResources)
            savedResources = foundation::AppFolders::resources();
        const fs::path folder = home() / "keyboard-resources";
        // Tests call this in a loop, so the folder starts empty each time. Without that, the case
        // with no list would still find the plist of the case before it.
        fs::remove_all(folder);
        fs::create_directories(folder / "images");
        auto writePicture = [&](const std::string& name, int shade) {
            // The red part alone differs for every shade below 256, so no two pictures share a
            // colour and a pixel comparison tells them apart. Shade 200, for example, gives (200,
            // 120, 55) and shade 201 gives (201, 127, 54).
            const auto colour = graphics::Color::rgb(shade % 256, (shade * 7) % 256, 255 - shade % 256);
            ASSERT_TRUE(graphics::Image::filled(colour, {2, 2}, 2).writePng(folder / "images" / (name + "@2x.png")));
        };
        for (int n = 1; n <= pictures; ++n)
            writePicture(pictureName(n), n);
        // Shades 200 and 201 lie beyond the default 60 expression pictures, so the delete pictures
        // match none of them.
        writePicture(LumoCommentEmojiView::kDeleteImageName, 200);
        writePicture(LumoCommentEmojiView::kDeletePressedImageName, 201);
        if (list) {
            const auto bytes = foundation::PropertyList::encode(Value(*list)).value();
            std::ofstream(folder / "emoji_simplified.plist", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        foundation::AppFolders::setResources(folder);
    }

    // The keyboard at the foot of a screen of the width, as a host places it.
    LumoCommentEmojiView& showKeyboard(double width)
    {
        auto root = std::make_shared<kit::ViewController>();
        // The screen is shown before the keyboard is made, because init takes no width and the
        // tests expect the keyboard to come out as wide as the screen.
        show(root, {width, 480});
        keyboard = LumoCommentEmojiView::init();
        // Each call replaces host and keyboard, so the records start empty; a reference returned
        // by an earlier call must not be used after it.
        host = std::make_shared<RecordingHost>();
        keyboard->setDelegate(host);
        // Only the origin is chosen here and the keyboard keeps its own size: with a height of 160
        // it starts at y 320.
        keyboard->setFrame({{0, 480 - keyboard->frame().height()}, keyboard->frame().size});
        root->view()->addSubview(keyboard);
        kit::testing::settle();
        return *keyboard;
    }

    // The keys in the order they were laid out.
    std::vector<kit::Button*> keys() const
    {
        // Layout order puts a page's delete key right after its expressions, so on a full first
        // page index 20 is the delete key. The cast skips subviews that are not buttons.
        std::vector<kit::Button*> buttons;
        for (const auto& view : keyboard->emojiScrollView()->subviews())
            if (auto* button = dynamic_cast<kit::Button*>(view.get()))
                buttons.push_back(button);
        return buttons;
    }

    std::vector<int> keyTags() const
    {
        std::vector<int> tags;
        for (const auto* key : keys())
            tags.push_back(key->tag());
        return tags;
    }

    // Finds the first key with the tag, or null. Delete keys all share one tag, so a particular
    // one has to be reached by its index in keys() instead.
    kit::Button* key(int tag) const
    {
        for (auto* button : keys())
            if (button->tag() == tag)
                return button;
        return nullptr;
    }

    std::optional<fs::path> savedResources;
    std::shared_ptr<LumoCommentEmojiView> keyboard;
    std::shared_ptr<RecordingHost> host;
};

// Tags of expressions first..last followed by a delete key.
std::vector<int> page(int first, int last)
{
    // For example page(21, 23) gives 21, 22, 23, kDelete.
    std::vector<int> tags;
    for (int n = first; n <= last; ++n)
        tags.push_back(n);
    tags.push_back(kDelete);
    return tags;
}

// Joins pages into the tag list of a whole keyboard: page(1, 20) + page(21, 21) has 23 tags, 21
// for the full page and 2 for the short one.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EmojiKeyboardTest, EveryPageEndsInADeleteKeyAndTheLastOneEndsAfterTheLastExpression)
{
    const struct {
        int codes;
        long pages;
        std::vector<int> tags;
        // A page has 21 slots in 3 rows of 7, with 20 for expressions. At 320 the columns lie 43
        // apart from 9.5, and the rows start at 6, 49 and 92. With 45 codes the third page holds 5
        // expressions, so its delete key takes the sixth slot: x = 640 + 9.5 + 5 * 43, y = 6.
        kit::Point lastDelete; // at a width of 320
    } cases[] = {
        {1, 1, page(1, 1), {9.5 + 43, 6}},
        {20, 1, page(1, 20), {9.5 + 6 * 43, 92}},
        {21, 2, page(1, 20) + page(21, 21), {320 + 9.5 + 43, 6}},
        {40, 2, page(1, 20) + page(21, 40), {320 + 9.5 + 6 * 43, 92}},
        {45, 3, page(1, 20) + page(21, 40) + page(41, 45), {640 + 9.5 + 5 * 43, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        useList(numberedList(c.codes));
        auto& view = showKeyboard(320);
        EXPECT_EQ(keyTags(), c.tags);
        EXPECT_EQ(view.emojiPageControl()->numberOfPages(), c.pages);
        EXPECT_EQ(view.emojiScrollView()->contentSize().width, 320.0 * static_cast<double>(c.pages));
        EXPECT_EQ(keys().back()->frame().origin, c.lastDelete);

        // Key n shows picture n; every delete key the delete pictures.
        for (auto* key : keys()) {
            SCOPED_TRACE(key->tag());
            if (key->tag() == kDelete) {
                // Comparing pixels works as proof because every picture in the test folder has its
                // own colour.
                EXPECT_TRUE(key->imageForState(kit::ControlStates::Normal)
                                .samePixels(LumoBundleImage::named(LumoCommentEmojiView::kDeleteImageName)));
                EXPECT_TRUE(key->imageForState(kit::ControlStates::Highlighted)
                                .samePixels(LumoBundleImage::named(LumoCommentEmojiView::kDeletePressedImageName)));
            } else {
                EXPECT_TRUE(key->imageForState(kit::ControlStates::Normal)
                                .samePixels(LumoBundleImage::named(pictureName(key->tag()))));
            }
        }
        // The view keeps the list inverted, from picture name to code, which is how a key finds
        // the code to send.
        EXPECT_EQ(view.image2Emoji().size(), static_cast<std::size_t>(c.codes));
        EXPECT_EQ(view.image2Emoji().at(pictureName(c.codes)), code(c.codes));
    }
}

TEST_F(EmojiKeyboardTest, TheGridSpreadsItsColumnsOverTheScreenWidth)
{
    useList(numberedList(45));
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        auto& view = showKeyboard(width);
        // Keys stay 43 wide and only the gaps grow: the width beyond 320 is shared among the 6
        // gaps between 7 columns. At 375 the step is about 52.17, the last column starts at 322.5
        // and ends at 365.5, which leaves the same 9.5 margin on the right as on the left.
        const double step = 43 + (width - 320) / 6;
        const struct {
            int tag;
            kit::Point origin;
        } cases[] = {
            {1, {9.5, 6}},
            {7, {9.5 + 6 * step, 6}},
            {8, {9.5, 49}},
            {19, {9.5 + 4 * step, 92}},
            {20, {9.5 + 5 * step, 92}},
            {21, {width + 9.5, 6}},
            {30, {width + 9.5 + 2 * step, 49}},
            {41, {2 * width + 9.5, 6}},
        };
        // Positions follow from the place on the page: key 30 is the tenth on page two, so it sits
        // in the second row, third column.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tag);
            ASSERT_TRUE(key(c.tag));
            EXPECT_EQ(key(c.tag)->frame(), (kit::Rect{c.origin, {43, 43}}));
        }
        // The first page's delete key, which always has the last slot of a full page.
        EXPECT_EQ(keys()[20]->frame(), (kit::Rect{9.5 + 6 * step, 92, 43, 43}));

        EXPECT_EQ(view.frame().size, (kit::Size{width, 160}));
        EXPECT_EQ(view.tag(), kDelete);
        EXPECT_EQ(view.backgroundColor(), graphics::Color::rgb(249, 249, 249));
        const auto& scroll = *view.emojiScrollView();
        EXPECT_EQ(scroll.frame(), (kit::Rect{0, 0, width, 160}));
        EXPECT_EQ(scroll.tag(), kDelete);
        EXPECT_TRUE(scroll.isPagingEnabled());
        EXPECT_FALSE(scroll.showsHorizontalScrollIndicator());
        // A drag that starts on a key must still be able to scroll, since keys cover most of the
        // page.
        EXPECT_TRUE(scroll.touchesShouldCancelInContentView(key(1)));
        // The view listens to its own scroll view, which is how the dot learns of a new offset.
        EXPECT_EQ(scroll.delegate().get(), static_cast<kit::ScrollViewDelegate*>(&view));
        const auto& dots = *view.emojiPageControl();
        EXPECT_EQ(dots.superview(), &view);
        EXPECT_EQ(dots.frame(), (kit::Rect{0, 140, width, 20}));
        EXPECT_EQ(dots.currentPageIndicatorTintColor(), LumoKitStyle::themeColor());
        EXPECT_EQ(dots.pageIndicatorTintColor(), graphics::Color::rgb(204, 204, 204));
        EXPECT_EQ(dots.currentPage(), 0);
        EXPECT_FALSE(dots.isUserInteractionEnabled());
    }
}

TEST_F(EmojiKeyboardTest, AKeyTellsTheHostItsCodeAndADeleteKeyTheDelete)
{
    useList(numberedList(21));
    auto& view = showKeyboard(375);
    ASSERT_TRUE(kit::testing::tap(*key(3)));
    // Index 20 picks the delete key of the page on show; the one on the second page has the same
    // tag.
    ASSERT_TRUE(kit::testing::tap(*keys()[20]));
    EXPECT_EQ(host->added, (std::vector<std::pair<int, std::string>>{{3, "[e3]"}}));
    EXPECT_EQ(host->deleted, std::vector<int>{kDelete});

    // The second page's keys, once it shows.
    kit::testing::dragTo(*view.emojiScrollView(), {375, 0});
    // Taps land on what is visible, so the second page has to be in place before its keys are
    // tried.
    ASSERT_EQ(view.emojiScrollView()->contentOffset().x, 375);
    ASSERT_TRUE(kit::testing::tap(*key(21)));
    ASSERT_TRUE(kit::testing::tap(*keys().back()));
    EXPECT_EQ(host->added.back(), (std::pair<int, std::string>{21, "[e21]"}));
    EXPECT_EQ(host->deleted.size(), 2u);

    // A host that does not answer hears nothing.
    host->answers = false;
    // The results of these taps are not asserted; what counts is that neither record grows.
    kit::testing::tap(*key(21));
    kit::testing::tap(*keys().back());
    EXPECT_EQ(host->added.size(), 2u);
    EXPECT_EQ(host->deleted.size(), 2u);
}

TEST_F(EmojiKeyboardTest, AKeyWhosePictureTheListDoesNotNameSendsNothing)
{
    // Two entries make keys 1 and 2, but no code stands for "emoji_002".
    useList(Value::Dictionary{{"[a]", Value("emoji_001")}, {"[b]", Value("emoji_003")}});
    showKeyboard(320);
    ASSERT_EQ(keyTags(), page(1, 2));
    kit::testing::tap(*key(2));
    // Tapped after key 2 to show that the host is listening, so the missing entry for key 2 comes
    // from its picture and not from a dead connection.
    kit::testing::tap(*key(1));
    EXPECT_EQ(host->added, (std::vector<std::pair<int, std::string>>{{1, "[a]"}}));
}

TEST_F(EmojiKeyboardTest, ThePageDotMovesOnlyOnWholePageOffsets)
{
    useList(numberedList(45));
    auto& view = showKeyboard(375);
    auto& scroll = *view.emojiScrollView();
    const auto& dots = *view.emojiPageControl();
    // The steps run in order on one view, since "unchanged" means the page left by the step
    // before. Offset 562 is about 1.5 pages: rounding or cutting down would both give page 1, yet
    // the dot stays on 2. For 375.9 the fraction is ignored and 375 is exactly one page.
    const struct {
        double offset;
        long page;
    } steps[] = {
        {375, 1},
        {187.5, 1}, // halfway back: unchanged
        {750.4, 2}, // a fraction past a page counts as the page
        {562, 2},
        {0, 0},
        {375.9, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.offset);
        scroll.setContentOffset({s.offset, 0});
        EXPECT_EQ(dots.currentPage(), s.page);
    }

    // Dragging settles on a page, and the dot follows it.
    scroll.setContentOffset({0, 0});
    kit::testing::dragTo(scroll, {2 * 375, 0});
    EXPECT_EQ(scroll.contentOffset().x, 750);
    EXPECT_EQ(dots.currentPage(), 2);
}

TEST_F(EmojiKeyboardTest, AnEmptyOrMissingListGivesNoKeysAndNoPages)
{
    // The empty dictionary writes a plist without entries, while nullopt writes no file at all;
    // both must end in the same bare keyboard.
    const std::optional<Value::Dictionary> lists[] = {Value::Dictionary{}, std::nullopt};
    for (const auto& list : lists) {
        SCOPED_TRACE(list ? "empty" : "missing");
        useList(list);
        auto& view = showKeyboard(320);
        EXPECT_TRUE(keys().empty());
        EXPECT_TRUE(view.image2Emoji().empty());
        EXPECT_EQ(view.emojiPageControl()->numberOfPages(), 0);
        EXPECT_EQ(view.emojiScrollView()->contentSize().width, 0);
        // The height does not depend on the keys, so a host's layout holds even without a list.
        EXPECT_EQ(view.frame().height(), 160);
    }
}

TEST(EmojiKeyboardDeleteTest, DeletesTheLastCodeOfThreeToFiveUnitsOrElseTheLastCharacter)
{
    // Lengths count UTF-16 units including the brackets, not bytes: "[微笑]" takes 8 bytes in UTF-8
    // but 4 units, and so goes as a whole. A code must also end the text, so in "[赞]😀" only the
    // last character goes, and a space or a further bracket inside keeps "[a b]" and "[a]]" from
    // counting as codes.
    const struct {
        const char* text;
        const char* left;
    } cases[] = {
        {"好[赞]", "好"},
        {"a[ok]", "a"},
        {"[微笑][大笑]", "[微笑]"},
        {"x[abc]", "x"},
        {"[爱心]", ""}, // exactly one code
        {"[ok]", ""},
        {"[smile]", "[smile"}, // six units: only the "]" goes
        {"a[heart]", "a[heart"},
        {"[a]]", "[a]"}, // "[a]]" is no code
        {"[a b]", "[a b"},
        {"[]", "["},
        {"你好", "你"},
        {"ab", "a"},
        {"笑😀", "笑"}, // a surrogate pair goes whole
        {"😀", ""},
        {"[赞]😀", "[赞]"},
        {"é", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LumoCommentEmojiView::delLastEmojiStringWithText(c.text), c.left);
    }
}

TEST_F(EmojiKeyboardTest, EveryShippedKeySendsACodeTheLabelDrawsAsItsPicture)
{
    // Drops the names gathered before this test, so that the next call reports only pictures the
    // keyboard itself asked for.
    LumoBundleImage::takeMissingNames();
    auto& view = showKeyboard(375);
    for (const auto& missing : LumoBundleImage::takeMissingNames())
        EXPECT_NE(missing.rfind("emoji_", 0), 0u) << missing;
    const auto& shown = LumoEmojiLabel::emojiDictionary();
    int expressions = 0;
    for (auto* key : keys()) {
        SCOPED_TRACE(key->tag());
        EXPECT_TRUE(key->imageForState(kit::ControlStates::Normal));
        if (key->tag() == kDelete) {
            EXPECT_TRUE(key->imageForState(kit::ControlStates::Highlighted));
            continue;
        }
        ++expressions;
        host->added.clear();
        // Called directly instead of tapped, because keys of the second page are outside the
        // visible area.
        view.clickEmojiButton(*key);
        ASSERT_EQ(host->added.size(), 1u);
        const std::string& sent = host->added[0].second;
        ASSERT_TRUE(shown.contains(sent)) << sent;
        // The label's dictionary runs from code to picture, so this closes the circle: key to code
        // to the same picture.
        EXPECT_EQ(shown.at(sent), pictureName(key->tag()));

        const auto drawn = LumoEmojiLabel().mutableAttributeStringWithEmojiText(sent);
        // The whole code becomes a single placeholder, and the picture's name travels as an
        // attribute on it.
        EXPECT_EQ(drawn.string(), LumoEmojiLabel::kPlaceholder);
        const auto attributes = drawn.attributesAt(0);
        const auto* name = attributes.customValue(LumoEmojiLabel::kImageNameAttribute);
        ASSERT_TRUE(name);
        EXPECT_EQ(*name->text(), pictureName(key->tag()));
    }
    // Two codes sharing a picture would collapse into one entry of the inverted map and make these
    // counts differ.
    EXPECT_EQ(expressions, static_cast<int>(view.image2Emoji().size()));
    EXPECT_EQ(view.emojiPageControl()->numberOfPages(), 2);

    // The traditional codes draw pictures of the keyboard too.
    for (const auto& [text, picture] : shown) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(view.image2Emoji().contains(picture));
    }
}

} // namespace
