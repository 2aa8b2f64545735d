#pragma once

// A view that draws a LumoTextContainer: the text with the layout engine's drawing, the inline
// views of its view storages in their runs, an ellipsis on the last permitted line (tail mode),
// a background behind a link while a finger is on it, and taps and long presses on storage runs
// reported to a delegate. It sizes itself to its text for its width (sizeThatFits, sizeToFit,
// intrinsicContentSize), so a table cell can measure and embed it.
//
// Guarantees: recognisers exist only while the laid-out text has storage runs and the delegate
// answers the matching operation; they are re-evaluated at every draw. New text or a new
// container removes the label's subviews (the inline views come back at the next layout) and
// both recognisers. A highlight whose range no longer fits the text is not drawn. The delegate
// is held weakly; its abilities are read when it is set. Main thread only.
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/View.h"
#include "ui/richtext/LumoTextContainer.h"

#include <cstdint>
#include <memory>
#include <optional>

class LumoArrtibutedLabel;
namespace kit {
class TapGestureRecognizer;
class LongPressGestureRecognizer;
} // namespace kit

class LumoArrtibutedLabelDelegate {
public:
    virtual ~LumoArrtibutedLabelDelegate() = default;
    // A tap on a storage run (location in the label's coordinates), when answered.
    virtual bool answersTextStorageClicked() const { return false; }
    virtual void attributedLabel(LumoArrtibutedLabel&, const LumoTextContainer::Storage&, graphics::Point) { }
    // Every state change of a long press on a storage run, when answered.
    virtual bool answersTextStorageLongPressed() const { return false; }
    virtual void attributedLabel(
        LumoArrtibutedLabel&, const LumoTextContainer::Storage&, kit::GestureRecognizer::State, graphics::Point)
    {
    }
};

class LumoArrtibutedLabel : public kit::View, public kit::GestureRecognizerDelegate {
public:
    struct DelegateFlags {
        bool textStorageClickedAtPoint = false;
        bool textStorageLongPressedOnStateAtPoint = false;
    };

    LumoArrtibutedLabel();
    explicit LumoArrtibutedLabel(const kit::Rect& frame);
    // Shows the given container (as it is: its subviews and recognisers are not touched).
    explicit LumoArrtibutedLabel(std::shared_ptr<LumoTextContainer> container);
    ~LumoArrtibutedLabel() override;

    std::shared_ptr<LumoArrtibutedLabelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoArrtibutedLabelDelegate>& delegate);
    DelegateFlags delegateFlags() const { return delegateFlags_; }

    const std::shared_ptr<LumoTextContainer>& textContainer() const { return textContainer_; }
    void setTextContainer(std::shared_ptr<LumoTextContainer> container);

    std::optional<graphics::Color> highlightedLinkColor() const { return highlightedLinkColor_; }
    void setHighlightedLinkColor(std::optional<graphics::Color> color) { highlightedLinkColor_ = color; }
    std::optional<graphics::Color> highlightedLinkBackgroundColor() const { return highlightedLinkBackgroundColor_; }
    void setHighlightedLinkBackgroundColor(std::optional<graphics::Color> color)
    {
        highlightedLinkBackgroundColor_ = color;
    }
    // 0 top, 1 centre, 2 bottom.
    std::uint64_t verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(std::uint64_t alignment);
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);
    graphics::Range clickLinkRange() const { return clickLinkRange_; }
    const std::shared_ptr<kit::TapGestureRecognizer>& singleTapGuesture() const { return singleTapGuesture_; }
    const std::shared_ptr<kit::LongPressGestureRecognizer>& longPressGuesture() const { return longPressGuesture_; }

    // Forwarded to the container.
    std::string text() const;
    void setText(std::string_view text);
    graphics::AttributedString attributedText() const;
    void setAttributedText(const graphics::AttributedString& text);
    graphics::Color textColor() const;
    void setTextColor(std::optional<graphics::Color> color);
    LumoTextContainer::FontRef font() const;
    void setFont(LumoTextContainer::FontRef font);
    std::int64_t numberOfLines() const;
    void setNumberOfLines(std::int64_t lines);
    graphics::Color linkColor() const;
    void setLinkColor(std::optional<graphics::Color> color);
    std::uint16_t characterSpacing() const;
    void setCharacterSpacing(std::uint16_t spacing);
    double linesSpacing() const;
    void setLinesSpacing(double spacing);
    std::uint8_t textAlignment() const;
    void setTextAlignment(std::uint8_t alignment);
    std::uint8_t lineBreakMode() const;
    void setLineBreakMode(std::uint8_t mode);
    double textHeight() const;

    void addTextStorage(LumoTextContainer::Storage storage);
    void addTextStorageArray(const std::vector<LumoTextContainer::Storage>& storages);
    // Appending.
    void appendText(std::string_view text);
    void appendTextAttributedString(const graphics::AttributedString& text);
    void appendTextStorage(const LumoTextContainer::Storage& storage);
    void appendTextStorageArray(const std::vector<LumoTextContainer::Storage>& storages);
    // Inline views: a view storage in place of a range (at the next layout) or at the end.
    void addView(std::shared_ptr<kit::View> view, graphics::Range range, std::uint64_t alignment = 0);
    void appendView(std::shared_ptr<kit::View> view, std::uint64_t alignment = 0);

    // Removes every subview and both recognisers.
    void resetAllAttributed();
    // Drops the container's rectangles and frame and redraws.
    void resetFramesetter();

    // Sizing, for the frame's width.
    std::int32_t getHeightWithWidth(double width) const;
    kit::Size sizeThatFits(kit::Size size) const override;
    kit::Size intrinsicContentSize() const override;
    void setFrameWithOrign(kit::Point origin, double width);

    // Link highlighting.
    void setHighlightLinkWithSaveLinkColor(std::optional<graphics::Color> color, graphics::Range range);
    void resetHighLightLink();

    // Drawing.
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    void layoutSubviews() override;
    // Paints the background of a range's characters line by line (y-up frame coordinates).
    void drawSelectionAreaFrame(
        graphics::Context& context, const graphics::TextFrame& frame, graphics::Range range, graphics::Color color) const;
    static bool isPosition(std::size_t position, graphics::Range range);
    // The lines a draw in `rect` shows, at their origins: the frame's lines up to the line limit,
    // the last one cut with an ellipsis in tail mode when text follows it.
    struct DrawnLine {
        graphics::Point origin;
        graphics::TextLine line;
    };
    std::vector<DrawnLine> linesToDraw(const graphics::TextFrame& frame, const kit::Rect& rect) const;
    static void fillSelectionAreaInRect(graphics::Context& context, const graphics::Rect& rect, graphics::Color color);

    // Recognisers.
    void addSingleTapGesture();
    void removeSingleTapGesture();
    void addLongPressGesture();
    void removeLongPressGesture();

    // Touches: a finger on a link highlights it.
    void touchesBegan(const kit::Touches& touches) override;
    void touchesMoved(const kit::Touches& touches) override;
    void touchesEnded(const kit::Touches& touches) override;
    void touchesCancelled(const kit::Touches& touches) override;
    bool gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch) override;

private:
    void setupProperty();
    void contentChanged(bool invalidateSize);
    void drawText(graphics::Context& context, const graphics::TextFrame& frame, const kit::Rect& rect) const;
    void drawTextStorage();
    void updateGestures();
    void singleTap(kit::GestureRecognizer& recognizer);
    void longPress(kit::GestureRecognizer& recognizer);
    // The link under a point of the label, or null.
    LumoTextContainer::Storage linkAt(kit::Point point) const;
    void highlightLink(const LumoTextContainer::Storage& storage);

    DelegateFlags delegateFlags_;
    graphics::Range clickLinkRange_;
    std::weak_ptr<LumoArrtibutedLabelDelegate> delegate_;
    std::optional<graphics::Color> highlightedLinkColor_;
    std::optional<graphics::Color> highlightedLinkBackgroundColor_;
    std::uint64_t verticalAlignment_ = 0;
    std::shared_ptr<LumoTextContainer> textContainer_;
    double preferredMaxLayoutWidth_ = 0;
    std::shared_ptr<kit::TapGestureRecognizer> singleTapGuesture_;
    std::shared_ptr<kit::LongPressGestureRecognizer> longPressGuesture_;
    std::optional<graphics::Color> saveLinkColor_;
};
