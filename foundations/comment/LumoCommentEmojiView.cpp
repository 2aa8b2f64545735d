/*
 * Builds a paged grid of picture keys from a property list and turns taps into calls on a
 * delegate. build() inverts the list into a map from picture name to code, and addKeys() numbers
 * the keys through their tags. A tap goes the other way, from tag to picture name to code. The
 * page dots are driven by the scroll view's callback. Deleting from a text is a separate static
 * function that works on UTF-16 units and uses neither the view nor the list.
 */
#include "foundations/comment/LumoCommentEmojiView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoScrollView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/Button.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/PageControl.h"

#include <cmath>
#include <cstdio>

// Helpers carry the keyboard's name: the library compiles in unity batches.
namespace {

// Seven keys of 43 points take 301, so on a 320-point screen 9.5 points stay free at each side.
constexpr double kEmojiKeyLeftEdge = 9.5;
// Three rows end at 6 + 3 * 43 = 135, just above the page dots at 140.
constexpr double kEmojiKeyTopEdge = 6;
// The narrowest screen the grid was drawn for; wider ones share the rest between the columns.
constexpr double kEmojiGridBaseWidth = 320;
constexpr graphics::Color kEmojiKeyboardBackground = graphics::Color::rgb(249, 249, 249);
constexpr graphics::Color kEmojiPageDotColor = graphics::Color::rgb(204, 204, 204);

// Pads to three digits, so 7 gives "emoji_007". Both the picture shown and the lookup on a tap go
// through this name, so it must match the names in the list.
std::string emojiPictureName(long number)
{
    char name[32];
    std::snprintf(name, sizeof name, "emoji_%03li", number);
    return name;
}

// Tests a single UTF-16 unit. Characters outside the basic plane arrive as surrogates and fail.
bool isEmojiCodeCharacter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || (unit >= 0x4E00 && unit <= 0x9FA5);
}

// "[" + one or more ASCII letters, digits or CJK ideographs + "]", the whole text.
bool isEmojiCode(std::string_view text)
{
    const std::u16string units = foundation::toUtf16(text);
    // The length test comes first, so front() and back() are not called on an empty string; it
    // also rejects "[]".
    if (units.size() < 3 || units.front() != u'[' || units.back() != u']')
        return false;
    // Brackets inside fail the test too, so "[a][b]" as a whole is not one code.
    for (std::size_t i = 1; i + 1 < units.size(); ++i) {
        if (!isEmojiCodeCharacter(units[i]))
            return false;
    }
    return true;
}

bool isEmojiHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isEmojiLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::shared_ptr<LumoCommentEmojiView> LumoCommentEmojiView::init()
{
    // Two steps, because build() calls shared_from_this(), which needs the shared_ptr to exist
    // already.
    auto view = std::make_shared<LumoCommentEmojiView>(Passkey{});
    view->build();
    return view;
}

LumoCommentEmojiView::LumoCommentEmojiView(Passkey)
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, kInitialHeight})
{
}

void LumoCommentEmojiView::build()
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(kEmojiKeyboardBackground);
    setTag(kTag);
    const auto self = std::static_pointer_cast<LumoCommentEmojiView>(shared_from_this());

    emojiScrollView_ = std::make_shared<LumoScrollView>(kit::Rect{{0, 0}, bounds().size});
    emojiScrollView_->setPagingEnabled(true);
    emojiScrollView_->setShowsHorizontalScrollIndicator(false);
    emojiScrollView_->setCanCancelContentTouches(true);
    emojiScrollView_->setDelegate(self);
    emojiScrollView_->setTag(kTag);
    addSubview(emojiScrollView_);

    const auto list = LumoCommonMethod::dictionaryWithPlistPath(kListName);
    const std::size_t count = list ? list->size() : 0;
    if (list) {
        // Entries whose value is not text are left out of the map but still counted, so they take
        // up a key number. If two codes name the same picture, the later one in the list's order
        // wins.
        for (const auto& [code, value] : *list) {
            if (const std::string* name = value.text())
                image2Emoji_[*name] = code;
        }
    }
    // Needs emojiScrollView_, to which the keys are added, and gives the page count used for both
    // the dots and the content width.
    const long pages = addKeys(width, count);

    emojiPageControl_ = std::make_shared<kit::PageControl>(
        kit::Rect{(bounds().width() - width) / 2, kPageControlTop, width, kPageControlHeight});
    emojiPageControl_->setCurrentPageIndicatorTintColor(LumoKitStyle::themeColor());
    emojiPageControl_->setPageIndicatorTintColor(kEmojiPageDotColor);
    emojiPageControl_->setNumberOfPages(pages);
    emojiPageControl_->setCurrentPage(0);
    emojiPageControl_->setUserInteractionEnabled(false);
    addSubview(emojiPageControl_);

    // Shrinks the view from its initial 180 points to 160, where the page dots at 140 with height
    // 20 end exactly at the bottom.
    setFrame({frame().origin, {width, kHeight}});
    emojiScrollView_->setFrame({emojiScrollView_->frame().origin, {emojiScrollView_->frame().width(), kHeight}});
    // One screen width per page; the zero height leaves nothing to scroll vertically.
    emojiScrollView_->setContentSize({static_cast<double>(pages) * emojiScrollView_->frame().width(), 0});
}

long LumoCommentEmojiView::addKeys(double width, std::size_t count)
{
    const auto self = std::static_pointer_cast<LumoCommentEmojiView>(shared_from_this());
    // The width beyond 320 is split over the 6 spaces between 7 columns. At 380 points the step is
    // 43 + 10 = 53, and the last key ends at 9.5 + 6 * 53 + 43 = 370.5, keeping the same 9.5
    // margin. Rows do not spread.
    const double columnStep = kKeySide + (width - kEmojiGridBaseWidth) / 6;
    // Rounds up: 45 expressions give (45 + 19) / 20 = 3 pages holding 20, 20 and 5, and the delete
    // key of the third takes its sixth position.
    const long pages = static_cast<long>((count + kPerPage - 1) / kPerPage);
    std::size_t number = 1;
    for (long page = 0; page < pages; ++page) {
        for (int position = 0; position < kRows * kColumns; ++position) {
            const int row = position / kColumns;
            const int column = position % kColumns;
            const kit::Rect place{static_cast<double>(page) * width + kEmojiKeyLeftEdge + column * columnStep,
                kEmojiKeyTopEdge + kKeySide * row, kKeySide, kKeySide};
            auto key = std::make_shared<kit::Button>(place);
            key->addTarget(self, &LumoCommentEmojiView::clickEmojiButton, kit::ControlEvent::TouchUpInside);
            // Added before the test below, whose break would otherwise leave the delete key out of
            // the view.
            emojiScrollView_->addSubview(key);
            // The page's last position, or the one after the last expression, deletes.
            if (position == kRows * kColumns - 1 || number > count) {
                key->setImage(LumoBundleImage::named(kDeleteImageName), kit::ControlStates::Normal);
                key->setImage(LumoBundleImage::named(kDeletePressedImageName), kit::ControlStates::Highlighted);
                key->setTag(kTag);
                break;
            }
            key->setImage(LumoBundleImage::named(emojiPictureName(static_cast<long>(number))), kit::ControlStates::Normal);
            key->setTag(static_cast<int>(number));
            ++number;
        }
    }
    return pages;
}

void LumoCommentEmojiView::clickEmojiButton(kit::Control& control)
{
    auto* button = dynamic_cast<kit::Button*>(&control);
    if (!button)
        return;
    const auto host = delegate();
    // Delete keys are told apart by tag alone, so expression numbers must stay below kTag.
    if (button->tag() == kTag) {
        if (host && host->answersClickDelEmojiButton())
            host->clickDelEmojiButton(*button);
        return;
    }
    const auto code = image2Emoji_.find(emojiPictureName(button->tag()));
    if (code == image2Emoji_.end())
        return;
    if (host && host->answersClickAddEmojiButton())
        host->clickAddEmojiButton(*button, code->second);
}

void LumoCommentEmojiView::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const auto offset = static_cast<long>(scrollView.contentOffset().x);
    const auto width = static_cast<long>(kit::Screen::main().size().width);
    // Whole-point arithmetic: at width 375 an offset of 750 selects page 2, while 760 changes
    // nothing. The null check covers callbacks during build(), which sets the delegate before it
    // creates the page control.
    if (!emojiPageControl_ || width == 0 || offset % width != 0)
        return;
    emojiPageControl_->setCurrentPage(offset / width);
}

std::string LumoCommentEmojiView::delLastEmojiStringWithText(std::string_view text)
{
    const std::size_t length = foundation::utf16Length(text);
    // Tries the shortest tail first. For "ab[微笑]", 6 units long, the last 3 fail and the last 4
    // match, leaving "ab". Only the shape counts, so a hand-typed "[ok]" also goes as a whole.
    for (std::size_t n = 3; n <= 5; ++n) {
        const std::size_t start = length < n ? 0 : length - n;
        if (isEmojiCode(foundation::utf16SubstringFrom(text, start)))
            return foundation::utf16SubstringTo(text, start);
    }
    // Must come before the subtraction below, which would wrap around for an unsigned length of 0.
    if (length == 0)
        return {};
    // A surrogate pair is one character: both its units go.
    std::size_t cut = length - 1;
    // Testing cut > 0 first keeps cut - 1 valid. For "a" followed by a pair, the length is 3 and
    // cut moves from 2 to 1, leaving "a"; an unpaired low surrogate goes alone.
    if (cut > 0 && isEmojiLowSurrogate(foundation::utf16UnitAt(text, cut))
        && isEmojiHighSurrogate(foundation::utf16UnitAt(text, cut - 1)))
        --cut;
    return foundation::utf16SubstringTo(text, cut);
}
