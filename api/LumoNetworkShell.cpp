/*
 * Connects the network core to the application's shared configuration, login result and window.
 * The readers keep nothing here and look at the shared objects on each call, so a changed address
 * or token is seen by the next caller. The messages are shown at once, and uploaded images are
 * shrunk before they are encoded.
 */
#include "api/LumoNetworkShell.h"

#include "app/LoginResultInfo.h"
#include "app/LumoConfig.h"
#include "app/LumoShellHooks.h"

#include "platform/kit/Label.h"
#include "platform/kit/ProgressHUD.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <algorithm>

LumoNetworkShell::Addresses LumoNetworkShell::serviceAddresses()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    const auto server = local ? local->localServerConfig : nullptr;
    if (!server)
        return {};
    return {server->serverAddress.str(), server->serverAddressHTTP.str(), server->serverAddressHTTPS.str()};
}

std::string LumoNetworkShell::accessToken() { return LoginResultInfo::sharedLoginResult().accessToken.str(); }

void LumoNetworkShell::clearAppCode() { LumoConfig::sharedConfig().setAppCode(""); }

void LumoNetworkShell::alertDisappearMessage(const std::string& message)
{
    // Without a window the message is dropped, not kept for later.
    const auto window = LumoShellHooks::applicationWindow();
    if (!window)
        return;
    auto hud = kit::ProgressHUD::showAddedTo(*window, true);
    hud->setMode(kit::ProgressHUD::Mode::Text);
    hud->setLabelText(message);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 1.618);
}

void LumoNetworkShell::showAlertViewWithMessage(const std::string& message, const std::shared_ptr<kit::AlertDelegate>& delegate)
{
    auto alert = kit::AlertController::alert(message, "", std::string("确定"));
    // The delegate is set before the alert shows, so it is in place for the first tap.
    alert->setDelegate(delegate);
    alert->show();
}

foundation::Bytes LumoNetworkShell::compressedImageData(const graphics::Image& image, std::size_t maxBytes)
{
    constexpr double kLongestSide = 640;
    const auto size = image.size();
    // Only the longer side counts: 1280 x 960 gives 2 and becomes 640 x 480, while 320 x 200 gives
    // 0.5 and keeps its size. The early return also keeps a zero-sized image away from the
    // division.
    const double ratio = std::max(size.width, size.height) / kLongestSide;
    if (ratio <= 1)
        return image.jpegDataWithin(maxBytes);
    return image.resized({size.width / ratio, size.height / ratio}).jpegDataWithin(maxBytes);
}
