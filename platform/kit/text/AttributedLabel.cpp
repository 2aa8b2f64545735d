#include "platform/kit/text/AttributedLabel.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextFrame.h"
#include "platform/kit/Touch.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Wider than any label: lays a text out without wrapping.
constexpr double kNoWrapWidth = 1e7;

bool truncates(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail
        || mode == LineBreakMode::TruncateMiddle;
}

graphics::TruncationType truncationType(LineBreakMode mode)
{
    if (mode == LineBreakMode::TruncateHead)
        return graphics::TruncationType::Start;
    if (mode == LineBreakMode::TruncateMiddle)
        return graphics::TruncationType::Middle;
    return graphics::TruncationType::End;
}

} // namespace

struct AttributedLabel::Laid {
    // The rectangle the text is laid out in, in the label's coordinates.
    Rect textRect;
    // How far the text moves down to stand centred in that rectangle.
    double dy = 0;
    // The height of the frame: the rectangle's, or the lines' when they stick out of it.
    double frameHeight = 0;
    graphics::TextFrame frame;
    // The lines shown (the last one truncated when the text is cut) and their y-up origins.
    std::vector<graphics::TextLine> lines;
    std::vector<graphics::Point> origins;
};

AttributedLabel::AttributedLabel() : AttributedLabel(Rect{}) { }

AttributedLabel::AttributedLabel(const Rect& frame) : Label(frame) { setUp(); }

AttributedLabel::AttributedLabel(const Rect& frame, ReplaceSetUp) : Label(frame) { }

void AttributedLabel::setUp()
{
    setUserInteractionEnabled(true);
    setMultipleTouchEnabled(false);
    textInsets_ = {};
    lineHeightMultiple_ = 1;
    lineSpacing_ = 0;
    links_.clear();
    linkAttributes_ = {};
    linkAttributes_.underlineStyle = graphics::underline::single;
    linkAttributes_.foregroundColor = Color::rgb(0, 122, 255);
    activeLinkAttributes_ = {};
    activeLinkAttributes_.foregroundColor = Color::rgb(255, 0, 0);
    inactiveLinkAttributes_ = {};
    inactiveLinkAttributes_.foregroundColor = Color::gray();
}

void AttributedLabel::styleChanged()
{
    textChanged();
}

void AttributedLabel::setText(const graphics::AttributedString& text)
{
    // Stored as given: the label's attributes go under it at every layout, so a font or colour
    // set after the text still applies.
    setAttributedText(text);
}

void AttributedLabel::setTextInsets(EdgeInsets insets)
{
    textInsets_ = insets;
    styleChanged();
}

void AttributedLabel::setLineHeightMultiple(double multiple)
{
    lineHeightMultiple_ = multiple;
    styleChanged();
}

void AttributedLabel::setLineSpacing(double spacing)
{
    lineSpacing_ = spacing;
    styleChanged();
}

graphics::TextAttributes AttributedLabel::labelAttributes() const
{
    graphics::TextAttributes attributes;
    attributes.font = font();
    attributes.foregroundColor = textColor();
    graphics::ParagraphStyle paragraph;
    paragraph.alignment = textAlignment();
    paragraph.lineSpacing = lineSpacing_;
    paragraph.lineHeightMultiple = lineHeightMultiple_ == 1 ? 0 : lineHeightMultiple_;
    // A label of several lines wraps by words whatever its mode; character wrapping, clipping and
    // truncation act on a one-line label only (truncation on the last line shown).
    paragraph.lineBreakMode = numberOfLines() == 1 && lineBreakMode() == LineBreakMode::CharWrap
        ? LineBreakMode::CharWrap
        : LineBreakMode::WordWrap;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

void AttributedLabel::setLinks(std::vector<AttributedLabelLink> links)
{
    links_ = std::move(links);
    activeLink_.reset();
    setNeedsDisplay();
}

void AttributedLabel::addLink(const TextCheckingResult& result)
{
    links_.push_back({result, linkAttributes_, activeLinkAttributes_, inactiveLinkAttributes_});
    setNeedsDisplay();
}

void AttributedLabel::setLinksInactive(bool inactive)
{
    linksInactive_ = inactive;
    activeLink_.reset();
    setNeedsDisplay();
}

const AttributedLabelLink* AttributedLabel::activeLink() const
{
    return activeLink_ && *activeLink_ < links_.size() ? &links_[*activeLink_] : nullptr;
}

std::shared_ptr<AttributedLabelDelegate> AttributedLabel::delegate() const
{
    if (delegateIsSelf_) {
        // The label outlives nothing it is asked about here: it is the one being tapped.
        auto* self = dynamic_cast<AttributedLabelDelegate*>(const_cast<AttributedLabel*>(this));
        return self ? std::shared_ptr<AttributedLabelDelegate>(std::shared_ptr<void>(), self) : nullptr;
    }
    return delegate_.lock();
}

void AttributedLabel::setDelegate(std::weak_ptr<AttributedLabelDelegate> delegate)
{
    delegate_ = std::move(delegate);
    delegateIsSelf_ = false;
}

void AttributedLabel::setDelegateToSelf()
{
    delegate_.reset();
    delegateIsSelf_ = true;
}

graphics::AttributedString AttributedLabel::drawnText() const
{
    graphics::AttributedString drawn = attributedText() ? withDefaults(*attributedText(), labelAttributes())
                                                        : graphics::AttributedString(text(), labelAttributes());
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const AttributedLabelLink& link = links_[i];
        // A link that does not lie inside the text (the text changed since) is skipped.
        if (link.result.range.isEmpty() || !link.result.range.fitsIn(drawn.length()))
            continue;
        drawn.addAttributes(link.attributes, link.result.range);
        if (linksInactive_)
            drawn.addAttributes(link.inactiveAttributes, link.result.range);
        else if (activeLink_ == i)
            drawn.addAttributes(link.activeAttributes, link.result.range);
    }
    return drawn;
}

AttributedLabel::Laid AttributedLabel::layOut(const graphics::AttributedString& text, Size size) const
{
    Laid laid;
    laid.textRect = {textInsets_.left, textInsets_.top, std::max(0.0, size.width - textInsets_.left - textInsets_.right),
        std::max(0.0, size.height - textInsets_.top - textInsets_.bottom)};
    if (text.isEmpty() || laid.textRect.width() <= 0 || laid.textRect.height() <= 0)
        return laid;
    const graphics::Framesetter setter(text);
    const double width = laid.textRect.width();
    const double height = laid.textRect.height();

    // Which lines show: those within the height (a line that sticks out by less than half its
    // height still shows, so a height measured another way that rounds a little short never
    // loses a line; the first line always shows), at most numberOfLines.
    const graphics::TextFrame open = setter.createFrame({0, 0}, {0, 0, width, 0});
    const auto openOrigins = open.lineOrigins();
    std::size_t count = 0;
    double used = 0; // from the top to the bottom of the last line shown
    for (std::size_t i = 0; i < open.lines().size(); ++i) {
        if (numberOfLines() > 0 && i >= static_cast<std::size_t>(numberOfLines()))
            break;
        const auto bounds = open.lines()[i].typographicBounds();
        const double bottom = bounds.descent - openOrigins[i].y; // the open frame's bottom is its top
        if (i > 0 && bottom > height + (bounds.ascent + bounds.descent) / 2)
            break;
        count = i + 1;
        used = bottom;
    }
    if (count == 0)
        return laid;
    // The frame holds the lines shown and no more, so what is drawn over it matches them.
    laid.frameHeight = std::max(height, used);
    // All lines shown: the same range as the open frame, whose layout the framesetter kept.
    const std::size_t end = open.lines()[count - 1].stringRange().end();
    const graphics::Range range{0, end < text.length() ? end : 0};
    laid.frame = setter.createFrame(range, {0, 0, width, laid.frameHeight});
    count = std::min(count, laid.frame.lines().size());
    if (count == 0)
        return laid;
    const auto& lines = laid.frame.lines();
    const auto origins = laid.frame.lineOrigins();
    laid.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    laid.origins.assign(origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(count));

    const bool cut = laid.lines.back().stringRange().end() < text.length();
    if (cut && truncates(lineBreakMode())) {
        // The last line shows the rest of the text, cut to the width with "…".
        const std::size_t start = laid.lines.back().stringRange().location;
        const auto rest = graphics::TextLine::create(text.substring({start, text.length() - start}));
        if (auto truncated = rest.truncated(laid.textRect.width(), truncationType(lineBreakMode())))
            laid.lines.back() = *truncated;
    }
    // Centred in the height when the lines take less.
    laid.dy = std::max(0.0, (height - used) / 2);
    return laid;
}

std::vector<graphics::TextLine> AttributedLabel::drawnLines() const
{
    if (text().empty())
        return {};
    return layOut(drawnText(), bounds().size).lines;
}

Size AttributedLabel::sizeThatFits(Size size) const
{
    if (text().empty())
        return {0, 0};
    const graphics::Framesetter setter(drawnText());
    const double width = size.width > 0 ? std::max(0.0, size.width - textInsets_.left - textInsets_.right) : 0;
    graphics::Range range{0, 0};
    if (numberOfLines() > 0) {
        // Only the characters of the first lines count.
        const auto frame = setter.createFrame({0, 0}, {0, 0, width > 0 ? width : kNoWrapWidth, 0});
        const auto limit = static_cast<std::size_t>(numberOfLines());
        if (frame.lines().size() > limit)
            range = {0, frame.lines()[limit - 1].stringRange().end()};
    }
    const Size fit = setter.suggestFrameSize(range, {width, 0});
    return {ceilToPixel(fit.width + textInsets_.left + textInsets_.right),
        ceilToPixel(fit.height + textInsets_.top + textInsets_.bottom)};
}

void AttributedLabel::drawRect(graphics::Context& context, const Rect&)
{
    if (text().empty())
        return;
    const Laid laid = layOut(drawnText(), bounds().size);
    if (laid.lines.empty())
        return;
    graphics::Context::StateGuard guard(context);
    // The frame's coordinates are y-up from the text rectangle's bottom-left corner.
    context.translate(laid.textRect.x(), laid.textRect.y() + laid.frameHeight + laid.dy);
    context.scale(1, -1);
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        context.setTextPosition(laid.origins[i]);
        context.drawTextLine(laid.lines[i]);
    }
    drawFrameDidEnd(laid.frame, {0, 0, laid.textRect.width(), laid.frameHeight}, context);
}

void AttributedLabel::drawFrameDidEnd(const graphics::TextFrame&, const Rect&, graphics::Context&) { }

std::optional<std::size_t> AttributedLabel::linkIndexAt(Point point) const
{
    if (links_.empty() || linksInactive_ || text().empty())
        return std::nullopt;
    const graphics::AttributedString drawn = drawnText();
    const Laid laid = layOut(drawn, bounds().size);
    // The point in the frame's y-up coordinates.
    const double x = point.x - laid.textRect.x();
    const double y = laid.textRect.y() + laid.frameHeight + laid.dy - point.y;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const auto bounds = laid.lines[i].typographicBounds();
        const graphics::Point origin = laid.origins[i];
        if (y > origin.y + bounds.ascent || y < origin.y - bounds.descent)
            continue;
        const auto index = laid.lines[i].characterIndexAtOffset(x - origin.x);
        if (!index)
            return std::nullopt;
        for (std::size_t l = 0; l < links_.size(); ++l) {
            const graphics::Range range = links_[l].result.range;
            if (range.fitsIn(drawn.length()) && range.contains(*index))
                return l;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

const AttributedLabelLink* AttributedLabel::linkAtPoint(Point point) const
{
    const auto index = linkIndexAt(point);
    return index ? &links_[*index] : nullptr;
}

void AttributedLabel::touchesBegan(const Touches& touches)
{
    if (!touches.empty())
        activeLink_ = linkIndexAt(touches.front()->locationIn(this));
    if (!activeLink_) {
        Label::touchesBegan(touches);
        return;
    }
    setNeedsDisplay();
}

void AttributedLabel::touchesMoved(const Touches& touches)
{
    if (!activeLink_) {
        Label::touchesMoved(touches);
        return;
    }
    // Leaving the link lets go of it.
    if (!touches.empty() && linkIndexAt(touches.front()->locationIn(this)) != activeLink_) {
        activeLink_.reset();
        setNeedsDisplay();
    }
}

void AttributedLabel::touchesEnded(const Touches& touches)
{
    if (!activeLink_) {
        Label::touchesEnded(touches);
        return;
    }
    const std::size_t index = *activeLink_;
    activeLink_.reset();
    setNeedsDisplay();
    if (touches.empty() || linkIndexAt(touches.front()->locationIn(this)) != index || index >= links_.size())
        return;
    const TextCheckingResult result = links_[index].result;
    if (auto target = delegate())
        target->attributedLabelDidSelectLink(*this, result);
}

void AttributedLabel::touchesCancelled(const Touches& touches)
{
    if (!activeLink_) {
        Label::touchesCancelled(touches);
        return;
    }
    activeLink_.reset();
    setNeedsDisplay();
}

} // namespace kit
