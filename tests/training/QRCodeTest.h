#pragma once

// What the QR sign-in tests share: the class fixture (user 7 of organisation 9, the stand-in
// class detail and introduction) with the access token "tok-7", a fresh camera that may be used,
// a 320 x 480 screen, and ways to scan: a code picture handed to the camera inside the scan
// window, or a text set as if the camera had read it.
#include "tests/training/ClassTest.h"

#include "training/qr/LumoQRCodeSignInViewController.h"
#include "training/qr/LumoQRCodeStartup.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/devices/reset/Devices.h"
#include "tests/support/codes/CodePictures.h"

#include <memory>
#include <string>

namespace qrtest {

using foundation::Json;
using classtest::ClassStandIn;

constexpr const char* kNewRulePath = "sign/new";
constexpr const char* kOldRulePath = "sign/old";
constexpr const char* kToken = "tok-7";
constexpr kit::Size kScreen{320, 480};

class QRCodeTest : public classtest::ClassTest {
protected:
    void SetUp() override
    {
        ClassTest::SetUp();
        devices::resetAll();
        devices::Camera::shared().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        LoginResultInfo::sharedLoginResult()->accessToken = kToken;
        ASSERT_TRUE(LumoQRCodeStartup::registered());
    }

    void TearDown() override
    {
        devices::resetAll();
        ClassTest::TearDown();
    }

    // Shows the scanner as the root of a stack and lets it appear (the camera starts).
    void open(const std::shared_ptr<LumoQRCodeSignInViewController>& scanner)
    {
        navigation = present(scanner, kScreen);
        kit::testing::settle();
    }

    // A picture of the frame size with the code's centre in the middle of the scan window.
    static testcodes::Placement inWindow(const LumoQRCodeSignInViewController& scanner, int module = 3)
    {
        const kit::Rect area = scanner.output() ? scanner.output()->rectOfInterest() : kit::Rect{0, 0, 1, 1};
        return {640, 480, (area.x() + area.width() / 2) * 640, (area.y() + area.height() / 2) * 480, module};
    }

    // Hands the picture to the camera and runs the frames until the scanner has read it.
    void showCamera(const graphics::Image& picture)
    {
        devices::CaptureSource::shared().handIn(picture);
        advance(devices::CaptureSource::kFrameInterval);
        kit::testing::settle();
    }

    // The text as if the camera had read it.
    static void scanText(LumoQRCodeSignInViewController& scanner, const std::string& text)
    {
        scanner.stopRunning();
        scanner.setQrCodeString(text);
        kit::testing::settle();
    }

    // Runs the loop until the answer of the request to the path has been handled.
    void waitForSignIn(const std::string& path)
    {
        EXPECT_TRUE(service.waitForRequests(path, 1, 10)) << path;
        EXPECT_TRUE(settleUntil([] {
            return !kit::testing::findTag(LumoQRCodeSignInViewController::kTouchBlockerTag);
        })) << "the touch blocker stays";
        kit::testing::settle();
    }

    static std::string alertMessage()
    {
        const auto alert = kit::testing::alert();
        return alert ? alert->message() : std::string();
    }

    static Json signAnswer(bool flag, const std::string& msg, const Json& result = Json::object())
    {
        return Json{{"flag", flag}, {"msg", msg}, {"code", 0}, {"result", result}};
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
};

} // namespace qrtest
