#pragma once

// The user's coins of the organisation's virtual currency: the service's web page
// ("wx/member-currency.html" under the server's scheme and host) shown below the navigation bar,
// its address completed with the user's and the organisation's identity. The page's own back
// button is removed after every load, so the navigation bar's is the only way back. Main thread.
//
// What it guarantees:
// - The query holds orgCode, orgId, userId, accessToken, coinName and coinIconUrl, in that order,
//   each value percent-encoded on its own (a value holding "&", "=", "#" or "?" cannot change the
//   query); a key whose value is absent is left out.
// - The page, whose query carries the access token, is loaded only when the base address lies on
//   one of the service's own origins (LumoTokenHeaderHook::servesAddress); otherwise the view
//   stays empty and the address is not completed.
// - The full address is written to no log; the web view's dump shows it without its query.

#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Color.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/web/WebView.h"

#include <memory>
#include <string>
#include <string_view>

class LumoMyVirtualCoinViewController : public kit::ViewController,
                                        public foundation::Object,
                                        public kit::WebViewDelegate {
    LUMO_OBJECT(LumoMyVirtualCoinViewController)
public:
    static constexpr const char* kPagePath = "wx/member-currency.html";
    static constexpr const char* kRemoveBackButtonScript = "document.getElementById('back_btn').remove();";
    static constexpr graphics::Color kWebViewColor = graphics::Color::rgb(239, 239, 239);
    static constexpr double kBarsHeight = 64;

    LumoMyVirtualCoinViewController() = default;
    // initWithUrlString: the page's base address.
    static std::shared_ptr<LumoMyVirtualCoinViewController> initWithUrlString(std::string urlString);
    // The page's base address under a server address: its scheme and host (with any port), then
    // "/" and the page path; any path of the server address is dropped.
    static std::string pageAddressForServerAddress(std::string_view serverAddress);

    // The base address, then, once the page is loaded, the full address with its query.
    const std::string& urlstr() const { return urlstr_; }
    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    // webViewDidFinishLoad: removes the page's own back button.
    void didFinishLoad(kit::WebView& webView) override;

    // The query of the session's and the organisation's values, after the base address.
    static std::string addressWithQuery(const std::string& baseAddress);

private:
    std::string urlstr_;
    std::shared_ptr<kit::WebView> webView_;
};
