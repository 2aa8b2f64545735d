/*
 * Shows activities as paged lists of cards and opens the detail page of a tapped one. A subclass
 * supplies only the request for a page; loadPage runs it through the inherited paging, and
 * parseResultWithJson turns the answer into the records of dataSources that the table methods read
 * by row. A tap requests the activity again and decides by that answer whether it may open. A
 * notification reloads the list. The containers at the end arrange the lists as segments, which
 * are created from class names.
 */
#include "activity/LumoActivityModelViewController.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityOpeners.h"
#include "activity/LumoActivityStartup.h"
#include "activity/internal/ActivityValues.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/AppDelegateManager.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/LumoViewControllerConfig.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/ProgressHUD.h"

namespace {

using activityvalues::hasTakenPart;
using activityvalues::resultOf;
using activityvalues::valueOf;



} // namespace

// The keeper is shared so that loadPage's closure can refer to it weakly and notice when the list
// is gone.
LumoActivityModelViewController::LumoActivityModelViewController()
    : transfers_(std::make_shared<LumoTransferKeeper>())
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

// The observer was added with this as its owner, so the same pointer removes it. Cancelling the
// transfers ends requests still running for a list that no longer exists.
LumoActivityModelViewController::~LumoActivityModelViewController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    transfers_->cancelAll();
}

void LumoActivityModelViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_->keep(std::move(transfer));
}

// Returns null for a row outside dataSources and for an entry of another type, so callers must
// allow for null: setModel draws a blank card and didSelectRow ignores the tap.
std::shared_ptr<LumoActivityManagerItemInfo> LumoActivityModelViewController::activityManagerItemInfoData(long row) const
{
    if (row < 0 || std::size_t(row) >= dataSources.size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoActivityManagerItemInfo>(dataSources[std::size_t(row)]);
}

void LumoActivityModelViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    kit::TableView& table = *tableView();
    table.setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);
    table.registerClass<LumoActivityManagerCell>(LumoActivityManagerCell::kReuseIdentifier);
    // shared_from_this works only once a shared_ptr owns the list, so this belongs here and not in
    // the constructor. The weak pointer keeps the observer from prolonging the list's life.
    std::weak_ptr<LumoActivityModelViewController> weak =
        std::static_pointer_cast<LumoActivityModelViewController>(shared_from_this());
    foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshNotification,
        [weak](const foundation::Notification& notification) {
            if (auto list = weak.lock())
                list->refreshMyJoinActivity(notification.userInfo);
        },
        {}, this);
}

// Adapts a subclass's request to queryPage, which supplies the page number and both callbacks. The
// transfer that the request returns goes to the keeper, so the destructor can cancel it. If the
// keeper is already gone, the transfer is not kept.
void LumoActivityModelViewController::loadPage(bool isLoadMore, Request request)
{
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [transfers, request = std::move(request)](std::int64_t page, PageSuccess success,
                              PageFailure failure) {
        auto transfer = request(page, std::move(success), std::move(failure));
        if (auto held = transfers.lock())
            held->keep(std::move(transfer));
    });
}

// Rows are built by the same function that openDetail applies to the detail answer, so both yield
// the same record type.
void LumoActivityModelViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, dataSources, LumoActivityManagerItemInfo::subjectInfoWithDictionary);
}

long LumoActivityModelViewController::numberOfSections(kit::TableView&) { return 1; }

long LumoActivityModelViewController::numberOfRows(kit::TableView&, long) { return long(dataSources.size()); }

// Measures by filling a cell with the record alone. Read colouring is left out because colour does
// not change the height.
std::optional<double> LumoActivityModelViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto activity = activityManagerItemInfoData(indexPath.row);
    return table.heightForCellWithIdentifier(
        LumoActivityManagerCell::kReuseIdentifier, indexPath, [&activity](kit::TableViewCell& cell) {
            if (auto* card = dynamic_cast<LumoActivityManagerCell*>(&cell))
                card->setModel(activity);
        });
}

std::shared_ptr<kit::TableViewCell> LumoActivityModelViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoActivityManagerCell>(
        table.dequeueReusableCell(LumoActivityManagerCell::kReuseIdentifier, indexPath));
    if (!cell)
        cell = std::make_shared<LumoActivityManagerCell>(
            kit::TableViewCellStyle::Default, LumoActivityManagerCell::kReuseIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The record must be set before setSetGary, which looks up the mark of whatever record the
    // cell holds at that moment.
    cell->setModel(activityManagerItemInfoData(indexPath.row));
    if (greysReadRows())
        cell->setSetGary(true);
    return cell;
}

void LumoActivityModelViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    if (auto row = activityManagerItemInfoData(indexPath.row))
        openDetail(row);
}

// Works in two steps: the row gives the ids for the request and the flow context, then the answer
// gives the record that is checked and shown. The row's own stage is not consulted, as it may have
// changed since the list was loaded.
void LumoActivityModelViewController::openDetail(const std::shared_ptr<LumoActivityManagerItemInfo>& row)
{
    auto context = LumoActivityCompleteInfo::forActivityListRow(*row);
    std::shared_ptr<kit::ProgressHUD> overlay;
    // Without a navigation controller there is no overlay, and hide then does nothing. The lambda
    // holds its own reference to the overlay, so both callbacks can still close it after this
    // method has returned.
    if (kit::NavigationController* navigation = navigationController()) {
        overlay = kit::ProgressHUD::showAddedTo(*navigation->view(), true);
        overlay->setRemoveFromSuperViewOnHide(true);
        overlay->setLabelText(LumoLocalizedString::localized(LumoActivityOpeners::kLoadingText));
    }
    auto hide = [overlay] {
        if (overlay)
            overlay->hide(true);
    };
    // The answer may arrive after the list has gone; the callback then has no list to push from
    // and opens no page.
    std::weak_ptr<LumoActivityModelViewController> weak =
        std::static_pointer_cast<LumoActivityModelViewController>(shared_from_this());
    keep(LumoSharedRequestForActivity::GetActivityDetailWithActivityId(valueOf(row->activityId),
        LumoActivityCodes::kEnterActivityList, valueOf(row->activityObjId),
        [weak, context, hide](const foundation::Json& answer) {
            auto detail = LumoActivityManagerItemInfo::subjectInfoWithDictionary(resultOf(answer));
            auto list = weak.lock();
            // A joined activity opens whatever its stage.
            const bool joined = detail->attendTimeNumber.integerValue() != 0;
            // With a join time number of 0 the stage decides, and a refusal is shown in place of
            // the page. With any other number the stage is not looked at.
            const auto refusal = joined ? std::nullopt : LumoActivityCodes::stageRefusal(detail->activityStage);
            if (refusal) {
                LumoActivityOpeners::showStageRefusal(list, *refusal);
            } else if (list) {
                auto page = LumoActivityDetailViewController::initWithActivityId(detail->activityId);
                page->activityCompleteInfo = context;
                page->lumoExamBackTypeTag = LumoActivityCodes::kEnterActivityList;
                page->headViewInfo = detail;
                LumoActivityOpeners::push(list, page);
            }
            // Reached after a refusal, after a push and when the list is gone, so no outcome of a
            // successful request leaves the overlay up.
            hide();
        },
        [hide](const net::Error&, bool) { hide(); }));
}

// Records the activity from the notification, if it names one, before the reload starts. Without
// an id only the recording is skipped; the list still reloads from the start rather than adding a
// page.
void LumoActivityModelViewController::refreshMyJoinActivity(const foundation::Json& userInfo)
{
    const auto activityId = foundation::JsonReader(userInfo)["activityId"].number();
    if (!activityId.isNothing())
        AppDelegateManager::insertDateToReadedForCourseId(foundation::Value(activityId));
    queryDataSourceIsLoadMore(false);
}

// --- The two lists ------------------------------------------------------------------------------

void LumoAllActivityViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(isLoadMore, [](long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure) {
        return LumoSharedRequestForActivity::GetAllActivityWithPageNumber(page, std::move(success), std::move(failure));
    });
}

void LumoMyJoinActivityViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(isLoadMore, [](long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure) {
        return LumoSharedRequestForActivity::GetMyAttendActivityWithPageNumber(
            page, std::move(success), std::move(failure));
    });
}

// --- Containers ---------------------------------------------------------------------------------

namespace {

// A free function because its result is an argument to the base constructor of
// LumoActivityViewController, when that object's own members do not exist yet. The class names
// must match the registered ones exactly, since the compiler cannot check them.
std::vector<LumoViewControllerConfig> activityPages()
{
    // The two lists are made by name, so they must be known to the registry first.
    (void)LumoActivityStartup::registered();
    return {LumoViewControllerConfig::configWithClassName("LumoAllActivityViewController",
                LumoLocalizedString::localized(LumoActivityViewController::kAllTitle)),
        LumoViewControllerConfig::configWithClassName("LumoMyJoinActivityViewController",
            LumoLocalizedString::localized(LumoActivityViewController::kMineTitle))};
}

} // namespace

LumoActivityViewController::LumoActivityViewController() : LumoBaseSegmentViewController(activityPages()) {}

LumoActivityManageViewController::LumoActivityManageViewController()
{
    (void)LumoActivityStartup::registered();
    setHidesTabbar(true);
    // The activity segment is always present and comes first. It is itself a container, so the two
    // lists sit one level below this page.
    auto configs = foundation::Json::array({LumoPageFactory::pageConfig("LumoActivityViewController", "活动", "")});
    const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(kFunctionCode);
    // The second segment needs both a configured function and an attribute of exactly "Y". A
    // missing function, an empty value or a lowercase "y" leaves the activity segment alone.
    if (function && function->attributeStringValueWithAttributeCode(kGameFlagAttribute).str() == "Y")
        configs.push_back(LumoPageFactory::pageConfig(kGameClassName, "闯关", ""));
    // Handed over last, because the move gives the finished array away and later additions to
    // configs would not reach the page.
    setViewControllerConfigs(std::move(configs));
}
