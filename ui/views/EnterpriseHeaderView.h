#pragma once

// A screen-wide white header row: the accent bar 15 points in from the top left, the title
// after it (one self-sized label, at most 200 wide), a small arrow near the right edge and a
// 100 x 40 button over the right end, whose taps the owner adds as targets of rightButton.
// Laid out once when made, from the main screen's width.
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

class LumoVerticalLineView;

class EnterpriseHeaderView : public kit::View {
public:
    static constexpr double kMargin = 15;
    static constexpr double kBarGap = 4;
    static constexpr double kMaxLabelWidth = 200;
    static constexpr double kArrowSide = 8;
    static constexpr double kArrowRightInset = 14;
    static constexpr kit::Size kButtonSize{100, 40};
    static constexpr double kButtonRightInset = 8;
    static constexpr int kButtonTag = 100;
    static constexpr const char* kArrowImageName = "search_arrow";

    static std::shared_ptr<EnterpriseHeaderView> initWithLabelTitle(std::string_view labelTitle, std::string_view buttonTitle);

    EnterpriseHeaderView();

    const std::shared_ptr<kit::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<LumoVerticalLineView>& bar() const { return bar_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }

private:
    std::shared_ptr<kit::Button> rightButton_;
    std::shared_ptr<LumoVerticalLineView> bar_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
};
