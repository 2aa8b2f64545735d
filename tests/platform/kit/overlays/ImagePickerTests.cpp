/*
 * Drives the image picker through a presenting screen, an in-memory source and a recording
 * delegate, and checks what the delegate is told about picks, captures and cancels. The fixture
 * installs the source before a picker is created, because creation gives null when the source
 * refuses the type or there is no source. Source and picker both answer through the main loop, so
 * a test settles the loop before it looks at items or results. A pick leaves the picker presented,
 * and the test then dismisses it or picks again, while a cancel is dismissed by the delegate.
 */
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const graphics::Color kColors[] = {graphics::Color::rgb(255, 0, 0), graphics::Color::rgb(0, 255, 0),
    graphics::Color::rgb(0, 0, 255), graphics::Color::rgb(255, 255, 0), graphics::Color::rgb(0, 255, 255),
    graphics::Color::rgb(255, 0, 255)};

// A source filled by the test: items of one colour each (80 x 60, the thumbnail a square),
// answered on the main loop; sources listed as unavailable are refused.
class TestSource : public ImagePickerSource {
public:
    std::set<ImagePickerSourceType> unavailable;
    std::vector<ImagePickerItem> items;
    // Copied when a capture is requested, so a test sets it before that request, not necessarily
    // before presenting. Left empty, the capture completes but yields no pick.
    graphics::Image cameraPicture;
    // Requests in the order they arrived, noted at once and not when the answer is delivered.
    // Tests also use it to prove that nothing was requested.
    std::vector<std::string> calls;

    explicit TestSource(std::size_t count = 3)
    {
        // The modulo keeps the index inside the six colours, so item 6 would take the colour of
        // item 0 again.
        for (std::size_t i = 0; i < count; ++i)
            items.push_back({"item-" + std::to_string(i), MediaTypes::Image, graphics::Image::filled(kColors[i % 6], {20, 20}),
                graphics::Image::filled(kColors[i % 6], {80, 60})});
    }

    bool isSourceTypeAvailable(ImagePickerSourceType type) override { return !unavailable.count(type); }
    void loadItems(ImagePickerSourceType type, std::function<void(std::vector<ImagePickerItem>)> completion) override
    {
        calls.push_back("load " + std::to_string(int(type)));
        // The lambda holds its own copy of the items, so changing the source after the request
        // does not alter an answer already queued.
        foundation::RunLoop::main().post([items = items, completion = std::move(completion)] { completion(items); });
    }
    void capturePicture(std::function<void(graphics::Image)> completion) override
    {
        calls.push_back("capture");
        foundation::RunLoop::main().post([picture = cameraPicture, completion = std::move(completion)] { completion(picture); });
    }
};

// Hears the picker, and dismisses it as the screens of the system do.
class Delegate : public ImagePickerControllerDelegate {
public:
    std::vector<ImagePickerMediaInfo> picked;
    int cancels = 0;

    // Keeps the picker on screen, so one presentation can serve several picks; a test that wants a
    // new picker dismisses this one itself.
    void didFinishPickingMedia(ImagePickerController&, const ImagePickerMediaInfo& info) override { picked.push_back(info); }
    void didCancel(ImagePickerController& picker) override
    {
        ++cancels;
        // Without this call the picker would stay up after a cancel, and the cancel test's check
        // that nothing is presented would fail.
        picker.dismissViewController(false);
    }
};

// Samples the middle pixel, (40, 30) for a picture of 80 by 60 pixels. The picture must not be
// empty, since there would be no pixel to read.
graphics::Color colorOf(const graphics::Image& image) { return image.pixelAt(image.pixelWidth() / 2, image.pixelHeight() / 2); }

class ImagePickerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The source is set through a static call and is not tied to one fixture. Installing a
        // fresh one for each test also replaces the null source that one of the tests leaves
        // behind.
        ImagePickerController::setSource(source_);
        screen_ = std::make_shared<ViewController>();
        show(screen_);
    }

    // A picker of the source presented from the screen, without animation.
    std::shared_ptr<ImagePickerController> present(ImagePickerSourceType type, bool allowsEditing = false)
    {
        auto picker = ImagePickerController::create(type);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer; the failure is recorded here and null is handed to the caller.
        EXPECT_TRUE(picker);
        if (!picker)
            return nullptr;
        picker->setAllowsEditing(allowsEditing);
        picker->setDelegate(delegate_);
        screen_->presentViewController(picker, false);
        // Runs the queued answer of the source, so that the picker already has its items when the
        // caller gets it.
        settle();
        return picker;
    }

    std::shared_ptr<TestSource> source_ = std::make_shared<TestSource>();
    std::shared_ptr<Delegate> delegate_ = std::make_shared<Delegate>();
    std::shared_ptr<ViewController> screen_;
};

TEST_F(ImagePickerTest, APickReachesTheDelegateWithTheOriginalAndEditedPicture)
{
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        // The delegate is shared by both passes, so the first pick has to go before the second
        // pass counts exactly one.
        delegate_->picked.clear();
        auto picker = present(ImagePickerSourceType::PhotoLibrary, editing);
        ASSERT_TRUE(picker);
        EXPECT_EQ(screen_->presentedViewController(), picker);
        EXPECT_EQ(imagePicker(), picker.get());
        EXPECT_EQ(picker->items().size(), 3u);

        ASSERT_TRUE(pickImage(2));
        ASSERT_EQ(delegate_->picked.size(), 1u);
        const auto& info = delegate_->picked[0];
        EXPECT_EQ(info.mediaType, MediaTypes::Image);
        EXPECT_EQ(info.referenceURL, "item-2");
        EXPECT_EQ(colorOf(info.originalImage), kColors[2]);
        EXPECT_EQ(info.originalImage.size(), (graphics::Size{80, 60}));
        if (editing) {
            // The centred square of the original.
            EXPECT_EQ(info.cropRect, (Rect{10, 0, 60, 60}));
            // The shorter side, 60, sets the square; the remaining 80 - 60 = 20 points are split
            // evenly, which gives the x offset of 10.
            EXPECT_EQ(info.editedImage.size(), (graphics::Size{60, 60}));
            EXPECT_EQ(colorOf(info.editedImage), kColors[2]);
        } else {
            // With editing off there is no edited picture at all, not a copy of the original.
            EXPECT_TRUE(info.editedImage.isNull());
        }
        // Picking does not dismiss; the delegate does.
        EXPECT_EQ(screen_->presentedViewController(), picker);
        screen_->dismissViewController(false);
        settle();
    }
}

TEST_F(ImagePickerTest, TheDelegateHearsOnTheMainLoopAfterTheTap)
{
    auto picker = present(ImagePickerSourceType::PhotoLibrary);
    picker->pickItem(0);
    // Both calls are made before the loop runs, so the checks below show that neither calls the
    // delegate directly and that the later cancel does not swallow the pick.
    picker->cancel();
    EXPECT_THAT(delegate_->picked, IsEmpty());
    EXPECT_EQ(delegate_->cancels, 0);
    settle();
    EXPECT_EQ(delegate_->picked.size(), 1u);
    EXPECT_EQ(delegate_->cancels, 1);
    // Items that do not exist pick nothing.
    picker = present(ImagePickerSourceType::PhotoLibrary);
    // Three items make 0 to 2 the valid indices, so these two calls try the first index past the
    // end and one below the start.
    picker->pickItem(3);
    picker->pickItem(-1);
    settle();
    EXPECT_FALSE(pickImage(3));
    // The single pick is the one from the first half of the test.
    EXPECT_EQ(delegate_->picked.size(), 1u);
}

TEST_F(ImagePickerTest, CancelReachesTheDelegate)
{
    for (const auto type : {ImagePickerSourceType::SavedPhotosAlbum, ImagePickerSourceType::Camera}) {
        SCOPED_TRACE(int(type));
        delegate_->cancels = 0;
        ASSERT_TRUE(present(type));
        ASSERT_TRUE(cancelImagePicker());
        EXPECT_EQ(delegate_->cancels, 1);
        EXPECT_THAT(delegate_->picked, IsEmpty());
        EXPECT_FALSE(screen_->presentedViewController());
        EXPECT_FALSE(imagePicker());
        // The first cancel made the delegate dismiss the picker, so a second one finds no picker
        // and reports false.
        EXPECT_FALSE(cancelImagePicker());
    }
}

TEST_F(ImagePickerTest, TheCameraGivesTheCapturedPicture)
{
    source_->cameraPicture = graphics::Image::filled(kColors[4], {40, 40});
    auto picker = present(ImagePickerSourceType::Camera, true);
    EXPECT_TRUE(picker->isNavigationBarHidden());
    ASSERT_TRUE(pickImage());
    ASSERT_EQ(delegate_->picked.size(), 1u);
    EXPECT_EQ(colorOf(delegate_->picked[0].originalImage), kColors[4]);
    // The captured picture is already square, so the centred crop keeps its full 40 by 40 size.
    EXPECT_EQ(delegate_->picked[0].editedImage.size(), (graphics::Size{40, 40}));
    EXPECT_TRUE(delegate_->picked[0].referenceURL.empty());
    // A camera picker never asks for the library's items; the capture is its only request.
    EXPECT_THAT(source_->calls, ElementsAre("capture"));

    // A camera that gives nothing picks nothing.
    source_->cameraPicture = {};
    // True here means that a capture could be triggered, not that a picture came back; the count
    // of picks, still 1, shows that nothing was delivered.
    ASSERT_TRUE(pickImage());
    EXPECT_EQ(delegate_->picked.size(), 1u);
}

TEST_F(ImagePickerTest, AnUnavailableSourceIsReportedAndPresentsNothing)
{
    source_->unavailable = {ImagePickerSourceType::Camera};
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_THAT(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::Camera), IsEmpty());
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
    EXPECT_THAT(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::PhotoLibrary),
        ElementsAre(MediaTypes::Image, MediaTypes::Movie));

    auto picker = ImagePickerController::create(ImagePickerSourceType::Camera);
    EXPECT_FALSE(picker);
    // Presenting the null picker must leave the screen as it was, so a caller that skips the null
    // check ends up with nothing presented.
    screen_->presentViewController(picker, false);
    settle();
    EXPECT_FALSE(screen_->presentedViewController());
    EXPECT_FALSE(pickImage());
    // The refusal comes from the availability check alone, before any items or picture are
    // requested.
    EXPECT_THAT(source_->calls, IsEmpty());

    // Without a source nothing is available.
    ImagePickerController::setSource(nullptr);
    for (const auto type : {ImagePickerSourceType::PhotoLibrary, ImagePickerSourceType::Camera,
             ImagePickerSourceType::SavedPhotosAlbum})
        EXPECT_FALSE(ImagePickerController::create(type));
}

TEST_F(ImagePickerTest, TheGridShowsTheItemsOfTheMediaTypes)
{
    source_->items[1].mediaType = MediaTypes::Movie;
    struct Case {
        std::vector<std::string> mediaTypes;
        std::vector<std::string> addresses;
    };
    // The second case asks for Video and still finds item-1, which is marked Movie, so the filter
    // is more than a comparison of equal type strings.
    const Case cases[] = {
        {{MediaTypes::Image}, {"item-0", "item-2"}},
        {{MediaTypes::Video}, {"item-1"}},
        {{MediaTypes::Image, MediaTypes::Movie}, {"item-0", "item-1", "item-2"}},
    };
    for (const auto& c : cases) {
        auto picker = ImagePickerController::create(ImagePickerSourceType::PhotoLibrary);
        // Set before presenting, which is why the picker is built here and not by the fixture's
        // helper, which presents at once.
        picker->setMediaTypes(c.mediaTypes);
        screen_->presentViewController(picker, false);
        settle();
        std::vector<std::string> addresses;
        for (const auto& item : picker->items())
            addresses.push_back(item.address);
        EXPECT_EQ(addresses, c.addresses);
        // The grid has to count the filtered items, not the three that the source delivered.
        EXPECT_EQ(picker->gridView()->numberOfItems(0), long(c.addresses.size()));
        screen_->dismissViewController(false);
        settle();
    }
}

TEST_F(ImagePickerTest, RendersThePickerWithItsGrid)
{
    // Borrows the items of a temporary source of six, enough to fill one row of four and start a
    // second.
    source_->items = TestSource(6).items;
    auto picker = present(ImagePickerSourceType::PhotoLibrary);
    const auto cells = findAllOf<CollectionViewCell>(picker->view().get());
    ASSERT_EQ(cells.size(), 6u);
    // Four to a row, each square.
    for (auto* cell : cells) {
        // On a screen 375 points wide this is 372 / 4 = 93 points for each cell.
        EXPECT_DOUBLE_EQ(cell->frame().width(), (375 - 3) / 4.0);
        EXPECT_DOUBLE_EQ(cell->frame().height(), cell->frame().width());
    }
    EXPECT_TRUE(findText(ImagePickerController::kLibraryTitle, picker->view().get()));
    const auto file = home() / "picker.png";
    ASSERT_TRUE(snapshot(file));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

} // namespace
