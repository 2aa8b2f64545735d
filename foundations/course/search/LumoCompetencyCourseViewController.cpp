/*
 * Shows the courses of one competency under a menu holding the competency itself and its children.
 * Opening the screen snapshots the caller's selection lists, builds the menu and requests the
 * first page for the chosen item. Switching items stores the rows and page number of the one being
 * left, then restores the new item's stored rows or requests them. Confirming hands the selection
 * lists on, while going back restores the snapshots. The menu is locked when a first page is
 * requested and unlocked by the answer, successful or not.
 */
#include "foundations/course/search/LumoCompetencyCourseViewController.h"

#include "foundations/course/search/LumoSearchViewController.h"

#include "api/LumoSharedRequestForSearch.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <utility>

namespace {

// The competency list opened by name: {"competencyInfo": a competency dictionary with its
// children, "index": the item to open on}.
std::shared_ptr<kit::ViewController> makeCompetencyCourseScreen(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    const foundation::Json dictionary = reader["competencyInfo"].json();
    // Without a competency dictionary there is nothing to build a menu from, so no screen is made.
    if (!dictionary.is_object())
        return nullptr;
    auto competency = LumoSearchCompetencyInfo::initWithDictionary(dictionary);
    return LumoCompetencyCourseViewController::initWithCompetencyId(competency->competencyId,
        competency->competencyName, competency, static_cast<long>(reader["index"].integerValue()));
}

const bool lumoCompetencyCourseViewControllerRegistered = [] {
    foundation::registerClasses<LumoCompetencyCourseViewController>();
    LumoScreenMakers::setScreenMaker("LumoCompetencyCourseViewController", makeCompetencyCourseScreen);
    return true;
}();

// Cache entries are keyed by the integer value of the id, so two menu items with the same id would
// share one entry.
long long competencyCourseCacheKey(const foundation::Number& id) { return id.integerValue(); }

} // namespace

// The id argument is ignored; the ids used for requests come from competencyInfo. The copy matters
// because queryColumnInfos inserts an entry into its child list, which would otherwise appear in
// the caller's record.
std::shared_ptr<LumoCompetencyCourseViewController> LumoCompetencyCourseViewController::initWithCompetencyId(
    const foundation::Number&, const foundation::Text& competencyName,
    const std::shared_ptr<LumoSearchCompetencyInfo>& competencyInfo, long index)
{
    auto screen = std::make_shared<LumoCompetencyCourseViewController>();
    screen->index = index;
    screen->competencyName = competencyName;
    screen->competencyInfo = competencyInfo ? competencyInfo->copyWithZone() : nullptr;
    return screen;
}

void LumoCompetencyCourseViewController::viewDidLoad()
{
    (void)lumoCompetencyCourseViewControllerRegistered;
    LumoBaseCourseViewController::viewDidLoad();
    setTitle(competencyName.str());
    // These are copies of the contents, not of the pointers, so goBack can undo whatever is
    // changed in the lists while the screen is open.
    infosAtOpen_ = infos ? *infos : CourseList{};
    infosRemoveAtOpen_ = infosRemove ? *infosRemove : CourseList{};
    courseInfoCache.clear();
    queryColumnInfos();
}

void LumoCompetencyCourseViewController::queryColumnInfos()
{
    columnInfos = LumoSearchCompetencyInfo::List{};
    LumoScrollMenuView::MenuInfos items;
    if (competencyInfo) {
        // The extra first item carries the parent's id, so choosing it requests the parent's
        // courses. A parent 7 with children 8 and 9 gives items 7, 8 and 9, and index 2 opens 9.
        auto all = std::make_shared<LumoSearchCompetencyInfo>();
        all->competencyName = kAllTitle;
        all->competencyId = competencyInfo->competencyId;
        competencyInfo->subCompetencyInfos.insert(competencyInfo->subCompetencyInfos.begin(), all);
        for (const auto& competency : competencyInfo->subCompetencyInfos) {
            if (!competency)
                continue;
            columnInfos->push_back(competency);
            auto item = std::make_shared<LumoScrollMenuInfo>();
            item->name = competency->competencyName;
            item->object = competency;
            items.push_back(std::move(item));
        }
    }
    // The openers pass 0 to the number of children; anything else opens "全部".
    if (index < 0 || index >= static_cast<long>(columnInfos->size()))
        index = 0;
    const double width = kit::Screen::main().size().width;
    // An empty list also leaves index at 0, so this check has to come before the subscript.
    if (!columnInfos->empty()) {
        columnId = (*columnInfos)[static_cast<std::size_t>(index)]->competencyId;
        tableView()->setTableHeaderView(std::make_shared<kit::View>(kit::Rect(0, 0, width, kSpacingHeight)));
    } else {
        successResultWithJson(foundation::Json::object(), false);
    }

    columnMenuView = LumoScrollMenuView::initWithColumnInfos(std::move(items));
    columnMenuView->setFrame(kit::Rect({0, 0}, columnMenuView->frame().size));
    columnMenuView->setType(kMenuType);
    columnMenuView->setMenuDelegate(std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(shared_from_this()));
    columnMenuView->selectButtonAtIndex(index);
    view()->addSubview(columnMenuView);
    const double menuHeight = columnMenuView->frame().height();
    kit::Rect table = tableView()->frame();
    // Moves the table below the menu and keeps its bottom edge in place: with a menu 40 high, a
    // table at 0 with height 600 becomes one at 40 with height 560.
    table.origin.y += menuHeight;
    table.size.height -= menuHeight;
    tableView()->setFrame(table);

    // Leaves before the menu is locked, since with no items no request would follow to unlock it.
    if (columnInfos->empty())
        return;
    setMenuTouch(false);
    queryDataSourceIsLoadMore(false);
}

void LumoCompetencyCourseViewController::setMenuTouch(bool on)
{
    if (columnMenuView)
        columnMenuView->setCanTouch(on);
}

void LumoCompetencyCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The list base's own first load comes from its start-up queue; the menu set-up asks for
    // the first page itself, and all list state belongs to the main thread.
    if (!foundation::RunLoop::isMainThread() || !columnInfos)
        return;
    if (competencyHeaderView)
        return;
    if (columnInfos->empty()) {
        successResultWithJson(foundation::Json::object(), isLoadMore);
        return;
    }
    // A weak pointer keeps a pending request from holding the screen alive after it is closed.
    std::weak_ptr<LumoCompetencyCourseViewController> weak
        = std::dynamic_pointer_cast<LumoCompetencyCourseViewController>(shared_from_this());
    // The id is copied when the request is made, so a later change of columnId does not alter
    // which competency this request asks for.
    queryPage(isLoadMore, [weak, id = columnId](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForSearch::GetCompetencyCourseListWithCompetencyId(
            foundation::Value(id), page,
            [weak, done = std::move(success)](const foundation::Json& answer) {
                // Both callbacks unlock the menu before passing the result on; leaving it out of
                // either one would keep the menu locked after that outcome.
                if (auto screen = weak.lock())
                    screen->setMenuTouch(true);
                done(answer);
            },
            [weak, failed = std::move(failure)](const net::Error& error, bool reachable) {
                if (auto screen = weak.lock())
                    screen->setMenuTouch(true);
                failed(error, reachable);
            });
    });
}

void LumoCompetencyCourseViewController::clickMenuButton(
    kit::Button&, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo)
{
    // The item left keeps what it showed and how far it was paged.
    courseInfoCache[competencyCourseCacheKey(columnId)] = StoredRows{courseInfos, pageNumber()};
    if (type == static_cast<unsigned long>(kMenuType)) {
        if (auto competency = std::dynamic_pointer_cast<LumoSearchCompetencyInfo>(menuInfo ? menuInfo->object : nullptr))
            columnId = competency->competencyId;
    }
    courseInfos.clear();
    tableView()->reloadData();
    // The item being left was stored above, so tapping the current item again finds its own entry
    // and redraws without a request.
    const auto stored = courseInfoCache.find(competencyCourseCacheKey(columnId));
    if (stored != courseInfoCache.end()) {
        courseInfos = stored->second.rows;
        // The page number returns together with the rows, so paging goes on where it stopped: an
        // item left at page 2 is back at page 2, not at the page of the item just left.
        setPageNumber(stored->second.pageNumber);
        tableView()->reloadData();
        dealWithDataSource(courseInfos, false);
        return;
    }
    // Locked only on this path; restored rows need no answer that could unlock it again.
    setMenuTouch(false);
    if (auto footer = tableView()->tableFooterView())
        footer->setHidden(true);
    requestForTheFirstTime();
}

void LumoCompetencyCourseViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kConfirmBarButtonType || courseCellType != 1)
        return;
    // Missing lists are passed as empty ones, so the shared confirm step gets a value for both.
    LumoSearchViewController::confirmChoice(
        *this, coursesType, infos ? *infos : CourseList{}, infosRemove ? *infosRemove : CourseList{});
}

void LumoCompetencyCourseViewController::clickBackBarButtonItem(kit::Button&) { goBack(); }

void LumoCompetencyCourseViewController::goBack()
{
    // Writes the opening contents back through the pointers, dropping choices made here.
    // Confirming does not pass through this method, so this restore is not applied there.
    if (infos)
        *infos = infosAtOpen_;
    if (infosRemove)
        *infosRemove = infosRemoveAtOpen_;
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
