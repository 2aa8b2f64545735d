/*
 * Extends the web page with a double tap on the navigation bar that switches the server address
 * between its HTTP and HTTPS forms. The recognizer is created once in viewDidLoad, then attached
 * and detached as the page appears and disappears, with bar_ remembering where it sits. The tap
 * leads to switchHttpProtrocol, which picks the other address, applies the plain HTTP rule and
 * leaves the swap itself to the server config.
 */
#include "personal/settings/LumoAboutUsViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "ui/alerts/UIViewAlertMessage.h"

#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"

#include <atomic>
#include <cctype>
#include <string_view>

namespace {

#ifdef LUMO_ALLOW_HTTP_SWITCH
constexpr bool kBuildAllowsPlainHttpSwitch = true;
#else
constexpr bool kBuildAllowsPlainHttpSwitch = false;
#endif

// A function-local static is initialised on first use, so callers in other files can't reach it
// too early during static initialisation. The build flag only sets the starting value.
std::atomic<bool>& aboutPlainHttpSwitchAllowed()
{
    static std::atomic<bool> allowed{kBuildAllowsPlainHttpSwitch};
    return allowed;
}

const bool lumoAboutUsViewControllerRegistered = (foundation::registerClasses<LumoAboutUsViewController>(), true);

bool aboutIsHttps(const std::string& address)
{
    constexpr std::string_view kScheme = "https://";
    if (address.size() < kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i])
            return false;
    return true;
}

} // namespace

bool LumoAboutUsViewController::allowsPlainHttpSwitch() { return aboutPlainHttpSwitchAllowed().load(); }

void LumoAboutUsViewController::setAllowsPlainHttpSwitch(bool allows) { aboutPlainHttpSwitchAllowed().store(allows); }

std::shared_ptr<LumoAboutUsViewController> LumoAboutUsViewController::initWithTitle(
    std::string title, std::string_view urlString)
{
    auto page = std::make_shared<LumoAboutUsViewController>();
    page->setUrlString(urlString);
    page->titleText_ = std::move(title);
    return page;
}

// Covers a page destroyed without a viewWillDisappear, which would leave its recognizer on the
// bar.
LumoAboutUsViewController::~LumoAboutUsViewController() { detachRecognizer(); }

void LumoAboutUsViewController::viewDidLoad()
{
    LumoWebViewController::viewDidLoad();
    setTitle(titleText_);
    // The page owns the recognizer and the recognizer owns this closure; a strong pointer here
    // would form a cycle and keep the page alive.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    doubleTap_ = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        if (recognizer.state() != kit::GestureRecognizer::State::Ended)
            return;
        if (auto page = std::dynamic_pointer_cast<LumoAboutUsViewController>(weak.lock()))
            page->switchHttpProtrocol();
    });
    doubleTap_->setNumberOfTapsRequired(2);
    attachRecognizer();
}

void LumoAboutUsViewController::viewWillAppear(bool animated)
{
    LumoWebViewController::viewWillAppear(animated);
    attachRecognizer();
}

void LumoAboutUsViewController::viewWillDisappear(bool animated)
{
    LumoWebViewController::viewWillDisappear(animated);
    detachRecognizer();
}

// Called from both viewDidLoad and viewWillAppear, because the navigation controller may not be
// set at the first call. A live bar_ means already attached, which makes the second call harmless.
void LumoAboutUsViewController::attachRecognizer()
{
    kit::NavigationController* navigation = navigationController();
    if (!doubleTap_ || !navigation || !bar_.expired())
        return;
    kit::NavigationBar& bar = navigation->navigationBar();
    bar.addGestureRecognizer(doubleTap_);
    bar_ = bar.shared_from_this();
}

// Resetting bar_ is what allows the next appearance to attach again.
void LumoAboutUsViewController::detachRecognizer()
{
    if (const auto bar = bar_.lock(); bar && doubleTap_)
        bar->removeGestureRecognizer(doubleTap_.get());
    bar_.reset();
}

void LumoAboutUsViewController::switchHttpProtrocol()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    const auto server = local ? local->localServerConfig : nullptr;
    if (!server)
        return;
    const std::string current = server->serverAddress.str();
    const std::string http = server->serverAddressHTTP.str();
    const std::string https = server->serverAddressHTTPS.str();
    // Stays empty when the current address matches neither configured one, and the check below
    // then ends the switch. Two identical addresses end there too, as target equals current.
    std::string target;
    if (current == http)
        target = https;
    else if (current == https)
        target = http;
    // Nowhere to go, nothing to change, or plain HTTP that the build does not allow.
    if (target.empty() || target == current || (!aboutIsHttps(target) && !allowsPlainHttpSwitch()))
        return;
    server->swapServerAddressByRequsetHeadBlock([](const std::string& scheme) {
        if (!scheme.empty())
            showTips(scheme);
    });
}

void LumoAboutUsViewController::showTips(const std::string& scheme)
{
    UIViewAlertMessage::alertMessage("成功切换到" + scheme + "网络协议");
}
