#pragma once

// A row of page dots, the current one in its own colour. A tap on the left or right half moves
// one page that way and sends value-changed.
#include "platform/kit/Control.h"

#include <optional>

namespace kit {

class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;

    PageControl();
    explicit PageControl(const Rect& frame);

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long pages);
    // Kept within 0 ... numberOfPages - 1.
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    std::optional<Color> pageIndicatorTintColor() const { return dotTint_; }
    void setPageIndicatorTintColor(std::optional<Color> color);
    std::optional<Color> currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);

    // The size the dots of a number of pages need.
    static Size sizeForNumberOfPages(long pages);

    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

protected:
    void endTracking(const Touch& touch) override;

private:
    void updateVisibility();

    long pages_ = 0;
    long current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> dotTint_;
    std::optional<Color> currentTint_;
};

} // namespace kit
