// Picture strips of forms and composers: where thumbnails go, what a tap reports, the
// read-only mode and the count badge.
#include "media/photos/LumoMediaScrollView.h"
#include "media/photos/LumoMixTaskShowImageView.h"
#include "media/pickers/LumoPhotoCountButton.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Tests the picture strip on two screen sizes, then its thumbnail and the count button on their
// own. The strip fixture puts a strip on a plain screen, serves six small red pictures from a fake
// service and records what the strip's callbacks report. Tests fill the strip with addresses,
// local pictures or both, then check frames, content width and taps. Addresses handed out by the
// fixture are remembered, because the teardown waits until their pictures have reached the memory
// cache.
constexpr double kSide = 75;

struct ScreenSize {
    double width;
    double height;
};

class PlainScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// The 40-pixel width is also the sign by which the placeholder test knows that the served picture
// has arrived, so the two must change together.
graphics::Image picture(graphics::Color color)
{
    graphics::BitmapContext context({40, 30});
    context.setFillColor(color);
    context.fillRect({0, 0, 40, 30});
    return context.makeImage();
}

// Left edges in the order of the strip's list, which makes a skipped slot visible as a gap.
std::vector<double> xs(const std::vector<std::shared_ptr<LumoMixTaskShowImageView>>& thumbnails)
{
    std::vector<double> result;
    for (const auto& thumbnail : thumbnails)
        result.push_back(thumbnail->frame().x());
    return result;
}

// What a strip's owner hears.
struct Taps {
    int adds = 0;
    // Kept for comparing identity; the pointers do not own the thumbnails, so a test must hold its
    // own reference to one that the strip lets go.
    std::vector<LumoMixTaskShowImageView*> deleted;
    // How many subviews were passed along with the delete at the same index of the list above.
    std::vector<std::size_t> subviewsOnDelete;
    std::vector<LumoMixTaskShowImageView*> content;
};

// Runs its tests once per screen size, since the scroll view's width depends on the screen's.
class ImageStripTest : public KitTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen_ = std::make_shared<PlainScreen>();
        show(screen_, {GetParam().width, GetParam().height});
        // The strip's height is the side of its thumbnails, so the frames expected below follow
        // from kSide.
        strip_ = LumoMediaScrollView::initWithFrame({0, 100, GetParam().width, kSide});
        screen_->view()->addSubview(strip_);
        const auto bytes = picture(graphics::Color::rgb(255, 0, 0)).pngData();
        // Serves p0.png to p5.png, which limits urls() to a count of six.
        for (int i = 0; i < 6; ++i)
            service_.on("GET", "/p" + std::to_string(i) + ".png",
                testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
        strip_->setAddImage([this](kit::Control&) { ++taps_.adds; });
        // The strip hands itself to the callback, so an owner with several strips can tell them
        // apart; the check confirms it is the right one.
        strip_->setDidSelectCancel(
            [this](LumoMixTaskShowImageView& thumbnail, const std::vector<std::shared_ptr<kit::View>>& subviews,
                LumoMediaScrollView& strip) {
                EXPECT_EQ(&strip, strip_.get());
                taps_.deleted.push_back(&thumbnail);
                taps_.subviewsOnDelete.push_back(subviews.size());
            });
        strip_->setDidSelectContent([this](LumoMixTaskShowImageView& thumbnail, LumoMediaScrollView& strip) {
            EXPECT_EQ(&strip, strip_.get());
            taps_.content.push_back(&thumbnail);
        });
        settle();
    }

    void TearDown() override
    {
        // Loads still under way when the program ends would race its exit.
        EXPECT_TRUE(runUntil([this] {
            // Polls until the remembered addresses are in the memory cache. An address that is
            // never loaded would keep this waiting until it gives up and fails the test.
            for (const auto& url : used_)
                if (net::ImageLoader::shared().cache().memoryImage(url).isNull())
                    return false;
            return true;
        }));
        KitTest::TearDown();
    }

    double width() const { return GetParam().width; }

    // Addresses of red pictures the service serves.
    std::vector<std::string> urls(std::size_t count)
    {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(service_.url("p" + std::to_string(i) + ".png"));
        // Repeated calls give the same addresses again; duplicates in used_ do no harm, as the
        // teardown merely looks them up twice.
        used_.insert(used_.end(), result.begin(), result.end());
        return result;
    }

    testsupport::FakeService service_;
    // Addresses whose pictures the teardown waits for. A test that takes an address but does not
    // load it must remove it here.
    std::vector<std::string> used_;

    std::shared_ptr<PlainScreen> screen_;
    std::shared_ptr<LumoMediaScrollView> strip_;
    Taps taps_;
};

TEST_P(ImageStripTest, StartsWithTheAddButtonAndAnEmptyScrollViewBesideIt)
{
    ASSERT_TRUE(strip_->addImageButton());
    EXPECT_EQ(strip_->addImageButton()->frame(), (kit::Rect{15, 0, kSide, kSide}));
    // The button ends at 15 + 75 = 90, and a 15 pt gap puts the scroll view at 105. On a 375 pt
    // screen it is 255 wide and ends at 360, 15 pt before the edge.
    EXPECT_EQ(strip_->scrollView()->frame(), (kit::Rect{105, 0, width() - 120, kSide}));
    EXPECT_FALSE(strip_->scrollView()->showsHorizontalScrollIndicator());
    EXPECT_THAT(strip_->images(), IsEmpty());

    ASSERT_TRUE(tap(*strip_->addImageButton()));
    EXPECT_EQ(taps_.adds, 1);
}

// The scroll view is as wide as its thumbnails up to two, then reaches to 15 pt before the
// screen's right edge; thumbnails stand at i * (h + 15).
TEST_P(ImageStripTest, RemoteThumbnailsSizeTheScrollViewByTheirCount)
{
    struct Case {
        std::size_t count;
        double scrollWidth;
    };
    // Strips are stacked 80 pt apart so they do not overlap; the fourth ends at 515, still on the
    // 568 pt screen.
    double y = 200;
    // Two thumbnails need 165 pt. Three need 255, which is exactly the room on the 375 pt screen
    // but more than the 200 pt on the 320 pt one.
    for (const Case& c : {Case{1, kSide}, Case{2, 2 * kSide + 15}, Case{3, width() - 120}, Case{5, width() - 120}}) {
        SCOPED_TRACE(c.count);
        auto strip = LumoMediaScrollView::initWithFrame({0, y, width(), kSide});
        y += 80;
        screen_->view()->addSubview(strip);
        strip->addSubviews(urls(c.count));
        EXPECT_EQ(strip->scrollView()->frame(), (kit::Rect{105, 0, c.scrollWidth, kSide}));
        const double n = static_cast<double>(c.count);
        // Gaps stand between thumbnails and not after the last: five give 5 * 75 + 4 * 15 = 435.
        EXPECT_EQ(strip->scrollView()->contentSize().width, n * kSide + (n - 1) * 15);
        ASSERT_EQ(strip->images().size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(strip->images()[i]->frame(), (kit::Rect{static_cast<double>(i) * 90, 0, kSide, kSide}));
    }
}

TEST_P(ImageStripTest, AnEmptyAddressKeepsItsSlot)
{
    auto addresses = urls(3);
    // Must come before the address is cleared, because the entry is found by its text. Left in, it
    // would make the teardown wait for a picture that no one loads.
    std::erase(used_, addresses[1]);
    addresses[1].clear();
    strip_->addSubviews(addresses);
    // The slot at 90 stays free, and the content width below still counts three slots.
    EXPECT_THAT(xs(strip_->images()), ElementsAre(0, 180));
    EXPECT_EQ(strip_->scrollView()->contentSize().width, 3 * kSide + 30);
    // The list skips the empty address, so an index into it is not a slot number: entry 1 is the
    // third address.
    EXPECT_EQ(std::get<std::string>(strip_->images()[1]->imageType()), addresses[2]);
}

TEST_P(ImageStripTest, RemoteThumbnailsShowThePlaceholderUntilThePictureArrives)
{
    strip_->addSubviewForObjects({LumoMediaObject(urls(1)[0])});
    ASSERT_EQ(strip_->images().size(), 1u);
    const auto& imageView = *strip_->images()[0]->contentImageView();
    EXPECT_TRUE(imageView.image().samePixels(LumoBundleImage::named("image_placeholder")));
    // The picture arrives later, so the test lets the load proceed until the image view has the
    // served width.
    ASSERT_TRUE(runUntil([&] { return imageView.image().pixelWidth() == 40; }));
    EXPECT_EQ(imageView.image().pixelAt(5, 5), graphics::Color::rgb(255, 0, 0));
}

// Addresses go first and local pictures after them, whatever the order in the list; local
// pictures start at 0 in an empty strip and follow 15 pt apart, and the strip scrolls to its end.
TEST_P(ImageStripTest, LocalPicturesFollowWhatTheStripHoldsAndScrollToTheEnd)
{
    const auto blue = picture(graphics::Color::rgb(0, 0, 255));
    strip_->addImages({blue, blue});
    EXPECT_THAT(xs(strip_->images()), ElementsAre(0, 90));
    EXPECT_EQ(strip_->images()[0]->contentImageView()->image().pixelAt(1, 1), graphics::Color::rgb(0, 0, 255));

    auto strip = LumoMediaScrollView::initWithFrame({0, 300, width(), kSide});
    screen_->view()->addSubview(strip);
    const auto addresses = urls(2);
    // Pictures and addresses alternate here to show the regrouping: the addresses take 0 and 90,
    // the three local pictures 180, 270 and 360.
    strip->addSubviewForObjects({LumoMediaObject(blue), LumoMediaObject(addresses[0]), LumoMediaObject(blue),
        LumoMediaObject(addresses[1]), LumoMediaObject(blue)});
    ASSERT_EQ(strip->images().size(), 5u);
    EXPECT_THAT(xs(strip->images()), ElementsAre(0, 90, 180, 270, 360));
    EXPECT_TRUE(std::holds_alternative<std::string>(strip->images()[1]->imageType()));
    EXPECT_TRUE(std::holds_alternative<graphics::Image>(strip->images()[2]->imageType()));
    const auto& scroll = *strip->scrollView();
    EXPECT_EQ(scroll.contentSize().width, 5 * kSide + 60);
    EXPECT_EQ(scroll.frame(), (kit::Rect{105, 0, width() - 120, kSide}));
    // Gives the scrolling time to finish before the offset is read.
    advance(1);
    // The farthest offset is content less visible width: 435 - 255 = 180 on the wide screen and
    // 435 - 200 = 235 on the narrow one.
    EXPECT_EQ(scroll.contentOffset().x, scroll.contentSize().width - scroll.frame().width());
}

TEST_P(ImageStripTest, CornerTapsDeleteAndOtherTapsShowTheContent)
{
    strip_->addSubviews(urls(2));
    // Holds a reference of its own, as the strip drops this thumbnail from its list on the delete
    // and the test looks at it afterwards.
    const auto first = strip_->images()[0];
    const auto second = strip_->images()[1];

    ASSERT_TRUE(tap(*second, {kSide / 2, kSide / 2}));
    // The mark covers the last 15 pt of the top edge, from x = 60. This tap lands at 59 and so
    // counts as content.
    ASSERT_TRUE(tap(*first, {kSide - 16, 5})) << "just left of the mark";
    EXPECT_THAT(taps_.content, ElementsAre(second.get(), first.get()));
    EXPECT_THAT(taps_.deleted, IsEmpty());

    ASSERT_TRUE(tap(*first, {kSide - 3, 3}));
    EXPECT_THAT(taps_.deleted, ElementsAre(first.get()));
    // The strip forgets the thumbnail; taking its view away is the owner's work.
    EXPECT_THAT(strip_->images(), ElementsAre(second));
    EXPECT_EQ(first->superview(), strip_->scrollView().get());
    // Two means the tapped thumbnail was still among the subviews when the callback ran.
    EXPECT_THAT(taps_.subviewsOnDelete, ElementsAre(2));
}

TEST_P(ImageStripTest, CompletedTurnsTheStripReadOnly)
{
    strip_->addSubviews(urls(1));
    // Passing false must leave the add button and the scroll view where they are.
    strip_->completed(false);
    EXPECT_EQ(strip_->addImageButton()->superview(), strip_.get());
    EXPECT_EQ(strip_->scrollView()->frame().x(), 105);

    strip_->completed(true);
    // Lets the change of layout run its course before the frames are compared.
    advance(0.3);
    EXPECT_EQ(strip_->addImageButton()->superview(), nullptr);
    // The scroll view takes over the button's place and reaches from 15 pt to 15 pt before the
    // other edge.
    EXPECT_EQ(strip_->scrollView()->frame(), (kit::Rect{15, 0, width() - 30, kSide}));
    const auto thumbnail = strip_->images()[0];
    EXPECT_TRUE(thumbnail->cancelImageView()->isHidden());
    EXPECT_TRUE(thumbnail->isMaxCount());

    // The same spot deleted a thumbnail in the corner test; in a read-only strip it reports the
    // content.
    ASSERT_TRUE(tap(*thumbnail, {kSide - 3, 3}));
    EXPECT_THAT(taps_.deleted, IsEmpty());
    EXPECT_THAT(taps_.content, ElementsAre(thumbnail.get()));
}

INSTANTIATE_TEST_SUITE_P(Screens, ImageStripTest, ::testing::Values(ScreenSize{320, 568}, ScreenSize{375, 667}),
    [](const auto& size) {
        // The whole numbers matter: std::to_string of a double gives "320.000000", and a test name
        // may not contain a dot.
        return std::to_string(static_cast<int>(size.param.width)) + "x" +
            std::to_string(static_cast<int>(size.param.height));
    });

// Notes both kinds of report in one list, so a test sees their order and also a report that should
// not have come.
class Recorder : public LumoMixTaskShowImageViewDelegate {
public:
    void didSelectCancelImageForObject(LumoMixTaskShowImageView&) override { calls.push_back("delete"); }
    void didSelectContentImageForObject(LumoMixTaskShowImageView&) override { calls.push_back("content"); }
    std::vector<std::string> calls;
};

class ThumbnailTest : public KitTest { };

TEST_F(ThumbnailTest, TheMixTypeChoosesMarkOverlayOrBadge)
{
    struct Case {
        unsigned type;
        bool mark;
        const char* overlay;
        bool badge;
    };
    // Type 3 puts the badge where the others have the delete mark. Type 7 stands for an unknown
    // value and gets the plain form of type 0.
    const Case cases[] = {{0, true, nullptr, false}, {1, true, "play", false}, {2, true, "time", false},
        {3, false, nullptr, true}, {7, true, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto view = LumoMixTaskShowImageView::initWithSize({60, 60}, c.type);
        EXPECT_EQ(view->contentImageView()->frame(), (kit::Rect{0, 0, 60, 60}));
        EXPECT_EQ(view->contentImageView()->contentMode(), kit::ContentMode::ScaleAspectFill);
        EXPECT_EQ(view->cancelImageView() != nullptr, c.mark);
        if (c.mark) {
            // The mark sits flush in the top right corner, 60 - 15 = 45, and half its side as
            // radius makes it a circle.
            EXPECT_EQ(view->cancelImageView()->frame(), (kit::Rect{45, 0, 15, 15}));
            EXPECT_EQ(view->cancelImageView()->layer().cornerRadius(), 7.5);
        }
        EXPECT_EQ(view->topImageView() != nullptr, c.overlay != nullptr);
        if (c.overlay) {
            EXPECT_EQ(view->topImageView()->frame(), view->bounds());
            EXPECT_TRUE(view->topImageView()->image().samePixels(LumoBundleImage::named(c.overlay)));
        }
        EXPECT_EQ(view->contentLabel() != nullptr, c.badge);
        if (c.badge) {
            EXPECT_EQ(view->contentLabel()->frame(), (kit::Rect{45, 0, 15, 15}));
            EXPECT_EQ(view->contentLabel()->backgroundColor(), graphics::Color::rgb(235, 85, 89));
        }
    }
}

TEST_F(ThumbnailTest, ACountThumbnailNeverReportsADelete)
{
    auto screen = std::make_shared<PlainScreen>();
    show(screen, {320, 568});
    const auto view = LumoMixTaskShowImageView::initWithFrame({20, 100, 60, 60}, LumoMixTaskShowImageView::kTypeCount);
    screen->view()->addSubview(view);
    auto recorder = std::make_shared<Recorder>();
    view->setDelegate(recorder);
    // The point lies on the badge, which covers x from 45 to 60 and y from 0 to 15, where other
    // types have their delete mark.
    ASSERT_TRUE(tap(*view, {57, 3}));
    EXPECT_THAT(recorder->calls, ElementsAre("content"));
}

TEST_F(ThumbnailTest, CountButtonShowsItsBadgeOnlyForACount)
{
    const auto button = LumoPhotoCountButton::initWithSize({30, 30}, "");
    // Centred on the button's right edge, 30 - 15 / 2 = 22.5, and standing 7 pt above its top.
    EXPECT_EQ(button->label()->frame(), (kit::Rect{22.5, -7, 15, 15}));
    EXPECT_EQ(button->label()->backgroundColor(), graphics::Color::rgb(248, 132, 27));
    EXPECT_TRUE(button->label()->isHidden());
    EXPECT_FALSE(LumoPhotoCountButton::initWithSize({30, 30}, "2")->label()->isHidden());

    struct Case {
        const char* count;
        bool hidden;
    };
    // One button goes through the counts in turn, switching between shown and hidden at each step,
    // so a state left over from the call before would be noticed.
    for (const Case& c : {Case{"1", false}, Case{"0", true}, Case{"12", false}, Case{"", true}}) {
        SCOPED_TRACE(c.count);
        button->setCountString(c.count);
        EXPECT_EQ(button->label()->isHidden(), c.hidden);
        // The text is stored even while the badge is hidden.
        EXPECT_EQ(button->label()->text(), c.count);
    }
}

} // namespace
