#pragma once

// A row of the rewards: the reward's name on one line, below it what it takes (and the
// description after a comma), and its picture (100 by 70) at the right; at least 94 high.
// Building the row starts the picture's load. Built in full from one reward.
#include "points/ScoreRewardInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class ScoreRewardCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 12;
    static constexpr double kMinimumHeight = 94;
    static constexpr kit::Size kImageSize{100, 70};

    explicit ScoreRewardCell(const ScoreRewardInfo& reward);
    static std::shared_ptr<ScoreRewardCell> initWithRewardInfo(const ScoreRewardInfo& reward)
    {
        return std::make_shared<ScoreRewardCell>(reward);
    }
    // "requirement, description", or the requirement alone without a description.
    static std::string rewardText(const ScoreRewardInfo& reward);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& requireLabel() const { return requireLabel_; }
    const std::shared_ptr<kit::ImageView>& rewardImageView() const { return imageView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> requireLabel_;
    std::shared_ptr<kit::ImageView> imageView_;
};
