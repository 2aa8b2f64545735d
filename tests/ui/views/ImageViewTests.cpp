// Remote pictures in image views against the fake learning service (placeholder, relative
// addresses, failure pictures, memory-cache hits, a later address winning over an earlier one),
// shipped pictures by name, the full-screen zoom viewer opened by a tap, and the progress bar.
#include "ui/views/LumoImageViewGesture.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIImageViewUrlString.h"

#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Reachability.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/support/fakeservice/FakeService.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace kit::testing;
using testsupport::Reply;

namespace {

// Encodes a one-colour picture as PNG bytes, packed into a string because Reply::bytes takes its
// body that way. The size given here is what the tests later read back: 30 by 20 arrives in a view
// as pixelWidth 30.
std::string pngOf(graphics::Color color, double width, double height)
{
    const auto bytes = graphics::Image::filled(color, {width, height}).pngData();
    return {bytes.begin(), bytes.end()};
}

// Compares pixels, not names, so it holds however the view came by its picture. Two shipped
// pictures with equal pixels would count as the same one.
bool showsImageView(const kit::ImageView& view, const char* pictureName)
{
    return view.image().samePixels(LumoBundleImage::named(pictureName));
}

// Gives its tests a fake service as the configured server. The configuration, the image loader,
// the reachability status and the time-out are shared by the whole process, so SetUp puts the
// first two in a known state and TearDown undoes what a test may have changed in the last three.
class ImageViewTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        auto server = std::make_shared<LumoLocalServerConfig>();
        // Both addresses lead to the fake service, so a relative address such as "pic/a.png" ends
        // up there whichever of the two it is joined to.
        server->serverAddressHTTP = service.baseUrl();
        server->serverAddress = service.baseUrl();
        local->localServerConfig = std::move(server);
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        // Both parts must be filled in before this line, because the move leaves the local pointer
        // empty.
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        // The loader outlives a test. A picture kept from an earlier one would be shown without a
        // request and upset the request counts.
        net::ImageLoader::shared().clear();
        // The width of 30 is the mark by which the tests tell that this picture has arrived; the
        // other served pictures are 5, 7 or 9 wide.
        service.on("GET", "pic/a.png", Reply::bytes(pngOf(graphics::Color::rgb(255, 0, 0), 30, 20), "image/png"));
    }
    void TearDown() override
    {
        // Ends the status forced by the failure test, which would otherwise decide how later loads
        // fare. The next line likewise takes back its time-out of 0.3.
        net::Reachability::shared().useProbe();
        UIImageViewUrlString::setTimeoutInterval(UIImageViewUrlString::kTimeoutInterval);
        net::ImageLoader::shared().clear();
        KitTest::TearDown();
    }

    // Waits until the view shows something other than the picture it shows now.
    bool waitForChange(const kit::ImageView& view)
    {
        // The picture is noted when the wait starts, not when the address was set. Call this
        // straight after setting an address, while the placeholder still shows; if the answer were
        // already there, it would wait for yet another change and return false.
        const graphics::Image before = view.image();
        return runUntil([&] { return !view.image().samePixels(before); });
    }

    // Being a member, the service exists before SetUp asks for its address and is still there
    // while TearDown clears the loader.
    testsupport::FakeService service;
    // A placeholder unlike every shipped picture, so a failure picture is told from it.
    const graphics::Image placeholder = graphics::Image::filled(graphics::Color::rgb(0, 0, 255), {4, 4});
};

// The placeholder has to be in place as soon as the call returns, since it is checked before the
// loop gets a chance to run.
TEST_F(ImageViewTest, NullOrEmptyAddressShowsThePlaceholderWithoutARequest)
{
    for (const auto& address : {foundation::Text::null(), foundation::Text(), foundation::Text("")}) {
        kit::ImageView view({0, 0, 50, 50});
        UIImageViewUrlString::setImageWithUrlString(view, address, placeholder);
        EXPECT_TRUE(view.image().samePixels(placeholder));
    }
    // Gives a wrongly started load time to reach the service; without this the empty request log
    // would prove nothing.
    kit::testing::settle();
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ImageViewTest, RelativeAddressLoadsFromTheServerAddressAfterThePlaceholder)
{
    kit::ImageView view({0, 0, 50, 50});
    UIImageViewUrlString::setImageWithUrlString(view, "pic/a.png", placeholder);
    EXPECT_TRUE(view.image().samePixels(placeholder)) << "the placeholder shows while it loads";
    ASSERT_TRUE(waitForChange(view));
    EXPECT_EQ(view.image().pixelWidth(), 30);
    // The recorded path starts with a slash although the address was set without one, so the
    // joining of server address and relative address is checked too.
    EXPECT_EQ(service.last().path, "/pic/a.png");

    // An absolute address is taken as it is.
    kit::ImageView other({0, 0, 50, 50});
    // With the log emptied, the count of 1 below belongs to the second view alone. The cache is
    // emptied as well, because the absolute address names the picture just loaded and would be
    // answered without a request.
    service.clearLog();
    net::ImageLoader::shared().clear();
    UIImageViewUrlString::setImageWithUrlString(other, service.url("pic/a.png"), placeholder);
    ASSERT_TRUE(waitForChange(other));
    EXPECT_EQ(service.count("pic/a.png"), 1u);
}

// Runs one failing load after another and checks which shipped picture stands for it. The
// placeholder differs from all of those, so waitForChange ends when the failure picture replaces
// it.
TEST_F(ImageViewTest, FailedLoadsShowThePictureOfTheirKindOfError)
{
    service.on("GET", "pic/missing.png", Reply::text("gone", "text/html", 404));
    // The answer is held back for 3 while the time-out set below is 0.3, so the load gives up long
    // before the picture could come.
    service.on("GET", "pic/slow.png", Reply::bytes(pngOf(graphics::Color::white(), 5, 5), "image/png").after(3));
    service.on("GET", "pic/page.png", Reply::text("<html>not a picture</html>", "text/html"));
    service.on("GET", "pic/broken.png", Reply::text("server error", "text/plain", 500));
    UIImageViewUrlString::setTimeoutInterval(0.3);

    struct Case {
        const char* what;
        std::string address;
        bool offline;
        const char* picture;
    };
    // A 404 and a time-out share one picture; no network, a refused connection and undecodable
    // bytes share another; the HTTP 500 falls through to the general one. The "no network" case
    // uses an address that is served normally, so the offline status alone makes it fail.
    const Case cases[] = {
        {"HTTP 404", "pic/missing.png", false, "pic_load_failed"},
        {"time-out", "pic/slow.png", false, "pic_load_failed"},
        {"no network", "pic/a.png", true, "pic_compress_error"},
        {"cannot connect", "http://127.0.0.1:1/pic.png", false, "pic_compress_error"},
        {"bytes that are no picture", "pic/page.png", false, "pic_compress_error"},
        {"another error (HTTP 500)", "pic/broken.png", false, "image_placeholder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, also for the online ones, because the status persists: the offline
        // case would otherwise decide the outcome of the "cannot connect" case after it.
        net::Reachability::shared().setStatus(
            c.offline ? net::NetworkStatus::NotReachable : net::NetworkStatus::ReachableViaWiFi);
        // A new view for each case, so no failure picture of the case before is left in it.
        kit::ImageView view({0, 0, 50, 50});
        UIImageViewUrlString::setImageWithUrlString(view, c.address, placeholder);
        ASSERT_TRUE(waitForChange(view));
        EXPECT_TRUE(showsImageView(view, c.picture));
    }
}

TEST_F(ImageViewTest, FailedAddressIsTriedAgainOnTheNextSet)
{
    // The handler counts its calls: the first GET gets a 404, later ones the picture 7 wide. It
    // refers to this local by reference, so the counter has to live as long as requests can come.
    int answers = 0;
    service.on("GET", "pic/flaky.png", [&](const testsupport::RecordedRequest&) {
        return ++answers == 1 ? Reply::text("gone", "text/html", 404)
                              : Reply::bytes(pngOf(graphics::Color::white(), 7, 7), "image/png");
    });
    kit::ImageView view({0, 0, 50, 50});
    UIImageViewUrlString::setImageWithUrlString(view, "pic/flaky.png", placeholder);
    ASSERT_TRUE(waitForChange(view));
    ASSERT_TRUE(showsImageView(view, "pic_load_failed"));

    // Same view and same address, with no cache cleared in between: this works only if a failure
    // is not remembered for the address.
    UIImageViewUrlString::setImageWithUrlString(view, "pic/flaky.png", placeholder);
    // Waits for the width of 7 and not for just any change, since a second failure picture would
    // be a change as well.
    ASSERT_TRUE(runUntil([&] { return view.image().pixelWidth() == 7; }));
}

TEST_F(ImageViewTest, MemoryCacheHitShowsBeforeTheCallReturns)
{
    const auto cached = graphics::Image::filled(graphics::Color::rgb(0, 255, 0), {12, 9});
    // Stored under the full address while the view asks with the relative one, so a hit needs the
    // address to be completed before the cache is searched.
    net::ImageLoader::shared().cache().storeInMemory(service.url("pic/cached.png"), cached);

    kit::ImageView view({0, 0, 50, 50});
    UIImageViewUrlString::setImageWithUrlString(view, "pic/cached.png", placeholder);
    // Nothing runs the loop between the call and this check, so the picture must have been set
    // inside the call. The checks after settle make sure that no later step replaces it or asks
    // the service.
    EXPECT_TRUE(view.image().samePixels(cached));
    kit::testing::settle();
    EXPECT_TRUE(view.image().samePixels(cached));
    EXPECT_EQ(service.count("pic/cached.png"), 0u);
}

// A picture from an address keeps its proportions in a view of another shape: a stretching view
// fills itself with the picture, cut at its edges; a view that fits or fills already keeps its
// way; the placeholder is drawn as the view says.
TEST_F(ImageViewTest, APictureFromAnAddressKeepsItsProportions)
{
    // The same proportions as pic/a.png. Filling a 50 by 50 view scales 30 by 20 by 2.5 to 75 by
    // 50, which leaves 12.5 hanging over on the left and on the right; that is why the filled
    // cases also expect clipping.
    net::ImageLoader::shared().cache().storeInMemory(
        service.url("pic/cached.png"), graphics::Image::filled(graphics::Color::rgb(0, 255, 0), {30, 20}));
    // The mode is what the view has before the address is set, shown is what it must have once
    // loading ended, and clips tells whether its edges cut the picture.
    struct Case {
        const char* what;
        foundation::Text address;
        kit::ContentMode mode;
        kit::ContentMode shown;
        bool clips;
    };
    const Case cases[] = {
        {"loaded", foundation::Text("pic/a.png"), kit::ContentMode::ScaleToFill, kit::ContentMode::ScaleAspectFill, true},
        {"from memory", foundation::Text("pic/cached.png"), kit::ContentMode::ScaleToFill,
            kit::ContentMode::ScaleAspectFill, true},
        {"fitted by its view", foundation::Text("pic/a.png"), kit::ContentMode::ScaleAspectFit,
            kit::ContentMode::ScaleAspectFit, false},
        {"no address: the placeholder", foundation::Text(""), kit::ContentMode::ScaleToFill,
            kit::ContentMode::ScaleToFill, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::ImageView view({0, 0, 50, 50});
        view.setContentMode(c.mode);
        UIImageViewUrlString::setImageWithUrlString(view, c.address, placeholder);
        // Waits for the end of loading and not for a new picture: the memory hit is there at once
        // and the empty address brings none, so waitForChange would run out for both.
        ASSERT_TRUE(runUntil([&] { return !UIImageViewUrlString::isLoading(view); }));
        // Fails only when a case with an address still shows the placeholder; for the empty
        // address the right-hand side is false and the check passes.
        EXPECT_FALSE(view.image().samePixels(placeholder) && !c.address.empty()) << "the picture came";
        EXPECT_EQ(view.contentMode(), c.shown);
        EXPECT_EQ(view.clipsToBounds(), c.clips);
    }
}

// A reused cell sets a second address before the first has answered: the late answer of the
// first must not replace the second picture.
TEST_F(ImageViewTest, LaterAddressWinsOverAnEarlierSlowerOne)
{
    // Holds the answer for the old address until open() is called, so the order of the two answers
    // is fixed and does not depend on timing.
    testsupport::AnswerGate slow;
    service.on("GET", "pic/old.png", slow.hold(Reply::bytes(pngOf(graphics::Color::white(), 9, 9), "image/png")));
    kit::ImageView view({0, 0, 50, 50});
    UIImageViewUrlString::setImageWithUrlString(view, "pic/old.png", placeholder);
    // The loader looks on disk first, then downloads.
    runUntil([&] { return service.count("pic/old.png") == 1; }, 0.3);
    // The request must have reached the service before the address is replaced, otherwise the
    // first load might not be under way. The short wait above may run out, and this line is the
    // one that decides.
    ASSERT_TRUE(service.waitForRequests("pic/old.png"));
    UIImageViewUrlString::setImageWithUrlString(view, "pic/a.png", placeholder);
    ASSERT_TRUE(runUntil([&] { return view.image().pixelWidth() == 30; }));
    // Released only once the second picture shows, so the old answer is surely the later one. Were
    // it to win, the width would go from 30 to 9.
    slow.open();
    kit::testing::settle();
    EXPECT_EQ(view.image().pixelWidth(), 30);

    // A view that goes away while it loads is simply forgotten.
    {
        // The block holds the view's owner, so the view is released before the loop runs again. No
        // expectation follows; the case passes by getting through settle.
        auto gone = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 50, 50});
        UIImageViewUrlString::setImageWithUrlString(*gone, "pic/old.png", placeholder);
    }
    kit::testing::settle();
}

TEST_F(ImageViewTest, TextWithoutHttpNamesAShippedPicture)
{
    // For a plain name the call both sets the picture and highlights the view, and it does either
    // only if the picture exists.
    struct Case {
        const char* name;
        bool exists;
    };
    for (const Case c : {Case{"image_placeholder", true}, Case{"no_such_picture", false}}) {
        SCOPED_TRACE(c.name);
        kit::ImageView view({0, 0, 50, 50});
        // Starts from a visible picture, so a null image afterwards shows that an unknown name
        // clears the view and does not leave it as it was.
        view.setImage(placeholder);
        UIImageViewUrlString::setImageWithUrlString(view, std::string_view(c.name));
        EXPECT_EQ(view.image().isNull(), !c.exists);
        EXPECT_EQ(view.isHighlighted(), c.exists);
    }
    EXPECT_TRUE(service.requests().empty());

    // An address is loaded, with nothing shown until it answers.
    kit::ImageView view({0, 0, 50, 50});
    // Again starts from a picture: this overload has no placeholder, so the old picture has to go
    // at once and the view stays empty until the answer.
    view.setImage(placeholder);
    UIImageViewUrlString::setImageWithUrlString(view, std::string_view(service.url("pic/a.png")));
    EXPECT_TRUE(view.image().isNull());
    ASSERT_TRUE(runUntil([&] { return view.image().pixelWidth() == 30; }));
}

// --- The zoom viewer ---------------------------------------------------------------------------

class ImageViewScreen : public kit::ViewController {};

class ZoomViewerTest : public KitTest {
protected:
    // Searches anew on every call and gives null when there is no viewer, which is how the opening
    // test sees that it was removed.
    LumoImageViewGesture* viewer() { return findOf<LumoImageViewGesture>(nullptr, false); }
};

TEST_F(ZoomViewerTest, TapOnAnImageViewOpensTheViewerAndOneTapClosesIt)
{
    auto screen = std::make_shared<ImageViewScreen>();
    show(screen, {375, 667});
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{20, 100, 100, 50});
    picture->setImage(graphics::Image::filled(graphics::Color::rgb(200, 0, 0), {200, 100}));
    screen->view()->addSubview(picture);
    UIImageViewClickAction::clickToShow(*picture);
    settle();

    ASSERT_TRUE(tap(*picture));
    advance(0.5);
    auto* shown = viewer();
    ASSERT_NE(shown, nullptr);
    // The viewer hangs in the window, not in the screen's view, and so covers the full 375 by 667.
    EXPECT_EQ(shown->superview(), window_.get());
    EXPECT_EQ(shown->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_DOUBLE_EQ(shown->alpha(), 1);
    EXPECT_TRUE(shown->imageView()->image().samePixels(picture->image()));

    tap(*shown);
    advance(0.4); // the single tap waits for a double tap to fail
    // Faded out but still in the tree, so the raw pointer can be read here. After the next advance
    // the viewer is removed and the pointer must not be used again.
    EXPECT_DOUBLE_EQ(shown->alpha(), 0);
    advance(0.6);
    EXPECT_EQ(viewer(), nullptr) << "removed once faded out";
}

TEST_F(ZoomViewerTest, PictureIsFittedToTheWidth)
{
    struct Case {
        const char* what;
        kit::Size screen;
        kit::Size picture;
        kit::Rect container;
        double contentHeight;
        bool bouncesVertically;
    };
    // The picture takes the screen's width and its height follows: 200 by 100 on 375 gives 100 *
    // 375 / 200 = 187.5, and (667 - 187.5) / 2 = 239.75 centres it. A height of 3750 starts at the
    // top and scrolls. At 668 the picture is 1 over the screen, so the container is held to 667
    // and nothing scrolls.
    const Case cases[] = {
        {"wide, centred", {375, 667}, {200, 100}, {0, 239.75, 375, 187.5}, 667, false},
        {"wide, centred", {320, 568}, {400, 300}, {0, 164, 320, 240}, 568, false},
        {"tall, from the top", {375, 667}, {100, 1000}, {0, 0, 375, 3750}, 3750, true},
        {"tall, from the top", {320, 568}, {160, 600}, {0, 0, 320, 1200}, 1200, true},
        {"1 pt over is cut", {375, 667}, {375, 668}, {0, 0, 375, 667}, 667, false},
        {"no pixels", {375, 667}, {0, 0}, {0, 333.5, 375, 0}, 667, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without pixels uses a null image; its container gets height 0 in the middle,
        // 667 / 2 = 333.5.
        const auto image = c.picture.width > 0 ? graphics::Image::filled(graphics::Color::white(), c.picture)
                                               : graphics::Image();
        auto view = LumoImageViewGesture::initWithFrame({{0, 0}, c.screen}, image);
        EXPECT_EQ(view->imageContainerView()->frame(), c.container);
        EXPECT_EQ(view->imageView()->frame(), (kit::Rect{{0, 0}, c.container.size}));
        EXPECT_EQ(view->scrollView()->contentSize(), (kit::Size{c.screen.width, c.contentHeight}));
        EXPECT_EQ(view->scrollView()->alwaysBounceVertical(), c.bouncesVertically);
        // The viewer starts transparent; it reaches alpha 1 when opened, so a viewer added by hand
        // needs its alpha set.
        EXPECT_DOUBLE_EQ(view->alpha(), 0);
    }
}

TEST_F(ZoomViewerTest, DoubleTapZoomsAroundThePointAndBackButNeverCloses)
{
    show(std::make_shared<ImageViewScreen>(), {375, 667});
    int closes = 0;
    auto view = LumoImageViewGesture::initWithFrame(
        window_->bounds(), graphics::Image::filled(graphics::Color::white(), {200, 100}));
    view->show(*window_, [&] { ++closes; });
    advance(0.5);

    doubleTap(*view);
    advance(0.5);
    // At 2.5 the 375 wide picture is 937.5 wide and its middle moves from 187.5 to 468.75. An
    // offset of 468.75 - 187.5 = 281.25 brings that middle back to the centre of the screen.
    EXPECT_DOUBLE_EQ(view->scrollView()->zoomScale(), LumoImageViewGesture::kMaximumZoomScale);
    // The middle of the picture stays in the middle of the screen.
    EXPECT_NEAR(view->scrollView()->contentOffset().x, 187.5 * 2.5 - 187.5, 0.01);
    // The zoomed height is 187.5 * 2.5 = 468.75, still below 667, so the container is centred
    // vertically and not scrolled.
    const kit::Rect container = view->imageContainerView()->frame();
    EXPECT_NEAR(container.midY(), 333.5, 0.01) << "a picture lower than the screen stays centred";

    doubleTap(*view);
    advance(0.5);
    EXPECT_DOUBLE_EQ(view->scrollView()->zoomScale(), 1);
    EXPECT_EQ(view->imageContainerView()->frame(), (kit::Rect{0, 239.75, 375, 187.5}));
    EXPECT_EQ(closes, 0) << "a double tap is no single tap";

    tap(*view);
    advance(0.4);
    // Counted after 0.4 because a single tap is held back until no second one can follow.
    EXPECT_EQ(closes, 1);
}

TEST_F(ZoomViewerTest, SingleTapWithoutClosingActionDoesNothing)
{
    show(std::make_shared<ImageViewScreen>(), {320, 568});
    // Added to the window by hand and not through show(), which is where a closing action would be
    // passed in; the tap therefore finds none.
    auto view = LumoImageViewGesture::initWithFrame(
        window_->bounds(), graphics::Image::filled(graphics::Color::white(), {100, 100}));
    view->setAlpha(1);
    window_->addSubview(view);
    tap(*view);
    advance(0.5);
    EXPECT_EQ(view->superview(), window_.get());
}

TEST_F(ZoomViewerTest, EnlargementGrowsToTheScreenWidthAndReturnsHome)
{
    auto screen = std::make_shared<ImageViewScreen>();
    show(screen, {320, 568});
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{20, 100, 100, 50});
    picture->setImage(graphics::Image::filled(graphics::Color::rgb(0, 200, 0), {200, 100}));
    screen->view()->addSubview(picture);
    settle();

    UIImageViewClickAction::showImage(*picture);
    advance(0.6);
    auto* enlarged = findTag(UIImageViewClickAction::kEnlargedImageTag);
    ASSERT_NE(enlarged, nullptr);
    // The 2 to 1 picture becomes 320 by 160 and sits at (568 - 160) / 2 = 204.
    EXPECT_EQ(enlarged->frame(), (kit::Rect{0, (568 - 160) / 2.0, 320, 160}));
    // The original is hidden while its enlargement is up, so closing has to bring its alpha back,
    // as checked below.
    EXPECT_DOUBLE_EQ(picture->alpha(), 0);

    // The tap goes to the enlarged picture's parent, the backdrop, which is also what must
    // disappear.
    tap(*enlarged->superview());
    advance(0.4);
    EXPECT_DOUBLE_EQ(picture->alpha(), 1);
    EXPECT_EQ(findTag(UIImageViewClickAction::kEnlargedImageTag), nullptr) << "the backdrop is gone";
}

// --- The progress bar --------------------------------------------------------------------------

TEST(LumoProgressViewTest, ProgressStaysWithinZeroAndOne)
{
    struct Case {
        double set;
        double progress;
    };
    // Values outside 0 to 1 are brought to the nearer end. The bar's width follows the corrected
    // value: 0.25 gives 200 * 0.25 = 50, while 1.5 gives 200 and not 300. The track keeps its full
    // width throughout.
    const Case cases[] = {
        {0.25, 0.25},
        {1.5, 1},
        {-0.2, 0},
        {0, 0},
        // Undefined progress counts as done rather than leaving a bar without a width.
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        LumoProgressView bar({0, 0, 200, 10});
        bar.setProgress(c.set);
        EXPECT_DOUBLE_EQ(bar.progress(), c.progress);
        EXPECT_EQ(bar.progressImageView()->frame(), (kit::Rect{0, 0, 200 * c.progress, 10}));
        EXPECT_EQ(bar.trackImageView()->frame(), (kit::Rect{0, 0, 200, 10}));
    }
}

TEST(LumoProgressViewTest, ArcEdgeRoundsBothPicturesByHalfTheHeight)
{
    LumoProgressView bar({0, 0, 200, 10});
    // Turned off first, so the radius of 5 below, half the height of 10, comes from the call and
    // not from a starting value.
    bar.setArceEdge(false);
    EXPECT_DOUBLE_EQ(bar.trackImageView()->layer().cornerRadius(), 0);
    bar.setArceEdge(true);
    for (const auto& view : {bar.trackImageView(), bar.progressImageView()}) {
        EXPECT_DOUBLE_EQ(view->layer().cornerRadius(), 5);
        EXPECT_TRUE(view->layer().masksToBounds());
    }
}

} // namespace
