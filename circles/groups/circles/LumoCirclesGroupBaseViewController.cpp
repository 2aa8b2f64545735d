/*
 * Shows one circle's topics in a table and opens a topic only for members. The circle is the one
 * current when the screen was made, until an enclosing screen announces its own by notification;
 * the screen must already sit inside that parent then, or the announcement is ignored.
 * queryGroupSubjects sets the page number and requests a page for the circle that requestGroupId
 * settles on. parseResultWithJson takes the answer's topics into topics_, which the rows, their
 * heights and the taps all read.
 */
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"

#include "circles/groups/circles/LumoCirclesViewController.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

using foundation::Json;

namespace {

constexpr graphics::Color kGroupBaseBackground = graphics::Color::rgb(246, 246, 246);

// The topic's detail, made by its registered name (its maker, else the class registry), with
// the topic id, the topic record itself and view type 0 set by name.
std::shared_ptr<kit::ViewController> groupBaseTopicDetail(const std::shared_ptr<LumoDiscussSubjectInfo>& topic)
{
    const char* name = LumoCirclesGroupBaseViewController::kDetailClassName;
    // The maker gets only what JSON can hold; the topic record itself follows by key below, also
    // for a screen made by the fallback.
    auto screen = LumoScreenMakers::makeScreen(name, Json{{"subjectId", topic->subjectId.toJson()}, {"viewType", 0}});
    if (!screen)
        screen = LumoPageFactory::screenWithClassName(name);
    if (auto* object = dynamic_cast<foundation::Object*>(screen.get())) {
        foundation::setValueForKey(*object, "subjectId", foundation::Value(topic->subjectId));
        foundation::setValueForKey(*object, "info", foundation::Value(topic));
        foundation::setValueForKey(*object, "viewType", foundation::Value(0));
    }
    return screen;
}

// The sender is known by the pointer it was posted with: the screen as a screen, or as its
// most derived type.
bool isScreenSender(const kit::ViewController& screen, const void* sender)
{
    // With several base classes the address of the kit::ViewController part can differ from that
    // of the whole object; dynamic_cast to const void* gives the latter.
    return sender && (static_cast<const void*>(&screen) == sender || dynamic_cast<const void*>(&screen) == sender);
}

} // namespace

// Reads the group id once, so the list keeps its circle when the shared screen later moves to
// another.
LumoCirclesGroupBaseViewController::LumoCirclesGroupBaseViewController()
    : groupIdAtCreation_(LumoCirclesViewController::shared()->groupId)
{
}

LumoCirclesGroupBaseViewController::~LumoCirclesGroupBaseViewController()
{
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoCirclesGroupBaseViewController::setGroupInfo(std::shared_ptr<LumoDiscussGroupInfo> info)
{
    const std::lock_guard lock(groupInfoMutex_);
    groupInfo_ = std::move(info);
}

// Copies the pointer under the lock and reads the record after releasing it; the copy keeps the
// record alive if setGroupInfo replaces it meanwhile. A record without an id falls back to the id
// from creation.
foundation::Number LumoCirclesGroupBaseViewController::requestGroupId() const
{
    std::shared_ptr<LumoDiscussGroupInfo> info;
    {
        const std::lock_guard lock(groupInfoMutex_);
        info = groupInfo_;
    }
    if (info && !info->groupId.isNothing())
        return info->groupId;
    return groupIdAtCreation_;
}

void LumoCirclesGroupBaseViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    kit::TableView& table = *tableView();
    table.setBackgroundColor(kGroupBaseBackground);
    selectStyleNone(true);
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table); footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
    // cellForRow and heightForRow ask for cells by this identifier, and cellForRow casts the
    // result unchecked, so the registered class must stay a LumoCirclesSubjectsCell.
    table.registerClass<LumoCirclesSubjectsCell>(kReuseIdentifier);

    // The notification center keeps these callbacks; with a strong pointer they would hold the
    // screen, and the destructor that removes them would never run.
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoCirclesGroupBaseViewController>(shared_from_this()));
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(
        kGroupInfoNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->getInfoWhetherIn(notification);
        },
        {}, this);
    center.addObserver(
        kRefreshNotification,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshNewTopicData();
        },
        {}, this);
}

bool LumoCirclesGroupBaseViewController::isAnnouncedByAncestor(const void* sender) const
{
    if (!sender)
        return false;
    // Starts at the parent, so the screen itself does not count as a sender. With details of two
    // circles open, a list answers only to the one it sits in.
    for (const kit::ViewController* screen = parentViewController(); screen; screen = screen->parentViewController())
        if (isScreenSender(*screen, sender))
            return true;
    return false;
}

void LumoCirclesGroupBaseViewController::getInfoWhetherIn(const foundation::Notification& notification)
{
    if (!isAnnouncedByAncestor(notification.object.sender()))
        return;
    // The detail's own record when it offers one, so that a join in its header counts at once.
    for (const kit::ViewController* screen = parentViewController(); screen; screen = screen->parentViewController()) {
        if (!isScreenSender(*screen, notification.object.sender()))
            continue;
        if (const auto* object = dynamic_cast<const foundation::Object*>(screen)) {
            // The name must match the field that LumoCirclesDetailViewController describes for
            // reflection. A value of another type gives null in the cast and leads on to the
            // dictionary.
            const foundation::Value info = foundation::valueForKey(*object, "info");
            if (auto circle = foundation::objectCast<LumoDiscussGroupInfo>(info.object())) {
                setGroupInfo(std::move(circle));
                return;
            }
        }
        break;
    }
    // Reached when the sender offers no record. If the notification carries no dictionary either,
    // the previous record stays.
    const foundation::JsonReader circle = foundation::JsonReader(notification.userInfo)[kGroupInfoKey];
    if (circle.isDictionary())
        setGroupInfo(LumoDiscussGroupInfo::groupInfoWithDictionary(circle.json()));
}

void LumoCirclesGroupBaseViewController::refreshNewTopicData() { queryDataSourceIsLoadMore(false); }

// Only moves the page number and sends nothing: from page 3, loading more gives 4 and a refresh
// gives 1.
void LumoCirclesGroupBaseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
}

void LumoCirclesGroupBaseViewController::queryGroupSubjects(bool isLoadMore, const foundation::Value& sortBy)
{
    // Must run before pageNumber() is read below. The qualified name picks this class's step even
    // if a subclass overrides it; an override that calls queryGroupSubjects would otherwise call
    // itself without end.
    LumoCirclesGroupBaseViewController::queryDataSourceIsLoadMore(isLoadMore);
    keepTransfer(LumoCirclesRequestManager::getGroupSubjectsOfGroupWithDisGrpId(foundation::Value(requestGroupId()),
        sortBy, pageNumber(), pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoCirclesGroupBaseViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, topics_, LumoDiscussSubjectInfo::subjectInfoWithDictionary, {.key = "result2"});
}

long LumoCirclesGroupBaseViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(topics_.size()); }

std::shared_ptr<kit::TableViewCell> LumoCirclesGroupBaseViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesSubjectsCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    if (static_cast<std::size_t>(indexPath.row) < topics_.size())
        cell->setInfo(topics_[static_cast<std::size_t>(indexPath.row)]);
    cell->setDelegate(std::static_pointer_cast<LumoCirclesGroupBaseViewController>(shared_from_this()));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> LumoCirclesGroupBaseViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // A negative row becomes a huge value in the cast, so this one comparison covers both ends.
    if (static_cast<std::size_t>(indexPath.row) >= topics_.size())
        return 0.0;
    const auto& topic = topics_[static_cast<std::size_t>(indexPath.row)];
    // The measuring cell is filled through the same setInfo as in cellForRow, so the height fits
    // the cell shown.
    return table.heightForCellWithIdentifier(kReuseIdentifier, indexPath, [&topic](kit::TableViewCell& cell) {
        if (auto* card = dynamic_cast<LumoCirclesSubjectsCell*>(&cell))
            card->setInfo(topic);
    });
}

std::optional<double> LumoCirclesGroupBaseViewController::heightForHeader(kit::TableView&, long) { return kHeaderHeight; }

std::shared_ptr<kit::View> LumoCirclesGroupBaseViewController::viewForHeader(kit::TableView&, long)
{
    auto band = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kHeaderHeight});
    band->setBackgroundColor(kGroupBaseBackground);
    return band;
}

void LumoCirclesGroupBaseViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (static_cast<std::size_t>(indexPath.row) >= topics_.size())
        return;
    // No record counts as not joined, so a list that knows its circle only by the id from creation
    // can show topics but opens none. The status is read at each tap, so a join written into a
    // shared record counts without a reload.
    if (!groupInfo_ || groupInfo_->status != LumoDiscussGroupInfo::kStatusJoined) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kNotJoinedMessage));
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (auto detail = groupBaseTopicDetail(topics_[static_cast<std::size_t>(indexPath.row)]))
        navigation->pushViewController(detail, true);
}
