#pragma once

// The results of a circle search: pages of 10 from community/searchSubject for the text, the
// kind and the circle (searchId only for a circle other than 0). Kind "group" lists circles as
// joinable circle rows, a tap opening the circle's detail; kind "subject" lists topic cards, a
// tap opening the topic; any other kind lists nothing. Titled with the text.
#include "circles/groups/circles/LumoCirclesViewController.h"
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoDiscussSubjectInfo;

class LumoCirclesSubjectSearchViewController : public RefreshTableViewController,
                                               public LumoCirclesSubjectsCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesSubjectSearchViewController, "LumoCirclesSubjectSearchViewController", RefreshTableViewController)
public:
    static constexpr const char* kGroupFlag = "group";
    static constexpr const char* kSubjectFlag = "subject";
    static constexpr const char* kGroupIdentifier = "groupCell";
    static constexpr const char* kSubjectIdentifier = "CirclesSubjectSearchViewController";
    static constexpr const char* kTopicDetailClassName = "LumoCirclesDiscussDetailViewController";

    LumoCirclesSubjectSearchViewController() = default;

    // Set by the search entry before the screen loads.
    foundation::Text searchText;
    foundation::Number groupId;
    foundation::Text searchFlag;

    const std::vector<LumoCirclesListRow>& circles() const { return circles_; }
    const std::vector<std::shared_ptr<LumoDiscussSubjectInfo>>& topics() const { return topics_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

    // The result list answers none of the topic card's actions.
    bool answersDidClickedComment() const override { return false; }

private:
    bool isGroupSearch() const { return searchFlag.str() == kGroupFlag; }
    bool isSubjectSearch() const { return searchFlag.str() == kSubjectFlag; }

    std::vector<LumoCirclesListRow> circles_;
    std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesSubjectSearchViewController, (), (searchText, groupId, searchFlag))
