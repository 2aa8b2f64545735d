// The page-image viewer in its own window over the fake learning service: which pages it asks
// for and with which headers, the counter, the self-hiding bar on the virtual clock, zoom, the
// turn to landscape and back, closing, local files and failed pages.
#include "foundations/course/viewers/LumoCoursePPTViewController.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegate.h"

#include "platform/kit/Button.h"
#include "platform/kit/Device.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace kit::testing;
using testsupport::Reply;

namespace {

// SetUp stores this token in the shared login, and the tests expect it back unchanged in the
// header of requests to `service`.
constexpr const char* kToken = "tok-pager";
// Pages are 300 x 400: 375 x 500 in portrait, 281.25 x 375 in landscape.
constexpr kit::Size kPageSize{300, 400};

// Encodes one plain colour at the page size and hands it over as a string, the form a reply body
// takes here. JPEG is lossy, so the tests tell a loaded page by its size and do not compare its
// colour.
std::string pageJpeg(graphics::Color color = graphics::Color::rgb(40, 90, 160))
{
    const auto bytes = graphics::Image::filled(color, kPageSize).jpegData(0.9);
    return {bytes.begin(), bytes.end()};
}

// Keeps two fake services side by side: `service` is the one the token hook knows, `other` stands
// for a foreign host. The app's delegate, the login and the hook are shared by the whole process,
// so SetUp fills them before a viewer opens and TearDown takes the token and the hook's hosts away
// again.
class PagerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kit::Application::shared().setDelegate(std::make_shared<AppDelegate>());
        login->accessToken = kToken;
        // The list holds this one base address, so requests to `other` fall outside it and have to
        // go without the token.
        LumoTokenHeaderHook::install({service.baseUrl()});
        // A plain window comes first, so that the viewer has something to open over and the tests
        // can check that this window stays upright and becomes key again.
        main = show(std::make_shared<kit::ViewController>());
        for (int i = 1; i <= 5; ++i)
            service.on("GET", "doc/" + std::to_string(i) + ".jpg", Reply::bytes(pageJpeg(), "image/jpeg"));
        service.on("GET", "one/1.jpg", Reply::bytes(pageJpeg(), "image/jpeg"));
    }

    void TearDown() override
    {
        LumoTokenHeaderHook::install({});
        login->accessToken = "";
        KitTest::TearDown();
    }

    // The addresses of a document's pages ("doc": five pages, "one": one page).
    std::vector<std::string> pageUrls(int count, const std::string& document = "doc") const
    {
        std::vector<std::string> urls;
        // File names count from 1 while the viewer's page indexes count from 0: "doc/3.jpg" is
        // page 2 and shows as "3/5". A count of 0 gives an empty list.
        for (int i = 1; i <= count; ++i)
            urls.push_back(service.url(document + "/" + std::to_string(i) + ".jpg"));
        return urls;
    }

    // The viewer on top of the key window once shown.
    std::shared_ptr<LumoCoursePPTViewController> opened()
    {
        // The show functions return no viewer, so the helper lets the main loop settle and then
        // looks for it on top of the key window. If another screen is there, the check fails and
        // the caller gets null.
        settle();
        auto* top = dynamic_cast<LumoCoursePPTViewController*>(topViewController());
        EXPECT_NE(top, nullptr) << "the viewer shows in the key window";
        return top ? std::static_pointer_cast<LumoCoursePPTViewController>(top->shared_from_this()) : nullptr;
    }

    std::shared_ptr<LumoCoursePPTViewController> openUrls(std::vector<std::string> urls)
    {
        LumoCoursePPTViewController::showWithImageUrlStrings(std::move(urls));
        return opened();
    }

    // The paths asked for, sorted: requests in flight together reach the service in any order.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> paths;
        for (const auto& request : service.requests())
            paths.push_back(request.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // A page counts as loaded once its view holds a 300 x 400 image. That tells it from a
    // placeholder as long as the placeholder has another size. The index must lie within
    // imageViews(), since it is not checked.
    bool hasImage(const LumoCoursePPTViewController& viewer, std::size_t page) const
    {
        return viewer.imageViews()[page]->image().size() == kPageSize;
    }

    bool waitForImage(const LumoCoursePPTViewController& viewer, std::size_t page)
    {
        return runUntil([&] { return hasImage(viewer, page); });
    }

    static kit::NavigationBar& bar(LumoCoursePPTViewController& viewer)
    {
        return viewer.navigationController()->navigationBar();
    }

    // Drags the pager sideways to the page's offset, index times the present screen width: page 2
    // lies at 750 on the 375 wide upright screen and at 1334 when turned. After a turn, settle
    // first, or the old width gives the wrong offset.
    static void page(LumoCoursePPTViewController& viewer, long index)
    {
        dragTo(*viewer.backgroundScrollView(), {kit::Screen::main().size().width * static_cast<double>(index), 0});
    }

    testsupport::FakeService service;
    testsupport::FakeService other;
    std::shared_ptr<LoginResultInfo> login = LoginResultInfo::sharedLoginResult();
    std::shared_ptr<kit::Window> main;
};

// Runs a document of several pages, one of a single page and one of none through the same checks.
// The single page shows that no second page is asked for where none exists, and the empty one that
// the viewer still opens and counts "1/0".
TEST_F(PagerTest, OpeningAsksForTheFirstTwoPagesThatExist)
{
    // Each document is new: pages once loaded would come from the response cache.
    struct Case {
        int pages;
        const char* document;
        std::vector<std::string> asked;
        std::string counter;
    } cases[] = {
        {5, "doc", {"/doc/1.jpg", "/doc/2.jpg"}, "1/5"},
        {1, "one", {"/one/1.jpg"}, "1/1"},
        {0, "none", {}, "1/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        // The service's log runs on through the test, so it is emptied to leave just this case's
        // requests for asked().
        service.clearLog();
        auto viewer = openUrls(pageUrls(c.pages, c.document));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->window()->windowLevel(), 233);
        EXPECT_TRUE(viewer->window()->isKeyWindow());
        EXPECT_EQ(viewer->imageCount(), c.pages);
        EXPECT_EQ(viewer->documentLabel()->text(), c.counter);
        // The counter is 60 x 20 in the bottom right corner of the 375 x 667 screen: 375 - 60 =
        // 315 and 667 - 20 = 647.
        EXPECT_EQ(viewer->documentLabel()->frame(), (kit::Rect{315, 647, 60, 20}));
        // Without this guard the case with no pages would compute 0 - 1 in an unsigned type and
        // look up an image far past the end.
        if (!c.asked.empty()) {
            ASSERT_TRUE(runUntil([&] { return hasImage(*viewer, c.asked.size() - 1) && hasImage(*viewer, 0); }));
        }
        EXPECT_EQ(asked(), c.asked);
        for (const auto& request : service.requests())
            EXPECT_EQ(request.headers.value(LumoTokenHeaderHook::kHeaderName), kToken) << request.path;
        if (c.pages > 0) {
            // The 300 wide page grows by 375 / 300 = 1.25 to 375 x 500, and the height left over
            // is split evenly: (667 - 500) / 2 = 83.5.
            EXPECT_EQ(viewer->imageViews()[0]->frame(), (kit::Rect{0, 83.5, 375, 500})) << "full width, centred";
        }

        // With no page at all, a tap on the empty pager still toggles the bar.
        if (c.pages == 0) {
            EXPECT_TRUE(tap(*viewer->backgroundScrollView()));
            advance(0.25);
            // Upright, the hidden bar has to clear its own 44 points and the 20 of the status bar,
            // hence -64.
            EXPECT_EQ(bar(*viewer).frame().y(), -64);
            EXPECT_FALSE(viewer->isShowNavigationBar());
        }
        viewer->clickBackBarButtonItem(*std::make_shared<kit::Button>());
        // The window outlives the back button for a moment. The clock moves past that, so the next
        // case does not open while this viewer is still up.
        advance(0.3);
    }
}

// Walks forward, to the end and back to the start. Each stop also loads its neighbour, which is
// why the waits name page 3 after a move to page 2; the way back must cause no second request.
TEST_F(PagerTest, PagingAsksForEachPageOnceAndMovesTheCounter)
{
    auto viewer = openUrls(pageUrls(5));
    ASSERT_TRUE(waitForImage(*viewer, 1));

    page(*viewer, 2);
    EXPECT_EQ(viewer->pageIndex(), 2);
    EXPECT_EQ(viewer->documentLabel()->text(), "3/5");
    EXPECT_EQ(viewer->currentImageView(), viewer->imageViews()[2]);
    ASSERT_TRUE(waitForImage(*viewer, 3));
    page(*viewer, 4);
    EXPECT_EQ(viewer->documentLabel()->text(), "5/5");
    page(*viewer, 0);
    EXPECT_EQ(viewer->documentLabel()->text(), "1/5");
    ASSERT_TRUE(waitForImage(*viewer, 4));
    // Gives any repeated request time to go out before the counts below are taken.
    settle();

    EXPECT_THAT(viewer->loadedImageIndexes(), ::testing::ElementsAre(0, 1, 2, 3, 4));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(service.count("/doc/" + std::to_string(i) + ".jpg"), 1u) << "page " << i << " once only";
}

TEST_F(PagerTest, ReopeningADocumentTakesItsPagesFromTheCache)
{
    auto viewer = openUrls(pageUrls(5));
    ASSERT_TRUE(waitForImage(*viewer, 0) && waitForImage(*viewer, 1));
    viewer->clickBackBarButtonItem(*std::make_shared<kit::Button>());
    advance(0.3);
    // Lets go of the first viewer, so the second opening builds its own views and its pictures
    // cannot come from the old ones.
    viewer.reset();

    service.clearLog();
    auto again = openUrls(pageUrls(5));
    ASSERT_TRUE(waitForImage(*again, 0) && waitForImage(*again, 1));
    EXPECT_TRUE(service.requests().empty()) << "both pages came from the cache";
    // Pages 2 and 3 were never loaded by the first viewer, so here the requests must start again,
    // and for these two alone.
    page(*again, 2);
    ASSERT_TRUE(waitForImage(*again, 2) && waitForImage(*again, 3));
    EXPECT_EQ(asked(), (std::vector<std::string>{"/doc/3.jpg", "/doc/4.jpg"})) << "new pages are loaded";
}

TEST_F(PagerTest, TheTokenGoesOnlyToTheServiceItself)
{
    other.on("GET", "doc/1.jpg", Reply::bytes(pageJpeg(), "image/jpeg"));
    // One document mixes both hosts, which shows that the token is decided per request and not
    // once per document.
    auto viewer = openUrls({other.url("doc/1.jpg"), service.url("doc/2.jpg")});
    ASSERT_TRUE(waitForImage(*viewer, 0));
    ASSERT_TRUE(waitForImage(*viewer, 1));
    EXPECT_FALSE(other.last("/doc/1.jpg").headers.has(LumoTokenHeaderHook::kHeaderName)) << "another host";
    EXPECT_EQ(service.last("/doc/2.jpg").headers.value(LumoTokenHeaderHook::kHeaderName), kToken);
}

TEST_F(PagerTest, TheBarHidesThreeSecondsAfterItWasShown)
{
    // The bar ticks every second from opening; a tap lands between two ticks.
    auto viewer = openUrls(pageUrls(2));
    auto& image = *viewer->imageViews()[0];
    EXPECT_EQ(bar(*viewer).frame().y(), 20);
    // Ticks fall at 1 s and 2 s, so the count stands at two and the bar stays.
    advance(2.5);
    EXPECT_EQ(bar(*viewer).frame().y(), 20);
    EXPECT_TRUE(viewer->isShowNavigationBar());
    // At 3.3 s the third tick has passed and the bar has had 0.3 s to slide away.
    advance(0.8);
    EXPECT_EQ(bar(*viewer).frame().y(), -64) << "hidden 3 s after opening";
    EXPECT_FALSE(viewer->isShowNavigationBar());

    // A tap that shows the bar starts the count again.
    ASSERT_TRUE(tap(image));
    advance(0.25);
    EXPECT_EQ(bar(*viewer).frame().y(), 20);
    EXPECT_TRUE(viewer->isShowNavigationBar());
    // The tap that shows the bar sets the count to 0. Of the two 1.5 s steps that follow, the
    // first brings two ticks and the second the third, which hides the bar.
    EXPECT_EQ(viewer->timeNum(), 0);
    advance(1.5);
    EXPECT_EQ(bar(*viewer).frame().y(), 20);
    advance(1.5);
    EXPECT_EQ(bar(*viewer).frame().y(), -64);

    // One that hides it does not.
    ASSERT_TRUE(tap(image));
    // One tick falls into this wait and takes the count to 1. The next tap hides the bar and must
    // leave that 1 in place, which the last line checks.
    advance(0.75);
    ASSERT_EQ(viewer->timeNum(), 1);
    ASSERT_TRUE(tap(image));
    advance(0.25);
    EXPECT_EQ(bar(*viewer).frame().y(), -64);
    EXPECT_FALSE(viewer->isShowNavigationBar());
    EXPECT_EQ(viewer->timeNum(), 1);
}

TEST_F(PagerTest, ZoomingAPageNeverMovesTheCounter)
{
    auto viewer = openUrls(pageUrls(5));
    page(*viewer, 2);
    ASSERT_TRUE(waitForImage(*viewer, 2));
    auto& zoomed = *viewer->imageScrollViews()[2];
    // The list ends at 1.0 on purpose: coming back to the plain scale must not be taken for a move
    // to another page.
    for (double scale : {1.25, 1.5, 1.0}) {
        SCOPED_TRACE(scale);
        zoomed.pinchToScale(scale);
        EXPECT_EQ(zoomed.zoomScale(), scale);
        EXPECT_EQ(viewer->pageIndex(), 2) << "a page back at scale 1 is no page change";
        EXPECT_EQ(viewer->documentLabel()->text(), "3/5");
        const kit::Point centre = viewer->imageViews()[2]->center();
        // The centre is half of the content or half of the screen, whichever is larger: content
        // 468.75 wide puts it at 234.375, content narrower than 375 at 187.5.
        EXPECT_DOUBLE_EQ(centre.x, std::max(zoomed.contentSize().width, 375.0) / 2) << "kept centred";
        EXPECT_DOUBLE_EQ(centre.y, std::max(zoomed.contentSize().height, 667.0) / 2);
    }
}

TEST_F(PagerTest, TurningTheDeviceTurnsOnlyTheViewerAndKeepsThePage)
{
    auto viewer = openUrls(pageUrls(5));
    page(*viewer, 2);
    ASSERT_TRUE(waitForImage(*viewer, 2));

    kit::Device::current().setOrientation(kit::DeviceOrientation::LandscapeLeft);
    settle();
    EXPECT_EQ(kit::Screen::main().size(), (kit::Size{667, 375}));
    // Device and interface name the sides the opposite way round: a device turned to LandscapeLeft
    // shows its interface as LandscapeRight.
    EXPECT_EQ(viewer->window()->interfaceOrientation(), kit::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(main->interfaceOrientation(), kit::InterfaceOrientation::Portrait);
    EXPECT_EQ(main->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_EQ(viewer->backgroundScrollView()->frame(), (kit::Rect{0, 0, 667, 375}));
    // Page 2 must stay in place although the pages got wider: 2 x 667 = 1334, with 5 x 667 = 3335
    // for the whole strip.
    EXPECT_EQ(viewer->backgroundScrollView()->contentOffset(), (kit::Point{1334, 0}));
    EXPECT_EQ(viewer->backgroundScrollView()->contentSize(), (kit::Size{3335, 375}));
    EXPECT_EQ(viewer->pageIndex(), 2);
    EXPECT_EQ(viewer->documentLabel()->text(), "3/5");
    EXPECT_EQ(viewer->documentLabel()->frame(), (kit::Rect{607, 355, 60, 20}));
    EXPECT_EQ(viewer->imageScrollViews()[2]->frame(), (kit::Rect{1334, 0, 667, 375}));
    // Turned, the height is the limit: 375 / 400 x 300 = 281.25 wide, with (667 - 281.25) / 2 =
    // 192.875 on either side.
    EXPECT_EQ(viewer->imageViews()[2]->frame(), (kit::Rect{192.875, 0, 281.25, 375})) << "full height";
    viewer->controlNavigationBar(false);
    advance(0.25);
    EXPECT_EQ(bar(*viewer).frame().y(), -44) << "no status bar above it in landscape";

    kit::Device::current().setOrientation(kit::DeviceOrientation::Portrait);
    settle();
    EXPECT_EQ(kit::Screen::main().size(), (kit::Size{375, 667}));
    EXPECT_EQ(viewer->backgroundScrollView()->contentOffset(), (kit::Point{750, 0}));
    EXPECT_EQ(viewer->imageViews()[2]->frame(), (kit::Rect{0, 83.5, 375, 500}));
    EXPECT_EQ(viewer->documentLabel()->text(), "3/5");
}

TEST_F(PagerTest, TheDeclaredOrientationAndReadTimeNeverSteerTheViewer)
{
    // Stale values in the declared fields: the pages, the bar and its count follow the screen.
    auto viewer = openUrls(pageUrls(5));
    viewer->setIsPortrait(false);
    viewer->setTimeRead(1000);
    ASSERT_TRUE(waitForImage(*viewer, 0));
    EXPECT_EQ(viewer->imageViews()[0]->frame(), (kit::Rect{0, 83.5, 375, 500})) << "full width upright";
    advance(3.3);
    EXPECT_EQ(bar(*viewer).frame().y(), -64) << "hidden after three ticks, status bar above";

    // Now the field says upright while the screen is turned, the reverse of the first half, so a
    // viewer that read it would fit the page the wrong way.
    viewer->setIsPortrait(true);
    kit::Device::current().setOrientation(kit::DeviceOrientation::LandscapeLeft);
    settle();
    page(*viewer, 2);
    ASSERT_TRUE(waitForImage(*viewer, 2));
    EXPECT_EQ(viewer->imageViews()[2]->frame(), (kit::Rect{192.875, 0, 281.25, 375})) << "full height turned";
    viewer->controlNavigationBar(true);
    advance(0.25);
    EXPECT_EQ(bar(*viewer).frame().y(), 0) << "no status bar in landscape";
    EXPECT_EQ(viewer->timeRead(), 1000) << "the viewer counts no study time";
    // The device object is shared, so the test turns it back upright before it ends.
    kit::Device::current().setOrientation(kit::DeviceOrientation::Portrait);
    settle();
}

TEST_F(PagerTest, ClosingTurnsBackToPortraitThenRemovesTheWindowAndReleasesTheViewer)
{
    // Weak pointers watch the viewer and its window without keeping them alive. The block below
    // ends before the clock moves, so the test's own strong pointer is gone by the time release is
    // checked.
    std::weak_ptr<LumoCoursePPTViewController> weak;
    std::weak_ptr<kit::Window> window;
    {
        auto viewer = openUrls(pageUrls(3));
        weak = viewer;
        window = viewer->window();
        kit::Device::current().setOrientation(kit::DeviceOrientation::LandscapeRight);
        settle();
        ASSERT_EQ(kit::Screen::main().size(), (kit::Size{667, 375}));

        Query back;
        // The back control is found by its type and tag 1 and then really tapped, so its wiring is
        // tested along with its handler.
        back.predicate = [](const kit::View& v) { return dynamic_cast<const kit::Button*>(&v) && v.tag() == 1; };
        kit::View* button = find(back, viewer->window().get());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tap(*button));
    }
    EXPECT_EQ(kit::Device::current().orientation(), kit::DeviceOrientation::Portrait);
    EXPECT_EQ(kit::Screen::main().size(), (kit::Size{375, 667})) << "portrait again at once";
    // The two steps bracket the delay: the window is still there at 0.25 s and has to be gone by
    // 0.35 s.
    advance(0.25);
    EXPECT_FALSE(window.expired()) << "the window stays a moment";
    advance(0.1);
    settle();
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(weak.expired()) << "nothing keeps the viewer";
    EXPECT_EQ(kit::Application::shared().keyOrFirstWindow(), main);
    EXPECT_EQ(main->frame(), (kit::Rect{0, 0, 375, 667}));
}

TEST_F(PagerTest, LocalFilesShowAtOnceAndFailedPagesKeepThePlaceholder)
{
    // Pages 0 and 3 are good, 1 is 404, 2 is no picture; as files, 2 is missing too.
    service.on("GET", "doc/2.jpg", Reply::withStatus(404));
    // This and the 404 above take the place of the good pages from SetUp, so those two pages fail
    // in the second block.
    service.on("GET", "doc/3.jpg", Reply::bytes("not a picture", "image/jpeg"));
    std::vector<std::string> paths;
    for (int i = 1; i <= 4; ++i)
        paths.push_back((home() / ("page" + std::to_string(i) + ".jpg")).string());
    // File 3 is left out and file 2 gets plain text, so the local run meets a missing file as well
    // as an unreadable one.
    for (int i : {1, 2, 4}) {
        std::ofstream out(paths[static_cast<std::size_t>(i - 1)], std::ios::binary);
        out << (i == 2 ? std::string("not a picture") : pageJpeg());
    }
    std::filesystem::remove(paths[2]);
    const auto placeholder = LumoBundleImage::named(LumoCoursePDFViewController::kPlaceholderImageName);
    // If the bundle has no placeholder picture, a failed page is expected to hold no image at all;
    // otherwise the pixels have to match.
    auto isPlaceholder = [&](const LumoCoursePDFViewController& viewer, std::size_t index) {
        const auto& image = viewer.imageViews()[index]->image();
        return placeholder.isNull() ? image.isNull() : image.samePixels(placeholder);
    };

    {
        SCOPED_TRACE("local files");
        LumoCoursePPTViewController::showWithImagePaths(paths);
        auto viewer = opened();
        EXPECT_TRUE(hasImage(*viewer, 0)) << "no waiting for files";
        EXPECT_TRUE(isPlaceholder(*viewer, 1));
        page(*viewer, 3);
        EXPECT_TRUE(hasImage(*viewer, 3));
        EXPECT_TRUE(isPlaceholder(*viewer, 2)) << "missing file";
        // Failed pages are listed as loaded too: the list records what was tried, which is what
        // keeps them from being tried again.
        EXPECT_THAT(viewer->loadedImageIndexes(), ::testing::ElementsAre(0, 1, 2, 3));
        viewer->clickBackBarButtonItem(*std::make_shared<kit::Button>());
        advance(0.3);
    }
    {
        SCOPED_TRACE("addresses");
        auto urls = pageUrls(4);
        auto viewer = openUrls(urls);
        ASSERT_TRUE(service.waitForRequests("/doc/2.jpg"));
        page(*viewer, 2);
        ASSERT_TRUE(runUntil([&] { return hasImage(*viewer, 3); }));
        // Leaves the failed pages and returns to them, the moment at which a viewer that retried
        // would send a second request.
        page(*viewer, 0);
        page(*viewer, 2);
        settle();
        EXPECT_TRUE(isPlaceholder(*viewer, 1)) << "404";
        EXPECT_TRUE(isPlaceholder(*viewer, 2)) << "bytes that are no picture";
        EXPECT_EQ(service.count("/doc/2.jpg"), 1u) << "a failed page is not asked again";
        EXPECT_EQ(service.count("/doc/3.jpg"), 1u);
    }
}

} // namespace
