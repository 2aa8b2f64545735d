// The settings page: its rows by edition and open functions, the version row, what each row
// opens, the bind row's number, the font row following the setting and the cache clearing.
#include "tests/personal/SettingsTest.h"

#include "personal/settings/ChangeFontSizeViewController.h"
#include "personal/settings/LumoAboutUsViewController.h"
#include "personal/settings/LumoFillFormViewController.h"

#include "login/LumoChangePasswordViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/ImageView.h"
#include "platform/net/ImageLoader.h"

#include <fstream>
#include <map>

namespace settingstest {
namespace {

using testsupport::Reply;

// One edition's expected look: an inner list of row titles for each section, in order, and gap as
// the header height of the sections after the first.
struct EditionCase {
    const char* name;
    bool kestrum;
    std::vector<std::vector<std::string>> titles;
    double rowHeight;
    double titleX;
    double gap;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

// Both editions show nine of the ten functions that the fixture opens. Kestrum lacks the bind row
// and has the feedback row, the others have it the other way round, so each case also proves that
// one opened function stays hidden.
const EditionCase kEditionCases[] = {
    {"Kestrum", true,
        {{"修改密码", "功能介绍", "帮助中心"}, {"字体大小", "清除缓存", "意见反馈"}, {"检查更新", "欢迎页", "关于我们"}}, 44,
        15, 10},
    {"Others", false,
        {{"绑定手机", "修改密码", "功能介绍", "帮助中心"}, {"字体大小", "清除缓存"}, {"检查更新", "欢迎页", "关于我们"}}, 50,
        47, 0},
};

// WithParamInterface adds the parameter to the ordinary fixture, so these tests keep the sign-in,
// organisation and open functions that SettingsTest prepares.
class SettingsEditionTest : public SettingsTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(SettingsEditionTest, RowsIconsAndSpacingFollowTheEdition)
{
    const auto& c = GetParam();
    // The flag is set before the page is created, so whatever the page reads while loading already
    // sees this edition.
    edition().isKestrum = c.kestrum;
    auto& page = showSettings();

    // An ASSERT because the loop below indexes all three sections; with fewer it would read past
    // the end.
    ASSERT_EQ(page.allConfigs().size(), 3u);
    auto& table = *page.tableView();
    for (long section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        const auto& rows = page.allConfigs()[static_cast<std::size_t>(section)];
        std::vector<std::string> titles;
        for (const auto& row : rows)
            titles.push_back(row.Title);
        // Comparing whole lists catches a missing row, an extra row and a wrong order alike.
        EXPECT_EQ(titles, c.titles[static_cast<std::size_t>(section)]);
        // The first section has no header in either edition; the later ones have 10 points in
        // Kestrum and 0 elsewhere.
        EXPECT_DOUBLE_EQ(table.rectForHeader(section).height(), section == 0 ? 0 : c.gap);
        for (long row = 0; row < table.numberOfRows(section); ++row) {
            EXPECT_DOUBLE_EQ(table.rectForRow({section, row}).height(), c.rowHeight);
            // The row is scrolled into view and laid out before its cell is requested, because a
            // table need not hold a cell for a row that is off screen.
            table.scrollToRow({section, row}, kit::TableViewScrollPosition::None, false);
            kit::testing::settle();
            auto cell = table.cellForRow({section, row});
            ASSERT_TRUE(cell);
            const auto& spec = rows[static_cast<std::size_t>(row)];
            auto* title = kit::testing::findText(spec.Title, cell.get());
            ASSERT_TRUE(title);
            EXPECT_DOUBLE_EQ(title->frame().x(), c.titleX);
            // The icon view must exist in both editions; Kestrum only hides it, and its titles
            // start at 15 instead of 47.
            auto* icon = kit::testing::findOf<kit::ImageView>(cell.get(), false);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->isHidden(), c.kestrum);
            // The image name belongs to the row's data, not to the edition: Kestrum's rows carry
            // one although their icons are hidden. Feedback is the one row without it.
            EXPECT_EQ(spec.imageName.hasValue(), spec.Type != MoreInfomationViewController::kFeedback);
            EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);
        }
    }
}

// The case's name becomes the end of the test's name, as in ".../Kestrum". GoogleTest accepts only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Editions, SettingsEditionTest, ::testing::ValuesIn(kEditionCases),
    [](const auto& info) { return std::string(info.param.name); });

// The row is hidden for one combination only: the identifier "cn.com.lumo.app" without the Mirel
// flag. The flag brings it back, and another identifier, even the similar "cn.lumo.app", shows it
// without the flag.
TEST_F(SettingsTest, TheVersionRowFollowsTheBundleIdentifierAndTheMirelFlag)
{
    struct Case {
        const char* identifier;
        bool mirel;
        bool shown;
    };
    for (const Case c : {Case{"cn.com.lumo.app", false, false}, Case{"cn.com.lumo.app", true, true},
             Case{"com.lumo.client", false, true}, Case{"cn.lumo.app", false, true}}) {
        SCOPED_TRACE(std::string(c.identifier) + (c.mirel ? " Mirel" : ""));
        // Only the identifier is changed here; the version expected below, 2.3.1, is the one set
        // in SetUp.
        setClientFacts([&](LumoClientInfo& facts) { facts.bundleIdentifier = c.identifier; });
        edition().isMirel = c.mirel;
        // Each round builds a new page and stack, so the lookups below read the rows made for this
        // combination.
        showSettings();
        // Without the version row the third section still holds the welcome and about rows, hence
        // two.
        EXPECT_EQ(settings_->sectionThreeConfigs().size(), c.shown ? 3u : 2u);
        if (c.shown)
            EXPECT_EQ(detailOf("检查更新"), "版本: 2.3.1");
    }
}

TEST_F(SettingsTest, WithoutOpenFunctionsThePageHasThreeEmptySections)
{
    // This replaces the configuration that SetUp installed, so no function counts as open. The
    // sections themselves must remain, merely without rows.
    LumoConfig::sharedConfig().setAppConfig(nullptr);
    auto& page = showSettings();
    ASSERT_EQ(page.tableView()->numberOfSections(), 3);
    for (long section = 0; section < 3; ++section)
        EXPECT_EQ(page.tableView()->numberOfRows(section), 0);
}

TEST_F(SettingsTest, TheFontRowNamesTheSizeAndFollowsEveryChange)
{
    showSettings();
    EXPECT_EQ(detailOf("字体大小"), "中");
    // The test changes the setting and never reloads the table, so the new text can appear only if
    // the page itself reacts to the change.
    cacheConfig().setFontSizeType(1);
    kit::testing::settle();
    EXPECT_EQ(detailOf("字体大小"), "小");
}

TEST_F(SettingsTest, TheBindRowShowsTheBoundNumberOrAnInvitationAndFollowsABinding)
{
    auto& page = showSettings();
    // Finding the row scrolls to it and lays it out, which is why numText is read only afterwards.
    ASSERT_TRUE(rowTitled("绑定手机"));
    ASSERT_TRUE(page.numText());
    EXPECT_EQ(page.numText()->text(), "去绑定");
    EXPECT_DOUBLE_EQ(page.numText()->font().pointSize(), 14);
    // 375 is the default page width of showSettings, so the label must end at 339.
    EXPECT_DOUBLE_EQ(page.numText()->frame().maxX(), 375 - 36);
    EXPECT_EQ(page.numText()->textAlignment(), kit::TextAlignment::Right);

    // The notification carries the new number as its object. The label is checked straight after
    // the post, without settling or reloading, so the page has to update it while the post runs.
    foundation::NotificationCenter::defaultCenter().post(
        LumoFillFormViewController::kBandNumberNotification, foundation::Json("13912345678"));
    EXPECT_EQ(page.numText()->text(), "13912345678");

    // A number stored in the personal info posts nothing here, so the table is reloaded to make
    // the row read it. A bound number is set in 15 points, the invitation in 14.
    PersonalInfo::sharedPersonal()->mobile = "13800001111";
    page.tableView()->reloadData();
    ASSERT_TRUE(rowTitled("绑定手机"));
    EXPECT_EQ(page.numText()->text(), "13800001111");
    EXPECT_DOUBLE_EQ(page.numText()->font().pointSize(), 15);
}

// A screen of later work made by name, standing in until the real one is linked.
class StandInWebPage : public LumoWebViewController {};

TEST_F(SettingsTest, EveryRowOpensItsScreen)
{
    edition().isKestrum = false;
    // The space in the code is deliberate: the about address below must carry it escaped, as
    // "lumo%20app".
    LumoConfig::sharedConfig().setAppCode("lumo app");
    showSettings();

    ASSERT_TRUE(tapRow("字体大小"));
    // The cast yields null for a screen of another class, and the ASSERT then ends the test before
    // the pointer is used.
    auto* font = dynamic_cast<ChangeFontSizeViewController*>(top());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->title(), "字体大小");
    // Popping without animation brings the settings page back on top, so the next tap starts from
    // the same place.
    navigation_->popViewController(false);

    ASSERT_TRUE(tapRow("关于我们"));
    auto* about = dynamic_cast<LumoAboutUsViewController*>(top());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title(), "关于我们");
    EXPECT_TRUE(about->isWithToken());
    EXPECT_EQ(about->urlString(), service.baseUrl() + "personalCenter/aboutUsV2?discriminationStr=lumo%20app&deviceType=2");
    navigation_->popViewController(false);

    ASSERT_TRUE(tapRow("功能介绍"));
    // The cast would also accept a subclass of the web page, so the title and address are what
    // identify the introduction.
    auto* introduction = dynamic_cast<LumoWebViewController*>(top());
    ASSERT_TRUE(introduction);
    EXPECT_EQ(introduction->title(), "功能介绍");
    EXPECT_EQ(introduction->urlString(), service.baseUrl() + "mobile/index.html");
    navigation_->popViewController(false);

    ASSERT_TRUE(tapRow("修改密码"));
    EXPECT_TRUE(dynamic_cast<LumoChangePasswordViewController*>(top()));
    navigation_->popViewController(false);

    ASSERT_TRUE(tapRow("绑定手机"));
    auto* form = dynamic_cast<LumoFillFormViewController*>(top());
    ASSERT_TRUE(form);
    // The form receives the text the row is showing, which is the invitation while no number is
    // bound.
    EXPECT_EQ(form->bandAccountNumber(), "去绑定");
    EXPECT_EQ(form->title(), "绑定手机号");
    navigation_->popViewController(false);

    // The help centre: presented in a stack of its own without a bar, with the configured address.
    const auto before = LumoScreenMakers::setScreenMaker(MoreInfomationViewController::kHelpCenterScreen,
        [](const foundation::Json&) { return std::make_shared<StandInWebPage>(); });
    ASSERT_TRUE(tapRow("帮助中心"));
    // A presented screen is not on the settings page's own stack, so it is reached through
    // presentedViewController and not through top().
    auto* presented = dynamic_cast<LumoBaseNavigationController*>(settings_->presentedViewController().get());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(presented->isNavigationBarHidden());
    auto* help = dynamic_cast<StandInWebPage*>(presented->topViewController().get());
    ASSERT_TRUE(help);
    // The address comes from the attribute that useFunctions attaches to the help function.
    EXPECT_EQ(help->urlString(), kHelpAddress);
    settings_->dismissViewController(false);
    kit::testing::settle();
    // The maker is held outside the fixture, so the previous one is put back for whatever runs
    // next.
    LumoScreenMakers::setScreenMaker(MoreInfomationViewController::kHelpCenterScreen, before);

    // The version check asks the service.
    service.on("GET", "version/queryVersion", Reply::json({{"flag", true}, {"hasNewVersion", false}}));
    // The answer is registered before the tap, so the request finds it whenever it arrives.
    ASSERT_TRUE(tapRow("检查更新"));
    EXPECT_TRUE(service.waitForRequests("version/queryVersion", 1, 10));
}

TEST_F(SettingsTest, TheFeedbackRowOfKestrumPushesTheFeedbackPageByName)
{
    edition().isKestrum = true;
    const auto before = LumoScreenMakers::setScreenMaker(MoreInfomationViewController::kFeedbackScreen,
        [](const foundation::Json&) { return std::make_shared<kit::ViewController>(); });
    showSettings();
    ASSERT_TRUE(tapRow("意见反馈"));
    EXPECT_NE(top(), settings_.get());
    EXPECT_EQ(top()->title(), "意见反馈");
    LumoScreenMakers::setScreenMaker(MoreInfomationViewController::kFeedbackScreen, before);
}

TEST_F(SettingsTest, TheChangedPasswordComesBackToThisPage)
{
    service.on("POST", "personalCenter/updateMyInfo", Reply::json({{"flag", true}, {"msg", ""}}));
    showSettings();
    ASSERT_TRUE(tapRow("修改密码"));
    auto* change = dynamic_cast<LumoChangePasswordViewController*>(top());
    ASSERT_TRUE(change);
    // Both fields get the same text, so the change passes the comparison and reaches the service.
    change->passwordInputField()->setText("new-password");
    change->confirmPasswordInputField()->setText("new-password");
    ASSERT_TRUE(kit::testing::tap(*change->doneButton()));
    // The page returns only once the service's answer has been handled, so the test runs the loop
    // until the settings page is on top again.
    EXPECT_TRUE(runUntil([&] { return top() == settings_.get(); }, 10));
}

// Every file of the app home outside the image cache with its bytes.
std::map<std::filesystem::path, std::string> homeFiles(const std::filesystem::path& home)
{
    std::map<std::filesystem::path, std::string> files;
    // The image cache is left out because clearing is meant to change it; everything else must
    // compare equal.
    const auto images = net::ImageLoader::shared().cache().diskFolder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file() || entry.path().string().starts_with(images.string()))
            continue;
        auto bytes = foundation::FileReader::read(entry.path(), 1 << 24).bytes;
        // An unreadable file keeps its path with a marker, so a file that stops being readable
        // shows up as a difference instead of vanishing from the map.
        files[entry.path()] = bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
    }
    return files;
}

TEST_F(SettingsTest, ClearingTheCacheEmptiesTheImageCacheOnlyAfterConfirmation)
{
    // What must outlive the clearing: a draft, a downloaded course, the session, settings keys
    // and cached answers.
    auto& cache = net::ImageLoader::shared().cache();
    // The sizes come from the byte strings, not from the tiny images: 3 × 1048576 plus 524288
    // bytes is 3670016, which the row shows as "3.50 MB".
    cache.store("https://img.example.com/a.png", graphics::Image::filled(graphics::Color::white(), {4, 4}),
        std::string(3 * 1048576, 'x'));
    cache.store("https://img.example.com/b.png", graphics::Image::filled(graphics::Color::white(), {4, 4}),
        std::string(1048576 / 2, 'y'));
    LumoCacheDatabase::shareInstance().createDB();
    LumoJSONCacheRecord answer;
    answer.userId = "7";
    answer.functionCode = "FUN_COURSE_LIST";
    answer.jsonString = R"({"result":[1,2,3]})";
    LumoCacheDatabase::shareInstance().insertJSONDataWithWithInfo(answer, 0);
    LumoDraftDatabase::shareInstanceConfig().insertDateWithTableName(
        "kDateBaseCommentsListName", "草稿", "7", "2026-12-17 08:00:00", "topic-1", "");
    LoginResultInfo::sharedLoginResult()->save();
    LumoUserDefaults::setObject(foundation::Value(std::string("keep")), "someSettingKey");
    const auto course = foundation::AppFolders::library() / "LumoDownload" / "course-11.zip";
    // An output stream creates the file but not its folders, so these must exist first.
    std::filesystem::create_directories(course.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // snapshot reads them.
    std::ofstream(course) << "course bytes";
    // The snapshot is taken after all the data is written and before the page opens, so it also
    // covers what showing the page does to the files.
    const auto before = homeFiles(home());
    // Guards against a comparison that would pass because hardly anything was saved.
    ASSERT_GE(before.size(), 4u);

    showSettings();
    EXPECT_EQ(detailOf("清除缓存"), "3.50 MB");

    ASSERT_TRUE(tapRow("清除缓存"));
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "清除缓存");
    EXPECT_EQ(alert->message(), "你确定要清除缓存吗？");
    // Cancelling must leave both stores alone: the two images stay in memory, and the row still
    // reports the size.
    ASSERT_TRUE(kit::testing::pressAlertButton("取消"));
    kit::testing::settle();
    EXPECT_EQ(cache.memoryCount(), 2u);
    EXPECT_EQ(detailOf("清除缓存"), "3.50 MB");

    ASSERT_TRUE(tapRow("清除缓存"));
    ASSERT_TRUE(kit::testing::pressAlertButton("确定"));
    // The success message marks the end of the clearing, so the emptied cache is checked only
    // after it appears.
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }, 10));
    EXPECT_EQ(messages(), std::vector<std::string>{"清除缓存成功"});
    EXPECT_EQ(cache.memoryCount(), 0u);
    EXPECT_EQ(cache.diskSize(), 0u);
    EXPECT_EQ(detailOf("清除缓存"), "0.00 MB");
    // Equal maps mean the same paths with the same bytes, so a deleted, altered or newly added
    // file fails here.
    EXPECT_EQ(homeFiles(home()), before);
}

} // namespace
} // namespace settingstest
