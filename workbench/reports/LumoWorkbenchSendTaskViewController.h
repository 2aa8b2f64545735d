#pragma once

// A report the user was asked for (a workbench item): the item's form as the service holds it,
// with its title row read-only and the task's report-to persons in a footer that does not react
// to taps. "发送" checks the report and sends it with the update request; a refused or failed
// save shows "提交失败，请稍后再试" and keeps every input. Main thread only.
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"

#include <memory>
#include <string>

class LumoWorkbenchTaskItems;

class LumoWorkbenchSendTaskViewController : public LumoWorkbenchSendReportViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchSendTaskViewController, "LumoWorkbenchSendTaskViewController", LumoWorkbenchSendReportViewController)
public:
    static constexpr const char* kSubmitFailedText = "提交失败，请稍后再试";

    LumoWorkbenchSendTaskViewController() = default;
    // Titled with the title itself.
    static std::shared_ptr<LumoWorkbenchSendTaskViewController> initWithTitle(
        const std::string& title, const std::shared_ptr<LumoWorkbenchTaskItems>& taskItem);

    const std::shared_ptr<LumoWorkbenchTaskItems>& taskItem() const { return taskItem_; }

    void viewDidLoad() override;
    // GET task/getFormFullInfoVoByUser for the item.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // POST task/updateFormBySysFormType.
    void submitTaskReportWithSuccess(std::function<void()> completion) override;

protected:
    unsigned long rowWorkbenchType() const override { return 0; }

private:
    std::shared_ptr<LumoWorkbenchSendTaskViewController> selfAsTask();

    std::shared_ptr<LumoWorkbenchTaskItems> taskItem_;
};
