// The course viewers: the image screen (loading alert, fitting and zoom, closing), the web and
// document screens (the link rule, the activity report, the refresh on leaving, local pages kept
// to their folder), the movie screen in its own landscape window, and the video view.
#include "tests/login/LoginTest.h"

#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseMovieViewController.h"
#include "foundations/course/viewers/LumoCourseVideoView.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/course/viewers/LumoCourseWordViewController.h"

#include "api/LumoTokenHeaderHook.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using foundation::Json;
using testsupport::Reply;

namespace {

// Stored in the shared login by SetUp and compared with the access token header of the picture
// requests.
constexpr const char* kCourseViewerToken = "tok-viewer";
// The web engine starts slowly on a busy machine; waits on it end as soon as it answers.
constexpr double kWebTimeout = 60;

// Reads the file in binary, so no byte is changed on the way. A file that cannot be opened gives
// an empty string and no error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds the token hook and a navigation stack to the login fixture. Screens are opened through
// open(), which leaves a root screen below them, and isShown() then tells whether the screen is
// still on top or has popped itself.
class CourseViewerTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        LoginResultInfo::sharedLoginResult()->accessToken = kCourseViewerToken;
        LumoTokenHeaderHook::install({service.baseUrl()});
    }

    void TearDown() override
    {
        // The stack and its screens are let go before the shared hook, the opener and the base
        // fixture are put back, so a screen released here still finds them.
        navigation.reset();
        LumoTokenHeaderHook::install({});
        kit::Application::shared().setOpenableURL({});
        LoginTest::TearDown();
    }

    // The screen pushed over a root screen, so that popping it can be seen.
    void open(const std::shared_ptr<kit::ViewController>& screen)
    {
        navigation = present(std::make_shared<kit::ViewController>());
        // Pushed without animation, so the screen is in place once the loop has settled.
        navigation->pushViewController(screen, false);
        kit::testing::settle();
    }

    bool isShown(const kit::ViewController* screen) const { return navigation->topViewController().get() == screen; }

    // A PNG of one colour, as a file in the home and as bytes.
    fs::path picture(const std::string& name, kit::Size size, graphics::Color color = graphics::Color::rgb(30, 120, 200))
    {
        const fs::path path = home() / name;
        EXPECT_TRUE(graphics::Image::filled(color, size).writePng(path));
        return path;
    }
    // Writes to one fixed file name, so a later call replaces the file of an earlier one; the
    // bytes already returned are not touched.
    std::string pictureBytes(kit::Size size) { return readFile(picture("bytes.png", size)); }

    // Returns an empty string when no alert is up, so the polling tests need no null check of
    // their own.
    static std::string alertMessage()
    {
        const auto shown = kit::testing::alert();
        return shown ? shown->message() : std::string();
    }

    // Replaced by every open(), so it refers to the stack of the screen opened last.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// ---- Image screen ----

TEST_F(CourseViewerTest, ImageLoadingShowsGrowingPercentagesThenThePicture)
{
    const std::string bytes = pictureBytes({300, 200});
    // Rounding up this way gives four parts at most: 1000 bytes make parts of 251, 251, 251 and
    // 247. The picture therefore cannot arrive in one go, and percentages between start and end
    // can be seen.
    const std::size_t piece = bytes.size() / 4 + 1;
    service.on("GET", "pic.png", Reply::bytes(bytes, "image/png").trickle(piece, 0.15));
    auto screen = LumoCourseImageViewController::initWithImageUrlString(service.url("pic.png"));
    // Progress arrives through the main loop: before it turns, the alert shows its first text.
    screen->loadViewIfNeeded();
    ASSERT_TRUE(kit::testing::alert());
    EXPECT_EQ(kit::testing::alert()->title(), "温馨提示");
    EXPECT_EQ(alertMessage(), "\n正在加载中 : 0%");
    EXPECT_EQ(kit::testing::alert()->buttonTitle(0), "取消加载");
    open(screen);

    // The first text is entered by hand, and the loop then adds a message when it differs from the
    // last one. The loop ends when the picture view exists.
    std::vector<std::string> seen{alertMessage()};
    ASSERT_TRUE(runUntil([&] {
        if (const auto shown = kit::testing::alert(); shown && shown->message() != seen.back())
            seen.push_back(shown->message());
        return screen->imageView() != nullptr;
    }));
    ASSERT_GE(seen.size(), 2u) << "at least one percentage between the first and the picture";
    // Starts below zero so that the opening 0% passes the comparison; from there the numbers may
    // stay equal or grow but not fall.
    int last = -1;
    for (const auto& message : seen) {
        const auto mark = message.find(": ");
        ASSERT_NE(mark, std::string::npos) << message;
        // Skips the two characters of the mark, and atoi stops at the percent sign, so a text
        // ending in ": 25%" gives 25.
        const int percent = std::atoi(message.c_str() + mark + 2);
        EXPECT_GE(percent, last) << message;
        EXPECT_LE(percent, 100) << message;
        last = percent;
    }
    EXPECT_GT(last, 0);
    // The first change must lie below 100, or the picture would have come in one piece and the
    // test would show no progress at all.
    EXPECT_LT(std::atoi(seen[1].c_str() + seen[1].find(": ") + 2), 100) << "a part arrived before the rest";
    kit::testing::settle();
    EXPECT_TRUE(kit::testing::alerts().empty()) << "the alert goes with the picture";
    EXPECT_EQ(screen->imageView()->frame().width(), screen->view()->frame().width());
    EXPECT_EQ(service.last("pic.png").headers.value("X-Access-Token"), kCourseViewerToken);
}

TEST_F(CourseViewerTest, WithoutALengthTheAlertKeepsZeroUntilThePicture)
{
    const std::string bytes = pictureBytes({300, 200});
    // Without a stated length there is no total to work a percentage from, so the arriving parts
    // must not change the text.
    service.on("GET", "pic.png", Reply::bytes(bytes, "image/png").withoutLength().trickle(bytes.size() / 4 + 1, 0.1));
    auto screen = LumoCourseImageViewController::initWithImageUrlString(service.url("pic.png"));
    open(screen);
    std::vector<std::string> seen;
    ASSERT_TRUE(runUntil([&] {
        if (const auto shown = kit::testing::alert())
            seen.push_back(shown->message());
        return screen->imageView() != nullptr;
    }));
    // Each also holds for an empty list, so the test does not fail if the picture is there before
    // the first look at the alert.
    EXPECT_THAT(seen, ::testing::Each(std::string("\n正在加载中 : 0%")));
}

TEST_F(CourseViewerTest, ThePictureCarriesTheTokenOnlyToTheServiceAndIsCachedAfterwards)
{
    // A second host that the token hook was not told about. It serves the same picture at the same
    // path, so the two requests differ in nothing but the host.
    testsupport::FakeService storage;
    const std::string bytes = pictureBytes({40, 40});
    service.on("GET", "pic.png", Reply::bytes(bytes, "image/png"));
    storage.on("GET", "pic.png", Reply::bytes(bytes, "image/png"));
    struct Case {
        testsupport::FakeService* host;
        const char* token;
    } cases[] = {{&service, kCourseViewerToken}, {&storage, ""}};
    for (const auto& c : cases) {
        auto screen = LumoCourseImageViewController::initWithImageUrlString(c.host->url("pic.png"));
        open(screen);
        ASSERT_TRUE(runUntil([&] { return screen->imageView() != nullptr; }));
        EXPECT_EQ(c.host->last("pic.png").headers.value("X-Access-Token"), c.token) << c.host->baseUrl();
    }

    // A second opening of the same address shows the kept picture without asking again.
    auto again = LumoCourseImageViewController::initWithImageUrlString(service.url("pic.png"));
    open(again);
    ASSERT_TRUE(runUntil([&] { return again->imageView() != nullptr; }));
    // The one request is that of the loop above; a second one here would mean the picture was
    // fetched again.
    EXPECT_EQ(service.count("pic.png"), 1u);
}

// A tall and a short picture take the two branches of the layout: one runs past the screen and
// starts at the top, the other fits and is centred.
TEST_F(CourseViewerTest, APictureFillsTheWidthAndZoomsOutOnlyUntilItFits)
{
    struct Case {
        const char* name;
        kit::Size size;
        bool centred;
    } cases[] = {
        {"tall.png", {100, 400}, false},
        {"short.png", {400, 100}, true},
    };
    for (const auto& c : cases) {
        auto screen = LumoCourseImageViewController::initWithImagePath(picture(c.name, c.size).string());
        open(screen);
        EXPECT_FALSE(screen->imageView()) << "a file is shown 0.1 s later";
        // Files appear after a fixed delay on the virtual clock, so the test moves the clock by
        // exactly that much and needs no polling.
        advance(LumoCourseImageViewController::kFileImageDelay);
        ASSERT_TRUE(screen->imageView()) << c.name;
        const kit::Size viewSize = screen->view()->frame().size;
        const kit::Rect frame = screen->imageView()->frame();
        // The width sets the scale. On a 375 wide view the tall picture becomes 375 x 1500 and the
        // short one 375 x 93.75.
        const double height = viewSize.width / c.size.width * c.size.height;
        EXPECT_EQ(frame.size, kit::Size(viewSize.width, height)) << c.name;
        EXPECT_EQ(screen->scrollView()->contentSize(), frame.size) << c.name;
        EXPECT_DOUBLE_EQ(frame.y(), c.centred ? (viewSize.height - height) / 2 : 0) << c.name;
        EXPECT_DOUBLE_EQ(screen->scrollView()->maximumZoomScale(), 1);
        // Worked out in float to match the precision of the viewer's limit; the same sum in double
        // would miss the narrow tolerance of the check. In a 375 x 667 view the tall picture gives
        // 667 / 1500, about 0.445, while for the short one the width ratio of 1 is the smaller.
        const float expected = std::min(static_cast<float>(viewSize.width / frame.width()),
            static_cast<float>(viewSize.height / frame.height()));
        EXPECT_DOUBLE_EQ(screen->scrollView()->minimumZoomScale(), expected) << c.name;
        if (c.centred) {
            // Lowest and highest scale are both 1 here, so a pinch has no range to move in.
            EXPECT_DOUBLE_EQ(screen->scrollView()->minimumZoomScale(), 1) << "a short one cannot zoom";
        } else {
            EXPECT_LT(screen->scrollView()->minimumZoomScale(), 1) << "a tall picture zooms out";
        }
        EXPECT_TRUE(isShown(screen.get()));
        EXPECT_TRUE(navigation->isNavigationBarHidden());
    }
}

// The navigation bar hides over the picture: once it shows, the status bar's marks follow the
// picture's head under them.
TEST_F(CourseViewerTest, TheStatusBarMarksFollowThePictureUnderThem)
{
    struct Case {
        const char* name;
        // The whole picture has this one colour, so the part under the status bar is sure to have
        // it too.
        graphics::Color head;
        kit::StatusBarStyle style;
    } cases[] = {
        {"dark.png", graphics::Color::rgb(30, 120, 210), kit::StatusBarStyle::LightContent},
        {"light.png", graphics::Color::white(0.95), kit::StatusBarStyle::Default},
    };
    auto& app = kit::Application::shared();
    for (const auto& c : cases) {
        // Starting from the opposite style means the check cannot pass on a value left by the
        // screen before; the viewer has to change it.
        SCOPED_TRACE(c.name);
        // The marks of the screen before are the other kind.
        app.setStatusBarStyle(c.style == kit::StatusBarStyle::Default ? kit::StatusBarStyle::LightContent
                                                                      : kit::StatusBarStyle::Default);
        auto screen = LumoCourseImageViewController::initWithImagePath(picture(c.name, {100, 400}, c.head).string());
        open(screen);
        advance(LumoCourseImageViewController::kFileImageDelay);
        kit::testing::settle();
        ASSERT_TRUE(screen->imageView());
        // The style follows the picture only while the navigation bar is away, so a bar still
        // showing would make the next check meaningless.
        ASSERT_TRUE(navigation->isNavigationBarHidden());
        EXPECT_EQ(app.statusBarStyle(), c.style);
    }
}

TEST_F(CourseViewerTest, ZoomingOutKeepsThePictureCentred)
{
    auto screen = LumoCourseImageViewController::initWithImagePath(picture("tall.png", {100, 400}).string());
    open(screen);
    advance(LumoCourseImageViewController::kFileImageDelay);
    auto& scroll = *screen->scrollView();
    scroll.setZoomScale(scroll.minimumZoomScale());
    // Calls the zoom callback directly, so the centring has run by the time the frames are read.
    screen->scrollViewDidZoom(scroll);
    const kit::Size content = scroll.contentSize();
    const kit::Size bounds = scroll.bounds().size;
    // Geometry is kept to a fraction of a point.
    EXPECT_NEAR(screen->imageView()->center().x, content.width / 2 + (bounds.width - content.width) / 2, 0.01);
    EXPECT_NEAR(screen->imageView()->center().y, content.height / 2, 0.01);
    EXPECT_LT(content.width, bounds.width) << "zoomed out, the picture is narrower than the screen";
}

// One table for the ways out of the image screen. Leaving the foreground closes a screen that is
// still loading but not one that already shows a file, and that case is the one row that expects
// the screen to stay.
TEST_F(CourseViewerTest, CancellingTappingAndLeavingTheForegroundCloseTheScreen)
{
    // A slow answer keeps the alert up.
    service.on("GET", "slow.png", Reply::bytes(pictureBytes({20, 20}), "image/png").after(30));
    const std::string file = picture("shown.png", {20, 20}).string();
    enum class Act { Cancel, Resign, Tap, Close };
    struct Case {
        const char* name;
        bool fromFile;
        Act act;
        bool closes;
    } cases[] = {
        {"cancel", false, Act::Cancel, true},
        {"resign while loading", false, Act::Resign, true},
        {"resign with a file", true, Act::Resign, false},
        {"tap on the picture", true, Act::Tap, true},
        {"the close button over the picture", true, Act::Close, true},
    };
    for (const auto& c : cases) {
        auto screen = c.fromFile ? LumoCourseImageViewController::initWithImagePath(file)
                                 : LumoCourseImageViewController::initWithImageUrlString(service.url("slow.png"));
        open(screen);
        // The tap and the close button need the picture on screen, which for a file takes the
        // delay; the loading cases must act while the alert is still up.
        if (c.fromFile)
            advance(LumoCourseImageViewController::kFileImageDelay);
        switch (c.act) {
        case Act::Cancel:
            ASSERT_TRUE(kit::testing::pressAlertButton("取消加载")) << c.name;
            break;
        case Act::Resign:
            // Posts the notification itself in place of really leaving the foreground, so whatever
            // the screen registered for it runs here.
            foundation::NotificationCenter::defaultCenter().post(kit::Application::WillResignActiveNotification);
            break;
        case Act::Tap:
            ASSERT_TRUE(kit::testing::tap(*screen->imageView())) << c.name;
            break;
        case Act::Close: {
            // Seen over the picture, below the status bar.
            ASSERT_TRUE(screen->closeButton() && screen->imageView()) << c.name;
            auto& close = *screen->closeButton();
            EXPECT_GE(close.frame().y(), kit::Screen::main().statusBarHeight()) << c.name;
            // The hit test at the button's centre must return the button and not the picture, so
            // this fails if the picture is ever laid over it.
            EXPECT_EQ(screen->view()->hitTest(close.center()), &close) << c.name;
            ASSERT_TRUE(kit::testing::tap(close)) << c.name;
            break;
        }
        }
        kit::testing::settle();
        EXPECT_EQ(!isShown(screen.get()), c.closes) << c.name;
        // Checked for the row that stays open as well: no way out may leave the loading alert
        // behind.
        EXPECT_TRUE(kit::testing::alerts().empty()) << c.name;
        if (c.closes) {
            EXPECT_FALSE(navigation->isNavigationBarHidden()) << c.name << ": the bar comes back";
        }
    }
}

TEST_F(CourseViewerTest, AClosedScreenKeptByItsOpenerLeavesTheScreensAboveAlone)
{
    service.on("GET", "slow.png", Reply::bytes(pictureBytes({20, 20}), "image/png").after(30));
    auto screen = LumoCourseImageViewController::initWithImageUrlString(service.url("slow.png"));
    open(screen);
    // Cancelling pops the screen, but the local pointer keeps the object alive, as an opener that
    // stores its viewer would.
    ASSERT_TRUE(kit::testing::pressAlertButton("取消加载"));
    kit::testing::settle();
    auto next = std::make_shared<kit::ViewController>();
    navigation->pushViewController(next, false);
    kit::testing::settle();
    // The closed viewer still exists and may still be listening. If it answered by popping the top
    // of the stack, it would take away the screen pushed after it.
    foundation::NotificationCenter::defaultCenter().post(kit::Application::WillResignActiveNotification);
    kit::testing::settle();
    EXPECT_TRUE(isShown(next.get())) << "the closed viewer pops nothing";
}

// Both sources fail in the same way for the user: the screen goes first and the message follows
// after its own delay. They differ in how the failure is reached, through the network or after the
// file delay.
TEST_F(CourseViewerTest, DataThatIsNoPictureClosesTheScreenAndTellsSoLater)
{
    service.on("GET", "bad.png", Reply::bytes("not a picture", "image/png"));
    struct Case {
        const char* name;
        std::shared_ptr<LumoCourseImageViewController> screen;
        double wait;
    } cases[] = {
        {"bad bytes", LumoCourseImageViewController::initWithImageUrlString(service.url("bad.png")), 0},
        {"missing file", LumoCourseImageViewController::initWithImagePath((home() / "none.png").string()),
            LumoCourseImageViewController::kFileImageDelay},
    };
    for (auto& c : cases) {
        open(c.screen);
        // The file case runs on the virtual clock and can be stepped; the network answer has no
        // fixed time, so there the test waits until the screen is gone.
        if (c.wait > 0)
            advance(c.wait);
        else
            ASSERT_TRUE(runUntil([&] { return !isShown(c.screen.get()); })) << c.name;
        kit::testing::settle();
        EXPECT_FALSE(isShown(c.screen.get())) << c.name;
        // Stops 0.05 s short of the delay to show that the message is not early, then the last
        // 0.05 s brings it.
        advance(LumoCourseImageViewController::kBadImageToastDelay - 0.05);
        EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("图片地址出错"))) << c.name;
        advance(0.05);
        EXPECT_THAT(messages(), ::testing::Contains("图片地址出错")) << c.name;
        // Clears the message just shown, which would otherwise make the next case fail its check
        // that no message is there yet, and then puts up a fresh window.
        kit::testing::resetKit();
        show(std::make_shared<kit::ViewController>());
    }
}

// ---- Web and document screens ----

TEST_F(CourseViewerTest, OnlyTappedWebLinksGoToTheOpener)
{
    // Every address counts as openable here, so what stays unopened in the table was held back by
    // the screen's own rule and not by the platform.
    kit::Application::shared().setOpenableURL([](const std::string&) { return true; });
    using T = kit::WebNavigationType;
    // The rule is a static function that takes the screen, so the cases can be run without loading
    // a page or starting the web engine.
    auto screen = LumoCourseWebViewController::initWithUrlString("http://a.example/");
    struct Case {
        const char* url;
        T type;
        bool loads;
        bool opened;
    } cases[] = {
        {"http://b.example/x", T::LinkClicked, false, true},
        {"HTTPS://b.example/y", T::LinkClicked, false, true},
        {"tel:10086", T::LinkClicked, false, false},
        {"file:///etc/passwd", T::LinkClicked, false, false},
        {"javascript:alert(1)", T::LinkClicked, false, false},
        {"weixin://dl/chat", T::LinkClicked, false, false},
        {"http://b.example/z", T::Other, true, false},
        {"http://b.example/f", T::FormSubmitted, true, false},
    };
    for (const auto& c : cases) {
        // The list of opened addresses grows through the test, so each case compares its length
        // before and after the call.
        const auto before = kit::Application::shared().openedURLs().size();
        EXPECT_EQ(LumoCourseWebViewController::shouldLoadInPage(*screen, kit::URLRequest(c.url), c.type), c.loads) << c.url;
        EXPECT_EQ(kit::Application::shared().openedURLs().size() - before, c.opened ? 1u : 0u) << c.url;
    }
    // A web address the platform cannot open loads in the page.
    kit::Application::shared().setOpenableURL({});
    // With no opener set, the same tapped link that left the page above is loaded inside, so the
    // tap is not lost.
    EXPECT_TRUE(LumoCourseWebViewController::shouldLoadInPage(
        *screen, kit::URLRequest("http://b.example/x"), T::LinkClicked));
}

// Holds the tests that load real pages. When the engine cannot run, the skip in SetUp keeps the
// test body from running, while TearDown still does, which is why the base SetUp is called before
// the check.
class CourseWebPageTest : public CourseViewerTest {
protected:
    void SetUp() override
    {
        CourseViewerTest::SetUp();
        if (!kit::WebView::engineAvailable())
            GTEST_SKIP() << "the web engine needs an X display: set DISPLAY or run through tools/with-display.sh";
    }

    bool waitForTitle(const LumoWebViewController& screen, const std::string& title)
    {
        return runUntil([&] { return screen.webTitle() == title; }, kWebTimeout);
    }

    // The value of a script run in the page.
    std::string evaluate(kit::WebView& webView, const std::string& script)
    {
        // The optional tells a script that answered with empty text from one that has not answered
        // yet; the answer comes later, through the main loop.
        std::optional<std::string> answer;
        webView.evaluateJavaScript(script, [&](const kit::ScriptResult& result) { answer = result.text; });
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }, kWebTimeout)) << script;
        return answer.value_or("");
    }
};

TEST_F(CourseWebPageTest, TappedLinksLeaveThePageAndPageMadeLoadsStay)
{
    kit::Application::shared().setOpenableURL([](const std::string&) { return true; });
    const std::string outside = "http://outside.example/read";
    service.on("GET", "course.html",
        Reply::text("<html><head><title>Course</title></head><body><p><a href=\"" + outside
                + "\">Out</a></p><p><a href=\"mailto:a@b.example\">Mail</a></p></body></html>",
            "text/html; charset=utf-8"));
    service.on("GET", "next.html", Reply::text("<html><head><title>Next</title></head></html>", "text/html"));
    // The web and the document screen go through the same steps, since tapped links must be
    // treated alike in both.
    struct Case {
        std::shared_ptr<LumoWebViewController> screen;
    } cases[] = {
        {LumoCourseWebViewController::initWithUrlString(service.url("course.html"))},
        {LumoCourseWordViewController::initWithUrlString(service.url("course.html"))},
    };
    for (auto& c : cases) {
        auto& app = kit::Application::shared();
        // Both rounds add to the same list of opened addresses, so the checks count from its
        // length at the start of this round.
        const auto opened = app.openedURLs().size();
        open(c.screen);
        ASSERT_TRUE(waitForTitle(*c.screen, "Course"));
        ASSERT_TRUE(kit::testing::tapLink(*c.screen->webView(), "Out", kWebTimeout));
        ASSERT_TRUE(runUntil([&] { return app.openedURLs().size() > opened; }, kWebTimeout));
        EXPECT_EQ(app.openedURLs().back(), outside);
        ASSERT_TRUE(kit::testing::tapLink(*c.screen->webView(), "Mail", kWebTimeout));
        // The click's navigation was put to the delegate before the click's script answered.
        EXPECT_TRUE(kit::testing::waitForWebViews(kWebTimeout));
        kit::testing::settle();
        EXPECT_EQ(app.openedURLs().size(), opened + 1) << "another scheme goes nowhere";
        EXPECT_EQ(c.screen->webView()->url(), service.url("course.html")) << "the page stays";

        // This address is set by a script and not by a tap, so it falls outside the rule for links
        // and the page itself must change.
        c.screen->webView()->evaluateJavaScript("location.href = '" + service.url("next.html") + "';");
        EXPECT_TRUE(waitForTitle(*c.screen, "Next")) << "a load the page makes stays inside";
        EXPECT_EQ(app.openedURLs().size(), opened + 1);
    }
}

// Lays out a page folder with a picture beside the page, one in the folder above and one in the
// home. The page then asks for the first by its plain name and for the others by three ways of
// leaving its folder.
TEST_F(CourseWebPageTest, ALocalPageFindsItsSiblingsAndNothingAboveItsFolder)
{
    const fs::path folder = home() / "course" / "pages";
    fs::create_directories(folder);
    fs::copy_file(picture("beside.png", {30, 20}), folder / "beside.png");
    picture("above.png", {30, 20});
    // The picture really exists one level up, so its failure to load shows that the folder's limit
    // held and not that the file was missing.
    fs::copy_file(home() / "above.png", home() / "course" / "above.png");
    {
        // The stream lives in its own block, so the page is flushed and closed before the screen
        // opens it.
        std::ofstream page(folder / "index.html");
        page << "<html><head><title>Local</title></head><body>"
                "<img id=\"beside\" src=\"beside.png\"><img id=\"above\" src=\"../above.png\">"
                "<img id=\"root\" src=\"/../../above.png\"><img id=\"file\" src=\"file://"
             << (home() / "above.png").string() << "\"></body></html>";
    }
    auto screen = LumoCourseWebViewController::initWithFilePath((folder / "index.html").string());
    open(screen);
    ASSERT_TRUE(waitForTitle(*screen, "Local"));
    auto& web = *screen->webView();
    // "complete" turns true when loading has ended, well or badly, so the width read next is
    // final: 30 for the real picture, while one that failed would report 0.
    ASSERT_TRUE(runUntil([&] { return evaluate(web, "document.getElementById('beside').complete") == "true"; }));
    EXPECT_EQ(evaluate(web, "document.getElementById('beside').naturalWidth"), "30");
    // An image that was not loaded has a natural width of 0, so this one value covers the relative
    // path, the path from the root and the file address.
    for (const char* id : {"above", "root", "file"})
        EXPECT_EQ(evaluate(web, std::string("document.getElementById('") + id + "').naturalWidth"), "0") << id;
    // The page is served over HTTP from the machine's own loopback address; the port is left open
    // in the check.
    EXPECT_THAT(screen->localOrigin(), ::testing::StartsWith("http://127.0.0.1:"));
}

TEST_F(CourseViewerTest, TheActivityIsReportedOnlyWithBothIdsThenTheDrawIsOffered)
{
    service.on("POST", "activityManage/finishActivity", Reply::json({{"flag", true}}));
    // One id missing, the other missing, then both. None of these may send a report, which the
    // count of 1 further down proves for all three.
    struct Case {
        foundation::Number enterObjId;
        foundation::Number activityId;
    } unreported[] = {{{}, 31}, {12, {}}, {{}, {}}};
    // Shared by the callbacks of all the screens in this test, so a draw offered by any of them is
    // noticed.
    int draws = 0;
    for (const auto& c : unreported) {
        auto screen = std::make_shared<LumoCourseWebViewController>();
        screen->enterObjId = c.enterObjId;
        screen->activityId = c.activityId;
        screen->LotteryCallBack = [&draws] { ++draws; };
        open(screen);
    }
    auto screen = std::make_shared<LumoCourseWebViewController>();
    screen->enterObjId = 12;
    screen->activityId = 31;
    screen->lumoExamBackTypeTag = 3;
    screen->LotteryCallBack = [&draws] { ++draws; };
    open(screen);
    ASSERT_TRUE(runUntil([&] { return draws > 0; }));
    EXPECT_EQ(draws, 1);
    // Counts over the whole test so far: four screens were opened and the one with both ids
    // reported.
    EXPECT_EQ(service.count("activityManage/finishActivity"), 1u);
    const auto body = service.last("activityManage/finishActivity").body;
    // The fields are looked for one by one, so the check does not depend on their order in the
    // body.
    for (const char* field : {"activityId=31", "enterObjId=12", "enterObjType=KC", "actResultFlag=1"})
        EXPECT_THAT(body, ::testing::HasSubstr(field));
    EXPECT_THAT(body, ::testing::Not(::testing::HasSubstr("actResultId")));

    // A refused report offers no draw.
    service.on("POST", "activityManage/finishActivity", Reply::json({{"flag", false}, {"msg", "活动已结束"}}));
    auto refused = std::make_shared<LumoCourseWebViewController>();
    refused->enterObjId = 12;
    refused->activityId = 31;
    refused->LotteryCallBack = [&draws] { ++draws; };
    open(refused);
    // The count includes the accepted report from before, so 2 means that the refused one has
    // arrived. The settle after it gives the answer time to be handled, without which an unchanged
    // count would prove nothing.
    ASSERT_TRUE(service.waitForRequests("activityManage/finishActivity", 2));
    kit::testing::settle();
    EXPECT_EQ(draws, 1);
}

// The refresh belongs to the release of the screen and not to its pop. The test therefore keeps
// its own pointer across the pop, checks that nothing was sent, and then drops what still holds
// the screen.
TEST_F(CourseViewerTest, OnlyBackTypeThreeRefreshesTheCourseDetailsWhenReleased)
{
    int refreshes = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationCourseDetailsRefresh, [&](const foundation::Notification&) { ++refreshes; });
    for (const unsigned long backType : {0ul, 1ul, 2ul, 3ul, 4ul}) {
        refreshes = 0;
        auto screen = std::make_shared<LumoCourseWebViewController>();
        screen->setBackType(backType);
        open(screen);
        navigation->popViewController(false);
        kit::testing::settle();
        EXPECT_EQ(refreshes, 0) << backType << ": not before it is released";
        std::weak_ptr<kit::ViewController> weak = screen;
        screen.reset();
        // The stack and the kit's own state could still hold the screen, so both are cleared
        // before the weak pointer is checked; one reference left over would put off the refresh.
        navigation.reset();
        kit::testing::resetKit();
        show(std::make_shared<kit::ViewController>());
        ASSERT_TRUE(weak.expired()) << backType;
        // Values on both sides of 3 are tried, so a comparison such as "3 or more" would fail at
        // 4.
        EXPECT_EQ(refreshes, backType == 3 ? 1 : 0) << backType;
    }
}

// ---- Movie screen ----

class CourseMovieTest : public CourseViewerTest {
protected:
    static std::string clip() { return std::string(LUMO_MEDIA_DIR) + "/clip.mp4"; }
    // The clip's length as the tests count it; the clock is moved past it to reach the end of
    // playback.
    static constexpr double kClipSeconds = 5;
};

TEST_F(CourseMovieTest, ItShowsInItsOwnLandscapeWindowAboveAlerts)
{
    // Creating the movie screen is enough to show it: nothing here pushes or presents it, and its
    // window is there after the loop settles.
    auto movie = LumoCourseMovieViewController::initWithFilePath(clip());
    kit::testing::settle();
    const auto& window = movie->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_GT(window->windowLevel(), kit::Window::LevelAlert);
    // Frame and bounds differ because the window is turned a quarter: seen from the screen it
    // covers 375 x 667, while its own content is laid out in 667 x 375.
    EXPECT_EQ(window->frame(), kit::Rect(0, 0, 375, 667)) << "turned, it covers the screen";
    EXPECT_EQ(window->bounds().size, kit::Size(667, 375)) << "landscape inside";
    EXPECT_EQ(movie->view()->frame(), kit::Rect(0, 0, 667, 375));
    EXPECT_EQ(movie->moviePlayer()->controlStyle(), devices::MovieControlStyle::Fullscreen);
    EXPECT_EQ(movie->moviePlayer()->scalingMode(), devices::MovieScalingMode::Fill);
    // A find from position 0 that returns 0 is a test for the prefix: the plain path given above
    // must have become a file address.
    EXPECT_EQ(movie->moviePlayer()->contentURL().rfind("file://", 0), 0u);
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
}

TEST_F(CourseMovieTest, TheEndTheDoneControlAndLeavingTheForegroundCloseIt)
{
    enum class End { Played, Done, Resign, Failed };
    const std::vector<End> ends = {End::Played, End::Done, End::Resign, End::Failed};
    for (const End end : ends) {
        // The failing case names a file that was never made, so playback ends by itself without a
        // tap or a notification.
        const std::string path = end == End::Failed ? (home() / "none.mp4").string() : clip();
        auto movie = LumoCourseMovieViewController::initWithFilePath(path);
        std::weak_ptr<kit::ViewController> weak = movie;
        std::weak_ptr<kit::Window> window = movie->window();
        movie->moviePlayer()->play();
        // Drops the test's pointer, so from here the movie's own window is what keeps the screen
        // alive, and closing that window has to release both.
        movie.reset();
        ASSERT_FALSE(weak.expired()) << "its window keeps it";
        kit::testing::settle();
        switch (end) {
        case End::Played: {
            // The locked pointer lives inside the braces of this case. If it reached the checks
            // after the switch, the screen could not be released and they would fail.
            const auto screen = std::static_pointer_cast<LumoCourseMovieViewController>(weak.lock());
            // The length is known once the clip has loaded, so the clock waits for that; the extra
            // second then carries playback beyond its end.
            ASSERT_TRUE(runUntil([&] { return screen->moviePlayer()->duration() > 0; }));
            advance(kClipSeconds + 1);
            break;
        }
        case End::Done: {
            const auto screen = std::static_pointer_cast<LumoCourseMovieViewController>(weak.lock());
            ASSERT_TRUE(kit::testing::tap(*screen->doneButton()));
            break;
        }
        case End::Resign:
            foundation::NotificationCenter::defaultCenter().post(kit::Application::WillResignActiveNotification);
            break;
        case End::Failed:
            ASSERT_TRUE(runUntil([&] { return weak.expired(); }));
            break;
        }
        kit::testing::settle();
        EXPECT_TRUE(weak.expired()) << static_cast<int>(end);
        EXPECT_TRUE(window.expired()) << static_cast<int>(end);
        // The status bar is hidden for the whole app while the movie shows, so each way of ending
        // has to bring it back.
        EXPECT_FALSE(kit::Application::shared().isStatusBarHidden()) << static_cast<int>(end);
    }
}

// ---- Video view ----

TEST_F(CourseViewerTest, TheFillModeIsTheVideoGravity)
{
    LumoCourseVideoView view({0, 0, 200, 100});
    struct Case {
        const char* mode;
        // Where a 10 x 20 video lands in the 200 x 100 view. Kept whole, it grows by 5 to 50 x 100
        // and starts at (200 - 50) / 2 = 75. Filling, it grows by 20 to 200 x 400 and starts at
        // (100 - 400) / 2 = -150. Stretched, it simply takes the view.
        kit::Rect rect;
    } cases[] = {
        {devices::VideoGravity::kResizeAspect, {75, 0, 50, 100}},
        {devices::VideoGravity::kResizeAspectFill, {0, -150, 200, 400}},
        {devices::VideoGravity::kResize, {0, 0, 200, 100}},
    };
    // One view is reused for all the modes, so a mode set later must fully replace the one before.
    for (const auto& c : cases) {
        view.setFillMode(c.mode);
        EXPECT_EQ(view.videoGravity(), c.mode);
        EXPECT_EQ(view.videoRect({10, 20}), c.rect) << c.mode;
    }
}

// Pictures of the image screen and of a document page at 375x667, for a look by eye; written to
// $LUMO_COURSE_PNG_DIR when set.
TEST_F(CourseWebPageTest, ThePictures)
{
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the pictures go to the test's home, so the drawing is still exercised
    // when nobody wants to look at the result.
    const fs::path out = folder ? fs::path(folder) : home();

    const fs::path shipped = fs::path(LUMO_DEMO_PICTURES_DIR) / "pictures/course-picture.png";
    auto image = LumoCourseImageViewController::initWithImagePath(shipped.string());
    open(image);
    advance(LumoCourseImageViewController::kFileImageDelay);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::snapshot(out / "course-image-375x667.png"));

    service.on("GET", "doc.html",
        Reply::text("<html><head><meta charset=\"utf-8\"><title>第一章</title></head><body style=\"font-size:18px\">"
                    "<h2>第一章 高效沟通</h2><p>在工作中如何清楚地表达自己的想法，并且让同事愿意倾听、理解和配合。</p>"
                    "<p><a href=\"http://outside.example/\">延伸阅读</a></p></body></html>",
            "text/html; charset=utf-8"));
    auto document = LumoCourseWordViewController::initWithUrlString(service.url("doc.html"));
    open(document);
    ASSERT_TRUE(waitForTitle(*document, "第一章"));
    // The title can be there before the page has finished its work, so the test also waits for the
    // web views before it takes the picture.
    ASSERT_TRUE(kit::testing::waitForWebViews(kWebTimeout));
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::snapshot(out / "course-document-375x667.png"));
}

} // namespace
