/*
 * Completes the address of the coin page and shows the page in a web view. The factory stores the
 * base address, viewDidLoad checks its origin, adds the query and starts the load, and
 * didFinishLoad then alters the loaded page. urlstr_ carries the address through these steps and
 * changes meaning on the way, from base address to full address.
 */
#include "points/LumoMyVirtualCoinViewController.h"

#include "ui/views/UIViewFrame.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/net/Url.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// A value as the query writes it; nothing when it is absent.
std::optional<std::string> coinPageText(const foundation::Text& text)
{
    // Only an absent value is dropped; a text that is present but empty still yields "key=" in the
    // query.
    if (text.isNothing())
        return std::nullopt;
    return text.str();
}

std::optional<std::string> coinPageNumber(const foundation::Number& number)
{
    if (number.isNothing())
        return std::nullopt;
    return number.stringValue();
}

} // namespace

std::shared_ptr<LumoMyVirtualCoinViewController> LumoMyVirtualCoinViewController::initWithUrlString(
    std::string urlString)
{
    auto screen = std::make_shared<LumoMyVirtualCoinViewController>();
    screen->urlstr_ = std::move(urlString);
    return screen;
}

// Expects the scheme to be written out, since the first colon is taken as its end. For scheme
// https, host h, port 8080 and path /api, the result keeps https, h and 8080 and puts kPagePath in
// place of /api.
std::string LumoMyVirtualCoinViewController::pageAddressForServerAddress(std::string_view serverAddress)
{
    // The first two path components: the scheme with its colon and the host with its port.
    const auto schemeEnd = serverAddress.find(':');
    // Without a colon there is no host to take, so the bare relative page path comes back.
    if (schemeEnd == std::string_view::npos)
        return std::string(kPagePath);
    std::size_t hostStart = schemeEnd + 1;
    while (hostStart < serverAddress.size() && serverAddress[hostStart] == '/')
        ++hostStart;
    const auto hostEnd = serverAddress.find('/', hostStart);
    const std::string_view scheme = serverAddress.substr(0, schemeEnd + 1);
    // With no slash after the host, the rest of the address is the host.
    const std::string_view host = serverAddress.substr(
        hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    return std::string(scheme) + "//" + std::string(host) + "/" + kPagePath;
}

std::string LumoMyVirtualCoinViewController::addressWithQuery(const std::string& baseAddress)
{
    auto& config = LumoConfig::sharedConfig();
    const auto firstPage = config.firstPageConfig();
    // Without a first page configuration or its organisation, orgId, coinName and coinIconUrl are
    // left out and the other keys remain.
    const auto organisation = firstPage ? firstPage->orgConfig : nullptr;
    const auto login = LoginResultInfo::sharedLoginResult();
    const std::vector<std::pair<const char*, std::optional<std::string>>> values = {
        {"orgCode", coinPageText(config.appCode())},
        {"orgId", organisation ? coinPageNumber(organisation->id) : std::nullopt},
        {"userId", coinPageNumber(login->userId)},
        {"accessToken", coinPageText(login->accessToken)},
        {"coinName", organisation ? coinPageText(organisation->coinName) : std::nullopt},
        {"coinIconUrl", organisation ? coinPageText(organisation->coinIcon) : std::nullopt},
    };
    std::string address = baseAddress;
    // A base that already has a question mark is continued with "&". The separator changes only
    // after a key is written, so skipping orgCode still gives the next key the "?".
    char separator = baseAddress.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : values) {
        if (!value)
            continue;
        address += separator;
        address += key;
        address += '=';
        address += net::percentEncode(*value);
        separator = '&';
    }
    return address;
}

void LumoMyVirtualCoinViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    const kit::Size screen = kit::Screen::main().size();
    webView_ = std::make_shared<kit::WebView>(kit::Rect {0, 0, screen.width, screen.height - kBarsHeight});
    webView_->setBackgroundColor(kWebViewColor);
    // This pointer shares ownership with the controller but points at its delegate base.
    // shared_from_this requires the controller to be held by a shared_ptr already, as the
    // factory's result is.
    webView_->setDelegate(std::shared_ptr<kit::WebViewDelegate>(
        std::static_pointer_cast<LumoMyVirtualCoinViewController>(shared_from_this()),
        static_cast<kit::WebViewDelegate*>(this)));
    webView_->scrollView()->setBounces(false);
    // The query carries the access token: only the service's own origins get it.
    if (LumoTokenHeaderHook::servesAddress(urlstr_)) {
        // The completed address is stored, so from here on urlstr() returns it with the access
        // token.
        urlstr_ = addressWithQuery(urlstr_);
        webView_->loadRequest(kit::URLRequest(urlstr_));
    }
    view()->addSubview(webView_);
}

void LumoMyVirtualCoinViewController::didFinishLoad(kit::WebView& webView)
{
    // Run from here because the button can be found only once the document has been loaded.
    webView.evaluateJavaScript(kRemoveBackButtonScript);
}
