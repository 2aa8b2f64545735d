/*
 * Shows one training class as a foldable list of stages under a row of widget buttons, and opens
 * the item tapped. One request brings the whole class; its answer replaces the stages and updates
 * the badges, and the table methods then read from that list and from the fold map, which is keyed
 * by section number. Badges show the service's totals less the counts last seen, which are stored
 * per class in the user defaults. A tapped item opens only if its stage has started and the
 * compulsory items of earlier stages are learned.
 */
#include "training/LumoManageClassDetailViewController.h"

#include "training/LumoManageClassDetailCell.h"
#include "training/LumoManageClassInfoViewController.h"
#include "training/LumoManageClassInterlocutionViewController.h"
#include "training/LumoManageClassNoticeViewController.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoFlowNotifications.h"
#include "storage/LumoUserDefaults.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"

#include <cstdint>

using foundation::Json;

namespace {

// The comma expression runs the registration while this constant is initialised; initWithClassId
// mentions the constant so that it counts as used.
const bool lumoManageClassDetailRegistered = (foundation::registerClasses<LumoManageClassDetailViewController>(), true);

// An absent number becomes an empty Value instead of a Value that wraps nothing.
foundation::Value valueOf(const foundation::Number& number)
{
    return number.isNothing() ? foundation::Value() : foundation::Value(number);
}

// The dictionary stored under the key, with the class's entry read or written.
long long storedCount(std::string_view key, const std::string& classKey)
{
    // A class without an entry yields 0, so its whole total counts as unseen.
    for (const auto& [name, value] : LumoUserDefaults::dictionaryForKey(key))
        if (name == classKey)
            return value.integerValue();
    return 0;
}

void storeCount(std::string_view key, const std::string& classKey, long long count)
{
    // Changes a copy and writes the whole dictionary back, so the entries of other classes under
    // the same key survive.
    auto dictionary = LumoUserDefaults::dictionaryForKey(key);
    bool replaced = false;
    for (auto& [name, value] : dictionary)
        if (name == classKey) {
            value = foundation::Value(count);
            replaced = true;
        }
    // Appending only when nothing was replaced keeps one entry per class. With two, storedCount
    // would return the first and miss the newer value.
    if (!replaced)
        dictionary.emplace_back(classKey, foundation::Value(count));
    LumoUserDefaults::setDictionary(std::move(dictionary), key);
}

} // namespace

LumoManageClassDetailViewController::~LumoManageClassDetailViewController()
{
    // Matches the owner given to addObserver in viewDidLoad. An item launch still under way is
    // cancelled with the screen it started from.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    if (opening_)
        opening_->cancel();
}

std::shared_ptr<LumoManageClassDetailViewController> LumoManageClassDetailViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoManageClassDetailRegistered;
    auto detail = std::make_shared<LumoManageClassDetailViewController>();
    detail->classId = classId;
    return detail;
}

std::shared_ptr<LumoManageClassDetailViewController> LumoManageClassDetailViewController::initWithIBeaconClassId(
    const foundation::Number& classId)
{
    auto detail = initWithClassId(classId);
    // Has to be set before the view loads, since viewDidLoad reads it to decide on the custom back
    // button. It also switches off the swipe back while the screen is shown.
    detail->isCustomPush_ = true;
    return detail;
}

std::shared_ptr<LumoManageClassDetailViewController> LumoManageClassDetailViewController::initWithQRCodeJSONModel(
    const Json& payload)
{
    // The id sits one level down: {"otherParams": {"classId": 7}} opens class 7.
    const long long id = foundation::JsonReader(payload)["otherParams"]["classId"].integerValue();
    auto detail = initWithClassId(foundation::Number(id));
    detail->isCustomPush_ = true;
    detail->qrCodeJSONModel_ = payload;
    return detail;
}

void LumoManageClassDetailViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    // An empty transfer is dropped here, so callers can pass on a request's result untested.
    if (!transfer)
        return;
    transfers_.keep(std::move(transfer));
}

bool LumoManageClassDetailViewController::isSectionHidden(long section) const
{
    // Uses find instead of the index operator, which would insert an entry and is not available in
    // a const method. A section without an entry counts as open.
    const auto found = hidesSection_.find(section);
    return found != hidesSection_.end() && found->second;
}

// --- Life cycle ---------------------------------------------------------------------------------

void LumoManageClassDetailViewController::viewDidLoad()
{
    // This and the first-load flag are set ahead of the base class's viewDidLoad, so both already
    // hold when it runs.
    setShowsPullToRefresh(true);
    isfirstLoad_ = true;
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("班级详情"));

    // The weak references below need a shared owner, which does not exist yet during construction;
    // that is why the wiring is done here.
    auto self = std::static_pointer_cast<LumoManageClassDetailViewController>(shared_from_this());
    widgetView_ = LumoManageClassWidgetView::init();
    widgetView_->delegate = self;
    selectStyleNone(true);
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {static_cast<long>(kStatisticsItemType)}, LumoBarButtonItem::DelegateRef(self)));
    hidesSection_.clear();
    // The callback is bound weakly, so the registration does not keep the screen alive; passing
    // this as owner lets the destructor remove it.
    foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationRefreshManageClassDetail,
        foundation::bindWeak(std::weak_ptr(self),
            [this](const foundation::Notification&) { NotificationRefreshManageClassDetailState(); }),
        {}, this);
    if (isCustomPush_)
        navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
            {static_cast<long>(kCustomBackItemType)}, LumoBarButtonItem::DelegateRef(self)));
}

void LumoManageClassDetailViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    auto self = std::static_pointer_cast<LumoManageClassDetailViewController>(shared_from_this());
    // Asked on each appearance, so the notice badge is brought up to date on return from another
    // screen without loading the stages again. A failure is ignored and leaves the badge as it
    // was.
    keep(LumoSharedRequestForManageClass::GetManagerClassNoticeCountWithClassId(valueOf(classId),
        foundation::bindWeak(std::weak_ptr(self),
            [this](const Json& answer) {
                // Kept even when there is no widget, because markSeen later stores this total.
                noticeCount_ = foundation::JsonReader(answer)["result"].number();
                if (widgetView_)
                    applyBadge(noticeCount_, LumoUserDefaults::kManageClassNoticeCount, *widgetView_->noticeButton());
            }),
        [](const net::Error&, bool) {}));
}

void LumoManageClassDetailViewController::viewDidAppear(bool animated)
{
    RefreshTableViewController::viewDidAppear(animated);
    if (!isCustomPush_)
        return;
    // The swipe would go back one screen, while the custom back button returns to the root.
    if (auto* navigation = navigationController(); navigation && navigation->interactivePopGestureRecognizer())
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void LumoManageClassDetailViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    if (!isCustomPush_)
        return;
    // The recognizer belongs to the navigation controller and is shared with its other screens, so
    // it has to be enabled again on leaving or they would lose the swipe too.
    if (auto* navigation = navigationController(); navigation && navigation->interactivePopGestureRecognizer())
        navigation->interactivePopGestureRecognizer()->setEnabled(true);
}

void LumoManageClassDetailViewController::NotificationRefreshManageClassDetailState()
{
    queryDataSourceIsLoadMore(false);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassDetailViewController::queryDataSourceIsLoadMore(bool)
{
    // One request for the whole class: always a refresh.
    queryPage(false, [this, theClass = valueOf(classId)](std::int64_t, PageSuccess success, PageFailure failure) {
        // The page number is ignored. The base class's success and failure callbacks go straight
        // to the request, and the id is captured when the query is made.
        keep(LumoSharedRequestForManageClass::GetManagerClassDetailInfoWithClassId(
            theClass, std::move(success), std::move(failure)));
    });
}

void LumoManageClassDetailViewController::parseResultWithJson(const Json& json, bool)
{
    const foundation::JsonReader answer(json);
    if (!answer["flag"].boolValue()) {
        // Not a class: the stages shown stay.
        LumoCommonMethod::alertDisappearMessage(answer["msg"].stringValue());
        return;
    }
    const foundation::JsonReader result = answer["result"];
    // Cleared only after the flag check, so a refused answer keeps the old list while an accepted
    // one replaces it instead of adding to it.
    classDetailSectionInfos_.clear();
    noticeCount_ = result["noticeCount"].number();
    answerCount_ = result["answerCount"].number();
    if (widgetView_) {
        applyBadge(noticeCount_, LumoUserDefaults::kManageClassNoticeCount, *widgetView_->noticeButton());
        applyBadge(answerCount_, LumoUserDefaults::kManageClassAnswerCount, *widgetView_->askButton());
    }
    for (const Json& stage : result["stages"].arrayValue())
        if (stage.is_object())
            classDetailSectionInfos_.push_back(LumoManageClassDetailSectionInfo::initWithDictionary(stage));

    // The first accepted answer folds all stages but the first: of three, sections 1 and 2 are
    // hidden and 0 stays open. Later refreshes skip this, so the user's folds remain, tied to the
    // section's position and not to the stage itself.
    if (isfirstLoad_) {
        for (std::size_t section = 1; section < classDetailSectionInfos_.size(); ++section)
            hidesSection_[static_cast<long>(section)] = true;
        isfirstLoad_ = false;
    }
    // Attached once, after the first accepted answer, so the buttons do not appear above a class
    // that could not be loaded.
    if (tableView() && !tableView()->tableHeaderView() && widgetView_)
        tableView()->setTableHeaderView(widgetView_);
}

// --- Badges -------------------------------------------------------------------------------------

void LumoManageClassDetailViewController::applyBadge(
    const foundation::Number& count, std::string_view key, LumoManageClassWidgetButton& button)
{
    const auto seen = static_cast<std::int32_t>(storedCount(key, classId.stringValue()));
    const auto total = static_cast<std::int32_t>(count.integerValue());
    // With 3 seen of 5 the badge shows 2. When nothing is new the button is left untouched.
    if (seen < total)
        button.setTipsNumber(foundation::Number(static_cast<long long>(total) - seen));
}

void LumoManageClassDetailViewController::markSeen(
    const foundation::Number& count, std::string_view key, LumoManageClassWidgetButton& button)
{
    // The total has not arrived yet; storing it as 0 would make notices already seen count as new
    // again.
    if (count.isNothing())
        return;
    // Stores the total and not the difference: after 5 is stored, a later total of 7 gives a badge
    // of 2.
    storeCount(key, classId.stringValue(), count.integerValue());
    button.setTipsNumber(foundation::Number(0));
}

// --- Table --------------------------------------------------------------------------------------

std::shared_ptr<LumoManageClassDetailInfo> LumoManageClassDetailViewController::itemAt(
    const kit::IndexPath& indexPath) const
{
    // Both indexes are checked here, so callers only have to test for null. The negative test
    // comes before the cast to an unsigned type.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= classDetailSectionInfos_.size())
        return nullptr;
    const auto& items = classDetailSectionInfos_[static_cast<std::size_t>(indexPath.section)]->classDetailInfos;
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items.size())
        return nullptr;
    return items[static_cast<std::size_t>(indexPath.row)];
}

long LumoManageClassDetailViewController::numberOfSections(kit::TableView&)
{
    return static_cast<long>(classDetailSectionInfos_.size());
}

long LumoManageClassDetailViewController::numberOfRows(kit::TableView&, long section)
{
    // This is what folds a stage: it reports no rows while its items stay in memory, so unfolding
    // needs no request.
    if (section < 0 || static_cast<std::size_t>(section) >= classDetailSectionInfos_.size() || isSectionHidden(section))
        return 0;
    return static_cast<long>(classDetailSectionInfos_[static_cast<std::size_t>(section)]->classDetailInfos.size());
}

std::shared_ptr<kit::TableViewCell> LumoManageClassDetailViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (auto item = itemAt(indexPath))
        return LumoManageClassDetailCell::initWithClassDetailInfo(item);
    // The table still gets a cell when the path matches no item.
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoManageClassDetailViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoManageClassDetailCell::height();
}

std::optional<double> LumoManageClassDetailViewController::heightForHeader(kit::TableView&, long section)
{
    // A folded or empty stage has no rows beneath it, so the gap to the next stage is added to its
    // header height.
    double height = LumoManageClassDetailSectionHeaderView::height();
    if (section >= 0 && static_cast<std::size_t>(section) < classDetailSectionInfos_.size()
        && (isSectionHidden(section) || classDetailSectionInfos_[static_cast<std::size_t>(section)]->classDetailInfos.empty()))
        height += kStageGap;
    return height;
}

std::shared_ptr<kit::View> LumoManageClassDetailViewController::viewForHeader(kit::TableView&, long section)
{
    if (section < 0 || static_cast<std::size_t>(section) >= classDetailSectionInfos_.size())
        return nullptr;
    auto header = LumoManageClassDetailSectionHeaderView::initWithSectionInfo(
        *classDetailSectionInfos_[static_cast<std::size_t>(section)], section, isSectionHidden(section));
    // The header holds its delegate weakly, so this creates no ownership cycle.
    header->delegate = std::static_pointer_cast<LumoManageClassDetailViewController>(shared_from_this());
    return header;
}

void LumoManageClassDetailViewController::clickSectionHeaderViewAtSection(long section)
{
    // A stage with no entry reads as open, so its first tap stores true. The reload then asks
    // again for row counts, header heights and headers, which also turns the arrow.
    hidesSection_[section] = !isSectionHidden(section);
    if (tableView())
        tableView()->reloadData();
}

// Decides by start time, not by position in the list. With starts of 100, 200 and 200, an item in
// the third stage depends on the compulsory items of the first only, because stages with an equal
// start do not block each other.
bool LumoManageClassDetailViewController::isCanLearningAtIndexPath(const kit::IndexPath& indexPath) const
{
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= classDetailSectionInfos_.size())
        return false;
    const long long start
        = classDetailSectionInfos_[static_cast<std::size_t>(indexPath.section)]->startTimestamp.integerValue();
    for (const auto& stage : classDetailSectionInfos_) {
        if (stage->startTimestamp.integerValue() >= start)
            continue;
        // Optional items do not block, and neither does it matter whether the earlier stage is
        // folded.
        for (const auto& item : stage->classDetailInfos)
            if (item->isCompulsory && !item->isLearned)
                return false;
    }
    return true;
}

void LumoManageClassDetailViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, false);
    const auto item = itemAt(indexPath);
    if (!item)
        return;
    // Needs no range check of its own, since itemAt has already returned null for a section
    // outside the list.
    const auto& stage = *classDetailSectionInfos_[static_cast<std::size_t>(indexPath.section)];
    // Tested before the compulsory rule, so a stage still to come is answered with its start time.
    // A start equal to the current time counts as started.
    if (LumoSandglass::timestamp() < stage.startTimestamp.integerValue()) {
        const std::string start
            = LumoSandglass::dataWithTimestamp(foundation::Value(stage.startTimestamp), kStartTimeFormat);
        LumoCommonMethod::alertDisappearMessage(
            LumoLocalizedString::localizedFormat(kNotStartedMessage, {start}));
        return;
    }
    if (!isCanLearningAtIndexPath(indexPath)) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kCompulsoryOpenMessage));
        return;
    }
    auto context = LumoActivityCompleteInfo::forClassItem(item->resourceId, item->courseItemId, item->isLearned);
    // One launch at a time: a second tap cancels the one before. The new handle is kept so that
    // the next tap or the destructor can cancel it.
    if (opening_)
        opening_->cancel();
    opening_ = UIViewControllerTaskBusiness::clickInplementExaminationWithType(*this,
        static_cast<long>(item->examinationType), item->isLearned, item->resourceId, std::move(context),
        item->resourceId, foundation::Number(), kExamBackTypeTag, foundation::Number(), nullptr);
}

// --- Taps ---------------------------------------------------------------------------------------

void LumoManageClassDetailViewController::push(const std::shared_ptr<kit::ViewController>& screen)
{
    // Without a navigation controller, or with a null screen, the tap has no effect, so the
    // callers need not test what they pass.
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}

void LumoManageClassDetailViewController::clickManageClassWidgetButton(LumoManageClassWidgetButton& button)
{
    // The notice and question buttons store their totals as seen before the new screen is pushed,
    // which clears the badge at once. The sign-in and introduction buttons have no count to store.
    switch (button.tag()) {
    case LumoManageClassWidgetView::kSignTag:
        // Made by class name with its parameters as JSON, unlike the other screens here, which are
        // built through their own initialisers.
        push(LumoScreenMakers::makeScreen(
            kQRCodeSignInClassName, Json{{"classId", classId.toJson()}, {"isIBeacon", isIBeacon}}));
        break;
    case LumoManageClassWidgetView::kNoticeTag:
        markSeen(noticeCount_, LumoUserDefaults::kManageClassNoticeCount, button);
        push(LumoManageClassNoticeViewController::initWithClassId(classId));
        break;
    case LumoManageClassWidgetView::kAskTag:
        markSeen(answerCount_, LumoUserDefaults::kManageClassAnswerCount, button);
        push(LumoManageClassInterlocutionViewController::initWithClassId(classId));
        break;
    case LumoManageClassWidgetView::kIntroTag:
        push(LumoManageClassInfoViewController::initWithClassId(classId));
        break;
    default:
        break;
    }
}

void LumoManageClassDetailViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kStatisticsItemType) {
        push(LumoScreenMakers::makeScreen(kStatisticsClassName, Json{{"classId", classId.toJson()}}));
        return;
    }
    if (type != kCustomBackItemType)
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // An empty result means nothing was popped because this screen is the root itself; it is then
    // dismissed instead.
    if (navigation->popToRootViewController(true).empty())
        dismissViewController(true);
}
