// The ranking screen and its three lists against the fake service: the six requests on opening,
// the department filter and its `deptId`, the own-rank footer, the medals, further pages that
// fail, the avatar tap, and every list's failures (refusal, no JSON, empty, no network, time-out).
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/personal/OtherPersonInfoViewController.h"
#include "points/LumoDepartmentHierarchyCell.h"
#include "points/MonthRankViewController.h"
#include "points/RankCell.h"
#include "points/RankingViewController.h"
#include "points/TotalRankViewController.h"
#include "points/WeekRankViewController.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

namespace {

using foundation::Json;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testsupport::Reply;
// The fake service registers, counts and waits by these paths, so a handler and the checks on it
// must use the same constant.
constexpr const char* kChartPath = "personalCenter/rankingChart";
constexpr const char* kMinePath = "personalCenter/myRanking";
constexpr const char* kDepartmentsPath = "personalCenter/deptHierarchyLs";

// Indexed by the last digit of a user id: user 102 is entry 2, 张伟. The modulo in rankRecord relies
// on there being ten names.
const char* const kNames[] = {"王小明", "李娜", "张伟", "刘洋", "陈静", "杨帆", "赵磊", "黄蕾", "周杰", "吴敏"};

// Builds one colleague's row. Points fall by 37 a place and travel as text: place 1 gives "963",
// place 7 gives "741". The avatar address is null on purpose, so rows must cope without one.
Json rankRecord(int rankNo, int userId, Json extra = Json::object())
{
    Json record = {{"rankNo", rankNo}, {"userId", userId}, {"nickName", "n" + std::to_string(userId)},
        {"realName", kNames[userId % 10]}, {"level", 3}, {"totalScore", std::to_string(1000 - rankNo * 37)},
        {"avatarURL", nullptr}, {"rankingCount", 40}, {"sex", userId % 3}};
    // Keys in `extra` replace the defaults of the same name, which is how a case gives one row a
    // different name.
    record.update(extra);
    return record;
}

// Page `page` of a ranking: ten records from place (page - 1) * 10 + 1.
Json rankPage(int page, int count = 10)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        // Page 2 with i = 0 gives place 11 and user 111, so places run on across pages and a row
        // shows which page it came from. The step stays ten even when `count` is smaller.
        const int place = (page - 1) * 10 + i + 1;
        rows.push_back(rankRecord(place, 100 + place));
    }
    return {{"flag", true}, {"result", rows}};
}

// The answer to the own-rank request. `rankingCount` is the number of people ranked, from which
// the footer works out the colleagues passed. The user id matches the one logged in by SetUp.
Json mine(int rankNo, int rankingCount, const std::string& score = "128")
{
    return {{"flag", true},
        {"result",
            {{"rankNo", rankNo}, {"userId", 42}, {"realName", "我"}, {"totalScore", score},
                {"rankingCount", rankingCount}}}};
}

// Names count from 1 and ids from 500, so 部门2 has id 501. With a count of 0 the answer still
// succeeds but holds an empty list.
Json departments(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"deptName", "部门" + std::to_string(i + 1)}, {"deptId", 500 + i}});
    return {{"flag", true}, {"result", rows}};
}

// Gives each case a logged-in user and good answers for the three paths. A case that needs another
// answer registers it again before the step that sends the request, then opens a screen through
// one of the helpers.
class RankingTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the login, the organisation and the handlers below
        // build on what it prepares.
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        LoginResultInfo::sharedLoginResult()->accessToken = "tok-rank";
        chooseOrganisation(9);
        // A handler rather than a fixed reply, so that a further page gets its own places instead
        // of the first ten again.
        service.on("GET", kChartPath, [](const testsupport::RecordedRequest& request) {
            return Reply::json(rankPage(std::stoi(request.param("page"))));
        });
        service.on("GET", kMinePath, Reply::json(mine(5, 40)));
        service.on("GET", kDepartmentsPath, Reply::json(departments(3)));
    }

    void TearDown() override
    {
        // The stack goes before the base fixture is torn down, so the screens it holds do not
        // outlive what they run on.
        navigation_.reset();
        // Reachability is shared by the whole process. A case that forced it offline and stopped
        // early would otherwise leave later cases without a network.
        net::Reachability::shared().useProbe();
        ScreenTest::TearDown();
    }

    // The network core's idle time-out for a case: short for the time-out case only, so that an
    // answer slowed by a busy machine never passes for one.
    static void useTimeoutOf(std::string_view caseName)
    {
        // The manager is shared, so the limit holds until the next call. A case that may have
        // shortened it passes an empty name to bring the normal one back.
        LumoNetworkRequest::networkManager().setTimeoutInterval(
            caseName == "time-out" ? 0.3 : LumoNetworkRequest::kTimeoutInterval);
    }

    // The ranking screen, its six first answers handled.
    std::shared_ptr<RankingViewController> openRanking(kit::Size size = {375, 667})
    {
        auto screen = std::make_shared<RankingViewController>();
        navigation_ = present(screen, size);
        // Three lists ask for a page and an own rank each. A request that has arrived is not yet
        // an answer shown, hence the second wait on rows and footers below.
        EXPECT_TRUE(service.waitForRequests(kChartPath, 3, 10));
        EXPECT_TRUE(service.waitForRequests(kMinePath, 3, 10));
        EXPECT_TRUE(runUntil([&] {
            for (const auto& page : screen->viewControllers()) {
                auto list = std::dynamic_pointer_cast<RankFatherViewController>(page);
                if (!list || list->rankInfos().size() != 10 || !list->footerView())
                    return false;
            }
            // Without pages the loop above checks nothing, so an empty pager must count as not
            // ready.
            return !screen->viewControllers().empty();
        }));
        kit::testing::settle();
        return screen;
    }

    // One list alone as the root of a stack; its first page and own rank answered.
    template <class List> std::shared_ptr<List> openList(bool waitForMine = true)
    {
        // With `waitForMine` false the footer is left out of the wait. Cases whose own-rank
        // request fails need that, since no footer would come and the wait would run out.
        auto list = std::make_shared<List>();
        navigation_ = present(list);
        EXPECT_TRUE(service.waitForRequests(kChartPath, 1, 10));
        EXPECT_TRUE(runUntil(
            [&] { return !list->activityIndicatorView()->isAnimating() && (!waitForMine || list->footerView()); }));
        kit::testing::settle();
        return list;
    }

    static std::shared_ptr<RankFatherViewController> listAt(RankingViewController& screen, std::size_t index)
    {
        // An index past the last page throws, and a page that is not a ranking list comes back as
        // null.
        return std::dynamic_pointer_cast<RankFatherViewController>(screen.viewControllers().at(index));
    }

    static kit::View& sortingButton(RankingViewController& screen)
    {
        // The button is recognised by its custom view, as the bar may hold null items or items
        // without one. The first match is taken; the opening case checks that there is just one.
        const auto& items = screen.navigationItem().rightBarButtonItems();
        for (const auto& item : items)
            if (item && item->customView())
                return *item->customView();
        // The failure is recorded without stopping, and the screen's own view is returned because
        // a reference needs something to refer to.
        ADD_FAILURE() << "no sorting button";
        return *screen.view();
    }

    // Taps the sorting button; when the departments are asked for, waits for their answer.
    void tapSorting(RankingViewController& screen, bool asks)
    {
        // Counted before the tap, so that answers to earlier taps are not taken for the new one.
        // Pass `asks` as false once the departments are held, or the wait would be for a request
        // that is not sent.
        const std::size_t before = service.count(kDepartmentsPath);
        ASSERT_TRUE(kit::testing::tap(sortingButton(screen)));
        if (asks)
            waitForAnswers(kDepartmentsPath, before + 1);
        kit::testing::settle();
    }

    // Loads the list again (first page or further) and waits until the answer is handled.
    void reload(RankFatherViewController& list, bool isLoadMore)
    {
        // The log keeps earlier requests, so the wait is for one more than before the call and not
        // for a fixed number.
        const std::size_t before = service.count(kChartPath);
        list.reloadTableViewDataSourceIsLoadMore(isLoadMore);
        EXPECT_TRUE(service.waitForRequests(kChartPath, before + 1, 10));
        EXPECT_TRUE(runUntil([&] { return !list.activityIndicatorView()->isAnimating(); }));
        // The failure step's view work follows on the main queue.
        kit::testing::settle();
    }

    // Keeps the presented stack alive after an opening helper returns. Opening another list
    // replaces it.
    std::shared_ptr<kit::NavigationController> navigation_;
};

// Checks the order of the pages, the first requests and the layout together, since later cases
// address the lists by index: 0 total, 1 month, 2 week.
TEST_F(RankingTest, OpeningLoadsAllThreeListsAndOwnRanksWithoutADepartment)
{
    auto screen = openRanking();
    EXPECT_EQ(screen->title(), "排行榜");
    EXPECT_THAT(screen->segmentedItems(), ElementsAre("总排行", "上月排行", "上周排行"));
    EXPECT_THAT(screen->pageCodes(),
        ElementsAre("FUN_CONFIG_STUDY_TOTALRANK", "FUN_CONFIG_STUDY_MONTHRANK", "FUN_CONFIG_STUDY_WEEKRANK"));
    ASSERT_EQ(screen->viewControllers().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TotalRankViewController>(screen->viewControllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<MonthRankViewController>(screen->viewControllers()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<WeekRankViewController>(screen->viewControllers()[2]));
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[0]) << "总排行 first";
    std::size_t buttons = 0;
    for (const auto& item : screen->navigationItem().rightBarButtonItems())
        buttons += item && item->customView() ? 1 : 0;
    EXPECT_EQ(buttons, 1u) << "the sorting button alone";

    // Six requests, no more: three pages and three own ranks, one of each range, no deptId.
    EXPECT_EQ(service.count(kChartPath), 3u);
    EXPECT_EQ(service.count(kMinePath), 3u);
    // The three lists may ask in any order, so the ranges are collected and compared unordered. A
    // multiset keeps duplicates: "001" sent twice would show up instead of merging into one.
    std::multiset<std::string> chartRanges, mineRanges;
    for (const auto& request : service.requests(kChartPath)) {
        const auto query = apitest::decodedQuery(request.query);
        chartRanges.insert(query.at("range"));
        EXPECT_EQ(query.at("page"), "1");
        EXPECT_EQ(query.at("pageSize"), "10");
        // The parameter must be absent, not just empty, as long as no department is chosen.
        EXPECT_EQ(query.count("deptId"), 0u);
    }
    for (const auto& request : service.requests(kMinePath)) {
        const auto query = apitest::decodedQuery(request.query);
        mineRanges.insert(query.at("range"));
        EXPECT_EQ(query.count("deptId"), 0u);
    }
    EXPECT_THAT(chartRanges, UnorderedElementsAre("001", "002", "003"));
    EXPECT_THAT(mineRanges, UnorderedElementsAre("001", "002", "003"));
    // The type numbers run against the page order: the first page has 2 and the last has 0.
    EXPECT_EQ(listAt(*screen, 0)->type(), 2u);
    EXPECT_EQ(listAt(*screen, 1)->type(), 1u);
    EXPECT_EQ(listAt(*screen, 2)->type(), 0u);

    // Each footer sits under its table, which is 64 points shorter than the pager.
    const double pageHeight = 667 - 64 - 44;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto list = listAt(*screen, i);
        EXPECT_DOUBLE_EQ(list->tableView()->frame().height(), pageHeight - 64);
        EXPECT_DOUBLE_EQ(list->footerView()->frame().y(), pageHeight - 64);
        EXPECT_DOUBLE_EQ(list->footerView()->frame().height(), 64);
    }

    // The variable lets a run keep the picture in a chosen folder; without it the picture goes to
    // the fixture's home folder.
    const char* folder = std::getenv("LUMO_POINTS_PNG_DIR");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    ASSERT_TRUE(kit::testing::snapshot(out / "rankings-375x667.png"));
}

TEST_F(RankingTest, TheFooterShowsThePlaceThePointsAndTheColleaguesPassed)
{
    // Colleagues passed are the count less the own place: 40 - 5 = 35. Place 5 of 3 would give -2
    // and must show 0. A place of 0 or below means no place, so the footer shows 暂无 and 0 rather
    // than 40 or 41.
    struct Case {
        int rankNo;
        int rankingCount;
        const char* place;
        const char* passed;
    } cases[] = {
        {5, 40, "5", "35"},
        {5, 3, "5", "0"},
        {0, 40, "暂无", "0"},
        {-1, 40, "暂无", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rankNo);
        SCOPED_TRACE(c.rankingCount);
        // Replaced before the list opens, because opening is what asks for the own rank.
        service.on("GET", kMinePath, Reply::json(mine(c.rankNo, c.rankingCount, "256")));
        auto list = openList<TotalRankViewController>();
        ASSERT_TRUE(list->footerView());
        EXPECT_EQ(list->myRankingLabel()->text(), c.place);
        EXPECT_EQ(list->myTranscendLabel()->text(), c.passed);
        EXPECT_EQ(list->myScoreLabel()->text(), "256") << "the points show without a place too";
        // The search is limited to the footer, so the same words in a row of the table cannot
        // satisfy it.
        for (const char* text : {"我的排名: ", " 积分", "已超越", "位同事"})
            EXPECT_NE(kit::testing::findText(text, list->footerView().get()), nullptr) << text;
        // The footer's first line: rank label right after the title, points right-aligned.
        EXPECT_DOUBLE_EQ(list->myRankingLabel()->frame().width(), 100);
        EXPECT_DOUBLE_EQ(list->myTranscendLabel()->frame().width(), 50);
    }
}

TEST_F(RankingTest, AFailedOwnRankBuildsNoFooterAndKeepsTheTableFull)
{
    // Two ways to fail: an answer that arrives but refuses with `flag` false, and an HTTP error.
    // Both must leave the ranking itself untouched.
    for (const Reply& reply : {Reply::json({{"flag", false}, {"msg", "没有排名"}}), Reply::withStatus(500)}) {
        service.on("GET", kMinePath, reply);
        auto list = openList<WeekRankViewController>(false);
        // openList did not wait for the own rank here, so the request has to be seen before the
        // missing footer means anything.
        EXPECT_TRUE(service.waitForRequests(kMinePath, 1, 10));
        kit::testing::settle();
        EXPECT_EQ(list->footerView(), nullptr);
        // 667 - 64 = 603: the table gives up no height when there is no footer to place under it.
        EXPECT_DOUBLE_EQ(list->tableView()->frame().height(), 667 - 64);
        EXPECT_EQ(list->rankInfos().size(), 10u);
        // Otherwise the requests of the first pass would satisfy the waits of the second at once.
        service.clearLog();
    }
}

TEST_F(RankingTest, TheFirstThreeRowsShowMedalsAndLaterRowsTheirOwnPlace)
{
    // Three records share place 1 to show that medals follow the row and not the place: going by
    // place, all three would get the same medal. The jump to 7 and 12 does the reverse for the
    // later rows, and the long name tests the fixed name width.
    Json rows = Json::array({rankRecord(1, 101), rankRecord(1, 102), rankRecord(1, 103), rankRecord(7, 104),
        rankRecord(12, 105, {{"realName", "一个名字非常非常长的同事"}})});
    service.on("GET", kChartPath, Reply::json({{"flag", true}, {"result", rows}}));
    auto list = openList<MonthRankViewController>();
    auto& table = *list->tableView();
    ASSERT_EQ(table.numberOfRows(0), 5);
    const char* medals[] = {"ranking_tgm", "ranking_tsm", "ranking_tsb"};
    for (long row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        // The cell is asked for from the list itself, so the check does not depend on which rows
        // the table has on screen.
        auto cell = std::dynamic_pointer_cast<RankCell>(list->cellForRow(table, {0, row}));
        ASSERT_TRUE(cell);
        EXPECT_DOUBLE_EQ(list->heightForRow(table, {0, row}).value(), 64);
        if (row < 3) {
            ASSERT_TRUE(cell->medalImageView());
            // Checked before the pixels, so that a picture missing on both sides does not pass for
            // a match.
            EXPECT_FALSE(cell->medalImageView()->image().isNull());
            EXPECT_TRUE(cell->medalImageView()->image().samePixels(LumoBundleImage::named(medals[row])));
            EXPECT_EQ(cell->rankLabel(), nullptr);
        } else {
            EXPECT_EQ(cell->medalImageView(), nullptr);
            ASSERT_TRUE(cell->rankLabel());
            EXPECT_EQ(cell->rankLabel()->text(), row == 3 ? "7" : "12") << "the record's place, not the row's";
            EXPECT_DOUBLE_EQ(cell->rankLabel()->frame().x(), 33);
        }
        // The avatar group around the screen's middle, the points 25 from the right.
        EXPECT_DOUBLE_EQ(cell->groupView()->frame().x(), 375.0 / 2 - 61);
        EXPECT_DOUBLE_EQ(cell->groupView()->frame().width(), 123);
        EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().width(), 75);
        EXPECT_DOUBLE_EQ(cell->scoreLabel()->frame().maxX(), 375 - 25);
        EXPECT_EQ(
            cell->scoreLabel()->text(), rows[static_cast<std::size_t>(row)]["totalScore"].get<std::string>() + "积分");
    }
}

TEST_F(RankingTest, AFailedFurtherPageIsAskedForAgain)
{
    // The handler holds this by reference, so changing it switches the answers without registering
    // again. At 2 the first page still succeeds; at 0 no page fails.
    int failPage = 2;
    service.on("GET", kChartPath, [&failPage](const testsupport::RecordedRequest& request) {
        const int page = std::stoi(request.param("page"));
        if (page == failPage)
            return Reply::json({{"flag", false}, {"msg", "服务忙"}});
        return Reply::json(rankPage(page));
    });
    auto list = openList<TotalRankViewController>();
    ASSERT_EQ(list->rankInfos().size(), 10u);

    reload(*list, true);
    EXPECT_EQ(service.last(kChartPath).param("page"), "2");
    // The page number has to fall back to 1 after the refusal. If it stayed at 2, the next load
    // would ask for page 3 and places 11 to 20 would be missing.
    EXPECT_EQ(list->pageNumber(), 1) << "the failed page does not count";
    EXPECT_EQ(list->rankInfos().size(), 10u) << "the rows stay";
    EXPECT_THAT(messages(), ::testing::Contains("服务忙"));

    failPage = 0;
    reload(*list, true);
    EXPECT_EQ(service.last(kChartPath).param("page"), "2") << "the same page again";
    ASSERT_EQ(list->rankInfos().size(), 20u);
    // Index 10 is the first row of page 2, place (2 - 1) * 10 + 1 = 11, so the new rows were added
    // behind the old ones.
    EXPECT_EQ(list->rankInfos()[10]->rankNo.integerValue(), 11);
    EXPECT_EQ(service.count(kMinePath), 1u) << "a further page does not ask for the own rank";
}

TEST_F(RankingTest, TappingAnAvatarOpensTheColleaguesProfile)
{
    // The profile screen asks for its data once opened, so its path needs an answer too; an empty
    // result is enough here.
    service.on("GET", "personalCenter/otherUserInfo", Reply::json({{"flag", true}, {"result", Json::object()}}));
    auto list = openList<TotalRankViewController>();
    // Row 1 is place 2, hence user 102 and name entry 2 in the checks below.
    auto cell = std::dynamic_pointer_cast<RankCell>(list->tableView()->cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell->avatarImageView()));
    kit::testing::settle();
    advance(1);
    // A borrowed pointer: the stack owns the profile, so it must not be used after the pop further
    // down.
    auto profile = dynamic_cast<OtherPersonInfoViewController*>(navigation_->topViewController().get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userId(), foundation::Number(102));
    EXPECT_EQ(profile->userName().str(), kNames[2]);

    // A tap on the row itself opens nothing.
    navigation_->popViewController(false);
    // The pop has to be finished first, or the top screen compared below could still be the
    // profile.
    kit::testing::settle();
    list->didSelectRow(*list->tableView(), {0, 3});
    EXPECT_EQ(navigation_->topViewController(), list);
}

TEST_F(RankingTest, AChosenDepartmentGoesWithEveryRequestOfEveryList)
{
    auto screen = openRanking();
    // The opening requests carry no department. They must leave the log, or the check that each
    // request has a `deptId` would meet them.
    service.clearLog();

    tapSorting(*screen, true);
    ASSERT_TRUE(screen->departmentHierachyView());
    EXPECT_FALSE(screen->departmentHierachyView()->isHidden());
    EXPECT_EQ(screen->departmentHierachyInfos().size(), 3u);
    // Three rows of 50 make a table of 150, while the overlay around it takes the full 603 below
    // the bar.
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), 3 * 50);
    EXPECT_DOUBLE_EQ(screen->departmentHierachyView()->frame().height(), 667 - 64);
    auto first = std::dynamic_pointer_cast<LumoDepartmentHierarchyCell>(screen->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isSelectedDepartment()) << "the first row before any choice";
    EXPECT_FALSE(first->markImageView()->image().isNull());
    EXPECT_TRUE(first->markImageView()->image().samePixels(LumoBundleImage::named("evaluation_pre")));

    // The second department: every list starts over with its id.
    ASSERT_TRUE(kit::testing::tapText("部门2"));
    kit::testing::settle();
    EXPECT_TRUE(screen->departmentHierachyView()->isHidden());
    EXPECT_TRUE(service.waitForRequests(kChartPath, 3, 10));
    EXPECT_TRUE(service.waitForRequests(kMinePath, 3, 10));
    for (const auto* path : {kChartPath, kMinePath})
        for (const auto& request : service.requests(path)) {
            SCOPED_TRACE(path);
            // `at` throws when the parameter is missing, so a request without a department fails
            // the case too.
            EXPECT_EQ(apitest::decodedQuery(request.query).at("deptId"), "501");
        }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(listAt(*screen, i)->departmentHierarchyInfo()->departmentId.integerValue(), 501);

    // The departments are kept: the button shows and hides them without asking again.
    tapSorting(*screen, false);
    // From here the overlay is shown, hidden, shown again and hidden by `clickButton`. The single
    // department request counted at the end dates from the first tap.
    EXPECT_FALSE(screen->departmentHierachyView()->isHidden());
    auto second = std::dynamic_pointer_cast<LumoDepartmentHierarchyCell>(screen->tableView()->cellForRow({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isSelectedDepartment());
    EXPECT_FALSE(std::dynamic_pointer_cast<LumoDepartmentHierarchyCell>(screen->tableView()->cellForRow({0, 0}))
                     ->isSelectedDepartment());
    tapSorting(*screen, false);
    EXPECT_TRUE(screen->departmentHierachyView()->isHidden());
    tapSorting(*screen, false);
    screen->clickButton();
    EXPECT_TRUE(screen->departmentHierachyView()->isHidden()) << "the dimmed area hides it";
    EXPECT_EQ(service.count(kDepartmentsPath), 1u);

    // Choosing the chosen department again reloads anyway; a department without a place shows
    // no place again.
    service.clearLog();
    service.on("GET", kMinePath, Reply::json(mine(0, 40, "3")));
    // Calls the screen directly with the index already chosen, to show that an unchanged choice is
    // not skipped.
    screen->selectDepartmentAtIndex(1);
    EXPECT_TRUE(service.waitForRequests(kMinePath, 3, 10));
    // The footers exist from the earlier answers, so only the changed text tells that the new own
    // rank has been handled.
    EXPECT_TRUE(runUntil([&] { return listAt(*screen, 2)->myRankingLabel()->text() == "暂无"; }));
    EXPECT_EQ(listAt(*screen, 2)->myTranscendLabel()->text(), "0");

    // A notification without a department changes nothing.
    EXPECT_TRUE(service.waitForRequests(kChartPath, 3, 10));
    // All three lists must have their rows back before the log is cleared, so that nothing from
    // this reload is still under way when the next step counts requests.
    EXPECT_TRUE(runUntil([&] {
        for (std::size_t i = 0; i < 3; ++i)
            if (listAt(*screen, i)->rankInfos().size() != 10)
                return false;
        return true;
    }));
    service.clearLog();
    // Posted without any payload. The lists listen for this name, so they must check for a
    // department before starting over.
    foundation::NotificationCenter::defaultCenter().post(
        RankFatherViewController::kNotificationStudyRankingRefreshData);
    kit::testing::settle();
    EXPECT_EQ(service.count(kChartPath), 0u);
}

TEST_F(RankingTest, ManyDepartmentsFillTheOverlayAndScrollingThemKeepsThePage)
{
    service.on("GET", kDepartmentsPath, Reply::json(departments(30)));
    // On this small screen 30 rows of 50 would need 1500, so the table is held to 480 - 64 = 416
    // and has to scroll.
    auto screen = openRanking({320, 480});
    // Leaves the first page before the flick, so a pager that fell back to its start would be
    // noticed.
    screen->gotoPageIndex(2);
    kit::testing::settle();
    tapSorting(*screen, true);
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), 480 - 64);
    kit::testing::flick(*screen->tableView(), {0, -300});
    advance(3);
    kit::testing::settle();
    EXPECT_GT(screen->tableView()->contentOffset().y, 0);
    EXPECT_EQ(screen->currentViewController(), screen->viewControllers()[2]) << "上周排行 stays";
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 2);
}

// One screen goes through all the cases. A failure or an empty answer must leave no departments
// held, because held ones would stop the next tap from asking.
TEST_F(RankingTest, TheDepartmentListFailingOrEmptyShowsNoFilterAndIsAskedForAgain)
{
    struct Case {
        const char* name;
        Reply reply;
        bool offline;
    } cases[] = {
        {"refused", Reply::json({{"flag", false}, {"msg", "无权限"}}), false},
        {"not json", Reply::text("<html>oops</html>", "text/html"), false},
        {"empty", Reply::json(departments(0)), false},
        {"offline", Reply::json(departments(3)), true},
        {"time-out", Reply::json(departments(3)).after(2), false},
    };
    auto screen = openRanking();
    // Counts only the taps that reach the service. The offline tap sends nothing, so after the
    // five cases this stands at 4 and the last tap is waited for as the fifth.
    std::size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set after the screen has opened, so the short limit applies to the department request
        // and not to the six opening ones. The answer delayed by 2 seconds then misses the limit
        // of 0.3.
        useTimeoutOf(c.name);
        service.on("GET", kDepartmentsPath, c.reply);
        if (c.offline)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        ASSERT_TRUE(kit::testing::tap(sortingButton(*screen)));
        if (!c.offline) {
            ++asked;
            EXPECT_TRUE(service.waitForRequests(kDepartmentsPath, asked, 10));
        }
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 10)) << "the loading overlay goes";
        // Past the core's toast too.
        advance(3);
        kit::testing::settle();
        EXPECT_TRUE(screen->departmentHierachyInfos().empty());
        // Either outcome is fine: the overlay was not built at all, or it was built and stays
        // hidden.
        EXPECT_TRUE(!screen->departmentHierachyView() || screen->departmentHierachyView()->isHidden());
        net::Reachability::shared().useProbe();
    }
    // And the next tap asks again, loading over the navigation stack, and shows the filter.
    useTimeoutOf("");
    // The delay of 0.2 keeps the request open long enough for the loading overlay to be found
    // before the answer removes it.
    service.on("GET", kDepartmentsPath, Reply::json(departments(2)).after(0.2));
    ASSERT_TRUE(kit::testing::tap(sortingButton(*screen)));
    const auto loading = kit::ProgressHUD::hudFor(*navigation_->view());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->labelText(), "加载中...");
    waitForAnswers(kDepartmentsPath, asked + 1);
    kit::testing::settle();
    EXPECT_EQ(screen->departmentHierachyInfos().size(), 2u);
    EXPECT_FALSE(screen->departmentHierachyView()->isHidden());
}

// Every list, through a failure of each kind on its first page: no rows, the spinner stops, the
// core's message shows, and a good answer afterwards fills the list.
TEST_F(RankingTest, EveryListSurvivesRefusalsBadAnswersEmptyPagesNoNetworkAndTimeOuts)
{
    struct Case {
        const char* name;
        Reply reply;
        bool offline;
        // Null where no particular message is expected; the wait then goes by the requests
        // instead.
        const char* message;
    } cases[] = {
        {"refused", Reply::json({{"flag", false}, {"msg", "排行榜维护中"}}), false, "排行榜维护中"},
        {"not json", Reply::text("<html>oops</html>", "text/html"), false, nullptr},
        {"empty", Reply::json({{"flag", true}, {"result", Json::array()}}), false, nullptr},
        {"offline", Reply::json(rankPage(1)), true, LumoNetworkRequest::kCheckNetworkMessage},
        {"time-out", Reply::json(rankPage(1)).after(2), false, LumoNetworkRequest::kTimeoutMessage},
    };
    // Functions rather than finished lists, so each of the 15 combinations of list and failure
    // starts with a new list in its initial state.
    const std::function<std::shared_ptr<RankFatherViewController>()> makers[] = {
        [] { return std::make_shared<TotalRankViewController>(); },
        [] { return std::make_shared<MonthRankViewController>(); },
        [] { return std::make_shared<WeekRankViewController>(); },
    };
    for (const auto& make : makers) {
        for (const auto& c : cases) {
            auto list = make();
            SCOPED_TRACE(list->type());
            SCOPED_TRACE(c.name);
            kit::testing::resetKit();
            // The counts below look for at least one request of each kind, so those of the
            // previous combination must be gone.
            service.clearLog();
            useTimeoutOf(c.name);
            service.on("GET", kChartPath, c.reply);
            service.on("GET", kMinePath, c.reply);
            // Forced before presenting, because the list sends its first requests as it opens.
            if (c.offline)
                net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            navigation_ = present(list);
            const bool empty = std::string(c.name) == "empty";
            if (c.message) {
                EXPECT_TRUE(runUntil(
                    [&] {
                        const auto shown = messages();
                        return std::find(shown.begin(), shown.end(), c.message) != shown.end();
                    },
                    10))
                    << "the core's message";
            } else {
                // An unreadable or empty answer has no message to wait for, so both requests
                // reaching the service is the sign that the failure is on its way.
                EXPECT_TRUE(
                    runUntil([&] { return service.count(kChartPath) >= 1 && service.count(kMinePath) >= 1; }, 10));
            }
            EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }, 10));
            // The own-rank answer may come after the spinner has stopped. The result of the wait
            // is not used, since the footer check below reports a missing one.
            if (empty)
                runUntil([&] { return list->footerView() != nullptr; }, 10);
            kit::testing::settle();
            EXPECT_TRUE(list->rankInfos().empty());
            // The empty case answers with `flag` true, so it builds a footer even though the
            // result holds no place. The four failures build none.
            EXPECT_EQ(list->footerView() != nullptr, empty) << "a footer only from an answered own rank";
            EXPECT_EQ(list->noContentImageView()->isHidden(), std::string(c.name) != "empty")
                << "only an empty page shows the no-content picture";
            // Network and limit go back to normal before the list loads again; otherwise the
            // offline and time-out cases would fail a second time.
            net::Reachability::shared().useProbe();
            useTimeoutOf("");

            // A pull-down afterwards fills the list.
            service.on("GET", kChartPath, [](const testsupport::RecordedRequest& request) {
                return Reply::json(rankPage(std::stoi(request.param("page"))));
            });
            service.on("GET", kMinePath, Reply::json(mine(5, 40)));
            // A first-page load asks for the own rank as well. After the four failures there is no
            // footer yet, so the wait below ends only if that request was repeated too.
            list->reloadTableViewDataSourceIsLoadMore(false);
            EXPECT_TRUE(runUntil([&] { return list->rankInfos().size() == 10 && list->footerView(); }, 10));
            // Lets go of this stack before the next combination makes and presents its own list.
            navigation_.reset();
        }
    }
}

} // namespace
