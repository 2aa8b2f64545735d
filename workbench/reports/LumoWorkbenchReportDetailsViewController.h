#pragma once

// The detail of a report the present user sent: the received detail without scoring, plus a
// "more" button (once the report has arrived) whose sheet edits ("编辑"), recalls ("撤回") or
// deletes ("删除") the report. A confirmed recall or delete tells the list and leaves the screen;
// an answer whose flag is not true shows its `errorDetail` and changes nothing. Coming back from
// the editing screen without saving gives the composers the keyboard again. Main thread only.
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"
#include "workbench/LumoWorkbenchReportScreens.h"

#include "ui/controls/LumoBarButtonItem.h"

#include <memory>

class LumoWorkbenchReportDetailsViewController : public LumoWorkbenchMyReceiveViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchReportDetailsViewController, "LumoWorkbenchReportDetailsViewController",
        LumoWorkbenchMyReceiveViewController)
public:
    static constexpr unsigned long kMoreItemType = 38;
    // The sheet's indexes.
    static constexpr long kEditIndex = 0;
    static constexpr long kRecallIndex = 1;
    static constexpr long kCancelIndex = 2;
    static constexpr long kDeleteIndex = 3;

    LumoWorkbenchReportDetailsViewController() = default;
    static std::shared_ptr<LumoWorkbenchReportDetailsViewController> initWithWorkbenchType(
        long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item);

    std::shared_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // "more" (type 38): the sheet.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // A sheet index: 0 edit, 1 recall, 3 delete, 2 nothing.
    void sheetIndexChosen(long index);
    void emailRequestDealWithSelectedIndex(long index);
    void editReport();
    void withdrawalEmail();
    void deleteEmail();

private:
    std::shared_ptr<LumoWorkbenchReportDetailsViewController> selfAsSent();
    void actionAnswered(const foundation::Json& answer, bool recall);

    std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate_;
    bool editing_ = false;
};
