#pragma once

// The full-screen form of the circle choice: the user's circles (community/myAllGroups, pages
// of 10) as rows titled "选择圈子", the chosen circle marked. It starts with the remembered
// circle only when the remembered choice names it (holds both `id` and `name`). A tap makes
// the row's circle the chosen one and tells the delegate; the screen neither closes nor stores
// anything itself.
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo;
class LumoCirclesSelectedGroupViewController;

class LumoCirclesSelectedGroupViewControllerDelegate {
public:
    virtual ~LumoCirclesSelectedGroupViewControllerDelegate() = default;
    virtual bool answersSelectGroupWithInfo() const { return true; }
    virtual void selectGroupWithInfo(
        const std::shared_ptr<LumoDiscussGroupInfo>& /*info*/, LumoCirclesSelectedGroupViewController& /*screen*/) {}
};

class LumoCirclesSelectedGroupViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesSelectedGroupViewController, "LumoCirclesSelectedGroupViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "选择圈子";
    static constexpr const char* kReuseIdentifier = "LumoCirclesSelectGtorpCell";
    static constexpr double kRowHeight = 44;
    static constexpr long long kPageSize = 10;

    LumoCirclesSelectedGroupViewController();

    foundation::Number defaultGroupId;
    std::shared_ptr<LumoCirclesSelectedGroupViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesSelectedGroupViewControllerDelegate>& delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<LumoDiscussGroupInfo>>& circles() const { return circles_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<LumoDiscussGroupInfo>> circles_;
    std::weak_ptr<LumoCirclesSelectedGroupViewControllerDelegate> delegate_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesSelectedGroupViewController, (), (defaultGroupId))
