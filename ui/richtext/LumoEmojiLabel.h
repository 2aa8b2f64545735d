#pragma once

// A label of user-written text (comments, replies, topics, notices) in which emoticon codes, a
// word in square brackets such as "[微笑]", stand for small pictures. Every known code becomes
// one placeholder character as wide as the font's line height, and the code's picture is drawn
// over it after the text. Setting the text also sets the label's height for its width, so a
// cell can lay itself out from it.
//
// Guarantees:
// - user text is shown safely: broken UTF-8 is cleaned first; a code, a bracket or anything
//   else in the text only ever shows as text or a picture;
// - an unknown code, empty brackets or brackets around anything but letters, digits and CJK
//   ideographs stay text; a missing list or picture leaves the code as text or draws nothing;
// - every option setter re-applies the stored text, so options may be set before or after it;
// - the emoticon lists and the default pattern are read once per process and shared.
// The label is its own link delegate: a replacement link of the form "<kind>->text" reaches
// emojiDelegate as the text with the kind's number. Main thread only.
#include "platform/foundation/text/Regex.h"
#include "platform/kit/text/AttributedLabel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class LumoEmojiLabel;

class LumoEmojiLabelDelegate {
public:
    virtual ~LumoEmojiLabelDelegate() = default;
    // A tap on a link: its text after the prefix and its type (0 url, 1 phone number, 2 e-mail,
    // 3 at, 4 pound sign).
    virtual void emojiLabel(LumoEmojiLabel&, const std::string& /*link*/, int /*type*/) { }
    virtual bool answersEmojiLabel() const { return true; }
};

class LumoEmojiLabel : public kit::AttributedLabel, public kit::AttributedLabelDelegate {
public:
    using EmojiDictionary = std::map<std::string, std::string, std::less<>>;

    // The attribute on a placeholder naming the picture drawn there.
    static constexpr const char* kImageNameAttribute = "CustomGlyphAttributeImageName";
    // The character a known code becomes.
    static constexpr const char* kPlaceholder = "\xEF\xBF\xBC"; // U+FFFC
    // The link prefixes, in the order of their type numbers.
    static constexpr const char* kLinkPrefixes[] = {"url->", "phoneNumber->", "email->", "at->", "poundSign->"};

    LumoEmojiLabel();
    explicit LumoEmojiLabel(const kit::Rect& frame);

    // The codes of "emoji_simplified" with those of "emoji_traditional" over them, read once.
    static const EmojiDictionary& emojiDictionary();
    // The same lists read now from the resource folder.
    static EmojiDictionary readEmojiDictionary();
    // The default code pattern, case-insensitive.
    static const foundation::Regex& emojiRegularExpression();

    const std::string& emojiText() const { return emojiText_; }
    // Cleans, stores and shows the text, and sets the height it needs at the current width.
    void setEmojiText(std::string_view text);

    bool disableEmoji() const { return disableEmoji_; }
    void setDisableEmoji(bool disable);
    bool disableThreeCommon() const { return disableThreeCommon_; }
    void setDisableThreeCommon(bool disable);
    bool isNeedAtAndPoundSign() const { return isNeedAtAndPoundSign_; }
    void setIsNeedAtAndPoundSign(bool need);
    void setLineBreakMode(kit::LineBreakMode mode);

    // A code syntax of its own; an empty or invalid pattern falls back to the default one.
    const std::string& customEmojiRegex() const { return customEmojiRegex_; }
    void setCustomEmojiRegex(std::string_view pattern);
    const std::optional<foundation::Regex>& customEmojiRegularExpression() const { return customRegex_; }
    // A list of its own, by resource name (".plist" added when missing), used with the custom
    // pattern.
    const std::string& customEmojiPlistName() const { return customEmojiPlistName_; }
    void setCustomEmojiPlistName(std::string_view name);
    const std::optional<EmojiDictionary>& customEmojiDictionary() const { return customDictionary_; }

    std::shared_ptr<LumoEmojiLabelDelegate> emojiDelegate() const { return emojiDelegate_.lock(); }
    void setEmojiDelegate(std::weak_ptr<LumoEmojiLabelDelegate> delegate) { emojiDelegate_ = std::move(delegate); }

    // The text with every known code replaced by a placeholder carrying its picture's name.
    graphics::AttributedString mutableAttributeStringWithEmojiText(std::string_view text) const;

    // The attributed label's size, 1 point higher when there is a text.
    kit::Size sizeThatFits(kit::Size size) const override;

    void attributedLabelDidSelectLink(kit::AttributedLabel& label, const kit::TextCheckingResult& result) override;

protected:
    void drawFrameDidEnd(const graphics::TextFrame& frame, const kit::Rect& rect, graphics::Context& context) override;

private:
    void setUp();
    void reapplyText() { setEmojiText(std::string(emojiText_)); }

    bool disableEmoji_ = false;
    bool disableThreeCommon_ = false;
    bool isNeedAtAndPoundSign_ = false;
    std::string customEmojiRegex_;
    std::string customEmojiPlistName_;
    std::weak_ptr<LumoEmojiLabelDelegate> emojiDelegate_;
    std::string emojiText_;
    std::optional<foundation::Regex> customRegex_;
    std::optional<EmojiDictionary> customDictionary_;
};
