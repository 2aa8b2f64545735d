/*
 * Builds the service page's address from the configuration and gives that page the user's login as
 * cookies. The constructor reads the server address and the module's link once. When the view
 * loads, the cookies are written first, the base class's loading follows, and the web view is then
 * resized around the status strip. Cookie writing is static and reads the configuration and the
 * login afresh on each call, so it also works for callers without a screen. The shared cookie
 * store outlives the screen, which is why removal is registered as a session-end hook instead of
 * being tied to the view.
 */
#include "foundations/personal/LumoServiceViewController.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoShellHooks.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoModuleConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/net/CookieStore.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Runs during static initialisation, so the class and its hook are registered without any screen
// having been made.
const bool lumoServiceViewControllerRegistered = [] {
    foundation::registerClasses<LumoServiceViewController>();
    // The login leaves the web pages with the signed-in period.
    LumoShellHooks::addSessionEndHook(&LumoServiceViewController::removeLoginCookies);
    return true;
}();

std::string serverAddress()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localServerConfig ? local->localServerConfig->serverAddress.str() : std::string();
}

std::string serviceLink()
{
    // A missing configuration, module or attribute value ends as an empty string, which the
    // constructor takes as "no page".
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    const auto module = appConfig ? appConfig->moduleConfigWithModuleCode(LumoServiceViewController::kModuleCode) : nullptr;
    return module ? module->attributeStringValueWithAttributeCode(LumoServiceViewController::kLinkAttributeCode).str()
                  : std::string();
}

// The login as name-value pairs, in cookie order; a missing value leaves its cookie out.
std::vector<std::pair<std::string, std::string>> loginValues()
{
    // The login and the organisation are checked separately: with no login the list can still hold
    // orgId and orgCode, and with no organisation it can still hold userId and accessToken.
    std::vector<std::pair<std::string, std::string>> values;
    const auto login = LoginResultInfo::sharedLoginResult();
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    const auto org = firstPage ? firstPage->orgConfig : nullptr;
    auto addNumber = [&](const char* name, const foundation::Number& number) {
        if (!number.isNothing())
            values.emplace_back(name, std::to_string(number.integerValue()));
    };
    auto addText = [&](const char* name, const foundation::Text& text) {
        if (!text.empty())
            values.emplace_back(name, text.str());
    };
    if (login)
        addNumber("userId", login->userId);
    if (org)
        addNumber("orgId", org->id);
    if (login)
        addText("accessToken", login->accessToken);
    if (org)
        addText("orgCode", org->code);
    return values;
}

} // namespace

LumoServiceViewController::LumoServiceViewController()
{
    // Stays empty when the server address has fewer than two components; the page address is then
    // not set either.
    hostName_ = hostNameFromServerAddress(serverAddress());
    // Without the attribute there is no page: an address ending in "/" would load the server's
    // root in its place.
    const std::string link = serviceLink();
    if (!hostName_.empty() && !link.empty())
        setUrlString(hostName_ + "/" + link);
}

std::string LumoServiceViewController::hostNameFromServerAddress(std::string_view serverAddress)
{
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start < serverAddress.size() && components.size() < 2) {
        auto end = serverAddress.find('/', start);
        if (end == std::string_view::npos)
            end = serverAddress.size();
        if (end > start)
            components.push_back(serverAddress.substr(start, end - start));
        start = end + 1;
    }
    if (components.size() < 2)
        return {};
    return std::string(components[0]) + "//" + std::string(components[1]);
}

void LumoServiceViewController::setCookiesByHostName(std::string_view hostName)
{
    // Both addresses must parse before their origins are compared; if either fails, no cookie is
    // written.
    const auto address = net::Url::parse(hostName);
    const auto service = net::Url::parse(serverAddress());
    // The login goes to the service's own origin only.
    if (!address || !service || !address->sameOrigin(*service))
        return;
    auto& store = net::CookieStore::shared();
    for (auto& [name, value] : loginValues())
        store.setCookie({name, std::move(value), address->host(), address->path(), address->scheme() == "https", true});
}

void LumoServiceViewController::removeLoginCookies()
{
    auto& store = net::CookieStore::shared();
    for (const auto& cookie : store.cookies())
        if (std::find(std::begin(kCookieNames), std::end(kCookieNames), cookie.name) != std::end(kCookieNames))
            store.removeCookie(cookie.name, cookie.domain, cookie.path);
}

void LumoServiceViewController::viewDidLoad()
{
    // The cookies are in the store before the web page's load goes out.
    setCookies();
    LumoWebViewController::viewDidLoad();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);

    const double width = kit::Screen::main().size().width;
    const double height = kit::Screen::main().size().height;
    auto& web = *webView();
    // On a screen 800 high the web view first becomes 751 high, which leaves 49 for the tab bar.
    // Moving it down by 20 and taking the same 20 off its height gives 731, so its bottom edge
    // stays where it was.
    UIViewFrame::setHeight(web, height - kTabBarHeight);
    const auto strip
        = NSObjectCreateControls::createViewWithBgColor(LumoThemeConfig::currentThemeColor(), {width, kStatusStripHeight});
    view()->insertSubviewBelow(strip, &web);
    UIViewFrame::setY(web, web.frame().origin.y + kStatusStripHeight);
    UIViewFrame::setHeight(web, web.frame().size.height - kStatusStripHeight);
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot move into
    // the constructor.
    web.scrollView()->setDelegate(std::static_pointer_cast<LumoServiceViewController>(shared_from_this()));
}

void LumoServiceViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    const kit::Point offset = scrollView.contentOffset();
    // Only a negative y is corrected, and x is kept: {5, -30} becomes {5, 0}. The corrected offset
    // fails this test, so a repeated callback changes nothing.
    if (offset.y < 0)
        scrollView.setContentOffset({offset.x, 0});
}
