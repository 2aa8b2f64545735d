// My circles and all circles against the fake service: pages, the offline copy of my circles
// (stored only from first-page answers, shown only for a first page that fails without
// network), the reload notifications, the title, the join states of the rows, the search item
// and opening a circle through the mediator (which also sets the shared current circle).
#include "tests/circles/groups/CircleListTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "circles/groups/circles/LumoCirclesViewController.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationItem.h"

#include <gmock/gmock.h>

#include <atomic>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Presents the two circle lists in a navigation controller and feeds them pages through handlers
// set on the fake service. Each test waits until the rows reach an expected number, then inspects
// the last request, the cells, the stored copy or the navigation stack. The handlers can be
// replaced while a list is open, which is how a test makes a reload distinguishable from the first
// load. Network state is overridden separately from the service's answers, so a failing server and
// a missing network can be told apart. The fixture for all circles builds on the one for my
// circles and shares its navigation controller.
constexpr const char* kMyCirclesPath = "community/myAllGroups";
constexpr const char* kAllCirclesPath = "community/queryAvailableGroups";

// Serves and opens my circles. Tests work on a list of their own, while the shared instance is
// only looked at for the current circle.
class CircleMyListTest : public CircleListTest {
protected:
    // Answers page n with `pages[n]` (an empty list past the last page).
    void servePages(std::vector<Json> pages)
    {
        // The handler reads this member on each request, so calling servePages again changes what
        // an already open list gets next.
        pages_ = std::move(pages);
        service.on("GET", kMyCirclesPath, [this](const testsupport::RecordedRequest& request) {
            // Pages count from 1. With two pages stored, page 2 reads index 1, and page 3 gives
            // index 2, which is past the end and yields an empty list. Because the type is
            // unsigned, a page of 0 would wrap to a huge index and also yield an empty list.
            const auto page = static_cast<std::size_t>(std::stoll(request.param("page")));
            return testsupport::Reply::json(answer(page - 1 < pages_.size() ? pages_[page - 1] : Json::array()));
        });
    }

    std::shared_ptr<LumoCirclesViewController> open()
    {
        auto list = std::make_shared<LumoCirclesViewController>();
        navigation_ = present(list, {375, 667});
        return list;
    }

    // The stored answer is compared as a whole, with flag and message, and not just its circles.
    // An empty optional equals no answer, so a missing copy fails such a check.
    static std::optional<Json> offlineCopy()
    {
        return LumoCacheDatabase::shareInstance().queryJSONDataWithFunctionCode(LumoCirclesViewController::kFunctionCode);
    }

    std::vector<Json> pages_;
    // Keeps the presented stack within reach, so tests can count the screens pushed on it or drop
    // it between cases.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// Loads circles 1 to 10, then 11 and 12, and checks the stored copy after each step: it must equal
// the first answer both times.
TEST_F(CircleMyListTest, PagesOfTenShowPlainRowsAndOnlyTheFirstPageIsKept)
{
    servePages({circles(1, 10), circles(11, 2)});
    auto list = open();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 10; }));
    const auto first = service.last(kMyCirclesPath);
    EXPECT_EQ(first.param("userId"), "7");
    EXPECT_EQ(first.param("page"), "1");
    EXPECT_EQ(first.param("pageSize"), "10");
    EXPECT_EQ(offlineCopy(), answer(circles(1, 10)));

    const auto cells = driver::findAllOf<LumoCirclesOfJoinCell>();
    ASSERT_FALSE(cells.empty());
    // Checks every cell on screen, since a single joinable row would already be wrong in this
    // list.
    for (auto* cell : cells) {
        EXPECT_EQ(cell->reuseIdentifier(), LumoCirclesViewController::kReuseIdentifier);
        EXPECT_EQ(cell->cellType(), LumoCirclesOfJoinCell::kCellTypePlain);
        EXPECT_TRUE(cell->joinButton()->isHidden()) << "my circles never offer a join";
        EXPECT_TRUE(!cell->hasJoinedLabel() || cell->joinedLabel()->isHidden());
    }
    EXPECT_EQ(list->tableView()->separatorStyle(), kit::TableViewSeparatorStyle::None);

    list->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 12; }));
    EXPECT_EQ(service.last(kMyCirclesPath).param("page"), "2");
    EXPECT_EQ(offlineCopy(), answer(circles(1, 10))) << "a further page is no offline copy";
}

// Makes two requests overlap: page 2 is held back while a refresh fetches page 1 again. Storing
// whichever answer came last would leave circles 11 to 13 as the offline copy.
TEST_F(CircleMyListTest, ALatePageTwoAnswerAfterARefreshIsNotKeptAsTheOfflineCopy)
{
    // Written by the test and read by the service handler, hence atomic.
    std::atomic<int> refreshed{0};
    auto late = std::make_shared<testsupport::AnswerGate>();
    service.on("GET", kMyCirclesPath, [&, late](const testsupport::RecordedRequest& request) {
        if (request.param("page") == "2")
            return late->hold(testsupport::Reply::json(answer(circles(11, 3))))(request);
        // The first load gives circles 1 to 10 and the refresh gives 100 to 109, so the first id
        // tells which answer the rows and the copy come from.
        return testsupport::Reply::json(answer(circles(refreshed ? 100 : 1, 10)));
    });
    auto list = open();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 10; }));

    refreshed = 1;
    list->reloadTableViewDataSourceIsLoadMore(true); // page 2, answered late
    list->pullToRefresh();                           // page 1 again, answered at once
    // The first load, page 2 and the refresh make three requests. Waiting for all of them ensures
    // that page 2 has really been asked for before its answer is released.
    ASSERT_TRUE(service.waitForRequests(kMyCirclesPath, 3, 5));
    // The check for empty rows comes first because front() on an empty list is undefined.
    ASSERT_TRUE(settleUntil([&] { return !list->rows().empty() && list->rows().front().info->groupId.integerValue() == 100; }));
    late->open(); // the page-2 answer arrives after the refresh
    drain();
    EXPECT_EQ(offlineCopy(), answer(circles(100, 10)));
}

// Each case differs only in reachability and in whose copy is stored. The server answers 500
// throughout, so the offline copy can be the only source of rows.
TEST_F(CircleMyListTest, AFailedFirstPageShowsTheOfflineCopyOnlyWithoutNetwork)
{
    struct Case {
        const char* name;
        bool reachable;
        // The user signed in when the copy was stored; 0 for none stored.
        long long storedBy;
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        {"server failure, network up", true, kCircleUser, 0},
        {"no network, a stored copy", false, kCircleUser, 4},
        {"no network, nothing stored", false, 0, 0},
        {"no network, another user's copy", false, kCircleUser + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the previous case; without this the case with nothing stored
        // would find one.
        AppDelegateManager::shareInstance().cleanJSONList();
        if (c.storedBy != 0) {
            // The insert call names no user, so the copy is stored while the other user is signed
            // in and the real one is put back afterwards. In the last case that is user 8, whose
            // copy user 7 must not see.
            LoginResultInfo::sharedLoginResult()->userId = c.storedBy;
            AppDelegateManager::shareInstance().insertJSONDataWithJson(answer(circles(50, 4)), 0, "MODEL_CONFIG_COMMUNITY_PAGE");
            LoginResultInfo::sharedLoginResult()->userId = kCircleUser;
        }
        service.clearLog();
        service.on("GET", kMyCirclesPath, testsupport::Reply::withStatus(500));
        if (!c.reachable)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        auto list = open();
        // Three of the four cases expect no rows, so the row count cannot show that loading is
        // over; a stopped indicator can.
        ASSERT_TRUE(settleUntil([&] { return list->activityIndicatorView() && !list->activityIndicatorView()->isAnimating(); }));
        drain();
        EXPECT_EQ(list->rows().size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(list->rows().front().info->name.str(), "圈子50");
        }
        // Undoes the override and takes down the screens, so the next case opens its list in a new
        // window with normal network detection.
        net::Reachability::shared().useProbe();
        navigation_.reset();
        driver::resetKit();
        show(std::make_shared<kit::ViewController>());
    }
}

TEST_F(CircleMyListTest, AFailedFurtherPageUsesNoCopyAndIsAskedForAgain)
{
    servePages({circles(1, 10)});
    auto list = open();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 10; }));
    // Replaces the copy stored by the first load with circles 70 and 71. If the list wrongly used
    // it, the row count or the first id would change.
    AppDelegateManager::shareInstance().insertJSONDataWithJson(answer(circles(70, 2)), 0, "MODEL_CONFIG_COMMUNITY_PAGE");
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    list->reloadTableViewDataSourceIsLoadMore(true);
    drain();
    EXPECT_EQ(list->rows().size(), 10u) << "the copy never stands in for a further page";
    EXPECT_EQ(list->rows().front().info->groupId.integerValue(), 1);
    // The page number must not move on after a failure; otherwise the next attempt would ask for
    // page 3 and skip circle 11.
    EXPECT_EQ(list->pageNumber(), 1);

    net::Reachability::shared().useProbe();
    servePages({circles(1, 10), circles(11, 1)});
    list->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 11; }));
    EXPECT_EQ(service.last(kMyCirclesPath).param("page"), "2");
}

TEST_F(CircleMyListTest, TheRefreshNotificationReloadsPageOneAndTheTitleIsThePageName)
{
    // Set before the list opens. The module and its page have different names, so the title check
    // shows which of the two is used.
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array({{{"moduleCode", "MODEL_CONFIG_COMMUNITY"},
        {"moduleName", "圈子"},
        {"modulePageConfgs", Json::array({{{"pageCode", "MODEL_CONFIG_COMMUNITY_PAGE"}, {"pageName", "我的小组"}}})}}})));
    servePages({circles(1, 3)});
    auto list = open();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 3; }));
    EXPECT_EQ(list->title(), "我的小组");

    // Five circles instead of three: a reload that appended would end at eight rows and the wait
    // would fail.
    servePages({circles(1, 5)});
    foundation::NotificationCenter::defaultCenter().post(LumoCirclesOfJoinCell::kNotificationRefreshCirclesList);
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 5; }));
    EXPECT_EQ(service.last(kMyCirclesPath).param("page"), "1");
}

// Taps the second row, so a mix-up with the first one would show in the arguments and in the
// current circle.
TEST_F(CircleMyListTest, ATapOpensTheCircleThroughTheMediatorAndMakesItTheCurrentCircle)
{
    // Has to be registered before the tap, because the screen is looked up by name when the circle
    // opens.
    standIn("LumoCirclesDetailViewController");
    servePages({Json::array({circle(41, "质量圈", "desc", 2), circle(42, "安全圈")})});
    auto list = open();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 2; }));
    auto cells = driver::findAllOf<LumoCirclesOfJoinCell>();
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_TRUE(driver::tap(*cells[1]));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(navigation_->viewControllers().back(), made.front());
    EXPECT_EQ(made.front()->arguments["info"], circle(42, "安全圈"));
    EXPECT_EQ(LumoCirclesViewController::shared()->groupId.integerValue(), 42) << "the switch sets the current circle";
    // Making the list by name returns the shared instance and not a new one, so the current circle
    // set above is the one such callers see.
    EXPECT_EQ(LumoScreenMakers::makeScreen("LumoCirclesViewController", Json::object()), LumoCirclesViewController::shared());
}

// Inherits the navigation handling from the fixture for my circles and only adds the opening of
// the other list.
class CircleAllListTest : public CircleMyListTest {
protected:
    std::shared_ptr<LumoCirclesAllCirclesListViewController> openAll()
    {
        auto list = std::make_shared<LumoCirclesAllCirclesListViewController>();
        navigation_ = present(list, {375, 667});
        return list;
    }
};

TEST_F(CircleAllListTest, RowsShowTheJoinButtonOrTheJoinStateByStatus)
{
    // The group id encodes the status: 60 to 63 and 69. This lets each row be found by its circle
    // and not by its place among the cells.
    Json page = Json::array();
    for (long long status : {0, 1, 2, 3, 9})
        page.push_back(circle(60 + status, "圈子" + std::to_string(status), "d", status));
    service.on("GET", kAllCirclesPath, testsupport::Reply::json(answer(page)));
    auto list = openAll();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 5; }));
    EXPECT_EQ(service.last(kAllCirclesPath).param("orgId"), "3");
    EXPECT_EQ(service.last(kAllCirclesPath).param("page"), "1");

    struct Expect {
        long long status;
        bool button;
        const char* state;
    };
    // Statuses 0 and 3 offer the join, 1 and 2 show a state, and the unknown 9 shows neither.
    for (const Expect& e : std::vector<Expect>{{0, true, ""}, {1, false, "待审核"}, {2, false, "已加入"}, {3, true, ""}, {9, false, ""}}) {
        SCOPED_TRACE(e.status);
        LumoCirclesOfJoinCell* row = nullptr;
        for (auto* cell : driver::findAllOf<LumoCirclesOfJoinCell>())
            if (cell->info()->groupId.integerValue() == 60 + e.status)
                row = cell;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cellType(), LumoCirclesOfJoinCell::kCellTypeJoinable);
        EXPECT_EQ(row->reuseIdentifier(), "joinCell");
        EXPECT_EQ(!row->joinButton()->isHidden(), e.button);
        const bool stateShown = row->hasJoinedLabel() && !row->joinedLabel()->isHidden();
        EXPECT_EQ(stateShown ? row->joinedLabel()->text() : std::string(), e.state);
    }
}

TEST_F(CircleAllListTest, TheSearchItemSearchesCirclesAndTheNotificationReloads)
{
    standIn("LumoCirclesSearchViewController");
    service.on("GET", kAllCirclesPath, testsupport::Reply::json(answer(circles(1, 2))));
    auto list = openAll();
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 2; }));

    kit::Button* search = nullptr;
    // Bar items may hold other views; the cast then gives null and the item is passed over. Among
    // the buttons, the tag picks out the search one.
    for (const auto& item : list->navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()); button && button->tag() == 23)
            search = button.get();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(driver::tap(*search));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->arguments["searchFlag"], "group");

    service.on("GET", kAllCirclesPath, testsupport::Reply::json(answer(circles(1, 4))));
    // This list listens to its own notification name, not the one that reloads my circles. Going
    // from two to four rows proves that the new answer was fetched.
    foundation::NotificationCenter::defaultCenter().post(LumoCirclesOfJoinCell::kNotificationRefreshAllCirclesList);
    ASSERT_TRUE(settleUntil([&] { return list->rows().size() == 4; }));
}

} // namespace
} // namespace circletest
