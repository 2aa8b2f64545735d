/*
 * Turns bracketed emoticon codes into pictures and sizes the label to its text. setEmojiText()
 * cleans and stores the text, has mutableAttributeStringWithEmojiText() swap known codes for
 * placeholder characters, then measures a height. Each placeholder carries a run delegate that
 * reserves the space and an attribute with the picture's name. drawFrameDidEnd() later looks for
 * that attribute in the finished frame and paints the pictures into the gaps. The option setters
 * store their value and send the stored text down the same path again.
 */
#include "ui/richtext/LumoEmojiLabel.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/TextFrame.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// The doubled backslashes leave the brackets and the ideograph range for the regex engine to read.
// The plus asks for at least one character between the brackets.
constexpr const char* kDefaultPattern = "\\[[a-zA-Z0-9\\u4e00-\\u9fa5]+\\]";
constexpr const char* kPlistSuffix = ".plist";

// Adds the text entries of a shipped list to the dictionary, over what it holds.
void addEntries(LumoEmojiLabel::EmojiDictionary& dictionary, std::string_view listName)
{
    const auto list = LumoCommonMethod::dictionaryWithPlistPath(listName);
    if (!list)
        return;
    // Entries without a text value, or with an empty one, are passed over, so such a code is not
    // known and an earlier entry for it stays.
    for (const auto& [code, value] : *list) {
        if (const std::string* name = value.text(); name && !name->empty())
            dictionary[code] = *name;
    }
}

// The pictures drawn so far, by name: a label redraws often and a list repeats its pictures.
const graphics::Image& pictureNamed(const std::string& name)
{
    // A name that gives a null image is stored too, so it is looked up once and then stays null
    // for the life of the process. Returned references stay valid as the map grows, because
    // unordered_map does not move its elements.
    static std::unordered_map<std::string, graphics::Image> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end())
        it = pictures.emplace(name, LumoBundleImage::named(name)).first;
    return it->second;
}

} // namespace

LumoEmojiLabel::LumoEmojiLabel() : LumoEmojiLabel(kit::Rect{}) { }

LumoEmojiLabel::LumoEmojiLabel(const kit::Rect& frame) : AttributedLabel(frame, ReplaceSetUp{}) { setUp(); }

void LumoEmojiLabel::setUp()
{
    setUserInteractionEnabled(true);
    setMultipleTouchEnabled(false);
    setDelegateToSelf();
    setNumberOfLines(0);
    setFont(graphics::Font::system(14));
    setTextColor(graphics::Color::black());
    setBackgroundColor(graphics::Color::clear());
    // Named on Label because this class's own setter would also re-apply the text, and there is
    // none yet.
    Label::setLineBreakMode(kit::LineBreakMode::CharWrap);
    setTextInsets({});
    setLineHeightMultiple(1);
    setLinks({});

    const graphics::Color linkColor{0.112, 0, 0.791, 1};
    graphics::TextAttributes link;
    link.underlineStyle = graphics::underline::none;
    link.foregroundColor = linkColor;
    setLinkAttributes(link);
    // Copied from the normal link look, so a pressed link keeps its colour and differs only by its
    // background.
    graphics::TextAttributes active = link;
    active.backgroundColor = graphics::Color::white(0.631);
    setActiveLinkAttributes(active);
    graphics::TextAttributes inactive;
    inactive.underlineStyle = graphics::underline::none;
    inactive.foregroundColor = graphics::Color::gray();
    setInactiveLinkAttributes(inactive);
}

LumoEmojiLabel::EmojiDictionary LumoEmojiLabel::readEmojiDictionary()
{
    EmojiDictionary dictionary;
    // Order matters: a code found in both lists ends up with the picture of the second one.
    addEntries(dictionary, "emoji_simplified");
    addEntries(dictionary, "emoji_traditional");
    return dictionary;
}

const LumoEmojiLabel::EmojiDictionary& LumoEmojiLabel::emojiDictionary()
{
    static const EmojiDictionary dictionary = readEmojiDictionary();
    return dictionary;
}

const foundation::Regex& LumoEmojiLabel::emojiRegularExpression()
{
    static const foundation::Regex regex(kDefaultPattern, foundation::Regex::CaseInsensitive);
    return regex;
}

void LumoEmojiLabel::setEmojiText(std::string_view text)
{
    // The cleaned text is what gets stored, so the matching, the offsets and every later re-apply
    // work on the same bytes.
    emojiText_ = LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString(text);
    // An empty text returns before the measuring, so the frame keeps the height it had.
    if (emojiText_.empty()) {
        Label::setText(std::string());
        return;
    }
    AttributedLabel::setText(
        disableEmoji_ ? graphics::AttributedString(emojiText_) : mutableAttributeStringWithEmojiText(emojiText_));

    // The height is measured with two placeholders for every known code of the default list,
    // whatever the options say.
    std::string measured = emojiText_;
    const auto matches = emojiRegularExpression().findAll(measured);
    const auto& dictionary = emojiDictionary();
    // Goes from the last match to the first: a replacement changes the length of what follows it,
    // so the offsets of the matches still to come stay right.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (!dictionary.contains(it->text))
            continue;
        // Match ranges count UTF-16 units while the string holds UTF-8 bytes. In "好[ok]" the match
        // is at location 1 but starts at byte 3.
        const std::size_t start = foundation::utf8Offset(measured, it->range.location);
        const std::size_t end = foundation::utf8Offset(measured, it->range.end());
        measured.replace(start, end - start, std::string(kPlaceholder) + kPlaceholder);
    }
    // The current width decides the wrapping, so the frame needs its width before the text is set.
    // Only the height is changed.
    const auto measure = UILabelResize::initResizeLabelWithText(measured, frame().width(), font());
    UIViewFrame::setHeight(*this, measure->frame().height());
}

void LumoEmojiLabel::setDisableEmoji(bool disable)
{
    disableEmoji_ = disable;
    reapplyText();
}

void LumoEmojiLabel::setDisableThreeCommon(bool disable)
{
    disableThreeCommon_ = disable;
    reapplyText();
}

void LumoEmojiLabel::setIsNeedAtAndPoundSign(bool need)
{
    isNeedAtAndPoundSign_ = need;
    reapplyText();
}

void LumoEmojiLabel::setLineBreakMode(kit::LineBreakMode mode)
{
    Label::setLineBreakMode(mode);
    reapplyText();
}

void LumoEmojiLabel::setCustomEmojiRegex(std::string_view pattern)
{
    customEmojiRegex_ = std::string(pattern);
    // Cleared first, so an empty pattern, or one that does not compile, leaves no custom pattern
    // and the default one is used again.
    customRegex_.reset();
    if (!pattern.empty())
        customRegex_ = foundation::Regex::compile(pattern, foundation::Regex::CaseInsensitive);
    reapplyText();
}

void LumoEmojiLabel::setCustomEmojiPlistName(std::string_view name)
{
    customEmojiPlistName_ = std::string(name);
    customDictionary_.reset();
    if (!name.empty()) {
        std::string file(name);
        // Adding and then cutting the suffix removes at most one: "faces" and "faces.plist" both
        // end as "faces".
        if (!file.ends_with(kPlistSuffix))
            file += kPlistSuffix;
        // The reader takes the name without its type.
        file.resize(file.size() - std::string_view(kPlistSuffix).size());
        // A list that cannot be read still leaves an empty dictionary here, not none. With a
        // custom pattern either case replaces nothing; without one this dictionary is not
        // consulted.
        EmojiDictionary dictionary;
        addEntries(dictionary, file);
        customDictionary_ = std::move(dictionary);
    }
    reapplyText();
}

// Walks the matches once, copying plain text and putting one placeholder where a known code stood.
// For "a[微笑]b" the match covers bytes 1 to 9; the result is three UTF-16 units long with the
// picture at index 1. Unknown codes are copied as they are.
graphics::AttributedString LumoEmojiLabel::mutableAttributeStringWithEmojiText(std::string_view text) const
{
    const std::string safe(text);
    const foundation::Regex& regex = customRegex_ ? *customRegex_ : emojiRegularExpression();
    // A custom pattern goes with the custom list only (none: nothing is replaced).
    const EmojiDictionary* dictionary
        = customRegex_ ? (customDictionary_ ? &*customDictionary_ : nullptr) : &emojiDictionary();

    const double side = font().lineHeight();
    // Ascent and descent add up to the side, as 1.25 times the ascent is the side: a line height
    // of 20 gives 16 above the baseline, 4 below and a width of 20.
    const double ascent = side / 1.25;
    const auto box = graphics::RunDelegate::fixed(ascent, ascent * 0.25, side);

    // The text is put together first and the placeholders marked after: one edit a picture.
    std::string shown;
    // The pointers lead into the dictionary, which does not change during this call.
    std::vector<std::pair<std::size_t, const std::string*>> pictures; // UTF-16 index, name
    // Counted along with the copying, because attribute ranges are in UTF-16 units while the
    // string grows in bytes.
    std::size_t shownLength = 0; // in UTF-16 units
    std::size_t done = 0; // UTF-8 offset of the text not yet copied
    auto copy = [&](std::size_t from, std::size_t to) {
        const std::string_view piece = std::string_view(safe).substr(from, to - from);
        shown += piece;
        shownLength += foundation::utf16Length(piece);
    };
    for (const auto& match : regex.findAll(safe)) {
        const std::size_t start = foundation::utf8Offset(safe, match.range.location);
        const std::size_t end = foundation::utf8Offset(safe, match.range.end());
        // A match that begins inside text already copied is skipped; otherwise the length given to
        // copy() would wrap around.
        if (start < done || end < start)
            continue;
        copy(done, start);
        const std::string* picture = nullptr;
        if (dictionary) {
            if (auto found = dictionary->find(match.text); found != dictionary->end())
                picture = &found->second;
        }
        if (picture) {
            pictures.emplace_back(shownLength, picture);
            shown += kPlaceholder;
            // The placeholder is three bytes in UTF-8 but a single UTF-16 unit.
            shownLength += 1;
        } else {
            copy(start, end);
        }
        done = end;
    }
    // Copies what follows the last match, or the whole text when nothing matched.
    copy(done, safe.size());

    graphics::AttributedString result(shown);
    for (const auto& [index, picture] : pictures) {
        graphics::TextAttributes placeholder;
        placeholder.runDelegate = box;
        placeholder.custom.emplace(kImageNameAttribute, *picture);
        result.addAttributes(placeholder, {index, 1});
    }
    return result;
}

kit::Size LumoEmojiLabel::sizeThatFits(kit::Size size) const
{
    kit::Size fit = AttributedLabel::sizeThatFits(size);
    if (attributedText())
        fit.height += 1;
    return fit;
}

void LumoEmojiLabel::attributedLabelDidSelectLink(kit::AttributedLabel&, const kit::TextCheckingResult& result)
{
    if (result.type != kit::TextCheckingResult::kReplacement)
        return;
    const std::string& text = result.replacementString;
    // The index in the prefix table is the type number: "at->bob" reports "bob" with type 3. No
    // prefix begins with another, so at most one fits.
    for (int type = 0; type < static_cast<int>(std::size(kLinkPrefixes)); ++type) {
        const std::string_view prefix = kLinkPrefixes[type];
        if (!text.starts_with(prefix))
            continue;
        // Locking the weak pointer keeps the delegate alive for the length of the call.
        auto delegate = emojiDelegate();
        if (delegate && delegate->answersEmojiLabel())
            delegate->emojiLabel(*this, text.substr(prefix.size()), type);
    }
}

// Paints the picture of each run that carries a picture name, at the place the layout left for it.
// Lines are placed by their origins, and the alignment is worked out again here as a pen offset.
void LumoEmojiLabel::drawFrameDidEnd(const graphics::TextFrame& frame, const kit::Rect& rect, graphics::Context& context)
{
    double flush = 0;
    if (textAlignment() == kit::TextAlignment::Center)
        flush = 0.5;
    else if (textAlignment() == kit::TextAlignment::Right)
        flush = 1;
    const double lineHeight = font().lineHeight();
    const auto origins = frame.lineOrigins();
    for (std::size_t i = 0; i < frame.lines().size() && i < origins.size(); ++i) {
        const graphics::TextLine& line = frame.lines()[i];
        const double penOffset = line.penOffsetForFlush(flush, rect.width());
        for (const graphics::GlyphRun& run : line.runs()) {
            const graphics::AttributeValue* value = run.attributes.customValue(kImageNameAttribute);
            if (!value || !value->text())
                continue;
            const auto& bounds = run.bounds;
            // In a right-to-left run the left edge belongs to the end of its range, not to the
            // start.
            const std::size_t index = run.rightToLeft ? run.stringRange.end() : run.stringRange.location;
            const double x = penOffset + line.offsetForStringIndex(index);
            // The lower edge of the box: the baseline less the descent, and a further 3% of the
            // line height down.
            const double y = origins[i].y - bounds.descent - 0.03 * lineHeight;
            // A placeholder cut off by a truncated last line draws nothing past the width.
            if (x + bounds.width > rect.width() + 0.5)
                continue;
            const graphics::Image& picture = pictureNamed(*value->text());
            if (picture.isNull())
                continue;
            // The context is y-up here: the picture is drawn upright in its own flipped space.
            graphics::Context::StateGuard guard(context);
            context.translate(x, y + bounds.ascent + bounds.descent);
            context.scale(1, -1);
            context.drawImage(picture, {0, 0, bounds.width, bounds.ascent + bounds.descent});
        }
    }
}
