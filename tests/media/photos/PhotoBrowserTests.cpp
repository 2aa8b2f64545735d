// The photo browser: what each kind of picture becomes, paging (the last page shifted to show
// whole, the page after swipes over many pictures), deleting, zooming by double taps and closing.
#include "media/photos/LumoPhotoBrowserViewController.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/devices/photos/PhotoLibrary.h"

#include "platform/kit/Application.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Tests the full-screen photo browser as a screen that presents it would use it. An owner object
// serves as both data source and delegate: the browser asks it for the count and the photos, and
// reports page changes and deletes, which the owner logs and applies to its own list. The fixture
// opens the browser over a plain screen, and its helpers find the page on display and compare its
// picture by pixels. Gestures are followed by a step of the clock where an animation or a closing
// has to finish before the state is read.
class Opener : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Owns the pictures, as the posting screen does: drops one when the browser deletes it.
class Owner : public LumoPhotoBrowserViewControllerDataSource, public LumoPhotoBrowserViewControllerDelegate {
public:
    // Read from the live list, so after a delete the browser gets the smaller count the next time
    // it asks.
    long numberOfPhotosInPickerBrowser(LumoPhotoBrowserViewController&) override { return long(pictures.size()); }
    std::shared_ptr<LumoPhotoBrowserPhoto> photoBrowserPhotoAtIndex(LumoPhotoBrowserViewController&, long index) override
    {
        // The index is not checked here; the browser must stay within the count it was given.
        return LumoPhotoBrowserPhoto::photoAnyImageObjWith(pictures[std::size_t(index)]);
    }
    void photoBrowserRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long index) override
    {
        // The index is logged as it stood before the erase, so deleting the last picture of three
        // reads "remove 2".
        log.push_back("remove " + std::to_string(index));
        pictures.erase(pictures.begin() + index);
    }
    void photoBrowserDidCurrentPage(LumoPhotoBrowserViewController&, long page) override
    {
        log.push_back("did " + std::to_string(page));
    }
    // A trap: the word would appear in the log, and the tests that compare the log exactly would
    // fail.
    void photoBrowserWillRemovePhotoAtIndex(LumoPhotoBrowserViewController&, long) override { log.push_back("never"); }

    std::vector<graphics::Image> pictures;
    std::vector<std::string> log;
};

// A picture whose colour names its index.
graphics::Image picture(std::size_t index)
{
    // Red goes up by 10 per index and stays distinct for the first 128 pictures, so pixels tell
    // which one is shown. The zoom test relies on the 600 x 800 size.
    return graphics::Image::filled(graphics::Color::rgb(double(index * 10 % 256), 100, 200), {600, 800});
}

class PhotoBrowserTest : public KitTest {
protected:
    // Opens a browser on the given page with a fresh opener, owner and log, so a test can call it
    // repeatedly. Sources, page and opening view are set before show(), as they would come too
    // late for the first layout otherwise.
    void open(std::size_t count, long page = 0, kit::Size screen = {375, 667}, bool withToView = false)
    {
        opener_ = std::make_shared<Opener>();
        show(opener_, screen);
        owner_ = std::make_shared<Owner>();
        for (std::size_t i = 0; i < count; ++i)
            owner_->pictures.push_back(picture(i));
        browser_ = std::make_shared<LumoPhotoBrowserViewController>();
        browser_->setDataSource(owner_);
        browser_->setDelegate(owner_);
        browser_->setCurrentPage(page);
        if (withToView)
            browser_->setToView(opener_->view());
        browser_->show();
        advance(1);
    }
    bool shown() const { return opener_->presentedViewController() == browser_; }
    // The page of the current picture.
    LumoPhotoBrowserScrollView* currentPageView() const
    {
        // There is no cell for an item that is not on display, hence the null result. The pointer
        // found belongs to the cell's view tree and should not be kept across a close.
        auto cell = browser_->collectionView()->cellForItem(kit::IndexPath::forItem(browser_->currentPage(), 0));
        return cell ? findOf<LumoPhotoBrowserScrollView>(cell.get()) : nullptr;
    }
    // The current picture's page in window coordinates.
    kit::Rect currentPageInWindow() const
    {
        auto* page = currentPageView();
        // Without a page this is an empty rectangle, which fails the comparison with the screen
        // instead of crashing.
        return page ? page->convertRectTo(page->bounds(), nullptr) : kit::Rect{};
    }
    // Compares pixels rather than page numbers, so a right number over a wrong picture is caught.
    bool showsPicture(std::size_t index) const
    {
        auto* page = currentPageView();
        return page && page->zoomImageView()->image().samePixels(picture(index));
    }

    std::shared_ptr<Opener> opener_;
    std::shared_ptr<Owner> owner_;
    std::shared_ptr<LumoPhotoBrowserViewController> browser_;
};

TEST_F(PhotoBrowserTest, SortsWhatAPhotoIsMadeFrom)
{
    // A picked photo of the library: its record lends the pictures of its asset.
    const auto root = home() / "library";
    std::filesystem::create_directories(root / "roll");
    std::ofstream(root / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
    auto& library = devices::PhotoLibrary::shared();
    // The library is one shared object; what other tests put into it has to go before the fixtures
    // are loaded.
    library.reset();
    library.loadFixtures(root);
    library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    std::string address;
    library.enumerateGroupsWithTypes(devices::AssetsGroupType::All,
        [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
            if (group)
                address = library.insertAsset(*group, devices::AssetType::Photo, picture(3));
        },
        nullptr);
    // The group callback writes to a local by reference and runs when the clock is stepped, so
    // this must precede the use of the address.
    advance(0);
    auto record = std::make_shared<LumoAssets>();
    library.assetForURL(address, [&](const std::shared_ptr<const devices::Asset>& asset) { record->asset = asset; }, nullptr);
    advance(0);
    // Has to stop the test here, because the next lines read through the asset.
    ASSERT_NE(record->asset, nullptr);
    record->photo = record->asset->fullScreenImage();
    auto picked = LumoPhotoBrowserPhoto::photoAnyImageObjWith(record);
    EXPECT_EQ(picked->asset(), record);
    EXPECT_TRUE(picked->photoURL().empty());
    EXPECT_TRUE(picked->thumbImage().samePixels(record->asset->thumbnail()));
    EXPECT_TRUE(picked->photoImage().samePixels(record->asset->fullScreenImage()));
    // Also shows that a page displays a library photo without being part of a window.
    LumoPhotoBrowserScrollView page({0, 0, 375, 667});
    page.setPhoto(picked);
    EXPECT_TRUE(page.zoomImageView()->image().samePixels(picture(3)));
    // Leaves the shared library empty for the tests that follow.
    library.reset();

    struct Case {
        const char* label;
        LumoPhotoBrowserPhoto::PhotoObject object;
        std::string url;
        bool image;
    };
    // An address and a plain text end up in the same field. A ready picture serves as its own
    // thumbnail, and an empty object still gives a photo, with neither address nor picture.
    const Case cases[] = {
        {"address", LumoPhotoBrowserURL{"http://pictures.example/a.png"}, "http://pictures.example/a.png", false},
        {"text", std::string("http://pictures.example/b.png"), "http://pictures.example/b.png", false},
        {"picture", graphics::Image::filled(graphics::Color::white(), {5, 5}), "", true},
        {"nothing", std::monostate{}, "", false},
    };
    for (const Case& c : cases) {
        auto photo = LumoPhotoBrowserPhoto::photoAnyImageObjWith(c.object);
        EXPECT_EQ(photo->photoURL(), c.url) << c.label;
        EXPECT_EQ(!photo->photoImage().isNull(), c.image) << c.label;
        EXPECT_EQ(!photo->thumbImage().isNull(), c.image) << c.label << ": the thumbnail falls back to the picture";
        EXPECT_EQ(photo->asset(), nullptr) << c.label;
    }
}

TEST_F(PhotoBrowserTest, ARemotePictureShowsThePlaceholderUntilItLoads)
{
    opener_ = std::make_shared<Opener>();
    show(opener_);
    auto page = std::make_shared<LumoPhotoBrowserScrollView>(kit::Rect{0, 0, 375, 667});
    // The address points at a local port where no picture is served, so the placeholder is what
    // stays to be seen.
    page->setPhoto(LumoPhotoBrowserPhoto::photoAnyImageObjWith(std::string("http://127.0.0.1:9/missing.png")));
    EXPECT_TRUE(page->zoomImageView()->image().samePixels(
        LumoBundleImage::named(LumoPhotoBrowserImageView::kPlaceholderImageName)));
    // The refused download ends before the program does.
    EXPECT_TRUE(runUntil([] { return net::ImageLoader::shared().pendingAddresses().empty(); }, 30));
}

TEST_F(PhotoBrowserTest, OnePictureNeverShiftsAndATapClosesAtPageZero)
{
    open(1, 0, {375, 667}, true);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_EQ(browser_->collectionView()->frame().origin.x, 0);
    EXPECT_EQ(currentPageInWindow(), (kit::Rect{0, 0, 375, 667}));
    // With a single page there is nowhere to go, and the view must not take the shift that the
    // last of several pages gets.
    flick(*browser_->collectionView(), {-200, 0});
    EXPECT_EQ(browser_->collectionView()->frame().origin.x, 0);

    std::vector<long> closedAt;
    // Looked up before the page number is falsified: the lookup goes by the current page and would
    // find no cell for page 3.
    auto* onlyPage = currentPageView();
    ASSERT_NE(onlyPage, nullptr);
    browser_->setCurrentPage(3); // as a stale page would be
    // The browser's own block does the closing. The replacement records the page and then calls
    // it, otherwise the browser would stay open.
    auto close = browser_->disMissBlock();
    browser_->setDisMissBlock([&, close](long page) {
        closedAt.push_back(page);
        close(page);
    });
    tap(*onlyPage);
    advance(1);
    // The stale 3 is not passed on; with one picture the page reported is 0.
    EXPECT_THAT(closedAt, ElementsAre(0));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
}

TEST_F(PhotoBrowserTest, TheLastOfSeveralPagesSitsAtMinusTwentyAndShowsWhole)
{
    struct Case {
        long page;
        double x;
    };
    // Page 4 is the last of five and gets the shift, while a middle page and the first do not. In
    // the window the current page covers the screen exactly in the three cases.
    for (const Case c : {Case{4, -20}, Case{2, 0}, Case{0, 0}}) {
        open(5, c.page);
        EXPECT_EQ(browser_->collectionView()->frame().origin.x, c.x) << "page " << c.page;
        EXPECT_EQ(currentPageInWindow(), (kit::Rect{0, 0, 375, 667})) << "page " << c.page;
        EXPECT_TRUE(showsPicture(std::size_t(c.page))) << "page " << c.page;
        EXPECT_EQ(browser_->pageCtrl()->currentPage(), c.page);
        // Closes at once, so the next round opens over a clean state.
        opener_->dismissViewController(false);
    }
}

TEST_F(PhotoBrowserTest, SwipesLandOnTheRightPage)
{
    struct Case {
        const char* label;
        std::size_t count;
        kit::Size screen;
    };
    // Twenty pictures on a narrow screen pass the view width / 20, where dividing the offset by
    // the view width instead of the page stride drifts a page ahead.
    const Case cases[] = {{"ten pictures", 10, {375, 667}}, {"twenty on a narrow screen", 20, {320, 480}}};
    // Ten pictures stay below 375 / 20 = 18.75, twenty exceed 320 / 20 = 16, so the second case
    // reaches the pages where a drift would show.
    for (const Case& c : cases) {
        open(c.count, 0, c.screen);
        std::vector<std::string> expected;
        for (std::size_t page = 1; page < c.count; ++page) {
            flick(*browser_->collectionView(), {-150, 0});
            // Stops at the first wrong page, since the swipes after it start from there.
            ASSERT_EQ(browser_->currentPage(), long(page)) << c.label;
            expected.push_back("did " + std::to_string(page));
        }
        EXPECT_EQ(browser_->collectionView()->frame().origin.x, -20) << c.label;
        EXPECT_EQ(currentPageInWindow(), (kit::Rect{{0, 0}, c.screen})) << c.label;
        EXPECT_TRUE(showsPicture(c.count - 1)) << c.label;
        EXPECT_EQ(browser_->pageCtrl()->currentPage(), long(c.count - 1)) << c.label;
        // And back to the first one.
        for (std::size_t page = c.count - 1; page-- > 0;) {
            // The loop lowers the number before its body runs: with ten pictures it begins at 9
            // and the body sees 8 down to 0, which keeps the unsigned counter from wrapping.
            flick(*browser_->collectionView(), {150, 0});
            ASSERT_EQ(browser_->currentPage(), long(page)) << c.label;
            expected.push_back("did " + std::to_string(page));
        }
        // One notice per swipe and no more: ten pictures give nine on the way out and nine on the
        // way back.
        EXPECT_THAT(owner_->log, ElementsAreArray(expected)) << c.label;
        opener_->dismissViewController(false);
    }
}

TEST_F(PhotoBrowserTest, DeletingShowsThePictureBeforeOrClosesWithTheLast)
{
    // Starts on the last page, where a delete leaves the old page number beyond the end of the
    // list.
    open(3, 2);
    tap(*browser_->deleleBtn());
    advance(1);
    EXPECT_THAT(owner_->log, ElementsAre("remove 2"));
    ASSERT_TRUE(shown());
    EXPECT_EQ(browser_->currentPage(), 1);
    EXPECT_EQ(browser_->photos().size(), 2u);
    EXPECT_EQ(browser_->pageCtrl()->numberOfPages(), 2);
    // Page 1 has become the last of two, so the shift applies to it as well.
    EXPECT_EQ(browser_->collectionView()->frame().origin.x, -20);
    EXPECT_TRUE(showsPicture(1));
    EXPECT_TRUE(isVisible(*currentPageView()));

    tap(*browser_->deleleBtn());
    // Follows the tap before it without a pause, so the second delete must already find page 0 as
    // the current one.
    tap(*browser_->deleleBtn());
    advance(1);
    EXPECT_THAT(owner_->log, ElementsAre("remove 2", "remove 1", "remove 0"));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
}

TEST_F(PhotoBrowserTest, DoubleTapsZoomInAndOutWithoutClosing)
{
    open(2, 0);
    auto* page = currentPageView();
    ASSERT_NE(page, nullptr);
    // 600 x 800 fitted into 375 x 667.
    const double fit = 375.0 / 600;
    // The smaller ratio wins: 375 / 600 = 0.625 against 667 / 800, about 0.83. The picture is then
    // 500 pt high, which leaves free space above and below it.
    EXPECT_DOUBLE_EQ(page->minimumZoomScale(), fit);
    EXPECT_DOUBLE_EQ(page->zoomScale(), fit);
    EXPECT_GT(page->firstFrame().origin.y, 0) << "a shorter picture is centred";

    doubleTap(*page);
    advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), LumoPhotoBrowserScrollView::kMaximumZoomScale);
    doubleTap(*page);
    advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), fit);
    // Zooming out has to restore the centred position too, not just the scale.
    EXPECT_EQ(page->zoomImageView()->frame().origin.y, page->firstFrame().origin.y);
    // A single tap closes the browser, so this shows that neither tap of a pair was taken for one.
    EXPECT_TRUE(shown());
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(owner_->log.empty());
}

TEST_F(PhotoBrowserTest, ATapWithoutOpeningViewClosesAnimated)
{
    // No opening view is set here, and the page is the last of two, so closing is tried from the
    // shifted position.
    open(2, 1);
    tap(*currentPageView());
    // The closing is animated; its result can be read after the clock has moved on.
    advance(1);
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
    EXPECT_FALSE(shown());
}

} // namespace
