// The start-up walk's part on the study tab's course page: each screen the page leads to is
// opened by tapping what a user taps, written once its answers and pictures have come, and left
// with the back button.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "course/page/LumoCourseViewController.h"
#include "course/page/LumoStudyModuleViewController.h"
#include "foundations/course/lists/LumoCourseStyleViewController.h"
#include "foundations/course/search/LumoCompetencyCourseViewController.h"
#include "foundations/course/search/LumoNewSearchViewController.h"
#include "foundations/details/LumoCourseDetailsViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Application.h"
#include "platform/kit/Control.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <initializer_list>

namespace demo_course_page {

LumoCourseViewController* coursePageIn(kit::ViewController* screen)
{
    if (!screen)
        return nullptr;
    if (auto* page = dynamic_cast<LumoCourseViewController*>(screen))
        return page;
    for (const auto& child : screen->childViewControllers())
        if (auto* page = coursePageIn(child.get()))
            return page;
    return nullptr;
}

kit::View* coursePageLabelOnScreen(const std::string& text, const kit::View* root)
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    kit::testing::Query query;
    query.text = text;
    for (kit::View* view : kit::testing::findAll(query, root ? root : window.get())) {
        const kit::Point centre = view->convertPointTo(view->bounds().center(), window.get());
        if (window->bounds().contains(centre) && kit::testing::isVisible(*view))
            return view;
    }
    return nullptr;
}

long coursePageSection(LumoCourseViewController& page, long long type)
{
    const auto& sections = page.sectionInfos();
    for (std::size_t index = 0; index < sections.size(); ++index)
        if (sections[index].type == type)
            return static_cast<long>(index);
    return -1;
}

kit::View* coursePageMoreOf(LumoCourseViewController& page, long section)
{
    auto* table = page.tableView().get();
    if (!table || section < 0)
        return nullptr;
    const kit::Rect header = table->rectForHeader(section);
    kit::testing::Query query;
    query.text = LumoLocalizedString::localized("更多");
    for (kit::View* view : kit::testing::findAll(query, table))
        if (header.contains(view->convertPointTo(view->bounds().center(), table))
            && coursePageLabelOnScreen(*query.text, view))
            return view;
    return nullptr;
}

void coursePageScrollTo(LumoCourseViewController& page, long section)
{
    auto* table = page.tableView().get();
    if (!table)
        return;
    double offset = 0;
    if (section >= 0) {
        const double most = std::max(0.0, table->contentSize().height - table->bounds().height());
        offset = std::min(table->rectForHeader(section).y(), most);
    }
    kit::testing::dragTo(*table, {0, offset});
    kit::testing::settle();
}

void swipeStudyPagesTo(kit::ScrollView& pages, double offsetX)
{
    const kit::Rect area = pages.bounds();
    kit::Point start = area.center();
    auto* window = pages.window();
    for (double y = area.y() + 20; window && y < area.y() + area.height() - 20; y += 10) {
        const kit::Point point{area.center().x, y};
        // Neither a control nor a strip that scrolls sideways (a banner) may lie under the finger.
        bool taken = false;
        for (kit::View* view = window->hitTest(pages.convertPointTo(point, window)); view && view != &pages;
             view = view->superview()) {
            const auto* strip = dynamic_cast<kit::ScrollView*>(view);
            taken = taken || dynamic_cast<kit::Control*>(view) != nullptr
                || (strip && strip->contentSize().width > strip->bounds().width());
        }
        if (!taken) {
            start = point;
            break;
        }
    }
    kit::testing::dragTo(pages, {offsetX, pages.contentOffset().y}, start);
}

} // namespace demo_course_page

using namespace demo_course_page;

namespace {

constexpr const char* kCoursePageNewestTitle = "安全生产法规解读";
constexpr const char* kCoursePageThemeTitle = "安全生产月专题";
constexpr const char* kCoursePageRankingWidget = "课程排行";
constexpr const char* kCoursePageSearchField = "搜索课程";
constexpr const char* kCoursePageCompetencyChild = "法规标准";

// The demo service's requests to any of the paths.
std::size_t coursePageRequests(const DemoService& service, std::initializer_list<const char*> paths)
{
    std::size_t count = 0;
    for (const char* path : paths)
        count += service.count(path);
    return count;
}

} // namespace

bool DemoStartup::coursePage()
{
    constexpr const char* kDetailsPath = "basicCourse/getCourseDetail";
    constexpr const char* kThemePath = "newTopical/getTopicCourseLs";
    constexpr const char* kMoreThemesPath = "newTopical/getMoreSuggestTopicalLs";
    constexpr const char* kCategoriesPath = "search/getCompetencyClassLs";
    constexpr const char* kCompetenciesPath = "search/getCompetencyLsByCompyClassId";
    constexpr const char* kCompetencyCoursesPath = "search/getCompetencyCourseInfo";
    constexpr const char* kColumnsPath = "newBasicCourse/getColumnLs";
    constexpr const char* kColumnCoursesPath = "newBasicCourse/getColumnCourseLs";

    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("course-page", "", false, "no tab bar");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto study = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    if (!study || study->viewControllers().empty())
        return step("course-page", "", false, "no study tab");
    study->popToRootViewController(false);
    kit::testing::settle();
    auto* module = dynamic_cast<LumoStudyModuleViewController*>(study->viewControllers().front().get());
    LumoCourseViewController* page = coursePageIn(study->viewControllers().front().get());
    if (!module || !page)
        return step("course-page", "", false, "the study tab shows no course page");

    // 1. At rest: everything the page asked for at its first load has come.
    const bool loaded = waitFor([page] {
        return !page->courseInfos.empty() && !page->themeInfos.empty() && !page->courseTaskInfos.empty();
    });
    coursePageScrollTo(*page, -1);
    kit::testing::settle();
    waited_ = service_->lastRequestTo("basicCourse/getCourseLs");
    notes_ = "Banner, shortcut widgets, task row and suggested themes from the demo's module configuration.";
    if (!step("course-page", "the study tab's course page at rest: banner, widgets, tasks and themes", loaded))
        return false;

    // 2. The newest courses.
    const long newest = coursePageSection(*page, LumoCourseViewController::CourseSection);
    coursePageScrollTo(*page, newest);
    kit::testing::settle();
    notes_ = "The page dragged until the newest courses' header reaches the top.";
    if (!step("course-page-newest", "the course page scrolled to the newest courses", newest >= 0
            && coursePageLabelOnScreen(kCoursePageNewestTitle) != nullptr, "no newest course on screen"))
        return false;

    // 3. A newest course's details.
    std::size_t asked = service_->count(kDetailsPath);
    if (auto* row = coursePageLabelOnScreen(kCoursePageNewestTitle))
        kit::testing::tap(*row);
    LumoCourseDetailsViewController* details = nullptr;
    const bool detailed = waitForRequest(kDetailsPath, asked + 1) && waitFor([&details, &study] {
        details = dynamic_cast<LumoCourseDetailsViewController*>(study->topViewController().get());
        return details && details->headerCell() != nullptr;
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the row of “") + kCoursePageNewestTitle + "”.";
    if (!step("course-page-details", "a newest course's details, pushed from the course page", detailed)
        || !coursePageBack(*study, 1, "course-page-details"))
        return false;

    // 4. The ranking widget.
    coursePageScrollTo(*page, -1);
    const std::size_t ranked = coursePageRequests(
        *service_, {"search/searchMorestCommentNum", "search/searchMorestFavoriteNum", "search/searchMorestAppraise"});
    if (auto* widget = coursePageLabelOnScreen(kCoursePageRankingWidget))
        kit::testing::tap(*widget);
    const bool ranking = waitFor([&] {
        return study->viewControllers().size() == 2
            && coursePageRequests(*service_,
                   {"search/searchMorestCommentNum", "search/searchMorestFavoriteNum", "search/searchMorestAppraise"})
            > ranked;
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("search/searchMorestCommentNum");
    notes_ = std::string("Opened by the “") + kCoursePageRankingWidget + "” widget.";
    if (!step("course-page-ranking", "the ranking widget: the course ranking page", ranking)
        || !coursePageBack(*study, 1, "course-page-ranking"))
        return false;

    // 5. A theme tile's details.
    coursePageScrollTo(*page, coursePageSection(*page, LumoCourseViewController::ThemeSection));
    asked = service_->count(kThemePath);
    if (auto* tile = coursePageLabelOnScreen(kCoursePageThemeTitle))
        kit::testing::tap(*tile);
    const bool theme = waitForRequest(kThemePath, asked + 1)
        && waitFor([&study] { return study->viewControllers().size() == 2; });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the theme tile “") + kCoursePageThemeTitle + "”.";
    if (!step("course-page-theme", "a suggested theme's details", theme)
        || !coursePageBack(*study, 1, "course-page-theme"))
        return false;

    // 6. The themes' "更多".
    asked = service_->count(kMoreThemesPath);
    if (auto* more = coursePageMoreOf(*page, coursePageSection(*page, LumoCourseViewController::ThemeSection)))
        kit::testing::tap(*more);
    const bool moreThemes = waitForRequest(kMoreThemesPath, asked + 1)
        && waitFor([&study] { return study->viewControllers().size() == 2; });
    kit::testing::settle();
    notes_ = "Opened by the suggested themes' “更多”.";
    if (!step("course-page-more-themes", "the suggested themes' “更多”: the more-themes list", moreThemes)
        || !coursePageBack(*study, 1, "course-page-more-themes"))
        return false;

    // 7. The competency search from the title field.
    const std::size_t categories = service_->count(kCategoriesPath);
    const std::size_t competencies = service_->count(kCompetenciesPath);
    if (auto* field = coursePageLabelOnScreen(kCoursePageSearchField))
        kit::testing::tap(*field);
    LumoNewSearchViewController* search = nullptr;
    const bool searched = waitForRequest(kCategoriesPath, categories + 1)
        && waitForRequest(kCompetenciesPath, competencies + 1) && waitFor([&search, &study] {
               search = dynamic_cast<LumoNewSearchViewController*>(study->topViewController().get());
               return search && !search->competencyInfos.empty();
           });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the title field “") + kCoursePageSearchField
        + "”: the categories menu and the first category's competencies with their children.";
    if (!step("competency-search", "the competency search page from the study tab's title field", searched))
        return false;

    // 8. A competency child's course list.
    asked = service_->count(kCompetencyCoursesPath);
    if (auto* child = coursePageLabelOnScreen(kCoursePageCompetencyChild))
        kit::testing::tap(*child);
    const bool listed = waitForRequest(kCompetencyCoursesPath, asked + 1) && waitFor([&study] {
        auto* list = dynamic_cast<LumoCompetencyCourseViewController*>(study->topViewController().get());
        return list && !list->courseInfos.empty();
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the competency “") + kCoursePageCompetencyChild + "”: “全部” and the children, the child chosen.";
    if (!step("competency-courses", "a competency's course list", listed) || !coursePageBack(*study, 2, "competency-courses")
        || !coursePageBack(*study, 1, "competency-courses"))
        return false;

    // 9. The newest courses' "更多".
    coursePageScrollTo(*page, newest);
    const std::size_t columns = service_->count(kColumnsPath);
    asked = service_->count(kColumnCoursesPath);
    if (auto* more = coursePageMoreOf(*page, newest))
        kit::testing::tap(*more);
    const bool styled = waitForRequest(kColumnsPath, columns + 1) && waitForRequest(kColumnCoursesPath, asked + 1)
        && waitFor([&study] {
               auto* list = dynamic_cast<LumoCourseStyleViewController*>(study->topViewController().get());
               return list && !list->courseInfos.empty();
           });
    kit::testing::settle();
    notes_ = "Opened by the newest courses' “更多”: the columns menu and the first column's courses.";
    const bool written = step("all-courses", std::string("the style list “") + LumoCourseViewController::kAllCoursesTitle
            + "” from the newest courses' “更多”", styled);
    if (!written || !coursePageBack(*study, 1, "all-courses"))
        return false;
    coursePageScrollTo(*page, -1);
    return true;
}

bool DemoStartup::coursePageBack(kit::NavigationController& study, std::size_t depth, const std::string& name)
{
    const auto top = study.topViewController();
    std::shared_ptr<kit::Button> back;
    if (top) {
        const auto& left = top->navigationItem().leftBarButtonItems();
        if (!left.empty())
            back = std::dynamic_pointer_cast<kit::Button>(left.back()->customView());
        // A screen with a search bar for its title is left with its "取消".
        if (!back)
            for (const auto& item : top->navigationItem().rightBarButtonItems())
                if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView());
                    button && kit::testing::findText(LumoLocalizedString::localized("取消"), button.get()))
                    back = button;
    }
    if (back)
        kit::testing::tap(*back);
    // The course details ask, as the back is tapped, before a course not yet learned is left:
    // "确定" leaves.
    kit::testing::settle();
    if (auto* details = dynamic_cast<LumoCourseDetailsViewController*>(top.get()))
        if (details->leaveAlert() && details->leaveAlert()->isVisible())
            kit::testing::tapText(LumoLocalizedString::localized("确定"));
    const bool gone = back && waitFor([&study, depth] { return study.viewControllers().size() == depth; });
    kit::testing::settle();
    if (!gone)
        steps_->fail(name + "-back", "back did not leave the screen");
    return gone;
}
