// The class lists against the fake service: the class page's two lists and the search results
// with their paths and parameters, the rows with their 9-point gaps, my classes' offline copy
// (shown only for a first page that fails without network, never by all classes), a failed
// further page asked for again by the next pull, the refresh notifications, a tap opening the
// detail (joined) or the introduction (anything else), the module's search item and the search
// maker, and a snapshot of the list.
#include "tests/training/ClassTest.h"

#include "training/LumoAllManageClassViewController.h"
#include "training/LumoMainManageClassViewController.h"
#include "training/LumoManageClassCell.h"
#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassModuleViewController.h"
#include "training/LumoManageClassSearchDetailsViewController.h"
#include "training/LumoManageClassSearchViewController.h"
#include "training/LumoMyManageClassViewController.h"
#include "training/LumoTrainingStartup.h"

#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/text/SearchBar.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

namespace classtest {
namespace {

namespace driver = kit::testing;

// The tests here register pages for the paths, open the class page or the search, and wait with
// settleUntil until the rows or the request count show that the answer was handled. Waiting on a
// request count alone proves just that the request arrived, which is why some tests drain
// afterwards.
class ClassListTest : public ClassTest {
protected:
    // Answers page n of a path with pages[path][n - 1] (an empty list past the last page).
    void servePages(const std::string& path, std::vector<Json> pages)
    {
        // The pages are captured by value because the handler is called long after servePages
        // returns. Page 1 reads pages[0]; with one page stored, page 2 gives 1 < 1 and so an empty
        // list. Page 0 would wrap round to a huge index and get an empty list too. A request
        // without a page number makes stoll throw.
        service.on("GET", path, [pages](const testsupport::RecordedRequest& request) {
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            return testsupport::Reply::json(listAnswer(page - 1 < pages.size() ? pages[page - 1] : Json::array()));
        });
    }

    // The navigation controller is kept in the fixture so the page stays on screen for the test.
    // The list heights checked below follow from the 375 by 667 size.
    std::shared_ptr<LumoMainManageClassViewController> openPage()
    {
        auto page = std::make_shared<LumoMainManageClassViewController>();
        navigation_ = present(page, {375, 667});
        return page;
    }

    // Index 0 is my classes and 1 is all classes. A wrong index or another kind of controller
    // throws here, at() for the first and the reference cast for the second, so callers need no
    // null check.
    static LumoBaseManageClassViewController& list(LumoMainManageClassViewController& page, std::size_t index)
    {
        return dynamic_cast<LumoBaseManageClassViewController&>(*page.viewControllers().at(index));
    }

    // Gives the page numbers in the order of the requests, so one ElementsAre shows skipped,
    // repeated and restarted pages alike.
    std::vector<std::string> pagesAsked(const std::string& path) const
    {
        std::vector<std::string> pages;
        for (const auto& request : service.requests(path))
            pages.push_back(request.param("page"));
        return pages;
    }

    // A list without its indicator does not count as idle. Otherwise a wait could end before the
    // list had begun to load.
    bool idle(LumoBaseManageClassViewController& list)
    {
        return list.activityIndicatorView() && !list.activityIndicatorView()->isAnimating();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassListTest, TheClassPageListsMyClassesAndAllClassesWithTheirParameters)
{
    // The two lists get different numbers of rows and different ids, so an answer that landed in
    // the wrong list would show.
    servePages(kMinePath, {classes(1, 3)});
    servePages(kAllPath, {classes(100, 2, 0)});
    auto page = openPage();
    EXPECT_THAT(page->segmentedItems(), testing::ElementsAre("我的班级", "所有班级"));
    auto& mine = list(*page, 0);
    auto& all = list(*page, 1);
    EXPECT_NE(dynamic_cast<LumoMyManageClassViewController*>(&mine), nullptr);
    EXPECT_NE(dynamic_cast<LumoAllManageClassViewController*>(&all), nullptr);
    EXPECT_EQ(mine.type, 1u);
    EXPECT_EQ(all.type, 2u);
    // Both lists load when the page opens, without a tap on the second segment.
    ASSERT_TRUE(settleUntil([&] { return mine.classInfos.size() == 3 && all.classInfos.size() == 2; }));

    const auto mineRequest = service.requests(kMinePath).at(0);
    EXPECT_EQ(mineRequest.method, "GET");
    EXPECT_EQ(mineRequest.param("userId"), "7");
    EXPECT_EQ(mineRequest.param("page"), "1");
    // The raw query is searched because param() gives an empty string for a missing parameter,
    // which would look the same as one sent empty.
    EXPECT_EQ(mineRequest.query.find("pageSize"), std::string::npos) << "the server's page size applies";
    const auto allRequest = service.requests(kAllPath).at(0);
    EXPECT_EQ(allRequest.param("companyId"), "9");
    EXPECT_EQ(allRequest.param("userId"), "7");
    EXPECT_EQ(allRequest.param("page"), "1");
    EXPECT_EQ(allRequest.query.find("pageSize"), std::string::npos);

    // The whole answer is kept, not just its rows, so reading the copy back can go the same way as
    // reading a reply.
    EXPECT_EQ(LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode("MODEL_CONFIG_COMPANY_CLASS_PAGE"),
        listAnswer(classes(1, 3))) << "my classes keep their first page";
    // 667 less 64, 49 and 56 leaves 498 points. The search results, which have neither tabs nor
    // segments, lose just the 64.
    EXPECT_EQ(mine.tableView()->frame().height(), 667 - 64 - 49 - 56) << "a tab root under the segments";
    EXPECT_EQ(mine.tableView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));

    // Rows: 155-point cards, a 9-point gap below all but the last.
    auto& table = *mine.tableView();
    EXPECT_EQ(mine.numberOfRows(table, 0), 3);
    // The gap belongs to the row's height: 155 + 9 = 164 for the first two, and 155 for the last,
    // which has nothing below it.
    EXPECT_EQ(mine.heightForRow(table, {0, 0}), 164);
    EXPECT_EQ(mine.heightForRow(table, {0, 1}), 164);
    EXPECT_EQ(mine.heightForRow(table, {0, 2}), 155);
    EXPECT_NE(std::dynamic_pointer_cast<LumoManageClassCell>(mine.cellForRow(table, {0, 0})), nullptr);
    EXPECT_EQ(mine.classInfos[0]->status, 1u) << "the status is worked out for the row";
}

TEST_F(ClassListTest, AFailedFurtherPageIsAskedForAgainByTheNextPull)
{
    servePages(kAllPath, {classes(1, 10)});
    // The other list loads as well, so it gets an empty page to keep it out of the way.
    service.on("GET", kMinePath, testsupport::Reply::json(listAnswer(Json::array())));
    auto page = openPage();
    auto& all = list(*page, 1);
    ASSERT_TRUE(settleUntil([&] { return all.classInfos.size() == 10; }));

    // Counts down in the handler: 1 > 0 fails the first request, then 0 > 0 is false and later
    // requests succeed.
    int failures = 1;
    // The handler is replaced after page 1 has loaded, so the failure falls on page 2.
    service.on("GET", kAllPath, [&failures](const testsupport::RecordedRequest& request) {
        if (failures-- > 0)
            return testsupport::Reply::withStatus(500);
        // The ids show which page was served: page 2 starts at 200 and page 3 would start at 300,
        // so row 10 below proves that page 2 was added.
        return testsupport::Reply::json(listAnswer(classes(std::stoll(request.param("page")) * 100, 4)));
    });
    all.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return service.count(kAllPath) == 2; }));
    // The count reaches 2 when the request arrives. The drain gives the list time to handle the
    // failure before the next checks.
    drain();
    EXPECT_EQ(all.classInfos.size(), 10u) << "the rows stay";
    // The page number moves on only with a page that loaded; had it gone to 2 here, the next pull
    // would ask for page 3 and those rows would be missing.
    EXPECT_EQ(all.pageNumber(), 1);

    all.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return all.classInfos.size() == 14; }));
    EXPECT_THAT(pagesAsked(kAllPath), testing::ElementsAre("1", "2", "2")) << "no page is skipped";
    EXPECT_EQ(all.classInfos[10]->id.integerValue(), 200);
}

TEST_F(ClassListTest, OnlyMyClassesShowTheirOfflineCopyWhenTheNetworkIsUnreachable)
{
    struct Case {
        const char* name;
        bool reachable;
        // The user signed in when the copy was stored; 0 for none stored.
        long long storedBy;
        std::size_t mineRows;
    };
    // Both services fail in each case, so what decides is whether the network is reachable and
    // whose copy is stored. Only the second case has both in its favour and shows the 4 stored
    // rows.
    const std::vector<Case> cases = {
        {"server failure, network up", true, 7, 0},
        {"no network, a stored copy", false, 7, 4},
        {"no network, nothing stored", false, 0, 0},
        {"no network, another user's copy", false, 7 + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes copies left by the case before; otherwise "nothing stored" would find one.
        AppDelegateManager::shareInstance().cleanJSONList();
        if (c.storedBy != 0) {
            // A copy is stored for the user signed in at that moment, so the id is switched for
            // the insert and set back to 7 before the page opens. In the last case user 8 stores
            // it and user 7 must not see it.
            LoginResultInfo::sharedLoginResult()->userId = c.storedBy;
            AppDelegateManager::shareInstance().insertJSONDataWithJson(
                listAnswer(classes(60, 4)), 0, LumoMyManageClassViewController::kFunctionCode);
            LoginResultInfo::sharedLoginResult()->userId = 7;
        }
        service.on("GET", kMinePath, testsupport::Reply::withStatus(500));
        service.on("GET", kAllPath, testsupport::Reply::withStatus(500));
        // Has to be set before the page opens, because the first load starts with it.
        if (!c.reachable)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        auto page = openPage();
        auto& mine = list(*page, 0);
        auto& all = list(*page, 1);
        // Most cases end without rows, so the wait is for the indicators to stop rather than for a
        // number of rows.
        ASSERT_TRUE(settleUntil([&] { return idle(mine) && idle(all); }));
        drain();
        ASSERT_EQ(mine.classInfos.size(), c.mineRows);
        if (c.mineRows > 0)
            EXPECT_EQ(mine.classInfos.front()->name.str(), "班级60");
        EXPECT_TRUE(all.classInfos.empty()) << "all classes keep no copy";

        // The copy stands for the first page. If a failed further page used it too, the same 4
        // classes would appear twice and make 8.
        if (c.mineRows > 0) {
            mine.reloadTableViewDataSourceIsLoadMore(true);
            drain();
            EXPECT_EQ(mine.classInfos.size(), c.mineRows) << "a failed further page appends no copy";
        }
        // The network state is shared by the whole process, so it goes back to the real probe. The
        // old page is then released and the kit reset, and a blank screen is put up for the next
        // case.
        net::Reachability::shared().useProbe();
        navigation_.reset();
        driver::resetKit();
        show(std::make_shared<kit::ViewController>());
    }
}

TEST_F(ClassListTest, TheRefreshNotificationsReloadPageOneOfTheirList)
{
    servePages(kMinePath, {classes(1, 10), classes(11, 2)});
    servePages(kAllPath, {classes(100, 10)});
    auto page = openPage();
    auto& mine = list(*page, 0);
    auto& all = list(*page, 1);
    ASSERT_TRUE(settleUntil([&] { return mine.classInfos.size() == 10 && all.classInfos.size() == 10; }));
    // Loads the second page first, so the refresh has something to undo: 12 rows going back to 10
    // shows that page 1 replaced the list and was not appended to it.
    mine.reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return mine.classInfos.size() == 12; }));

    foundation::NotificationCenter::defaultCenter().post(NotificationRefreshMyManageClassInfo);
    ASSERT_TRUE(settleUntil([&] { return service.count(kMinePath) == 3 && mine.classInfos.size() == 10; }));
    EXPECT_THAT(pagesAsked(kMinePath), testing::ElementsAre("1", "2", "1"));
    EXPECT_EQ(service.count(kAllPath), 1u) << "only its own list";

    foundation::NotificationCenter::defaultCenter().post(NotificationRefreshAllManageClassInfo);
    // The rows of all classes are 10 before and after, so the request count is the only sign of
    // the reload.
    ASSERT_TRUE(settleUntil([&] { return service.count(kAllPath) == 2; }));
    EXPECT_THAT(pagesAsked(kAllPath), testing::ElementsAre("1", "1"));
    EXPECT_EQ(service.count(kMinePath), 3u);
}

TEST_F(ClassListTest, AJoinedClassOpensItsDetailAndAnyOtherItsIntroduction)
{
    // The four classes run over the same days and differ in join state, so the state alone decides
    // the screen. State 5 is none of the known ones and must be treated as not joined.
    Json rows = Json::array({classJson(41, "已加入", 2, kNowMs - kDayMs, kNowMs + kDayMs),
        classJson(42, "审核中", 1, kNowMs - kDayMs, kNowMs + kDayMs),
        classJson(43, "未加入", 0, kNowMs - kDayMs, kNowMs + kDayMs),
        classJson(44, "未知", 5, kNowMs - kDayMs, kNowMs + kDayMs)});
    servePages(kMinePath, {rows});
    servePages(kAllPath, {Json::array()});
    auto page = openPage();
    auto& mine = list(*page, 0);
    ASSERT_TRUE(settleUntil([&] { return mine.classInfos.size() == 4; }));

    struct Case {
        long row;
        const char* screen;
        long long classId;
    };
    for (const Case c : {Case{0, "LumoManageClassDetailViewController", 41},
             Case{1, "LumoManageClassInfoViewController", 42}, Case{2, "LumoManageClassInfoViewController", 43},
             Case{3, "LumoManageClassInfoViewController", 44}}) {
        SCOPED_TRACE(c.row);
        mine.didSelectRow(*mine.tableView(), {0, c.row});
        ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
        auto opened = std::dynamic_pointer_cast<ClassStandIn>(navigation_->viewControllers().back());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->name, c.screen);
        // The whole argument object is compared, so an extra or renamed key fails as well.
        EXPECT_EQ(opened->arguments, (Json{{"classId", c.classId}}));
        // Goes back to one screen, so that a stack of two means the next row has opened its own.
        navigation_->popViewController(false);
        driver::settle();
    }
}

TEST_F(ClassListTest, TheModuleSearchItemOpensTheSearchAndASearchListsItsResults)
{
    servePages(kSearchPath, {classes(70, 2, 1)});
    auto module = std::make_shared<LumoManageClassModuleViewController>();
    navigation_ = present(module, {375, 667});
    EXPECT_FALSE(module->navigationItem().rightBarButtonItems().empty()) << "the search item";
    auto item = std::make_shared<kit::Button>();
    // The type number decides, not the button, which is the same one for 23 and 24.
    module->clickBarButtonItem(*item, 23);
    driver::settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "other types do nothing";
    module->clickBarButtonItem(*item, 24);
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto search = std::dynamic_pointer_cast<LumoManageClassSearchViewController>(navigation_->viewControllers().back());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->view()->backgroundColor(), graphics::Color::white());

    // One text has a space and Chinese characters, so it has to survive being encoded into the
    // query. The empty one checks that a search without text still runs.
    for (const std::string text : {"安全 培训", ""}) {
        SCOPED_TRACE(text);
        auto bar = search->searchBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->placeholder(), "输入关键字");
        bar->setText(text);
        search->searchBarSearchButtonClicked(*bar);
        // The bar is emptied as soon as the search starts, while the results screen keeps its own
        // copy of the text.
        EXPECT_TRUE(bar->text().empty());
        ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 3; }));
        auto results = std::dynamic_pointer_cast<LumoManageClassSearchDetailsViewController>(
            navigation_->viewControllers().back());
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->type, 3u);
        EXPECT_EQ(results->searchText, text);
        EXPECT_EQ(results->title(), text);
        ASSERT_TRUE(settleUntil([&] { return results->classInfos.size() == 2; }));
        const auto request = service.requests(kSearchPath).back();
        EXPECT_EQ(request.param("orgId"), "9");
        EXPECT_EQ(request.param("searchText"), text);
        EXPECT_NE(request.query.find("searchText="), std::string::npos) << "sent also when empty";
        EXPECT_EQ(request.param("page"), "1");
        // Unlike the two class lists, the search names its page size.
        EXPECT_EQ(request.param("pageSize"), "10");
        EXPECT_EQ(results->tableView()->frame().height(), 667 - 64) << "no segments, not a tab root";
        // Back to the search page for the next search.
        navigation_->popToViewController(search.get(), false);
        driver::settle();
    }
}

TEST_F(ClassListTest, TheSearchMakerTakesNoArguments)
{
    // Screens are made by class name, so the training module's makers have to be registered before
    // the calls below.
    ASSERT_TRUE(LumoTrainingStartup::registered());
    auto made = LumoScreenMakers::makeScreen("LumoManageClassSearchViewController", Json::object());
    EXPECT_NE(std::dynamic_pointer_cast<LumoManageClassSearchViewController>(made), nullptr);
    auto again = LumoScreenMakers::makeScreen("LumoManageClassSearchViewController", Json::object());
    // Both pages are still held here, so different pointers really mean two objects and not a
    // reused address.
    EXPECT_NE(made, again) << "a new search page each time";
}

TEST_F(ClassListTest, SnapshotOfTheClassList)
{
    // The rows mix join states with classes that are running, not yet begun and over, and one has
    // a long address, so a single picture shows these variants together.
    Json rows = Json::array({classJson(1, "新员工训练营", 2, kNowMs - kDayMs, kNowMs + 10 * kDayMs, "第一阶段：入职"),
        classJson(2, "销售精英班", 1, kNowMs + kDayMs, kNowMs + 20 * kDayMs, "未开始"),
        classJson(3, "安全生产月", 0, kNowMs - 30 * kDayMs, kNowMs - kDayMs, "已结束", "北京市海淀区中关村大街一号"),
        classJson(4, "产品知识", 2, kNowMs - 3 * kDayMs, kNowMs + 3 * kDayMs, "第二阶段")});
    servePages(kMinePath, {rows});
    servePages(kAllPath, {Json::array()});
    auto page = openPage();
    ASSERT_TRUE(settleUntil([&] { return list(*page, 0).classInfos.size() == 4; }));
    drain();
    const auto path = home() / "class_list.png";
    // The test checks that the picture was written; how it looks is left to whoever opens it.
    ASSERT_TRUE(driver::keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace classtest
