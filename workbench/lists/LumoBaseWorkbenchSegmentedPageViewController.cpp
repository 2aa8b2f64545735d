/*
 * Builds the tabbed workbench pages: each page's constructor sets its tabs and, where needed,
 * filter entries, choices and the dictionary its lists read, and the base viewDidLoad wires them
 * up. A filter request opens the side panel of tab 0 or 1, and the confirmed record goes to that
 * tab's list as a search from page 1. The post button opens a report form, directly or after a
 * choice among configs_, and a sent report selects tab 1 and posts the notification that reloads
 * the sent list. The tab order is therefore part of the contract: received first, sent second on
 * the pages that send reports.
 */
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"

#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/LumoWorkbenchTaskItems.h"
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/lists/LumoWorkbenchSignInHistoryViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/circles/LumoPostSubjectView.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <numbers>

namespace {

// Registers the page classes during static initialisation; the comma operator stores true whatever
// the call returns. The constructor refers to the constant.
const bool lumoWorkbenchPagesRegistered = (foundation::registerClasses<LumoBaseWorkbenchSegmentedPageViewController,
                                               LumoWorkbenchStoreViewController, LumoWorkbenchStorePatrolViewController,
                                               LumoWorkbenchSalesViewController, LumoWorkbenchRegularMeetingViewController,
                                               LumoWorkbenchReportViewController, LumoWorkbenchSignInViewController,
                                               LumoWorkbenStatisticsViewController,
                                               LumoWorkbenchChooseLocationViewController>(),
    true);

constexpr double kPostTurnDuration = 0.5;

// Rotation takes radians: 45 degrees becomes about 0.785.
kit::Transform turnedBy(double degrees) { return kit::Transform::rotation(degrees * std::numbers::pi / 180); }

} // namespace

LumoBaseWorkbenchSegmentedPageViewController::LumoBaseWorkbenchSegmentedPageViewController()
{
    (void)lumoWorkbenchPagesRegistered;
    // The default filter entry. Page constructors run after this one and replace or clear it; the
    // statistics page leaves it as it is.
    types_ = {{false, 0, "按销量排序", ""}};
}

foundation::Json LumoBaseWorkbenchSegmentedPageViewController::tabs(
    std::initializer_list<std::array<const char*, 3>> entries)
{
    foundation::Json configs = foundation::Json::array();
    // An entry is written as title, class name, page code, while pageConfig takes the class name
    // first, so the indexes are swapped here. Only the title is localized.
    for (const auto& entry : entries)
        configs.push_back(LumoPageFactory::pageConfig(entry[1], LumoLocalizedString::localized(entry[0]), entry[2]));
    return configs;
}

foundation::Json LumoBaseWorkbenchSegmentedPageViewController::options(std::initializer_list<const char*> texts)
{
    foundation::Json list = foundation::Json::array();
    bool first = true;
    for (const char* text : texts) {
        // Makes one single-key object per text, with true for the first and false for the rest:
        // three texts give true, false, false, so the first text is the initial choice.
        list.push_back(foundation::Json{{LumoLocalizedString::localized(text), first}});
        first = false;
    }
    return list;
}

foundation::Json LumoBaseWorkbenchSegmentedPageViewController::pageDictionary(
    long long type, bool badge, const char* sentCell, const char* receivedCell)
{
    // LumoBaseWorkbenchSearchViewController reads these keys: "0" as the type, "1" as the badge
    // flag, "2" or "3" as the cell class for sent or received rows. The two class names are both
    // plain strings, so swapping them compiles and gives each list the other's cells.
    return foundation::Json{{"0", type}, {"1", badge}, {"2", sentCell}, {"3", receivedCell}};
}

// isShowButton_ must be set before this runs, since it is read here once. workBenchType_ may
// follow, because the button code reads it on a tap.
void LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad()
{
    LumoSegmentedPageViewController::viewDidLoad();
    index_ = 0;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The handlers below are stored in the page itself, so they look it up weakly instead of
    // keeping it alive.
    auto page = [weak] { return std::dynamic_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(weak.lock()); };
    // The data is read as a tab number; showRightSlideViewForState ignores values other than 0 and
    // 1.
    setPassData([page](kit::Button*, const foundation::Json& data) {
        if (auto self = page())
            self->showRightSlideViewForState(foundation::JsonReader(data).integerValue());
    });
    // Keeps the last search text, which is handed to a filter panel when it opens.
    setTextSignal([page](const std::string& text, const foundation::Json&) {
        if (auto self = page())
            self->query_ = text;
    });
    setDidClickSegmentrdControl([page](LumoPlatSegmentedControl&) {
        if (auto self = page())
            self->view()->endEditing(true);
    });
    if (isShowButton_)
        addPostButton();
}

void LumoBaseWorkbenchSegmentedPageViewController::addPostButton()
{
    const kit::Rect area = view()->bounds();
    // The right margin grows with the screen: 28 at a width of 375, about 30.9 at 414.
    const double right = 28 * (kit::Screen::main().size().width / 375);
    reportButton_ = std::make_shared<kit::Button>();
    reportButton_->setBackgroundImage(LumoBundleImage::named("circle_icon_post1"), kit::ControlStates::Normal);
    reportButton_->setFrame({area.width() - right - kPostButtonSide, area.height() - kPostButtonBottom - kPostButtonSide,
        kPostButtonSide, kPostButtonSide});
    // The left and top margins stretch, so the button keeps its distance from the right and bottom
    // edges when the view changes size.
    reportButton_->setAutoresizingMask(kit::Autoresizing::FlexibleLeftMargin | kit::Autoresizing::FlexibleTopMargin);
    // The page keeps itself alive while the button's action exists.
    auto self = std::static_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(shared_from_this());
    std::weak_ptr<LumoBaseWorkbenchSegmentedPageViewController> weak = self;
    // The page owns the button and the button owns this action, so a strong capture here would be
    // a cycle that keeps the page from being freed.
    reportButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock())
            page->postButtonTapped();
    });
    view()->addSubview(reportButton_);
}

void LumoBaseWorkbenchSegmentedPageViewController::postButtonTapped()
{
    // Type -1, the reports page, turns the button first and then offers the report kinds; other
    // types go straight on.
    if (workBenchType_ != -1) {
        showPostSubjectView();
        return;
    }
    auto self = std::static_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(shared_from_this());
    auto button = reportButton_;
    // The completion holds the page strongly, so it still exists when the half-second turn ends.
    // The button is hidden before the choice view appears.
    kit::View::animate(
        kPostTurnDuration, [button] { button->setTransform(turnedBy(45)); },
        [self](bool) {
            self->reportButton_->setHidden(true);
            self->showPostSubjectView();
        });
}

void LumoBaseWorkbenchSegmentedPageViewController::showPostButtonTurned()
{
    // Pages without a post button get here with a null pointer when the choice view reports back,
    // so they stop.
    if (!reportButton_)
        return;
    reportButton_->setHidden(false);
    // Sets the angle outright and does not add to the 45 degrees of the tap.
    reportButton_->setTransform(turnedBy(-90));
}

void LumoBaseWorkbenchSegmentedPageViewController::showPostSubjectView()
{
    // With no kinds to choose from, the form opens at once, titled with the type's name plus "报告".
    // A type without a name gives just "报告".
    if (configs_.empty()) {
        const auto name = LumoWorkbenchTaskItems::changeWorkbenchType(workBenchType_).value_or("");
        pushViewControllerForNavicationItemTitle(name + "报告", workBenchType_);
        return;
    }
    auto self = std::static_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(shared_from_this());
    LumoPostSubjectViewShow::showPostSubjectInView(
        view(), configs_,
        [self](const LumoPostSubjectView::Selection& selection) {
            self->showPostButtonTurned();
            const auto& button = std::get<1>(selection);
            const long tag = button ? button->tag() : 0;
            // Button tags count from 1 and configs_ from 0: with three entries, tag 1 opens entry
            // 0 and tag 3 entry 2. Tag 0, which also stands for no button, and tag 4 open nothing.
            if (tag >= 1 && std::size_t(tag) <= self->configs_.size())
                self->getFormBySysFormDic(self->configs_[std::size_t(tag - 1)]);
        },
        [self](bool) {
            if (self->reportButton_)
                self->reportButton_->setHidden(true);
        },
        [self](bool) { self->showPostButtonTurned(); });
}

// Matches the whole title exactly; any other text gives 0.
long long LumoBaseWorkbenchSegmentedPageViewController::changeNameToTypeByTitle(const std::string& title)
{
    if (title == "日报")
        return 18;
    if (title == "周报")
        return 19;
    if (title == "月报")
        return 20;
    return 0;
}

void LumoBaseWorkbenchSegmentedPageViewController::getFormBySysFormDic(const foundation::Json& entry)
{
    // The entry's name serves twice, as the form's title and as the key to its type: "周报" opens a
    // form titled so with type 19.
    const std::string name = foundation::JsonReader(entry)["name"].stringValue();
    pushViewControllerForNavicationItemTitle(name, changeNameToTypeByTitle(name));
}

void LumoBaseWorkbenchSegmentedPageViewController::pushViewControllerForNavicationItemTitle(
    const std::string& title, long long type)
{
    // The maker is filled in elsewhere and may be empty; then no form opens.
    const auto& maker = LumoWorkbenchReportScreens::makers().sendReport;
    if (!maker)
        return;
    auto self = std::static_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(shared_from_this());
    auto screen = maker(title, type, [self](const foundation::Json& answer) {
        // Runs when the form hands back its answer. Tab 1 is the sent list on the pages with a
        // post button, and the notification makes that list load its first page again, provided
        // its view has loaded and is observing.
        self->setSelectedSegmentedControlIndex(1);
        foundation::NotificationCenter::defaultCenter().post(
            LumoBaseWorkbenchSearchViewController::NotificationWorkbenchForUpdateResult, answer);
    });
    if (screen)
        if (auto* navigation = navigationController())
            navigation->pushViewController(screen, true);
}

void LumoBaseWorkbenchSegmentedPageViewController::scrollviewdidScrollToPageIndex(
    long index, LumoPlatSegmentedControl& control)
{
    LumoSegmentedPageViewController::scrollviewdidScrollToPageIndex(index, control);
    // Remembered because the chooser's replies carry no tab number; backDatas finds the right
    // panel through it.
    index_ = index;
}

// Returns a reference so that a newly created panel can be stored through it. Any state but 0 maps
// to the second panel, which is why callers check for 0 or 1 first.
std::shared_ptr<LumoWorkbenchRightSideView>& LumoBaseWorkbenchSegmentedPageViewController::panelOfTab(long state)
{
    return state == 0 ? leftSideView_ : rightSideView_;
}

void LumoBaseWorkbenchSegmentedPageViewController::showRightSlideViewForState(long state)
{
    if (state != 0 && state != 1)
        return;
    auto& panel = panelOfTab(state);
    // A panel is made once per tab and then shown again. Its query is refreshed because the search
    // text may have changed since.
    if (panel) {
        panel->setIndex(state);
        panel->setQuery(query_);
        panel->showSideAnimation();
        return;
    }
    panel = createRightSlideViewForState(state);
}

std::shared_ptr<LumoWorkbenchRightSideView> LumoBaseWorkbenchSegmentedPageViewController::createRightSlideViewForState(
    long state)
{
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto page = [weak] { return std::dynamic_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(weak.lock()); };
    // The panel is owned by the page, so both handlers reach the page weakly.
    return LumoWorkbenchRightSideView::showRightSideViewByDataTypes(
        types_, state, query_,
        [page](const std::shared_ptr<LumoTaskItemParamVo>& record, long tab) {
            if (auto self = page())
                self->didSeletedDetermineForItemParamVo(record, tab);
        },
        [page](const kit::IndexPath&, unsigned long type) {
            auto self = page();
            // Only row types 2, 4 and 5 lead to the chooser; a tap on another type does nothing
            // here.
            if (!self || (type != 2 && type != 4 && type != 5))
                return;
            auto chooser = LumoWorkbenchChooseLocationViewController::initWithDatas(self->chooseDatas_, 3);
            // The page is the chooser's delegate: backDatas and backUpdateConstraintsForObject
            // bring the panel back afterwards.
            chooser->setDelegate(self);
            if (auto* navigation = self->navigationController())
                navigation->pushViewController(chooser, false);
        });
}

void LumoBaseWorkbenchSegmentedPageViewController::didSeletedDetermineForItemParamVo(
    const std::shared_ptr<LumoTaskItemParamVo>& record, long state)
{
    // A missing record or a tab outside the page's controllers is dropped before anything is
    // changed.
    if (!record || state < 0 || std::size_t(state) >= viewControllers().size())
        return;
    // For the sign-in history tab a commentState of "-1" is replaced by an empty text, so that
    // request carries no state. The shared record itself is changed, and other tabs keep "-1".
    if (std::size_t(state) < pageCodes().size() && pageCodes()[std::size_t(state)] == kSignInHistoryPageCode
        && record->commentState == "-1")
        record->commentState = foundation::Text();
    // A tab whose controller is not a workbench list cannot be filtered, and the call ends here.
    auto list = std::dynamic_pointer_cast<LumoBaseWorkbenchSearchViewController>(viewControllers()[std::size_t(state)]);
    if (!list)
        return;
    // Mode, record and page are set before the request, so later loads continue the same filter:
    // page 1 now, then page 2 with the same record from queryDataSourceIsLoadMore.
    list->setIsSearchList(true);
    list->setVoCache(record);
    if (auto history = std::dynamic_pointer_cast<LumoWorkbenchSignInHistoryViewController>(list))
        history->setIsItem(true);
    list->updateSearchPageForIsLoadMore(false);
    list->requestDataForTaskItemParamVo(record, 1, false);
}

void LumoBaseWorkbenchSegmentedPageViewController::backDatas(const std::vector<std::string>& items)
{
    // Only tabs 0 and 1 have a panel. Without this check, tab 2 of the statistics page would reach
    // the second tab's panel.
    if (index_ != 0 && index_ != 1)
        return;
    if (auto& panel = panelOfTab(index_)) {
        panel->setUpdates(items);
        panel->showSideAnimation();
    }
}

void LumoBaseWorkbenchSegmentedPageViewController::backUpdateConstraintsForObject(LumoMixTaskChangeTypeViewController&)
{
    if (index_ != 0 && index_ != 1)
        return;
    // No choices are passed here, so the panel is just shown again; backDatas is the path that
    // updates it.
    if (auto& panel = panelOfTab(index_))
        panel->showSideAnimation();
}

// --- The pages ---------------------------------------------------------------------------------

LumoWorkbenchStoreViewController::LumoWorkbenchStoreViewController()
{
    // Received stays first and sent second, since a sent report selects tab 1.
    setViewControllerConfigs(tabs({{"我收到的", "LumoWorkbenchMyReceivedViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_DISPLAY_TASK"},
        {"我发送的", "LumoWorkbenchMySentViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_DISPLAY_REPORT"}}));
    types_ = {{true, 5, "所有状态", ""}};
    // The first text is the one selected at the start.
    chooseDatas_ = options({"所有类型", "已点评", "未点评"});
    setSegmentedControllerDictionary(pageDictionary(14, false, "LumoWorkbenchStoreReportCell", "LumoWorkbenchStoreDisplayCell"));
}

void LumoWorkbenchStoreViewController::viewDidLoad()
{
    // Must come before the base call, which adds the post button only when this is set.
    isShowButton_ = true;
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    workBenchType_ = 14;
}

void LumoWorkbenchStoreViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // Other bar items are ignored here; the statistics item opens a fresh page on each tap.
    if (type != kStatisticsItemType)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoWorkbenStatisticsViewController>(), true);
}

LumoWorkbenchStorePatrolViewController::LumoWorkbenchStorePatrolViewController()
{
    setViewControllerConfigs(tabs({{"我收到的", "LumoWorkbenchMyReceivedViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_PATROL_STORE"},
        {"我发送的", "LumoWorkbenchMySentViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_PATROL_REPORT"}}));
    // Drops the base's default entry, so the filter panel is built from an empty list.
    types_.clear();
    setSegmentedControllerDictionary(pageDictionary(15, false, "LumoWorkbenchPartolMySendCell", "LumoWorkbenchPatrolMyReceiveCell"));
}

void LumoWorkbenchStorePatrolViewController::viewDidLoad()
{
    isShowButton_ = true;
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    // Must agree with the type in the page dictionary: the lists ask for items by that one, while
    // the form is opened with this one.
    workBenchType_ = 15;
}

LumoWorkbenchSalesViewController::LumoWorkbenchSalesViewController()
{
    setViewControllerConfigs(tabs({{"我收到的", "LumoWorkbenchMyReceivedViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_SALES_NUMBER"},
        {"我发送的", "LumoWorkbenchMySentViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_SALES_REPORT"}}));
    // No filter entries here either; chooseDatas_ is left alone as well.
    types_.clear();
    setSegmentedControllerDictionary(pageDictionary(16, false, "LumoWorkbenchSalesMySendCell", "LumoWorkbenchSalesMyReceiveCell"));
}

void LumoWorkbenchSalesViewController::viewDidLoad()
{
    isShowButton_ = true;
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    workBenchType_ = 16;
}

LumoWorkbenchRegularMeetingViewController::LumoWorkbenchRegularMeetingViewController()
{
    setViewControllerConfigs(tabs({{"我收到的", "LumoWorkbenchMyReceivedViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_REGULAR_MEETINGBOARD"},
        {"我发送的", "LumoWorkbenchMySentViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_REGULAR_MYSEND"}}));
    types_.clear();
    // The sent cell comes first, then the received one, as pageDictionary expects.
    setSegmentedControllerDictionary(pageDictionary(17, false, "LumoWorkbenchMeetingMySendCell", "LumoWorkbenchMeetingMyReceiveCell"));
}

void LumoWorkbenchRegularMeetingViewController::viewDidLoad()
{
    isShowButton_ = true;
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    workBenchType_ = 17;
}

LumoWorkbenchReportViewController::LumoWorkbenchReportViewController()
{
    setViewControllerConfigs(tabs({{"我收到的", "LumoWorkbenchMyReceivedViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_MYRECEIVED"},
        {"我发送的", "LumoWorkbenchMySentViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_MYSEND"}}));
    types_ = {{true, 4, "所有类型", ""}};
    chooseDatas_ = options({"所有类型", "日报", "周报", "月报"});
    configs_ = foundation::Json::array();
    // The order matters: showPostSubjectView turns a button's tag into a position in this list, so
    // tag 2 means the weekly report. The name is also what picks the form's type.
    for (const auto& [name, image] : {std::pair{"日报", "work_icon_day"}, {"周报", "work_icon_week"}, {"月报", "work_icon_month"}})
        configs_.push_back({{"name", LumoLocalizedString::localized(name)}, {"imageName", image}});
    // Type -1 asks for the three report kinds together, and sendItemPage may narrow it by the
    // filter. The badge flag is on for this page's cells.
    setSegmentedControllerDictionary(pageDictionary(-1, true, "LumoWorkbenchMySendCell", "LumoWorkbenchMyReceivedCell"));
}

void LumoWorkbenchReportViewController::viewDidLoad()
{
    isShowButton_ = true;
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    // This value makes postButtonTapped turn the button before the choice appears.
    workBenchType_ = -1;
}

LumoWorkbenchSignInViewController::LumoWorkbenchSignInViewController()
{
    // The history tab uses the shared page code constant, by which
    // didSeletedDetermineForItemParamVo recognises it. No page dictionary is set for these tabs.
    setViewControllerConfigs(tabs({{"打卡签到", "LumoWorkbenchSignInClockViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_SIGNIN_CLOCK"},
        {"签到历史", "LumoWorkbenchSignInHistoryViewController", kSignInHistoryPageCode}}));
    types_ = {{true, 5, "所有状态", ""}};
    chooseDatas_ = options({"所有状态", "正常打卡", "异常打卡"});
}

void LumoWorkbenchSignInViewController::viewDidLoad()
{
    // The base call comes first, so that the scroll view can exist by the time it is switched off.
    LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad();
    // The clock-in page changes tabs only through its segment bar.
    if (scrollView())
        scrollView()->setScrollEnabled(false);
}

LumoWorkbenStatisticsViewController::LumoWorkbenStatisticsViewController()
{
    // With three tabs, the last one, index 2, lies outside the two that can have a filter panel.
    setViewControllerConfigs(tabs({{"本周", "LumoWorkbenWeekStatisticsViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_WEEK_STATISTICS"},
        {"本月", "LumoWorkbenchMonthStatisticsViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_MONTH_STATISTICS"},
        {"全部", "LumoWorkbenchAllStatisticsViewController", "FUN_WORK_PLATEFORM_PAGE_PAGE_ALL_STATISTICS"}}));
}

void LumoWorkbenStatisticsViewController::viewDidLoad() { LumoBaseWorkbenchSegmentedPageViewController::viewDidLoad(); }

std::shared_ptr<LumoWorkbenchChooseLocationViewController> LumoWorkbenchChooseLocationViewController::initWithDatas(
    foundation::Json datas, unsigned long containersType)
{
    // The choices are taken by value and moved on, so the caller's own list stays unchanged.
    return std::make_shared<LumoWorkbenchChooseLocationViewController>(std::move(datas), containersType);
}

void LumoWorkbenchChooseLocationViewController::viewDidLoad()
{
    // The flag is set ahead of the base set-up. The title comes after it, so it replaces one that
    // the base may have set.
    setIsMixTask(false);
    LumoMixTaskChangeTypeViewController::viewDidLoad();
    setTitle("选择");
}
