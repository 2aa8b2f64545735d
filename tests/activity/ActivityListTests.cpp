// The activity lists against the fake service: the shortcut's segments, the two list requests,
// row taps by join state and stage, the card's join line and read colouring, the refresh
// notification, and failed answers.
#include "tests/activity/ActivityTest.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityManagerCell.h"
#include "activity/LumoActivityModelViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

namespace {

using namespace activitytest;
namespace driver = kit::testing;

// Serves canned pages for both list requests, presents a list in a navigation stack and waits
// until its first load has ended, so a test starts from filled rows. From there the tests tap
// rows, hand models to cards, post the refresh notification or arrange a failing answer, and read
// the result from the list, the stack and the service's request log.
class ActivityListTest : public ActivityTest {
protected:
    // Serves `count` activities on page 1 of both lists, the first joined.
    void serveLists(int count = 3)
    {
        Json rows = Json::array();
        // Ids run from 1 and only id 1 gets an attendTime, so row 0 is the joined activity and the
        // rest are not.
        for (int id = 1; id <= count; ++id)
            rows.push_back(activity(id, "KS", 2, id == 1 ? Json{{"attendTime", 1767225600000LL}} : Json::object()));
        // The rows are captured by copy because the handler answers after this function has
        // returned. Pages other than 1 are empty, so loading more adds no duplicates.
        service.on("GET", kAllPath, [rows](const testsupport::RecordedRequest& request) {
            return Reply::json(ok(request.param("pageNum") == "1" ? rows : Json::array()));
        });
        // The joined activity is the only row of this list; it is read from the rows above, so
        // `count` must be at least 1.
        service.on("GET", kMinePath, Reply::json(ok(Json::array({rows[0]}))));
    }

    template <class List>
    std::shared_ptr<List> openList(const char* path)
    {
        // Clears what earlier lists asked, so that the wait below and a later lastQuery see this
        // list's own request.
        service.clearLog();
        auto list = std::make_shared<List>();
        navigation = present(list);
        // The request is awaited before the indicator: an indicator that has not started yet would
        // satisfy the second wait too early.
        EXPECT_TRUE(service.waitForRequests(path));
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }));
        driver::settle();
        return list;
    }

    std::shared_ptr<LumoActivityManagerCell> cell(LumoActivityModelViewController& list, long row)
    {
        // Asks the list itself for the card of section 0. The cast gives null for another kind of
        // cell, and the callers dereference the result directly.
        return std::dynamic_pointer_cast<LumoActivityManagerCell>(list.cellForRow(*list.tableView(), {0, row}));
    }

    // The stack of the list opened last; row taps are judged by what it holds afterwards.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ActivityListTest, ShortcutShowsTheGameSegmentOnlyWhenItsFlagIsY)
{
    // A null flag leaves the attributes out altogether, which is a different input from an
    // explicit "N" but must give the same single segment.
    struct Case {
        const char* flag;
        std::vector<std::string> names;
    } cases[] = {{nullptr, {"活动"}}, {"N", {"活动"}}, {"Y", {"活动", "闯关"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "absent");
        Json function = {{"itemCode", LumoActivityManageViewController::kFunctionCode}, {"itemName", "活动"}};
        if (c.flag)
            function["attributes"] = Json::array({{{"attrCode", "DISPLAY_GAME_FLAG"}, {"attrValue", c.flag}}});
        // The function item sits three levels down: module, page, item. The configuration is
        // shared, so it is replaced before the controller of each case is built.
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"},
            {"modulePageConfgs", Json::array({{{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
                                     {"modulePageItemConfgs", Json::array({function})}}})}}})));
        LumoActivityManageViewController shortcut;
        std::vector<std::string> names;
        for (const auto& config : shortcut.viewControllerConfigs())
            names.push_back(config["Name"].get<std::string>());
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(shortcut.hidesTabbar());
        // Guards the index below: without the game segment there is no second entry to read.
        if (names.size() == 2)
            EXPECT_EQ(shortcut.viewControllerConfigs()[1]["ClassName"], "LumoAdvantureViewController");
    }
}

TEST_F(ActivityListTest, BothListsAskForPagesOfTen)
{
    serveLists();
    struct Case {
        const char* path;
        // Opening is deferred to the loop, since each opening clears the request log and the query
        // must be read right after it. The return type is the base that both lists share.
        std::function<std::shared_ptr<LumoActivityModelViewController>()> open;
        std::size_t rows;
    } cases[] = {
        {kAllPath, [&] { return openList<LumoAllActivityViewController>(kAllPath); }, 3},
        {kMinePath, [&] { return openList<LumoMyJoinActivityViewController>(kMinePath); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto list = c.open();
        const auto query = lastQuery(c.path);
        // The values are compared as decoded query strings; 42 is the signed-in user of the
        // fixture.
        EXPECT_EQ(query.at("pageNum"), "1");
        EXPECT_EQ(query.at("pageSize"), "10");
        EXPECT_EQ(query.at("userId"), "42");
        // Three rows against one: the differing counts show that each list was filled from its own
        // answer.
        EXPECT_EQ(list->activityCount(), c.rows);
    }
}

TEST_F(ActivityListTest, RowTapOpensJoinedOrRunningActivitiesAndRefusesTheOthers)
{
    struct Case {
        const char* name;
        Json detail;
        const char* message; // nullptr: the detail page opens
    } cases[] = {
        {"joined, ended", activity(1, "KS", 3, {{"attendTime", 1767225600000LL}}), nullptr},
        {"running", activity(1, "KS", 2), nullptr},
        {"not started", activity(1, "KS", 1), "此活动未开始"},
        {"ended", activity(1, "KS", 4), "此活动已结束"},
    };
    // The tapped row is the same in every case: id 1, joined, stage 2. Only the detail answer
    // changes, so the outcome has to follow that answer and not the row.
    serveLists();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", kDetailPath, Reply::json(ok(c.detail)));
        auto list = openList<LumoAllActivityViewController>(kAllPath);
        // Drops the list's own requests, leaving just what the tap sends.
        service.clearLog();
        list->didSelectRow(*list->tableView(), {0, 0});
        EXPECT_TRUE(service.waitForRequests(kDetailPath));
        settleOverlays();
        const auto query = lastQuery(kDetailPath);
        EXPECT_EQ(query.at("activityId"), "1");
        EXPECT_EQ(query.at("enterObjType"), "ACTLIST");
        // The entering object is the activityObjId, which the builder sets to 500 plus the id: 501
        // for activity 1.
        EXPECT_EQ(query.at("enterObjId"), "501");
        auto* detail = dynamic_cast<LumoActivityDetailViewController*>(top(*navigation));
        if (c.message) {
            EXPECT_EQ(detail, nullptr);
            EXPECT_NE(driver::findText(c.message), nullptr);
        } else {
            // Asserted rather than expected, because the lines below dereference the page.
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->lumoExamBackTypeTag, 4u);
            EXPECT_EQ(detail->activityId.integerValue(), 1);
            ASSERT_TRUE(detail->activityCompleteInfo);
            // The two ids of the flow context differ: activityId_NotResult carries the activity's
            // id 1, activityId its object id 501.
            EXPECT_EQ(detail->activityCompleteInfo->activityId_NotResult.integerValue(), 1);
            EXPECT_EQ(detail->activityCompleteInfo->activityId.integerValue(), 501);
            EXPECT_EQ(detail->activityCompleteInfo->interfaceTargetype, 0u);
        }
        driver::resetKit();
    }
}

TEST_F(ActivityListTest, AReusedCardDropsTheJoinLine)
{
    // No list is involved: giving one card two models in turn stands for reuse by the table.
    auto card = std::make_shared<LumoActivityManagerCell>(
        kit::TableViewCellStyle::Default, LumoActivityManagerCell::kReuseIdentifier);
    card->setModel(LumoActivityManagerItemInfo::subjectInfoWithDictionary(
        activity(1, "KS", 2, {{"attendTime", 1767225600000LL}})));
    const double joinedHeight = card->contentView()->fittingHeightForWidth(375);
    EXPECT_FALSE(card->attendLabel()->isHidden());
    // 1767225600000 ms is midnight UTC on 1 January 2026, so the expected 08:00 means a zone eight
    // hours ahead of UTC. The end time, 31 days later, becomes 02/01 08:00 in the same way.
    EXPECT_EQ(card->attendLabel()->text(), "已 参 与：2026/01/01 08:00");
    EXPECT_EQ(card->timeLabel()->text(), "活动时间: 01/01 08:00 - 02/01 08:00");

    card->setModel(LumoActivityManagerItemInfo::subjectInfoWithDictionary(activity(2)));
    EXPECT_TRUE(card->attendLabel()->isHidden());
    const double plainHeight = card->contentView()->fittingHeightForWidth(375);
    // Hiding the label is not enough; its space must go too, or a reused card would keep a gap.
    EXPECT_LT(plainHeight, joinedHeight);
    // The card ends 5 below the time line and the row 10 below the card.
    card->setFrame({0, 0, 375, plainHeight});
    // The frame read below is a result of layout, so the pass is forced first.
    card->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(plainHeight, card->timeLabel()->frame().maxY() + 15);
}

TEST_F(ActivityListTest, MarkedActivitiesGreyInTheAllListOnlyAndTheNotificationMarksAndReloadsEachListOnce)
{
    serveLists();
    auto all = openList<LumoAllActivityViewController>(kAllPath);
    // This list is never presented. Loading its view is enough to make it send its request, which
    // leaves both lists alive to hear the notification.
    auto mine = std::make_shared<LumoMyJoinActivityViewController>();
    mine->loadViewIfNeeded();
    EXPECT_TRUE(service.waitForRequests(kMinePath));
    EXPECT_TRUE(runUntil([&] { return mine->activityCount() == 1; }));

    // Activity 1 is joined but not yet marked, so joining alone must not grey the title.
    EXPECT_EQ(cell(*all, 0)->titleLabel()->textColor(), LumoActivityManagerCell::kTextColor);
    service.clearLog();
    foundation::NotificationCenter::defaultCenter().post(
        LumoActivityModelViewController::kRefreshNotification, {}, Json{{"activityId", 1}});
    EXPECT_TRUE(service.waitForRequests(kAllPath) && service.waitForRequests(kMinePath));
    driver::settle();
    // Counted after settling, so a second reload by the same list would have had time to arrive
    // and show as 2.
    EXPECT_EQ(service.count(kAllPath), 1u);
    EXPECT_EQ(service.count(kMinePath), 1u);
    EXPECT_TRUE(LumoActivityManagerCell::isMarkedRead(foundation::Number(1)));

    EXPECT_EQ(cell(*all, 0)->titleLabel()->textColor(), LumoActivityManagerCell::kReadTextColor);
    EXPECT_EQ(cell(*all, 0)->timeLabel()->textColor(), LumoActivityManagerCell::kReadTextColor);
    EXPECT_EQ(cell(*all, 1)->titleLabel()->textColor(), LumoActivityManagerCell::kTextColor);
    // This is activity 1 again, now marked, and it keeps the plain colour because it stands in the
    // other list.
    EXPECT_EQ(cell(*mine, 0)->titleLabel()->textColor(), LumoActivityManagerCell::kTextColor);
    // Another user's mark greys nothing.
    LoginResultInfo::sharedLoginResult()->userId = 43;
    // Only the user id changed, from 42 to 43, so a mark has to be looked up by user as well as by
    // activity.
    EXPECT_FALSE(LumoActivityManagerCell::isMarkedRead(foundation::Number(1)));
}

TEST_F(ActivityListTest, FailedAnswersEndLoadingAndKeepTheRows)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        // Registered anew each time, because the previous failure may have replaced the handler of
        // this path.
        serveLists();
        auto list = openList<LumoAllActivityViewController>(kAllPath);
        ASSERT_EQ(list->activityCount(), 3u);
        // Arranged after a good first load; otherwise there would be no rows whose survival could
        // be checked.
        failure.arrange(service, "GET", kAllPath);
        service.clearLog();
        list->reloadTableViewDataSourceIsLoadMore(false);
        // With the network set unreachable no request is expected at the service, so waiting for
        // one would itself fail.
        if (std::string(failure.name) != "no network")
            EXPECT_TRUE(service.waitForRequests(kAllPath));
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }, 10));
        failureEnds(failure);
        EXPECT_EQ(list->activityCount(), 3u);
        EXPECT_EQ(spinners(), 0u);
        // The short time-out and the forced reachability are undone inside the loop, since
        // TearDown runs only after the last case and the next one must start from normal settings.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        driver::resetKit();
    }
}

TEST_F(ActivityListTest, DetailFailureLeavesNoOverlayAndOpensNothing)
{
    // Once is enough here: the failures are arranged on the detail path and leave the list
    // handlers alone.
    serveLists();
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        auto list = openList<LumoAllActivityViewController>(kAllPath);
        failure.arrange(service, "GET", kDetailPath);
        list->didSelectRow(*list->tableView(), {0, 0});
        settleOverlays();
        // The one remaining screen is the list itself, so nothing was pushed.
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        driver::resetKit();
    }
}

} // namespace
