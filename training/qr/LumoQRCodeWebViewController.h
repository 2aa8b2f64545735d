#pragma once

// The web page a class QR code names ("lumo=2"): the scanned address in the service page's web
// view, with the navigation bar shown and the page's title as its title. The login cookies are
// set for the configured server (scheme, host and port of the server address), never for the
// scanned host, and the access token goes only to the service's origin (the base page's rule).
#include "foundations/personal/LumoServiceViewController.h"

#include <memory>
#include <string_view>

class LumoQRCodeWebViewController : public LumoServiceViewController {
    LUMO_OBJECT_WITH_BASE(LumoQRCodeWebViewController, "LumoQRCodeWebViewController", LumoServiceViewController)
public:
    static constexpr double kRaise = 20;
    static constexpr double kBarsHeight = 64;

    LumoQRCodeWebViewController();
    static std::shared_ptr<LumoQRCodeWebViewController> initWithUrlString(std::string_view urlString);

    void viewDidLoad() override;
    void didFinishLoad(kit::WebView& webView) override;
};
