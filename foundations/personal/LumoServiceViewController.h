#pragma once

// The root screen of the service tab: the organisation's service site in a web page that fills
// the space between a theme-coloured status strip and the tab bar, opened with the user's login
// handed over as cookies. Its class operation setCookiesByHostName is the one way the system
// hands the login to a web site of its own server (the help centre, the QR sign-in page).
//
// What it guarantees:
// - The page's address is the server address's scheme, host and port (any path dropped), "/"
//   and the service module's SERVICE_OLE_LINK_URL; without that attribute the page loads nothing.
// - The four login cookies (userId, orgId, accessToken, orgCode) go into the shared cookie store
//   only for the service's own origin, before the page's load goes out; each is HttpOnly,
//   Secure over https, and left out when its value is missing. When the signed-in period ends
//   they leave the store, so no page shows the previous user.
// - The page cannot be pulled down past its top.
// The access token never goes to output.
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/ScrollView.h"

#include <memory>
#include <string>
#include <string_view>

class LumoServiceViewController : public LumoWebViewController, public kit::ScrollViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoServiceViewController, "LumoServiceViewController", LumoWebViewController)
public:
    static constexpr const char* kModuleCode = "MODEL_CONFIG_SERVICE";
    static constexpr const char* kLinkAttributeCode = "SERVICE_OLE_LINK_URL";
    static constexpr const char* kCookieNames[] = {"userId", "orgId", "accessToken", "orgCode"};
    static constexpr double kStatusStripHeight = 20;
    static constexpr double kTabBarHeight = 49;

    // Builds the host name and the page address from the configuration (the screen the
    // registry makes for the service tab).
    LumoServiceViewController();

    // Scheme with its colon, "//" and host with port; no trailing slash.
    const std::string& hostName() const { return hostName_; }
    // Pages that do not come through the plain constructor set it before their view loads.
    void setHostName(std::string hostName) { hostName_ = std::move(hostName); }

    // Puts the login cookies for the host text ("scheme://host[:port][/path]") into the shared
    // cookie store, when it names the service's origin: domain the host without its port, path
    // the text's path ("/" when it has none).
    static void setCookiesByHostName(std::string_view hostName);
    // Takes the login cookies out of the shared cookie store, whatever host they were set for.
    static void removeLoginCookies();
    // "%@//%@" of the first two path components of a server address; "" when it has fewer.
    static std::string hostNameFromServerAddress(std::string_view serverAddress);

    // Sets the login cookies for hostName (the page's own "Cookie" field stays the base's).
    void setCookies() const { setCookiesByHostName(hostName_); }
    using LumoWebViewController::setCookies;

    void viewDidLoad() override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

protected:
    struct WithoutAddress {};
    // For pages with an address of their own: nothing is read from the configuration.
    explicit LumoServiceViewController(WithoutAddress) {}

private:
    std::string hostName_;
};
