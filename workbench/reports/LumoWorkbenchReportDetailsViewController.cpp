/*
 * Adds editing, recalling and deleting to the inherited detail screen. A parsed report puts the
 * button in the navigation bar, the button opens the sheet, and the chosen platform index is
 * translated to the screen's own index before it is acted on. Recall and delete send different
 * requests but meet in actionAnswered, which informs the delegate and pops the screen. Editing
 * pushes another screen and leaves a flag that viewWillAppear clears on return. Blocks that
 * outlive a call hold the screen weakly.
 */
#include "workbench/reports/LumoWorkbenchReportDetailsViewController.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/reports/LumoWorkbenchEditorReportViewController.h"
#include "workbench/LumoWorkbenchRequest.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/alerts/UIActionSheetSignals.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"

std::shared_ptr<LumoWorkbenchReportDetailsViewController> LumoWorkbenchReportDetailsViewController::initWithWorkbenchType(
    long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    auto screen = std::make_shared<LumoWorkbenchReportDetailsViewController>();
    screen->setupWithWorkbenchType(type, item);
    return screen;
}

std::shared_ptr<LumoWorkbenchReportDetailsViewController> LumoWorkbenchReportDetailsViewController::selfAsSent()
{
    // Valid only while a shared_ptr owns the screen, as it does after initWithWorkbenchType.
    return std::static_pointer_cast<LumoWorkbenchReportDetailsViewController>(shared_from_this());
}

void LumoWorkbenchReportDetailsViewController::viewDidLoad()
{
    LumoWorkbenchMyReceiveViewController::viewDidLoad();
    // These are set after the inherited viewDidLoad, so nothing assigned there can overwrite them.
    jsonClass = &foundation::classOf<LumoDetailsJSONModel>();
    // No scoring here.
    isMyReceivedDetails = false;
    isCanLocation = false;
}

void LumoWorkbenchReportDetailsViewController::viewWillAppear(bool animated)
{
    LumoWorkbenchMyReceiveViewController::viewWillAppear(animated);
    // Back from the editing screen without saving: the composers take the keyboard again.
    if (editing_) {
        // On the first appearance editing_ is false and isEvaluate stays as it is; only a return
        // from the editor resets it.
        editing_ = false;
        isEvaluate = false;
    }
}

void LumoWorkbenchReportDetailsViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Must come first: report() is asked for only once the inherited parsing has handled the
    // answer.
    LumoWorkbenchMyReceiveViewController::parseResultWithJson(json, isLoadMore);
    if (!report())
        return;
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({long(kMoreItemType)}, LumoBarButtonItem::DelegateRef(selfAsSent())));
}

void LumoWorkbenchReportDetailsViewController::clickBarButtonItem(kit::Button&, unsigned long itemType)
{
    // Other item types are ignored.
    if (itemType != kMoreItemType)
        return;
    std::weak_ptr<LumoWorkbenchReportDetailsViewController> weak = selfAsSent();
    // The platform numbers the sheet's buttons destructive, others, cancel: 编辑 0, 撤回 1,
    // 删除 2, 取消 3; the screen's indexes put 取消 before 删除.
    UIActionSheetSignals::showSheetNextBlock(
        [weak](long platformIndex) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Positions are platform indexes, values are the screen's: platform 2 gives
            // kDeleteIndex (3) and platform 3 gives kCancelIndex (2). Reordering the sheet's
            // titles means reordering this table.
            static constexpr long kByPlatformIndex[] = {kEditIndex, kRecallIndex, kDeleteIndex, kCancelIndex};
            // An index outside the table's four entries is dropped.
            if (platformIndex >= 0 && platformIndex < 4)
                screen->sheetIndexChosen(kByPlatformIndex[platformIndex]);
        },
        view().get(), "", nullptr, LumoLocalizedString::localized("取消"), LumoLocalizedString::localized("编辑"),
        {LumoLocalizedString::localized("撤回"), LumoLocalizedString::localized("删除")});
}

// Cancel (2) is passed on like recall and delete, and ends without effect because no branch below
// takes it.
void LumoWorkbenchReportDetailsViewController::sheetIndexChosen(long index)
{
    if (index == kEditIndex)
        editReport();
    else
        emailRequestDealWithSelectedIndex(index);
}

void LumoWorkbenchReportDetailsViewController::emailRequestDealWithSelectedIndex(long index)
{
    if (index == kRecallIndex)
        withdrawalEmail();
    else if (index == kDeleteIndex)
        deleteEmail();
}

void LumoWorkbenchReportDetailsViewController::editReport()
{
    // The form comes from the untouched copy of the cached answer, not from the report on show. If
    // the cache, the copy, its result or the conversion is null, the method leaves before either
    // flag is set.
    const auto& editable = cacheJson();
    const auto copy = editable ? editable->untouchedCopy() : nullptr;
    const auto form = copy && copy->result ? copy->result->toMixTaskJSONModel() : nullptr;
    if (!form)
        return;
    // Both flags are set before the push, so the next viewWillAppear can tell a return from the
    // editor from another appearance.
    isEvaluate = true;
    editing_ = true;
    const auto editor = LumoWorkbenchEditorReportViewController::initWithEditorByDataModel(
        form, type(), taskItem() ? taskItem()->objId : foundation::Number());
    std::weak_ptr<LumoWorkbenchReportDetailsViewController> weak = selfAsSent();
    // The push waits for a later turn of the main queue. The block owns the editor until then but
    // not this screen; if the screen has gone or has no navigation controller, the editor is
    // released unseen.
    foundation::DispatchQueue::main().async([weak, editor] {
        auto screen = weak.lock();
        if (screen && screen->navigationController())
            screen->navigationController()->pushViewController(editor, true);
    });
}

void LumoWorkbenchReportDetailsViewController::withdrawalEmail()
{
    // Checked before the loading display goes up, as without an item no request would come back to
    // take it down.
    if (!taskItem())
        return;
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<LumoWorkbenchReportDetailsViewController> weak = selfAsSent();
    keepTransfer(LumoWorkbenchRequest::PostWithdrawalMyEmailByTaskItemId(foundation::Value(taskItem()->taskItemId),
        foundation::Value(taskItem()->taskItemUserId),
        [weak](const foundation::Json& answer) {
            // True marks the answer as a recall, which decides the delegate's method in
            // actionAnswered.
            if (auto screen = weak.lock())
                screen->actionAnswered(answer, true);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            // Failures go to the inherited handling as a plain load, not as loading more.
            screen->failureResultIsLoadMore(false);
        }));
}

// Takes the same course as withdrawalEmail with the delete request; the false handed to
// actionAnswered leads to deleteTaskItem.
void LumoWorkbenchReportDetailsViewController::deleteEmail()
{
    if (!taskItem())
        return;
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<LumoWorkbenchReportDetailsViewController> weak = selfAsSent();
    keepTransfer(LumoWorkbenchRequest::PostDeleteMyEmailByTaskItemId(foundation::Value(taskItem()->taskItemId),
        foundation::Value(taskItem()->taskItemUserId),
        [weak](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->actionAnswered(answer, false);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            screen->failureResultIsLoadMore(false);
        }));
}

void LumoWorkbenchReportDetailsViewController::actionAnswered(const foundation::Json& answer, bool recall)
{
    // The loading display is removed before either message is shown.
    UIViewControllerAlertMessage::hud_hide();
    const foundation::JsonReader reader(answer);
    if (!reader["flag"].boolValue()) {
        UIViewControllerAlertMessage::hud_AlertMessage(reader["errorDetail"].stringValue());
        return;
    }
    UIViewControllerAlertMessage::hud_AlertMessage(reader["msg"].stringValue());
    // The delegate is told before the pop, while the screen is still in the navigation stack. The
    // answering block holds a shared_ptr to the screen during this call, so the pop can't destroy
    // it midway.
    if (auto listener = delegate()) {
        if (recall)
            listener->withdrawalTaskItem(taskItem());
        else
            listener->deleteTaskItem(taskItem());
    }
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
