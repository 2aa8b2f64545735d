/*
 * Checks what building a LumoThemeConfig from the server's JSON yields: a colour, an address for
 * the navigation image chosen by screen height, and files in one Theme folder. Building has side
 * effects, since it writes tinted tab icons and may start a download, so the order in which themes
 * are built matters and a newer one replaces the files of an older one. The colour also depends on
 * the local and first page settings held by the shared LumoConfig, which the tests set and clear
 * themselves. Download tests wait on a local fake service before they look at the folder.
 */
#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoTabBarConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/app/ShellTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using foundation::Json;
using graphics::Color;

namespace {

class ThemeConfigTest : public ShellTest {
protected:
    fs::path themeFolder() const { return foundation::AppFolders::library() / "Theme"; }

    // Iterating a folder that does not exist throws, so call this only after a theme has been
    // built. The names come without their path, ready to compare with the file names a theme
    // reports.
    std::set<std::string> themeFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(themeFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Being a set, it counts an icon shared by several modules once, just as it would be one file
    // on disk.
    static std::set<std::string> selectedIconNames()
    {
        std::set<std::string> names;
        for (const auto& [code, icons] : LumoTabBarConfig::tabBarIconConfig())
            names.insert(icons.selectedImageName);
        return names;
    }
};

TEST_F(ThemeConfigTest, ThemeColourFromTheServerElseTheLocalDefault)
{
    // The bytes of 158be0: 0x15 is 21, 0x8b is 139 and 0xe0 is 224. The same blue is also the last
    // resort when neither the server nor a local configuration gives a colour.
    const Color serverBlue = Color::rgb(21, 139, 224);
    const Color localOrange = Color::rgb(0xe0, 0x4a, 0x15); // the test build's Setting.lumo
    struct Case {
        Json theme;
        Color withoutLocal;
        Color withLocal;
    };
    // The "#" and "0x" prefixes are optional. A missing, null, empty or bare "#" value counts as
    // no colour, and so does one with a single stray character, such as the trailing space in the
    // last row.
    const std::vector<Case> cases{
        {{{"themeValue", "158be0"}}, serverBlue, serverBlue},
        {{{"themeValue", "#158be0"}}, serverBlue, serverBlue},
        {{{"themeValue", "0x158be0"}}, serverBlue, serverBlue},
        {{{"themeValue", "#FF0000"}}, Color::rgb(255, 0, 0), Color::rgb(255, 0, 0)},
        {Json(), serverBlue, localOrange},
        {{{"themeValue", ""}}, serverBlue, localOrange},
        {{{"themeValue", "#"}}, serverBlue, localOrange},
        {{{"themeValue", nullptr}}, serverBlue, localOrange},
        // Not hexadecimal: the local default, not black.
        {{{"themeValue", "blue"}}, serverBlue, localOrange},
        {{{"themeValue", "0xzz"}}, serverBlue, localOrange},
        {{{"themeValue", "ff0000 "}}, serverBlue, localOrange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme.dump());
        // The local configuration lives in a shared object and outlasts a row, so it has to be
        // cleared before the first check and installed again before the second.
        LumoConfig::sharedConfig().setLocalConfig(nullptr);
        EXPECT_EQ(LumoThemeConfig(c.theme).themeColor, c.withoutLocal);
        installLocalConfig();
        EXPECT_EQ(LumoThemeConfig(c.theme).themeColor, c.withLocal);
    }
}

TEST_F(ThemeConfigTest, ViewsReadTheFirstPageThemeElseTheLocalDefault)
{
    const Color localOrange = Color::rgb(0xe0, 0x4a, 0x15);
    installLocalConfig();
    auto& config = LumoConfig::sharedConfig();

    config.setFirstPageConfig(nullptr);
    EXPECT_EQ(LumoThemeConfig::currentThemeColor(), localOrange);

    // A first page that carries no theme yet must behave like no first page at all.
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    config.setFirstPageConfig(firstPage);
    EXPECT_EQ(LumoThemeConfig::currentThemeColor(), localOrange);

    // The page was handed over before it got its theme. The new colour must show without another
    // setFirstPageConfig call, so the theme is read through the shared page at the moment of
    // asking.
    firstPage->themeConfig = std::make_shared<LumoThemeConfig>(Json{{"themeValue", "#FF0000"}});
    EXPECT_EQ(LumoThemeConfig::currentThemeColor(), Color::rgb(255, 0, 0));

    // With both sources gone, the built-in blue remains.
    config.setFirstPageConfig(nullptr);
    config.setLocalConfig(nullptr);
    EXPECT_EQ(LumoThemeConfig::currentThemeColor(), Color::rgb(21, 139, 224));
}

TEST_F(ThemeConfigTest, NavigationImageKeyBySizeClass)
{
    struct Case {
        double height;
        const char* key;
    };
    // The rows fix the steps between the classes: 600 still takes the smallest image and 620 the
    // middle one, 667 is still middle and 736 already the largest. Heights between known screens
    // fall into a class too.
    for (const auto& c : std::vector<Case>{{480, "128*640"}, {568, "128*640"}, {667, "128*750"}, {736, "192*1242"},
             {812, "192*1242"}, {1024, "192*1242"}, {400, "128*640"}, {600, "128*640"}, {620, "128*750"}}) {
        SCOPED_TRACE(c.height);
        setScreenHeight(c.height);
        EXPECT_EQ(LumoThemeConfig::themeImageKey(), c.key);
    }

    // A height of 667 selects the key "128*750". When the server sends only another size, the
    // address stays absent instead of falling back to that size.
    setScreenHeight(667);
    const LumoThemeConfig theme(Json{{"themeImage", {{"128*640", "http://a/640"}, {"128*750", "http://a/750"}}}});
    EXPECT_EQ(theme.themeImageUrlString, "http://a/750");
    EXPECT_TRUE(LumoThemeConfig(Json{{"themeImage", {{"128*640", "http://a/640"}}}}).themeImageUrlString.isAbsent());
}

TEST_F(ThemeConfigTest, EachBuildLeavesExactlyOneIconSet)
{
    // Both themes stay alive, but the second is built last, so the folder may hold only its icons.
    // Swapping these two lines would turn the expectation round.
    const LumoThemeConfig first(Json{{"themeValue", "158be0"}});
    const LumoThemeConfig second(Json{{"themeValue", "e04a15"}});

    std::set<std::string> expected;
    for (const auto& name : selectedIconNames())
        expected.insert(fs::path(second.iconImagePathWithImageName(name)).filename().string());
    EXPECT_EQ(themeFiles(), expected);
    EXPECT_EQ(second.themeDirectory, themeFolder().string());
    for (const auto& name : selectedIconNames())
        EXPECT_TRUE(fs::exists(second.iconImagePathWithImageName(name)));
    // The random number is part of the file name. If both themes happen to draw the same one,
    // their paths are equal and the file rightly exists, so the check is skipped.
    if (first.random != second.random) {
        EXPECT_FALSE(fs::exists(first.iconImagePathWithImageName("tab_study_pre")));
    }

    // Sets the parts of the path by hand, as no file is needed to see its form: 42 is padded to
    // six digits. The numbers drawn stay below 100000, so they fit that width.
    LumoThemeConfig named;
    named.themeDirectory = "/theme";
    named.random = 42;
    EXPECT_EQ(named.iconImagePathWithImageName("tab_mine_pre"), "/theme/tab_mine_pre_000042@2x.png");
    EXPECT_GE(first.random, 0);
    EXPECT_LT(first.random, 100000);
}

TEST_F(ThemeConfigTest, IconsAreTheThemeColourThroughTheirOwnAlpha)
{
    struct Case {
        double height;
        int pixels; // a 25-point icon on the canvas
    };
    // 25 points give 50 pixels at double scale and 75 at triple. A height of 812 shares its
    // navigation image key with 736 but still gets double-scale icons.
    for (const auto& c : std::vector<Case>{{667, 50}, {736, 75}, {812, 50}}) {
        SCOPED_TRACE(c.height);
        setScreenHeight(c.height);
        const LumoThemeConfig theme(Json{{"themeValue", "e04a15"}});
        const auto path = theme.iconImagePathWithImageName("tab_class_pre");
        EXPECT_NE(path.find(c.height == 736 ? "@3x.png" : "@2x.png"), std::string::npos);
        const auto icon = graphics::Image::fromFile(path);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixelWidth(), c.pixels);
        EXPECT_EQ(icon.pixelHeight(), c.pixels);
        // Inside the house shape: the theme colour, opaque; outside: clear, not a coloured square.
        const auto inside = icon.pixelAt(c.pixels / 2, c.pixels * 2 / 3);
        // The sample point moves with the icon: (25, 33) at 50 pixels and (37, 50) at 75, by
        // integer division. The tolerance of 0.01 allows about two and a half steps of 255 for
        // rounding.
        EXPECT_NEAR(inside.alpha, 1.0, 0.01);
        EXPECT_NEAR(inside.red, 0xe0 / 255.0, 0.01);
        EXPECT_NEAR(inside.green, 0x4a / 255.0, 0.01);
        EXPECT_NEAR(inside.blue, 0x15 / 255.0, 0.01);
        EXPECT_NEAR(icon.pixelAt(1, 1).alpha, 0.0, 0.01);
    }
}

TEST_F(ThemeConfigTest, NavigationImageIsFetchedWithoutBlockingAndStoredAsReceived)
{
    testsupport::FakeService service;
    const std::string png = "\x89PNG fake bytes";
    // The delay keeps the answer away long enough for the path to be seen as absent right after
    // the build.
    service.on("GET", "/nav/750.png", testsupport::Reply::bytes(png, "image/png").after(0.2));
    service.on("GET", "/nav/missing.png", testsupport::Reply::withStatus(404));
    // Counts the announcements: one for the stored image, and still one after the failed download.
    int saved = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoThemeConfig::NotificationThemeNavigationImageDidSave, [&](const foundation::Notification&) { ++saved; });

    // Only the "128*750" address is given, so the download starts only while the fixture's screen
    // height belongs to that class.
    const LumoThemeConfig theme(Json{{"themeImage", {{"128*750", service.url("nav/750.png")}}}});
    EXPECT_TRUE(theme.navigationImagePath().isAbsent()) << "the build does not wait for the download";
    ASSERT_TRUE(runUntil([&] { return theme.navigationImagePath().hasValue(); }));
    EXPECT_EQ(theme.navigationImagePath(), (themeFolder() / "navigation@2x.png").string());
    std::ifstream file(theme.navigationImagePath().str(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), png);
    EXPECT_EQ(saved, 1);

    const LumoThemeConfig failed(Json{{"themeImage", {{"128*750", service.url("nav/missing.png")}}}});
    ASSERT_TRUE(service.waitForRequests("/nav/missing.png"));
    // The wait above proves only that the request arrived; the 404 answer still has to be handled
    // before its lack of effect means anything.
    kit::testing::settle();
    EXPECT_TRUE(failed.navigationImagePath().isAbsent());
    EXPECT_EQ(saved, 1);
}

TEST_F(ThemeConfigTest, ALateDownloadDoesNotWriteIntoANewerTheme)
{
    testsupport::FakeService service;
    testsupport::AnswerGate gate;
    service.on("GET", "/nav/slow.png", gate.hold(testsupport::Reply::bytes("old", "image/png")));
    const LumoThemeConfig older(Json{{"themeImage", {{"128*750", service.url("nav/slow.png")}}}});
    // The older request has to be under way before the newer theme is built, or there would be no
    // late answer to test.
    ASSERT_TRUE(service.waitForRequests("/nav/slow.png"));
    // Has no "128*750" address, so it starts no download of its own. A navigation file in the
    // folder could then come only from the older theme.
    const LumoThemeConfig newer(Json{{"themeImage", {{"128*640", "http://127.0.0.1:1/other.png"}}}});
    // The older download ends after the newer theme came.
    gate.open();
    kit::testing::settle();
    EXPECT_FALSE(fs::exists(themeFolder() / "navigation@2x.png"));
    EXPECT_TRUE(newer.navigationImagePath().isAbsent());
}

} // namespace
