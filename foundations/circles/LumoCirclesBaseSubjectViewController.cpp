/*
 * Drives a paged table of topics. loadPage wraps a request so that its transfer is kept and hands
 * it to the list base's paging, takeTopics turns an answer into dataSources, and the table
 * callbacks read their rows back through topicAt. Row taps and comment buttons meet in openTopic,
 * while a posted refresh notification starts again at the first page.
 */
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

#include "api/LumoTransfer.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"

namespace {
const bool lumoCirclesBaseSubjectViewControllerRegistered =
    (foundation::registerClasses<LumoCirclesBaseSubjectViewController>(), true);
} // namespace

LumoCirclesBaseSubjectViewController::LumoCirclesBaseSubjectViewController()
    : transfers_(std::make_shared<LumoTransferKeeper>())
{
    (void)lumoCirclesBaseSubjectViewControllerRegistered;
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
}

LumoCirclesBaseSubjectViewController::~LumoCirclesBaseSubjectViewController()
{
    // The observer's closure captures a raw this, so it must be removed before the screen is
    // destroyed; a later post would otherwise call into freed memory.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<LumoDiscussSubjectInfo> LumoCirclesBaseSubjectViewController::topicAt(long row) const
{
    // The sign is checked before the cast to unsigned. An entry of another type also gives null.
    if (row < 0 || std::size_t(row) >= dataSources.size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoDiscussSubjectInfo>(dataSources[std::size_t(row)]);
}

void LumoCirclesBaseSubjectViewController::viewDidLoad()
{
    // Set again ahead of the base's step, so values changed since construction don't last.
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    // The table is dereferenced unchecked, so this must follow the base's viewDidLoad.
    kit::TableView& table = *tableView();
    table.setBackgroundColor(kBackgroundColor);
    table.setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table); footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
    // heightForRow and cellForRow look cells up under this same identifier.
    table.registerClass<LumoCirclesSubjectsCell>(kCellIdentifier);
    // The last argument marks this screen as owner, which is what the destructor removes by.
    foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshNotification, [this](const foundation::Notification&) { refreshNewTopicData(); }, {}, this);
}

void LumoCirclesBaseSubjectViewController::refreshNewTopicData()
{
    queryDataSourceIsLoadMore(false);
}

void LumoCirclesBaseSubjectViewController::loadPage(bool isLoadMore, Request request, std::optional<std::string> functionCode)
{
    // The keeper is held weakly, so a queued request doesn't prolong its life. If it has gone by
    // the time the request returns, the transfer is simply not kept.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    auto send = [transfers, request = std::move(request)](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = request(page, std::move(success), std::move(failure));
        if (auto held = transfers.lock())
            held->keep(std::move(transfer));
    };
    // Only an absent code turns the offline copy off; an empty string still counts as a code.
    if (functionCode)
        queryPageKeepingCopy(isLoadMore, *functionCode, send);
    else
        queryPage(isLoadMore, send);
}

void LumoCirclesBaseSubjectViewController::takeTopics(
    const foundation::Json& json, bool isLoadMore, const std::function<void(LumoDiscussSubjectInfo&)>& mark)
{
    // mark is captured by reference, so this closure must not outlive the call. It may be empty,
    // and a null topic is passed on unmarked.
    takePage(json, isLoadMore, dataSources, [&mark](const foundation::Json& element) {
        auto topic = LumoDiscussSubjectInfo::subjectInfoWithDictionary(element);
        if (topic && mark)
            mark(*topic);
        return topic;
    });
    // Hides the footer line again after each page; unlike in viewDidLoad, the table may be missing
    // here.
    if (tableView())
        if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView()); footer && footer->footerViewLine())
            footer->footerViewLine()->setHidden(true);
}

long LumoCirclesBaseSubjectViewController::numberOfSections(kit::TableView&)
{
    return 1;
}

long LumoCirclesBaseSubjectViewController::numberOfRows(kit::TableView&, long)
{
    return long(dataSources.size());
}

std::optional<double> LumoCirclesBaseSubjectViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto topic = topicAt(indexPath.row);
    // The template cell is filled with the same topic as the visible one in cellForRow, so the
    // measured height fits the content shown.
    return table.heightForCellWithIdentifier(kCellIdentifier, indexPath, [&topic](kit::TableViewCell& cell) {
        if (auto* card = dynamic_cast<LumoCirclesSubjectsCell*>(&cell))
            card->setInfo(topic);
    });
}

std::shared_ptr<kit::TableViewCell> LumoCirclesBaseSubjectViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoCirclesSubjectsCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<LumoCirclesSubjectsCell>(kit::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setInfo(topicAt(indexPath.row));
    // shared_from_this needs the screen to be owned by a shared pointer.
    cell->setDelegate(std::static_pointer_cast<LumoCirclesBaseSubjectViewController>(shared_from_this()));
    return cell;
}

void LumoCirclesBaseSubjectViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, false);
    if (auto topic = topicAt(indexPath.row))
        openTopic(topic->subjectId, topic);
}

void LumoCirclesBaseSubjectViewController::didClickedComment(
    kit::Button&, const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    if (info)
        openTopic(info->subjectId, nullptr);
}

void LumoCirclesBaseSubjectViewController::openTopic(
    const foundation::Number& subjectId, const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Made by class name, so the result can be null, and then nothing is pushed.
    auto detail = LumoScreenMakers::makeScreen(kDetailClassName, {{"subjectId", subjectId.toJson()}, {"viewType", 0}});
    if (!detail)
        return;
    // The topic is set only when one is given and the made screen has an "info" property;
    // otherwise the screen works from subjectId. This happens before the push, so the topic is in
    // place when the screen appears.
    if (auto* object = dynamic_cast<foundation::Object*>(detail.get()); object && info
        && LumoCommonMethod::checkIsExistPropertyWithObj(*object, "info"))
        foundation::setValueForKey(*object, "info", foundation::Value(info));
    navigation->pushViewController(detail, true);
}
