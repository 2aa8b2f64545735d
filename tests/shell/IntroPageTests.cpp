// The guide and recommend pages: when the guide shows (version and application code lists, the
// Kestrum pictures by screen height), preloading from the fake service, the recommend pages,
// closing by overscroll or by a tap on the last page, and the older guide's closing button.
#include "shell/LumoCustomIntroPageViewController.h"
#include "shell/LumoIntroPageViewController.h"

#include "api/LumoClientInfo.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoImageUrlConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "storage/LumoUserDefaults.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/support/fakeservice/FakeService.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/PageControl.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using foundation::Json;
using testsupport::Reply;
using Pages = LumoCustomIntroPageViewController;

// Gives the width that goes with a height: 414 for 736, 320 up to 568, otherwise 375, so 812
// becomes 375 by 812.
kit::Size screenOfHeight(double height)
{
    return {height == 736 ? 414.0 : height <= 568 ? 320.0 : 375.0, height};
}

// Encodes a real 4 by 4 picture of one colour, so the image loader has something it can decode;
// the string only carries the raw bytes as a reply body.
std::string pngOf(graphics::Color color)
{
    graphics::BitmapContext context({4, 4}, 1);
    context.setFillColor(color);
    context.fillRect({0, 0, 4, 4});
    const auto data = context.pngData();
    return std::string(data.begin(), data.end());
}

// Sets up what the guide pages read: a first-page configuration, local settings, the application
// code "acme", version 2.4.0 and three pictures on the fake service. Tests fill the stored version
// and code lists, let the pages decide or show, and then look for them among the application's
// windows. Configuration, client facts and image cache are shared by the whole process, so SetUp
// sets them anew and TearDown puts the client facts back and drops the first-page configuration.
class IntroPageTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<kit::ViewController>());
        // A picture cached by an earlier test could be served without a request, and tests that
        // wait for the service to be asked would then time out.
        net::ImageLoader::shared().clear();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        // setKestrum() writes through this object without checking it, so it must exist before any
        // test switches the setting.
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        LumoConfig::sharedConfig().setLocalConfig(local);
        LumoConfig::sharedConfig().setFirstPageConfig(std::make_shared<LumoFirstPageConfig>());
        LumoConfig::sharedConfig().setAppCode("acme");
        // The facts are copied whole and only the version is changed; the copy is what TearDown
        // restores.
        savedFacts = LumoClientInfo::current();
        auto facts = savedFacts;
        facts.shortVersion = "2.4.0";
        LumoClientInfo::setCurrent(facts);
        // These are defaults; a test that needs a failing or slow picture registers the same path
        // again.
        for (const char* path : {"guide/1.png", "guide/2.png", "guide/3.png"})
            service.on("GET", path, Reply::bytes(pngOf(graphics::Color::rgb(40, 120, 200)), "image/png"));
    }
    void TearDown() override
    {
        LumoClientInfo::setCurrent(savedFacts);
        LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
        KitTest::TearDown();
    }

    static void setKestrum(bool on) { LumoConfig::sharedConfig().localConfig()->localSettingConfig->isKestrum = on; }
    // Builds a picture list with separate entries for ordinary and for small screens. An empty
    // argument leaves its list untouched.
    static std::shared_ptr<LumoImageUrlConfig> list(std::vector<std::string> normal, std::vector<std::string> small)
    {
        auto config = std::make_shared<LumoImageUrlConfig>();
        for (auto& url : normal)
            config->normalImgeUrls.mutableJson().push_back(url);
        for (auto& url : small)
            config->iPhone4sImageUrls.mutableJson().push_back(url);
        return config;
    }
    // The small-screen list stays empty, so a guide set up here has pictures for ordinary screens
    // only.
    void configureGuide(std::vector<std::string> urls)
    {
        LumoConfig::sharedConfig().firstPageConfig()->introducePageImageUrlConfig = list(std::move(urls), {});
    }

    // The page screens that show, back to front.
    // Takes a window of pages away between cases: hidden, and its root let go, as the pages
    // keep their window until they close.
    static void putAway(const std::shared_ptr<kit::Window>& window)
    {
        if (!window)
            return;
        window->setHidden(true);
        window->setRootViewController(nullptr);
    }
    // A window counts by its root controller, so one that went through putAway() no longer appears
    // here.
    static std::vector<std::shared_ptr<Pages>> shownPages()
    {
        std::vector<std::shared_ptr<Pages>> found;
        for (const auto& window : kit::Application::shared().windows())
            if (auto pages = std::dynamic_pointer_cast<Pages>(window->rootViewController()))
                found.push_back(pages);
        return found;
    }
    static std::vector<std::string> stored(std::string_view key)
    {
        std::vector<std::string> texts;
        for (const auto& item : LumoUserDefaults::arrayForKey(key))
            texts.push_back(item.stringValue());
        return texts;
    }
    static void store(std::string_view key, const std::vector<std::string>& texts)
    {
        foundation::Value::Array array;
        for (const auto& text : texts)
            array.emplace_back(text);
        LumoUserDefaults::setArray(std::move(array), key);
    }

    // Decides the guide and waits for the callback; the number of page screens showing when it ran.
    std::optional<std::size_t> decide()
    {
        // The count is taken inside the callback and so tells whether the pages were already up
        // when it ran; counting after settle() could not show that order.
        std::optional<std::size_t> pagesAtCallback;
        Pages::autoShowsIntroPageWithCallback([&] { pagesAtCallback = shownPages().size(); });
        EXPECT_TRUE(runUntil([&] { return pagesAtCallback.has_value(); }, 10)) << "no callback";
        kit::testing::settle();
        return pagesAtCallback;
    }

    testsupport::FakeService service;
    LumoClientInfo savedFacts;
};

TEST_F(IntroPageTest, TheGuideShowsOncePerVersionAndApplicationCode)
{
    // The code list expected afterwards is "acme" in every case, so only the expected versions
    // need a field.
    struct Case {
        const char* name;
        std::vector<std::string> versions;
        std::vector<std::string> codes;
        bool shows;
        std::vector<std::string> versionsAfter;
    };
    // The guide shows when either the version or the code is missing from its list. The lists are
    // updated differently: a new version is appended, giving 2.3.0 and 2.4.0, without repeating
    // one already there, while the codes are replaced, so "globex" and "other" give way to "acme".
    const std::vector<Case> cases = {
        {"first launch", {}, {}, true, {"2.4.0"}},
        {"same version and code", {"2.4.0"}, {"acme"}, false, {"2.4.0"}},
        {"same version, changed code", {"2.4.0"}, {"globex", "other"}, true, {"2.4.0"}},
        {"new version, same code", {"2.3.0"}, {"acme"}, true, {"2.3.0", "2.4.0"}},
    };
    configureGuide({service.url("guide/1.png")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(LumoUserDefaults::kShownIntroductionVersions, c.versions);
        store(LumoUserDefaults::kCustomIntroductionShown, c.codes);
        EXPECT_EQ(decide(), c.shows ? 1u : 0u) << "pages showing when the callback ran";
        EXPECT_EQ(stored(LumoUserDefaults::kShownIntroductionVersions), c.versionsAfter);
        EXPECT_THAT(stored(LumoUserDefaults::kCustomIntroductionShown), ::testing::ElementsAre("acme"));
        // Pages left up would be counted in the next case, and the one that expects no guide would
        // see 1.
        for (const auto& pages : shownPages())
            putAway(pages->window());
    }
}

TEST_F(IntroPageTest, TheKestrumGuideShowsShippedPicturesOfTheNearestScreenSizeAtOnce)
{
    setKestrum(true);
    // Another code in the list: the Kestrum code is always its own.
    store(LumoUserDefaults::kShownIntroductionVersions, {"2.4.0"});
    store(LumoUserDefaults::kCustomIntroductionShown, {"acme"});
    struct Case {
        double height;
        const char* inch;
    };
    // 812 has no pictures of its own and takes the 5_5 set. The older guide, tested at the end,
    // takes 4_7 for the same height.
    for (const Case c : {Case{480, "3_5"}, Case{568, "4_0"}, Case{667, "4_7"}, Case{736, "5_5"}, Case{812, "5_5"}}) {
        SCOPED_TRACE(c.height);
        // Each case records "lumokx". As the version is already stored, a code left from the case
        // before would keep the guide from showing.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCustomIntroductionShown);
        kit::Screen::main().setSize(screenOfHeight(c.height));
        bool called = false;
        std::size_t pagesAtCallback = 0;
        Pages::autoShowsIntroPageWithCallback([&] {
            called = true;
            pagesAtCallback = shownPages().size();
        });
        // No loop runs between the call and this check, so a callback put off to a later turn
        // would fail here.
        ASSERT_TRUE(called) << "the callback runs at once";
        EXPECT_EQ(pagesAtCallback, 1u);
        EXPECT_THAT(stored(LumoUserDefaults::kCustomIntroductionShown), ::testing::ElementsAre("lumokx"));
        const auto pages = shownPages();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0]->imageUrls().size(), 5u);
        // For a height of 480 the five names run from IntroPage_3_5_inch_1 to
        // IntroPage_3_5_inch_5.
        EXPECT_EQ(pages[0]->imageUrls().front(), std::string("IntroPage_") + c.inch + "_inch_1");
        EXPECT_EQ(pages[0]->imageUrls().back(), std::string("IntroPage_") + c.inch + "_inch_5");
        kit::testing::settle();
        // Every page has its picture.
        for (const auto& view : pages[0]->scrollView()->subviews()) {
            // The scroll view may hold other views as well, so only image views are checked.
            if (auto image = std::dynamic_pointer_cast<kit::ImageView>(view)) {
                EXPECT_FALSE(image->image().isNull());
            }
        }
        putAway(pages[0]->window());
    }
}

TEST_F(IntroPageTest, PreloadedPagesAppearAfterTheLastLoadThenTheCallbackRuns)
{
    // One picture fails on purpose: a failed load must count as finished, or the pages would never
    // appear. The address stays in the list, as the comparison with urls shows.
    service.on("GET", "guide/2.png", Reply::withStatus(404));
    testsupport::AnswerGate third;
    // The gate holds the answer back until open(), so the test decides which load ends last
    // without relying on timing.
    service.on("GET", "guide/3.png", third.hold(Reply::bytes(pngOf(graphics::Color::rgb(200, 60, 60)), "image/png")));
    const std::vector<std::string> urls
        = {service.url("guide/1.png"), service.url("guide/2.png"), service.url("guide/3.png")};

    std::vector<std::string> events;
    // The event text includes the number of pages, which proves that they were up before the
    // callback ran.
    Pages::delayToShowsImagesWithImageUrls(urls, [&] {
        events.push_back("callback with " + std::to_string(shownPages().size()) + " pages");
    });
    // Waiting until both requests have reached the service matters: without it the check for no
    // pages could pass simply because loading had not begun.
    ASSERT_TRUE(runUntil([&] { return service.count("guide/3.png") == 1 && service.count("guide/2.png") == 1; }));
    kit::testing::settle();
    EXPECT_TRUE(shownPages().empty()) << "the slow third load has not finished";
    EXPECT_TRUE(events.empty());

    third.open();
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }, 15));
    EXPECT_THAT(events, ::testing::ElementsAre("callback with 1 pages"));
    const auto pages = shownPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->imageUrls(), urls);
    // The loading views are gone from the window below.
    for (const auto& view : window_->subviews())
        EXPECT_EQ(std::dynamic_pointer_cast<kit::ImageView>(view), nullptr);

    // An empty list shows nothing and calls back at once.
    bool called = false;
    Pages::delayToShowsImagesWithImageUrls({}, [&] { called = true; });
    EXPECT_TRUE(called);
    // The one screen is still the one from the first half; the empty list added none.
    EXPECT_EQ(shownPages().size(), 1u);
}

TEST_F(IntroPageTest, RecommendPagesShowOnlyWithAListForTheScreenAndChangeNoSettings)
{
    // The entries are names of shipped pictures, so nothing has to be loaded. The small-screen
    // list is left empty on purpose for the case of height 480.
    LumoConfig::sharedConfig().firstPageConfig()->recommendPageImageUrlConfig
        = list({"IntroPage_4_7_inch_2", "IntroPage_4_7_inch_3"}, {});
    struct Case {
        double height;
        std::size_t pages;
    };
    // At 480 the small-screen list applies and is empty, so nothing shows, with no fallback to the
    // ordinary list. At 667 both pictures go into one page screen, hence 1 and not 2.
    for (const Case c : {Case{480, 0}, Case{667, 1}}) {
        SCOPED_TRACE(c.height);
        kit::Screen::main().setSize(screenOfHeight(c.height));
        Pages::autoShowsRecommendPage();
        EXPECT_EQ(shownPages().size(), c.pages);
        for (const auto& pages : shownPages())
            putAway(pages->window());
    }
    // Both lists stay unwritten, so showing the recommend pages does not count as having shown the
    // guide.
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kShownIntroductionVersions).isEmptyValue());
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kCustomIntroductionShown).isEmptyValue());
}

// Adds what the closing tests share: a quick way to bring up the five shipped pages, and a check
// whether a window is still among the application's. Tests keep the window pointer themselves, as
// the pages let go of it on closing.
class IntroPageClosingTest : public IntroPageTest {
protected:
    // Shows the pages directly, without the decision by version and code, so the stored lists need
    // no preparation. Settling lets the layout finish before frames and offsets are read.
    std::shared_ptr<Pages> showLocal()
    {
        setKestrum(true);
        auto pages = Pages::showsLocalIntroPage();
        kit::testing::settle();
        return pages;
    }
    static bool isUp(const std::shared_ptr<kit::Window>& window)
    {
        const auto windows = kit::Application::shared().windows();
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    }
};

TEST_F(IntroPageClosingTest, ThePagesSitInTheirOwnWindowAboveTheApplication)
{
    auto pages = showLocal();
    ASSERT_NE(pages->window(), nullptr);
    EXPECT_EQ(pages->window()->windowLevel(), 1502.0);
    // The application lists its windows back to front, so the last one is on top.
    EXPECT_EQ(kit::Application::shared().windows().back(), pages->window());
    EXPECT_TRUE(isUp(window_)) << "the window below stays";
    EXPECT_EQ(pages->view()->backgroundColor(), graphics::Color::rgb(248, 248, 248));
    // The control fills the bottom 40 points, starting at 667 - 40 = 627. These numbers rest on a
    // 375 by 667 screen, which the test does not set itself.
    EXPECT_EQ(pages->pageControl()->frame(), (kit::Rect{0, 667 - 40, 375, 40}));
    EXPECT_EQ(pages->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(pages->pageControl()->pageIndicatorTintColor(), graphics::Color::white(0.8));
    EXPECT_EQ(pages->scrollView()->contentSize(), (kit::Size{5 * 375, 667}));
    // The current dot: the local theme colour text without a theme of the first page.
    EXPECT_EQ(pages->pageControl()->currentPageIndicatorTintColor(), graphics::Color::rgb(0x15, 0x8b, 0xe0));
    const auto png = home() / "guide-page.png";
    // Only checks that the window can be drawn to a file of some size; the picture is not compared
    // with a reference.
    ASSERT_TRUE(kit::testing::snapshot(png, pages->window().get()));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST_F(IntroPageClosingTest, TheCurrentDotTakesTheFirstPageThemeColourWhenThereIsOne)
{
    auto theme = std::make_shared<LumoThemeConfig>();
    theme->themeColor = graphics::Color::rgb(200, 30, 40);
    LumoConfig::sharedConfig().firstPageConfig()->themeConfig = theme;
    // The local colour is set to a different value so that the test proves which one wins, not
    // merely that the first-page colour is used when it is alone.
    LumoConfig::sharedConfig().localConfig()->localSettingConfig->themeColor = "0x00ff00";
    auto pages = showLocal();
    EXPECT_EQ(pages->pageControl()->currentPageIndicatorTintColor(), graphics::Color::rgb(200, 30, 40));
}

TEST_F(IntroPageClosingTest, OverscrollBeyondFiftyPointsPastTheLastPageCloses)
{
    struct Case {
        double beyond;
        bool closes;
    };
    // The limit is strict: 50 points past the last page leave it open, 51 close it.
    for (const Case c : {Case{50, false}, Case{51, true}}) {
        SCOPED_TRACE(c.beyond);
        auto pages = showLocal();
        auto window = pages->window();
        auto& scroll = *pages->scrollView();
        // The last of five pages starts at 4 * 375 = 1500, so the closing case scrolls on to 1551.
        scroll.setContentOffset({4 * 375, 0});
        EXPECT_EQ(pages->pageControl()->currentPage(), 4);
        scroll.setContentOffset({4 * 375 + c.beyond, 0});
        kit::testing::settle();
        // Closing turns scrolling off and sets the offset back to 1500, so the last page stays in
        // place while the window goes.
        EXPECT_EQ(scroll.isScrollEnabled(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(scroll.contentOffset().x, 4 * 375);
        }
        // Just past the second that closing takes; an earlier check would still find the window in
        // both cases.
        advance(1.01);
        EXPECT_EQ(isUp(window), !c.closes);
        // Needed for the case that stays open, whose window would otherwise remain up beneath the
        // next one.
        putAway(window);
    }
}

TEST_F(IntroPageClosingTest, ATapOnTheLastPageClosesWithAFadeAndTheWindowGoesAtOneSecond)
{
    auto pages = showLocal();
    auto window = pages->window();
    kit::testing::tap(*pages->scrollView());
    // Longer than closing takes, so a close wrongly started by the tap would have finished by now.
    advance(1.5);
    ASSERT_TRUE(isUp(window)) << "the first page does not close";

    pages->scrollView()->setContentOffset({4 * 375, 0});
    kit::testing::settle();
    // Clears the recorded animations, so the history read below starts with the tap.
    kit::Animator::reset();
    ASSERT_TRUE(kit::testing::tap(*pages->scrollView()));
    bool alpha = false;
    bool scale = false;
    for (const auto& animation : kit::Animator::history()) {
        // Other views may animate at the same time; only the window's own animations are held to
        // the duration and curve.
        if (animation.view.lock() != window)
            continue;
        EXPECT_DOUBLE_EQ(animation.duration, 1.0);
        EXPECT_EQ(kit::curveOf(animation.options), kit::AnimationCurve::EaseOut);
        alpha |= animation.property == "alpha";
        scale |= animation.property == "transform";
    }
    EXPECT_TRUE(alpha && scale);
    // The property already has its final value while the animation runs, so the scale can be read
    // right after the tap.
    EXPECT_DOUBLE_EQ(window->transform().a, 1.5);
    // The two steps bracket the second: the window is still up at 0.9 and gone at 1.05.
    advance(0.9);
    EXPECT_TRUE(isUp(window));
    advance(0.15);
    EXPECT_FALSE(isUp(window));
    // Window and pages hold each other while showing, so the window has to drop its root on
    // closing for either to be released.
    EXPECT_EQ(window->rootViewController(), nullptr);
    EXPECT_TRUE(isUp(window_));
}

TEST_F(IntroPageClosingTest, TheOlderGuidePlacesItsButtonByScreenHeightAndRecordsTheVersion)
{
    struct Case {
        double height;
        double gap;
        const char* inch;
    };
    // Only 736 gets the 5_5 pictures here; 812 is treated like 667, with 4_7 and a gap of 50.
    for (const Case c : {Case{480, 35, "3_5"}, Case{568, 45, "4_0"}, Case{667, 50, "4_7"}, Case{736, 55, "5_5"},
             Case{812, 50, "4_7"}}) {
        SCOPED_TRACE(c.height);
        const auto size = screenOfHeight(c.height);
        kit::Screen::main().setSize(size);
        // The case before recorded 2.4.0, and with that in the list the call below would return
        // null.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kShownIntroductionVersions);
        auto pages = LumoIntroPageViewController::showsIntroPageIfNotShownYet();
        ASSERT_NE(pages, nullptr);
        kit::testing::settle();
        EXPECT_EQ(pages->window()->windowLevel(), 1502.0);
        EXPECT_EQ(LumoIntroPageViewController::imageNames(static_cast<int>(c.height)).front(),
            std::string("IntroPage_") + c.inch + "_inch_1");
        const auto& button = *pages->quitButton();
        // The button is centred and its lower edge sits the gap above the bottom: at 375 by 667 it
        // starts at (375 - 165) / 2 = 105 and 667 - 50 - 45 = 572.
        EXPECT_EQ(button.frame(),
            (kit::Rect{(size.width - 165) / 2, size.height - c.gap - 45, 165, 45}));
        auto window = pages->window();
        pages->scrollView()->setContentOffset({2 * size.width, 0});
        ASSERT_TRUE(kit::testing::tap(*pages->quitButton()));
        EXPECT_THAT(stored(LumoUserDefaults::kShownIntroductionVersions), ::testing::ElementsAre("2.4.0"));
        // Asked again while the first window is still closing: the recorded version alone is
        // enough to refuse a second guide.
        EXPECT_EQ(LumoIntroPageViewController::showsIntroPageIfNotShownYet(), nullptr);
        advance(1.01);
        EXPECT_FALSE(isUp(window));
    }
}

} // namespace
