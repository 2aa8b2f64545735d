#pragma once

// "等级说明": the table of levels and their point ranges under a column header
// (personalCenter/integralRanks). The whole list in one request; pulling down asks again and
// replaces the rows.
#include "points/LevelDescInfo.h"
#include "points/ScoreListViewController.h"

#include <memory>
#include <optional>
#include <vector>

class LevelDescViewController : public ScoreListViewController {
    LUMO_OBJECT_WITH_BASE(LevelDescViewController, "LevelDescViewController", ScoreListViewController)
public:
    LevelDescViewController();

    // The records in answer order.
    const std::vector<std::shared_ptr<LevelDescInfo>>& levelDescInfos() const { return levelDescInfos_; }

    static constexpr double kHeaderHeight = 36;
    // The column header ("等级", "等级称号", "积分标准"), above the rows also when there are none.
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

protected:
    LumoNetworkRequest::Transfer sendRequest(const foundation::Value& userId, LumoNetworkRequest::Success success,
        LumoNetworkRequest::Failure failure) override;
    void clearRecords() override { levelDescInfos_.clear(); }
    void appendRecord(const foundation::Json& element) override
    {
        levelDescInfos_.push_back(std::make_shared<LevelDescInfo>(element));
    }
    std::size_t recordCount() const override { return levelDescInfos_.size(); }
    std::shared_ptr<kit::TableViewCell> cellForRecord(std::size_t index) override;

private:
    std::vector<std::shared_ptr<LevelDescInfo>> levelDescInfos_;
};
