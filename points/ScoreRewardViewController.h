#pragma once

// "积分奖励": the rewards that points can earn, with their pictures (personalCenter/integralRewards).
// The whole list in one request; pulling down asks again and replaces the rows.
#include "points/ScoreRewardInfo.h"
#include "points/ScoreListViewController.h"

#include <memory>
#include <vector>

class ScoreRewardViewController : public ScoreListViewController {
    LUMO_OBJECT_WITH_BASE(ScoreRewardViewController, "ScoreRewardViewController", ScoreListViewController)
public:
    ScoreRewardViewController();

    // The records in answer order.
    const std::vector<std::shared_ptr<ScoreRewardInfo>>& scoreRewards() const { return scoreRewards_; }

protected:
    LumoNetworkRequest::Transfer sendRequest(const foundation::Value& userId, LumoNetworkRequest::Success success,
        LumoNetworkRequest::Failure failure) override;
    void clearRecords() override { scoreRewards_.clear(); }
    void appendRecord(const foundation::Json& element) override
    {
        scoreRewards_.push_back(std::make_shared<ScoreRewardInfo>(element));
    }
    std::size_t recordCount() const override { return scoreRewards_.size(); }
    std::shared_ptr<kit::TableViewCell> cellForRecord(std::size_t index) override;

private:
    std::vector<std::shared_ptr<ScoreRewardInfo>> scoreRewards_;
};
