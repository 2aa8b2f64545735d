/*
 * Turns the send-report screen into one that answers a workbench item. It asks for the form with
 * the item's ids instead of a report type, reads the answer as LumoDetailsJSONModel and saves with
 * the update request. Loading first runs the inherited parsing and then prepares the form inside
 * the details answer; rows, persons and the send button stay inherited.
 */
#include "workbench/reports/LumoWorkbenchSendTaskViewController.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/LumoWorkbenchRequest.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

std::shared_ptr<LumoWorkbenchSendTaskViewController> LumoWorkbenchSendTaskViewController::initWithTitle(
    const std::string& title, const std::shared_ptr<LumoWorkbenchTaskItems>& taskItem)
{
    auto screen = std::make_shared<LumoWorkbenchSendTaskViewController>();
    screen->taskItem_ = taskItem;
    screen->setTitle(title);
    return screen;
}

std::shared_ptr<LumoWorkbenchSendTaskViewController> LumoWorkbenchSendTaskViewController::selfAsTask()
{
    return std::static_pointer_cast<LumoWorkbenchSendTaskViewController>(shared_from_this());
}

void LumoWorkbenchSendTaskViewController::viewDidLoad()
{
    LumoWorkbenchSendReportViewController::viewDidLoad();
    // Must follow the inherited viewDidLoad, which sets LumoMixTaskJSONModel; in the other order
    // the cast in parseResultWithJson would not find its type.
    jsonClass = &foundation::classOf<LumoDetailsJSONModel>();
    isCanSelectFootView = false;
}

void LumoWorkbenchSendTaskViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Skips the direct parent on purpose: its version would also send the request by report type.
    LumoBaseMixTaskViewController::queryDataSourceIsLoadMore(isLoadMore);
    // Without an item the ids come from a default-made one; the const reference keeps that
    // temporary alive to the end of the method.
    const auto& item = taskItem_ ? *taskItem_ : LumoWorkbenchTaskItems();
    keepTransfer(LumoWorkbenchRequest::GetFormFullInfoVoByTaskItemId(foundation::Value(item.taskItemId),
        foundation::Value(item.taskItemUserId), foundation::Value(item.objId), foundation::Value(item.sendUser),
        foundation::Value(item.type), pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoWorkbenchSendTaskViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    LumoWorkbenchSendReportViewController::parseResultWithJson(json, isLoadMore);
    // Null when the answer was not read as a details model; then only the inherited parsing has
    // taken effect.
    const auto report = std::dynamic_pointer_cast<LumoDetailsJSONModel>(jsonModel);
    const auto current = report ? report->formDefinitionVo() : nullptr;
    if (!current)
        return;
    createTableFootViewByUsers(*feedbackUsersOfForm());
    if (!current->containers)
        current->containers.emplace();
    // The task's title cannot be changed.
    current->containers->insert(
        current->containers->begin(), MixTaskContainersJSONModel::initWithTitle(current->taskItemObjName.str(), 1, 1));
    insertImageCacheAtIndex(0);
    // Taken after the title row went in, so the untouched copy has the same rows as the form on
    // screen.
    jsonCache = report->untouchedCopy();
    // Forced, so a location field starts the service here even when isCanLocation is false.
    startLocationIfNeeded(true);
}

void LumoWorkbenchSendTaskViewController::submitTaskReportWithSuccess(std::function<void()> completion)
{
    const auto current = form();
    if (!current) {
        UIViewControllerAlertMessage::hud_hide();
        return;
    }
    // This id comes from the workbench item, the others from the form; without an item an empty
    // value is sent.
    const foundation::Value objId = taskItem_ ? foundation::Value(taskItem_->objId) : foundation::Value();
    std::weak_ptr<LumoWorkbenchSendTaskViewController> weak = selfAsTask();
    keepTransfer(LumoWorkbenchRequest::PostUpdateFormBySysType(current->getObjType(),
        foundation::Value(current->taskItemId), foundation::Value(current->taskItemUserId),
        foundation::Value(current->id), objId, *current,
        [weak, completion](const foundation::Json&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            if (!completion)
                return;
            UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kSentText));
            completion();
        },
        [weak](const net::Error&, bool) {
            // Only asks whether the screen still exists; the calls below need nothing from it.
            if (!weak.lock())
                return;
            UIViewControllerAlertMessage::hud_hide();
            UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kSubmitFailedText));
        }));
}
