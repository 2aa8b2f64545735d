#pragma once

// The combined result of a topic search over every circle: one community/searchSubject request
// (kind "subject", no circle) answers the circles that match in "resultxxxx" and the topics in
// "result". The circles fill the first section as circle rows, a tap opening the circle's topic
// screen; the topics fill the second section as search rows, a tap opening the topic. Pages of
// 10, page 1 replacing both lists and further pages appending to both. Titled with the text.
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo;
class LumoDiscussSubjectInfo;

class LumoCirclesSearchResultViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesSearchResultViewController, "LumoCirclesSearchResultViewController", RefreshTableViewController)
public:
    static constexpr const char* kSearchFlag = "subject";
    static constexpr const char* kCirclesKey = "resultxxxx";
    static constexpr const char* kGroupIdentifier = "SearchResultGroupCell";
    static constexpr const char* kSubjectIdentifier = "SearchResultDataCell";
    static constexpr const char* kCircleTopicsClassName = "LumoCirclesDiscussSubjectsListViewController";
    static constexpr const char* kTopicDetailClassName = "LumoCirclesDiscussDetailViewController";
    static constexpr long kCirclesSection = 0;
    static constexpr long kTopicsSection = 1;

    LumoCirclesSearchResultViewController() = default;

    // Set before the screen loads; sent as typed, also when empty.
    foundation::Text searchText;

    const std::vector<std::shared_ptr<LumoDiscussGroupInfo>>& circles() const { return circles_; }
    const std::vector<std::shared_ptr<LumoDiscussSubjectInfo>>& topics() const { return topics_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView&) override { return 2; }
    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<LumoDiscussGroupInfo>> circles_;
    std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesSearchResultViewController, (), (searchText))
