/*
 * Builds the JSON answers that the course page reads and prepares the state in which a test can
 * open it. The builders nest: functions and attributes form the page's function list, which is
 * wrapped as a module reply and handed to the shared configuration, while courses, themes and
 * banners become answers of the fake service. SetUp installs a full set of defaults, and a test
 * overrides single answers or the modules before it makes its page. A page is then shown with
 * open, which returns after the first courses have arrived and the remaining work has settled. The
 * user, the configuration, the reachability and the banner opener are shared state, so the order
 * in SetUp and the resets in TearDown matter.
 */
#pragma once

// The fixture of the study tab's and the course page's tests: a signed-in user, a module
// configuration with the study module's functions, and the service's answers for the page.
#include "tests/login/LoginTest.h"

#include "course/page/LumoCourseViewController.h"

#include "foundations/activity/LumoCourseActivityOpener.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

#include "platform/net/Reachability.h"

#include <string>
#include <vector>

namespace coursepagetest {

using foundation::Json;
using testsupport::Reply;

// The same constants register the answers and look up the recorded requests, so a test that counts
// or inspects requests can't drift from the path that was answered.
inline constexpr const char* kBannerPath = "basicCourse/getActivityLs";
inline constexpr const char* kThemesPath = "newTopical/getSuggestTopicalLs";
inline constexpr const char* kTasksPath = "task/getTasks";
inline constexpr const char* kCoursesPath = "basicCourse/getCourseLs";
inline constexpr const char* kAwardPath = "awardActivityManage/getAwardOfLogin";

// Children have the same shape as their parent, so calls can be nested to build a tree. Both lists
// default to empty arrays, not null, so the keys are present in each entry.
inline Json function(const std::string& code, const std::string& name, Json children = Json::array(),
    Json attributes = Json::array())
{
    return {{"itemCode", code}, {"itemName", name}, {"subPageItemConfigs", std::move(children)},
        {"attributes", std::move(attributes)}};
}

inline Json attribute(const std::string& code, const std::string& value)
{
    return {{"attrCode", code}, {"attrValue", value}};
}

// The course page's functions: banner, eight widgets (one the registry does not accept),
// tasks, themes and newest courses.
inline Json allCoursePageFunctions()
{
    // The order matters, because tests address widgets by index. The unknown code stands third and
    // is dropped, which moves the library widget from index 3 to index 2 in the page's list and
    // leaves seven.
    Json widgets = Json::array();
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH", "课程排行",
        Json::array(), Json::array({attribute("STUDY_COURSE_PAGE_SHOTCUT_ICON", "icon-kcph.png")})));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_KCXS", "课程形式", Json::array(),
        Json::array({attribute("REQUEST_PARAM", "x")})));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_UNKNOWN", "未知"));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG", "图书馆", Json::array(),
        Json::array({attribute("REQUEST_PARAM", "y")})));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT", "主题"));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "栏目"));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG", "能力"));
    widgets.push_back(function("FUN_STUDY_COURSE_PAGE_SHOTCUT_CP", "测评"));
    return Json::array({function("FUN_STUDY_COURSE_PAGE_BANNER", "轮播"),
        function("FUN_STUDY_COURSE_PAGE_SHOTCUT", "快捷入口", widgets), function("FUN_STUDY_COURSE_PAGE_MY_TASK", "我的任务"),
        function("FUN_STUDY_COURSE_PAGE_SUGGEST", "推荐主题"), function("FUN_STUDY_COURSE_PAGE_NEW", "最新课程")});
}

// The module configuration answer: the study module with the course page and its functions.
inline Json studyModules(Json pageFunctions)
{
    Json page = {{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"}, {"pageName", "课程"},
        {"modulePageItemConfgs", std::move(pageFunctions)}};
    return {{"flag", true},
        {"result", Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"},
                       {"modulePageConfgs", Json::array({page})}}})}};
}

// Ids run on from first, so an id tells its page and row: courses(200, 6) gives 200 to 205.
inline Json courses(long long first, int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"courseId", first + i}, {"title", "课程" + std::to_string(first + i)},
            {"description", "课程简介"}, {"pubTime", 1700000000000LL}});
    return {{"flag", true}, {"result", rows}};
}

// The size is passed apart from the count, so an answer can claim more themes than it carries, as
// themes(1, 9) does.
inline Json themes(int count, long long size)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"topicalId", 500 + i}, {"title", "主题" + std::to_string(i)}, {"courseNum", i}});
    return {{"flag", true}, {"size", size}, {"result", rows}};
}

// The target type and id grow with the index: the banner at index 3 has type 4 and target 3004.
// One list of six therefore covers types 1 to 6.
inline Json banners(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", i + 1}, {"title", "活动" + std::to_string(i + 1)}, {"imageUrl", ""},
            {"objType", i + 1}, {"objId", 3001 + i}, {"activityUrl", "about:blank"}, {"bigIcon", ""}});
    return {{"flag", true}, {"result", rows}};
}

class CoursePageTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        // The offline copies are kept in the organisation's database.
        chooseOrganisation(9);
        // Comes after the organisation is chosen, as the database to set up is that
        // organisation's.
        AppDelegateManager::shareInstance().setupDB();
        useModules(allCoursePageFunctions());
        service.on("GET", kBannerPath, Reply::json(banners(2)));
        service.on("GET", kThemesPath, Reply::json(themes(7, 7)));
        service.on("GET", kTasksPath,
            Reply::json({{"flag", true}, {"result", Json::array({{{"id", 1}, {"title", "完成安全培训"}}})}}));
        // Answers by the page asked for: page 1 gives ids 100 to 105, page 2 gives 200 to 205. A
        // request without a numeric pageNum would make stoll throw.
        service.on("GET", kCoursesPath, [](const testsupport::RecordedRequest& request) {
            const long long page = std::stoll(request.param("pageNum"));
            return Reply::json(courses(page * 100, 6));
        });
        // A successful answer with a null result means no award activity, so the lottery board
        // stays away unless a test replaces this.
        service.on("GET", kAwardPath, Reply::json({{"flag", true}, {"result", nullptr}}));
    }

    // Undoes what a test may have set on shared objects. The banner opener in particular may hold
    // references to a test's local variables, which are gone once the test body ends.
    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        LumoCourseActivityOpener::setBannerOpener(nullptr);
        LoginTest::TearDown();
    }

    // Replaces the shared configuration. Call it before making a page, as the tests here do, so
    // that the page is built from the new functions.
    static void useModules(Json pageFunctions)
    {
        LumoConfig::sharedConfig().receiveModuleReply(studyModules(std::move(pageFunctions)));
    }

    // The page at the root of a navigation stack, after its first answers.
    std::shared_ptr<LumoBaseNavigationController> open(
        const std::shared_ptr<LumoCourseViewController>& page, kit::Size size = {375, 667})
    {
        auto navigation = present(page, size);
        // Waits for courses, so it suits only tests whose course answer has rows. The expectation
        // doesn't abort: on a timeout the test is marked failed but still goes on.
        EXPECT_TRUE(runUntil([&] { return !page->courseInfos.empty(); }));
        // The other sections answer in any order.
        kit::testing::settle();
        return navigation;
    }
};

} // namespace coursepagetest
