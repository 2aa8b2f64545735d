#include "personal/help/LumoHelpCenterViewController.h"

#include "foundations/personal/LumoServiceViewController.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/net/Url.h"

namespace {

const bool lumoHelpCenterViewControllerRegistered = (foundation::registerClasses<LumoHelpCenterViewController>(), true);

std::string helpOriginOf(std::string_view address)
{
    const auto url = net::Url::parse(address);
    return url && !url->host().empty() ? url->origin() : std::string();
}

// The origin as a page's script reads it (window.location.origin): the default port left out.
std::string helpScriptOrigin(std::string_view address)
{
    const auto url = net::Url::parse(address);
    if (!url || url->host().empty())
        return {};
    const bool defaultPort = (url->scheme() == "https" && url->port() == 443) || (url->scheme() == "http" && url->port() == 80);
    std::string origin = url->scheme() + "://" + url->host();
    if (!defaultPort)
        origin += ":" + std::to_string(url->port());
    return origin;
}

} // namespace

std::shared_ptr<LumoHelpCenterViewController> LumoHelpCenterViewController::initWithUrlString(std::string_view urlString)
{
    auto page = std::make_shared<LumoHelpCenterViewController>();
    page->setUrlString(urlString);
    page->helpOrigin_ = helpOriginOf(urlString);
    const std::string host = cookieHostString(urlString);
    if (!host.empty())
        LumoServiceViewController::setCookiesByHostName(host);
    return page;
}

std::string LumoHelpCenterViewController::cookieHostString(std::string_view urlString)
{
    return LumoServiceViewController::hostNameFromServerAddress(urlString);
}

void LumoHelpCenterViewController::viewDidLoad()
{
    const std::weak_ptr<LumoHelpCenterViewController> weak
        = std::static_pointer_cast<LumoHelpCenterViewController>(shared_from_this());
    LumoWebViewController::viewDidLoad();
    const kit::Size screen = kit::Screen::main().size();
    auto& web = *webView();
    band_ = NSObjectCreateControls::createViewWithBgColor(LumoKitStyle::themeColor(), {screen.width, kStatusBandHeight});
    view()->insertSubviewBelow(band_, &web);
    webFrame_ = web.frame();
    placeBelowStatusBand(true);
    web.scrollView()->setDelegate(std::static_pointer_cast<LumoHelpCenterViewController>(shared_from_this()));

    if (helpOrigin_.empty())
        return;
    // The function exists only in pages of the help site's own origin; the message is heard only
    // while such a page shows.
    const std::string origin = foundation::Json(helpScriptOrigin(urlString())).dump();
    web.addUserScript("if (window.location.origin === " + origin + ") { window." + kScriptFunction
            + " = function () { window.webkit.messageHandlers." + kScriptFunction + ".postMessage(null); }; }",
        false);
    web.addScriptMessageHandler(kScriptFunction, foundation::bindWeak(weak, [this](const std::string&) {
        const auto shown = net::Url::parse(webView()->url());
        if (shown && shown->origin() == helpOrigin_)
            passValue();
    }));
}

void LumoHelpCenterViewController::viewWillAppear(bool animated)
{
    LumoWebViewController::viewWillAppear(animated);
    auto* navigation = navigationController();
    placeBelowStatusBand(!navigation || navigation->isNavigationBarHidden());
}

void LumoHelpCenterViewController::placeBelowStatusBand(bool below)
{
    // Without a navigation bar the band stands behind the status bar and the page starts under
    // it; under a shown bar (the pushed entry) the page keeps the web page's own frame, which
    // ends at the screen's foot.
    auto& web = *webView();
    band_->setHidden(!below);
    web.setFrame(webFrame_);
    if (!below)
        return;
    UIViewFrame::setY(web, webFrame_.origin.y + kStatusBandHeight);
    UIViewFrame::setHeight(web, kit::Screen::main().size().height - kStatusBandHeight);
}

void LumoHelpCenterViewController::passValue()
{
    // Only a presented help centre goes (itself, or the stack it is the root of); pushed onto a
    // stack that nobody presents, it stays.
    auto* navigation = navigationController();
    const bool presented = navigation
        ? navigation->presentingViewController() && navigation->viewControllers().front().get() == this
        : presentingViewController() != nullptr;
    if (presented)
        dismissViewController(true);
}

void LumoHelpCenterViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const kit::Point offset = scrollView.contentOffset();
    if (offset.y < 0)
        scrollView.setContentOffset({offset.x, 0});
}
