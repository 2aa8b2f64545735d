#pragma once

// The base of the topic lists inside a circle's detail (its hottest and newest topics): topic
// cards on a grey page under a 10-point band, pages read from the answer's `result2`, and a tap
// that opens the topic's detail only for a member of the circle; anyone else is told
// "请先加入该圈子". "LumoCirclePostSubjectRefresh" reloads page 1.
//
// Each list keeps the circle of the detail that made it: the circle that detail announces with
// NotificationGroupInfo (sent by the detail itself, a screen above the list; the same record the
// detail holds when it offers one as its `info`), and, for the requests, the circle whose detail
// was being built when the list was made. A NotificationGroupInfo of another detail and later
// changes of the shared current circle leave the list as it is.
//
// Subclasses call queryDataSourceIsLoadMore (it sets the page number only) and then send their
// request, or use queryGroupSubjects with their sort code.
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <mutex>
#include <vector>

class LumoDiscussGroupInfo;
class LumoDiscussSubjectInfo;

class LumoCirclesGroupBaseViewController : public RefreshTableViewController, public LumoCirclesSubjectsCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesGroupBaseViewController, "LumoCirclesGroupBaseViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "GroupBaseViewController";
    static constexpr const char* kGroupInfoNotification = "NotificationGroupInfo";
    static constexpr const char* kGroupInfoKey = "DiscussGroupInfo";
    static constexpr const char* kRefreshNotification = "LumoCirclePostSubjectRefresh";
    static constexpr const char* kDetailClassName = "LumoCirclesDiscussDetailViewController";
    static constexpr const char* kNotJoinedMessage = "请先加入该圈子";
    static constexpr double kHeaderHeight = 10;

    // Takes the current circle (the shared LumoCirclesViewController's groupId) as its own.
    LumoCirclesGroupBaseViewController();
    ~LumoCirclesGroupBaseViewController() override;

    // The circle whose membership a tap checks; null until its detail announced it. Set on the
    // main thread only.
    const std::shared_ptr<LumoDiscussGroupInfo>& GroupInfo() const { return groupInfo_; }
    void setGroupInfo(std::shared_ptr<LumoDiscussGroupInfo> info);
    // The circle id the list asks for: its circle's, else the current circle when it was made.
    // Also asked by the first load, off the main thread.
    foundation::Number requestGroupId() const;

    // Observer of NotificationGroupInfo.
    void getInfoWhetherIn(const foundation::Notification& notification);
    // Observer of "LumoCirclePostSubjectRefresh": page 1 again.
    void refreshNewTopicData();

    void viewDidLoad() override;
    // Sets the page number only.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // The usual request of a subclass: sets the page number and asks for the circle's topics in
    // the sort order, ending in the success or failure step.
    void queryGroupSubjects(bool isLoadMore, const foundation::Value& sortBy);

    const std::vector<std::shared_ptr<LumoDiscussSubjectInfo>>& topics() const { return topics_; }

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView&, long section) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

    // The comment button of a card does nothing here.
    bool answersDidClickedComment() const override { return false; }

protected:
    void keepTransfer(LumoNetworkRequest::Transfer transfer) { transfers_.keep(std::move(transfer)); }

private:
    bool isAnnouncedByAncestor(const void* sender) const;

    // Written on the main thread under the lock; the first load reads it off the main thread.
    mutable std::mutex groupInfoMutex_;
    std::shared_ptr<LumoDiscussGroupInfo> groupInfo_;
    foundation::Number groupIdAtCreation_;
    std::vector<std::shared_ptr<LumoDiscussSubjectInfo>> topics_;
    LumoTransferKeeper transfers_;
};
