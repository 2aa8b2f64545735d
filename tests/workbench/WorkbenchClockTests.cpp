// Clock-in: the open definition's name on the button, a scripted fix and address filling the
// map and the header and going out with the clock-in, a fix without an address forgetting the
// earlier one, denied access, the refresh, the workbench geocoding of the form screens; and the
// clock-in history's pages, badges and filters.
#include "tests/ui/FocusRounds.h"
#include "tests/workbench/WorkbenchTest.h"

#include "workbench/lists/LumoWorkbenchSignInHistoryViewController.h"
#include "workbench/signin/LumoWorkbenchSignInClockViewController.h"

#include "foundations/form/LumoMixTaskReverseGeocoding.h"
#include "shell/LumoLocationManager.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/outside/MapView.h"

#include <gtest/gtest.h>

namespace workbenchtest {
namespace {

// A place with a known address. The initializer puts 30.25 first and 120.5 second, while the
// clock-in body is expected to carry them the other way round, as "120.500000,30.250000", so
// swapping the two here would break that expectation.
constexpr devices::Coordinate kShop{30.25, 120.5};
// SetUp registers no placemark for this place, so a fix here arrives like the other one but has no
// address to go with it.
constexpr devices::Coordinate kNowhere{31.0, 121.0};

// The windows overlap from 08:30 to 09:00, so a moment such as 08:45 fits both and shows that the
// earlier entry in the list wins.
Json windows()
{
    return answer(Json::array({{{"name", "早班"}, {"allowStartTime", "08:00"}, {"allowEndTime", "09:00"}},
        {{"name", "晚到"}, {"allowStartTime", "08:30"}, {"allowEndTime", "10:00"}}}));
}

class WorkbenchClockTest : public WorkbenchTest {
protected:
    // The location source is shared by all tests in the process, so it is reset before the
    // permission and the placemark are scripted; a reset after them could undo both. The
    // definitions are served here because the screen asks for them as soon as it opens.
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // 2026-01-01 08:00 on the device.
        foundation::TimeZone::setDevice("Asia/Shanghai");
        auto& source = devices::LocationSource::shared();
        source.reset();
        source.setAuthorizationStatus(devices::LocationAuthorizationStatus::AuthorizedWhenInUse);
        source.setPlacemarks(kShop, {{"X路1号", "浙江省", kShop}});
        service.on("GET", kDefinePath, Reply::json(windows()));
    }

    // Resets the shared source before the base fixture goes down, so that a denied permission or
    // an injected fix does not reach the next test.
    void TearDown() override
    {
        devices::LocationSource::shared().reset();
        WorkbenchTest::TearDown();
    }

    // Presents the screen and returns once its definitions have arrived or their request has been
    // counted. The count covers the whole test, so from the second call on the wait ends at once;
    // a test that opens several screens has to wait for each one's own loading to finish.
    std::shared_ptr<LumoWorkbenchSignInClockViewController> open()
    {
        auto screen = std::make_shared<LumoWorkbenchSignInClockViewController>();
        present(screen);
        settleUntil([&] { return screen->defineVo() != nullptr || service.count(kDefinePath) > 0; });
        drain();
        return screen;
    }

    // Feeds the shared source a fix that carries just a coordinate, then drains the work it sets
    // off. Where an address is expected, the test still waits for it afterwards.
    void deviceFinds(devices::Coordinate where)
    {
        devices::Location fix;
        fix.coordinate = where;
        devices::LocationSource::shared().injectLocation(fix);
        drain();
    }

    // Asks the screen for its first row again, so the title reflects the state at the moment of
    // the call. A row of another type gives an empty string, which makes the comparison fail
    // instead of crashing.
    std::string buttonTitle(LumoWorkbenchSignInClockViewController& screen)
    {
        auto cell = std::dynamic_pointer_cast<LumoWorkenchSignInClockCell>(
            screen.cellForRow(*screen.tableView(), {0, 0}));
        return cell ? cell->locationbutton()->currentTitle() : "";
    }
};

TEST_F(WorkbenchClockTest, TheButtonNamesTheDefinitionOpenNow)
{
    // The steps add up from 08:00, as the clock is not set back between rounds: 08:45 fits both
    // windows and takes the first, 09:30 fits the second alone, 10:00 still counts as inside it,
    // and at 10:01 no window is open, so the general title appears.
    const std::pair<double, const char*> cases[] = {{45 * 60, "早班"}, {45 * 60, "晚到"}, {30 * 60, "晚到"}, {60, "打卡"}};
    for (const auto& [later, title] : cases) {
        SCOPED_TRACE(title);
        advance(later);
        auto screen = open();
        // open() may return early from the second round on, so the stopped indicator is what tells
        // that this screen has its definitions.
        ASSERT_TRUE(settleUntil([&] { return !screen->activityIndicatorView()->isAnimating(); }));
        EXPECT_EQ(buttonTitle(*screen), title);
    }
}

// Follows one screen through its whole life: no address yet, an address found and sent, then a new
// fix that fails. The request count is checked at each stage, because a clock-in without an
// address must stay silent.
TEST_F(WorkbenchClockTest, AFixAndItsAddressGoOutWithTheClockIn)
{
    service.on("POST", kSignInPath, Reply::json({{"flag", true}, {"msg", "签到成功"}}));
    auto screen = open();
    const auto& header = *screen->headerView();
    EXPECT_EQ(header.locationLabel()->text(), "定位中...");
    EXPECT_TRUE(header.isSpinning());
    EXPECT_EQ(screen->mapView()->frame(), kit::Rect(0, 0, 375, 275));
    // The table begins at 275, exactly where the map above it ends, and is 667 - 389 = 278 high.
    EXPECT_EQ(screen->tableView()->frame(), kit::Rect(0, 275, 375, 667 - 389));
    EXPECT_FALSE(screen->mapView()->locationViewDisplayParam().isAccuracyCircleShow);
    EXPECT_TRUE(screen->mapView()->locationViewDisplayParam().isRotateAngleValid);

    // Clock-in before any address sends nothing.
    screen->startSignIn();
    drain();
    EXPECT_EQ(service.count(kSignInPath), 0u);

    deviceFinds(kShop);
    // The dictionary holds a value once the address is known, and it is what a clock-in depends
    // on; the fix alone is not enough.
    ASSERT_TRUE(settleUntil([&] { return screen->locationDictionary().has_value(); }));
    EXPECT_EQ(header.locationLabel()->text(), "X路1号");
    const auto& map = *screen->mapView();
    EXPECT_EQ(map.region().center, kShop);
    EXPECT_EQ(map.region().span, (outside::CoordinateSpan{1e-9, 1e-9}));
    EXPECT_EQ(map.zoomLevel(), 21);
    EXPECT_TRUE(map.showsUserLocation());
    // The address is already on the label, yet the header keeps spinning until 1.618 seconds have
    // passed on the test clock.
    advance(1.618);
    EXPECT_FALSE(header.isSpinning());
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-clock-in.png"));

    auto cell = std::dynamic_pointer_cast<LumoWorkenchSignInClockCell>(screen->cellForRow(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(cell);
    // The button is centred across the width: (375 - 130) / 2 = 122.5.
    EXPECT_EQ(cell->locationbutton()->frame(), kit::Rect((375 - 130) / 2.0, 33, 130, 130));
    cell->locationbutton()->sendActions(kit::ControlEvent::TouchUpInside);
    // Waiting for the spinners to go as well as for the request makes sure the answer has been
    // handled before the message is read.
    ASSERT_TRUE(settleUntil([&] { return service.count(kSignInPath) == 1 && spinners() == 0; }));
    drain();
    const auto sent = service.last(kSignInPath);
    // The whole body is compared, so an extra or missing key fails too.
    EXPECT_EQ(sent.json(), (Json{{"address", "X路1号"}, {"location", "120.500000,30.250000"}}));
    EXPECT_EQ(messages(), std::vector<std::string>{"签到成功"});

    // The refresh takes a new fix; one without an address forgets the earlier position.
    const auto starts = outside::MapLocationService::calls().count("startUserLocationService");
    header.locationButton()->sendActions(kit::ControlEvent::TouchUpInside);
    // The call counter runs on from the opening of the screen, hence the comparison with the value
    // taken just before the tap.
    EXPECT_EQ(outside::MapLocationService::calls().count("startUserLocationService"), starts + 1);
    EXPECT_TRUE(header.isSpinning());
    deviceFinds(kNowhere);
    // If the old dictionary survived, the next clock-in would send the shop's address for a place
    // the device has left.
    EXPECT_FALSE(screen->locationDictionary().has_value());
    advance(1.618);
    kit::testing::settle();
    EXPECT_EQ(header.locationLabel()->text(), "定位失败，请稍后再试");
    EXPECT_FALSE(header.isSpinning());
    screen->startSignIn();
    drain();
    // Still the one request from before: the clock-in after the failed fix sent nothing.
    EXPECT_EQ(service.count(kSignInPath), 1u);
}

// The permission is changed after SetUp and before the screen opens, so the screen meets the
// refusal on its first attempt. The message comes at once, while the header goes on showing that
// it is locating until the 1.618 seconds are over.
TEST_F(WorkbenchClockTest, DeniedAccessIsToldThenTheHeaderFails)
{
    devices::LocationSource::shared().setAuthorizationStatus(devices::LocationAuthorizationStatus::Denied);
    auto screen = open();
    ASSERT_TRUE(settleUntil([&] { return !messages().empty(); }));
    EXPECT_EQ(messages(), std::vector<std::string>{"当前无定位权限"});
    EXPECT_EQ(screen->headerView()->locationLabel()->text(), "定位中...");
    advance(1.618);
    kit::testing::settle();
    EXPECT_EQ(screen->headerView()->locationLabel()->text(), "定位失败，请稍后再试");
    EXPECT_FALSE(screen->mapView()->showsUserLocation());
    // The refusal must also leave the app's shared location service stopped, not just the map's
    // own display.
    EXPECT_FALSE(LumoLocationManager::shareInstance().locService()->isLocating());
}

// Sends one fix with an address and one without through the same signal. The second gives no name
// but still completes, so a form waiting for the end is not left hanging: one name, two
// completions.
TEST_F(WorkbenchClockTest, TheFormScreensNameAFixThroughTheWorkbench)
{
    std::vector<std::string> names;
    int completions = 0;
    for (const auto& where : {kShop, kNowhere}) {
        outside::UserLocation fix;
        fix.location = devices::Location{where};
        LumoMixTaskReverseGeocoding::signal_reverseGeocodeLocationUserLocation(fix).subscribe(
            [&](const std::string& name) { names.push_back(name); }, {}, [&] { ++completions; });
        drain();
    }
    EXPECT_EQ(names, std::vector<std::string>{"X路1号"});
    EXPECT_EQ(completions, 2);
}

// Adds nothing to the base fixture; the history needs neither the location script nor the Shanghai
// time zone of the clock tests.
class WorkbenchHistoryTest : public WorkbenchTest {};

TEST_F(WorkbenchHistoryTest, PagesOfFiveWithBadgesAndNameSearches)
{
    // 1767258000000 ms is 2026-01-01 09:00 UTC and the second row is 60 seconds later. The times
    // expected below match UTC, so they depend on the zone this fixture runs in. State 999 gives
    // the abnormal badge and 1 the normal one.
    const Json rows = Json::array({{{"realName", "王芳"}, {"taskSignTime", 1767258000000LL}, {"state", 999},
                                       {"taskSignName", "早班"}, {"address", "上海市浦东新区世纪大道100号"}},
        {{"realName", "李雷"}, {"taskSignTime", 1767258060000LL}, {"state", 1}, {"taskSignName", "早班"}, {"address", "X路1号"}}});
    service.on("POST", kHistoryPath, Reply::json(answer(rows)));
    auto history = std::make_shared<LumoWorkbenchSignInHistoryViewController>();
    present(history);
    ASSERT_TRUE(settleUntil([&] { return history->rows().size() == 2; }));
    const auto first = service.last(kHistoryPath);
    EXPECT_EQ(first.param("page"), "1");
    EXPECT_EQ(first.param("pageSize"), "5");
    // Without a filter the body is an empty object; paging travels in the parameters.
    EXPECT_EQ(first.json(), Json::object());

    const std::tuple<const char*, graphics::Color, const char*> expected[] = {
        {"异常", LumoWorkbenchSignInHistoryCell::kAbnormalColor, "王芳"},
        {"正常", LumoWorkbenchSignInHistoryCell::kNormalColor, "李雷"}};
    for (long row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<LumoWorkbenchSignInHistoryCell>(
            history->cellForRow(*history->tableView(), {0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->explainLabel->text(), std::get<0>(expected[row]));
        EXPECT_EQ(cell->explainLabel->backgroundColor(), std::get<1>(expected[row]));
        EXPECT_EQ(cell->nameLabel->text(), std::get<2>(expected[row]));
        EXPECT_EQ(cell->timeLabel->text(), row == 0 ? "01/01 09:00" : "01/01 09:01");
        EXPECT_EQ(cell->explainLabel->frame(), kit::Rect(15, 15, 35, 35));
        // The row's height follows its address label plus a margin of 15, so a long address makes
        // a taller row.
        EXPECT_EQ(cell->frame().height(), cell->locationLabel->frame().maxY() + 15);
        // The line starts at the badge's horizontal centre, 15 + 35 / 2 = 32.5, and spans the full
        // height of the row.
        EXPECT_EQ(cell->lineView->frame(), kit::Rect(32.5, 0, 2, cell->frame().height()));
    }

    // A name search keeps a confirmed filter's dates and drops its state.
    auto filter = LumoTaskItemParamVo::initWithQueryCond("");
    filter->startTime = "2026-01-01";
    filter->commentState = "999";
    // Puts the filter in place directly, as if it had been confirmed, without going through the
    // filter screen.
    history->setVoCache(filter);
    auto& field = *history->searchView()->textField();
    ASSERT_TRUE(kit::testing::typeInto(field, "王芳"));
    ASSERT_TRUE(kit::testing::pressReturn());
    ASSERT_TRUE(settleUntil([&] { return service.count(kHistoryPath) == 2; }));
    // The exact comparison shows that the state is left out altogether and that an unset end time
    // is not sent as an empty text.
    EXPECT_EQ(service.last(kHistoryPath).json(), (Json{{"realName", "王芳"}, {"startTime", "2026-01-01"}}));
    history->reloadTableViewDataSourceIsLoadMore(true);
    ASSERT_TRUE(settleUntil([&] { return service.count(kHistoryPath) == 3; }));
    // Loading more moves to page 2 and must repeat the search's body, or the next rows would come
    // from the unfiltered history.
    EXPECT_EQ(service.last(kHistoryPath).param("page"), "2");
    EXPECT_EQ(service.last(kHistoryPath).json(), (Json{{"realName", "王芳"}, {"startTime", "2026-01-01"}}));
}

// Leaves the search field by the search key and by a tap on the list, and expects it to take the
// focus again after each.
TEST_F(WorkbenchHistoryTest, TheNameSearchTakesTheFocusAgainAfterEveryWayOfLeavingIt)
{
    service.on("POST", kHistoryPath, Reply::json(answer(Json::array())));
    auto history = std::make_shared<LumoWorkbenchSignInHistoryViewController>();
    present(history);
    ASSERT_TRUE(settleUntil([&] { return service.count(kHistoryPath) == 1; }));
    kit::testing::settle();
    auto* field = history->searchView()->textField().get();
    auto& page = *history->view();
    uitest::expectFocusEveryTime({{"the name search", field, field}},
        {{"the search key", [] { ASSERT_TRUE(kit::testing::pressReturn()); }},
            {"a tap on the list", [&] {
                 // The server gave no rows, so this point, 40 above the bottom edge, lies on the
                 // empty list and the tap opens nothing.
                 ASSERT_TRUE(kit::testing::tap(page, {page.bounds().width() / 2, page.bounds().height() - 40}));
             }}});
}

} // namespace
} // namespace workbenchtest
