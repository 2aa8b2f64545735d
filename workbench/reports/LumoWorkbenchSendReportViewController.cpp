/*
 * Loads the form of one report type, lets the shared form screen edit it and posts it back.
 * parseResultWithJson gives a loaded form its footer and title row; from then on the table, the
 * persons and the save work on that same form object, reached through form(), containers() and
 * feedbackUsersOfForm(). Until a form is there, the table has no rows and a save ends without a
 * request. The send button ends editing before it starts the queue, and
 * submitTaskReportWithSuccess makes the save request.
 */
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"

#include "workbench/LumoWorkbenchRequest.h"

#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoCreatorInfo.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

namespace {

// A round trip through JSON gives a deep copy: it shares no rows or lists with the model, so later
// edits of the form do not reach it.
std::shared_ptr<LumoMixTaskJSONModel> sendUntouchedCopy(const LumoMixTaskJSONModel& model)
{
    return foundation::JsonModel::fromJson<LumoMixTaskJSONModel>(foundation::JsonModel::toJson(model));
}

} // namespace

std::shared_ptr<LumoWorkbenchSendReportViewController> LumoWorkbenchSendReportViewController::initWithTitle(
    const std::string& title, long long type)
{
    auto screen = std::make_shared<LumoWorkbenchSendReportViewController>();
    screen->type_ = type;
    // The title "日报" gives "发日报" where the prefix is not translated.
    screen->setTitle(LumoLocalizedString::localized("发") + title);
    return screen;
}

std::shared_ptr<LumoWorkbenchSendReportViewController> LumoWorkbenchSendReportViewController::selfAsSend()
{
    // Needs a shared_ptr that already owns the screen, so it cannot be used in a constructor.
    return std::static_pointer_cast<LumoWorkbenchSendReportViewController>(shared_from_this());
}

void LumoWorkbenchSendReportViewController::viewDidLoad()
{
    LumoMixTaskViewController::viewDidLoad();
    // Set after the inherited viewDidLoad so that these values stand; a subclass that needs
    // another jsonClass sets it after calling this method.
    isMixTask = false;
    jsonClass = &foundation::classOf<LumoMixTaskJSONModel>();
    isCanLocation = true;
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({long(kSendItemType)}, LumoBarButtonItem::DelegateRef(selfAsSend())));
}

void LumoWorkbenchSendReportViewController::viewWillAppear(bool animated)
{
    LumoMixTaskViewController::viewWillAppear(animated);
    hidden(true);
}

void LumoWorkbenchSendReportViewController::resetTableHeight()
{
    const auto& table = tableView();
    if (!table)
        return;
    const auto frame = table->frame();
    // Origin and width stay as they are; only the height is computed anew. A 667-point screen with
    // 64 points of bars would give 603.
    table->setFrame({frame.origin.x, frame.origin.y, frame.size.width, kit::Screen::main().size().height - kBarsHeight});
}

// --- Table -------------------------------------------------------------------------------------

long LumoWorkbenchSendReportViewController::numberOfSections(kit::TableView&) { return 1; }

long LumoWorkbenchSendReportViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* all = containers();
    return section == 0 && all ? long(all->size()) : 0;
}

unsigned long LumoWorkbenchSendReportViewController::rowWorkbenchType() const
{
    // A type of 0 or less becomes 0, because a cast of -1 to unsigned long would wrap to its
    // largest value.
    return type_ > 0 ? (unsigned long)type_ : 0;
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchSendReportViewController::createCellByTable(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const auto* all = containers();
    if (!all || indexPath.row < 0 || std::size_t(indexPath.row) >= all->size())
        return nullptr;
    // One reading of the timeout feeds both flags, so they are opposite in every row.
    const bool timedOut = isTaskTimeOut();
    return LumoMixTaskViewController::createCellByTable(
        table, indexPath, (*all)[std::size_t(indexPath.row)], timedOut, !timedOut, rowWorkbenchType(), false);
}

std::optional<double> LumoWorkbenchSendReportViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The row is measured by building its cell, so createCellByTable also runs for rows that are
    // only measured and must not count on one call per row.
    const auto cell = createCellByTable(table, indexPath);
    return cell ? cell->frame().size.height : kEmptyRowHeight;
}

std::optional<double> LumoWorkbenchSendReportViewController::heightForHeader(kit::TableView&, long) { return 0; }

std::shared_ptr<kit::View> LumoWorkbenchSendReportViewController::viewForHeader(kit::TableView&, long)
{
    return nullptr;
}

// --- Loading -----------------------------------------------------------------------------------

void LumoWorkbenchSendReportViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Names the more distant base directly, so an override in LumoMixTaskViewController is
    // bypassed and the request below is the one made for the form.
    LumoBaseMixTaskViewController::queryDataSourceIsLoadMore(isLoadMore);
    keepTransfer(LumoWorkbenchRequest::GetFormBySysFormType(type_, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

MixTaskResultJSONModel::FeedbackUsers* LumoWorkbenchSendReportViewController::feedbackUsersOfForm()
{
    const auto current = form();
    if (!current)
        return nullptr;
    // The pointer returned leads into the form itself: writing through it changes what is saved,
    // and it must not be kept across a reload.
    if (!current->feedbackUsers)
        current->feedbackUsers.emplace();
    return &*current->feedbackUsers;
}

void LumoWorkbenchSendReportViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    LumoMixTaskViewController::parseResultWithJson(json, isLoadMore);
    if (dataJSONModel && dataJSONModel->result) {
        auto& current = *dataJSONModel->result;
        createTableFootViewByUsers(*feedbackUsersOfForm());
        if (!current.containers)
            current.containers.emplace();
        // Every container moves down by one, from 0, 1, 2 to 1, 2, 3. The image cache gets an
        // entry at index 0 as well, or its entries would belong to the wrong rows.
        current.containers->insert(current.containers->begin(),
            MixTaskContainersJSONModel::initWithTitle(current.taskItemObjName.str(), 1, 0));
        insertImageCacheAtIndex(0);
        // Copied last, so that the untouched copy holds the title row too.
        dataCache = sendUntouchedCopy(*dataJSONModel);
    }
    startLocationIfNeeded(false);
}

void LumoWorkbenchSendReportViewController::startLocationIfNeeded(bool force)
{
    const auto* all = containers();
    // `force` overrides only isCanLocation; a loaded form with a location field is needed in
    // either case.
    if (all && (force || isCanLocation) && isContainLocationTypeByContainers(*all))
        startLocationService();
}

// --- Persons -----------------------------------------------------------------------------------

void LumoWorkbenchSendReportViewController::saveReportObjects(const std::shared_ptr<Persons>& persons)
{
    auto* users = feedbackUsersOfForm();
    if (users) {
        users->clear();
        // A null list counts as an empty one and clears the form's persons. The conditional yields
        // a temporary list that lives until the loop ends.
        for (const auto& person : persons ? *persons : Persons()) {
            if (!person)
                continue;
            if (auto user = std::dynamic_pointer_cast<MixTaskFeedbackUsersJSONModel>(person->toUsersJSONModel()))
                users->push_back(std::move(user));
        }
    }
    LumoMixTaskViewController::saveReportObjects(persons);
    // The footer follows the form, also when no person was chosen.
    if (footView && users)
        footView->setUsers(*users);
}

// --- Sending -----------------------------------------------------------------------------------

void LumoWorkbenchSendReportViewController::clickBarButtonItem(kit::Button&, unsigned long itemType)
{
    if (itemType != kSendItemType)
        return;
    // Ending editing first lets the field in use deliver its text through the didEndEditing
    // methods before the queue starts.
    inputEndEditing();
    startQueueRequest();
}

void LumoWorkbenchSendReportViewController::submitTaskReportWithSuccess(std::function<void()> completion)
{
    const auto current = form();
    if (!current) {
        // The send stops here without calling `completion`, so the progress display has to be
        // closed at this point.
        UIViewControllerAlertMessage::hud_hide();
        return;
    }
    // The handlers hold the screen weakly, so a running request does not keep it alive; once
    // locked, it lives until the handler returns.
    std::weak_ptr<LumoWorkbenchSendReportViewController> weak = selfAsSend();
    keepTransfer(LumoWorkbenchRequest::PostSaveFormBySysFormType(current->getObjType(), foundation::Value(current->id),
        *current,
        [weak, completion](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            if (!completion)
                return;
            UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kSentText));
            // The owner's callback gets the answer before `completion` runs.
            if (screen->sendReportSuccess)
                screen->sendReportSuccess(answer);
            completion();
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->failureResultIsLoadMore(false);
            UIViewControllerAlertMessage::hud_hide();
        }));
}

void LumoWorkbenchSendReportViewController::didEndEditingTextField(const std::string& text, LumoTaskConclusionCell& cell)
{
    LumoMixTaskViewController::didEndEditingTextField(text, cell);
    resetTableHeight();
}

void LumoWorkbenchSendReportViewController::didEndEditingTextView(const std::string& text, LumoTaskConclusionCell& cell)
{
    LumoMixTaskViewController::didEndEditingTextView(text, cell);
    resetTableHeight();
}
