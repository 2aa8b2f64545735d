#pragma once

// "签到历史": every sign-in a training class has defined for the user, page by page in the
// service's order (classes/querySignedHistory), with its times, state and lateness. Reached from
// the QR scanners' bar item (list form) and right after a QR sign-in (result form).
//
// What it guarantees:
// - A refresh empties the rows before its answer is read; an answer with a true `flag` appends
//   its rows, any other shows its `msg`.
// - The back item of the result form pushes the class detail of the payload (a reveal from the
//   left) and never pops; swiping back is off there.
// - The back item of the list form pops to the screen at `backType` only when that screen lies
//   below the history; otherwise it goes back one screen, so it always leaves the history.
// - Requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/qr/LumoManageClassSignHistoryCell.h"
#include "training/qr/LumoManageClassSignHistoryInfo.h"
#include "training/qr/LumoQRCodeSignInJSONModel.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class LumoManageClassSignHistoryViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoManageClassSignHistoryViewController, "LumoManageClassSignHistoryViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kTitle = "签到历史";
    static constexpr unsigned long kBackItemType = 35;
    static constexpr const char* kClassDetailClassName = "LumoManageClassDetailViewController";

    LumoManageClassSignHistoryViewController() = default;
    // List form for the class.
    static std::shared_ptr<LumoManageClassSignHistoryViewController> initWithClassId(
        const foundation::Number& classId, unsigned long backType);
    // Result form: the class of the payload's otherParams.classId.
    static std::shared_ptr<LumoManageClassSignHistoryViewController> initWithQRCodeJSONModel(
        std::shared_ptr<LumoQRCodeSignInJSONModel> jsonModel);

    foundation::Number classId;
    std::shared_ptr<LumoQRCodeSignInJSONModel> jsonModel;
    bool isPresent = false;
    unsigned long backType = 0;
    const std::vector<std::shared_ptr<LumoManageClassSignHistoryInfo>>& signHistoryInfos() const
    {
        return signHistoryInfos_;
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    void keep(LumoNetworkRequest::Transfer transfer);
    std::shared_ptr<LumoManageClassSignHistoryCell> cellAt(const kit::IndexPath& indexPath) const;

    std::vector<std::shared_ptr<LumoManageClassSignHistoryInfo>> signHistoryInfos_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassSignHistoryViewController, (), (classId, isPresent, backType))
