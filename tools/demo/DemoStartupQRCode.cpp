// The start-up walk's part on the study tab's scan item: the home QR scanner opens with the camera
// running; the camera stand-in then sees the demo class's QR code (its text in
// resources/demo/classes/qr-sign-in/code.txt, naming the running service, drawn into a picture
// for the camera), the scanner signs in by the new rule and shows the class's sign-in history as
// the result of the sign-in. The history's back item leads into the class detail, which this part
// does not open: the study tab's stack is left at its root.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "course/page/LumoStudyModuleViewController.h"
#include "shell/LumoTabBarController.h"
#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "training/qr/LumoQRCodeHomeSignInViewController.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/testing/Driver.h"

#include <qrencode.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kQRCodeText = "classes/qr-sign-in/code.txt";
constexpr const char* kQRSignInPath = "classes/qrCodeSignIn";
constexpr const char* kQRHistoryPath = "classes/querySignedHistory";
// The camera's frame: landscape, the code in its middle, as a phone held over a printed code sees it.
constexpr int kQRFrameWidth = 1280;
constexpr int kQRFrameHeight = 720;
constexpr int kQRModule = 5;

// The code's text with the running service's address in place of its mark.
std::string qrCodeText(const DemoService& service)
{
    std::ifstream in(service.dataFolder() / kQRCodeText, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::string mark = DemoService::kServiceMark;
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), service.baseUrl());
    return text;
}

// The frame the camera sees: the class's sign-in sheet on a wooden desk, the code black on the
// white sheet with its centre at the frame's x (a fraction of its width). A code that runs over
// the frame's edge cannot be read.
graphics::Image qrFrame(const std::string& text, double centre = 0.5)
{
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kQRFrameWidth) * kQRFrameHeight * 4, 0);
    const auto paint = [&rgba](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= kQRFrameWidth || y >= kQRFrameHeight)
            return;
        auto* p = &rgba[(static_cast<std::size_t>(y) * kQRFrameWidth + static_cast<std::size_t>(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    };
    // The desk: warm wood with a soft grain running along the frame's height.
    for (int y = 0; y < kQRFrameHeight; ++y)
        for (int x = 0; x < kQRFrameWidth; ++x) {
            const int grain = static_cast<int>(6 * std::sin(y * 0.045 + std::sin(x * 0.004) * 3));
            paint(x, y, static_cast<std::uint8_t>(178 + grain), static_cast<std::uint8_t>(136 + grain),
                static_cast<std::uint8_t>(96 + grain));
        }
    const int side = (code->width + 8) * kQRModule;
    const int left = static_cast<int>(kQRFrameWidth * centre) - side / 2;
    const int top = (kQRFrameHeight - side) / 2;
    // The sheet, a shadow under its lower edge, and a blue heading band beside the code.
    const int margin = 40;
    for (int y = top - margin; y < top + side + margin + 8; ++y)
        for (int x = left - margin - 90; x < left + side + margin + 8; ++x) {
            const bool shadow = y >= top + side + margin || x >= left + side + margin;
            if (shadow)
                paint(x, y, 140, 104, 72);
            else if (x < left - margin - 40)
                paint(x, y, 24, 138, 222);
            else
                paint(x, y, 255, 255, 255);
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int col = x / kQRModule - 4;
            const int row = y / kQRModule - 4;
            const bool dark = col >= 0 && row >= 0 && col < code->width && row < code->width
                && (code->data[row * code->width + col] & 1);
            const std::uint8_t level = dark ? 20 : 255;
            paint(left + x, top + y, level, level, level);
        }
    QRcode_free(code);
    return graphics::Image::fromRgba(kQRFrameWidth, kQRFrameHeight, rgba);
}

std::shared_ptr<kit::Button> qrScanButton(kit::ViewController& module)
{
    for (const auto& item : module.navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView());
            button && button->tag() == static_cast<int>(LumoStudyModuleViewController::kScanItemType))
            return button;
    return nullptr;
}

} // namespace

bool DemoStartup::qrSignIn()
{
    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("qr-scanner", "", false, "no tab bar");
    // The tab shown before, chosen again at the end: the later steps start from it.
    const std::size_t before = bar->selectedIndex().value_or(0);
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto study = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    if (!study || study->viewControllers().empty())
        return step("qr-scanner", "", false, "no study tab");
    study->popToRootViewController(false);
    kit::testing::settle();
    auto* module = dynamic_cast<LumoStudyModuleViewController*>(study->viewControllers().front().get());
    const auto scan = module ? qrScanButton(*module) : nullptr;
    if (!scan)
        return step("qr-scanner", "", false, "the study tab shows no scan item");

    // 1. The scanner: the camera allowed and running, nothing in front of it yet.
    devices::Camera::shared().setAvailable(true);
    devices::Camera::shared().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    devices::CaptureSource::shared().reset();
    // The sheet comes into view with its code still running over the picture's edge.
    const std::string text = qrCodeText(*service_);
    if (const auto aiming = qrFrame(text, 1.0))
        devices::CaptureSource::shared().handIn(aiming);
    kit::testing::tap(*scan);
    LumoQRCodeHomeSignInViewController* scanner = nullptr;
    const bool open = waitFor([&] {
        scanner = dynamic_cast<LumoQRCodeHomeSignInViewController*>(study->topViewController().get());
        return scanner && scanner->session() && scanner->session()->isRunning() && scanner->session()->lastFrame();
    });
    notes_ = "Pushed by the study tab's scan item with the tab bar hidden; the camera stand-in sees the sign-in sheet with its code not yet in view.";
    if (!step("qr-scanner", "the home QR scanner: scan window, scanning line and hint over the camera picture", open))
        return false;

    // 2. The class's code in front of the camera: read, signed in, the history as the result.
    const auto frame = qrFrame(text);
    if (text.empty() || !frame)
        return step("qr-sign-in-history", "", false, "the demo's QR code could not be made");
    devices::CaptureSource::shared().handIn(frame);
    LumoManageClassSignHistoryViewController* history = nullptr;
    const bool signedIn = waitForRequest(kQRSignInPath) && waitFor([&] {
        history = dynamic_cast<LumoManageClassSignHistoryViewController*>(study->topViewController().get());
        return history && history->isPresent && !history->signHistoryInfos().empty();
    });
    if (signedIn)
        waitForRequest(kQRHistoryPath);
    // The sign-in toast goes first: it would cover the history's rows.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    kit::testing::settle();
    notes_ = "Code read: " + text + ". \"签到成功\", then the history of class 5101 in its result form: the sign-in "
             "just made on top, the class's earlier sign-ins below.";
    if (!step("qr-sign-in-history", "the sign-in history after a QR sign-in", signedIn))
        return false;

    // The history's back item opens the class detail; the walk goes back to the study tab's root.
    study->popToRootViewController(false);
    kit::testing::settle();
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(before).center());
    kit::testing::settle();
    return true;
}
