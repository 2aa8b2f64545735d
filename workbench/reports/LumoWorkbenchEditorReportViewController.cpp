/*
 * Opens an existing report in the sending screen's form and saves it as an update. The factory
 * stores the report model, viewDidLoad feeds it to the inherited result handling, and the usual
 * loading calls merely stop the activity indicator. Submitting first chooses the screen to return
 * to, then posts the form; sendReportSuccess and the completion run only when the answer's flag is
 * true.
 */
#include "workbench/reports/LumoWorkbenchEditorReportViewController.h"

#include "workbench/LumoWorkbenchRequest.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/NavigationController.h"

std::shared_ptr<LumoWorkbenchEditorReportViewController> LumoWorkbenchEditorReportViewController::initWithEditorByDataModel(
    const std::shared_ptr<LumoMixTaskJSONModel>& dataModel, long long type, foundation::Number objId)
{
    auto screen = std::make_shared<LumoWorkbenchEditorReportViewController>();
    screen->setType(type);
    screen->objId_ = std::move(objId);
    screen->handedModel_ = dataModel;
    screen->dataJSONModel = dataModel;
    // The first container's field is locked before the form is built. The model is shared with the
    // caller, so the caller's copy of the pointer sees the lock too. The empty check matters
    // because front() on an empty list is undefined.
    if (dataModel && dataModel->result && dataModel->result->containers && !dataModel->result->containers->empty()) {
        const auto& title = dataModel->result->containers->front();
        if (title && title->field)
            title->field->setTheReadonly();
    }
    screen->setTitle(LumoLocalizedString::localized(kTitle));
    return screen;
}

std::shared_ptr<LumoWorkbenchEditorReportViewController> LumoWorkbenchEditorReportViewController::selfAsEditor()
{
    // Needs a shared_ptr to own the screen already, so it cannot be used in the constructor.
    return std::static_pointer_cast<LumoWorkbenchEditorReportViewController>(shared_from_this());
}

void LumoWorkbenchEditorReportViewController::viewDidLoad()
{
    LumoWorkbenchSendReportViewController::viewDidLoad();
    // The base sets itself up first; the handed model then takes the place of a loaded answer.
    // Without a model this step is skipped.
    if (handedModel_)
        processingResultForJson(std::static_pointer_cast<foundation::Object>(handedModel_), false);
}

void LumoWorkbenchEditorReportViewController::viewWillDisappear(bool animated)
{
    LumoWorkbenchSendReportViewController::viewWillDisappear(animated);
    // Also runs when another screen is pushed on top, so text editing ends then as well.
    inputEndEditing();
}

void LumoWorkbenchEditorReportViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Sends no request, so a reload cannot replace the handed report or the user's edits with a
    // fetched form.
    parseResultWithJson(foundation::Json(), isLoadMore);
}

void LumoWorkbenchEditorReportViewController::parseResultWithJson(const foundation::Json&, bool)
{
    // Both arguments are ignored. The indicator is a view and must be touched on the main thread,
    // hence the dispatch; the weak pointer lets the screen go away before the block runs.
    std::weak_ptr<LumoWorkbenchEditorReportViewController> weak = selfAsEditor();
    foundation::DispatchQueue::main().async([weak] {
        auto screen = weak.lock();
        if (screen && screen->activityIndicatorView())
            screen->activityIndicatorView()->stopAnimating();
    });
}

void LumoWorkbenchEditorReportViewController::submitTaskReportWithSuccess(std::function<void()> completion)
{
    auto* navigation = navigationController();
    const kit::NavigationController::Stack stack = navigation ? navigation->viewControllers() : kit::NavigationController::Stack();
    // Position 1 lies beneath this screen only in a stack of three or more; otherwise the
    // screen simply goes back one step.
    setPopVC(stack.size() > 2 ? stack[1] : nullptr);
    updateWithdrawaledTaskWithSuccess(std::move(completion));
}

void LumoWorkbenchEditorReportViewController::updateWithdrawaledTaskWithSuccess(std::function<void()> completion)
{
    const auto current = form();
    // With no form there is nothing to post: the progress display is taken down and the completion
    // is not called.
    if (!current) {
        UIViewControllerAlertMessage::hud_hide();
        return;
    }
    std::weak_ptr<LumoWorkbenchEditorReportViewController> weak = selfAsEditor();
    // The item, user and form ids come from the form itself, while objId_ is the one given to the
    // factory. The callbacks hold the screen weakly, so an answer that arrives after it is gone
    // does nothing.
    keepTransfer(LumoWorkbenchRequest::PostUpdateFormBySysType(current->getObjType(),
        foundation::Value(current->taskItemId), foundation::Value(current->taskItemUserId),
        foundation::Value(current->id), foundation::Value(objId_), *current,
        [weak, completion](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            const foundation::JsonReader reader(answer);
            const std::string message = reader["msg"].stringValue();
            // Shown whatever the flag says, so a refused save can still explain itself.
            if (!message.empty())
                UIViewControllerAlertMessage::hud_AlertMessage(message);
            if (!completion)
                return;
            // Only a confirmed save counts as sent.
            if (!reader["flag"].boolValue())
                return;
            // Told before the completion runs, and given the whole answer; the locked pointer
            // keeps the screen alive through both calls.
            if (screen->sendReportSuccess)
                screen->sendReportSuccess(answer);
            completion();
        },
        [weak](const net::Error&, bool) {
            if (!weak.lock())
                return;
            // The completion is not called here, so a failed request does not count as a finished
            // submit.
            UIViewControllerAlertMessage::hud_hide();
            UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kSubmitFailedText));
        }));
}
