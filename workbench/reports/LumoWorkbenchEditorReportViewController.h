#pragma once

// "编辑": a sent report changed and sent again. It shows the editable form it is handed at once
// (no request), its title row read-only and the report-to persons unchanged, and saves with the
// update request carrying the form's own `objType`. A save whose answer has a true `flag`
// returns to the screen at position 1 of the stack (the workbench page beneath the details)
// and posts the update notification; with no screen at position 1 beneath it, it goes back one
// step. A
// refused or failed save shows "提交失败，请稍后再试" and keeps every input. Main thread only.
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoWorkbenchEditorReportViewController : public LumoWorkbenchSendReportViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchEditorReportViewController, "LumoWorkbenchEditorReportViewController",
        LumoWorkbenchSendReportViewController)
public:
    static constexpr const char* kTitle = "编辑";
    static constexpr const char* kSubmitFailedText = "提交失败，请稍后再试";

    LumoWorkbenchEditorReportViewController() = default;
    // The form answer is edited in place; its first container (the title row) becomes read-only.
    static std::shared_ptr<LumoWorkbenchEditorReportViewController> initWithEditorByDataModel(
        const std::shared_ptr<LumoMixTaskJSONModel>& dataModel, long long type, foundation::Number objId);

    const foundation::Number& objId() const { return objId_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // No request: the activity indicator stops.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void submitTaskReportWithSuccess(std::function<void()> completion) override;
    // POST task/updateFormBySysFormType; `completion` runs only for a true `flag`.
    void updateWithdrawaledTaskWithSuccess(std::function<void()> completion);

private:
    std::shared_ptr<LumoWorkbenchEditorReportViewController> selfAsEditor();

    std::shared_ptr<LumoMixTaskJSONModel> handedModel_;
    foundation::Number objId_;
};
