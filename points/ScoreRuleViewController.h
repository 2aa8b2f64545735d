#pragma once

// "积分规则": the rules by which points are earned (personalCenter/integralRules). The whole list
// in one request; pulling down asks again and replaces the rows.
#include "points/ScoreRuleInfo.h"
#include "points/ScoreListViewController.h"

#include <memory>
#include <vector>

class ScoreRuleViewController : public ScoreListViewController {
    LUMO_OBJECT_WITH_BASE(ScoreRuleViewController, "ScoreRuleViewController", ScoreListViewController)
public:
    ScoreRuleViewController();

    // The records in answer order.
    const std::vector<std::shared_ptr<ScoreRuleInfo>>& scoreRuleInfos() const { return scoreRuleInfos_; }

protected:
    LumoNetworkRequest::Transfer sendRequest(const foundation::Value& userId, LumoNetworkRequest::Success success,
        LumoNetworkRequest::Failure failure) override;
    void clearRecords() override { scoreRuleInfos_.clear(); }
    void appendRecord(const foundation::Json& element) override
    {
        scoreRuleInfos_.push_back(std::make_shared<ScoreRuleInfo>(element));
    }
    std::size_t recordCount() const override { return scoreRuleInfos_.size(); }
    std::shared_ptr<kit::TableViewCell> cellForRecord(std::size_t index) override;

private:
    std::vector<std::shared_ptr<ScoreRuleInfo>> scoreRuleInfos_;
};
