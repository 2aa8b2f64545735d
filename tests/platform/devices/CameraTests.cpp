/*
 * Checks the simulated camera: permission, the source of its pictures, and its use by the image
 * picker. A capture or access request is answered through a callback on the main loop, so the
 * tests start the request, settle, and then look at the result. The camera is a shared object
 * whose status, pictures and call log carry over between steps of a test.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <gmock/gmock.h>

#include <optional>

using namespace devices;
using namespace devicestest;
using ::testing::ElementsAre;

namespace {

struct Capture {
    graphics::Image picture;
    MediaError error;
};

class CameraTest : public DevicesTest {
protected:
    Camera& camera() { return Camera::shared(); }

    // Makes the asynchronous capture look like a plain call. The callback writes to a local
    // variable, so the loop has to be settled before this returns.
    Capture capture()
    {
        std::optional<Capture> result;
        camera().capturePhoto([&](const graphics::Image& picture, const MediaError& error) { result = {picture, error}; });
        EXPECT_FALSE(result) << "answers come later, on the main loop";
        kit::testing::settle();
        EXPECT_TRUE(result);
        // If no answer came, the expectation above has already failed; an empty result lets the
        // test go on without reading an unset optional.
        return result.value_or(Capture{});
    }
};

TEST_F(CameraTest, UnavailableAndRefusedCamerasGiveNoPicture)
{
    struct Case {
        bool available;
        AuthorizationStatus status;
        AuthorizationStatus answer;
        int error;
    };
    // A missing camera comes first, even when access is authorized. A settled refusal ignores the
    // prepared answer, and only NotDetermined uses it: Denied then ends in an error, Authorized in
    // a picture.
    const Case cases[] = {
        {false, AuthorizationStatus::Authorized, AuthorizationStatus::Authorized, MediaErrorCode::kCameraUnavailable},
        {true, AuthorizationStatus::Denied, AuthorizationStatus::Authorized, MediaErrorCode::kAccessUserDenied},
        {true, AuthorizationStatus::Restricted, AuthorizationStatus::Authorized, MediaErrorCode::kAccessGloballyDenied},
        {true, AuthorizationStatus::NotDetermined, AuthorizationStatus::Denied, MediaErrorCode::kAccessUserDenied},
        {true, AuthorizationStatus::NotDetermined, AuthorizationStatus::Authorized, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.available) + " " + std::to_string(int(c.status)));
        // The camera is shared, so without this reset a case would inherit the permission decided
        // in the one before it.
        camera().reset();
        camera().setAvailable(c.available);
        camera().setAuthorizationStatus(c.status);
        camera().setRequestAnswer(c.answer);
        const auto result = capture();
        EXPECT_EQ(result.error.code, c.error);
        // Picture and error exclude each other: the picture is null exactly when the code is not
        // 0.
        EXPECT_EQ(result.picture.isNull(), c.error != 0);
    }
}

TEST_F(CameraTest, ARequestTakesTheAnswerOnlyWhileNotDetermined)
{
    std::vector<bool> granted;
    camera().setRequestAnswer(AuthorizationStatus::Denied);
    camera().requestAccess([&](bool g) { granted.push_back(g); });
    // The answer changes before the loop has run, yet both requests are refused. The first took
    // its answer when it was called, and that settled the status, so the second no longer looks at
    // the prepared answer.
    camera().setRequestAnswer(AuthorizationStatus::Authorized);
    camera().requestAccess([&](bool g) { granted.push_back(g); });
    EXPECT_TRUE(granted.empty());
    kit::testing::settle();
    EXPECT_THAT(granted, ElementsAre(false, false));
    EXPECT_EQ(camera().authorizationStatus(), AuthorizationStatus::Denied);
    EXPECT_THAT(camera().calls(), ElementsAre("requestAccess", "requestAccess"));
}

TEST_F(CameraTest, CapturesGiveTheFixturePicturesInOrderThenAHandedInOne)
{
    camera().setAuthorizationStatus(AuthorizationStatus::Authorized);
    writePictures(home() / "camera", {kRed, kGreen, kBlue});
    ASSERT_EQ(camera().loadFixtures(home() / "camera"), 3u);
    EXPECT_EQ(colorOf(capture().picture), kRed);
    EXPECT_EQ(colorOf(capture().picture), kGreen);
    EXPECT_EQ(colorOf(capture().picture), kBlue);
    // A handed-in picture goes first for one capture and uses up no fixture. Three fixtures have
    // been shown by now, so the next is the first again; had this one counted, green would follow
    // instead of red.
    camera().handIn(graphics::Image::filled(kYellow, {8, 8}));
    const auto handed = capture();
    EXPECT_EQ(colorOf(handed.picture), kYellow);
    EXPECT_EQ(handed.picture.pixelWidth(), 8);
    // Then round again from the first.
    EXPECT_EQ(colorOf(capture().picture), kRed);
}

TEST_F(CameraTest, WithoutPicturesACaptureIsBlack)
{
    camera().setAuthorizationStatus(AuthorizationStatus::Authorized);
    const auto result = capture();
    EXPECT_EQ(result.picture.pixelWidth(), 640);
    EXPECT_EQ(result.picture.pixelHeight(), 480);
    // An authorized capture with no pictures loaded still succeeds, with a 640 by 480 placeholder.
    EXPECT_EQ(colorOf(result.picture), graphics::Color::black());
}

// The camera picker of the kit takes its pictures from this camera, and is only offered when
// the device has one.
TEST_F(CameraTest, TheCameraPickerTakesPicturesThroughTheDeviceSource)
{
    DeviceImageSource::install();
    camera().setAvailable(false);
    EXPECT_FALSE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera));
    EXPECT_FALSE(kit::ImagePickerController::create(kit::ImagePickerSourceType::Camera));
    camera().setAvailable(true);

    struct Delegate : kit::ImagePickerControllerDelegate {
        void didFinishPickingMedia(kit::ImagePickerController&, const kit::ImagePickerMediaInfo& info) override
        {
            picked.push_back(info);
        }
        std::vector<kit::ImagePickerMediaInfo> picked;
    };
    auto delegate = std::make_shared<Delegate>();
    auto screen = std::make_shared<kit::ViewController>();
    // The picker is presented from a controller that is on screen, and the settle below lets the
    // presentation finish before a picture is picked.
    show(screen);
    auto picker = kit::ImagePickerController::create(kit::ImagePickerSourceType::Camera);
    ASSERT_TRUE(picker);
    picker->setDelegate(delegate);
    screen->presentViewController(picker, false);
    kit::testing::settle();

    camera().handIn(graphics::Image::filled(kBlue, {30, 20}));
    ASSERT_TRUE(kit::testing::pickImage());
    ASSERT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(colorOf(delegate->picked[0].originalImage), kBlue);
    // The picture comes from the camera and not from the photo library, so there is no library
    // item to refer to.
    EXPECT_TRUE(delegate->picked[0].referenceURL.empty());
    // Access was never set here, so the capture itself asks for it, which is logged as "prompt"
    // after "capturePhoto".
    EXPECT_THAT(camera().calls(), ElementsAre("handIn", "capturePhoto", "prompt"));
}

} // namespace
