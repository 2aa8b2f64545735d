#pragma once

// A label that lays its attributed text out in text frames (the phone's layout-engine kind of
// label) and draws them line by line: text insets, line spacing and line-height multiple,
// truncation of the last line with "…", and links the user can tap.
//
// Guarantees:
// - setting an attributed text first gives it the label's own attributes (font, text colour,
//   paragraph settings) wherever the text has none of its own;
// - a link whose range does not lie inside the text is never drawn or tapped, never a crash;
// - links are drawn with the link attributes, the touched one with the active-link attributes
//   over them, and all of them with the inactive-link attributes while links are inactive;
// - a tap that starts and ends on the same link reaches the delegate with the link's result;
// - drawFrameDidEnd runs after the text of each frame is drawn, in the frame's y-up
//   coordinates, so a subclass can draw over inline boxes;
// - every constructor runs the common set-up; a subclass replaces it by constructing its base
//   with ReplaceSetUp and running its own set-up in each of its constructors.
// Main thread only.
#include "platform/graphics/Forward.h"
#include "platform/graphics/Range.h"
#include "platform/kit/Label.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class AttributedLabel;

// What a link stands for (the phone's text-checking result). `type` takes the phone's
// numbers, of which a label's links use these.
struct TextCheckingResult {
    static constexpr std::uint64_t kLink = 1u << 5;
    static constexpr std::uint64_t kReplacement = 1u << 9;
    static constexpr std::uint64_t kPhoneNumber = 1u << 11;

    std::uint64_t type = kLink;
    graphics::Range range;
    // The text a replacement stands for.
    std::string replacementString;
    // The address of a link.
    std::string url;

    static TextCheckingResult replacement(graphics::Range range, std::string replacement)
    {
        return {kReplacement, range, std::move(replacement), {}};
    }
    static TextCheckingResult link(graphics::Range range, std::string url)
    {
        return {kLink, range, {}, std::move(url)};
    }
    bool operator==(const TextCheckingResult&) const = default;
};

// A link of the label with the attributes it is drawn with.
struct AttributedLabelLink {
    TextCheckingResult result;
    graphics::TextAttributes attributes;
    graphics::TextAttributes activeAttributes;
    graphics::TextAttributes inactiveAttributes;
};

class AttributedLabelDelegate {
public:
    virtual ~AttributedLabelDelegate() = default;
    // A tap on a link.
    virtual void attributedLabelDidSelectLink(AttributedLabel&, const TextCheckingResult&) { }
};

class AttributedLabel : public Label {
public:
    AttributedLabel();
    explicit AttributedLabel(const Rect& frame);

    // Plain text is drawn in the label's attributes as they are when it is drawn.
    using Label::setText;
    // The text with the label's attributes under its own (see above).
    void setText(const graphics::AttributedString& text);

    EdgeInsets textInsets() const { return textInsets_; }
    void setTextInsets(EdgeInsets insets);
    // Line height as a multiple of the font's; 0 or 1 keeps the font's own.
    double lineHeightMultiple() const { return lineHeightMultiple_; }
    void setLineHeightMultiple(double multiple);
    // Extra space between lines, in points.
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);

    // The attributes of the label's own: font, text colour and a paragraph style of its
    // alignment, line spacing, line-height multiple and line-break mode (wrapping by words for
    // the truncating modes, which cut the last line only).
    graphics::TextAttributes labelAttributes() const;

    // Links. Adding one gives it the label's current link attribute sets.
    const std::vector<AttributedLabelLink>& links() const { return links_; }
    void setLinks(std::vector<AttributedLabelLink> links);
    void addLink(const TextCheckingResult& result);
    void addLinkWithReplacement(graphics::Range range, std::string replacement)
    {
        addLink(TextCheckingResult::replacement(range, std::move(replacement)));
    }
    const graphics::TextAttributes& linkAttributes() const { return linkAttributes_; }
    void setLinkAttributes(graphics::TextAttributes attributes) { linkAttributes_ = std::move(attributes); }
    const graphics::TextAttributes& activeLinkAttributes() const { return activeLinkAttributes_; }
    void setActiveLinkAttributes(graphics::TextAttributes attributes) { activeLinkAttributes_ = std::move(attributes); }
    const graphics::TextAttributes& inactiveLinkAttributes() const { return inactiveLinkAttributes_; }
    void setInactiveLinkAttributes(graphics::TextAttributes attributes)
    {
        inactiveLinkAttributes_ = std::move(attributes);
    }
    // Inactive links (a dimmed label) draw with the inactive attributes and take no taps.
    bool linksInactive() const { return linksInactive_; }
    void setLinksInactive(bool inactive);
    // The link being touched, if any.
    const AttributedLabelLink* activeLink() const;
    // The link under a point of the label, if any.
    const AttributedLabelLink* linkAtPoint(Point point) const;

    std::shared_ptr<AttributedLabelDelegate> delegate() const;
    void setDelegate(std::weak_ptr<AttributedLabelDelegate> delegate);

    // The text as drawn: the label's attributes, then the links' attributes over their ranges.
    graphics::AttributedString drawnText() const;
    // The lines drawn in the label's bounds (the last one truncated when the text is cut).
    std::vector<graphics::TextLine> drawnLines() const;

    // The size of the text within the width (no wrapping when 0 or less) and the line limit,
    // insets added, rounded up to the pixel grid.
    Size sizeThatFits(Size size) const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    struct ReplaceSetUp { };
    AttributedLabel(const Rect& frame, ReplaceSetUp);

    // Runs after the text of a frame is drawn: the frame, its rectangle (origin 0, 0, y-up) and
    // the context, flipped so that the frame's coordinates draw where its lines are.
    virtual void drawFrameDidEnd(const graphics::TextFrame& frame, const Rect& rect, graphics::Context& context);
    // Makes the label (which must implement AttributedLabelDelegate) its own delegate.
    void setDelegateToSelf();

private:
    void setUp();
    void styleChanged();

    // The text laid out in the label's text rectangle.
    struct Laid;
    Laid layOut(const graphics::AttributedString& text, Size size) const;
    std::optional<std::size_t> linkIndexAt(Point point) const;

    EdgeInsets textInsets_;
    double lineHeightMultiple_ = 1;
    double lineSpacing_ = 0;
    std::vector<AttributedLabelLink> links_;
    graphics::TextAttributes linkAttributes_;
    graphics::TextAttributes activeLinkAttributes_;
    graphics::TextAttributes inactiveLinkAttributes_;
    bool linksInactive_ = false;
    std::optional<std::size_t> activeLink_;
    std::weak_ptr<AttributedLabelDelegate> delegate_;
    bool delegateIsSelf_ = false;
};

} // namespace kit
