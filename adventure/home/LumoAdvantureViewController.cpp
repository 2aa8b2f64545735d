/*
 * Keeps one loaded game in advantureDetailsInfo and answers the table from it; a load's answer
 * replaces the game, the table header and the coloured strip behind it. Cell taps and the two
 * enter notifications end in the same method, which shows the locked message or pushes the level's
 * summary. The static poster pops the stack to a home first and then posts, and a home checks the
 * posted index and screen before it enters a level. Observers hold the screen weakly, so it must
 * be owned by a shared_ptr before its view loads.
 */
#include "adventure/home/LumoAdvantureViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureHeaderView.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/records/LumoAdvantureStageInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Image.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

namespace {

// The comma expression runs the registration for its side effect during static initialization; the
// value itself is just true.
const bool lumoAdvantureViewControllerRegistered = (foundation::registerClasses<LumoAdvantureViewController>(), true);

// Two level ids are the same level when their numbers are equal.
bool advantureHomeSameStage(const foundation::Value& a, const foundation::Value& b)
{
    // An empty id matches nothing, not even another empty one, so a notification without a stageId
    // cannot open a level that has no id.
    if (a.isEmptyValue() || b.isEmptyValue())
        return false;
    return a.doubleValue() == b.doubleValue();
}

} // namespace

LumoAdvantureViewController::~LumoAdvantureViewController()
{
    // Every observer here is added with this as its owner, so one call drops the refresh observer,
    // whose token is not kept, together with the two enter observers.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
    transfers_.cancelAll();
}

std::shared_ptr<LumoAdvantureViewController> LumoAdvantureViewController::initWithMoreAdvantureButton()
{
    auto screen = std::make_shared<LumoAdvantureViewController>();
    // The flag is read when parseResultWithJson builds the header, so a change after a load shows
    // only with the next one. The bar item does not depend on it.
    screen->isNeedMoreAdvantureButton = true;
    return screen;
}

std::shared_ptr<LumoAdvantureViewController> LumoAdvantureViewController::self()
{
    // shared_from_this throws when no shared_ptr owns the screen, so this cannot be used in the
    // constructor or destructor; the observers are therefore set up in viewDidLoad.
    return std::static_pointer_cast<LumoAdvantureViewController>(shared_from_this());
}

void LumoAdvantureViewController::keepTransfer(LumoSharedRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

// --- Set-up and loading ------------------------------------------------------------------------

void LumoAdvantureViewController::viewDidLoad()
{
    (void)lumoAdvantureViewControllerRegistered;
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    if (auto* navigation = navigationController())
        navigation->navigationBar().setShadowImage(graphics::Image());
    selectStyleNone(true);

    auto& center = foundation::NotificationCenter::defaultCenter();
    // The weak capture keeps the notification center from holding the screen alive, which would
    // stop the destructor that removes the observers from ever running.
    center.addObserver(
        NotificationRefreshAdvanture,
        [weak = std::weak_ptr(self())](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshAdvanture();
        },
        {}, this);
    observeEnterNotificationsWithObject(NotificationObjectMainAdvanture);
    setTitle(LumoLocalizedString::localized("闯关"));
}

void LumoAdvantureViewController::observeEnterNotificationsWithObject(const char* senderObject)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Earlier registrations go first, so a second call replaces the sender object instead of
    // adding one. A subclass that switches after the base set-up would otherwise answer both
    // senders and handle notifications meant for the other kind of home.
    for (const auto token : enterTokens_)
        center.removeObserver(token);
    enterTokens_.clear();
    const std::weak_ptr<LumoAdvantureViewController> weak = self();
    enterTokens_.push_back(center.addObserver(
        NotificationReEnterCurrentAdvanture,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->enterCurrentAdvantureWithNotification(notification);
        },
        foundation::NotificationObject(senderObject), this));
    enterTokens_.push_back(center.addObserver(
        NotificationEnterNextAdvanture,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->enterNextAdvantureWithNotification(notification);
        },
        foundation::NotificationObject(senderObject), this));
}

LumoSharedRequest::Transfer LumoAdvantureViewController::requestAdvanture(
    LumoSharedRequest::Success success, LumoSharedRequest::Failure failure)
{
    return LumoSharedRequestForAdvanture::GetAdvantureListWithSuccess(std::move(success), std::move(failure));
}

void LumoAdvantureViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The page number is kept for the list base; the request itself carries none.
    queryPage(isLoadMore, [this](std::int64_t, PageSuccess success, PageFailure failure) {
        keepTransfer(requestAdvanture(std::move(success), std::move(failure)));
    });
}

void LumoAdvantureViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    const foundation::JsonReader answer(json);
    // The load-more flag is ignored: an answer replaces the whole game and nothing is appended.
    // Pointers returned earlier by levelsOfSection belong to the old game and must not be used
    // past this point.
    advantureDetailsInfo = LumoAdvantureDetailsInfo::initWithDictionary(answer["result"].json());
    auto& table = *tableView();

    if (!advantureDetailsInfo->stageInfos.empty()) {
        // Removes the footer that an earlier answer without stages may have put there.
        table.setTableFooterView(nullptr);
        if (!hidesMoreAdvantureButton)
            navigationItem().setRightBarButtonItems(
                LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kMoreBarButtonType)}, self()));
    } else if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table)) {
        if (footer->footerViewLine())
            footer->footerViewLine()->setHidden(true);
        table.setTableFooterView(footer->footerView());
        showsEmptyDataTips();
    }

    // Built for a game without stages too, so the header appears above the empty tips as well.
    headerView_ = LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(
        *advantureDetailsInfo, hidesMoreAdvantureButton, isNeedMoreAdvantureButton);
    // The screen owns the header and the header owns this callback, so a strong capture would form
    // a cycle that keeps both alive.
    headerView_->moreAdvantureButtonCallback = [weak = std::weak_ptr(self())] {
        if (auto screen = weak.lock())
            screen->openMoreAdvanture();
    };
    table.setTableHeaderView(headerView_);

    // The strip's height follows the new header, so it is made afresh; without the removal each
    // reload would leave another strip behind the table.
    if (headerBgView)
        headerBgView->removeFromSuperview();
    headerBgView = UIViewFrame::initWithSize({kit::Screen::main().size().width, UIViewFrame::height(*headerView_)});
    headerBgView->setBackgroundColor(LumoKitStyle::themeColor());
    // The strip sits behind the table and shows only because the table's own background is made
    // clear on the next line.
    view()->insertSubviewBelow(headerBgView, &table);
    table.setBackgroundColor(graphics::Color::clear());
}

void LumoAdvantureViewController::refreshAdvanture()
{
    queryDataSourceIsLoadMore(false);
}

void LumoAdvantureViewController::openMoreAdvanture()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto more = std::make_shared<LumoMoreAdvantureViewController>();
    // Has to be set before the push, because the push is when the flag is taken into account.
    more->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(more, true);
}

void LumoAdvantureViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kMoreBarButtonType)
        openMoreAdvanture();
}

// --- The table ---------------------------------------------------------------------------------

const std::vector<std::shared_ptr<LumoAdvantureStageInfo>>* LumoAdvantureViewController::levelsOfSection(
    long section) const
{
    // A null result stands for no game loaded, a section out of range or an empty stage entry, and
    // callers treat all three as a section without levels. The sign is tested before the cast to
    // an unsigned index.
    if (!advantureDetailsInfo || section < 0
        || static_cast<std::size_t>(section) >= advantureDetailsInfo->stageInfos.size())
        return nullptr;
    const auto& stage = advantureDetailsInfo->stageInfos[static_cast<std::size_t>(section)];
    return stage ? &stage->subStageInfos : nullptr;
}

long LumoAdvantureViewController::numberOfSections(kit::TableView&)
{
    // Empty stage entries are counted too, so a section number is always the index into
    // stageInfos.
    return advantureDetailsInfo ? static_cast<long>(advantureDetailsInfo->stageInfos.size()) : 0;
}

std::optional<double> LumoAdvantureViewController::heightForHeader(kit::TableView&, long)
{
    const bool anyStage = advantureDetailsInfo && !advantureDetailsInfo->stageInfos.empty();
    return anyStage ? LumoSectionHeaderView::defaultSectionHeaderViewHeight() : 0;
}

std::shared_ptr<kit::View> LumoAdvantureViewController::viewForHeader(kit::TableView&, long section)
{
    if (!advantureDetailsInfo || section < 0
        || static_cast<std::size_t>(section) >= advantureDetailsInfo->stageInfos.size())
        return nullptr;
    const auto& stage = advantureDetailsInfo->stageInfos[static_cast<std::size_t>(section)];
    return LumoSectionHeaderView::initDefaultSectionHeaderViewWithTitle(stage ? stage->stageName.str() : "");
}

long LumoAdvantureViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* levels = levelsOfSection(section);
    // Rounds up to rows of three: 6 levels give 2 rows, 7 give 3, and an empty stage gives 0.
    return levels ? static_cast<long>((levels->size() + 2) / 3) : 0;
}

std::optional<double> LumoAdvantureViewController::heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath)
{
    const auto* levels = levelsOfSection(indexPath.section);
    if (!levels)
        return 0;
    // Builds a cell just to measure it, with the same arguments as cellForRow, so the height
    // agrees with the cell that is shown. The cost is one extra cell for each height asked.
    const double height = UIViewFrame::height(*LumoAdvantureCell::initWithAdvantureStageInfos(*levels, indexPath));
    // Rows other than the last are reported 26 shorter than their cell, so the next row overlaps
    // them: a cell 120 high takes 94. The last row keeps its full height and does not run into the
    // next section.
    const bool lastOfSection = indexPath.row + 1 >= numberOfRows(tableView, indexPath.section);
    return lastOfSection ? height : height - kRowOverlap;
}

std::shared_ptr<kit::TableViewCell> LumoAdvantureViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Static, so the reference handed to the cell stays valid after this method returns.
    static const std::vector<std::shared_ptr<LumoAdvantureStageInfo>> none;
    const auto* levels = levelsOfSection(indexPath.section);
    auto cell = LumoAdvantureCell::initWithAdvantureStageInfos(levels ? *levels : none, indexPath);
    cell->delegate = self();
    return cell;
}

// --- Opening levels ------------------------------------------------------------------------------

void LumoAdvantureViewController::didClickAdvantureCellButton(kit::Button&, const kit::IndexPath& indexPath)
{
    // Here row is the position of the level within its stage, not a table row, hence the check
    // against the number of levels. A stage with 7 levels has 3 table rows but accepts 0 to 6.
    const auto* levels = levelsOfSection(indexPath.section);
    if (!levels || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= levels->size())
        return;
    if (const auto& level = (*levels)[static_cast<std::size_t>(indexPath.row)])
        enterSummaryWithAdvantureStageInfo(*level);
}

void LumoAdvantureViewController::enterSummaryWithAdvantureStageInfo(const LumoAdvantureStageInfo& stageInfo)
{
    // Tested before the navigation controller is looked up, so the message appears even where
    // nothing could be pushed. Both enter notifications pass through here, so they cannot open a
    // locked level either.
    if (stageInfo.isLocked) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kLockedMessage));
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The summary is made by class name from these arguments. The instance id comes from the
    // loaded game, not from the level, and is left out when there is no game.
    foundation::Json arguments{{"advantureId", stageInfo.advantureId.toJson()}, {"stageId", stageInfo.stageId.toJson()}};
    if (advantureDetailsInfo)
        arguments["advantureInstanceId"] = advantureDetailsInfo->advantureInstanceId.toJson();
    if (auto summary = LumoScreenMakers::makeScreen(kSummaryClassName, arguments))
        navigation->pushViewController(summary, true);
}

// --- Notifications -------------------------------------------------------------------------------

foundation::Json LumoAdvantureViewController::screenIdentity(const kit::ViewController* screen)
{
    if (!screen)
        return nullptr;
    // The address serves only as a number to compare and is never turned back into a pointer. It
    // names a screen only while that screen is alive in this process.
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(screen));
}

bool LumoAdvantureViewController::belongsToStackOf(const foundation::Json& identity) const
{
    const auto* navigation = navigationController();
    if (!navigation)
        return false;
    for (const auto& screen : navigation->viewControllers())
        if (screenIdentity(screen.get()) == identity)
            return true;
    return false;
}

bool LumoAdvantureViewController::isCanReceiveNotification(const foundation::Notification& notification) const
{
    const foundation::JsonReader info(notification.userInfo);
    const foundation::Json& target = info["vc"].json();
    // With a stack of root, home and result page the poster sends index 1 and that home, so a home
    // in another tab refuses. A missing screen is refused here but accepted for index 0.
    if (info["index"].integerValue() != 0)
        return !target.is_null() && target == screenIdentity(this);
    // Index 0: the poster found no home of its own kind in its stack and named the stack's
    // root; only homes of that stack act (a home shown as a page of a screen in it).
    if (target.is_null())
        return true;
    // A home that is itself the root is also posted with index 0, and it passes because its own
    // stack contains it.
    return belongsToStackOf(target);
}

void LumoAdvantureViewController::enterCurrentAdvantureWithNotification(const foundation::Notification& notification)
{
    if (!isCanReceiveNotification(notification) || !advantureDetailsInfo)
        return;
    // Only the id is taken from the notification; the level opened is this home's own record, so
    // its locked state is that of the latest load.
    const foundation::Value stageId = foundation::JsonReader(notification.userInfo)["stageId"].value();
    for (const auto& stage : advantureDetailsInfo->stageInfos) {
        if (!stage)
            continue;
        for (const auto& level : stage->subStageInfos) {
            if (level && advantureHomeSameStage(level->stageId, stageId)) {
                enterSummaryWithAdvantureStageInfo(*level);
                break;
            }
        }
    }
}

void LumoAdvantureViewController::enterNextAdvantureWithNotification(const foundation::Notification& notification)
{
    if (!isCanReceiveNotification(notification) || !advantureDetailsInfo)
        return;
    const foundation::Value stageId = foundation::JsonReader(notification.userInfo)["stageId"].value();
    // Kept across stages, so the last level of one stage leads to the first of the next. With
    // levels 1, 2 and then 3, 4, finishing 2 opens 3, and finishing 4 opens nothing.
    bool found = false;
    for (const auto& stage : advantureDetailsInfo->stageInfos) {
        if (!stage)
            continue;
        for (const auto& level : stage->subStageInfos) {
            if (!level)
                continue;
            if (found) {
                enterSummaryWithAdvantureStageInfo(*level);
                return;
            }
            // Set after the test above, so the finished level itself is not opened, only the one
            // that follows it.
            found = advantureHomeSameStage(level->stageId, stageId);
        }
    }
}

void LumoAdvantureViewController::postAdvantureNotification(
    std::string_view name, kit::NavigationController& navigation, const foundation::Value& stageId)
{
    const auto& stack = navigation.viewControllers();
    std::size_t index = 0;
    // Holds a reference of its own, so the screen stays valid after the pop. The root is the
    // fallback when the search finds no home.
    std::shared_ptr<kit::ViewController> target = stack.empty() ? nullptr : stack.front();
    // Counts down from the top with an unsigned index: the test comes before the decrement takes
    // effect in the body, so 3 screens give 2, 1, 0 and an empty stack gives no pass.
    for (std::size_t position = stack.size(); position-- > 0;) {
        if (std::dynamic_pointer_cast<LumoAdvantureViewController>(stack[position])) {
            index = position;
            target = stack[position];
            break;
        }
    }
    // Compares the exact class, unlike the cast above, which accepts subclasses too. Any target
    // that is not precisely the details screen, the fallback root included, is posted with the
    // main sender object.
    bool details = false;
    if (const kit::ViewController* shown = target.get())
        details = typeid(*shown) == typeid(LumoAdvantureDetailsViewController);
    // Popped without animation and before the post, so the home is already on top when an observer
    // pushes the summary.
    if (target)
        navigation.popToViewController(target.get(), false);
    foundation::NotificationCenter::defaultCenter().post(std::string(name),
        foundation::NotificationObject(details ? NotificationObjectMoreAdvanture : NotificationObjectMainAdvanture),
        foundation::Json{{"stageId", stageId.toJson()}, {"index", index}, {"vc", screenIdentity(target.get())}});
}

// --- Scrolling -----------------------------------------------------------------------------------

void LumoAdvantureViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const double y = scrollView.contentOffset().y;
    // Pulled down to -80 the strip is 80 high and fills the gap above the header; scrolled up it
    // follows the offset but stops at 30, so 12 gives 12 and 200 gives 30.
    if (headerBgView)
        UIViewFrame::setHeight(*headerBgView, y <= 0 ? -y : std::min(y, kStripMaxHeight));
    // Setting the limit itself again would only report the same offset once more.
    if (y < kPullDownLimit)
        scrollView.setContentOffset({scrollView.contentOffset().x, kPullDownLimit});
}
