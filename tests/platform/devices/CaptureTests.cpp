/*
 * Checks the path of a camera frame through a capture session: a source supplies frames at a fixed
 * interval, a session with an input takes them, and a metadata output reads the codes of the
 * accepted types inside its area and hands them to a delegate on the main loop. The reader is also
 * tested alone, and the preview shows the session's last frame. Tests hand in frames or load a
 * folder, start the session, and advance one interval for each frame. An output must join a
 * session before its types are set.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/capture/CaptureDevice.h"
#include "platform/devices/capture/CaptureMetadataOutput.h"
#include "platform/devices/capture/CaptureSession.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/devices/capture/CaptureVideoPreviewView.h"
#include "platform/devices/capture/CodeReader.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/codes/CodePictures.h"

#include <gmock/gmock.h>

using namespace devices;
using namespace devicestest;
using ::testing::ElementsAre;

namespace {

const std::vector<std::string> kAllTypes = {MetadataObjectType::kQRCode, MetadataObjectType::kEAN13Code,
    MetadataObjectType::kEAN8Code, MetadataObjectType::kCode128Code};

// Adds one entry for each callback, holding all the codes of that callback, so the outer size
// counts deliveries and the inner size counts codes.
class Listener : public CaptureMetadataOutputObjectsDelegate {
public:
    void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput&, const std::vector<MetadataObject>& objects) override
    {
        heard.push_back(objects);
    }
    std::vector<std::vector<MetadataObject>> heard;
};

class CaptureTest : public DevicesTest {
protected:
    // A session with the camera's input and an output accepting every type, the listener its delegate.
    std::shared_ptr<CaptureSession> makeSession(const kit::Rect& area = CodeReader::kWholeFrame)
    {
        auto device = CaptureDevice::defaultDeviceWithMediaType(CaptureDevice::kMediaTypeVideo);
        Error error;
        auto input = CaptureDeviceInput::deviceInputWithDevice(device, &error);
        EXPECT_FALSE(error) << error.message;
        output = CaptureMetadataOutput::create();
        output->setMetadataObjectsDelegate(listener);
        output->setRectOfInterest(area);
        auto session = CaptureSession::create();
        session->addInput(input);
        session->addOutput(output);
        // This has to follow addOutput(): an output outside a session refuses its types and would
        // then report no codes.
        output->setMetadataObjectTypes(kAllTypes);
        return session;
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    // Holds the output made by the latest makeSession() call, which replaces the one before.
    std::shared_ptr<CaptureMetadataOutput> output;
};

TEST_F(CaptureTest, ReaderFindsQrAndEanCodesOfTheAcceptedTypesInsideTheArea)
{
    CodeReader reader;
    const auto qr = LumaFrame::fromImage(testcodes::qrPicture("http://example.com/?lumo=1", {640, 480, 320, 240, 4}));
    // Twelve digits are given and the thirteenth is the check digit. The digits weighted 1 and 3
    // in turn add up to 26 + 3 * 34 = 128, and 2 brings this to a multiple of ten, so
    // 6901234567892 is read back.
    const auto ean = LumaFrame::fromImage(testcodes::ean13Picture("690123456789", {640, 480, 320, 240, 3}));
    struct Case {
        const char* name;
        const LumaFrame* frame;
        std::vector<std::string> types;
        kit::Rect area;
        std::vector<std::string> texts;
    };
    // Areas are fractions of the frame as x, y, width and height. {0.25, 0.2, 0.5, 0.6} spans
    // pixels 160 to 480 across and 96 to 384 down, which holds the centred code. {0.5, 0, 0.5, 1}
    // is the right half and cuts through it, and a code only partly inside is not reported.
    const Case cases[] = {
        {"qr, whole frame", &qr, kAllTypes, CodeReader::kWholeFrame, {"http://example.com/?lumo=1"}},
        {"qr inside the area", &qr, kAllTypes, {0.25, 0.2, 0.5, 0.6}, {"http://example.com/?lumo=1"}},
        {"qr half outside the area", &qr, kAllTypes, {0.5, 0, 0.5, 1}, {}},
        {"qr not accepted", &qr, {MetadataObjectType::kEAN13Code}, CodeReader::kWholeFrame, {}},
        {"no known type", &qr, {"org.example.Unknown"}, CodeReader::kWholeFrame, {}},
        {"ean-13", &ean, kAllTypes, CodeReader::kWholeFrame, {"6901234567892"}},
        {"ean-13 not accepted", &ean, {MetadataObjectType::kQRCode}, CodeReader::kWholeFrame, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        for (const auto& object : reader.read(*c.frame, c.types, c.area))
            texts.push_back(object.stringValue);
        EXPECT_EQ(texts, c.texts);
    }
    const auto found = reader.read(qr, kAllTypes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, MetadataObjectType::kQRCode);
    // Bounds are fractions of the frame too. The code is centred at pixel 320 of 640, so its
    // middle lies near 0.5.
    EXPECT_NEAR(found[0].bounds.x() + found[0].bounds.width() / 2, 0.5, 0.02);
}

TEST_F(CaptureTest, InputsFailWithoutACameraOrPermissionAndAskWhileUndetermined)
{
    struct Case {
        bool available;
        AuthorizationStatus status;
        AuthorizationStatus answer;
        bool inputFails;
        int error;
    };
    // Without a camera the device is null, and making an input from it gives an error of its own,
    // even when access is authorized. NotDetermined follows the prepared answer. The last case
    // fails although camera and permission are both fine, because the source is told to refuse the
    // input.
    const Case cases[] = {
        {false, AuthorizationStatus::Authorized, AuthorizationStatus::Authorized, false,
            CaptureErrorCode::kDeviceNotAvailable},
        {true, AuthorizationStatus::Denied, AuthorizationStatus::Authorized, false,
            CaptureErrorCode::kApplicationIsNotAuthorizedToUseDevice},
        {true, AuthorizationStatus::NotDetermined, AuthorizationStatus::Denied, false,
            CaptureErrorCode::kApplicationIsNotAuthorizedToUseDevice},
        {true, AuthorizationStatus::NotDetermined, AuthorizationStatus::Authorized, false, 0},
        {true, AuthorizationStatus::Authorized, AuthorizationStatus::Authorized, true, CaptureErrorCode::kDeviceUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.available) + " " + std::to_string(int(c.status)) + " " + std::to_string(c.inputFails));
        // Clears the shared camera and source, including the call log, which has to hold only this
        // case's calls for the exact comparison below.
        devices::resetAll();
        Camera::shared().setAvailable(c.available);
        Camera::shared().setAuthorizationStatus(c.status);
        Camera::shared().setRequestAnswer(c.answer);
        CaptureSource::shared().setInputFails(c.inputFails);
        auto device = CaptureDevice::defaultDeviceWithMediaType(CaptureDevice::kMediaTypeVideo);
        EXPECT_EQ(device != nullptr, c.available);
        Error error;
        auto input = CaptureDeviceInput::deviceInputWithDevice(device, &error);
        EXPECT_EQ(error.code, c.error);
        EXPECT_EQ(input != nullptr, c.error == 0);
        EXPECT_FALSE(CaptureSession::create()->canAddInput(nullptr));
        // No settle() is needed before this check: the prompt is answered while the input is being
        // made, so the error is already known when the call returns.
        if (c.status == AuthorizationStatus::NotDetermined)
            EXPECT_THAT(CaptureSource::shared().calls(), ElementsAre("defaultDevice", "deviceInput", "prompt"));
    }
}

TEST_F(CaptureTest, AcceptedTypesAreSetOnlyOnceTheOutputIsInASession)
{
    auto early = CaptureMetadataOutput::create();
    // The refusal is silent for the caller. The list stays empty and only the call log shows that
    // something was refused.
    early->setMetadataObjectTypes(kAllTypes);
    EXPECT_TRUE(early->metadataObjectTypes().empty());
    EXPECT_THAT(CaptureSource::shared().calls(), ElementsAre("metadataObjectTypesRefused"));

    auto session = CaptureSession::create();
    session->addOutput(early);
    EXPECT_FALSE(CaptureSession::create()->canAddOutput(early)) << "one session per output";
    // Unknown types are dropped one by one; the known ones remain, in the order given.
    early->setMetadataObjectTypes({MetadataObjectType::kEAN8Code, "org.example.Unknown", MetadataObjectType::kQRCode});
    EXPECT_THAT(early->metadataObjectTypes(), ElementsAre(MetadataObjectType::kEAN8Code, MetadataObjectType::kQRCode));
}

TEST_F(CaptureTest, ARunningSessionHandsCodesInTheAreaToTheDelegateOnTheMainLoop)
{
    // The area covers the frame's middle; the first frame's code lies outside it.
    auto session = makeSession({0.3, 0.3, 0.4, 0.4});
    // With a 640 by 480 frame the area spans 192 to 448 across and 144 to 336 down. The code at
    // (100, 100) lies outside, the one at (320, 240) inside.
    CaptureSource::shared().handIn(testcodes::qrPicture("outside", {640, 480, 100, 100, 3}));
    CaptureSource::shared().handIn(testcodes::qrPicture("inside", {640, 480, 320, 240, 3}));
    session->startRunning();
    advance(CaptureSource::kFrameInterval);
    settle();
    EXPECT_TRUE(listener->heard.empty());
    // The frame did arrive, so the silence of the delegate comes from the area and not from a
    // missing frame.
    EXPECT_EQ(session->lastFrame().pixelWidth(), 640);
    advance(CaptureSource::kFrameInterval);
    settle();
    ASSERT_EQ(listener->heard.size(), 1u);
    ASSERT_EQ(listener->heard[0].size(), 1u);
    EXPECT_EQ(listener->heard[0][0].stringValue, "inside");

    // A stopped session takes no frames.
    session->stopRunning();
    CaptureSource::shared().handIn(testcodes::qrPicture("never", {640, 480, 320, 240, 3}));
    advance(1);
    settle();
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_FALSE(session->isRunning());
}

TEST_F(CaptureTest, FolderFramesGoRoundAndASessionWithoutInputSeesNothing)
{
    const auto folder = home() / "frames";
    std::filesystem::create_directories(folder);
    testcodes::qrPicture("a", {320, 240, 160, 120, 3}).writePng(folder / "1.png");
    testcodes::qrPicture("b", {320, 240, 160, 120, 3}).writePng(folder / "2.png");
    EXPECT_EQ(CaptureSource::shared().loadFrames(folder), 2u);

    auto blind = CaptureSession::create();
    auto blindOutput = CaptureMetadataOutput::create();
    blindOutput->setMetadataObjectsDelegate(listener);
    blind->addOutput(blindOutput);
    blindOutput->setMetadataObjectTypes(kAllTypes);
    // The session runs and its output accepts all types, so the missing input is the only reason
    // for it to stay silent. It shares the listener with the session below, so the list is checked
    // before that one starts.
    blind->startRunning();
    advance(1);
    EXPECT_TRUE(listener->heard.empty());
    blind->stopRunning();

    auto session = makeSession();
    session->startRunning();
    std::vector<std::string> texts;
    // Two frames are loaded and three are taken, so the third wraps round to the first.
    for (int k = 0; k < 3; ++k) {
        advance(CaptureSource::kFrameInterval);
        settle();
        texts.push_back(listener->heard.back()[0].stringValue);
    }
    EXPECT_THAT(texts, ElementsAre("a", "b", "a"));
}

TEST_F(CaptureTest, ThePreviewShowsTheLastFrameAQuarterTurnClockwise)
{
    auto session = makeSession();
    // A landscape frame, white with a red top-left quarter: turned, the red quarter is top right.
    std::vector<std::uint8_t> rgba(40 * 20 * 4, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // Each pixel takes four bytes in rows of 40. Clearing green and blue for x below 20
            // and y below 10 leaves red and full alpha.
            auto* p = &rgba[static_cast<std::size_t>((y * 40 + x) * 4)];
            p[1] = p[2] = 0;
        }
    CaptureSource::shared().handIn(graphics::Image::fromRgba(40, 20, rgba));
    session->startRunning();
    advance(CaptureSource::kFrameInterval);
    auto preview = CaptureVideoPreviewView::layerWithSession(session);
    // Turned, the 40 by 20 frame measures 20 by 40, the same as this view, so aspect fill neither
    // scales nor crops it and single pixels can be compared.
    preview->setFrame({0, 0, 20, 40});
    preview->setVideoGravity(VideoGravity::kResizeAspectFill);
    graphics::BitmapContext context({20, 40});
    preview->render(context);
    const auto picture = context.makeImage();
    // A clockwise quarter turn moves source pixel (x, y) to (19 - y, x). So (15, 5) comes from (5,
    // 4) in the red quarter, (5, 5) from (5, 14) and (15, 35) from (35, 4), both white. Turning
    // the other way would put red at the bottom left.
    EXPECT_EQ(picture.pixelAt(15, 5), graphics::Color::rgb(255, 0, 0));
    EXPECT_EQ(picture.pixelAt(5, 5), graphics::Color::white());
    EXPECT_EQ(picture.pixelAt(15, 35), graphics::Color::white());
}

} // namespace
