/*
 * Runs the course page: a table with a banner as its header and up to four sections for widgets,
 * tasks, themes and courses. A refresh sends separate requests for these parts, and each answer
 * fills its own list and redraws its part, in whatever order the answers arrive. The configuration
 * decides which sections exist, so the table methods look a section up through sectionAt and act
 * on its type, not on its index. Banner, themes and the first course page are also stored, and the
 * stored copy is shown when a request fails with the network unreachable. Taps end in push, which
 * needs a navigation controller.
 */
#include "course/page/LumoCourseViewController.h"

#include "app/session/LumoUserOfflineCopy.h"
#include "foundations/course/lists/LumoCourseCell.h"
#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/lists/LumoCourseStyleViewController.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"

#include "foundations/activity/LumoCourseActivityOpener.h"
#include "foundations/points/UIViewControllerBusiness.h"
#include "foundations/themes/LumoThemeCell.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoSharedRequestForCourse.h"
#include "api/LumoSharedRequestForTheme.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>

namespace {

// Registers the class during static initialisation, so that it can be found by name; the comma
// expression gives the constant its value.
const bool lumoCourseViewControllerRegistered = (foundation::registerClasses<LumoCourseViewController>(), true);

// A new screen of the registered class; the empty screen when none is registered.
std::shared_ptr<kit::ViewController> coursePageScreenOfClass(const char* className)
{
    // A class that is registered but does not make a view controller also falls through to the
    // empty screen, so the result is never null.
    if (const auto* cls = foundation::Class::named(className))
        if (auto screen = std::dynamic_pointer_cast<kit::ViewController>(cls->create()))
            return screen;
    return std::make_shared<LumoEmptyViewController>();
}

// A screen from its maker with arguments; without a maker, the registered class made plainly.
std::shared_ptr<kit::ViewController> coursePageScreenMadeAs(const char* className, const foundation::Json& arguments)
{
    // The arguments reach only the maker: a class made by its name starts without them.
    if (auto screen = LumoScreenMakers::makeScreen(className, arguments))
        return screen;
    return coursePageScreenOfClass(className);
}

const foundation::Json& coursePageResultOf(const foundation::Json& answer)
{
    // Static because the function returns a reference, which must outlive the call. It is a JSON
    // null, so the callers' is_array test fails and they treat a missing result as no elements. A
    // found result points into the answer and is valid only as long as the answer is.
    static const foundation::Json none;
    if (!answer.is_object())
        return none;
    const auto found = answer.find("result");
    return found == answer.end() ? none : *found;
}

bool coursePageConfigured(const char* code) { return LumoConfig::sharedConfig().isOpeningFunction(code); }

std::string coursePageFunctionName(const char* code)
{
    const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(code);
    // An unknown code gives an empty title.
    return function ? function->name.str() : std::string();
}

} // namespace

// Ends what could still fire for this screen: the observer, the running requests and the banner's
// timer. It works on the members directly, since self() can no longer be used once destruction has
// begun.
LumoCourseViewController::~LumoCourseViewController()
{
    if (readObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*readObserver_);
    transfers_.cancelAll();
    if (bannerView_ && bannerView_->timer())
        bannerView_->timer()->invalidate();
}

// Works only while a shared_ptr owns the screen, so not in the constructor or the destructor.
std::shared_ptr<LumoCourseViewController> LumoCourseViewController::self()
{
    return std::static_pointer_cast<LumoCourseViewController>(shared_from_this());
}

// Each request of this screen goes through here, so that the destructor can cancel those still
// running.
void LumoCourseViewController::keepTransfer(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoCourseViewController::viewDidLoad()
{
    (void)lumoCourseViewControllerRegistered;
    // These settings come before the base class's viewDidLoad, which therefore already finds them
    // in place.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    setIsGroupedTableView(true);
    setIsShowTopButton(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    if (tableView())
        tableView()->setBackgroundColor(kTableBackgroundColor);
    // The notification centre holds the callback, so a strong pointer in it would keep the screen
    // alive and its destructor, which removes the observer, would not run.
    std::weak_ptr<LumoCourseViewController> weak = self();
    readObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationSendReaded, [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->sendReadedSignal();
        });
    keepTransfer(UIViewControllerBusiness::aWardOfLoginWithEnterObjType(
        LumoCommonMethod::IntegerTransformString(LumoCommonMethod::StringTransformInteger(kLoginEnterObjCode)),
        self()));
}

// --- Sections ------------------------------------------------------------------------------

const LumoCourseHeaderWidgetCell::WidgetInfos& LumoCourseViewController::widgetInfos()
{
    // Built on the first call and then reused. The optional is filled before the configuration is
    // read, so an empty list also counts as built and is not looked up again.
    if (widgetInfos_)
        return *widgetInfos_;
    widgetInfos_.emplace();
    const auto& config = LumoConfig::sharedConfig();
    const auto parent = config.functionWithFunctionCode(kWidgetFunctionCode);
    if (!parent)
        return *widgetInfos_;
    // The grid keeps the order of the configured children; null entries and codes that the
    // entrance configuration does not accept are left out.
    for (const auto& child : parent->functionConfigs)
        if (child && config.entranceConfig().isAvailableCourseWidgetFunctionCode(child->functionCode))
            widgetInfos_->push_back(LumoCourseHeaderWidgetInfo::initWithFunctionConfig(child));
    return *widgetInfos_;
}

const std::vector<LumoBaseSectionInfo>& LumoCourseViewController::sectionInfos()
{
    // Built once, like the widget list it depends on. The order of the pushes is the order on the
    // page, and a section that is not configured moves the later ones up: without widgets and
    // tasks, the themes are section 0.
    if (sectionInfos_)
        return *sectionInfos_;
    sectionInfos_.emplace();
    // The widget section has no title, and without widgets it does not exist at all.
    if (!widgetInfos().empty())
        sectionInfos_->push_back(LumoBaseSectionInfo::initWithType(WidgetSection, ""));
    if (coursePageConfigured(kTaskFunctionCode))
        sectionInfos_->push_back(LumoBaseSectionInfo::initWithType(TaskSection, coursePageFunctionName(kTaskFunctionCode)));
    if (coursePageConfigured(kSuggestFunctionCode))
        sectionInfos_->push_back(
            LumoBaseSectionInfo::initWithType(ThemeSection, coursePageFunctionName(kSuggestFunctionCode)));
    if (coursePageConfigured(kNewestFunctionCode))
        sectionInfos_->push_back(
            LumoBaseSectionInfo::initWithType(CourseSection, coursePageFunctionName(kNewestFunctionCode)));
    return *sectionInfos_;
}

const LumoBaseSectionInfo* LumoCourseViewController::sectionAt(long section)
{
    const auto& sections = sectionInfos();
    // The pointer leads into the cached list; null means that the table asked for a section
    // outside it, and callers must test for that.
    return section >= 0 && std::size_t(section) < sections.size() ? &sections[std::size_t(section)] : nullptr;
}

long LumoCourseViewController::themeRows() const
{
    // Themes stand two to a row and only the first kShownThemes count. Adding 1 before halving
    // rounds up, so three shown themes take two rows.
    const std::size_t shown = std::min(themeInfos.size(), kShownThemes);
    return long((shown + 1) / 2);
}

// --- Loading -------------------------------------------------------------------------------

void LumoCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (!foundation::RunLoop::isMainThread()) {
        // The list base's first load starts on its own queue: the page number, the requests and
        // the header all change on the main thread.
        std::weak_ptr<LumoCourseViewController> weak = self();
        // The second call runs on the main thread and passes the test above. If the screen is gone
        // by then, the load is dropped.
        foundation::DispatchQueue::main().async([weak, isLoadMore] {
            if (auto screen = weak.lock())
                screen->queryDataSourceIsLoadMore(isLoadMore);
        });
        return;
    }
    // Only the courses have further pages. The page number is raised first because queryCourses
    // reads it for its request.
    if (isLoadMore) {
        setPageNumber(pageNumber() + 1);
        queryCourses(true);
        return;
    }
    // Must be set before the requests start: queryCourses sends it, and the success callbacks
    // store their answer only while it is 1.
    setPageNumber(1);
    // Without the banner function no answer will come to set a header, so the plain one is set at
    // once.
    if (coursePageConfigured(kBannerFunctionCode))
        queryBanner();
    else
        setEmptyTableHeader();
    queryThemes();
    if (coursePageConfigured(kTaskFunctionCode))
        queryTasks();
    queryCourses(false);
}

void LumoCourseViewController::queryBanner()
{
    // The callbacks of all the requests hold the screen weakly, so an answer that comes after the
    // screen is gone is ignored.
    std::weak_ptr<LumoCourseViewController> weak = self();
    keepTransfer(LumoSharedRequestForCourse::GetActivityListWithShowsLumoActFlag(
        true, 1,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->afterGetActivityListJson(answer);
            // The number is read when the answer arrives, not when the request was sent: if a
            // further page has been asked for meanwhile, the answer is shown but not stored.
            if (screen->pageNumber() == 1)
                LumoUserOfflineCopy::store(answer, kCacheSceneType, kBannerCacheCode);
        },
        [weak](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            // With the network reachable, a failure leaves the header as it is; the stored copy is
            // only for being offline.
            if (!screen || reachable)
                return;
            if (const auto copy = LumoUserOfflineCopy::read(kBannerCacheCode)) {
                screen->afterGetActivityListJson(*copy);
                // afterGetActivityListJson changes the header but does not reload the table, so
                // that is done here.
                if (screen->tableView())
                    screen->tableView()->reloadData();
            }
        }));
}

void LumoCourseViewController::queryThemes()
{
    std::weak_ptr<LumoCourseViewController> weak = self();
    keepTransfer(LumoSharedRequestForTheme::GetSuggestThemeListWithType(
        kThemeType,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Shown first and stored afterwards. The stored copy later passes through the same
            // method, so it must keep the form of a server answer.
            screen->afterGetSuggestThemeListJson(answer);
            if (screen->pageNumber() == 1)
                LumoUserOfflineCopy::store(answer, kCacheSceneType, kThemeCacheCode);
        },
        [weak](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            if (!screen || reachable)
                return;
            // No reload is needed here, as the method reloads the table itself.
            if (const auto copy = LumoUserOfflineCopy::read(kThemeCacheCode))
                screen->afterGetSuggestThemeListJson(*copy);
        }));
}

void LumoCourseViewController::queryTasks()
{
    std::weak_ptr<LumoCourseViewController> weak = self();
    // Tasks have no stored copy, and a failure changes nothing: the tasks shown before stay. Only
    // page 1 is asked for.
    keepTransfer(LumoSharedRequest::GetTasksListWithPage(
        1, foundation::Value(kTaskState),
        [weak](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->handleCourseTaskJson(answer);
        },
        [](const net::Error&, bool) {}));
}

void LumoCourseViewController::queryCourses(bool isLoadMore)
{
    std::weak_ptr<LumoCourseViewController> weak = self();
    // isLoadMore travels with the request, so the answer is added to the list or replaces it as
    // was meant when the request was sent.
    keepTransfer(LumoSharedRequestForCourse::GetCourseListWithPageNumber(
        pageNumber(), kCoursePageSize,
        [weak, isLoadMore](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->successResultWithJson(answer, isLoadMore);
            if (screen->pageNumber() == 1)
                LumoUserOfflineCopy::store(answer, kCacheSceneType, kCourseCacheCode);
        },
        [weak, isLoadMore](const net::Error&, bool reachable) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The failure is reported in every case, before a stored copy may fill the list.
            screen->failureResultIsLoadMore(isLoadMore);
            // The copy is the first page: a further page that fails has nothing to add.
            if (reachable || isLoadMore)
                return;
            if (const auto copy = LumoUserOfflineCopy::read(kCourseCacheCode))
                screen->successResultWithJson(*copy, false);
        }));
}

void LumoCourseViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first page replaces the list, even when the answer has no result array, which leaves it
    // empty; a further page is added at the end.
    if (!isLoadMore)
        courseInfos.clear();
    const auto& result = coursePageResultOf(json);
    if (result.is_array())
        for (const auto& element : result)
            courseInfos.push_back(LumoCourseInfo::initWithDictionary(element));
    // Without this function the page has no course section, so loading further pages and the
    // footer are switched off.
    if (!coursePageConfigured(kNewestFunctionCode)) {
        setShowsPushToRefresh(false);
        if (tableView() && tableView()->tableFooterView())
            tableView()->tableFooterView()->setHidden(true);
    }
}

// A full reload from page 1, banner, themes and tasks included.
void LumoCourseViewController::refreshCourseWithNotification() { queryDataSourceIsLoadMore(false); }

void LumoCourseViewController::sendReadedSignal()
{
    // Sends no request: the rows are made again from the records already held.
    if (tableView())
        tableView()->reloadData();
}

// --- Banner --------------------------------------------------------------------------------

void LumoCourseViewController::setTableHeader(std::shared_ptr<kit::View> header)
{
    // The outgoing banner's timer is stopped before the banner is let go. This runs for a plain
    // header as well, so no replaced banner goes on turning its pages.
    if (bannerView_ && bannerView_->timer())
        bannerView_->timer()->invalidate();
    // A plain view fails the cast and leaves bannerView_ null, so the member stands only for a
    // real banner. The cast must come before the header is moved from below.
    bannerView_ = std::dynamic_pointer_cast<BannerLoopView>(header);
    if (tableView())
        tableView()->setTableHeaderView(std::move(header));
}

void LumoCourseViewController::setEmptyTableHeader()
{
    setTableHeader(std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kHairline}));
}

void LumoCourseViewController::afterGetActivityListJson(const foundation::Json& json)
{
    const auto& result = coursePageResultOf(json);
    // An answer without activities removes a banner that is already shown.
    if (!result.is_array() || result.empty()) {
        setEmptyTableHeader();
        return;
    }
    activityInfos.clear();
    std::vector<std::string> urls;
    // Addresses and activities are added in step, one of each per element, because the banner
    // reports a tap only by its page index and didClickBannerPageAtIndex uses that index on
    // activityInfos.
    for (const auto& element : result) {
        auto info = std::make_shared<LumoActivityInfo>(element);
        urls.push_back(info->imageUrl.str());
        activityInfos.push_back(std::move(info));
    }
    const double width = kit::Screen::main().size().width;
    // The height follows the screen width, which keeps the banner's proportions on each screen
    // size.
    const double height = width * BannerLoopView::kHeightPerWidth;
    auto banner = BannerLoopView::initWithFrame({0, 0, width, height}, std::move(urls));
    banner->setDelegate(self());
    // The line lies inside the banner, along its lower edge, and so adds nothing to the header's
    // height.
    auto line = std::make_shared<kit::View>(kit::Rect{0, height - kBannerLineHeight, width, kBannerLineHeight});
    line->setBackgroundColor(kBannerLineColor);
    banner->addSubview(line);
    setTableHeader(banner);
}

void LumoCourseViewController::push(const std::shared_ptr<kit::ViewController>& screen, bool animated)
{
    // Does nothing when the page is not inside a navigation controller or there is no screen to
    // show.
    auto* navigation = navigationController();
    if (navigation && screen)
        navigation->pushViewController(screen, animated);
}

void LumoCourseViewController::didClickBannerPageAtIndex(long index)
{
    // Protects the access below from an index that does not fit the current activities.
    if (index < 0 || std::size_t(index) >= activityInfos.size())
        return;
    const auto& info = activityInfos[std::size_t(index)];
    // The activity's target type decides which of its fields matter: an address for 1, a course id
    // for 2, a long image for 3, the whole activity for 4 and a target id for 5. Other types do
    // nothing.
    switch (info->targetType) {
    case 1: {
        auto web = LumoWebViewController::initWithUrlString(info->activityUrl.str());
        web->setTitle(info->title.str());
        push(web);
        break;
    }
    case 2:
        LumoCourseDetailsOpener::pushDetailsOfCourse(*this, info->targetId);
        break;
    case 3:
        // The image screen appears without the push animation.
        push(LumoCourseImageViewController::initWithImageUrlString(info->longImageUrl.str()), false);
        break;
    case 4:
        // The activities feature opens the banner's activity (nothing until it is installed).
        LumoCourseActivityOpener::clickBannerLumoActivityInfo(self(), info);
        break;
    case 5: {
        // The title is set separately because it is not among the arguments, and it works for the
        // fallback screens too.
        auto details = coursePageScreenMadeAs(
            kGameDetailsClassName, {{"advantureId", info->targetId.toJson()}, {"hidesMoreAdvantureButton", true}});
        details->setTitle(info->title.str());
        push(details);
        break;
    }
    default:
        break;
    }
}

// --- Widgets, tasks, themes ----------------------------------------------------------------

void LumoCourseViewController::clickWidgetButton(
    LumoCourseHeaderWidgetButton&, const std::shared_ptr<LumoCourseHeaderWidgetInfo>& widgetInfo)
{
    // The widget cell also makes buttons for entries without a function, so a tap on one of those
    // can arrive here.
    if (!widgetInfo || !widgetInfo->functionConfig)
        return;
    const auto& function = *widgetInfo->functionConfig;
    const std::string code = function.functionCode.str();
    // Two codes open screens that take a flag as argument and are made here; the entrance
    // configuration turns the other codes into screens.
    std::shared_ptr<kit::ViewController> screen;
    if (code == kMaterialsWidgetCode)
        screen = coursePageScreenMadeAs(kMaterialsClassName, {{"withBarButtonItem", true}});
    else if (code == kGameWidgetCode)
        screen = coursePageScreenMadeAs(kGameClassName, {{"withMoreAdvantureButton", true}});
    else
        screen = LumoConfig::sharedConfig().entranceConfig().viewControllerByModuleCode(function.functionCode);
    // An optional setting of the function. It is written by property name, which works only for a
    // screen that is also a foundation::Object; others are passed over. This happens before the
    // push, so the value is there when the screen appears.
    const foundation::Text requestParam = function.attributeStringValueWithAttributeCode(kRequestParamAttributeCode);
    if (!requestParam.str().empty())
        if (auto* object = dynamic_cast<foundation::Object*>(screen.get()))
            foundation::setValueForKey(*object, "requestParam", foundation::Value(requestParam));
    screen->setTitle(function.name.str());
    push(screen);
}

void LumoCourseViewController::handleCourseTaskJson(const foundation::Json& json)
{
    // A null answer keeps the present tasks, while an answer without a result array empties them.
    if (json.is_null())
        return;
    courseTaskInfos.clear();
    const auto& result = coursePageResultOf(json);
    if (result.is_array())
        for (const auto& element : result)
            courseTaskInfos.push_back(LumoCourseHeaderTaskInfo::initWithCourseHeaderTaskInfo(element));
    if (tableView())
        tableView()->reloadData();
}

void LumoCourseViewController::didClickToTaskDetailWithInfoIndex(long)
{
    // The index is not used: a tap on whichever task opens the same task screen.
    auto tasks = coursePageScreenOfClass(kTaskClassName);
    tasks->setTitle(kTaskScreenTitle);
    push(tasks);
}

void LumoCourseViewController::afterGetSuggestThemeListJson(const foundation::Json& json)
{
    // The count comes from the answer's own field and may differ from the number of themes
    // received; viewForHeader uses it to decide whether to offer the full list.
    themeInfoCount = foundation::JsonReader(json)["size"].integerValue();
    themeInfos.clear();
    const auto& result = coursePageResultOf(json);
    if (result.is_array())
        for (const auto& element : result)
            themeInfos.push_back(LumoThemeInfo::initWithDictionary(element));
    if (tableView())
        tableView()->reloadData();
}

void LumoCourseViewController::didClickThemeButton(kit::Button&, const std::shared_ptr<LumoThemeInfo>& themeInfo)
{
    // A button without a theme has nothing to open.
    if (!themeInfo)
        return;
    push(coursePageScreenMadeAs(kThemeDetailsClassName, {{"interfaceType", 0}, {"themeId", themeInfo->id.toJson()}}));
}

// --- Table ---------------------------------------------------------------------------------

long LumoCourseViewController::numberOfSections(kit::TableView&) { return long(sectionInfos().size()); }

long LumoCourseViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    if (!info)
        return 0;
    switch (info->type) {
    case WidgetSection:
    case TaskSection:
        // The task section keeps its single row even while there are no tasks.
        return 1;
    case ThemeSection:
        return themeRows();
    case CourseSection:
        // The row count is read from the live list, so each change to courseInfos needs a table
        // reload.
        return long(courseInfos.size());
    default:
        return 0;
    }
}

std::shared_ptr<kit::TableViewCell> LumoCourseViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* info = sectionAt(indexPath.section);
    // An unknown section or row gets a blank cell, so the table never receives null.
    if (!info)
        return std::make_shared<kit::TableViewCell>();
    switch (info->type) {
    case WidgetSection: {
        // The cell takes its own copy of the list and is made anew on each call, so it needs no
        // reset for reuse.
        auto cell = LumoCourseHeaderWidgetCell::initWithWidgetInfos(widgetInfos());
        cell->setDelegate(self());
        return cell;
    }
    case TaskSection: {
        auto cell = LumoCourseHeaderTaskCell::initCourseTaksInfo(courseTaskInfos, info->title);
        cell->setDelegate(self());
        cell->setShowAnimation(true);
        return cell;
    }
    case ThemeSection: {
        // The cell gets the whole list and its row number and picks its themes itself.
        auto cell = LumoThemeCell::initWithThemeInfos(themeInfos, indexPath.row, kThemeInterfaceType);
        cell->setDelegate(self());
        return cell;
    }
    case CourseSection:
        if (indexPath.row >= 0 && std::size_t(indexPath.row) < courseInfos.size())
            return LumoCourseCell::initWithCourseInfo(courseInfos[std::size_t(indexPath.row)], 0);
        break;
    default:
        break;
    }
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoCourseViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* info = sectionAt(indexPath.section);
    if (!info)
        return 0.0;
    switch (info->type) {
    case WidgetSection:
        // The same sum as in the cell's own layout, so the row fits the grid without a cell being
        // made: one row of widgets gives 119.
        return LumoCourseHeaderWidgetCell::heightForNumber(long(widgetInfos().size()));
    case TaskSection:
        return LumoCourseHeaderTaskCell::kHeight;
    case ThemeSection: {
        const double height = LumoThemeCell::heightWithThemeInfos(themeInfos.size(), indexPath.row, kThemeInterfaceType);
        // Only the last theme row gets the extra height; with three rows that is row 2.
        return indexPath.row == themeRows() - 1 ? height + kLastThemeRowExtra : height;
    }
    case CourseSection:
        // The last course has its own row height. As courses are added, a row that was last goes
        // back to the normal height, which takes a reload to show.
        return std::size_t(indexPath.row) + 1 == courseInfos.size() ? kLastCourseRowHeight : kCourseRowHeight;
    default:
        return 0.0;
    }
}

std::optional<double> LumoCourseViewController::heightForHeader(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    if (!info)
        return kHairline;
    // These tests must match those in viewForHeader: a title view needs the full height, and a
    // section without records shrinks to a hairline along with its header.
    if ((info->type == ThemeSection && !themeInfos.empty()) || (info->type == CourseSection && !courseInfos.empty()))
        return LumoSectionHeaderView::groupedSectionHeaderViewHeight();
    return kHairline;
}

std::optional<double> LumoCourseViewController::heightForFooter(kit::TableView&, long) { return kHairline; }

std::shared_ptr<kit::View> LumoCourseViewController::viewForHeader(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    if (!info)
        return nullptr;
    std::weak_ptr<LumoCourseViewController> weak = self();
    // Copied because the callback below keeps the title and may run long after this call.
    const std::string title = info->title;
    if (info->type == ThemeSection && !themeInfos.empty()) {
        // The full list is offered only when there are more themes than the page shows; otherwise
        // the header gets no callback.
        const bool more = themeInfoCount > static_cast<long long>(kShownThemes);
        auto header = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(title, more);
        if (more)
            header->clickViewCallback = [weak, title] {
                auto screen = weak.lock();
                if (!screen)
                    return;
                auto list = coursePageScreenMadeAs(kMoreThemesClassName, {{"interfaceType", kThemeInterfaceType}});
                list->setTitle(title);
                screen->push(list);
            };
        return header;
    }
    if (info->type == CourseSection && !courseInfos.empty()) {
        // Unlike the themes, the courses offer the full list whatever their number, and that
        // screen gets a fixed title instead of the section's.
        auto header = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(title, true);
        header->clickViewCallback = [weak] {
            if (auto screen = weak.lock())
                screen->push(LumoCourseStyleViewController::initWithTitle(kAllCoursesTitle));
        };
        return header;
    }
    // Sections without a title, or still without records, get a blank view of the height that
    // heightForHeader gives for them.
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kHairline});
}

std::shared_ptr<kit::View> LumoCourseViewController::viewForFooter(kit::TableView&, long)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kHairline});
}

void LumoCourseViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Done before the tests, so the highlight goes away in each section, not just for the courses.
    table.deselectRow(indexPath, true);
    const auto* info = sectionAt(indexPath.section);
    // Only course rows open something here; widgets, tasks and themes report their taps through
    // their cells' delegates.
    if (!info || info->type != CourseSection || indexPath.row < 0 || std::size_t(indexPath.row) >= courseInfos.size())
        return;
    LumoCourseDetailsOpener::pushDetailsOfCourse(*this, courseInfos[std::size_t(indexPath.row)]->courseId);
}
