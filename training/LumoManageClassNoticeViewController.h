#pragma once

// "公告通知": the notices of a training class, page by page in the service's order
// (classes/queryNotices). A notice whose text is longer than four lines shows four until its
// button expands it.
//
// What it guarantees:
// - rows are replaced or extended only by an answer with a true `flag`; any other answer shows
//   its `msg` and leaves the rows as they were, and a further page that comes back so is asked
//   for again by the next pull;
// - the expanded state belongs to the notice, not to its row, and a refresh that replaces the
//   rows folds every notice again;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/LumoManageClassNoticeCell.h"
#include "training/LumoManageClassNoticeInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"

#include <map>
#include <memory>
#include <vector>

class LumoManageClassNoticeViewController : public RefreshTableViewController,
                                            public LumoManageClassNoticeCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoManageClassNoticeViewController, "LumoManageClassNoticeViewController",
        RefreshTableViewController)
public:
    LumoManageClassNoticeViewController() = default;
    static std::shared_ptr<LumoManageClassNoticeViewController> initWithClassId(const foundation::Number& classId);

    // The class whose notices are listed.
    foundation::Number classId;
    // The notices loaded so far, in the service's order.
    const std::vector<std::shared_ptr<LumoManageClassNoticeInfo>>& noticeDetails() const { return noticeDetails_; }
    // Whether the notice's text is expanded (absent: folded).
    bool isShowsNotice(const std::shared_ptr<LumoManageClassNoticeInfo>& notice) const;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // From a cell's expand button: expands or folds its notice.
    void clickNoticeCellShowsButton(LumoManageClassNoticeCell& cell) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    void keep(LumoNetworkRequest::Transfer transfer);
    std::shared_ptr<LumoManageClassNoticeCell> cellAt(const kit::IndexPath& indexPath);

    std::vector<std::shared_ptr<LumoManageClassNoticeInfo>> noticeDetails_;
    // The expanded notices, by record.
    std::map<std::shared_ptr<LumoManageClassNoticeInfo>, bool> showsNoticeDict_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassNoticeViewController, (), (classId))
