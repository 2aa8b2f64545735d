#pragma once

// The expression keyboard the comment composer and the circle post editor show in place of the
// system keyboard. It pages through the pictures of "emoji_simplified" in a grid of 3 rows of 7
// keys with a delete key closing every page, and tells its host which code a tapped key stands
// for. Expression key n shows "emoji_%03i" of n and carries tag n; delete keys carry kTag.
//
// Guarantees:
// - one key per list entry, numbered from 1; a key whose picture name the list does not know
//   sends nothing; an empty or missing list gives no keys and no pages;
// - the page dot follows the scroll view only on whole-page offsets;
// - delLastEmojiStringWithText never cuts a code or a surrogate pair in half.
// Made by init(); the host places it. Main thread only.
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kit {
class Button;
class Control;
class PageControl;
} // namespace kit

class LumoScrollView;

class LumoCommentEmojiViewDelegate {
public:
    virtual ~LumoCommentEmojiViewDelegate() = default;
    // An expression key was tapped; the text is its code, such as "[微笑]".
    virtual void clickAddEmojiButton(kit::Button& /*button*/, const std::string& /*withEmojiText*/) { }
    virtual bool answersClickAddEmojiButton() const { return true; }
    // A delete key was tapped.
    virtual void clickDelEmojiButton(kit::Button& /*button*/) { }
    virtual bool answersClickDelEmojiButton() const { return true; }
};

class LumoCommentEmojiView : public kit::View, public kit::ScrollViewDelegate {
public:
    // The view, its scroll view and every delete key.
    static constexpr int kTag = 10086;
    static constexpr double kKeySide = 43;
    static constexpr int kRows = 3;
    static constexpr int kColumns = 7;
    // Expressions on a full page: every position but the last, which deletes.
    static constexpr int kPerPage = kRows * kColumns - 1;
    static constexpr double kInitialHeight = 180;
    static constexpr double kHeight = 160;
    static constexpr double kPageControlTop = 140;
    static constexpr double kPageControlHeight = 20;
    static constexpr const char* kListName = "emoji_simplified";
    static constexpr const char* kDeleteImageName = "emoji_delete";
    static constexpr const char* kDeletePressedImageName = "emoji_delete_pressed";

    using Image2Emoji = std::map<std::string, std::string, std::less<>>;

    // The whole keyboard, as wide as the main screen.
    static std::shared_ptr<LumoCommentEmojiView> init();

    struct Passkey {
        explicit Passkey() = default;
    };
    explicit LumoCommentEmojiView(Passkey);

    std::shared_ptr<LumoCommentEmojiViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoCommentEmojiViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<LumoScrollView>& emojiScrollView() const { return emojiScrollView_; }
    const std::shared_ptr<kit::PageControl>& emojiPageControl() const { return emojiPageControl_; }
    // Picture name -> code.
    const Image2Emoji& image2Emoji() const { return image2Emoji_; }

    // The text without its last code (of 3 to 5 UTF-16 units) or else its last code point.
    static std::string delLastEmojiStringWithText(std::string_view text);

    // A key's tap: kTag deletes, any other tag adds the code of its picture.
    void clickEmojiButton(kit::Control& button);

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

private:
    void build();
    // Adds the keys of the list and returns the number of pages they fill.
    long addKeys(double width, std::size_t count);

    std::weak_ptr<LumoCommentEmojiViewDelegate> delegate_;
    std::shared_ptr<LumoScrollView> emojiScrollView_;
    std::shared_ptr<kit::PageControl> emojiPageControl_;
    Image2Emoji image2Emoji_;
};
