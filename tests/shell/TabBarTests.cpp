// The main tab bar built from a module configuration: tabs in server order without the hidden
// modules, icons and title colours, a rebuild on every theme change, the community tab's
// invitation clearing, the beacon sign-in screen, rotation, its observers, and how it looks.
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoTabBarController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "app/session/LumoBeaconManager.h"
#include "shell/AppDelegateManager.h"
#include "storage/Database.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/graphics/Font.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using ::testing::ElementsAre;

// Screens the registry makes for the test's codes, to tell the roots apart.
class TabTestStudyRoot : public kit::ViewController, public foundation::Object {
    // The class name is what ties this screen to the tests: SetUp puts it into the entrance table
    // as a string, and rootClass reads it back through objectClass().
    LUMO_OBJECT(TabTestStudyRoot)
};
class TabTestMineModule : public kit::ViewController, public foundation::Object {
    // Stands in the entrance table under MODEL_CONFIG_MINE, yet the tests expect the mine tab to
    // open TabTestMinePage. Seeing this class as a root means the wrong entry was used.
    LUMO_OBJECT(TabTestMineModule)
};
class TabTestMinePage : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(TabTestMinePage)
};

// A stack that answers rotation as it is told.
class RotatingStack : public kit::NavigationController {
public:
    // The base gets a plain root screen so that the stack is not empty. In the initialiser the
    // inner name is the parameter, which hides the member.
    explicit RotatingStack(bool rotates)
        : kit::NavigationController(std::make_shared<kit::ViewController>()), rotates(rotates)
    {
    }
    bool shouldAutorotate() const override { return rotates; }
    bool rotates;
};

Json attribute(const char* code, const char* value)
{
    // The inner pairs form one object and the outer braces the array around it, since a module
    // carries its attributes as a list.
    return Json::array({{{"attrCode", code}, {"attrValue", value}}});
}

// Without the third argument the module has an empty attribute list, which leaves it displayed.
Json tabModule(const char* code, const char* name, Json attributes = Json::array())
{
    return {{"moduleCode", code}, {"moduleName", name}, {"attributes", std::move(attributes)}};
}

// The flag has to be a capital "N" to hide the module; the first test shows that "n" and an empty
// value do not.
Json hidden(const char* code, const char* name) { return tabModule(code, name, attribute("DISPLAY_MODULE_FLAG", "N")); }

// Must stay equal to the theme colour string that SetUp writes into the local setting, or the
// fallback case compares against the wrong colour.
const graphics::Color kLocalColor = graphics::Color::fromRgbValue(0x336699);

// The tests work on the process-wide LumoConfig, so SetUp puts in a known local colour, no first
// page and a table with the test screens, and TearDown takes the test's modules, theme, table and
// screen makers out again. A test sets its modules and theme before it makes a tab bar.
class TabBarTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The entrance table names its screens by string, so the classes must be registered before
        // a tab bar is made from it.
        foundation::registerClasses<TabTestStudyRoot, TabTestMineModule, TabTestMinePage>();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        // Written with "0x" here, while the first page's theme uses "#"; the tests expect either
        // form to give the plain RGB colour.
        local->localSettingConfig->themeColor = "0x336699";
        config().setLocalConfig(local);
        config().setFirstPageConfig(nullptr);
        // Starts from a fresh default table and changes three entries, so other codes keep their
        // usual screens. The enterprise tab in the first test relies on that.
        auto table = LumoEntranceConfig().config();
        table["MODEL_CONFIG_STUDY"] = "TabTestStudyRoot";
        table["MODEL_CONFIG_MINE"] = "TabTestMineModule";
        // The mine tab is expected to take its root from this _PAGE entry and not from the one
        // above, which is why the two name different classes.
        table["MODEL_CONFIG_MINE_PAGE"] = "TabTestMinePage";
        config().entranceConfig().setConfig(table);
        // storePush writes to the cache database, so the database is set up before a test body
        // runs.
        AppDelegateManager::shareInstance().setupDB();
    }
    void TearDown() override
    {
        // Lets go of the window, and so of its hold on the shown screens, before the configuration
        // they were built from is replaced.
        window_.reset();
        LumoScreenMakers::reset();
        config().setAppConfig(nullptr);
        config().setFirstPageConfig(nullptr);
        // The shared config outlives the test, so the edited table is replaced by a default one;
        // otherwise later tests would look up this file's screens.
        config().entranceConfig().setConfig(LumoEntranceConfig().config());
        storage::Database::closeIdleConnections();
        KitTest::TearDown();
    }

    static LumoConfig& config() { return LumoConfig::sharedConfig(); }
    // Replaces the whole module list. A tab bar that should show these modules has to be made
    // after this call.
    static void useModules(const Json& modules) { config().setAppConfig(LumoAppConfig::initWithArray(modules)); }
    // A first page whose theme renders the selected icons in the colour.
    static std::shared_ptr<LumoThemeConfig> useTheme(const char* colour)
    {
        // Each call makes a new first page and theme. The theme is returned so that a test can ask
        // it for the paths of its rendered icons. A test that changes the theme under a living tab
        // bar posts the notification itself.
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        firstPage->themeConfig = std::make_shared<LumoThemeConfig>(Json{{"themeValue", colour}});
        config().setFirstPageConfig(firstPage);
        return firstPage->themeConfig;
    }
    static void storePush(const char* kind, long long id)
    {
        // The kind decides which red point the record stands for: in these tests "subjectInvite"
        // belongs to MODEL_CONFIG_COMMUNITY and "taskRedPoint" to MODEL_CONFIG_COMPANY_JOB_PAGE.
        auto record = LumoPushRecord::initWithDictionary(Json{{"objType", kind}, {"objId", id}});
        LumoCacheDatabase::shareInstance().insertCacheDBDateWithTableName(
            LumoCacheDatabase::kDateBaseApplePushLiseName, record);
    }
    // "<objType>" of every notification of the name posted while `action` runs.
    static std::vector<std::string> posted(const char* name, const std::function<void()>& action)
    {
        std::vector<std::string> kinds;
        auto& center = foundation::NotificationCenter::defaultCenter();
        // Captures the local list by reference, so the observer must be gone before this function
        // returns. A notification without an objType is recorded as "?", so it still shows up in
        // the comparison.
        const auto token = center.addObserver(name, [&](const foundation::Notification& notification) {
            kinds.push_back(notification.object.value().value("objType", std::string("?")));
        });
        action();
        // Also keeps the centre's observer count level, which the test that compares counts before
        // and after depends on.
        center.removeObserver(token);
        return kinds;
    }
    static std::vector<std::string> titles(const LumoTabBarController& tabs)
    {
        std::vector<std::string> result;
        // Reads the titles from the bar itself, that is what the user sees, whereas configTitles
        // reads the configurations behind it.
        for (const kit::TabBarItem* item : tabs.tabBar().items())
            result.push_back(item->title());
        return result;
    }
    static std::vector<std::string> configTitles(const LumoTabBarController::ItemConfigs& configs)
    {
        std::vector<std::string> result;
        for (const auto& item : configs)
            result.push_back(item->title.str());
        return result;
    }
    static kit::NavigationController& stack(const LumoTabBarController& tabs, std::size_t index)
    {
        // A position out of range or a controller that is not a navigation stack throws here, so
        // the test fails instead of reading a wrong object.
        return dynamic_cast<kit::NavigationController&>(*tabs.viewControllers().at(index));
    }
    static std::string rootClass(const LumoTabBarController& tabs, std::size_t index)
    {
        // The front of the stack is its root, whatever has been pushed on top.
        const auto& root = stack(tabs, index).viewControllers().front();
        // A cast across to a second base class: it gives null for a screen that is not a
        // foundation::Object, and the placeholder text is returned instead of a name.
        const auto* object = dynamic_cast<const foundation::Object*>(root.get());
        return object ? object->objectClass().name() : "(not a registered screen)";
    }
    static void tapTab(LumoTabBarController& tabs, std::size_t index)
    {
        kit::TabBar& bar = tabs.tabBar();
        // A failed assertion leaves only this helper and not the calling test, so callers check
        // the outcome of the tap themselves.
        ASSERT_TRUE(kit::testing::tap(bar, bar.slotFrame(index).center()));
        kit::testing::settle();
    }
};

TEST_F(TabBarTest, TabsFollowTheModulesInServerOrderWithoutTheHiddenOnes)
{
    // Five modules, four tabs: only the second has the display flag set to "N". The lower-case
    // "n", the empty value and an "N" under another attribute code each leave their module
    // visible.
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习"), hidden("MODEL_CONFIG_CLASS", "培训"),
        tabModule("MODEL_CONFIG_COMMUNITY", "圈子", attribute("DISPLAY_MODULE_FLAG", "n")),
        tabModule("MODEL_CONFIG_COMPANY", "企业", attribute("DISPLAY_MODULE_FLAG", "")),
        tabModule("MODEL_CONFIG_MINE", "我的", attribute("OTHER_FLAG", "N"))}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();

    EXPECT_THAT(titles(*tabs), ElementsAre("学习", "圈子", "企业", "我的"));
    EXPECT_THAT(configTitles(tabs->tabBarItemConfigs()), ElementsAre("学习", "培训", "圈子", "企业", "我的"))
        << "a hidden module keeps its configuration";
    EXPECT_THAT(configTitles(tabs->displayedItemConfigs()), ElementsAre("学习", "圈子", "企业", "我的"));

    // One root for each displayed tab, in the same order. The community tab is expected to get the
    // empty placeholder screen, and the mine tab the page entry of the table.
    const std::vector<std::string> roots{"TabTestStudyRoot", LumoEntranceConfig::kEmptyViewControllerName,
        "LumoEnterpriseModuleViewController", "TabTestMinePage"};
    // Has to stop the test on a mismatch, because the loop below indexes the controllers without a
    // range check.
    ASSERT_EQ(tabs->viewControllers().size(), roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(dynamic_cast<LumoBaseNavigationController*>(tabs->viewControllers()[i].get()));
        EXPECT_EQ(stack(*tabs, i).viewControllers().size(), 1u);
        EXPECT_EQ(rootClass(*tabs, i), roots[i]);
    }
    EXPECT_EQ(tabs->modalTransitionStyle(), kit::ModalTransitionStyle::FlipHorizontal);
    const foundation::Class* registered = foundation::Class::named("LumoTabBarController");
    ASSERT_TRUE(registered) << "list screens look for their tab bar by this name";
    EXPECT_TRUE(tabs->isMemberOf(*registered));

    // The bar made above is left alone; the check is on a second one made after the configuration
    // is gone.
    config().setAppConfig(nullptr);
    EXPECT_TRUE(LumoTabBarController::initWithServerTarBarItemConfigs()->viewControllers().empty())
        << "no module configuration: no tabs";
}

TEST_F(TabBarTest, IconsTitlesAndTheBarBackground)
{
    const auto theme = useTheme("#cc3300");
    // Takes away the work icon's themed rendering before the bar is made, so that its selected
    // image has to fall back. The call does not throw if the file is not there.
    std::filesystem::remove(theme->iconImagePathWithImageName("work_icon_tabed"));
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习"), tabModule("MODEL_CONFIG_WORK", "工作台")}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    const auto& items = tabs->tabBar().items();
    ASSERT_EQ(items.size(), 2u);

    const auto study = LumoBundleImage::named("tab_study");
    // Makes sure the comparisons that follow work on a real picture and not on one that failed to
    // load.
    ASSERT_FALSE(study.isNull());
    EXPECT_TRUE(items[0]->image().samePixels(study));
    const auto pressed = graphics::Image::fromFile(theme->iconImagePathWithImageName("tab_study_pre"));
    ASSERT_FALSE(pressed.isNull());
    EXPECT_TRUE(items[0]->selectedImage().samePixels(pressed)) << "the selected icon comes from the theme folder";
    // Rules out the fallback for this tab: its selected image really differs from the normal one.
    EXPECT_FALSE(items[0]->selectedImage().samePixels(study));
    EXPECT_TRUE(items[1]->image().samePixels(LumoBundleImage::named("work_icon_tab")));
    EXPECT_TRUE(items[1]->selectedImage().samePixels(items[1]->image())) << "a missing rendering keeps the normal icon";

    for (const kit::TabBarItem* item : items) {
        EXPECT_EQ(item->titleAttributes(false).font, graphics::Font::system(10));
        EXPECT_EQ(item->titleAttributes(false).color, graphics::Color::rgb(95, 100, 110));
        // The selected state sets a colour but no font of its own; the size 10 font is given for
        // the normal state alone.
        EXPECT_FALSE(item->titleAttributes(true).font);
        EXPECT_EQ(item->titleAttributes(true).color, graphics::Color::fromRgbValue(0xcc3300));
        EXPECT_EQ(item->titlePositionAdjustment().y, -2);
        EXPECT_EQ(item->titlePositionAdjustment().x, 0);
    }

    const auto& background = tabs->tabBar().backgroundImage();
    // The bar's colour is supplied as a one-pixel image, so this single pixel is the whole
    // background. The snapshot test looks for the same colour on screen.
    ASSERT_EQ(background.pixelWidth(), 1);
    ASSERT_EQ(background.pixelHeight(), 1);
    EXPECT_EQ(background.pixelAt(0, 0), graphics::Color::rgb(240, 239, 245));
}

TEST_F(TabBarTest, TheSelectedTitleTakesTheFirstPagesThemeElseTheLocalSetting)
{
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习")}));
    struct Case {
        const char* name;
        const char* theme; // null: no first page
        graphics::Color expected;
    };
    for (const Case& c : {Case{"first page theme", "#cc3300", graphics::Color::fromRgbValue(0xcc3300)},
             Case{"local setting", nullptr, kLocalColor}}) {
        SCOPED_TRACE(c.name);
        // The config is shared between the rounds, so the second case must clear the first one's
        // theme. Without a first page the title takes 0x336699 from the local setting.
        if (c.theme)
            useTheme(c.theme);
        else
            config().setFirstPageConfig(nullptr);
        auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
        EXPECT_EQ(tabs->tabBar().items().at(0)->titleAttributes(true).color, c.expected);
    }
}

TEST_F(TabBarTest, AThemeChangeRebuildsEveryTabAtItsRootInTheNewColour)
{
    useTheme("#cc3300");
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习"), tabModule("MODEL_CONFIG_MINE", "我的")}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    show(tabs);
    // Selects the second tab because the first is selected from the start; only a changed position
    // can show that the rebuild keeps it.
    tapTab(*tabs, 1);
    // Makes this stack two screens deep, so that a depth of one after the theme change proves the
    // tab went back to its root.
    stack(*tabs, 1).pushViewController(std::make_shared<kit::ViewController>(), false);
    kit::testing::settle();
    // Held weakly: the rebuild must let the old stacks go.
    const std::vector<std::weak_ptr<kit::ViewController>> before(
        tabs->viewControllers().begin(), tabs->viewControllers().end());

    const auto theme = useTheme("#00aa00");
    // Setting the new theme alone is not what the test relies on: this notification is what the
    // tab bar answers by rebuilding.
    foundation::NotificationCenter::defaultCenter().post(LumoConfig::NotificationThemeDidChanged);
    kit::testing::settle();

    ASSERT_EQ(tabs->viewControllers().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(before[i].expired()) << "a new stack";
        EXPECT_EQ(stack(*tabs, i).viewControllers().size(), 1u) << "at its root";
        const kit::TabBarItem& item = *tabs->tabBar().items()[i];
        EXPECT_EQ(item.titleAttributes(true).color, graphics::Color::fromRgbValue(0x00aa00));
    }
    EXPECT_EQ(rootClass(*tabs, 1), "TabTestMinePage");
    EXPECT_TRUE(tabs->tabBar().items()[0]->selectedImage().samePixels(
        graphics::Image::fromFile(theme->iconImagePathWithImageName("tab_study_pre"))));
    EXPECT_EQ(tabs->selectedIndex(), 1u) << "the selected position stays";
}

// A tab is matched to its configuration by position among the displayed tabs.
TEST_F(TabBarTest, OnlyTheCommunityTabClearsTheInvitation)
{
    const Json study = tabModule("MODEL_CONFIG_STUDY", "学习");
    const Json community = tabModule("MODEL_CONFIG_COMMUNITY", "圈子");
    const Json plain = Json::array({study, community});
    // The server positions are company 0, study 1, community 2, but the displayed ones are study
    // 0, community 1. Looking up a tapped tab 1 in the full list would find study and clear
    // nothing.
    const Json afterHidden = Json::array({hidden("MODEL_CONFIG_COMPANY", "企业"), study, community});
    // Both tabs have the same title and differ in their code, so a match by title would confuse
    // them.
    const Json sameName = Json::array({community, tabModule("MODEL_CONFIG_STUDY", "圈子")});
    struct Case {
        const char* name;
        // A reference, so the Json values above must outlive the list of cases.
        const Json& modules;
        std::size_t tab;
        bool clears;
    };
    const std::vector<Case> cases{
        {"community tab", plain, 1, true},
        {"another tab", plain, 0, false},
        {"community after a hidden module", afterHidden, 1, true},
        {"the tab after the hidden module", afterHidden, 0, false},
        {"community sharing its name, first", sameName, 0, true},
        {"study sharing the community's name, last", sameName, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useModules(c.modules);
        // Stored anew in each round and before the bar is made, so there is an invitation to
        // clear.
        storePush("subjectInvite", 6);
        auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
        show(tabs);
        // Only the tap runs inside posted, so a removal posted while the bar is made or shown
        // would not count. The cases that tap tab 0 tap the tab already selected, and for the
        // community tab that must clear the invitation too.
        const auto removed
            = posted(LumoRedPointNotifications::NotificationRemoveRedPoint, [&] { tapTab(*tabs, c.tab); });
        EXPECT_EQ(tabs->selectedIndex(), c.tab);
        if (c.clears)
            EXPECT_THAT(removed, ElementsAre("MODEL_CONFIG_COMMUNITY"));
        else
            EXPECT_THAT(removed, ::testing::IsEmpty());
        // Removes what is left in the rounds where the tap clears nothing, so the next round
        // starts with its own record alone. The key is the module code, not the push kind.
        LumoCacheDatabase::shareInstance().deleteAllKindRowWithKey("MODEL_CONFIG_COMMUNITY");
    }
}

TEST_F(TabBarTest, MakingTheTabBarRaisesStoredRedPointsAndItsObserversEndWithIt)
{
    storePush("taskRedPoint", 5);
    storePush("subjectInvite", 6);
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习")}));
    // Puts a plain screen in the window first, so that the count below already includes whatever
    // the window itself needs.
    show(std::make_shared<kit::ViewController>());
    auto& center = foundation::NotificationCenter::defaultCenter();
    const std::size_t observers = center.observerCount();

    std::shared_ptr<LumoTabBarController> tabs;
    // The red points are raised while the bar is being made, in the order the records were stored.
    // Neither belongs to the one configured module, so they do not depend on which tabs are
    // displayed.
    EXPECT_THAT(posted(LumoRedPointNotifications::NotificationCreateRedPoint,
                    [&] { tabs = LumoTabBarController::initWithServerTarBarItemConfigs(); }),
        ElementsAre("MODEL_CONFIG_COMPANY_JOB_PAGE", "MODEL_CONFIG_COMMUNITY"));
    window_->setRootViewController(tabs);
    kit::testing::settle();
    ASSERT_TRUE(tabs->isViewLoaded());
    EXPECT_GT(center.observerCount(), observers);

    std::weak_ptr<LumoTabBarController> weak = tabs;
    // The window and the local pointer are the two owners the test knows of. Once both let go, the
    // weak pointer must be empty and the observer count back at exactly its earlier value.
    window_->setRootViewController(std::make_shared<kit::ViewController>());
    tabs.reset();
    kit::testing::settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(center.observerCount(), observers);
}

TEST_F(TabBarTest, ABeaconSignInPresentsTheClassDetailInItsOwnStack)
{
    Json arguments;
    auto detail = std::make_shared<kit::ViewController>();
    // Captures by reference, so the test can look at the arguments after the post and compare the
    // presented screen with the very object it handed out.
    LumoScreenMakers::setScreenMaker(LumoTabBarController::kClassDetailClassName, [&](const Json& given) {
        arguments = given;
        return detail;
    });
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习")}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    show(tabs);

    auto& center = foundation::NotificationCenter::defaultCenter();
    // The notification's object is the bare class number; the tab bar turns it into the classId
    // argument and adds isIBeacon. The result is read without settling, so the presentation has to
    // start during the post.
    center.post(LumoBeaconManager::NotificationScanIbeaconForResult, Json(42));
    auto presented = std::dynamic_pointer_cast<LumoBaseNavigationController>(tabs->presentedViewController());
    ASSERT_TRUE(presented);
    ASSERT_EQ(presented->viewControllers().size(), 1u);
    EXPECT_EQ(presented->viewControllers().front(), detail);
    EXPECT_EQ(arguments, (Json{{"classId", 42}, {"isIBeacon", true}}));
    EXPECT_EQ(detail->appearance(), kit::ViewController::Appearance::Appearing) << "animated";
    // Moves time on by the length of the transition, after which the screen must count as fully
    // shown.
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_EQ(detail->appearance(), kit::ViewController::Appearance::Appeared);

    // Without this the first class detail would still be presented, and the last check could not
    // tell whether the second post had presented anything.
    tabs->dismissViewController(false);
    kit::testing::settle();
    LumoScreenMakers::reset();
    center.post(LumoBeaconManager::NotificationScanIbeaconForResult, Json(43));
    EXPECT_FALSE(tabs->presentedViewController()) << "no class detail screen: nothing is presented";
}

TEST_F(TabBarTest, RotationFollowsTheSelectedStack)
{
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习")}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    EXPECT_FALSE(tabs->shouldAutorotate()) << "the tabs' own stacks never rotate";
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), kit::OrientationMask::AllButUpsideDown);

    // The first stack is the selected one at this point, so its true is the answer; selecting
    // index 1 then gives the second stack's false.
    tabs->setViewControllers({std::make_shared<RotatingStack>(true), std::make_shared<RotatingStack>(false)});
    EXPECT_TRUE(tabs->shouldAutorotate());
    tabs->setSelectedIndex(1);
    EXPECT_FALSE(tabs->shouldAutorotate());
    // With no stack to ask, the answer has to be false, while the orientation mask stays as it was
    // with tabs.
    tabs->setViewControllers({});
    EXPECT_FALSE(tabs->shouldAutorotate()) << "no tab";
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), kit::OrientationMask::AllButUpsideDown);
}

TEST_F(TabBarTest, TheBarLooksRight)
{
    useTheme("#cc3300");
    useModules(Json::array({tabModule("MODEL_CONFIG_STUDY", "学习"), tabModule("MODEL_CONFIG_COMMUNITY", "圈子"),
        tabModule("MODEL_CONFIG_COMPANY", "企业"), tabModule("MODEL_CONFIG_MINE", "我的")}));
    auto tabs = LumoTabBarController::initWithServerTarBarItemConfigs();
    show(tabs, {375, 667});
    const auto path = home() / "tabbar.png";
    ASSERT_TRUE(kit::testing::snapshot(path));
    const auto shot = graphics::Image::fromFile(path);
    ASSERT_FALSE(shot.isNull());
    // Turns points into pixels, whatever the screen's density: a shot 750 pixels wide gives 2, so
    // the point (10, 20) is read at pixel (20, 40).
    const double scale = double(shot.pixelWidth()) / 375;
    const auto at = [&](double x, double y) { return shot.pixelAt(int(x * scale), int(y * scale)); };

    // Near the slots' edges: the bar's own colour.
    const double top = 667 - kit::TabBar::kHeight;
    // A slot is 93.75 points wide, so 3 and 95 lie just inside the left edges of the first and
    // second slots and 370 is 5 points from the right end, clear of icons and titles.
    for (double x : {3.0, 95.0, 370.0})
        EXPECT_EQ(at(x, top + 25), graphics::Color::rgb(240, 239, 245)) << x;

    // The selected first tab shows its theme-coloured icon; the second its grey one.
    const double slot = 375.0 / 4;
    // Counts themed samples at half-point steps in the icon's area, leaving out 20 points on each
    // side of the slot. For the first slot that is 108 by 60 samples, of which more than 20 must
    // match.
    const auto themed = [&](double x0) {
        int count = 0;
        for (double y = top + 2; y < top + 32; y += 0.5)
            for (double x = x0 + 20; x < x0 + slot - 20; x += 0.5) {
                const auto c = at(x, y);
                // The theme colour 0xcc3300 is 0.8 red, 0.2 green and 0 blue, so it passes with
                // room for slightly blended edges, while the light bar fails on green and blue.
                // The comparison adds 1 or 0.
                count += c.red > 0.6 && c.green < 0.35 && c.blue < 0.2;
            }
        return count;
    };
    EXPECT_GT(themed(0), 20);
    EXPECT_EQ(themed(slot), 0);
}

} // namespace
