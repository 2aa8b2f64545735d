#pragma once

// The layout model of rich text. It holds a text with its attributes (font, colours, character
// spacing, line spacing, alignment, line-break mode, number of lines), applies text storages to
// it (draw storages replace their range by an inline box, link storages colour theirs), lays it
// out for a width and keeps the frame together with a rectangle for every storage run, split
// into draw, link and all-run tables. The rich-text label draws it, places its views and
// hit-tests taps with those tables.
//
// Guarantees: the frame and the height are computed once per text, width and attribute state
// and kept until a setter, new text or a storage invalidates them; storages are applied once, in
// range order; a storage whose range does not lie inside the text is skipped. Rectangles are in
// the frame's y-up coordinates (origin at the bottom-left of the laid-out area); the hit tests
// flip them into a view of a given height.
//
// Alignments use the layout engine's numbering (0 left, 1 right, 2 centre); line-break modes
// 0 word wrapping, 1 character wrapping, 2 clipping, 3/4/5 truncation at head/tail/middle. Tail
// truncation itself is done by the label on the last line it draws. Set `numberOfLines` before
// `lineBreakMode`. Main thread only.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextFrame.h"
#include "ui/richtext/LumoTextStorageProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoTextContainer {
public:
    using Storage = std::shared_ptr<LumoTextStorageProtocol>;
    // Fonts are compared as objects: setting the same object again keeps the layout.
    using FontRef = std::shared_ptr<const graphics::Font>;
    // One run's rectangle and the storage that owns it; a storage over several runs has several.
    struct RunRect {
        graphics::Rect rect;
        Storage storage;
    };
    using RectTable = std::vector<RunRect>;
    using StorageBlock = std::function<void(const Storage&)>;

    // The largest single-precision float: the unlimited height of a layout.
    static constexpr double kUnlimitedHeight = 3.4028234663852886e38;

    LumoTextContainer();
    LumoTextContainer(const LumoTextContainer&) = delete;
    LumoTextContainer& operator=(const LumoTextContainer&) = delete;

    // Attributes. Setters of the look re-write the whole string and drop the layout.
    std::uint8_t textAlignment() const { return textAlignment_; }
    void setTextAlignment(std::uint8_t alignment);
    std::uint8_t lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(std::uint8_t mode);
    std::uint16_t characterSpacing() const { return characterSpacing_; }
    void setCharacterSpacing(std::uint16_t spacing);
    // 0: no limit. Takes effect at the next layout.
    std::int64_t numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(std::int64_t lines) { numberOfLines_ = lines < 0 ? 0 : lines; }
    graphics::Color textColor() const { return textColor_; }
    void setTextColor(std::optional<graphics::Color> color);
    // The colour of link storages that have none.
    graphics::Color linkColor() const { return linkColor_; }
    void setLinkColor(std::optional<graphics::Color> color);
    const FontRef& font() const { return font_; }
    void setFont(FontRef font);
    double linesSpacing() const { return linesSpacing_; }
    void setLinesSpacing(double spacing);

    // The text.
    std::string text() const;
    graphics::AttributedString attributedText() const;
    // The working string (storages already applied are in it); null before any text.
    graphics::AttributedString* attString() { return attString_ ? &*attString_ : nullptr; }
    const graphics::AttributedString* attString() const { return attString_ ? &*attString_ : nullptr; }
    // A text in the container's attributes; forgets every storage.
    void setText(std::string_view text);
    // A text with its own attributes (the container's are not applied); forgets every storage.
    void setAttributedText(const graphics::AttributedString& text);

    // Storages waiting for the next layout, and those the last layout applied (sorted).
    void addTextStorage(Storage storage);
    void addTextStorageArray(const std::vector<Storage>& storages);
    const std::vector<Storage>& textStorageArray() const { return textStorageArray_; }
    const std::vector<Storage>& textStorages() const { return textStorages_; }
    std::int64_t replaceStringNum() const { return replaceStringNum_; }

    // Appending, at once.
    void appendText(std::string_view text);
    // The piece gets the container's character spacing and paragraph style first.
    void appendTextAttributedString(graphics::AttributedString piece);
    void appendTextStorage(const Storage& storage);
    // Storages that cannot make a piece of their own are skipped.
    void appendTextStorageArray(const std::vector<Storage>& storages);
    // A view in place of a range of the text (applied at the next layout), or at the end.
    void addView(std::shared_ptr<kit::View> view, graphics::Range range, std::uint64_t alignment = 0);
    void appendView(std::shared_ptr<kit::View> view, std::uint64_t alignment = 0);

    // Layout. Nothing is done while a frame is kept, whatever the size; a height of 0 lays the
    // frame out at the text's own height.
    LumoTextContainer& createTextContainerWithTextWidth(double width);
    LumoTextContainer& createTextContainerWithContentSize(graphics::Size size);
    // The text's height for a width: the suggested height raised to a whole point plus 1, over
    // the first `numberOfLines` lines; 0 for a width of 0 or less and for an empty text. The
    // kept height when there is one.
    std::int32_t getHeightWithFramesetter(const graphics::Framesetter* framesetter, double width);
    graphics::TextFrame createFrameRefWithFramesetter(const graphics::Framesetter& framesetter, double height) const;
    // Applies the pending storages and returns a copy of the string.
    graphics::AttributedString createAttributedString();

    const std::optional<graphics::TextFrame>& frameRef() const { return frameRef_; }
    double textHeight() const { return textHeight_; }
    double textWidth() const { return textWidth_; }

    // Clears the rectangle tables, forgets the storages and the replaced count.
    void resetAllAttributed();
    void resetRectDictionary();
    // Drops the kept frame and height.
    void resetFrameRef();

    // The rectangle tables of the last layout.
    const RectTable& drawRectDictionary() const { return drawRectDictionary_; }
    const RectTable& runRectDictionary() const { return runRectDictionary_; }
    const RectTable& linkRectDictionary() const { return linkRectDictionary_; }
    bool existRunRectDictionary() const { return !runRectDictionary_.empty(); }
    bool existLinkRectDictionary() const { return !linkRectDictionary_.empty(); }
    bool existDrawRectDictionary() const { return !drawRectDictionary_.empty(); }
    void enumerateDrawRectDictionaryUsingBlock(
        const std::function<void(const Storage&, const graphics::Rect&)>& block) const;
    // Hit tests of a point of a view of height `viewHeight`: true when a run holds it; the block,
    // when given, receives its storage. Draw storages' rectangles count without their margins.
    bool enumerateRunRectContainPoint(graphics::Point point, double viewHeight, const StorageBlock& block = {}) const;
    bool enumerateLinkRectContainPoint(graphics::Point point, double viewHeight, const StorageBlock& block = {}) const;
    static bool enumerateRunRect(
        const RectTable& table, graphics::Point point, double viewHeight, const StorageBlock& block = {});

private:
    graphics::AttributedString makeString(std::string_view text) const;
    void addTextStoragesWithAtrributedString(graphics::AttributedString& string);
    void saveTextStorageRectWithFrame(const graphics::TextFrame& frame);
    void addRunRectDictionary(RectTable table);
    std::uint8_t mappedLineBreakMode() const;
    void applyParagraphStyle(std::uint8_t breakMode);

    std::uint8_t textAlignment_ = 0;
    std::uint8_t lineBreakMode_ = 0;
    std::uint16_t characterSpacing_ = 1;
    std::int64_t numberOfLines_ = 0;
    graphics::Color textColor_;
    graphics::Color linkColor_;
    FontRef font_;
    double linesSpacing_ = 2;
    double textHeight_ = 0;
    std::vector<Storage> textStorages_;
    std::vector<Storage> textStorageArray_;
    RectTable drawRectDictionary_;
    RectTable runRectDictionary_;
    RectTable linkRectDictionary_;
    std::int64_t replaceStringNum_ = 0;
    std::optional<graphics::AttributedString> attString_;
    std::optional<graphics::TextFrame> frameRef_;
    double textWidth_ = 0;
};
