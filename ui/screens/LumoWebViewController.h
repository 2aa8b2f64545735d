#pragma once

// The in-app web page: a back button over a full-width web view that loads an address, an HTML
// text or a local file, with a grey cover and a spinner while a page loads and the page's title
// kept once it has loaded. Subclasses (about page, service page, help centre, course viewers,
// scanned pages, advert details) override parts of it.
//
// What it guarantees:
// - The access token ("X-Access-Token") goes only to the service's own origins: on the first
//   load, and on the one navigation the filter may issue again (isWithToken). Pages of other
//   hosts load without it. The "Cookie" field built from `cookies` goes on the screen's own
//   loads. Every page shares the process's cookie store (platform/net): its cookies go out
//   with each load and the cookies pages set go into it.
// - An address holding "?type=0" on the service's own origins is a page of the web game service:
//   it is stored with the user name and a signature (the MD5 of the escaped name followed by the
//   configured game key) appended, keeping everything after its first "?". The key itself is
//   never stored or shown. Such an address on any other host (a scanned code, a link in data)
//   keeps its address as given, without the user name or a signature.
// - At most one loading cover shows; the load's finish or failure removes it.
// - Only a file the client names itself (initWithFilePath / setFilePath) is served: read-only on
//   the loopback address from the file's folder, under a random path secret, for as long as the
//   screen lives. It finds the files beside it and nothing outside that folder ("../" paths and
//   file addresses lead nowhere), and other programs cannot name its files without the secret.
// - An address given as text (initWithUrlString / setUrlString: service data, scanned codes) is
//   loaded only when it is http or https; a path, a file address or any other scheme loads
//   nothing.
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/screens/LumoCourseTypeBaseViewController.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/web/WebView.h"

#include <memory>
#include <string>
#include <string_view>

namespace net {
class FileServer;
}

class LumoWebViewController : public LumoCourseTypeBaseViewController,
                              public kit::WebViewDelegate,
                              public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoWebViewController, "LumoWebViewController", LumoCourseTypeBaseViewController)
public:
    // The tag of the loading cover.
    static constexpr int kCoverTag = 108;
    static constexpr const char* kGameQueryMark = "?type=0";

    LumoWebViewController();
    ~LumoWebViewController() override;

    static std::shared_ptr<LumoWebViewController> initWithUrlString(std::string_view urlString);
    static std::shared_ptr<LumoWebViewController> initWithHtmlString(std::string htmlString);
    static std::shared_ptr<LumoWebViewController> initWithFilePath(std::string filePath);
    // For subclasses: the same steps on a screen already made.
    void setUrlString(std::string_view urlString);
    void setHtmlString(std::string htmlString) { htmlString_ = std::move(htmlString); }
    void setFilePath(std::string filePath)
    {
        urlString_ = std::move(filePath);
        isLocalFile_ = true;
    }

    // The address of a game page as it is loaded: A when it holds no "?type=0", else the part
    // before its first "?", "?", the rest, "&username=" with the escaped name and "&sign=" with
    // the lower-case MD5 of the escaped name followed by the key.
    static std::string signedGameAddress(std::string_view address, std::string_view userName, std::string_view key);

    // Ignored when equal to the current cookies; else kept, and cookieString rebuilt as
    // "name=value; " for every cookie in order.
    void setCookies(foundation::Value::Dictionary cookies);
    const foundation::Value::Dictionary& cookies() const { return cookies_; }
    const std::string& cookieString() const { return cookieString_; }

    bool isWithToken() const { return isWithToken_; }
    // The about page and company news of type 1 set it.
    void setIsWithToken(bool isWithToken) { isWithToken_ = isWithToken; }
    bool isFirstRequest() const { return isFirstRequest_; }

    const std::string& urlString() const { return urlString_; }
    const std::string& htmlString() const { return htmlString_; }
    // The page's document title, read after each finished load.
    const std::string& webTitle() const { return webTitle_; }
    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<kit::ActivityIndicator>& activityIndicator() const { return activityIndicator_; }
    // The address a local file is served at ("" before the page is loaded, or for other pages);
    // links on it stay pages of the screen.
    const std::string& localOrigin() const { return localOrigin_; }

    void viewDidLoad() override;

    // The request of the screen's own loads: the cookie field when there are cookies, the token
    // when the address is on the service's origins and there is one.
    kit::URLRequest requestWithHeaders(kit::URLRequest request) const;

    // LumoBarButtonItemDelegate: type 2 pops the screen; any other goes back one page when the
    // web view can, else pops.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // kit::WebViewDelegate
    bool shouldStartLoad(kit::WebView& webView, const kit::URLRequest& request, kit::WebNavigationType type) override;
    void didStartLoad(kit::WebView& webView) override;
    void didFinishLoad(kit::WebView& webView) override;
    void didFailLoad(kit::WebView& webView, const kit::WebError& error) override;

protected:
    void popScreen();

private:
    void removeCover();
    // The address the screen loads: a local file goes through the screen's file server; "" for
    // what may not be loaded.
    std::string addressToLoad();

    bool isWithToken_ = false;
    // The address is a file the client named itself, not an address from data.
    bool isLocalFile_ = false;
    bool isFirstRequest_ = false;
    std::shared_ptr<kit::WebView> webView_;
    foundation::Value::Dictionary cookies_;
    std::string webTitle_;
    std::string urlString_;
    std::string htmlString_;
    std::shared_ptr<kit::ActivityIndicator> activityIndicator_;
    std::string cookieString_;
    std::unique_ptr<net::FileServer> fileServer_;
    std::string localOrigin_;
};
