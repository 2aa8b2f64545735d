/*
 * Shows a scanned address in the inherited service page, adjusting the web view's frame and taking
 * the screen's title from the loaded page. The factory sets the address and the host name before
 * handing the page out; the host comes from the configured server, not from the scanned text.
 */
#include "training/qr/LumoQRCodeWebViewController.h"

#include "app/config/LumoConfig.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

const bool lumoQRCodeWebViewControllerRegistered = (foundation::registerClasses<LumoQRCodeWebViewController>(), true);

std::string configuredServerAddress()
{
    // Either level of the configuration may be absent; an empty address then goes on to
    // hostNameFromServerAddress.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localServerConfig ? local->localServerConfig->serverAddress.str() : std::string();
}

} // namespace

LumoQRCodeWebViewController::LumoQRCodeWebViewController() : LumoServiceViewController(WithoutAddress{})
{
    (void)lumoQRCodeWebViewControllerRegistered;
}

std::shared_ptr<LumoQRCodeWebViewController> LumoQRCodeWebViewController::initWithUrlString(std::string_view urlString)
{
    auto page = std::make_shared<LumoQRCodeWebViewController>();
    page->setUrlString(urlString);
    page->setHostName(hostNameFromServerAddress(configuredServerAddress()));
    return page;
}

void LumoQRCodeWebViewController::viewDidLoad()
{
    LumoServiceViewController::viewDidLoad();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    if (const auto& web = webView()) {
        UIViewFrame::setY(*web, web->frame().origin.y - kRaise);
        // The height comes from the whole screen, not from the old frame: a screen 844 high gives
        // 780.
        UIViewFrame::setHeight(*web, kit::Screen::main().size().height - kBarsHeight);
    }
}

void LumoQRCodeWebViewController::didFinishLoad(kit::WebView& webView)
{
    LumoServiceViewController::didFinishLoad(webView);
    // The page's title, once read, names the screen.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // The callback holds the screen weakly, so an answer arriving after the screen has gone is
    // dropped. A failed script or an empty title leaves the present title alone.
    webView.evaluateJavaScript("document.title", [weak](const kit::ScriptResult& result) {
        if (const auto self = weak.lock(); self && result.ok() && !result.text.empty())
            self->setTitle(result.text);
    });
}
