#pragma once

// The card of the reward sheet: the hint, six round buttons of one to six coins named after the
// organisation's coin, and the green "其他数额" button. The buttons grow with a coin name wider
// than 65 points in 13-point type. Taps go to the delegate. Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class LumoRewardTableViewCell;

// Both optional: the defaults do nothing and say they are not answered.
class LumoRewardTableViewCellDelegate {
public:
    virtual ~LumoRewardTableViewCellDelegate() = default;
    // rewardTableViewCell:clickRewardButton:AtIndex: (the amount, 1 to 6).
    virtual void rewardTableViewCell(LumoRewardTableViewCell&, kit::Button& /*button*/, long /*index*/) {}
    // rewardTableViewCell:clickOtherButton:
    virtual void rewardTableViewCellClickOtherButton(LumoRewardTableViewCell&, kit::Button& /*button*/) {}
    virtual bool respondsToClickRewardButton() const { return false; }
    virtual bool respondsToClickOtherButton() const { return false; }
};

class LumoRewardTableViewCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 315;
    static constexpr double kCardInset = 20;
    static constexpr double kCardCornerRadius = 5;
    static constexpr double kHintTop = 20;
    static constexpr double kHintFontSize = 12;
    static constexpr double kAmountFontSize = 13;
    static constexpr double kMinimumDiameter = 65;
    static constexpr double kGridTop = 70;
    static constexpr int kAmounts = 6;
    static constexpr kit::Size kOtherSize{140, 40};
    static constexpr double kOtherGap = 32;
    static constexpr kit::Size kOtherIconSize{18, 20};
    static constexpr double kOtherIconLeft = 20;
    static constexpr double kOtherLabelLeft = 48;
    static constexpr double kOtherLabelFontSize = 15;
    static constexpr graphics::Color kHintColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kAmountTitleColor = graphics::Color::rgb(248, 141, 16);
    static constexpr graphics::Color kAmountColor = graphics::Color::rgb(254, 240, 16);
    static constexpr graphics::Color kOtherColor = graphics::Color::rgb(78, 195, 64);

    // initWithStyle:reuseIdentifier:, laid out for the screen's width.
    LumoRewardTableViewCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    // The amount buttons' diameter for a coin name: 65, or the name's width in 13-point type
    // plus 10 (whole points) when that width is 65 or more.
    static double buttonDiameterForCoinName(const std::string& coinName);

    std::shared_ptr<LumoRewardTableViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoRewardTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::View>& cardView() const { return cardView_; }
    const std::shared_ptr<kit::Label>& hintLabel() const { return hintLabel_; }
    // Tags 1 to 6.
    const std::vector<std::shared_ptr<kit::Button>>& rewardButtons() const { return rewardButtons_; }
    const std::shared_ptr<kit::Button>& otherButton() const { return otherButton_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

    void clickrewardButton(kit::Button& button);
    void clickOtherCountBtn(kit::Button& button);

private:
    std::weak_ptr<LumoRewardTableViewCellDelegate> delegate_;
    std::shared_ptr<kit::View> cardView_;
    std::shared_ptr<kit::Label> hintLabel_;
    std::vector<std::shared_ptr<kit::Button>> rewardButtons_;
    std::shared_ptr<kit::Button> otherButton_;
    std::shared_ptr<kit::Label> titleLabel_;
};
