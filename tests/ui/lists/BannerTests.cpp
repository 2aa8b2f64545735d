// The endless banner: one image without timer or scrolling, wrapping both ways, the five-second
// advance on the virtual clock and its restart after a drag, the tapped index, one timer however
// often it reloads, and a timer that neither keeps the banner alive nor outlives it.
#include "ui/lists/BannerLoopView.h"
#include "ui/views/LumoKitStyle.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"

#include <memory>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

class Screen : public kit::ViewController {};

class TapRecorder : public BannerLoopDelegate {
public:
    void didClickBannerPageAtIndex(long index) override { taps.push_back(index); }
    std::vector<long> taps;
};

class BannerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localServerConfig = std::make_shared<LumoLocalServerConfig>();
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        net::ImageLoader::shared().clear();
    }
    void TearDown() override
    {
        net::ImageLoader::shared().clear();
        KitTest::TearDown();
    }

    // Addresses of images 0 ... count - 1, in the memory cache; image i is 10 + i pixels wide.
    static std::vector<std::string> images(int count)
    {
        std::vector<std::string> urls;
        for (int i = 0; i < count; ++i) {
            urls.push_back("http://banner.invalid/" + std::to_string(i) + ".png");
            net::ImageLoader::shared().cache().storeInMemory(
                urls.back(), graphics::Image::filled(graphics::Color::white(), {10.0 + i, 10}));
        }
        return urls;
    }

    // A screen-wide banner on a screen.
    std::shared_ptr<BannerLoopView> showBanner(int count, kit::Size screen = {375, 667})
    {
        auto root = std::make_shared<Screen>();
        show(root, screen);
        auto banner = BannerLoopView::initWithImageUrls(images(count));
        root->view()->addSubview(banner);
        settle();
        return banner;
    }

    // The images of the previous, current and next page, by index.
    static std::vector<int> shown(const BannerLoopView& banner)
    {
        std::vector<int> indexes;
        for (const auto& view : banner.scrollView()->subviews())
            if (auto* image = dynamic_cast<kit::ImageView*>(view.get()))
                indexes.push_back(image->image().pixelWidth() - 10);
        return indexes;
    }

    // Long enough for the slide of an advance to end.
    static constexpr double kSlide = 0.35;
};

TEST_F(BannerTest, OneImageHasNoTimerAndDoesNotScroll)
{
    auto banner = showBanner(1);
    EXPECT_EQ(shown(*banner), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(banner->scrollView()->isScrollEnabled());
    EXPECT_EQ(banner->timer(), nullptr);
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 1);
    advance(11);
    EXPECT_EQ(banner->curPage(), 0);
    EXPECT_EQ(banner->scrollView()->contentOffset(), (kit::Point{375, 0}));

    // No images: no dots, no images, no timer.
    auto empty = BannerLoopView::initWithImageUrls({});
    EXPECT_EQ(empty->pageControl()->numberOfPages(), 0);
    EXPECT_TRUE(empty->scrollView()->subviews().empty());
    EXPECT_EQ(empty->timer(), nullptr);
}

TEST_F(BannerTest, GeometryFollowsTheScreenWidth)
{
    for (const kit::Size screen : {kit::Size{320, 568}, kit::Size{375, 667}}) {
        SCOPED_TRACE(screen.width);
        auto banner = showBanner(4, screen);
        const double height = screen.width * 0.393333;
        EXPECT_EQ(banner->frame(), (kit::Rect{0, 0, screen.width, height}));
        EXPECT_EQ(banner->scrollView()->contentSize(), (kit::Size{screen.width * 3, height}));
        EXPECT_TRUE(banner->scrollView()->isPagingEnabled());
        EXPECT_EQ(banner->pageControl()->frame(), (kit::Rect{screen.width - 84, height - 21, 84, 21}));
        EXPECT_EQ(banner->pageControl()->currentPageIndicatorTintColor(), LumoKitStyle::themeColor());
        const auto& views = banner->scrollView()->subviews();
        ASSERT_EQ(views.size(), 3u);
        EXPECT_EQ(views[2]->frame(), (kit::Rect{screen.width * 2, 0, screen.width, height}));
    }
}

TEST_F(BannerTest, WrapsBothWays)
{
    auto two = showBanner(2);
    EXPECT_EQ(shown(*two), (std::vector<int>{1, 0, 1}));

    auto banner = showBanner(3);
    EXPECT_EQ(shown(*banner), (std::vector<int>{2, 0, 1}));
    // Forward past the last image comes back to the first.
    for (long expected : {1, 2, 0}) {
        advance(5 + kSlide);
        EXPECT_EQ(banner->curPage(), expected);
        EXPECT_EQ(banner->pageControl()->currentPage(), expected);
        EXPECT_EQ(banner->scrollView()->contentOffset(), (kit::Point{375, 0}));
    }
    EXPECT_EQ(shown(*banner), (std::vector<int>{2, 0, 1}));

    // Dragging back from the first image shows the last.
    dragTo(*banner->scrollView(), {375 * 0.4, 0});
    advance(kSlide);
    EXPECT_EQ(banner->curPage(), 2);
    EXPECT_EQ(shown(*banner), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(banner->pageControl()->currentPage(), 2);
}

TEST_F(BannerTest, AdvancesEveryFiveSecondsAndADragRestartsTheCount)
{
    auto banner = showBanner(4);
    advance(4.9);
    EXPECT_EQ(banner->curPage(), 0);
    advance(0.1 + kSlide);
    EXPECT_EQ(banner->curPage(), 1);

    // Two seconds into the next count, a drag to the next image: the count starts again when
    // the finger lifts.
    // The count goes on whole seconds of its timer, so the advance comes between 4 and 5
    // seconds after the lift; dragTo returns once the page has settled (0.3 s after the lift).
    advance(2);
    dragTo(*banner->scrollView(), {375 * 1.6, 0});
    EXPECT_EQ(banner->curPage(), 2);
    advance(3.5);
    EXPECT_EQ(banner->curPage(), 2) << "no advance within 4 s of the drag";
    advance(1.2 + kSlide);
    EXPECT_EQ(banner->curPage(), 3);
}

TEST_F(BannerTest, TapReportsTheIndexOfTheImageShown)
{
    auto banner = showBanner(4);
    auto recorder = std::make_shared<TapRecorder>();
    banner->setDelegate(recorder);
    advance(2 * (5 + kSlide));
    ASSERT_EQ(banner->curPage(), 2);
    ASSERT_TRUE(tap(*banner->scrollView()->subviews()[1]));
    EXPECT_EQ(recorder->taps, (std::vector<long>{2}));
}

// Each reload used to start one more timer, and the timers held the banner: the banner then
// advanced once per timer and lived on after its owner let it go.
TEST_F(BannerTest, OneTimerHoweverOftenItReloadsAndNoneAfterTheBannerGoes)
{
    auto banner = showBanner(3);
    const auto first = banner->timer();
    banner->reloadData();
    banner->reloadData();
    EXPECT_FALSE(first->isValid());
    EXPECT_TRUE(banner->timer()->isValid());
    advance(5 + kSlide);
    EXPECT_EQ(banner->curPage(), 1) << "one image per five seconds";

    // Reloaded down to one image, the timer stops.
    banner->setItemArray(images(1));
    banner->reloadData();
    EXPECT_EQ(banner->timer(), nullptr);
    EXPECT_EQ(banner->curPage(), 0);

    banner->setItemArray(images(3));
    banner->reloadData();
    const auto timer = banner->timer();
    ASSERT_TRUE(timer && timer->isValid());
    std::weak_ptr<BannerLoopView> weak = banner;
    banner->removeFromSuperview();
    banner.reset();
    EXPECT_TRUE(weak.expired()) << "the timer does not keep the banner";
    EXPECT_FALSE(timer->isValid());
    advance(6);
}

} // namespace
