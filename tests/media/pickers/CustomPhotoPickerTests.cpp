// The custom photo picker: the limit of ten with what the opener holds, the order of the
// delivered pictures through marks and unmarks, cancel, and reused cells.
#include "media/pickers/OrvCustomPhotoViewController.h"

#include "media/photos/LumoPhotoBrowserViewController.h"

#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/reset/Devices.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstring>
#include <optional>

using namespace kit::testing;
using ::testing::ElementsAre;
using Picker = OrvCustomPhotoViewController;

namespace {

// A plain screen to present from; whether it still presents something tells the tests if the
// picker is open.
class CustomPhotoPickerOpener : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// A letter's position is both the grid item and the colour step: C is position 2, so item 2 with
// red 80.
constexpr const char* kNames = "ABCDE";

// Photo i of the saved photos is red i * 40, so a delivered picture tells which photo it was.
graphics::Image photo(int index)
{
    return graphics::Image::filled(graphics::Color::rgb(index * 40, 0, 0), {300, 200});
}

// Fills one album with five photos of known colours, opens the picker over an opener screen, and
// turns taps and deliveries into letters. A test calls open() first, since the helpers that mark
// or look up cells go through the picker it stores.
class CustomPhotoPickerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        const auto root = home() / "library";
        std::filesystem::create_directories(root / "roll");
        std::ofstream(root / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
        auto& library = devices::PhotoLibrary::shared();
        library.loadFixtures(root);
        library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        library.enumerateGroupsWithTypes(devices::AssetsGroupType::All,
            [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
                if (group)
                    for (int i = 0; i < 5; ++i)
                        library.insertAsset(*group, devices::AssetType::Photo, photo(i));
            },
            nullptr);
        advance(0);
        opener_ = std::make_shared<CustomPhotoPickerOpener>();
        show(opener_);
    }
    void TearDown() override
    {
        devices::resetAll();
        KitTest::TearDown();
    }

    // The first callback hands over a navigation controller that the caller must present itself;
    // the second receives the chosen pictures. The held count is what the opener already has and
    // is taken off the limit of ten.
    void open(long held)
    {
        Picker::signal_openAssetPhotoResourcesLibraryWithAssetType(
            0, held,
            [this](const std::shared_ptr<kit::NavigationController>& navigation) {
                navigation_ = navigation;
                opener_->presentViewController(navigation, true);
            },
            [this](const Picker::Images& images) {
                // Reads the letter back from the red value: D was painted with 3 * 40 = 120, and
                // 120 / 40 gives position 3. Rounding comes before the integer division because a
                // value just under 120 would otherwise be cut to 119 and read as C.
                std::string names;
                for (const auto& image : images)
                    names += kNames[int(std::lround(image.pixelAt(0, 0).red * 255)) / 40];
                // One string per delivery, so a delivery without pictures leaves one empty string
                // while no delivery at all leaves the list empty. The cancel test depends on that
                // difference.
                delivered_.push_back(names);
            });
        advance(1);
        // Null when the top screen is not the picker, which is why a test may assert on it before
        // marking.
        picker_ = std::dynamic_pointer_cast<Picker>(navigation_->topViewController());
    }
    // Taps the photo of a letter.
    void mark(char name)
    {
        // The letter must be one of the five names, as its offset in the string becomes the item
        // number.
        auto cell = picker_->collectionView()->cellForItem(kit::IndexPath::forItem(std::strchr(kNames, name) - kNames, 0));
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_NE(cell, nullptr) << name;
        tap(*cell);
    }
    bool marked(char name)
    {
        // A missing cell also counts as not marked.
        auto cell = std::dynamic_pointer_cast<CustomPhotosCell>(
            picker_->collectionView()->cellForItem(kit::IndexPath::forItem(std::strchr(kNames, name) - kNames, 0)));
        return cell && cell->isZoomIn();
    }
    void finish()
    {
        tapText(Picker::kFinishTitle);
        advance(1);
    }
    // Lets the limit's overlay, which takes the touches while it shows, go.
    void waitForOverlay() { advance(UIViewControllerAlertMessage::kMessageDuration + 0.5); }
    bool pickerShown() const { return opener_->presentedViewController() != nullptr; }

    std::shared_ptr<CustomPhotoPickerOpener> opener_;
    std::shared_ptr<kit::NavigationController> navigation_;
    std::shared_ptr<Picker> picker_;
    std::vector<std::string> delivered_;
};

TEST_F(CustomPhotoPickerTest, DeliversThePicturesInTappingOrderUntilAnUnmark)
{
    struct Case {
        const char* taps;
        const char* delivered;
    };
    // In "CABBB" the first three taps give CAB, the fourth drops B and rebuilds the rest as AC,
    // and the fifth appends B again, giving ACB. Finishing without a mark still delivers once,
    // with an empty list.
    const Case cases[] = {
        {"", ""},
        {"CA", "CA"},
        // An unmark rebuilds the list in grid order; a new mark is appended to it.
        {"CABB", "AC"},
        {"CABBB", "ACB"},
        {"ECAE", "AC"},
    };
    for (const Case& c : cases) {
        // The cases share one fixture and one opener, so earlier deliveries must go, and each
        // picker has to be closed before the next one is presented.
        delivered_.clear();
        open(0);
        ASSERT_NE(picker_, nullptr);
        for (const char* tap = c.taps; *tap; ++tap)
            mark(*tap);
        finish();
        EXPECT_THAT(delivered_, ElementsAre(c.delivered)) << "taps " << c.taps;
        EXPECT_FALSE(pickerShown()) << "taps " << c.taps;
    }
}

TEST_F(CustomPhotoPickerTest, HeldPicturesCountTowardsTen)
{
    // Seven held leave room for three: A, B and C bring the count to ten and D is refused.
    open(7);
    mark('A');
    mark('B');
    mark('C');
    EXPECT_TRUE(overlayTexts().empty());
    mark('D');
    EXPECT_THAT(overlayTexts(), ElementsAre(Picker::kLimitText));
    EXPECT_FALSE(marked('D'));
    waitForOverlay();
    // Unmarking is always possible, and makes room for another.
    mark('B');
    mark('D');
    EXPECT_TRUE(marked('D'));
    finish();
    // Unmarking B rebuilt the list as A, C, and D was then appended.
    EXPECT_THAT(delivered_, ElementsAre("ACD"));
}

TEST_F(CustomPhotoPickerTest, TenHeldAllowNoMark)
{
    open(10);
    mark('A');
    EXPECT_THAT(overlayTexts(), ElementsAre(Picker::kLimitText));
    EXPECT_FALSE(marked('A'));
    waitForOverlay();
    // Finishing still works with no room left and delivers an empty list.
    finish();
    EXPECT_THAT(delivered_, ElementsAre(""));
}

TEST_F(CustomPhotoPickerTest, TheGridStartsBelowTheBars)
{
    open(0);
    auto cell = picker_->collectionView()->cellForItem(kit::IndexPath::forItem(0, 0));
    ASSERT_NE(cell, nullptr);
    // Status bar 20, navigation bar 44, then the section inset; three columns of (375 - 40) / 3.
    const kit::Rect frame = cell->convertRectTo(cell->bounds(), nullptr);
    // 74 is 20 + 44 + 10, measured in the window rather than in the grid's own scrolling content.
    EXPECT_EQ(frame.origin, (kit::Point{10, 74}));
    EXPECT_DOUBLE_EQ(frame.width(), 335.0 / 3);
    EXPECT_DOUBLE_EQ(frame.height(), 335.0 / 3);
}

TEST_F(CustomPhotoPickerTest, CancelDeliversNothing)
{
    open(0);
    mark('A');
    tapText(Picker::kCancelTitle);
    advance(1);
    EXPECT_FALSE(pickerShown());
    // No delivery at all, unlike finishing with nothing marked, which hands over an empty list.
    EXPECT_TRUE(delivered_.empty());
}

TEST_F(CustomPhotoPickerTest, AReloadedCellKeepsItsPhotosMark)
{
    open(0);
    mark('B');
    // The reload may bind other cell objects to the photos, so the mark has to come from what the
    // picker remembers for B and not from the cell that was tapped.
    picker_->collectionView()->reloadData();
    settle();
    EXPECT_TRUE(marked('B'));
    EXPECT_FALSE(marked('A'));
    // A tap after the reload must still count as an unmark, not as a second mark of the same
    // photo.
    mark('B');
    EXPECT_FALSE(marked('B'));
    finish();
    EXPECT_THAT(delivered_, ElementsAre(""));
}

TEST_F(CustomPhotoPickerTest, AnEarlierDelegateStillHearsBehindTheSignal)
{
    struct Heard : OrvCustomPhotoViewControllerDelegate {
        void didSelectImage(const graphics::Image&) override {}
        void didSelectCompletionImages(const std::vector<graphics::Image>& images) override { sizes.push_back(images.size()); }
        std::vector<std::size_t> sizes;
    };
    auto heard = std::make_shared<Heard>();
    // Built by hand because the delegate has to be set before the signal is asked for, an order
    // that open() does not offer.
    auto picker = Picker::initWithALAssetType(0, 0);
    picker->setDelegate(heard);
    std::vector<std::size_t> signalled;
    picker->signal_didSelectCompletion().subscribe([&](const Picker::Images& images) { signalled.push_back(images.size()); });
    opener_->presentViewController(std::make_shared<kit::NavigationController>(picker), false);
    advance(1);
    // mark() and finish() work on the stored picker, which open() would normally have set.
    picker_ = picker;
    mark('A');
    finish();
    // Both hear the same single delivery of one picture, so subscribing to the signal does not
    // displace the delegate set earlier.
    EXPECT_THAT(heard->sizes, ElementsAre(1u));
    EXPECT_THAT(signalled, ElementsAre(1u));
}

TEST(MediaScreens, AreMadeByName)
{
    for (const char* name : {"OrvCustomPhotoViewController", "LumoPhotoBrowserViewController"}) {
        // Looks the class up by its string name and creates it, which needs the class to be
        // registered under exactly that name; renaming either class breaks this.
        const auto* cls = foundation::Class::named(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_NE(cls->create(), nullptr) << name;
    }
}

} // namespace
