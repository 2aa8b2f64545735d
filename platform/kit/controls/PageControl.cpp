/*
 * Draws a centred row of dots and turns a tap into a step of one page. Changes to the page count
 * and taps both go through setCurrentPage, whose clamp keeps current_ valid. Drawing reads the
 * stored count, index and tints, falling back to white shades for unset tints.
 */
#include "platform/kit/controls/PageControl.h"

#include "platform/graphics/Context.h"

#include <algorithm>

namespace kit {

PageControl::PageControl() : PageControl(Rect{}) {}

PageControl::PageControl(const Rect& frame) : Control(frame) {}

Size PageControl::sizeForNumberOfPages(long pages)
{
    if (pages <= 0)
        return {0, 37};
    // The dots and the gaps between them, plus one gap at either end: 3 pages give 21 + 18 + 18 =
    // 57.
    return {double(pages) * kDotSize + double(pages - 1) * kDotSpacing + 2 * kDotSpacing, 37};
}

void PageControl::setNumberOfPages(long pages)
{
    pages_ = std::max(pages, 0L);
    // Clamps the old index to the new count: page 4 of 5 becomes page 2 when the count drops to 3.
    // With no pages the index is 0.
    setCurrentPage(current_);
    updateVisibility();
    setNeedsDisplay();
}

void PageControl::setCurrentPage(long page)
{
    current_ = std::clamp(page, 0L, std::max(pages_ - 1, 0L));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    updateVisibility();
}

void PageControl::updateVisibility()
{
    if (hidesForSinglePage_)
        setHidden(pages_ <= 1);
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color)
{
    dotTint_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color)
{
    currentTint_ = color;
    setNeedsDisplay();
}

void PageControl::endTracking(const Touch& touch)
{
    if (!bounds().contains(touch.locationIn(this)) || pages_ <= 0)
        return;
    const long before = current_;
    setCurrentPage(current_ + (touch.locationIn(this).x < bounds().midX() ? -1 : 1));
    // A tap past the first or last page is clamped back to the same index, so it sends nothing.
    if (current_ != before)
        sendActions(ControlEvent::ValueChanged);
}

void PageControl::drawRect(graphics::Context& context, const Rect& rect)
{
    if (pages_ <= 0)
        return;
    const double width = double(pages_) * kDotSize + double(pages_ - 1) * kDotSpacing;
    double x = rect.midX() - width / 2;
    for (long i = 0; i < pages_; ++i, x += kDotSize + kDotSpacing) {
        context.setFillColor(i == current_ ? currentTint_.value_or(Color::white()) : dotTint_.value_or(Color::white(1, 0.2)));
        context.fillEllipse({x, rect.midY() - kDotSize / 2, kDotSize, kDotSize});
    }
}

std::string PageControl::stateDescription() const
{
    return "page " + std::to_string(current_ + 1) + " of " + std::to_string(pages_);
}

} // namespace kit
