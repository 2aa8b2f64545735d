// The picture strip of topics and comments: the grid's shape for every count it holds, the vote
// picture, the scrolling row, taps into the photo browser, and square crops of what downloads.
#include "foundations/circles/LumoCirclesSlideImageView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoImageViewGesture.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/ImageLoader.h"
#include "tests/ui/ScreenTest.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace kit::testing;

namespace {

const graphics::Color kStripRed = graphics::Color::rgb(255, 0, 0);
const graphics::Color kStripGreen = graphics::Color::rgb(0, 255, 0);
const graphics::Color kStripBlue = graphics::Color::rgb(0, 0, 255);

class StripHolder : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Three bands of red, green and blue, side by side when wide, one above the other when tall:
// its centred square is the green band.
std::string bandsPng(int band, bool wide)
{
    const int width = wide ? 3 * band : band;
    const int height = wide ? band : 3 * band;
    graphics::BitmapContext context({double(width), double(height)}, 1);
    const graphics::Color colours[] = {kStripRed, kStripGreen, kStripBlue};
    for (int i = 0; i < 3; ++i) {
        context.setFillColor(colours[i]);
        const double offset = double(i * band);
        context.fillRect(wide ? kit::Rect{offset, 0, double(band), double(band)}
                              : kit::Rect{0, offset, double(band), double(band)});
    }
    const auto bytes = context.makeImage().pngData();
    return std::string(bytes.begin(), bytes.end());
}

class CirclesImageStripTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        holder_ = std::make_shared<StripHolder>();
        navigation_ = present(holder_, {375, 667});
        for (int i = 0; i < 16; ++i)
            service.on("GET", "pic/" + std::to_string(i) + ".png",
                testsupport::Reply::bytes(bandsPng(20 + i, i % 2 == 0), "image/png"));
    }

    void TearDown() override
    {
        // Downloads still under way when the program ends would race its exit.
        EXPECT_TRUE(runUntil([] { return net::ImageLoader::shared().pendingAddresses().empty(); }, 10));
        ScreenTest::TearDown();
    }

    std::vector<std::string> addresses(std::size_t count) const
    {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(service.url("pic/" + std::to_string(i % 16) + ".png"));
        return result;
    }

    std::shared_ptr<LumoCirclesSlideImageView> grid(const std::vector<std::string>& urls, double width)
    {
        auto strip = LumoCirclesSlideImageView::init();
        strip->setFrame({10, 100, 0, 0});
        holder_->view()->addSubview(strip);
        strip->setPicPathStringsArray(urls, width);
        settle();
        return strip;
    }

    static std::vector<kit::Button*> shownButtons(const LumoCirclesSlideImageView& strip)
    {
        std::vector<kit::Button*> shown;
        for (const auto& button : strip.imageViewsArray())
            if (!button->isHidden())
                shown.push_back(button.get());
        return shown;
    }

    // The photo browser the strip presented, or null.
    std::shared_ptr<LumoPhotoBrowserViewController> browser() const
    {
        return std::dynamic_pointer_cast<LumoPhotoBrowserViewController>(navigation_->presentedViewController());
    }

    bool downloaded(const kit::Button& button) const
    {
        const auto image = button.imageForState(kit::ControlStates::Normal);
        return !image.isNull() && !image.samePixels(LumoBundleImage::named("image_placeholder"));
    }

    std::shared_ptr<StripHolder> holder_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// The grid by count at two widths: per row, rows, the strip's size, and where the last
// thumbnail stands. Beyond 15 addresses the grid shows the first 15 in its 15 buttons.
TEST_F(CirclesImageStripTest, GridShapeForEveryCount)
{
    struct Case {
        std::size_t count;
        long perRow;
        long rows;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2}, {7, 3, 3},
        {8, 3, 3}, {9, 3, 3}, {10, 3, 4}, {11, 3, 4}, {12, 3, 4}, {13, 3, 5}, {14, 3, 5}, {15, 3, 5}, {16, 3, 5},
        {20, 3, 5}};
    for (const double width : {265.0, 210.0}) {
        const double side = width / 3 - 5;
        auto strip = LumoCirclesSlideImageView::init();
        holder_->view()->addSubview(strip);
        ASSERT_EQ(strip->imageViewsArray().size(), 15u);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", " << c.count << " pictures");
            const auto urls = addresses(c.count);
            strip->setPicPathStringsArray(urls, width);
            const std::size_t shown = std::min<std::size_t>(c.count, 15);
            if (c.count <= 15)
                EXPECT_EQ(LumoCirclesSlideImageView::perRowItemCountForPicPathArray(urls), c.perRow);
            EXPECT_EQ(strip->imageUrls(), urls);
            ASSERT_EQ(shownButtons(*strip).size(), shown);
            if (c.count == 0) {
                EXPECT_EQ(strip->frame().height(), 0);
                continue;
            }
            EXPECT_DOUBLE_EQ(strip->frame().width(), side * double(c.perRow) + double(c.perRow - 1) * 5);
            EXPECT_DOUBLE_EQ(strip->frame().height(), side * double(c.rows) + double(c.rows - 1) * 5);
            const auto last = long(shown) - 1;
            const kit::Rect frame = strip->imageViewsArray()[std::size_t(last)]->frame();
            EXPECT_DOUBLE_EQ(frame.x(), double(last % c.perRow) * (side + 5));
            EXPECT_DOUBLE_EQ(frame.y(), double(last / c.perRow) * (side + 5));
            EXPECT_DOUBLE_EQ(frame.width(), side);
            EXPECT_DOUBLE_EQ(frame.height(), side);
            // The strip holds every thumbnail it shows.
            EXPECT_LE(frame.maxX(), strip->frame().width() + 1e-9);
            EXPECT_LE(frame.maxY(), strip->frame().height() + 1e-9);
        }
    }
}

TEST_F(CirclesImageStripTest, ANewListHidesTheButtonsItDoesNotUse)
{
    auto strip = grid(addresses(6), 265);
    ASSERT_EQ(shownButtons(*strip).size(), 6u);
    strip->setPicPathStringsArray(addresses(2), 265);
    const auto shown = shownButtons(*strip);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->tag(), 0);
    EXPECT_EQ(shown[1]->tag(), 1);
    EXPECT_DOUBLE_EQ(shown[1]->frame().x(), 265.0 / 3 - 5 + 5);
}

// Tapping the third thumbnail opens the browser on every picture of the list at the third.
TEST_F(CirclesImageStripTest, ATapOpensTheBrowserOnAllPicturesAtTheTappedOne)
{
    const auto urls = addresses(5);
    auto strip = grid(urls, 265);
    ASSERT_TRUE(tap(*strip->imageViewsArray()[2]));
    advance(1);
    auto shown = browser();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentPage(), 2);
    ASSERT_EQ(shown->photos().size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i)
        EXPECT_EQ(shown->photos()[i]->photoURL(), urls[i]);
}

TEST_F(CirclesImageStripTest, VotePicture)
{
    auto vote = std::make_shared<LumoDiscussSubjectInfo>();
    vote->circlesType = 2;

    // Without a picture: "bg_vote", and a tap does nothing.
    auto plain = LumoCirclesSlideImageView::init();
    plain->setFrame({0, 400, 345, 150});
    holder_->view()->addSubview(plain);
    plain->picPathStringsArray(addresses(3), vote, 265);
    settle();
    ASSERT_EQ(shownButtons(*plain).size(), 1u);
    const auto& button = *plain->imageViewsArray()[0];
    EXPECT_EQ(button.frame(), (kit::Rect{0, 0, 375 - 30, 150}));
    EXPECT_TRUE(button.imageForState(kit::ControlStates::Normal).samePixels(LumoBundleImage::named("bg_vote")));
    EXPECT_EQ(button.imageView()->contentMode(), kit::ContentMode::ScaleAspectFill);
    tap(*plain->imageViewsArray()[0]);
    advance(1);
    EXPECT_EQ(browser(), nullptr);
    EXPECT_EQ(findOf<LumoImageViewGesture>(window_.get()), nullptr);

    // With one: the placeholder, then the picture, kept as imageDownload; a tap shows it full screen.
    vote->imgURL = service.url("pic/1.png");
    auto strip = LumoCirclesSlideImageView::init();
    strip->setFrame({0, 200, 345, 150});
    holder_->view()->addSubview(strip);
    strip->picPathStringsArray({}, vote, 265);
    const auto& picture = *strip->imageViewsArray()[0];
    EXPECT_TRUE(picture.imageForState(kit::ControlStates::Normal).samePixels(LumoBundleImage::named("image_placeholder")));
    ASSERT_TRUE(runUntil([&] { return !strip->imageDownload().isNull(); }));
    EXPECT_EQ(strip->imageDownload().pixelWidth(), 21);
    EXPECT_EQ(strip->imageDownload().pixelHeight(), 63);
    ASSERT_TRUE(tap(*strip->imageViewsArray()[0]));
    advance(1);
    auto* viewer = findOf<LumoImageViewGesture>(window_.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->imageView()->image().samePixels(strip->imageDownload()));

    // Other types show nothing.
    auto other = LumoCirclesSlideImageView::init();
    vote->circlesType = 3;
    other->picPathStringsArray(addresses(3), vote, 265);
    EXPECT_TRUE(shownButtons(*other).empty());
}

// A 100 x 80 scrolling strip: 80 pt thumbnails 10 pt apart below a 10 pt band; each shows the
// centred square of its picture, not a corner of it; the flag turns its taps off.
TEST_F(CirclesImageStripTest, ScrollingRow)
{
    const auto urls = addresses(3);
    auto strip = LumoCirclesSlideImageView::initWithSize({100, 80}, urls);
    strip->setFrame({0, 300, 100, 80});
    holder_->view()->addSubview(strip);
    settle();
    EXPECT_EQ(strip->frame().size, (kit::Size{100, 80}));
    const auto& scroll = *strip->scrollView();
    EXPECT_EQ(scroll.frame(), (kit::Rect{0, 10, 100, 80}));
    EXPECT_TRUE(scroll.showsHorizontalScrollIndicator());
    EXPECT_FALSE(scroll.bounces());
    EXPECT_FALSE(scroll.scrollsToTop());
    EXPECT_EQ(scroll.contentSize(), (kit::Size{10 + 3 * 90, 80}));
    ASSERT_EQ(strip->buttons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->buttons()[i]->frame(), (kit::Rect{10 + double(i) * 90, 0, 80, 80}));
        EXPECT_EQ(strip->buttons()[i]->tag(), int(i));
    }
    const auto* last = findOf<kit::ImageView>(strip->buttons()[2].get(), false);
    EXPECT_EQ(strip->imageView().get(), last);

    // Picture 2 is 66 x 22 of red, green and blue: the thumbnail shows its green 22 x 22 middle.
    ASSERT_TRUE(runUntil([&] { return strip->imageView()->image().pixelWidth() == 22; }));
    const auto& shown = strip->imageView()->image();
    EXPECT_EQ(shown.pixelHeight(), 22);
    EXPECT_EQ(shown.pixelAt(0, 0), kStripGreen);
    EXPECT_EQ(shown.pixelAt(21, 21), kStripGreen);

    strip->setImagesCanClick(false);
    for (const auto& button : strip->buttons())
        EXPECT_FALSE(button->isEnabled());
    tap(*strip->buttons()[0]);
    advance(1);
    EXPECT_EQ(browser(), nullptr);
    strip->setImagesCanClick(true);
    // The second thumbnail lies past the strip's right edge until the row scrolls.
    strip->scrollView()->setContentOffset({100, 0});
    settle();
    ASSERT_TRUE(tap(*strip->buttons()[1]));
    advance(1);
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(browser()->currentPage(), 1);
    EXPECT_EQ(browser()->photos().size(), 3u);
}

// What the screen shows: a grid of wide and tall pictures, each thumbnail its green middle.
TEST_F(CirclesImageStripTest, GridOfNonSquarePicturesShowsCentredSquares)
{
    auto strip = grid(addresses(5), 265);
    ASSERT_TRUE(runUntil([&] {
        for (auto* button : shownButtons(*strip))
            if (!downloaded(*button))
                return false;
        return true;
    }));
    settle();
    const auto path = home() / "grid.png";
    ASSERT_TRUE(snapshot(path));
    const auto screen = graphics::Image::fromFile(path);
    ASSERT_FALSE(screen.isNull());
    const double scale = screen.pixelWidth() / 375.0;
    for (auto* button : shownButtons(*strip)) {
        SCOPED_TRACE(button->tag());
        const kit::Rect frame = button->convertRectTo(button->bounds(), nullptr);
        for (const auto& [fx, fy] : {std::pair{0.1, 0.1}, {0.5, 0.5}, {0.9, 0.9}, {0.1, 0.9}, {0.9, 0.1}}) {
            const int x = int(std::lround((frame.x() + frame.width() * fx) * scale));
            const int y = int(std::lround((frame.y() + frame.height() * fy) * scale));
            EXPECT_EQ(screen.pixelAt(x, y), kStripGreen) << fx << ", " << fy;
        }
    }
}

} // namespace
