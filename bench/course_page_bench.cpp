// The competency search page at 375x667: the category menu over 30 competencies of 10 children
// each (a title row and a body row of icon buttons per competency, made by the page itself),
// moved by one scroll step, laid out and drawn. The goal: one step under one 120 Hz frame
// (8.3 ms).
//
// The course page at 375x667 likewise: a banner of three activities, a grid of 12 widgets, 4
// suggested themes and 100 newest courses, the rows made by the page itself.
#include "course/page/LumoCourseViewController.h"
#include "foundations/course/search/LumoNewSearchViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"

#include "ui/lists/LumoScrollMenuView.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include "bench/ScrollSteps.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kCompetencies = 30;
constexpr int kChildren = 10;
constexpr int kCategories = 8;
constexpr double kStep = 37; // points per scroll step
const kit::Size kScreen{375, 667};

// Competencies as the page gets them; no icon addresses, so buttons show their placeholders
// and no download starts.
LumoSearchCompetencyInfo::List competencies()
{
    foundation::Json list = foundation::Json::array();
    for (int i = 0; i < kCompetencies; ++i) {
        foundation::Json children = foundation::Json::array();
        for (int c = 0; c < kChildren; ++c)
            children.push_back({{"competencyId", i * 100 + c}, {"competencyName", "子能力 " + std::to_string(c) + " 倾听与表达"}});
        list.push_back({{"competencyId", i}, {"competencyName", "通用能力 " + std::to_string(i)},
            {"subCompetency4SearchLs", children}});
    }
    return LumoSearchCompetencyInfo::listWithArray(list);
}

void CompetencyPageScrollStep(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    // The page serves its own table's rows; its view is never loaded, so nothing is requested.
    auto page = std::make_shared<LumoNewSearchViewController>();
    page->competencyInfos = competencies();

    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    LumoScrollMenuView::MenuInfos items;
    for (int i = 0; i < kCategories; ++i) {
        auto item = std::make_shared<LumoScrollMenuInfo>();
        item->name = "类别" + std::to_string(i);
        items.push_back(std::move(item));
    }
    auto menu = LumoScrollMenuView::initWithColumnInfos(std::move(items));
    screen->addSubview(menu);
    const double menuHeight = menu->frame().height();
    auto table = std::make_shared<kit::TableView>(
        kit::Rect{0, menuHeight, kScreen.width, kScreen.height - menuHeight}, kit::TableViewStyle::Grouped);
    table->setDelegate(page);
    table->setDataSource(page);
    screen->addSubview(table);
    table->reloadData();
    runScrollSteps(state, *screen, *table, context, kStep);
    if (table->numberOfSections() != kCompetencies)
        state.SkipWithError("the table does not hold 30 competencies");
}
BENCHMARK(CompetencyPageScrollStep)->Unit(benchmark::kMillisecond);

constexpr int kCourses = 100;
constexpr int kThemes = 4;
constexpr int kBanners = 3;

// Twelve widget codes the registry accepts, no icons, so the buttons show their placeholders.
foundation::Json coursePageFunctions()
{
    foundation::Json widgets = foundation::Json::array();
    for (const char* code : {"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT",
             "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCXS", "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH",
             "FUN_STUDY_COURSE_PAGE_SHOTCUT_CP", "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG",
             "FUN_STUDY_COURSE_PAGE_SHOTCUT_COMMUNITY", "FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME",
             "FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG", "FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB",
             "FUN_STUDY_COURSE_PAGE_SHOTCUT_GKK", "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD"})
        widgets.push_back({{"itemCode", code}, {"itemName", "快捷入口"}});
    foundation::Json functions = foundation::Json::array();
    functions.push_back({{"itemCode", "FUN_STUDY_COURSE_PAGE_BANNER"}, {"itemName", "轮播"}});
    functions.push_back(
        {{"itemCode", "FUN_STUDY_COURSE_PAGE_SHOTCUT"}, {"itemName", "快捷入口"}, {"subPageItemConfigs", widgets}});
    functions.push_back({{"itemCode", "FUN_STUDY_COURSE_PAGE_SUGGEST"}, {"itemName", "推荐主题"}});
    functions.push_back({{"itemCode", "FUN_STUDY_COURSE_PAGE_NEW"}, {"itemName", "最新课程"}});
    foundation::Json page = {{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"}, {"pageName", "课程"},
        {"modulePageItemConfgs", functions}};
    return foundation::Json::array(
        {{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"modulePageConfgs", foundation::Json::array({page})}}});
}

foundation::Json coursePageList(int count, const std::function<foundation::Json(int)>& row)
{
    foundation::Json rows = foundation::Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(row(i));
    return {{"flag", true}, {"size", count}, {"result", rows}};
}

void CoursePageScrollStep(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    graphics::BitmapContext context(kScreen, 2);
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(coursePageFunctions()));
    // The page serves its own table's rows; its view is never loaded, so nothing is requested.
    auto page = std::make_shared<LumoCourseViewController>();
    page->afterGetActivityListJson(coursePageList(kBanners, [](int i) {
        return foundation::Json{{"id", i}, {"title", "活动"}, {"imageUrl", ""}, {"objType", 1}};
    }));
    page->afterGetSuggestThemeListJson(coursePageList(kThemes, [](int i) {
        return foundation::Json{{"topicalId", i}, {"title", "主题 " + std::to_string(i)}, {"courseNum", i}};
    }));
    page->parseResultWithJson(coursePageList(kCourses,
                                  [](int i) {
                                      return foundation::Json{{"courseId", i},
                                          {"title", "高效沟通的七个习惯 第" + std::to_string(i) + "讲"},
                                          {"description", "在工作中如何清楚地表达自己的想法，并且让同事愿意倾听、理解和配合。"},
                                          {"commentNum", i}, {"pubTime", 1700000000000LL}};
                                  }),
        false);

    auto screen = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    auto table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, kScreen}, kit::TableViewStyle::Grouped);
    table->setDelegate(page);
    table->setDataSource(page);
    table->setTableHeaderView(page->bannerView());
    screen->addSubview(table);
    table->reloadData();
    runScrollSteps(state, *screen, *table, context, kStep);
    if (!page->bannerView() || page->widgetInfos().size() != 12 || table->numberOfSections() != 3
        || table->numberOfRows(2) != kCourses)
        state.SkipWithError("the page does not hold its banner, 12 widgets and 100 courses");
    LumoConfig::sharedConfig().setAppConfig(nullptr);
}
BENCHMARK(CoursePageScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
