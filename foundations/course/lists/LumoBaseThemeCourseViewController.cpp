/*
 * Lists courses with optional ranking badges and groups three such rankings as pages. Each
 * ranking's viewDidLoad runs the base set-up, then setUpRanking stores the style that cellForRow
 * later reads; its query method only names the request to page through. Results pass through
 * parseResultWithJson into `courseInfos`, which supplies row count, cells, heights and taps. The
 * paging container holds no courses itself and refers to its pages by class name.
 */
#include "foundations/course/lists/LumoBaseThemeCourseViewController.h"

#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/lists/LumoThemeCourseCell.h"

#include "api/LumoSharedRequestForSearch.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"

namespace {

// The page configs in LumoCourseRankingViewController name three of these classes by string, so a
// renamed class must be changed there too.
const bool lumoBaseThemeCourseViewControllerRegistered = (foundation::registerClasses<LumoBaseThemeCourseViewController,
                             LumoMostCommentCourseViewController, LumoMostFavoriteCourseViewController,
                             LumoMostAppraiseCourseViewController, LumoCourseRankingViewController>(),
    true);

} // namespace

void LumoBaseThemeCourseViewController::viewDidLoad()
{
    (void)lumoBaseThemeCourseViewControllerRegistered;
    // Set first so that the base viewDidLoad already sees both flags.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
}

// cellForRow reads these fields when it builds a row, so rows built earlier keep their look until
// the table is reloaded.
void LumoBaseThemeCourseViewController::setUpRanking(const char* title, unsigned long style)
{
    cellStyle = style;
    setTitle(title);
    showsRanking = true;
}

void LumoBaseThemeCourseViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The factory itself serves as the converter: unlike in the picker list, no course needs a
    // mark after parsing.
    takePage(json, isLoadMore, courseInfos, LumoCourseInfo::initWithDictionary);
}

long LumoBaseThemeCourseViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(courseInfos.size());
}

std::shared_ptr<kit::TableViewCell> LumoBaseThemeCourseViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= courseInfos.size())
        return std::make_shared<kit::TableViewCell>();
    // A new row for every index: its parts are made for that course only.
    return showsRanking ? LumoThemeCourseCell::initWithCourseInfo(courseInfos[row], indexPath.row, cellStyle)
                        : LumoThemeCourseCell::initWithCourseInfo(courseInfos[row]);
}

std::optional<double> LumoBaseThemeCourseViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // With 10 courses, index 9 gives 9 + 1 == 10 and gets 87.5; the addition also avoids the wrap
    // of size() - 1 on an empty list.
    return static_cast<std::size_t>(indexPath.row) + 1 == courseInfos.size() ? kLastRowHeight
                                                                             : LumoThemeCourseCell::kHeight;
}

void LumoBaseThemeCourseViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= courseInfos.size())
        return;
    LumoCourseDetailsOpener::pushDetailsOfCourse(*this, courseInfos[row]->courseId);
}

void LumoMostCommentCourseViewController::viewDidLoad()
{
    LumoBaseThemeCourseViewController::viewDidLoad();
    setUpRanking("评论最多", 1);
}

void LumoMostCommentCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Only the request's address is passed, so the three rankings share queryPage for their
    // paging.
    queryPage(isLoadMore, &LumoSharedRequestForSearch::GetMostCommentCourseListWithPageNumber);
}

void LumoMostFavoriteCourseViewController::viewDidLoad()
{
    LumoBaseThemeCourseViewController::viewDidLoad();
    // Style 2 goes on to LumoThemeCourseCell through cellForRow and has to match the numbering of
    // cellStyle.
    setUpRanking("收藏最多", 2);
}

void LumoMostFavoriteCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, &LumoSharedRequestForSearch::GetMostFavoriteCourseListWithPageNumber);
}

void LumoMostAppraiseCourseViewController::viewDidLoad()
{
    LumoBaseThemeCourseViewController::viewDidLoad();
    setUpRanking("点赞最多", 3);
}

void LumoMostAppraiseCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, &LumoSharedRequestForSearch::GetMostAppraiseCourseListWithPageNumber);
}

void LumoCourseRankingViewController::viewDidLoad()
{
    // The configs, segment width and padding are all in place before the base viewDidLoad runs at
    // the end.
    setViewControllerConfigs(foundation::Json::array({
        LumoPageFactory::pageConfig("LumoMostCommentCourseViewController", "评论榜", "FUN_CONFIG_COMMENTCOURSE"),
        LumoPageFactory::pageConfig("LumoMostFavoriteCourseViewController", "收藏榜", "FUN_CONFIG_FAVORITECOURSE"),
        LumoPageFactory::pageConfig("LumoMostAppraiseCourseViewController", "点赞榜", "FUN_CONFIG_APPRAISECOURSE"),
    }));
    setHidesTabbar(true);
    setSegmentedControlWidth(kSegmentWidth);
    setSegmentPadding(0);
    LumoSegmentedPageViewController::viewDidLoad();
}
