// The personal centre page: its rows by configuration, the addresses its special rows open, the
// screens rows open and their titles, the profile request and the header it rebuilds (also after
// the profile page is left by its back item), failures keeping the header, the pull-down stop.
#include "personal/centre/PersonalCenterViewController.h"
#include "personal/centre/PersonalInformationViewController.h"
#include "personal/help/LumoHelpCenterViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "foundations/personal/PersonalHeaderView.h"

#include "app/config/LumoEmptyViewController.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using centretest::Function;
using foundation::Json;
using testsupport::Reply;

// Checks the personal page from its configuration to its header. A test installs functions with
// useMineFunctions(), open() shows the page as the root of a stack, and the rows are read from
// configs(), one inner list per section. The profile answer registered in SetUp() goes into the
// shared PersonalInfo record and a new header, which headerNickname() reads back. The
// configuration has to be installed before open(), since the rows are built from it. The coin
// address is tested without a page, through a static function.
constexpr const char* kMyInfoPath = "personalCenter/myInfo";

// Twelve functions, which the "All" case expects in sections of 7, 4 and 1.
// FUN_MINE_PAGE_STUDY_INFO is left out because it yields no row of its own.
const std::vector<Function> kAllRows{{"FUN_MINE_PAGE_PERSONGRP_SWITCH", "切换人群"}, {"FUN_MINE_PAGE_MY_COLLECT", "我的收藏"},
    {"FUN_MINE_PAGE_MY_COMMENT", "我的评论"}, {"FUN_MINE_PAGE_OFFLINE_DOWNLOAD", "离线下载"},
    {"FUN_MINE_PAGE_MY_INTEGRAL", "我的积分"}, {"FUN_MINE_PAGE_MY_VIRTUAL_COIN", "我的金币"},
    {"FUN_MINE_PAGE_AWARD_HISTORY", "抽奖记录"}, {"FUN_MINE_PAGE_SYS_INFO", "系统消息"},
    {"FUN_MINE_PAGE_HELP_CENTER", "帮助中心"}, {"FUN_MINE_PAGE_FUN_INTRODUCE", "功能介绍"},
    {"FUN_MINE_PAGE_MOD_PASSWORD", "修改密码"}, {"FUN_MINE_PAGE_MORE", "设置"}};

// An accepted answer in which the nickname alone varies, so a test can tell by the name which
// answer built the header.
Json profile(const std::string& nickName)
{
    return {{"flag", true}, {"result", {{"nickName", nickName}, {"remark", "签名"}, {"level", 3}, {"integralAmount", 12}}}};
}

class PersonalCentreTest : public centretest::PersonalCentreTest {
protected:
    void SetUp() override
    {
        centretest::PersonalCentreTest::SetUp();
        // A later registration for the same path takes over, which is how a test serves a second
        // profile after open().
        service.on("GET", kMyInfoPath, Reply::json(profile("小明")));
    }

    // The page as the root of its stack, its profile answered.
    void open(bool waitForProfile = true)
    {
        page = std::make_shared<PersonalCenterViewController>();
        navigation = present(page);
        // The wait is for the name in the header, not for the request, because the header changes
        // after the answer has been handled. Tests whose profile request fails pass false, as this
        // name would never arrive.
        if (waitForProfile)
            EXPECT_TRUE(eventually([&] { return headerNickname() == "小明"; })) << "no header from the profile";
    }

    // Flattens the sections in order, so the result can be compared with the table read from top
    // to bottom.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const auto& group : page->configs())
            for (const auto& entry : group)
                names.push_back(foundation::JsonReader(entry)["Name"].stringValue());
        return names;
    }

    // Goes through the page on each call because a profile answer replaces the header view; a kept
    // header would go on showing the old name.
    std::string headerNickname() const { return page->headerView()->nicknameLabel()->text(); }

    std::shared_ptr<PersonalCenterViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Rows -------------------------------------------------------------------------------------

struct RowsCase {
    const char* name;
    std::vector<Function> functions;
    // Groups without a configured function are dropped, not kept as zeros, so an empty list stands
    // for a page with the header alone.
    std::vector<std::size_t> sectionSizes;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class RowsTest : public PersonalCentreTest, public ::testing::WithParamInterface<RowsCase> { };

TEST_P(RowsTest, ShowsARowPerConfiguredFunctionInItsGroup)
{
    const RowsCase& c = GetParam();
    useMineFunctions(c.functions);
    open();
    std::vector<std::size_t> sizes;
    for (const auto& group : page->configs())
        sizes.push_back(group.size());
    EXPECT_EQ(sizes, c.sectionSizes);
    // The header is not a section: when no function matches, the table must report 0 sections,
    // just like the model.
    EXPECT_EQ(page->tableView()->numberOfSections(), long(c.sectionSizes.size()));
    // Each row is titled with its function's name, in the table's order.
    std::vector<std::string> expected;
    // The outer loop runs over the page's own specs, so the expected order is theirs and not the
    // configuration's. A configured code without a spec adds no name, which matches the page
    // showing no row for it.
    for (const auto& row : PersonalCenterViewController::rowSpecs())
        for (const auto& function : c.functions)
            if (function.code == row.code)
                expected.push_back(function.name);
    EXPECT_EQ(rowNames(), expected);
    // The rows on screen show their names (all of them fit below the header when few).
    if (expected.size() <= 4)
        for (const auto& name : expected)
            EXPECT_NE(kit::testing::findText(name), nullptr) << name;
}

// "FirstAndSecondGroup" configures one function in each of two groups and expects {1, 1}: the
// third group leaves no empty section behind. "NoneHeaderAlone" configures a function without a
// row, so a configuration that is not empty can still give no sections.
INSTANTIATE_TEST_SUITE_P(Configurations, RowsTest,
    ::testing::Values(RowsCase{"OnlyMore", {{"FUN_MINE_PAGE_MORE", "设置"}}, {1}},
        RowsCase{"NoneHeaderAlone", {{"FUN_MINE_PAGE_STUDY_INFO", "学习"}}, {}},
        RowsCase{"All", kAllRows, {7, 4, 1}},
        RowsCase{"FirstAndSecondGroup", {{"FUN_MINE_PAGE_SYS_INFO", "系统消息"}, {"FUN_MINE_PAGE_PERSONGRP_SWITCH", "切换人群"}},
            {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonalCentreTest, CoinRowShowsTheOrganisationsCoinIcon)
{
    // Set before open(), because the row's image address is taken from the organisation's
    // configuration when the rows are built.
    LumoConfig::sharedConfig().firstPageConfig()->orgConfig->coinIcon = service.url("pictures/coin.png");
    useMineFunctions({{"FUN_MINE_PAGE_MY_VIRTUAL_COIN", "我的金币"}});
    open();
    // With one function configured there is one section with one row, so [0][0] below is the coin
    // row.
    ASSERT_EQ(page->configs().size(), 1u);
    EXPECT_EQ(foundation::JsonReader(page->configs()[0][0])["Image"].stringValue(), service.url("pictures/coin.png"));
    EXPECT_TRUE(served("pictures/coin.png")) << "the icon is loaded from the address";
}

TEST(PersonalCentreAddresses, CoinPageKeepsSchemeHostAndPortOnly)
{
    // The first case has a port and a path: 8080 stays and the path goes. The second has no port
    // and must not gain one. The third ends right after its port, and a single slash must still
    // come before the page's path.
    const std::pair<const char*, const char*> cases[] = {
        {"http://10.1.2.3:8080/lumo/api/", "http://10.1.2.3:8080/wx/member-currency.html"},
        {"https://learn.example.com/a/", "https://learn.example.com/wx/member-currency.html"},
        {"https://learn.example.com:8443", "https://learn.example.com:8443/wx/member-currency.html"},
    };
    for (const auto& [server, expected] : cases) {
        SCOPED_TRACE(server);
        EXPECT_EQ(PersonalCenterViewController::virtualCoinUrlString(server), expected);
    }
}

TEST_F(PersonalCentreTest, IntroductionPageFollowsTheEdition)
{
    useMineFunctions({{"FUN_MINE_PAGE_FUN_INTRODUCE", "功能介绍"}});
    open();
    // The same page serves both editions without being opened again, so the edition has to be read
    // when the screen is made and not when the page loads.
    for (const auto& [kestrum, path] : {std::pair{false, "mobile/index.html"}, std::pair{true, "kxgnjs/index.html"}}) {
        SCOPED_TRACE(path);
        setKestrum(kestrum);
        auto screen = std::dynamic_pointer_cast<LumoWebViewController>(page->screenForRow(page->configs()[0][0]));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->urlString(), service.baseUrl() + path);
    }
}

TEST_F(PersonalCentreTest, HelpRowOpensTheConfiguredAddressOrNone)
{
    const std::string address = service.url("help/index.html");
    for (const bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        Json attributes = Json::array();
        if (configured)
            attributes.push_back({{"attrCode", "HELP_CENTER_URL"}, {"attrValue", address}});
        // The loop installs a new configuration and then opens a new page, since a page that is
        // already open would keep the rows of the case before.
        useMineFunctions({{"FUN_MINE_PAGE_HELP_CENTER", "帮助中心", attributes}});
        open();
        ASSERT_TRUE(kit::testing::tapText("帮助中心"));
        kit::testing::settle();
        auto help = std::dynamic_pointer_cast<LumoHelpCenterViewController>(navigation->topViewController());
        ASSERT_TRUE(help) << "the row opens the help centre in both cases";
        // Without the attribute the address is the empty text, and the screen still opens under
        // the row's name.
        EXPECT_EQ(help->urlString(), configured ? address : "");
        EXPECT_EQ(help->title(), "帮助中心");
    }
}

TEST_F(PersonalCentreTest, EachRowOpensItsScreenTitledWithTheRowsName)
{
    // The opened screens' own requests get an empty page: a failure's message would lie over the
    // next row.
    service.otherwise([](const testsupport::RecordedRequest&) {
        // This fallback must not displace the profile registered in SetUp(): open() still waits
        // for the nickname from that answer.
        return Reply::json({{"flag", true}, {"msg", ""}, {"result", Json::array()}});
    });
    useMineFunctions(kAllRows);
    open();
    for (const auto& function : kAllRows) {
        SCOPED_TRACE(function.code);
        // Returns to the page without animation, so the rows can be scrolled and tapped at once.
        // On the first pass there is nothing to pop.
        navigation->popToRootViewController(false);
        // What the screen before left over the page (its requests go unanswered here) goes first.
        for (int i = 0; i < 100 && !kit::testing::findAllOf<kit::ProgressHUD>(nullptr, false).empty(); ++i)
            advance(0.1);
        // The wait above ends after at most 100 steps of 0.1 s, ten seconds, so an overlay that
        // stays cannot hang the test.
        kit::testing::settle();
        // The tap finds a row by its text on the screen, and with twelve rows the wanted one may
        // lie below the edge. It is therefore looked up by name and scrolled to the middle first.
        const auto& configs = page->configs();
        for (std::size_t section = 0; section < configs.size(); ++section)
            for (std::size_t row = 0; row < configs[section].size(); ++row)
                if (foundation::JsonReader(configs[section][row])["Name"].stringValue() == function.name)
                    page->tableView()->scrollToRow({long(section), long(row)}, kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        ASSERT_TRUE(kit::testing::tapText(function.name));
        kit::testing::settle();
        auto top = navigation->topViewController();
        ASSERT_NE(top, page) << "nothing opened";
        // A screen that names itself when it loads keeps that name, as on the phone (when its
        // library is in the program); the others show the row's.
        static const std::map<std::string, std::string> kOwnNames{
            {"FUN_MINE_PAGE_AWARD_HISTORY", "抽奖历史"}, {"FUN_MINE_PAGE_MOD_PASSWORD", "重设密码"}};
        const auto own = kOwnNames.find(function.code);
        // The registry gives an empty screen for a class that is not in the program, and that
        // screen has no name of its own. So "修改密码" leads to "重设密码" when the password screen is
        // linked and keeps the row's name when it is not.
        const bool linked = !std::dynamic_pointer_cast<LumoEmptyViewController>(top);
        EXPECT_EQ(top->title(), own != kOwnNames.end() && linked ? own->second : function.name);
    }
}

TEST_F(PersonalCentreTest, PasswordRowOpensThePasswordChange)
{
    useMineFunctions({{"FUN_MINE_PAGE_MOD_PASSWORD", "修改密码"}});
    open();
    auto screen = page->screenForRow(page->configs()[0][0]);
    // The class name is read at run time through the common Object base, so the test does not need
    // the password screen's header and builds without its library.
    const auto* object = dynamic_cast<const foundation::Object*>(screen.get());
    ASSERT_NE(object, nullptr);
    // The password change when its library is in the program, else the registry's empty screen;
    // never a screen the client lacks.
    const bool linked = foundation::Class::named("LumoChangePasswordViewController") != nullptr;
    EXPECT_EQ(object->objectClass().name(), linked ? "LumoChangePasswordViewController" : "LumoEmptyViewController");
}

// --- The profile and the header ---------------------------------------------------------------

TEST_F(PersonalCentreTest, LeavingTheProfilePageRequestsTheProfileAndBuildsANewHeader)
{
    useMineFunctions({{"FUN_MINE_PAGE_MORE", "设置"}});
    open();
    EXPECT_EQ(headerNickname(), "小明");
    int posted = 0;
    // Counts the refresh notifications, to show that leaving the page posts it once.
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        PersonalCenterViewController::kRefreshNotification, [&](const foundation::Notification&) { ++posted; });

    ASSERT_TRUE(kit::testing::tap(*page->headerView()->editButton()));
    kit::testing::settle();
    auto profilePage = std::dynamic_pointer_cast<PersonalInformationViewController>(navigation->topViewController());
    ASSERT_TRUE(profilePage);
    // Registered while the profile page is on top, so the request made on leaving it gets the new
    // name.
    service.on("GET", kMyInfoPath, Reply::json(profile("小红")));
    // Kept to tell a replaced header from one updated in place.
    const auto oldHeader = page->headerView();
    // The stack's back item.
    const auto& items = profilePage->navigationItem().leftBarButtonItems();
    // Bar items without a custom view are passed over; the back item is found by having one,
    // because it has to be tapped as a view.
    std::shared_ptr<kit::View> back;
    for (const auto& item : items)
        if (item->customView())
            back = item->customView();
    ASSERT_TRUE(back);
    ASSERT_TRUE(kit::testing::tap(*back));
    // The first of the two requests came from open(), so a count of 2 shows that leaving the
    // profile page caused another.
    EXPECT_TRUE(served(kMyInfoPath, 2));
    EXPECT_TRUE(eventually([&] { return headerNickname() == "小红"; }));

    EXPECT_EQ(posted, 1);
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_NE(page->headerView(), oldHeader);
    EXPECT_EQ(headerNickname(), "小红");
    // The shared record must change together with the header, since other screens read the name
    // from there.
    EXPECT_EQ(PersonalInfo::sharedPersonal()->nickname, "小红");
    // The centre is shared and the observer holds a reference to the local counter, so it must not
    // outlive this test.
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

class ProfileFailureTest : public PersonalCentreTest,
                           public ::testing::WithParamInterface<personaltest::FailureCase> { };

TEST_P(ProfileFailureTest, KeepsTheHeaderAndShowsOnlyTheCoresMessage)
{
    const auto& c = GetParam();
    useMineFunctions({{"FUN_MINE_PAGE_MORE", "设置"}});
    // The header is first built from the shared record, so the old name has to be there before the
    // page is made; it then shows whether the failure changed anything.
    PersonalInfo::sharedPersonal()->nickname = "旧名";
    // Replaces the good answer from SetUp() before the page exists, so that its very first request
    // fails.
    breakRequests(c, "GET", kMyInfoPath);
    open(false);
    waitForFailure(c.getMessage, kMyInfoPath);
    EXPECT_EQ(headerNickname(), "旧名");
    EXPECT_EQ(PersonalInfo::sharedPersonal()->nickname, "旧名");
    EXPECT_NE(kit::testing::findText("设置"), nullptr) << "the rows stay";
    expectOnlyCoreMessages(c, messages());
}

INSTANTIATE_TEST_SUITE_P(Failures, ProfileFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& info) { return std::string(info.param.name); });

// --- Scrolling ----------------------------------------------------------------------------------

TEST_F(PersonalCentreTest, PullingDownStopsAt150AndTheBackdropFillsTheSpace)
{
    useMineFunctions(kAllRows);
    open();
    auto& table = *page->tableView();
    const double width = page->view()->frame().size.width;

    // No loop runs between setting the offset and reading it, so the stop at -150 must be applied
    // at once, within the scroll itself.
    table.setContentOffset({0, -200});
    EXPECT_DOUBLE_EQ(table.contentOffset().y, -150);

    table.setContentOffset({0, -50});
    // At rest the backdrop is 150 high; a pull of 50 makes it 200, and the width grows by the same
    // 200/150 to keep the proportions. On a page 375 wide that is 500, starting at -62.5, so its
    // middle stays at 187.5. The top at -50 covers the space that the pull opened.
    const kit::Rect backdrop = page->profileImageView()->frame();
    EXPECT_DOUBLE_EQ(backdrop.size.height, 200);
    EXPECT_DOUBLE_EQ(backdrop.size.width, 200.0 / 150.0 * width);
    EXPECT_DOUBLE_EQ(backdrop.origin.y, -50);
    EXPECT_DOUBLE_EQ(backdrop.origin.x + backdrop.size.width / 2, width / 2);
    EXPECT_FALSE(page->transparentView()->isHidden());

    // Scrolling the other way fades the view: about 0.83 at 10 points, hidden by 40. It was
    // checked as shown at -50, so being hidden at the end is a real change.
    table.setContentOffset({0, 10});
    EXPECT_DOUBLE_EQ(page->transparentView()->alpha(), 25.0 / 30.0);
    table.setContentOffset({0, 40});
    EXPECT_TRUE(page->transparentView()->isHidden());
}

TEST_F(PersonalCentreTest, Snapshot)
{
    // A copy, because the shared list is const and the other tests count on its twelve entries.
    auto functions = kAllRows;
    // The study function carries its three parts as children instead of rows, the one place here
    // where nested functions reach the page.
    functions.push_back({"FUN_MINE_PAGE_STUDY_INFO", "学习", Json::array(),
        Json::array({{{"itemCode", "FUN_MINE_PAGE_STUDIED_COURSE"}, {"itemName", "学习历史"}},
            {{"itemCode", "FUN_MINE_PAGE_STUDY_RANK"}, {"itemName", "排行榜"}},
            {{"itemCode", "FUN_MINE_PAGE_STUDY_STATISTICS"}, {"itemName", "学习统计"}}})});
    useMineFunctions(functions);
    // Waits for the profile, so the picture is taken with the answered nickname in the header.
    open();
    keepSnapshot("personal-centre.png");
}

} // namespace
