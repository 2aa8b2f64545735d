/*
 * Tests the province version of the school chooser: it locates the phone, turns the placemark into
 * a province and lists that province's schools, or falls back on a picker. Data runs from the
 * shared location source through reverse geocoding to a search by province key, and ends in two
 * table sections, the tip row and the schools. The order matters: open counts the earlier locating
 * starts, then locate registers the placemarks, waits for a new start and sends the fix. Fades are
 * stepped by hand with advance.
 */
#include "tests/login/SchoolTest.h"

#include "login/LumoKestrumChangeSchoolView.h"
#include "login/LumoKestrumChooseSchoolViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace schooltest;
using kit::testing::settle;
using kit::testing::tapText;
using Op = LumoChooseSchoolViewControllerDelegate::Operation;
using Screen = LumoKestrumChooseSchoolViewController;
using ::testing::ElementsAre;

namespace {

// Serves both as the fix that is injected and as the place the geocoding answers are registered
// for, so locate has to use the same value on both sides.
const devices::Coordinate kHere{23.13, 113.26};

// Taps the picker's row that shows the text (its hairline lies over the row, as on the phone).
bool tapRow(const std::string& text)
{
    kit::View* view = kit::testing::findText(text);
    // Climbs from the view with the text to the cell around it. If the text isn't there, or no
    // cell encloses it, view ends as null and the result is false.
    while (view && !dynamic_cast<kit::TableViewCell*>(view))
        view = view->superview();
    return view && kit::testing::tap(*view);
}

class ProvinceTest : public SchoolTest {
protected:
    // The device is shared by the whole program: each case starts from a device that was never asked.
    void SetUp() override
    {
        SchoolTest::SetUp();
        device().reset();
    }
    void TearDown() override
    {
        SchoolTest::TearDown();
        device().reset();
    }

    std::shared_ptr<Screen> open(kit::Size size = {320, 568})
    {
        chooser = std::make_shared<Chooser>(std::vector{Op::PassOrgInfo, Op::SendSignal});
        // Taken before the push, because the screen may start locating while it is being shown;
        // counted afterwards, that start would look old and locate would wait for another.
        startsBeforeOpen = device().calls().count("startUpdatingLocation");
        // The wait below accepts either state, since with permission denied the failure label can
        // already be up and the indicator stopped.
        auto screen = push<Screen>(chooser, size);
        // The list base starts its indicator from its first-load queue.
        EXPECT_TRUE(runUntil([&] { return screen->activityIndicatorView()->isAnimating() || screen->failureLabel(); }));
        return screen;
    }

    static devices::LocationSource& device() { return devices::LocationSource::shared(); }
    // How often locating had started before the screen last opened.
    std::size_t startsBeforeOpen = 0;

    // The device finds itself where reverse geocoding answers these placemarks.
    void locate(std::vector<devices::Placemark> placemarks)
    {
        // The answers have to be in place before the fix, which sets off the reverse geocoding. An
        // empty list stands for a position without a placemark.
        device().setPlacemarks(kHere, std::move(placemarks));
        // The screen starts locating from its first load's queue: a fix before that goes unheard.
        EXPECT_TRUE(runUntil([this] { return device().calls().count("startUpdatingLocation") > startsBeforeOpen; }));
        device().injectLocation({kHere});
        settle();
        settle();
    }

    // Reads row 0 of section 0, which must exist, since front() on an empty vector is undefined. A
    // button adds its title after a bar: 当前省份:广东省|选择.
    std::string tipText(Screen& screen) { return rowTexts(*screen.tableView(), 0).front(); }

    bool tipHasButton(Screen& screen)
    {
        auto cell = std::dynamic_pointer_cast<SchoolCell>(screen.tableView()->cellForRow({0, 0}));
        return cell && cell->tipButton() && kit::testing::isVisible(*cell->tipButton());
    }

    void answerProvince(int schools)
    {
        service.on("GET", kSearchPath, testsupport::Reply::json(schoolsReply("学校", schools)));
    }

    std::shared_ptr<Chooser> chooser;
};

TEST_F(ProvinceTest, TheProvinceKeyIsTheFirstTwoCharacters)
{
    // The key is counted in characters, not bytes: a Chinese character here takes three bytes in
    // UTF-8, so 黑龙江省 gives the six bytes of 黑龙. A name shorter than two characters comes back
    // whole, as 澳 and the empty name show.
    const std::vector<std::pair<std::string, std::string>> cases{{"北京市", "北京"}, {"广东省", "广东"},
        {"黑龙江省", "黑龙"}, {"内蒙古自治区", "内蒙"}, {"广西壮族自治区", "广西"}, {"澳", "澳"}, {"", ""}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(Screen::provinceKey(name), key) << name;
}

TEST_F(ProvinceTest, ALocatedProvinceListsItsSchools)
{
    answerProvince(3);
    auto screen = open();
    // No fix has been sent yet, so this is the state while locating: no button, a running
    // indicator and an updating manager.
    EXPECT_EQ(tipText(*screen), "当前省份:正在定位当前省份...");
    EXPECT_FALSE(tipHasButton(*screen));
    EXPECT_TRUE(screen->activityIndicatorView()->isAnimating());
    EXPECT_TRUE(screen->locationManager()->isUpdating());
    EXPECT_EQ(screen->locationManager()->desiredAccuracy(), devices::LocationAccuracy::kKilometer);

    locate({{"广州", "广东省", kHere}});
    waitFor(kSearchPath, 1);
    ASSERT_TRUE(runUntil([&] { return screen->schoolInfos().size() == 3; }));
    settle();
    const auto request = service.last(kSearchPath);
    // The service is asked with the two-character key, while the tip row further down shows the
    // full name 广东省.
    EXPECT_EQ(request.param("provinceLike"), "广东");
    EXPECT_EQ(request.param("pageSize"), "10000");
    // Searches the raw query because nameLike has to be missing altogether, which an empty
    // parameter value could not prove.
    EXPECT_EQ(request.query.find("nameLike"), std::string::npos) << request.query;
    EXPECT_FALSE(screen->locationManager()->isUpdating());

    EXPECT_EQ(tipText(*screen), "当前省份:广东省|选择");
    EXPECT_TRUE(tipHasButton(*screen));
    EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
    EXPECT_THAT(rowTexts(*screen->tableView(), 1), ElementsAre("学校 1", "学校 2", "学校 3"));
    EXPECT_NE(kit::testing::findText("学校列表"), nullptr);

    // Taps the text of the tip row, not its button; the picker must stay closed.
    ASSERT_TRUE(tapText("当前省份:广东省"));
    settle();
    EXPECT_EQ(kit::testing::findText("选择省份"), nullptr);
}

TEST_F(ProvinceTest, AProvinceWithoutSchoolsSaysSoAndShowsNoHeader)
{
    answerProvince(0);
    auto screen = open();
    locate({{"拉萨", "西藏自治区", kHere}});
    waitFor(kSearchPath, 1);
    ASSERT_TRUE(runUntil([] { return !kit::testing::overlayTexts().empty(); }));
    EXPECT_THAT(kit::testing::overlayTexts(), ::testing::Contains("该省份合作院校还在沟通中"));
    EXPECT_EQ(service.last(kSearchPath).param("provinceLike"), "西藏");
    EXPECT_EQ(tipText(*screen), "当前省份:西藏自治区|选择");
    // Section 1 has no rows, and then its header takes no height, unlike the case above, where
    // 学校列表 is shown.
    EXPECT_EQ(screen->tableView()->rectForHeader(1).height(), 0);
}

TEST_F(ProvinceTest, EveryLocatingFailureOffersThePicker)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        bool alert;
    };
    const std::vector<Case> cases{
        {"permission denied", [] { device().setWhenInUseAnswer(devices::LocationAuthorizationStatus::Denied); }, true},
        {"no placemark", [this] {
             device().setGeocodeError(kHere, {devices::LocationErrorCode::kGeocodeFoundNoResult, "none"});
             locate({});
         }, false},
        {"a placemark without a province", [this] { locate({{"某地", "", kHere}}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device().reset();
        kit::AlertController::dismissAll();
        // A refusal has to be in place before the screen opens and asks for permission. The other
        // two failures go through locate, which waits for an opened screen to start locating, so
        // they come after.
        const bool denied = std::string(c.name) == "permission denied";
        if (denied)
            c.fail();
        auto screen = open();
        if (!denied)
            c.fail();
        runUntil([&] { return screen->failureLabel() != nullptr; }, 10);
        settle();
        EXPECT_EQ(tipText(*screen), "当前省份:定位失败，请手动选择|选择");
        EXPECT_TRUE(tipHasButton(*screen));
        EXPECT_FALSE(screen->activityIndicatorView()->isAnimating());
        ASSERT_NE(screen->failureLabel(), nullptr);
        EXPECT_EQ(screen->failureLabel()->displayedText(), "未检测到你的位置，去“选择”你的省份吧！");
        EXPECT_EQ(screen->failureImg()->frame().minY(), 150);
        EXPECT_FALSE(screen->tableView()->isScrollEnabled());
        EXPECT_EQ(service.count(kSearchPath), 0u);
        const auto alert = kit::testing::alert();
        EXPECT_EQ(alert != nullptr, c.alert);
        if (alert) {
            EXPECT_EQ(alert->tag(), Screen::kLocationAlertTag);
            EXPECT_EQ(alert->title(), "定位服务未开启");
        }
    }
}

TEST_F(ProvinceTest, TheSettingsOpenFromTheDeniedAlertWhenTheSystemAllows)
{
    struct Case {
        const char* button;
        bool openable;
        std::vector<std::string> opened;
    };
    // The address opens when 去设置 is pressed and the system allows it. The second row takes away
    // the permission to open, the third the press, so both conditions are shown to be needed.
    const std::vector<Case> cases{{"去设置", true, {Screen::kLocationSettings}}, {"去设置", false, {}}, {"暂不", true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.openable ? " openable" : ""));
        // The second round expects no opened address although the first opened one, so the rounds
        // must start from a reset kit.
        kit::testing::resetKit();
        device().reset();
        device().setWhenInUseAnswer(devices::LocationAuthorizationStatus::Denied);
        kit::Application::shared().setOpenableURL([&](const std::string&) { return c.openable; });
        auto screen = open();
        ASSERT_TRUE(runUntil([] { return kit::testing::alert() != nullptr; }, 2));
        ASSERT_TRUE(kit::testing::pressAlertButton(c.button));
        settle();
        EXPECT_EQ(kit::Application::shared().openedURLs(), c.opened);
        EXPECT_EQ(kit::testing::alert(), nullptr);
    }
}

TEST_F(ProvinceTest, APickedProvinceListsItsSchoolsAndTheHintGoes)
{
    auto screen = open();
    // An empty placemark list brings up the failure hint first, so that its removal by a picked
    // province can be seen.
    locate({});
    ASSERT_TRUE(runUntil([&] { return screen->failureLabel() != nullptr; }, 2));
    answerProvince(2);
    ASSERT_TRUE(tapText("选择"));
    advance(0.5);
    settle();
    ASSERT_TRUE(tapRow("黑龙江省"));
    waitFor(kSearchPath, 1);
    ASSERT_TRUE(runUntil([&] { return screen->schoolInfos().size() == 2; }));
    advance(0.5);
    settle();
    EXPECT_EQ(service.last(kSearchPath).param("provinceLike"), "黑龙");
    EXPECT_EQ(tipText(*screen), "当前省份:黑龙江省|选择");
    EXPECT_EQ(screen->province(), "") << "a picked province is not the located one";
    EXPECT_EQ(screen->failureLabel(), nullptr);
    EXPECT_TRUE(screen->tableView()->isScrollEnabled());
    EXPECT_EQ(kit::testing::findText("选择省份"), nullptr) << "the picker has gone";

    // A failed request for a picked province shows the failure tip again.
    service.on("GET", kSearchPath, testsupport::Reply::withStatus(500));
    ASSERT_TRUE(tapText("选择"));
    advance(0.5);
    ASSERT_TRUE(tapRow("河北省"));
    // The count is 2 because the request for 黑龙江省 is included.
    waitFor(kSearchPath, 2);
    ASSERT_TRUE(runUntil([&] { return tipText(*screen) == "当前省份:定位失败，请手动选择|选择"; }));
    EXPECT_THAT(rowTexts(*screen->tableView(), 1), ElementsAre("学校 1", "学校 2")) << "the list stays";
}

TEST_F(ProvinceTest, ThePickerFadesOnTheClockAndReportsTheFullName)
{
    // The panel takes 0.83 of the window's width: 320 gives 265.6 and 375 gives 311.25.
    for (const auto& [size, width] : {std::pair{kit::Size{320, 568}, 265.6}, std::pair{kit::Size{375, 667}, 311.25}}) {
        SCOPED_TRACE(size.width);
        show(std::make_shared<kit::ViewController>(), size);
        std::vector<std::pair<std::string, long>> chosen;
        auto picker = LumoKestrumChangeSchoolView::create()->showChangeSchoolView();
        picker->setDidSelectRow([&](const std::string& name, const kit::IndexPath& path) { chosen.emplace_back(name, path.row); });
        // The callback must be set before the strong pointer is dropped; from then on the weak
        // pointer follows the picker's life without prolonging it.
        std::weak_ptr<LumoKestrumChangeSchoolView> weak = picker;
        picker.reset();
        ASSERT_NE(weak.lock(), nullptr) << "the window holds the picker";
        EXPECT_NEAR(weak.lock()->backgroundView()->frame().width(), width, 1e-9);
        EXPECT_EQ(weak.lock()->provinces().size(), 34u);
        advance(0.5);
        EXPECT_EQ(weak.lock()->backgroundView()->alpha(), 1);
        EXPECT_EQ(weak.lock()->alpView()->alpha(), 0.5);
        ASSERT_TRUE(tapRow("内蒙古自治区"));
        // Rows count from zero, so 4 is the fifth province. The choice is reported by the tap
        // itself, before the clock moves and the fade-out runs.
        EXPECT_THAT(chosen, ElementsAre(std::pair{std::string("内蒙古自治区"), 4L}));
        EXPECT_NE(weak.lock(), nullptr);
        advance(0.5);
        settle();
        EXPECT_EQ(weak.lock(), nullptr) << "gone from the window and released after the fade-out";
    }

    // A tap on the dimmed area closes it without a choice.
    bool called = false;
    auto picker = LumoKestrumChangeSchoolView::create()->showChangeSchoolView();
    picker->setDidSelectRow([&](const std::string&, const kit::IndexPath&) { called = true; });
    std::weak_ptr<LumoKestrumChangeSchoolView> weak = picker;
    picker.reset();
    advance(0.5);
    // The point has to fall outside the panel, which is 311.25 wide on the 375 window left from
    // the last round.
    kit::testing::tapAt({10, 10});
    advance(0.5);
    settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(weak.lock(), nullptr);
}

// The trial registration as the bottom bar opens it.
class TrialStandIn : public kit::ViewController {};

TEST_F(ProvinceTest, TheTrialBarOpensTheTrialRegistrationOnceTheTrialConfigurationLoads)
{
    // Declared before restore, because the maker writes to it by reference: locals are destroyed
    // in reverse order, so the maker is replaced while this object still exists.
    foundation::Json madeWith;
    // The stand-in leaves when the test ends and the registered trial screen comes back.
    struct Restore {
        LumoScreenMakers::ScreenMaker previous;
        // Being a destructor, this also runs when a failed ASSERT leaves the case early, so later
        // tests get the previous maker back.
        ~Restore() { LumoScreenMakers::setScreenMaker(Screen::kTrialScreenClass, std::move(previous)); }
    } restore{LumoScreenMakers::setScreenMaker(Screen::kTrialScreenClass, [&](const foundation::Json& arguments) {
        madeWith = arguments;
        return std::make_shared<TrialStandIn>();
    })};
    service.on("GET", kFirstPagePath, testsupport::Reply::withStatus(500));
    auto screen = open();
    EXPECT_EQ(screen->bottomView()->frame(), (kit::Rect{0, screen->tableView()->frame().height(), 320, 50}));
    ASSERT_TRUE(tapText("点击试用"));
    waitFor(kFirstPagePath, 1);
    settle();
    EXPECT_EQ(service.last(kFirstPagePath).param("svcCode"), "lumokx");
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(onTop(*screen));

    advance(5);
    service.on("GET", kFirstPagePath, testsupport::Reply::json(kFirstPageReply));
    ASSERT_TRUE(tapText("点击试用"));
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    settle();
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TrialStandIn>(presented->topViewController()), nullptr);
    EXPECT_EQ(madeWith, (foundation::Json{{"initKestrumTryEntrance", true}}));
}

TEST_F(ProvinceTest, LeavingTheScreenTellsTheDelegate)
{
    auto screen = open();
    // Pops the screen that open pushed; the signal can be counted because open lists SendSignal
    // among the operations chooser answers.
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(chooser->signals, 1);
}

// Pictures of the province screen and the picker at two phone sizes, for a look by eye; written
// to $LUMO_SCHOOL_PNG_DIR when set.
TEST_F(ProvinceTest, ThePictures)
{
    const char* folder = std::getenv("LUMO_SCHOOL_PNG_DIR");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    for (const auto& size : {kit::Size{320, 568}, kit::Size{375, 667}}) {
        device().reset();
        answerProvince(6);
        auto screen = open(size);
        locate({{"广州", "广东省", kHere}});
        ASSERT_TRUE(runUntil([&] { return screen->schoolInfos().size() == 6; }));
        settle();
        // Gives names such as province-320x568.png, so the two sizes don't overwrite each other.
        const std::string suffix = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + ".png";
        ASSERT_TRUE(kit::testing::snapshot(out / ("province-" + suffix)));
        ASSERT_TRUE(tapText("选择"));
        advance(0.5);
        ASSERT_TRUE(kit::testing::snapshot(out / ("picker-" + suffix)));
        kit::testing::tapAt({5, 5});
        advance(0.5);
    }
}

TEST_F(ProvinceTest, TheSearchBarTakesTheThemeColourWhileSearching)
{
    auto screen = open();
    EXPECT_EQ(screen->mySearchBar()->placeholder(), "输入学校名(如北京大学、bj)");
    ASSERT_TRUE(kit::testing::tap(*screen->mySearchBar()->searchField()));
    settle();
    EXPECT_EQ(screen->mySearchBar()->barTintColor(), LumoKitStyle::themeColor());
    ASSERT_NE(screen->cancelButton(), nullptr);
    EXPECT_TRUE(kit::testing::isVisible(*screen->cancelButton()));
    EXPECT_EQ(screen->cancelButton()->titleColorForState(kit::ControlStates::Normal), std::optional(graphics::Color::white()));
    EXPECT_EQ(screen->cancelButton()->titleColorForState(kit::ControlStates::Highlighted), std::optional(graphics::Color::white()));
    EXPECT_EQ(screen->cancelButton()->titleLabel()->font().pointSize(), 15);

    ASSERT_TRUE(kit::testing::tap(*screen->cancelButton()));
    settle();
    EXPECT_EQ(screen->mySearchBar()->barTintColor(), std::nullopt);
}

} // namespace
