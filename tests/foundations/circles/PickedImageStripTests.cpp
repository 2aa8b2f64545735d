// The picked-picture stack of the editors and the picked-item grid: what they show for what is
// picked, deleting through the photo browser and through the tiles' marks, and the add controls.
#include "foundations/circles/LumoCirclesSelectedImageView.h"
#include "foundations/circles/LumoPostingSelectImageView.h"

#include "foundations/course/records/LumoCourseInfo.h"
#include "media/pickers/LumoAssets.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/ImageLoader.h"
#include "tests/ui/ScreenTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;

namespace {

// A bare white page. Stacks and grids are added to its view, and the photo browser is presented
// over the navigation controller that holds it.
class PickedHolder : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// The index sets the red channel, so the pictures differ by pixels: 0 to 5 give 0, 40, 80, 120,
// 160 and 200, and 9 wraps to 360 - 256 = 104.
graphics::Image pickedColour(int index)
{
    return graphics::Image::filled(graphics::Color::rgb(double(index * 40 % 256), 120, 200), {30, 30});
}

// The picture is 12 pixels wide, which the tests wait for as the sign that a served picture has
// arrived.
std::string pickedPng(graphics::Color color)
{
    const auto bytes = graphics::Image::filled(color, {12, 12}).pngData();
    return std::string(bytes.begin(), bytes.end());
}

// Without an address the photo gets one made from its index. Passing the same address for two
// indexes gives photos that share it but differ in pixels, which the deletion test needs.
std::shared_ptr<LumoAssets> pickedPhoto(int index, std::string address = {})
{
    auto asset = std::make_shared<LumoAssets>();
    asset->photo = pickedColour(index);
    asset->assetPropertyURL = address.empty() ? "assets-library://asset/" + std::to_string(index) : address;
    return asset;
}

// The cover is an address, so a tile with a course shows its picture only after a load, unlike a
// photo, which carries its own.
std::shared_ptr<LumoCourseInfo> pickedCourse(long long id, std::string cover)
{
    auto info = std::make_shared<LumoCourseInfo>();
    info->courseId = foundation::Number(id);
    info->smallIcon = std::move(cover);
    return info;
}

// The owner of a stack or a grid, as the editors are.
struct PickedOwner : LumoPostingSelectImageViewDelegate, LumoCirclesSelectedImageViewDelegate {
    // Both callbacks only count, so a tap is checked by how far a counter moved.
    void didClickPostSelectImageView(LumoPostingSelectImageView&, kit::Button&) override { ++addTaps; }
    void pushToImagePickerView() override { ++pickerPushes; }
    int addTaps = 0;
    int pickerPushes = 0;
};

// Each test gets a page in a 375 by 667 window and one owner that serves as delegate to both the
// stack and the grid. The helpers add their view to the page and let it settle, so a test starts
// from a finished layout.
class PickedImageStripTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        holder_ = std::make_shared<PickedHolder>();
        navigation_ = present(holder_, {375, 667});
        owner_ = std::make_shared<PickedOwner>();
        // The service of the test base answers for these two addresses; red and blue tell by one
        // pixel which of them was loaded.
        service.on("GET", "pic/red.png", testsupport::Reply::bytes(pickedPng(graphics::Color::rgb(255, 0, 0)), "image/png"));
        service.on("GET", "pic/blue.png", testsupport::Reply::bytes(pickedPng(graphics::Color::rgb(0, 0, 255)), "image/png"));
    }

    void TearDown() override
    {
        // The image loader is shared between tests, so loads still under way are waited for before
        // the base class tears down. A load that never ends fails the test here.
        EXPECT_TRUE(runUntil([] { return net::ImageLoader::shared().pendingAddresses().empty(); }, 10));
        ScreenTest::TearDown();
    }

    std::shared_ptr<LumoPostingSelectImageView> stack()
    {
        // The stack does not take the 300 by 300 it is offered but sizes itself, to 60 by 120 as
        // the first test checks. So only its origin is set afterwards.
        auto view = LumoPostingSelectImageView::initWithSize({300, 300});
        view->setFrame({20, 100, view->frame().width(), view->frame().height()});
        view->setDelegate(owner_);
        holder_->view()->addSubview(view);
        settle();
        return view;
    }

    // Null while nothing is presented or when it is another kind of controller, so the same call
    // also proves that the browser has closed.
    std::shared_ptr<LumoPhotoBrowserViewController> browser() const
    {
        return std::dynamic_pointer_cast<LumoPhotoBrowserViewController>(navigation_->presentedViewController());
    }

    static std::string badge(const LumoPostingSelectImageView& view)
    {
        return view.showImageView()->contentLabel()->text();
    }

    // The list is handed over as a shared pointer, not copied: the grid deletes from the caller's
    // own list. The counter behind deletes must outlive the grid, because the block keeps its
    // address.
    std::shared_ptr<LumoCirclesSelectedImageView> grid(
        std::shared_ptr<LumoCirclesSelectedImageView::Items> items, long limit, int* deletes = nullptr)
    {
        auto view = LumoCirclesSelectedImageView::initWithSize({375, 200});
        view->setFrame({0, 300, 375, 200});
        view->setLimiteCount(limit);
        view->setDelegate(owner_);
        view->setAssetsArray(std::move(items));
        if (deletes)
            view->setDelectBlock([deletes] { ++*deletes; });
        holder_->view()->addSubview(view);
        // Reloaded once the grid is in the page, then settled, so that the tiles can be fetched
        // and tapped.
        view->collectionView()->reloadData();
        settle();
        return view;
    }

    // Null when that place has no tile of this kind, so callers check the result before using it.
    static std::shared_ptr<LumoCirclesSelectedImageCell> tile(LumoCirclesSelectedImageView& view, long item)
    {
        return std::dynamic_pointer_cast<LumoCirclesSelectedImageCell>(
            view.collectionView()->cellForItem(kit::IndexPath::forItem(item, 0)));
    }

    std::shared_ptr<PickedHolder> holder_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<PickedOwner> owner_;
};

TEST_F(PickedImageStripTest, StackGrowsToSixAndCountsInItsBadge)
{
    auto view = stack();
    // Nothing is picked yet: the add button has the upper place and the thumbnail lies hidden in
    // the same rectangle.
    EXPECT_EQ(view->frame().size, (kit::Size{60, 120}));
    EXPECT_EQ(view->imageButton()->frame(), (kit::Rect{5, 5, 50, 50}));
    EXPECT_EQ(view->showImageView()->frame(), (kit::Rect{5, 5, 50, 50}));
    EXPECT_TRUE(view->showImageView()->isHidden());
    ASSERT_TRUE(tap(*view->imageButton()));
    EXPECT_EQ(owner_->addTaps, 1);

    // A picked photo adds its picture; a thing that is neither photo nor address is skipped.
    view->changeLayoutWithImages({pickedPhoto(0), LumoPhotoBrowserPhoto::PhotoObject(pickedColour(9)), pickedPhoto(1)});
    // Three objects were given and two were kept. The bare photo object with colour 9 is the one
    // left out.
    ASSERT_EQ(view->mutableAssets().size(), 2u);
    EXPECT_EQ(badge(*view), "2");
    EXPECT_FALSE(view->showImageView()->isHidden());
    // The thumbnail shows the picture added last.
    EXPECT_TRUE(view->showImageView()->contentImageView()->image().samePixels(pickedColour(1)));
    // The add button has moved below the thumbnail: 5 + 50 high + a gap of 10 gives y 65.
    EXPECT_EQ(view->imageButton()->frame(), (kit::Rect{5, 65, 50, 50}));
    EXPECT_FALSE(view->imageButton()->isHidden());

    // A further call adds to the list and does not replace it: 2 + 3 = 5. One more makes 6, and
    // the add button goes.
    view->changeLayoutWithImages({pickedPhoto(2), pickedPhoto(3), pickedPhoto(4)});
    EXPECT_EQ(badge(*view), "5");
    EXPECT_FALSE(view->imageButton()->isHidden());
    view->changeLayoutWithImages({pickedPhoto(5)});
    EXPECT_EQ(badge(*view), "6");
    EXPECT_TRUE(view->imageButton()->isHidden());
    EXPECT_TRUE(view->showImageView()->contentImageView()->image().samePixels(pickedColour(5)));
}

// Deleting in the browser: the add button comes back below 6, the owner hears the list each
// time, the last deletion closes the browser and the add button slides back up in 0.5 s.
TEST_F(PickedImageStripTest, StackDeletesInTheBrowser)
{
    auto view = stack();
    std::vector<std::size_t> told;
    // Set before the pictures are added, so the sizes compared at the end also show that adding
    // reports nothing.
    view->setPostImageViewRemoveImage([&](const std::vector<LumoMediaObject>& list) { told.push_back(list.size()); });
    view->changeLayoutWithImages({pickedPhoto(0), pickedPhoto(1), pickedPhoto(2), pickedPhoto(3), pickedPhoto(4), pickedPhoto(5)});
    ASSERT_TRUE(view->imageButton()->isHidden());

    ASSERT_TRUE(tap(*view->showImageView()));
    // Gives the browser time to finish appearing before it is looked up; the deletions below get
    // the same pause.
    advance(1);
    auto shown = browser();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->photos().size(), 6u);
    ASSERT_TRUE(tap(*shown->deleleBtn()));
    advance(1);
    EXPECT_EQ(view->mutableAssets().size(), 5u);
    EXPECT_EQ(badge(*view), "5");
    EXPECT_FALSE(view->imageButton()->isHidden());
    EXPECT_EQ(view->imageButton()->frame().y(), 65);

    // Four more deletions take the list from 5 to 1. The last one is done apart, because it also
    // closes the browser.
    for (int left = 4; left >= 1; --left) {
        ASSERT_TRUE(tap(*shown->deleleBtn()));
        advance(1);
    }
    // Page 0 was deleted each time: the last picture is left.
    ASSERT_EQ(view->mutableAssets().size(), 1u);
    EXPECT_TRUE(view->showImageView()->contentImageView()->image().samePixels(pickedColour(5)));
    ASSERT_TRUE(tap(*shown->deleleBtn()));
    // Checked with no time passed: the list, the thumbnail and the button's frame have their final
    // values at once, while the slide is still only under way.
    EXPECT_TRUE(view->mutableAssets().empty());
    EXPECT_TRUE(view->showImageView()->isHidden());
    EXPECT_TRUE(view->showImageView()->contentImageView()->image().isNull());
    EXPECT_EQ(view->imageButton()->frame(), (kit::Rect{5, 5, 50, 50}));
    const kit::PropertyAnimation* slide = nullptr;
    // The loop runs to the end and keeps the last match, so an earlier move of the button is
    // passed over.
    for (const auto& animation : kit::Animator::history())
        if (animation.view.lock() == view->imageButton() && animation.property == "frame")
            slide = &animation;
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration, 0.5);
    EXPECT_EQ(std::get<kit::Rect>(slide->from), (kit::Rect{5, 65, 50, 50}));
    EXPECT_EQ(std::get<kit::Rect>(slide->to), (kit::Rect{5, 5, 50, 50}));
    advance(1);
    EXPECT_EQ(browser(), nullptr);
    // One entry for each of the six deletions, the last with an empty list.
    EXPECT_THAT(told, testing::ElementsAre(5, 4, 3, 2, 1, 0));
}

TEST_F(PickedImageStripTest, StackOfAddressesShowsTheOneLeft)
{
    auto view = stack();
    const std::string red = service.url("pic/red.png");
    const std::string blue = service.url("pic/blue.png");
    view->changeLayoutWithImages({red, blue});
    // Bound once to the image view, so the later waits read whatever picture it holds by then.
    const auto& thumbnail = *view->showImageView()->contentImageView();
    ASSERT_TRUE(runUntil([&] { return thumbnail.image().pixelWidth() == 12; }));
    // Addresses follow the rule of photos: the last one given is shown.
    EXPECT_EQ(thumbnail.image().pixelAt(1, 1), graphics::Color::rgb(0, 0, 255));

    ASSERT_TRUE(tap(*view->showImageView()));
    advance(1);
    ASSERT_NE(browser(), nullptr);
    // The browser keeps the picked order, so its page 0 is the first address although the
    // thumbnail shows the second.
    EXPECT_EQ(browser()->photos()[0]->photoURL(), red);
    // The browser's delete of the second page; an index past the end is ignored.
    view->photoBrowserRemovePhotoAtIndex(*browser(), 1);
    // Only one address is left by now, and it must survive this call.
    view->photoBrowserRemovePhotoAtIndex(*browser(), 7);
    ASSERT_EQ(view->mutableAssets().size(), 1u);
    EXPECT_EQ(std::get<std::string>(view->mutableAssets()[0]), red);
    // Waits for the colour, since both served pictures are 12 wide and the width would not tell
    // the new one from the old.
    ASSERT_TRUE(runUntil([&] { return thumbnail.image().pixelAt(1, 1) == graphics::Color::rgb(255, 0, 0); }));
}

// The add tile stands after the items while they are fewer than the limit.
TEST_F(PickedImageStripTest, GridOffersTheAddTileBelowItsLimit)
{
    // A limit and a number of items, with the tiles expected for them and whether a tap on the
    // last tile asks for the picker.
    struct Case {
        long limit;
        int items;
        long tiles;
        bool pushes;
    };
    // The tiles number one more than the items, up to the limit: 2 items under limit 3 give 3
    // tiles, and 3 items also give 3. In the last case the add tile is there, yet its tap asks for
    // nothing because 5 items already show.
    const Case cases[] = {{3, 0, 1, true}, {3, 1, 2, true}, {3, 2, 3, true}, {3, 3, 3, false}, {5, 4, 5, true},
        {5, 5, 5, false}, {6, 5, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.items << " items");
        auto items = std::make_shared<LumoCirclesSelectedImageView::Items>();
        // The cases with limit 3 use courses and the others photos, so both kinds of item are
        // counted.
        for (int i = 0; i < c.items; ++i)
            items->push_back(c.limit == 3 ? std::shared_ptr<foundation::Object>(pickedCourse(i, service.url("pic/red.png")))
                                          : pickedPhoto(i));
        auto view = grid(items, c.limit);
        ASSERT_EQ(view->collectionView()->numberOfItems(0), c.tiles);
        // The owner and its counter serve all the cases, so the tap is measured as a difference.
        const int before = owner_->pickerPushes;
        auto last = tile(*view, c.tiles - 1);
        ASSERT_NE(last, nullptr);
        // Taps on item tiles do nothing; the add tile asks for the picker while at most 4 items show.
        tap(*last);
        EXPECT_EQ(owner_->pickerPushes - before, c.pushes ? 1 : 0);
        // Holds only when the last tile is the add tile: it has no item, shows the add picture and
        // carries no mark.
        if (long(c.items) < c.tiles) {
            EXPECT_EQ(last->asset(), nullptr);
            EXPECT_TRUE(last->imageView()->image().samePixels(LumoBundleImage::named("release_at")));
            EXPECT_EQ(last->deleteButton(), nullptr);
        }
        view->removeFromSuperview();
    }
}

TEST_F(PickedImageStripTest, TilesShowTheirItemWithADeleteMark)
{
    auto items = std::make_shared<LumoCirclesSelectedImageView::Items>();
    items->push_back(pickedPhoto(2));
    items->push_back(pickedCourse(7, service.url("pic/blue.png")));
    auto view = grid(items, 5);
    // Four tiles share the width left after 50 points of spacing: 325 / 4 = 81.25.
    const double side = (375.0 - 50) / 4;
    EXPECT_DOUBLE_EQ(LumoCirclesSelectedImageView::tileSide(), side);
    EXPECT_EQ(view->collectionView()->frame(), (kit::Rect{0, 0, 375, 200}));
    EXPECT_EQ(view->collectionView()->backgroundColor(), graphics::Color::rgb(249, 249, 249));
    auto first = tile(*view, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame().origin, (kit::Point{12, 12}));
    EXPECT_EQ(first->frame().size, (kit::Size{side, side}));
    EXPECT_TRUE(first->imageView()->image().samePixels(pickedColour(2)));
    ASSERT_NE(first->deleteButton(), nullptr);
    // The mark hangs over the tile's corner: it starts at x 65.25 and ends at 87.25, 6 past the
    // right edge, and begins 10 above the top.
    EXPECT_EQ(first->deleteButton()->frame(), (kit::Rect{side - 5 - 11, -10, 22, 22}));
    EXPECT_TRUE(first->deleteButton()->imageForState(kit::ControlStates::Normal).samePixels(
        LumoBundleImage::named("release_delete")));
    auto cover = tile(*view, 1);
    ASSERT_NE(cover, nullptr);
    // The photo's tile could be checked straight away, but the cover has to be loaded first.
    ASSERT_TRUE(runUntil([&] { return cover->imageView()->image().pixelWidth() == 12; }));
    EXPECT_EQ(cover->imageView()->image().pixelAt(0, 0), graphics::Color::rgb(0, 0, 255));

    // A reused tile given the add place loses its mark.
    first->setAsset(nullptr);
    EXPECT_EQ(first->deleteButton(), nullptr);
    // The list alone brings the mark back although the tile still has no item, and a null list
    // takes it away again.
    first->setImageViewArr(items);
    EXPECT_NE(first->deleteButton(), nullptr);
    first->setImageViewArr(nullptr);
    EXPECT_EQ(first->deleteButton(), nullptr);
}

// A mark deletes its own tile's item from the owner's list, even when other items share its
// picture address or cover, and the owner hears of it after the reload.
TEST_F(PickedImageStripTest, DeletingTheFirstOfThreeLeavesTheOtherTwoInOrder)
{
    const std::string cover = service.url("pic/red.png");
    struct Case {
        const char* label;
        LumoCirclesSelectedImageView::Items items;
    };
    // In the last two cases items share a cover or an address, so a deletion that searched by
    // either could take the wrong item or several.
    const Case cases[] = {
        {"pictures", {pickedPhoto(0), pickedPhoto(1), pickedPhoto(2)}},
        {"courses", {pickedCourse(1, cover), pickedCourse(2, service.url("pic/blue.png")), pickedCourse(3, cover)}},
        {"courses sharing a cover", {pickedCourse(1, cover), pickedCourse(2, cover), pickedCourse(3, cover)}},
        {"pictures of one asset", {pickedPhoto(0, "assets-library://same"), pickedPhoto(1, "assets-library://same"), pickedPhoto(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is new but the items in it are the same objects, so the results can be compared
        // with the case by pointer.
        auto items = std::make_shared<LumoCirclesSelectedImageView::Items>(c.items);
        int deletes = 0;
        // Stays -1 if the block never runs, which no count of tiles can equal.
        long countSeen = -1;
        auto view = grid(items, 3, &deletes);
        // Takes the place of the block that grid() set, and also reads the tile count at the
        // moment the owner is told.
        view->setDelectBlock([&] {
            ++deletes;
            countSeen = view->collectionView()->numberOfItems(0);
        });
        auto first = tile(*view, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->deleteButton(), nullptr);
        ASSERT_TRUE(tap(*first->deleteButton()));
        settle();
        EXPECT_EQ(deletes, 1);
        // The owner's own list lost exactly its first item; the grid shows the two and an add tile.
        ASSERT_EQ(items->size(), 2u);
        EXPECT_EQ((*items)[0], c.items[1]);
        EXPECT_EQ((*items)[1], c.items[2]);
        // Two items and the add tile make 3, the same count as three items at the limit, so the
        // assets below tell the tiles apart.
        EXPECT_EQ(countSeen, 3);
        EXPECT_EQ(tile(*view, 0)->asset(), c.items[1]);
        EXPECT_EQ(tile(*view, 1)->asset(), c.items[2]);
        EXPECT_EQ(tile(*view, 2)->asset(), nullptr);
        view->removeFromSuperview();
    }
}

} // namespace
