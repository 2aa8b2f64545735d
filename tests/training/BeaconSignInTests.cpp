// The beacon sign-in list against the fake service: the rows' states and colours around the
// current second, one list at a time, the ignore request only when closing with the box ticked
// (for the beacon whose list shows), and a sign-in that posts the class and has the tab bar
// present its detail.
#include "tests/training/BeaconTest.h"

#include "training/beacon/LumoBeaconCommonMethod.h"
#include "training/beacon/LumoIBeaconCustomAlertView.h"
#include "training/beacon/LumoIBeaconCustomCell.h"

#include "shell/LumoTabBarController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LumoBeaconManager.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"

#include <gmock/gmock.h>

namespace beacontest {
namespace {

using testsupport::Reply;
using classtest::kNowMs;
namespace driver = kit::testing;

// A time that is not given leaves its key out of the row, which is how the "no end time" case is
// made; a null or a 0 would be a different input.
Json define(long long id, long long classId, const std::string& name, std::optional<long long> begin,
    std::optional<long long> end)
{
    Json row{{"id", id}, {"classId", classId}, {"name", name}};
    if (begin)
        row["beginTime"] = *begin;
    if (end)
        row["endTime"] = *end;
    return row;
}

Json signList(Json rows) { return Json{{"flag", true}, {"code", 0}, {"msg", ""}, {"result", std::move(rows)}}; }

class BeaconSignInTest : public BeaconTest {
protected:
    void SetUp() override
    {
        BeaconTest::SetUp();
        // The list shows on the key window, so a screen is put up before any list is asked for.
        // Its size of 375 by 667 also fixes the panel frame checked below.
        show(std::make_shared<kit::ViewController>(), {375, 667});
    }

    // Asks for the list of the beacon and waits for it to show.
    std::shared_ptr<LumoIBeaconCustomAlertView> showList(const std::string& uuid, std::size_t requests = 1)
    {
        LumoBeaconCommonMethod::getBuleToothSignInListForDeviceUuid(uuid);
        // The count is a total since the log was last cleared, so a test that asks again without
        // clearing has to pass 2, then 3.
        EXPECT_TRUE(settleUntil([&] { return service.count(kSignListPath) == requests; }));
        // The result of this wait is left unused on purpose: with an empty list no alert comes,
        // and null is then what the caller expects.
        settleUntil([] { return LumoIBeaconCustomAlertView::shownAlertView() != nullptr; }, 2);
        advance(0.5);
        return LumoIBeaconCustomAlertView::shownAlertView();
    }

    static std::shared_ptr<LumoIBeaconCustomCell> row(LumoIBeaconCustomAlertView& alert, long item)
    {
        // Layout runs before the lookup so that the cells are in place; a row without a cell gives
        // null.
        alert.collectionView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<LumoIBeaconCustomCell>(alert.collectionView()->cellForItem({0, item}));
    }

    // shownAlertView names one alert at most, so the subviews of the window are counted to find a
    // second one lying over the first.
    static std::size_t alertsOnWindow()
    {
        std::size_t count = 0;
        for (const auto& view : kit::Application::shared().keyWindow()->subviews())
            count += std::dynamic_pointer_cast<LumoIBeaconCustomAlertView>(view) != nullptr;
        return count;
    }
};

TEST_F(BeaconSignInTest, EachRowShowsTheStateOfItsSignInNow)
{
    constexpr long long kHour = 3600000;
    struct Case {
        const char* name;
        std::optional<long long> begin;
        std::optional<long long> end;
        const char* title;
        graphics::Color color;
    };
    const graphics::Color theme = LumoKitStyle::themeColor();
    // The end is compared to the millisecond: kNowMs - 1 is over, kNowMs is not. The beginning is
    // compared by whole seconds: kNowMs + 999 counts as begun, kNowMs + 1000 does not. A missing
    // end counts as over.
    const Case cases[] = {
        {"ended a millisecond ago", kNowMs - kHour, kNowMs - 1, "超时", LumoIBeaconCustomCell::kEndedColor},
        {"no end time", kNowMs - kHour, std::nullopt, "超时", LumoIBeaconCustomCell::kEndedColor},
        {"ends now: not before now", kNowMs - kHour, kNowMs, "点击签到", theme},
        {"begins later in the current second", kNowMs + 999, kNowMs + kHour, "点击签到", theme},
        {"begun an hour ago", kNowMs - kHour, kNowMs + kHour, "点击签到", theme},
        {"begins in the next second", kNowMs + 1000, kNowMs + kHour, "未开始", graphics::Color::rgb(153, 153, 153)},
    };
    Json rows = Json::array();
    // The name of the case is also the name of the sign-in, so the address label tells below
    // whether a cell belongs to its case.
    for (std::size_t k = 0; k < std::size(cases); ++k)
        rows.push_back(define(static_cast<long long>(k + 1), 42, cases[k].name, cases[k].begin, cases[k].end));
    service.on("GET", kSignListPath, Reply::json(signList(rows)));

    const auto alert = showList(kGateUuid);
    ASSERT_TRUE(alert);
    EXPECT_EQ(service.last(kSignListPath).param("deviceUniqueId"), kGateUuid);
    EXPECT_EQ(alert->titleView()->titleLabel()->text(), "签到列表");
    EXPECT_EQ(alert->noPromptLabel()->text(), "不再提醒本次蓝牙签到");
    const auto panel = alert->windowView()->frame();
    // The panel is centred on the screen: (375 - 300) / 2 = 37.5 and (667 - 433.55) / 2 = 116.725.
    EXPECT_EQ(panel, (kit::Rect{37.5, 116.725, 300, 433.55}));
    EXPECT_EQ(alert->noPromptButton()->frame(), (kit::Rect{8, 433.55 - 33, 18, 18}));
    ASSERT_EQ(alert->collectionView()->numberOfItems(0), static_cast<long>(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        // Each row is scrolled to the top before its cell is looked up, since a row out of view
        // may have none.
        alert->collectionView()->scrollToItem({0, static_cast<long>(k)}, kit::CollectionViewScrollPosition::Top, false);
        const auto cell = row(*alert, static_cast<long>(k));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->addressLabel()->text(), cases[k].name);
        EXPECT_EQ(cell->frame().x(), 17) << "every row in the middle of the panel";
        // With 17 points free at each side, 300 - 34 = 266 remain for the row.
        EXPECT_EQ(cell->frame().width(), 300 - 34);
        // The highlighted state is checked as well, since a title or colour of its own would
        // change the row while it is pressed.
        for (const auto state : {kit::ControlStates::Normal, kit::ControlStates::Highlighted}) {
            EXPECT_EQ(cell->button()->titleForState(state), cases[k].title);
            EXPECT_EQ(cell->button()->titleColorForState(state), cases[k].color);
        }
    }
}

TEST_F(BeaconSignInTest, AListThatComesWhileOneShowsIsDroppedAnEmptyOneShowsNothing)
{
    service.on("GET", kSignListPath, Reply::json(signList(Json::array())));
    EXPECT_FALSE(showList(kGateUuid));

    service.on("GET", kSignListPath,
        Reply::json(signList(Json::array({define(1, 42, "晨会签到", kNowMs - 1000, kNowMs + 60000)}))));
    const auto first = showList(kGateUuid, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uuid(), kGateUuid);
    // The request goes out and is answered although a list is up. Only its result is dropped, so
    // the same alert comes back while the manager's UUID moves on.
    const auto second = showList(kHallUuidUpper, 3);
    EXPECT_EQ(second, first) << "the list on screen stays";
    EXPECT_EQ(alertsOnWindow(), 1u);
    EXPECT_EQ(manager->uuid(), kHallUuidUpper) << "the manager keeps the beacon asked for last";
}

TEST_F(BeaconSignInTest, TheIgnoreRequestGoesOnlyWhenClosingWithTheBoxTicked)
{
    service.on("GET", kSignListPath,
        Reply::json(signList(Json::array({define(501, 42, "晨会签到", kNowMs - 1000, kNowMs + 60000)}))));
    service.on("GET", kIgnorePath, Reply::json({{"flag", true}}));
    // The sign-in of the last case is refused, so it ends with the answer and the case can count
    // its one request.
    service.on("GET", kSignInPath, Reply::json({{"flag", false}, {"msg", "签到失败"}}));
    struct Case {
        const char* name;
        // Counts the taps on the box, not its final state: two taps leave it unticked.
        int ticks;
        bool closeButton;
        std::size_t ignores;
        std::size_t signIns;
    };
    const Case cases[] = {
        {"ticked, closed", 1, true, 1, 0},
        {"unticked, closed", 0, true, 0, 0},
        {"ticked and unticked, closed", 2, true, 0, 0},
        {"ticked, a row tapped", 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        const auto alert = showList(kGateUuid, 1);
        ASSERT_TRUE(alert);
        EXPECT_FALSE(alert->isSelectedNoPrompt());
        for (int tick = 1; tick <= c.ticks; ++tick) {
            driver::tap(*alert->noPromptButton());
            // The box starts unticked, so an odd number of taps leaves it ticked. The alert and
            // its button have to agree after each tap.
            EXPECT_EQ(alert->isSelectedNoPrompt(), tick % 2 == 1);
            EXPECT_EQ(alert->noPromptButton()->isSelected(), tick % 2 == 1);
        }
        // Another beacon's list asked for meanwhile (it will be dropped): the ignore is for the
        // beacon whose list shows.
        manager->setUuid(kHallUuidUpper);
        if (c.closeButton)
            driver::tap(*alert->titleView()->cancelButton());
        else
            driver::tap(*row(*alert, 0)->button());
        advance(0.5);
        EXPECT_FALSE(LumoIBeaconCustomAlertView::shownAlertView());
        // For an expected count of 0 there is nothing to wait for, so the pending work is run and
        // a surplus request would then be counted.
        drain();
        if (c.signIns)
            settleUntil([&] { return service.count(kSignInPath) == c.signIns; });
        EXPECT_EQ(service.count(kSignInPath), c.signIns);
        if (c.ignores) {
            ASSERT_TRUE(settleUntil([&] { return service.count(kIgnorePath) == c.ignores; }));
            const auto ignore = service.last(kIgnorePath);
            EXPECT_EQ(ignore.param("deviceUniqueId"), kGateUuid);
            EXPECT_EQ(ignore.param("userId"), "7");
            EXPECT_EQ(ignore.param("orgId"), "9");
        }
        EXPECT_EQ(service.count(kIgnorePath), c.ignores);
        // The cases share one window and one service, so this one runs to its end before the next
        // clears the log.
        advance(3);
        drain();
    }
}

TEST_F(BeaconSignInTest, AnAcceptedSignInPostsTheClassAndTheTabBarPresentsItsDetail)
{
    LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array()));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    // The tab bar takes the place of the plain screen from SetUp, because it is the one that
    // presents the detail.
    show(tabs, {375, 667});
    // This sign-in ended a millisecond ago. The state of a row is for display only: a tap still
    // sends the request, and the answer of the service decides.
    service.on("GET", kSignListPath,
        Reply::json(signList(Json::array({define(501, 42, "超时的签到", kNowMs - 7200000, kNowMs - 1)}))));
    service.on("GET", kSignInPath,
        Reply::json({{"flag", true}, {"msg", "签到成功"}, {"result", {{"params", {{"classId", 42}}}}}}));
    std::vector<Json> posted;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The block writes to a local vector by reference, so the observer is taken off again once the
    // notification has come.
    const auto token = center.addObserver(LumoBeaconManager::NotificationScanIbeaconForResult,
        [&](const foundation::Notification& notification) { posted.push_back(notification.object.value()); });

    const auto alert = showList(kGateUuid);
    ASSERT_TRUE(alert);
    EXPECT_EQ(row(*alert, 0)->button()->currentTitle(), "超时") << "an ended sign-in can still be tapped";
    driver::tap(*row(*alert, 0)->button());
    advance(0.5);
    ASSERT_TRUE(settleUntil([&] { return !posted.empty(); }));
    center.removeObserver(token);
    const auto request = service.last(kSignInPath);
    // The id of the row, 501, goes out as signDefineId and its class, 42, as classId.
    EXPECT_EQ(request.param("signDefineId"), "501");
    EXPECT_EQ(request.param("classId"), "42");
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_THAT(posted, ::testing::ElementsAre(Json(42)));
    EXPECT_THAT(messages(), ::testing::Contains("签到成功"));

    // The detail is the first controller of a navigation controller presented over the tab bar, so
    // it is reached in two casts. ClassStandIn keeps the name and the arguments it was asked for
    // with.
    const auto presented = std::dynamic_pointer_cast<LumoBaseNavigationController>(tabs->presentedViewController());
    ASSERT_TRUE(presented);
    const auto detail = std::dynamic_pointer_cast<classtest::ClassStandIn>(presented->viewControllers().front());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->name, "LumoManageClassDetailViewController");
    EXPECT_EQ(detail->arguments, (Json{{"classId", 42}, {"isIBeacon", true}}));
}

TEST_F(BeaconSignInTest, ARefusedSignInPostsNothing)
{
    service.on("GET", kSignListPath,
        Reply::json(signList(Json::array({define(501, 42, "晨会签到", kNowMs - 1000, kNowMs + 60000)}))));
    service.on("GET", kSignInPath, Reply::json({{"flag", false}, {"msg", "不在签到范围内"}}));
    int posted = 0;
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto token = center.addObserver(
        LumoBeaconManager::NotificationScanIbeaconForResult, [&](const foundation::Notification&) { ++posted; });
    const auto alert = showList(kGateUuid);
    ASSERT_TRUE(alert);
    driver::tap(*row(*alert, 0)->button());
    advance(0.5);
    ASSERT_TRUE(settleUntil([&] { return service.count(kSignInPath) == 1; }));
    // The arrival of the request does not mean that its answer has been handled. The test waits
    // for the spinner to go and drains before it checks that nothing was posted.
    ASSERT_TRUE(settleUntil([] { return spinners() == 0; }));
    drain();
    center.removeObserver(token);
    EXPECT_EQ(posted, 0);
    EXPECT_THAT(messages(), ::testing::Contains("不在签到范围内"));
}

} // namespace
} // namespace beacontest
