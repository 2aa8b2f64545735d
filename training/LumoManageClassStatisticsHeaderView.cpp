/*
 * Lays out a section header once, from the fixed band height and the screen's width. initWithTitle
 * makes the view and then runs layout, which creates the subviews; a header made without it has
 * none.
 */
#include "training/LumoManageClassStatisticsHeaderView.h"

#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

std::shared_ptr<LumoManageClassStatisticsHeaderView> LumoManageClassStatisticsHeaderView::initWithTitle(
    const std::string& title)
{
    auto header = std::make_shared<LumoManageClassStatisticsHeaderView>();
    header->layout(title);
    return header;
}

void LumoManageClassStatisticsHeaderView::layout(const std::string& title)
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    setBackgroundColor(graphics::Color::white());

    // Centres the bar: (50 - 14) / 2 puts its top at 18.
    barView_ = std::make_shared<kit::View>(
        kit::Rect{0, (kHeight - kBarSize.height) / 2, kBarSize.width, kBarSize.height});
    barView_->setBackgroundColor(LumoKitStyle::themeColor());
    addSubview(barView_);

    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setText(title);
    titleLabel_->setFont(graphics::Font::system(15));
    titleLabel_->setTextColor(kTitleColor);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    const kit::Size fitted = titleLabel_->sizeThatFits({0, 0});
    // A short title keeps its measured width. On a 375-point screen the limit is 375 - 15 - 15 =
    // 345, and a longer title is cut at the tail.
    const double titleWidth = std::min(fitted.width, std::max(0.0, width - kTitleLeft - 15));
    titleLabel_->setFrame({kTitleLeft, (kHeight - fitted.height) / 2, titleWidth, fitted.height});
    addSubview(titleLabel_);

    lineView_ = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness});
    // Lies inside the band, so it adds nothing to the height the table is told.
    lineView_->setFrame({0, kHeight - LumoKitStyle::kLineThickness, width, LumoKitStyle::kLineThickness});
    addSubview(lineView_);
}
