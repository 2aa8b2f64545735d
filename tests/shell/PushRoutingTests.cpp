// Remote-notification payloads on the tab bar: which open a detail screen in a push stack,
// which are stored and raise red points, which are dropped; the badges on the tabs against the
// segment red points of the module containers and of the circles topic page; the launch payload.
#include "shell/LumoCirclesSubjectPage.h"
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoPushNavigationController.h"
#include "shell/LumoTabBarController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "storage/Database.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoUserDefaults.h"
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/controls/UITabBarRedPoint.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPushRoutingJob = "MODEL_CONFIG_COMPANY_JOB_PAGE";
// Used as a page of both the study and the company module, so one red point can concern two tabs
// at once.
constexpr const char* kStudyCourse = "MODEL_CONFIG_STUDY_COURSE_PAGE";
constexpr const char* kTopicPage = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
// This code and the next name segments inside the topic page, one level below the page codes
// above. A module node does not list them.
constexpr const char* kParticipate = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE";
constexpr const char* kHotTopic = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC";

// The circles topic page as its feature provides it: its own three topic segments.
class PushTestSubjectPage : public kit::ViewController, public foundation::Object, public LumoCirclesSubjectPage {
    // The circles module finds its topic screen by this registered name, so the page is made
    // through the registry like the real one.
    LUMO_OBJECT_NAMED(PushTestSubjectPage, "LumoCirclesSubjectViewController")
public:
    // Titles and codes are paired by position: the first segment is the hot topics and the third
    // the topics the user takes part in. The tests use the first through front() and the third
    // through its code.
    PushTestSubjectPage()
        : control_(LumoPlatSegmentedControl::initWithItems({"热门", "最新", "我参与的"},
              {kHotTopic, "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC", kParticipate}))
    {
        control_->setFrame({0, 0, 210, 40});
    }
    std::shared_ptr<LumoPlatSegmentedControl> subjectSegmentedControl() const override { return control_; }

private:
    std::shared_ptr<LumoPlatSegmentedControl> control_;
};

// Null while no module tree is set, or when the tree does not hold the code.
std::shared_ptr<LumoModuleConfig> sharedModule(const char* code)
{
    const auto tree = LumoConfig::sharedConfig().appConfig();
    return tree ? tree->moduleConfigWithModuleCode(code) : nullptr;
}

// The circles module screen and the study module screen: module containers of their modules.
class PushTestCirclesModule : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(PushTestCirclesModule, "LumoCirclesModuleViewController", LumoConfigMainViewController)
public:
    // Reads the shared tree at the moment of construction, so the modules have to be set before
    // the tab bar makes its root screens.
    PushTestCirclesModule() : LumoConfigMainViewController(sharedModule("MODEL_CONFIG_COMMUNITY")) {}
};
class PushTestStudyModule : public LumoConfigMainViewController {
    LUMO_OBJECT_WITH_BASE(PushTestStudyModule, "LumoStudyModuleViewController", LumoConfigMainViewController)
public:
    // Takes its module from the shared tree in the same way, under the study code.
    PushTestStudyModule() : LumoConfigMainViewController(sharedModule("MODEL_CONFIG_STUDY")) {}
};

// A detail screen made by a maker, with the arguments it was made for.
class MadeDetail : public kit::ViewController {
public:
    MadeDetail(std::string name, Json arguments)
        : name(std::move(name))
        , arguments(std::move(arguments))
    {
    }
    std::string name;
    Json arguments;
};

// The application delegate of the tests: its window is the one the test shows.
class WindowDelegate : public kit::ApplicationDelegate {
public:
    // Gives null once the test has let its window go.
    std::shared_ptr<kit::Window> window() const override { return window_.lock(); }
    // Weak, so that the delegate does not keep a window alive after the fixture resets its own
    // pointer.
    std::weak_ptr<kit::Window> window_;
};

Json pushPage(const char* code, const char* name) { return {{"pageCode", code}, {"pageName", name}}; }

// Without the hidden flag the node has no attributes at all, which is the normal shown state. With
// it the module carries a display flag of "N" and gets no tab.
Json pushModule(const char* code, const char* name, Json pages = Json::array(), bool hidden = false)
{
    Json node{{"moduleCode", code}, {"moduleName", name}, {"modulePageConfgs", std::move(pages)}};
    if (hidden)
        node["attributes"] = Json::array({{{"attrCode", "DISPLAY_MODULE_FLAG"}, {"attrValue", "N"}}});
    return node;
}

class PushRoutingTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The tab bar makes the root screens of its modules by class name, so these have to be
        // registered before any test shows tabs.
        foundation::registerClasses<PushTestSubjectPage, PushTestCirclesModule, PushTestStudyModule>();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        local->localSettingConfig->themeColor = "0x336699";
        config().setLocalConfig(local);
        config().setFirstPageConfig(nullptr);
        // Red point payloads are stored as records, so the database has to be ready before the
        // first delivery.
        AppDelegateManager::shareInstance().setupDB();
        delegate_ = std::make_shared<WindowDelegate>();
        // The delegate exists before there is a window; showTabs fills the window in later.
        kit::Application::shared().setDelegate(delegate_);
        // Any text that is not empty counts as signed in here. The routing test signs out by
        // setting an empty one.
        signIn("token");
        // Stands in for the four detail screens a push can open. Each maker keeps the name it was
        // registered under, so a test can tell which one was asked for.
        for (const char* name : {LumoTabBarController::kCourseDetailClassName, LumoTabBarController::kLevelSummaryClassName,
                 LumoTabBarController::kTaskDetailClassName, LumoTabBarController::kClassDetailClassName})
            LumoScreenMakers::setScreenMaker(
                name, [name](const Json& arguments) { return std::make_shared<MadeDetail>(name, arguments); });
    }
    void TearDown() override
    {
        // The tab bar and its window go before the makers and the modules are cleared, so no shown
        // screen is left over a configuration that has been taken away.
        tabs_.reset();
        window_.reset();
        kit::Application::shared().setDelegate(nullptr);
        LumoScreenMakers::reset();
        config().setAppConfig(nullptr);
        // Done after the screens are gone and before the base class cleans up.
        storage::Database::closeIdleConnections();
        KitTest::TearDown();
    }

    static LumoConfig& config() { return LumoConfig::sharedConfig(); }
    // Changes only the token of the shared login result; whatever else it holds stays as it was.
    static void signIn(const char* authToken) { LoginResultInfo::sharedLoginResult()->authToken = authToken; }
    static void useModules(const Json& modules) { config().setAppConfig(LumoAppConfig::initWithArray(modules)); }

    // The tab bar of the modules, shown as the delegate window's root.
    LumoTabBarController& showTabs(const Json& modules)
    {
        // The tab bar builds its tabs from the shared tree when it is made, so the order of this
        // line and the next matters.
        useModules(modules);
        tabs_ = LumoTabBarController::initWithServerTarBarItemConfigs();
        show(tabs_);
        // Has to follow show, which is what gives the fixture its window.
        delegate_->window_ = window_;
        return *tabs_;
    }
    // Selects each tab once, so every container has loaded its pages, and ends on the first.
    void visitTabs()
    {
        // Counts down with an unsigned index: the test looks at the value before it is lowered, so
        // two tabs give 1 and then 0, and no tabs give no pass at all.
        for (std::size_t index = tabs_->viewControllers().size(); index-- > 0;) {
            tabs_->setSelectedIndex(index);
            kit::testing::settle();
        }
    }
    template <class Container> Container& rootOf(std::size_t tab)
    {
        // Both casts are to references, so a root of another type throws and fails the test at
        // once, and at() does the same for a tab that does not exist.
        auto& stack = dynamic_cast<kit::NavigationController&>(*tabs_->viewControllers().at(tab));
        return dynamic_cast<Container&>(*stack.viewControllers().front());
    }

    // The tabs that show a badge (one on its way out does not count).
    std::vector<long> badged() const
    {
        // Badges are views on the bar itself, not on its items. The tag ties one to its tab: the
        // base plus the tab's index.
        std::vector<long> tabs;
        const auto& bar = tabs_->tabBar();
        for (long index = 0; index < static_cast<long>(bar.items().size()); ++index) {
            // Counts the views instead of stopping at the first, so a badge drawn twice on one tab
            // is noticed.
            int shown = 0;
            for (const auto& view : bar.subviews())
                if (auto badge = std::dynamic_pointer_cast<LumoNotificationRedPointView>(view);
                    badge && view->tag() == UITabBarRedPoint::kBadgeTagBase + index && !badge->isFadingOut())
                    ++shown;
            EXPECT_LE(shown, 1) << "tab " << index << " has one badge at most";
            if (shown)
                tabs.push_back(index);
        }
        return tabs;
    }
    // Gives the page codes of the buttons with a red point, in segment order. A null control, as
    // of a container that has not loaded, gives an empty list.
    static std::vector<std::string> pointedSegments(const LumoPlatSegmentedControl* control)
    {
        std::vector<std::string> codes;
        if (control)
            for (const auto& button : control->platButtons())
                if (button->redPointView())
                    codes.push_back(button->pageCode().str());
        return codes;
    }
    static std::vector<LumoPushRecord> records()
    {
        // A query without a result is read as an empty list.
        return LumoCacheDatabase::shareInstance().queryCacheDBAllData().value_or(std::vector<LumoPushRecord>{});
    }
    static void deliver(const Json& payload)
    {
        // Posts the payload the way an arriving push does, then lets the work it starts finish, so
        // callers can look at the result directly.
        foundation::NotificationCenter::defaultCenter().post(LumoTabBarController::NotificationReceivePushMessage, payload);
        kit::testing::settle();
    }
    // The messages of every notification of the name posted while `action` runs.
    static std::vector<Json> posted(const char* name, const std::function<void()>& action)
    {
        std::vector<Json> messages;
        auto& center = foundation::NotificationCenter::defaultCenter();
        // The observer writes into the local list by reference, so it has to be removed before
        // this function returns.
        const auto token = center.addObserver(
            name, [&](const foundation::Notification& notification) { messages.push_back(notification.object.value()); });
        // Only what is posted before the action returns is collected. Actions that go through
        // deliver or clearPage let the loop settle themselves.
        action();
        center.removeObserver(token);
        return messages;
    }
    // What a page does when the user opens a segment with a red point: its records go, then the
    // segments and the tab bar are told.
    static void clearPage(const char* pageCode)
    {
        LumoCacheDatabase::shareInstance().deleteAllKindRowWithKey(pageCode);
        const Json message{{"objType", pageCode}, {"objId", ""}};
        auto& center = foundation::NotificationCenter::defaultCenter();
        // The segments are told before the tab bar, because the tab bar counts the red points
        // still on its segments to decide about the badge. The other way round it would count the
        // one being removed and keep the badge.
        center.post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message);
        center.post(LumoRedPointNotifications::NotificationRemoveRedPoint, message);
        kit::testing::settle();
    }

    std::shared_ptr<WindowDelegate> delegate_;
    std::shared_ptr<LumoTabBarController> tabs_;
};

// The study module is tab 0 and the company module tab 1. Both hold the course page and only the
// company holds the job page, so a course point marks both tabs and a job point marks only tab 1.
const Json kCompanyAndStudy = Json::array({pushModule("MODEL_CONFIG_STUDY", "学习", Json::array({pushPage(kStudyCourse, "课程")})),
    pushModule("MODEL_CONFIG_COMPANY", "企业", Json::array({pushPage(kPushRoutingJob, "任务"), pushPage(kStudyCourse, "课程")}))});

// --- Routing ---------------------------------------------------------------------------------

TEST_F(PushRoutingTest, EachKindOpensStoresOrIsDropped)
{
    struct Case {
        const char* name;
        Json objType; // null: no objType
        Json objId;
        const char* screen;   // the detail screen presented, or null
        Json arguments;       // what it was made with
        const char* pageCode; // the red point stored and raised, or null
        // The id in the notification that is raised: the number if it is above zero, otherwise an
        // empty text.
        Json messageId;
    };
    // Ids are read leniently. "30" becomes 30 and "5abc" becomes 5, while 0, -3 and "x" give no
    // usable id. A red point without a usable id is still stored and raised, only with an empty
    // id. A page code is not accepted as a kind, even though the red points are stored under page
    // codes.
    const std::vector<Case> cases{
        {"course", "course", 12, LumoTabBarController::kCourseDetailClassName, {{"courseId", 12}}, nullptr, {}},
        {"game", "game", "30", LumoTabBarController::kLevelSummaryClassName, {{"advantureId", nullptr}, {"stageId", 30}},
            nullptr, {}},
        {"task", "task", "5abc", LumoTabBarController::kTaskDetailClassName, {{"taskId", 5}}, nullptr, {}},
        {"class", "class", 9, LumoTabBarController::kClassDetailClassName, {{"classId", 9}}, nullptr, {}},
        {"taskRedPoint", "taskRedPoint", 7, nullptr, {}, kPushRoutingJob, 7},
        {"taskRedPoint with id 0", "taskRedPoint", 0, nullptr, {}, kPushRoutingJob, ""},
        {"columnRedPoint", "columnRedPoint", "8", nullptr, {}, "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", 8},
        {"topicalRedPoint", "topicalRedPoint", -3, nullptr, {}, "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT", ""},
        {"colnToplCourse", "colnToplCourse", 4, nullptr, {}, kStudyCourse, 4},
        {"subjectReply", "subjectReply", "x", nullptr, {}, kParticipate, ""},
        {"subjectInvite", "subjectInvite", 6, nullptr, {}, "MODEL_CONFIG_COMMUNITY", 6},
        {"unknown kind", "news", 3, nullptr, {}, nullptr, {}},
        {"page code as kind", kPushRoutingJob, 3, nullptr, {}, nullptr, {}},
        {"kind not a text", 1, 3, nullptr, {}, nullptr, {}},
        {"no objType", nullptr, 3, nullptr, {}, nullptr, {}},
    };
    // All rows share this one tab bar, so each has to leave it as it was found, with no screen
    // presented and no record stored.
    showTabs(kCompanyAndStudy);
    // The second pass sends the same payloads while signed out, and then not even the valid ones
    // may open or store anything.
    for (const bool signedIn : {true, false}) {
        signIn(signedIn ? "token" : "");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (signedIn ? "" : ", signed out"));
            Json payload{{"objId", c.objId}, {"objName", "名称"}};
            // Leaves the key out for the row without a kind instead of sending a null.
            if (!c.objType.is_null())
                payload["objType"] = c.objType;
            // Listens only while the payload is delivered, so the list holds the notifications of
            // this row alone.
            const auto created = posted(LumoRedPointNotifications::NotificationCreateRedPoint, [&] { deliver(payload); });

            // Null when nothing is presented, and also when what is presented is not a push stack,
            // which the assertion below then catches.
            auto stack = std::dynamic_pointer_cast<LumoPushNavigationController>(tabs_->presentedViewController());
            if (!signedIn || !c.screen) {
                EXPECT_FALSE(tabs_->presentedViewController());
            } else {
                ASSERT_TRUE(stack);
                auto* detail = dynamic_cast<MadeDetail*>(stack->topViewController().get());
                ASSERT_TRUE(detail);
                EXPECT_EQ(detail->name, c.screen);
                EXPECT_EQ(detail->arguments, c.arguments);
                EXPECT_EQ(detail->navigationItem().title(), "名称");
                // Closes the screen so that the next row does not find the stack of this one.
                tabs_->dismissViewController(false);
                kit::testing::settle();
            }

            const auto stored = records();
            if (signedIn && c.pageCode) {
                ASSERT_EQ(stored.size(), 1u);
                // The record is kept under the page code the kind stands for, not under the kind
                // itself.
                EXPECT_EQ(stored[0].objType, c.pageCode);
                ASSERT_EQ(created.size(), 1u);
                EXPECT_EQ(created[0], (Json{{"objType", c.pageCode}, {"objId", c.messageId}}));
            } else {
                EXPECT_THAT(stored, IsEmpty());
                EXPECT_THAT(created, IsEmpty());
            }
            // Empties the table, because the next row expects exactly one record or none.
            AppDelegateManager::shareInstance().cleanPushList();
        }
    }
}

TEST_F(PushRoutingTest, ThePushStackGoesBackAndDoesNotRotateAndAMissingScreenIsEmpty)
{
    showTabs(kCompanyAndStudy);
    // With no maker left for the course detail, the push has to fall back to the empty screen,
    // which still gets the title from the payload.
    LumoScreenMakers::reset();
    deliver({{"objType", "course"}, {"objId", 12}, {"objName", "课程详情"}});
    auto stack = std::dynamic_pointer_cast<LumoPushNavigationController>(tabs_->presentedViewController());
    ASSERT_TRUE(stack);
    EXPECT_FALSE(stack->shouldAutorotate());
    auto root = stack->topViewController();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoEmptyViewController>(root)) << "no course screen yet: the empty one";
    EXPECT_EQ(root->navigationItem().title(), "课程详情");
    // Lets the presentation finish before the back button is tapped.
    advance(1);

    const auto& left = root->navigationItem().leftBarButtonItems();
    ASSERT_FALSE(left.empty());
    // Takes the last of the left items, since others may stand before the back button.
    auto back = std::dynamic_pointer_cast<kit::Button>(left.back()->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tag(), 1) << "the back item";
    ASSERT_TRUE(kit::testing::tap(*back));
    advance(1);
    // The detail is the root of its stack, so there is nothing to pop to and back has to close the
    // whole stack.
    EXPECT_FALSE(tabs_->presentedViewController()) << "back dismisses the stack";
}

TEST_F(PushRoutingTest, PushRecordsReachTheDatabaseAsTheyCame)
{
    showTabs(kCompanyAndStudy);
    // The quotes and the statement text inside have to come back character for character, which
    // shows that the value is stored as data and not made part of a statement.
    const std::string quoted = "it's'); DROP TABLE kDateBaseApplePushLiseName; --";
    deliver({{"objType", "taskRedPoint"}, {"objId", 4}, {"LumoAppURI", quoted}, {"TrainingClassId", 15},
        {"LessonId", "l'1"}, {"TopicalId", "t"}});
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].lumoAppURI, quoted);
    // The number 15 comes back as text here, while the object id below keeps its kind and is still
    // the number 4.
    EXPECT_EQ(stored[0].trainingClassId, "15");
    EXPECT_EQ(stored[0].lessonId, "l'1");
    EXPECT_EQ(stored[0].objId, Json(4));
}

// --- Red points on the tabs -------------------------------------------------------------------

TEST_F(PushRoutingTest, BadgesGoToTheTabsOfTheModulesThatHoldThePage)
{
    // Three modules share one title, so a badge placed by title alone would land on all three
    // tabs. The expected results name only the holder of the page: tab 0 for the course page and
    // tab 2 for the job page.
    const Json twins = Json::array({pushModule("MODEL_CONFIG_STUDY", "学习", Json::array({pushPage(kStudyCourse, "课程")})),
        pushModule("MODEL_CONFIG_WORK", "学习"), pushModule("MODEL_CONFIG_COMPANY", "学习", Json::array({pushPage(kPushRoutingJob, "任务")}))});
    // The hidden module has no tab, so although it holds the topic page there is nowhere to put
    // the badge.
    const Json communityHidden = Json::array({pushModule("MODEL_CONFIG_STUDY", "学习"),
        pushModule("MODEL_CONFIG_COMMUNITY", "圈子", Json::array({pushPage(kTopicPage, "话题")}), true)});
    const Json communityTopics = Json::array({pushModule("MODEL_CONFIG_STUDY", "学习"),
        pushModule("MODEL_CONFIG_COMMUNITY", "圈子", Json::array({pushPage(kTopicPage, "话题")}))});
    // The community module is the only tab here, and its single page is not the topic page.
    const Json communityWithoutTopics = Json::array(
        {pushModule("MODEL_CONFIG_COMMUNITY", "圈子", Json::array({pushPage("MODEL_CONFIG_COMMUNITY_PAGE", "圈子")}))});
    struct Case {
        const char* name;
        // A reference to one of the trees above, which live until the end of the test and so
        // outlast the table.
        const Json& modules;
        const char* kind;
        std::vector<long> badged;
    };
    // Column and topical points belong to shortcuts that neither module lists as a page, so no tab
    // is marked. An invitation goes by the code of the community module and needs only its tab,
    // while a reply needs the topic page too. That is why the last tree gives tab 0 for the
    // invitation and nothing for the reply.
    const std::vector<Case> cases{
        {"a page held by two modules", kCompanyAndStudy, "colnToplCourse", {0, 1}},
        {"a page held by one module", kCompanyAndStudy, "taskRedPoint", {1}},
        // Three modules of one name: only the tabs made from the holders.
        {"same-named modules, first", twins, "colnToplCourse", {0}},
        {"same-named modules, last", twins, "taskRedPoint", {2}},
        {"column", kCompanyAndStudy, "columnRedPoint", {}},
        {"topical", kCompanyAndStudy, "topicalRedPoint", {}},
        {"invitation, community hidden", communityHidden, "subjectInvite", {}},
        {"topic reply, community hidden", communityHidden, "subjectReply", {}},
        {"invitation", communityTopics, "subjectInvite", {1}},
        {"topic reply", communityTopics, "subjectReply", {1}},
        {"topic reply without a topic page", communityWithoutTopics, "subjectReply", {}},
        {"invitation without a topic page", communityWithoutTopics, "subjectInvite", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new tab bar, so no badge is carried over from the row before.
        showTabs(c.modules);
        deliver({{"objType", c.kind}, {"objId", 1}});
        deliver({{"objType", c.kind}, {"objId", 2}});
        EXPECT_EQ(badged(), c.badged) << "drawing twice leaves one badge";
        // A new tab bar draws the red points of stored records again, so records left here would
        // put badges into the next row.
        AppDelegateManager::shareInstance().cleanPushList();
    }
}

TEST_F(PushRoutingTest, ABadgeGoesWhenItsTabsLastSegmentRedPointGoes)
{
    auto& tabs = showTabs(kCompanyAndStudy);
    // The segments exist only once a container has loaded, and without them there would be no red
    // points to count.
    visitTabs();
    auto& company = rootOf<LumoEnterpriseModuleViewController>(1);
    auto& study = rootOf<LumoConfigMainViewController>(0);
    deliver({{"objType", "taskRedPoint"}, {"objId", 1}});
    // The course page is held by both modules, so this one message marks a segment in each.
    deliver({{"objType", "colnToplCourse"}, {"objId", 2}});
    ASSERT_THAT(badged(), ElementsAre(0, 1));
    ASSERT_THAT(pointedSegments(company.segmentedControl().get()), ElementsAre(kPushRoutingJob, kStudyCourse));
    // Two segments of the company tab have a point, the job and the course. An unknown title gives
    // -1, which keeps "no such tab" apart from "no red point".
    EXPECT_EQ(tabs.checkFirstGradeSegmentcontrollerRedPointCountWithTitle("企业", 2), 2);
    EXPECT_EQ(tabs.checkFirstGradeSegmentcontrollerRedPointCountWithTitle("无", 2), -1);

    // Takes one of the company tab's two points, so its count falls from 2 to 1 and the badge has
    // to stay.
    clearPage(kPushRoutingJob);
    advance(1);
    EXPECT_THAT(badged(), ElementsAre(0, 1)) << "the company tab's course segment still shows a red point";

    // The course page is cleared in both containers at once, so both counts reach 0 and both
    // badges go.
    clearPage(kStudyCourse);
    // Gives the badges time to go.
    advance(1);
    EXPECT_THAT(badged(), IsEmpty()) << "each tab loses its badge with its last segment red point";
    EXPECT_THAT(pointedSegments(study.segmentedControl().get()), IsEmpty());
}

TEST_F(PushRoutingTest, RemoveAllTakesEveryBadgeAndFirstLevelSegmentRedPoint)
{
    auto& tabs = showTabs(kCompanyAndStudy);
    visitTabs();
    deliver({{"objType", "taskRedPoint"}, {"objId", 1}});
    deliver({{"objType", "colnToplCourse"}, {"objId", 2}});
    ASSERT_THAT(badged(), ElementsAre(0, 1));

    // Remove-all takes no page from the message, so an empty one is enough.
    tabs.checkOnMessage({}, LumoTabBarController::kRedPointRemoveAll);
    advance(1);
    EXPECT_THAT(badged(), IsEmpty());
    // The result is 0 and not -1, so the tab is still found and has simply no red points left.
    EXPECT_EQ(tabs.checkFirstGradeSegmentcontrollerRedPointCountWithTitle("企业", 2), 0);
    EXPECT_EQ(tabs.checkFirstGradeSegmentcontrollerRedPointCountWithTitle("学习", 2), 0);
}

TEST_F(PushRoutingTest, TheCirclesTabCountsItsTopicPageToo)
{
    auto& tabs = showTabs(Json::array({pushModule("MODEL_CONFIG_STUDY", "学习"),
        pushModule("MODEL_CONFIG_COMMUNITY", "圈子", Json::array({pushPage(kTopicPage, "话题")}))}));
    visitTabs();
    auto& circles = rootOf<PushTestCirclesModule>(1);
    // The topic page is the only page of this module, so front() below is certain to be it.
    ASSERT_EQ(circles.viewControllers().size(), 1u);
    auto& topics = dynamic_cast<PushTestSubjectPage&>(*circles.viewControllers().front());
    auto topicControl = topics.subjectSegmentedControl();

    // A reply marks the segment of the topics the user takes part in, one level below the module's
    // own segment.
    deliver({{"objType", "subjectReply"}, {"objId", 3}});
    ASSERT_THAT(badged(), ElementsAre(1));
    ASSERT_THAT(pointedSegments(topicControl.get()), ElementsAre(kParticipate));
    // Counts the segments inside the topic page, where the reply has just marked one. A tab
    // without such a page gives 0.
    EXPECT_EQ(tabs.checkSecondGradeSegmentcontrollerRedPointCountWithTitle("圈子", 2), 1);
    EXPECT_EQ(tabs.checkSecondGradeSegmentcontrollerRedPointCountWithTitle("学习", 2), 0);

    // Another topic segment still shows a point: the badge stays, the module's segment is left.
    topicControl->platButtons().front()->createRedRound();
    // Records the segment removals while the reply segment is cleared. One comes from clearPage
    // itself, so a second would have to come from the tab bar.
    auto segmentRemovals
        = posted(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, [&] { clearPage(kParticipate); });
    advance(1);
    EXPECT_THAT(badged(), ElementsAre(1));
    EXPECT_EQ(segmentRemovals.size(), 1u) << "only the page's own";

    // Takes the other point off directly, without a notification, so the tab bar does not look at
    // its badge until the next clearing.
    topicControl->platButtons().front()->removeRedRound();
    segmentRemovals = posted(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, [&] { clearPage(kHotTopic); });
    advance(1);
    EXPECT_THAT(badged(), IsEmpty());
    // The first removal is the one clearPage posts. The second follows once no topic segment has a
    // point left, and it clears the module's own topic segment.
    ASSERT_EQ(segmentRemovals.size(), 2u);
    EXPECT_EQ(segmentRemovals[1], (Json{{"objType", kTopicPage}, {"objId", ""}}))
        << "the circles module's topic segment is cleared with the topic pages";
}

// --- Launch payload and later runs ------------------------------------------------------------

TEST_F(PushRoutingTest, TheLaunchPayloadIsRoutedOnceAndItsKeyRemoved)
{
    // Puts a payload where the tab bar looks for the one the application was started with. The
    // payload has to be an object, since its dictionary is moved out.
    const auto keep = [](const Json& payload) {
        auto value = foundation::Value::fromJson(payload);
        LumoUserDefaults::setDictionary(std::move(*value.dictionary()), LumoUserDefaults::kLaunchNotification);
    };
    // Stored before the tab bar is made, because the payload is routed while the view loads.
    keep({{"objType", "taskRedPoint"}, {"objId", 11}});
    showTabs(kCompanyAndStudy);
    EXPECT_EQ(records().size(), 1u);
    EXPECT_THAT(badged(), ElementsAre(1));
    // The key is removed once the payload has been read, and that is what keeps a later load from
    // routing it again.
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kLaunchNotification).isNothing());

    // Makes a second tab bar over the same database. The record count stays at 1, so the badge
    // comes from the stored record and not from the payload.
    showTabs(kCompanyAndStudy);
    EXPECT_EQ(records().size(), 1u) << "a second view load routes nothing";
    EXPECT_THAT(badged(), ElementsAre(1)) << "the stored record's red point comes back";

    keep({{"objType", "class"}, {"objId", 21}, {"objName", "培训班"}});
    showTabs(kCompanyAndStudy);
    advance(1);
    auto stack = std::dynamic_pointer_cast<LumoPushNavigationController>(tabs_->presentedViewController());
    ASSERT_TRUE(stack) << "a screen of the launch payload comes once the tab bar shows";
    // The reference cast fails the test if the fallback screen was presented instead of the made
    // one.
    EXPECT_EQ(dynamic_cast<MadeDetail&>(*stack->topViewController()).arguments, (Json{{"classId", 21}}));
}

TEST_F(PushRoutingTest, RedPointsOfOneRunComeBackOnTheNextAndShowOnTabAndSegment)
{
    // The tasks page second, so opening the company tab does not clear its point.
    const Json modules = Json::array({pushModule("MODEL_CONFIG_STUDY", "学习"),
        pushModule("MODEL_CONFIG_COMPANY", "企业", Json::array({pushPage("MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "资讯"), pushPage(kPushRoutingJob, "任务")}))});
    showTabs(modules);
    deliver({{"objType", "taskRedPoint"}, {"objId", 7}});
    // The tab bar is held by both the fixture and the window, so both have to let go before this
    // run is over.
    tabs_.reset();
    window_.reset();
    kit::testing::settle();

    // The next run: a new tab bar over the same database.
    showTabs(modules);
    advance(1);
    EXPECT_THAT(badged(), ElementsAre(1));
    // Selecting the tab loads the company container, whose segments then take their points from
    // the stored records. The page that opens is the first one, so the job point is still there.
    tabs_->setSelectedIndex(1);
    advance(1);
    auto& company = rootOf<LumoEnterpriseModuleViewController>(1);
    EXPECT_THAT(pointedSegments(company.segmentedControl().get()), ElementsAre(kPushRoutingJob));

    // In the window dump: a red point inside the tasks segment, and the badge of the company
    // tab (tag 888 + 1) on the bar.
    const std::string dump = kit::testing::dumpScreen();
    // Finds the segment by its quoted title. The searches below start from here, so whatever comes
    // earlier in the dump cannot match.
    const auto tasks = dump.find("\"任务\"");
    const auto bar = dump.find("kit::TabBar");
    ASSERT_NE(tasks, std::string::npos) << dump;
    ASSERT_NE(bar, std::string::npos) << dump;
    const auto point = dump.find("LumoNotificationRedPointView", tasks);
    // The point has to come before the next segment button and before the tab bar, so it lies
    // inside the tasks segment. The search gives its largest value when it finds nothing: a
    // missing next button then leaves the bar as the limit, and a missing point fails the
    // comparison.
    EXPECT_LT(point, std::min(dump.find("LumoPlatButton", tasks), bar)) << dump;
    // The left edge is 289 because tab 1 of 2 gives (1 + 0.54) / 2 * 375 = 288.75, rounded up.
    EXPECT_NE(dump.find("LumoNotificationRedPointView (289,8,9,9) tag=889", bar), std::string::npos) << dump;
    const auto path = home() / "push-red-points.png";
    ASSERT_TRUE(kit::testing::snapshot(path));
    const auto shot = graphics::Image::fromFile(path);
    ASSERT_FALSE(shot.isNull());
    // The badge on the company tab: red where the bar is otherwise grey.
    const double scale = double(shot.pixelWidth()) / 375;
    // The middle of the badge: its left edge 289 plus half of its 9 points gives 293.5.
    const double x = std::ceil((1 + 0.54) / 2 * 375) + 4.5;
    // The bar stands at the bottom of a screen 667 points high. The badge begins 0.15 of the bar's
    // height below its top edge, rounded up, and its middle is 4.5 points further down.
    const double y = 667 - kit::TabBar::kHeight + std::ceil(0.15 * kit::TabBar::kHeight) + 4.5;
    // Positions are in points and the picture is in pixels, so both are multiplied by the scale.
    // At a scale of 2, x = 293.5 becomes pixel 587.
    const auto badge = shot.pixelAt(int(x * scale), int(y * scale));
    // A grey has about equal parts of each colour, so high red together with low green can only be
    // the badge.
    EXPECT_GT(badge.red, 0.9);
    EXPECT_LT(badge.green, 0.4);
}

} // namespace
