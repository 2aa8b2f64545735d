// Opening pickers from a screen: which types are refused with which toast, what each picker is
// set to, and how a pick or a cancel reaches the screen's blocks.
#include "media/pickers/UIViewControllerDevice.h"
#include "media/pickers/UIViewControllerSignals.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace kit::testing;
using devices::AuthorizationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Device = UIViewControllerDevice;

namespace {

// Notes when it starts to show again, which is when a dismissal over it begins.
class Screen : public kit::ViewController {
public:
    // Gives the screen a plain white background.
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
    void viewWillAppear(bool) override
    {
        // Appearances before a test sets `log` go unrecorded, including the one from `show` in
        // SetUp.
        if (log)
            log->push_back("screen will appear");
    }
    // Not owned. The screen outlives the test body because the fixture holds it until TearDown, so
    // a test that points this at a local vector must set it back to null before returning.
    std::vector<std::string>* log = nullptr;
};

// The defaults grant everything, and a row names just what differs. `{kDenied}` refuses the
// library while the camera stays authorized and present; changing the camera's status means
// spelling out the library's first, because the members are filled in order.
struct Access {
    AuthorizationStatus library = AuthorizationStatus::Authorized;
    AuthorizationStatus camera = AuthorizationStatus::Authorized;
    bool hasCamera = true;
};

// The picker a row expects on screen; `Nothing` stands for a refusal with a toast.
enum class Shown { Nothing, LibraryPicker, VideoPicker, CameraPicker, MusicPicker };

// One row for `OpenTest`. When a picker is expected, `toast` is not read, because the test then
// demands that no overlay text is showing at all.
struct OpenCase {
    const char* label;
    unsigned type;
    Access access;
    Shown shown;
    const char* toast; // when refused
};

// Sets up the picker sources before the screen is shown, and clears them again afterwards, since
// they are static and would otherwise carry over into the next test.
class PickingTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        devices::DeviceImageSource::install();
        // One item of each kind, so a picker for any audio must list all three. Tests pick by
        // position: 0 is "Song", 1 is "Talk" and 2 is "Book".
        kit::MediaPickerController::setLibrary({{"m1", "Song", kit::MediaItemType::Music},
            {"p1", "Talk", kit::MediaItemType::Podcast}, {"b1", "Book", kit::MediaItemType::AudioBook}});
        const auto root = home() / "library";
        std::filesystem::create_directories(root / "roll");
        std::ofstream(root / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
        devices::PhotoLibrary::shared().loadFixtures(root);
        screen_ = std::make_shared<Screen>();
        show(screen_);
    }
    void TearDown() override
    {
        kit::MediaPickerController::setLibrary({});
        kit::ImagePickerController::setSource(nullptr);
        devices::resetAll();
        // The fixture lets go of its screen before the base class tears down.
        screen_.reset();
        KitTest::TearDown();
    }

    // Sets all three values at once, so nothing from an earlier call remains. `grant({})` gives
    // full access with a camera present.
    static void grant(const Access& access)
    {
        devices::PhotoLibrary::shared().setAuthorizationStatus(access.library);
        devices::Camera::shared().setAuthorizationStatus(access.camera);
        devices::Camera::shared().setAvailable(access.hasCamera);
    }

    // Opens the type and settles; whether the completion ran.
    bool open(unsigned type)
    {
        // The completion writes to this local by reference, so the method settles with
        // `advance(1)` before reading and returning it. A refused type returns false because its
        // completion does not run.
        bool completed = false;
        Device::openSystemResourcesForDeviceType(screen_, type, [&] { completed = true; });
        advance(1);
        return completed;
    }

    std::shared_ptr<Screen> screen_;
};

// Lets googletest print the label; it must be in the same namespace as `OpenCase` to be found.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.label; }

// Keeps the parameter out of `PickingTest`, so the plain tests below can use that fixture without
// a table row.
class OpenTest : public PickingTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, RefusesOrPresentsTheRightPicker)
{
    const OpenCase& c = GetParam();
    grant(c.access);
    const bool completed = open(c.type);

    auto presented = screen_->presentedViewController();
    // The completion is tied to a picker opening: it must run when one is shown and stay silent on
    // a refusal.
    EXPECT_EQ(completed, c.shown != Shown::Nothing);
    if (c.shown == Shown::Nothing) {
        EXPECT_FALSE(presented);
        // Exactly one toast with this text; a second overlay would fail as well.
        EXPECT_THAT(overlayTexts(), ElementsAre(c.toast));
        return;
    }
    EXPECT_THAT(overlayTexts(), IsEmpty());
    ASSERT_TRUE(presented);
    // The music picker is a different class with its own settings, so it is checked and left here
    // before the image picker checks.
    if (c.shown == Shown::MusicPicker) {
        auto* music = mediaPicker();
        ASSERT_TRUE(music);
        EXPECT_EQ(music->mediaTypes(), kit::MediaItemType::AnyAudio);
        EXPECT_EQ(music->prompt(), "");
        EXPECT_TRUE(music->allowsPickingMultipleItems());
        EXPECT_EQ(music->items().size(), 3u);
        return;
    }
    auto* picker = imagePicker();
    ASSERT_TRUE(picker);
    // Pickers opened by device type do not allow editing, unlike those handed out by
    // `openCameraDeviceWithDeviceType`, which a later test expects to be editable.
    EXPECT_FALSE(picker->allowsEditing());
    switch (c.shown) {
    case Shown::LibraryPicker:
        EXPECT_EQ(picker->sourceType(), kit::ImagePickerSourceType::PhotoLibrary);
        EXPECT_THAT(picker->mediaTypes(), ElementsAre(kit::MediaTypes::Image));
        break;
    case Shown::VideoPicker:
        EXPECT_EQ(picker->sourceType(), kit::ImagePickerSourceType::SavedPhotosAlbum);
        EXPECT_THAT(picker->mediaTypes(), ElementsAre(kit::MediaTypes::Movie, kit::MediaTypes::Video));
        break;
    case Shown::CameraPicker:
        EXPECT_EQ(picker->sourceType(), kit::ImagePickerSourceType::Camera);
        break;
    default:
        break;
    }
}

constexpr auto kDenied = AuthorizationStatus::Denied;
constexpr auto kRestricted = AuthorizationStatus::Restricted;
constexpr auto kNotAsked = AuthorizationStatus::NotDetermined;

// Type 0 is refused when library access is denied or restricted, but opens when the user has not
// been asked yet, and it ignores the camera. Type 1 also depends on library access, yet its
// refusal shows the camera text. Type 2 opens with everything denied. Type 3 needs both camera
// access and a camera: "NoCamera" has the first without the second and is refused. Type 4 is
// refused even with full access.
INSTANTIATE_TEST_SUITE_P(DeviceTypes, OpenTest,
    ::testing::Values(
        OpenCase{"LibraryDenied", 0, {kDenied}, Shown::Nothing, Device::kLibraryRefusedText},
        OpenCase{"LibraryRestricted", 0, {kRestricted}, Shown::Nothing, Device::kLibraryRefusedText},
        OpenCase{"LibraryNotAskedYet", 0, {kNotAsked}, Shown::LibraryPicker, ""},
        OpenCase{"LibraryWithoutCameraAccess", 0, {AuthorizationStatus::Authorized, kDenied, false},
            Shown::LibraryPicker, ""},
        OpenCase{"SavedVideos", 1, {}, Shown::VideoPicker, ""},
        OpenCase{"SavedVideosDenied", 1, {kDenied}, Shown::Nothing, Device::kCameraRefusedText},
        OpenCase{"MusicNeverRefused", 2, {kDenied, kDenied, false}, Shown::MusicPicker, ""},
        OpenCase{"Camera", 3, {}, Shown::CameraPicker, ""},
        OpenCase{"NoCamera", 3, {AuthorizationStatus::Authorized, AuthorizationStatus::Authorized, false},
            Shown::Nothing, Device::kCameraRefusedText},
        OpenCase{"CameraDenied", 3, {AuthorizationStatus::Authorized, kDenied}, Shown::Nothing,
            Device::kCameraRefusedText},
        OpenCase{"UnknownType", 4, {}, Shown::Nothing, Device::kCameraRefusedText}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(PickingTest, ImagePickerCancelDismissesBeforeItsBlockAndFinishingDoesNot)
{
    std::vector<std::string> heard;
    // Blocks set after opening still answer: they are read when the picker reports.
    ASSERT_TRUE(open(Device::Camera));
    // Set after the picker has opened, so the list starts with the pick and the next "screen will
    // appear" can come only from the dismissal.
    screen_->log = &heard;
    Device::setImagePickerControllerDidCancel(*screen_, [&](kit::ImagePickerController&) { heard.push_back("cancel"); });
    Device::setDidFinishPickingMediaWithInfo(
        *screen_, [&](kit::ImagePickerController&, const kit::ImagePickerMediaInfo& info) {
            heard.push_back(info.originalImage.isNull() ? "finish without picture" : "finish");
        });
    // Gives the camera the picture that the next pick delivers; without one the block would report
    // "finish without picture".
    devices::Camera::shared().handIn(graphics::Image::filled(graphics::Color::rgb(255, 0, 0), {20, 10}));

    ASSERT_TRUE(pickImage());
    EXPECT_THAT(heard, ElementsAre("finish"));
    EXPECT_TRUE(imagePicker()) << "finishing leaves the dismissal to the block";

    ASSERT_TRUE(cancelImagePicker());
    advance(1);
    // The order is the point: on a cancel the dismissal has already begun, and the screen has been
    // told it will appear, when the block runs. "finish" has no such entry before it because a
    // pick starts no dismissal.
    EXPECT_THAT(heard, ElementsAre("finish", "screen will appear", "cancel"));
    EXPECT_FALSE(screen_->presentedViewController());
    // `heard` is about to go out of scope while the screen lives on until TearDown, where another
    // appearance would write through a dangling pointer.
    screen_->log = nullptr;
}

TEST_F(PickingTest, MusicPickGivesTheMarkedItemsAndCancelDismisses)
{
    std::vector<std::string> picked;
    int cancels = 0;
    Device::setDidPickMediaItems(*screen_, [&](kit::MediaPickerController&, const std::vector<kit::MediaItem>& items) {
        for (const auto& item : items)
            picked.push_back(item.title);
    });
    Device::setMediaPickerDidCancel(*screen_, [&](kit::MediaPickerController&) { ++cancels; });

    ASSERT_TRUE(open(Device::Music));
    // Marked as Book, then Song, but reported as Song, then Book: the items come in library order,
    // not in the order of marking.
    ASSERT_TRUE(pickMediaItems({2, 0}));
    EXPECT_THAT(picked, ElementsAre("Song", "Book"));
    EXPECT_TRUE(mediaPicker()) << "a pick does not dismiss";

    ASSERT_TRUE(cancelMediaPicker());
    // Gives the dismissal time to finish, so that the screen has no presented controller when it
    // is checked.
    advance(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(screen_->presentedViewController());
}

TEST_F(PickingTest, BlocksGoWithTheirScreen)
{
    int calls = 0;
    // The generic parameters let the lambda match the block's signature without naming its types.
    // It is stored but not called in this test.
    Device::setDidPickMediaItems(*screen_, [&](auto&, const auto&) { ++calls; });
    auto other = std::make_shared<Screen>();
    EXPECT_FALSE(Device::didPickMediaItems(*other)) << "each screen has its own blocks";
    EXPECT_TRUE(Device::didPickMediaItems(*screen_));
    // After `reset` the test holds just a weak pointer, so the delegate can survive only if
    // something else owns it. Dropping the unrelated screen as well shows that it has no part in
    // keeping it alive.
    auto delegate = Device::pickerDelegate(screen_);
    std::weak_ptr<Device::PickerDelegate> weak = delegate;
    delegate.reset();
    other.reset();
    EXPECT_FALSE(weak.expired()) << "the delegate lives as long as its screen";
}

} // namespace

namespace {

TEST_F(PickingTest, SignalWrappersSendThePickOnceAndRefuseMusicAsAnImage)
{
    // The image wrapper cannot deliver a music pick, so it returns an empty result instead of a
    // signal, and the caller must test for that before subscribing.
    EXPECT_FALSE(UIViewControllerSignals::signal_openSystemResourcesForDeviceType(screen_, Device::Music, {}, {}));
    EXPECT_FALSE(screen_->presentedViewController()) << "nothing opens";

    std::vector<std::string> heard;
    // The cancel block goes in separately from the signal, because the signal carries picks and a
    // cancel is not one.
    auto images = UIViewControllerSignals::signal_openSystemResourcesForDeviceType(
        screen_, Device::Camera, [&](kit::ImagePickerController&) { heard.push_back("cancel"); }, {});
    ASSERT_TRUE(images);
    auto subscription = images->subscribe([&](const UIViewControllerSignals::ImagePick& pick) {
        heard.push_back(pick.picker && !pick.info.originalImage.isNull() ? "picture" : "empty");
    }, {}, [&] { heard.push_back("completed"); });
    advance(1);
    devices::Camera::shared().handIn(graphics::Image::filled(graphics::Color::rgb(0, 255, 0), {10, 10}));
    ASSERT_TRUE(pickImage());
    ASSERT_TRUE(cancelImagePicker());
    advance(1);
    // The signal completes right after its first pick, while the picker is still open. The cancel
    // that follows therefore reaches the block passed in above, after "completed".
    EXPECT_THAT(heard, ElementsAre("picture", "completed", "cancel"));

    std::vector<std::string> titles;
    // This wrapper returns the signal itself rather than something that may be empty, so there is
    // no result to test before subscribing.
    auto music = UIViewControllerSignals::signal_openSystemResourcesForDidSelectCancelBlock(screen_, {}, {});
    auto musicSubscription = music.subscribe([&](const UIViewControllerSignals::MusicPick& pick) {
        for (const auto& item : pick.items)
            titles.push_back(item.title);
    });
    advance(1);
    // Position 1 of the library set in SetUp is the podcast "Talk".
    ASSERT_TRUE(pickMediaItems({1}));
    EXPECT_THAT(titles, ElementsAre("Talk"));
}

} // namespace

namespace {

// Checks numbers 0 to 3 and -1 against a present or absent camera.
TEST_F(PickingTest, SourceNumbersFollowTheirSourcesAvailability)
{
    struct Row {
        long number;
        bool hasCamera;
        bool available;
    };
    // Columns are the number, whether a camera is present and the expected answer. 0 and 2 need no
    // camera, 1 follows the camera, and 3 and -1 are unknown and stay unavailable even with one.
    const Row rows[] = {
        {0, false, true}, {1, true, true}, {1, false, false}, {2, false, true}, {3, true, false}, {-1, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        devices::Camera::shared().setAvailable(row.hasCamera);
        EXPECT_EQ(Device::isCanOpenCameraDeviceForDeviceType(row.number), row.available);
        // Asked without a number, the answer follows the camera alone: for 3 with a camera present
        // it is true although the number itself is unavailable.
        EXPECT_EQ(Device::isCanUseCamera(), row.hasCamera);
    }
}

TEST_F(PickingTest, SourceNumberOpenerHandsAnEditablePickerAndItsCancelDismissesWithTheCompletion)
{
    grant({});
    struct Row {
        long number;
        kit::ImagePickerSourceType source;
        std::vector<std::string> mediaTypes;
    };
    // These numbers are not the device types of `openSystemResourcesForDeviceType`: here 1 is the
    // camera and 2 the saved videos, there 3 is the camera and 1 the saved videos. The camera's
    // media types are asked from the picker class, so the row follows whatever it offers.
    const Row rows[] = {
        {0, kit::ImagePickerSourceType::PhotoLibrary, {kit::MediaTypes::Image}},
        {1, kit::ImagePickerSourceType::Camera,
            kit::ImagePickerController::availableMediaTypesForSourceType(kit::ImagePickerSourceType::Camera)},
        {2, kit::ImagePickerSourceType::SavedPhotosAlbum, {kit::MediaTypes::Movie, kit::MediaTypes::Video}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        std::vector<std::string> heard;
        // Set anew for each row, because the block refers to that row's own `heard`.
        Device::setImagePickerControllerDidCancel(*screen_, [&](kit::ImagePickerController&) { heard.push_back("cancel"); });
        std::shared_ptr<kit::ImagePickerController> handed;
        ASSERT_TRUE(Device::openCameraDeviceWithDeviceType(
            screen_, row.number, [&](const auto& picker) { handed = picker; }, [&] { heard.push_back("dismissed"); }));
        // Checked without an `advance` in between: the picker is handed over before the opener
        // returns.
        ASSERT_TRUE(handed);
        EXPECT_FALSE(screen_->presentedViewController()) << "the caller presents";
        EXPECT_EQ(handed->sourceType(), row.source);
        EXPECT_EQ(handed->mediaTypes(), row.mediaTypes);
        EXPECT_TRUE(handed->allowsEditing());
        EXPECT_EQ(handed->delegate(), Device::pickerDelegate(screen_));
        // The opener sets the style on the presenting screen, not on the picker.
        EXPECT_EQ(screen_->modalPresentationStyle(), kit::ModalPresentationStyle::Popover);

        screen_->presentViewController(handed, false);
        advance(1);
        ASSERT_TRUE(cancelImagePicker());
        advance(1);
        // The completion given to the opener belongs to the dismissal, not to the opening. It runs
        // after the screen's cancel block, once the cancel has closed the picker.
        EXPECT_THAT(heard, ElementsAre("cancel", "dismissed"));
        EXPECT_FALSE(screen_->presentedViewController());
    }

    devices::Camera::shared().setAvailable(false);
    bool handed = false;
    // With no camera, number 1 returns false and the block is not called, so a caller cannot end
    // up presenting a picker without a source.
    EXPECT_FALSE(Device::openCameraDeviceWithDeviceType(screen_, 1, [&](const auto&) { handed = true; }, {}));
    EXPECT_FALSE(handed);
}

TEST_F(PickingTest, PickerSignalsSendTheFirstPickOrTheCancelOnce)
{
    grant({});
    // A null picker gives an empty result rather than a signal that stays silent, so it can be
    // tested before use.
    EXPECT_FALSE(Device::signal_imageSelectedSignalForImagePickerController(nullptr));
    EXPECT_FALSE(Device::signal_willCancelSignalForImagePickerController(nullptr));

    // The source-number opener as a signal: the block presents, the first pick arrives later.
    std::vector<std::string> heard;
    // Left in place beside the signal to show that subscribing does not replace the screen's own
    // block.
    Device::setDidFinishPickingMediaWithInfo(*screen_, [&](auto&, const auto&) { heard.push_back("screen block"); });
    auto opening = UIViewControllerSignals::signal_openSystemResourcesForDeviceTypeWithDismissCompletion(
        screen_, 1,
        [&](const std::shared_ptr<kit::ImagePickerController>& picker) {
            heard.push_back("opened");
            screen_->presentViewController(picker, false);
        },
        {});
    auto subscription = opening.subscribe(
        [&](const kit::ImagePickerMediaInfo& info) { heard.push_back(info.originalImage ? "picture" : "empty"); }, {},
        [&] { heard.push_back("completed"); });
    advance(1);
    devices::Camera::shared().handIn(graphics::Image::filled(graphics::Color::rgb(0, 0, 255), {10, 10}));
    // The first of two picks. It reaches the screen's block and then the signal, which completes
    // at once.
    ASSERT_TRUE(pickImage());
    advance(0.1);
    devices::Camera::shared().handIn(graphics::Image::filled(graphics::Color::rgb(0, 0, 255), {10, 10}));
    ASSERT_TRUE(pickImage());
    advance(0.1);
    // The second pick adds just "screen block", since the signal has completed by then. In the
    // first pick the screen's block comes before the signal's value.
    EXPECT_THAT(heard, ElementsAre("opened", "screen block", "picture", "completed", "screen block"));

    // The cancel, watched beside the screen's own answer to it.
    heard.clear();
    // `imagePicker()` gives a raw pointer, while the signal takes shared ownership. The picker is
    // still presented here because neither pick dismissed it.
    auto picker = std::static_pointer_cast<kit::ImagePickerController>(imagePicker()->shared_from_this());
    Device::setImagePickerControllerDidCancel(*screen_, [&](auto&) { heard.push_back("screen cancel"); });
    auto cancels = Device::signal_willCancelSignalForImagePickerController(picker)->subscribe(
        [&](const auto& cancelled) { heard.push_back(cancelled == picker ? "cancelled" : "other"); }, {},
        [&] { heard.push_back("completed"); });
    ASSERT_TRUE(cancelImagePicker());
    advance(1);
    // The screen's cancel block answers first, then the signal sends the same picker and
    // completes. Watching the signal does not stop the normal dismissal.
    EXPECT_THAT(heard, ElementsAre("screen cancel", "cancelled", "completed"));
    EXPECT_FALSE(screen_->presentedViewController());
}

TEST_F(PickingTest, BlockSettersReportChangesUnderTheirKeys)
{
    std::vector<std::string> changes;
    // The key arrives as a view, so it is copied into a string before being kept beyond the call.
    auto observation = Device::observeBlockChanges(*screen_, [&](std::string_view key, Device::Change change) {
        changes.push_back(std::string(change == Device::Change::Will ? "will " : "did ") + std::string(key));
    });
    struct Row {
        std::function<void()> set;
        const char* key;
    };
    // Each setter stores an empty block where the screen had none, so a change must be reported
    // even when the value stays empty. Every key is paired with its own setter, which would expose
    // two setters sharing one.
    const Row rows[] = {
        {[&] { Device::setDidFinishPickingMediaWithInfo(*screen_, {}); }, Device::kDidFinishPickingKey},
        {[&] { Device::setImagePickerControllerDidCancel(*screen_, {}); }, Device::kImagePickerCancelKey},
        {[&] { Device::setDidPickMediaItems(*screen_, {}); }, Device::kDidPickMediaItemsKey},
        {[&] { Device::setMediaPickerDidCancel(*screen_, {}); }, Device::kMediaPickerCancelKey},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        changes.clear();
        row.set();
        // Exactly one "will" and one "did" under the row's key, in that order, and nothing under
        // another key.
        EXPECT_THAT(changes, ElementsAre(std::string("will ") + row.key, std::string("did ") + row.key));
    }
    // The new block is in place when "did" is told, not yet when "will" is.
    std::vector<bool> stored;
    // Reads the stored block from inside the notification. The row above left the media items
    // block empty, so it is false at "will" and true at "did", once the new block is stored.
    auto probe = Device::observeBlockChanges(*screen_, [&](std::string_view, Device::Change) {
        stored.push_back(bool(Device::didPickMediaItems(*screen_)));
    });
    Device::setDidPickMediaItems(*screen_, [](auto&, const auto&) {});
    EXPECT_THAT(stored, ElementsAre(false, true));

    // After disposal the first observer must hear nothing. `changes` is cleared because that
    // observer was still listening while the probe ran; the probe itself stays active but writes
    // to `stored`.
    observation.dispose();
    changes.clear();
    Device::setMediaPickerDidCancel(*screen_, {});
    EXPECT_THAT(changes, IsEmpty());
}

} // namespace
