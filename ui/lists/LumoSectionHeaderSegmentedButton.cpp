/*
 * Lays out one tab outwards from its measured title, whose width sets both the length of the line
 * and the width of the tab. Title and line are centred and stacked up from the bottom edge. The
 * tab starts unselected, with a grey title and a hidden line.
 */
#include "ui/lists/LumoSectionHeaderSegmentedButton.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

namespace {
constexpr double kTitleMaxWidth = 200;
constexpr double kPadding = 16;
constexpr double kLineThickness = 1.5;
constexpr double kLineBottomGap = 5;
} // namespace

LumoSectionHeaderSegmentedButton::LumoSectionHeaderSegmentedButton(std::string_view title)
{
    customTitleLabel_ =
        UILabelResize::initResizeLabelWithText(title, kTitleMaxWidth, graphics::Font::system(12), false);
    customTitleLabel_->setTextColor(LumoKitStyle::kSecondaryTextColor);
    const double titleWidth = UIViewFrame::width(*customTitleLabel_);
    UIViewFrame::setSize(*this, {titleWidth + kPadding, kHeight});

    // The line ends at 42 - 5 = 37 and the title 1.5 + 5 points higher, at 30.5.
    const double lineBottom = kHeight - kLineBottomGap;
    lineView_ = LumoLineView::initWithSize({titleWidth, kLineThickness}, LumoKitStyle::themeColor());
    UIViewFrame::setPosition(*lineView_, {UIViewFrame::width(*this) / 2, lineBottom}, {0.5, 1});
    lineView_->setHidden(true);
    addSubview(lineView_);

    UIViewFrame::setPosition(
        *customTitleLabel_, {UIViewFrame::width(*this) / 2, lineBottom - (kLineThickness + kLineBottomGap)}, {0.5, 1});
    addSubview(customTitleLabel_);
}
