#pragma once

// "学员列表": the members of a training class, page by page in the service's order
// (classes/getStudents); a tap opens the member's profile (made by name, with the member's user
// id and name).
//
// What it guarantees:
// - rows are replaced or extended only by an answer with a true `flag`; any other answer shows
//   its `msg` and leaves the rows as they were, and a further page that comes back so is asked
//   for again by the next pull;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassMemberInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include <memory>
#include <vector>

class LumoManageClassMembersViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoManageClassMembersViewController, "LumoManageClassMembersViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kProfileClassName = "OtherPersonInfoViewController";

    LumoManageClassMembersViewController() = default;
    static std::shared_ptr<LumoManageClassMembersViewController> initWithClassInfo(
        std::shared_ptr<LumoManageClassInfo> classInfo);

    // The class; only its id is read.
    const std::shared_ptr<LumoManageClassInfo>& classInfo() const { return classInfo_; }
    // The members loaded so far, in the service's order.
    const std::vector<std::shared_ptr<LumoManageClassMemberInfo>>& memberInfos() const { return memberInfos_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    void keep(LumoNetworkRequest::Transfer transfer);
    std::shared_ptr<LumoManageClassMemberInfo> memberAt(const kit::IndexPath& indexPath) const;

    std::shared_ptr<LumoManageClassInfo> classInfo_;
    std::vector<std::shared_ptr<LumoManageClassMemberInfo>> memberInfos_;
    LumoTransferKeeper transfers_;
};
