/*
 * Loads one page for the screen. The setters store an address or an HTML text, and viewDidLoad
 * turns what it finds into a single load, so they have to run before the view loads. An address
 * goes through addressToLoad, which filters schemes or starts a loopback file server, and then
 * through requestWithHeaders, which adds the cookie field and the token. The web view reports back
 * through the delegate methods: shouldStartLoad may refuse one navigation and issue it again with
 * the token, didStartLoad puts the cover up, and finish or failure takes it down.
 */
#include "ui/screens/LumoWebViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoTokenHeaderHook.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/NSStringMD5.h"
#include "app/helpers/NSStringURLEncode.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/net/CookieStore.h"
#include "platform/net/FileServer.h"
#include "platform/net/Url.h"

#include <filesystem>
#include <mutex>

namespace {

constexpr const char* kCookieHeader = "Cookie";
constexpr int kInterruptedLoadCode = 102;
const kit::Color kPageGrey = kit::Color::rgb(239, 239, 239);

constexpr const char* kFileScheme = "file://";
constexpr const char* kLoopback = "127.0.0.1";

// The local path of a path or file address ("" for any other address).
std::string localPath(const std::string& urlString)
{
    // An absolute path is used as it stands, without unescaping, so a percent sign in a file name
    // survives.
    if (urlString.starts_with('/'))
        return urlString;
    if (urlString.starts_with(kFileScheme))
        return NSStringURLEncode::URLDecode(urlString.substr(std::string_view(kFileScheme).size()));
    return {};
}

bool isWebAddress(std::string_view address)
{
    // An address that does not parse counts as no web address.
    const auto url = net::Url::parse(address);
    return url && (url->scheme() == "http" || url->scheme() == "https");
}

std::string gameKey()
{
    // The local config and its key section can each be null; the key is then empty text.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localApiKeyConfig ? local->localApiKeyConfig->htmlGameKey.str() : std::string();
}

// The web views take their cookies from the process's cookie store and give it the ones pages
// set, so the login cookies put there reach the pages and leave them with the session.
void shareCookieStore()
{
    // The cookie jar is set for all web views at once, not per screen, so the first screen to load
    // installs it and later ones skip this.
    static std::once_flag once;
    std::call_once(once, [] {
        auto& store = net::CookieStore::shared();
        kit::WebView::setCookieJar({[&store] {
                                        std::vector<kit::WebCookie> cookies;
                                        for (const auto& c : store.cookies())
                                            cookies.push_back({c.name, c.value, c.domain, c.path, c.secure, c.httpOnly});
                                        return cookies;
                                    },
            [&store] { return store.version(); },
            [&store](const kit::WebCookie& c) {
                store.setCookie({c.name, c.value, c.domain, c.path, c.secure, c.httpOnly});
            }});
    });
}

} // namespace

LumoWebViewController::LumoWebViewController() = default;

LumoWebViewController::~LumoWebViewController()
{
    // The server exists only if a local file was loaded.
    if (fileServer_)
        fileServer_->stop();
}

// Starts the file server as a side effect for a local file, so viewDidLoad calls it once. An empty
// result means that nothing is loaded.
std::string LumoWebViewController::addressToLoad()
{
    if (!isLocalFile_)
        return isWebAddress(urlString_) ? urlString_ : std::string();
    const std::string path = localPath(urlString_);
    if (path.empty())
        return {};
    const std::filesystem::path file(path);
    // Without a secret the file is not served at all, so this is checked before a server is made.
    auto secret = net::FileServer::randomSecret();
    if (secret.empty())
        return {};
    fileServer_ = std::make_unique<net::FileServer>(file.parent_path());
    fileServer_->setSecret(secret);
    // Port 0 lets the system choose a free port; the chosen one comes back as the result and goes
    // into the address.
    const auto port = fileServer_->start(kLoopback, 0);
    if (!port) {
        // Dropping the server that did not start keeps fileServer_ non-null only for a running
        // one, which the destructor relies on.
        fileServer_.reset();
        return {};
    }
    localOrigin_ = "http://" + std::string(kLoopback) + ":" + std::to_string(*port) + "/" + secret + "/";
    return localOrigin_ + NSStringURLEncode::percentEncoded(file.filename().string(), "-._~");
}

std::shared_ptr<LumoWebViewController> LumoWebViewController::initWithUrlString(std::string_view urlString)
{
    auto screen = std::make_shared<LumoWebViewController>();
    screen->setUrlString(urlString);
    return screen;
}

std::shared_ptr<LumoWebViewController> LumoWebViewController::initWithHtmlString(std::string htmlString)
{
    auto screen = std::make_shared<LumoWebViewController>();
    screen->setHtmlString(std::move(htmlString));
    return screen;
}

std::shared_ptr<LumoWebViewController> LumoWebViewController::initWithFilePath(std::string filePath)
{
    auto screen = std::make_shared<LumoWebViewController>();
    screen->setFilePath(std::move(filePath));
    return screen;
}

void LumoWebViewController::setUrlString(std::string_view urlString)
{
    // Clears what an earlier setFilePath left, so that text looking like a path is not served from
    // the disk.
    isLocalFile_ = false;
    // The signature is for the game on the service's own origins only: a page elsewhere (a
    // scanned code, a link in data) never sees it.
    if (urlString.find(kGameQueryMark) == std::string_view::npos || !LumoTokenHeaderHook::servesAddress(urlString)) {
        urlString_ = urlString;
        return;
    }
    // The user name and key are read now, so a login after this call does not change the stored
    // address.
    urlString_ = signedGameAddress(urlString, LoginResultInfo::sharedLoginResult()->username.str(), gameKey());
}

std::string LumoWebViewController::signedGameAddress(
    std::string_view address, std::string_view userName, std::string_view key)
{
    if (address.find(kGameQueryMark) == std::string_view::npos)
        return std::string(address);
    std::string joined(userName);
    joined += key;
    // Name and key are joined first and escaped together, so reserved characters in the key are
    // hashed in their escaped form too.
    const std::string sign = NSStringMD5::md5Lower(NSStringURLEncode::URLEncode(joined));
    // Everything after the first "?" stays: a query holding a further "?" keeps it whole.
    const auto mark = address.find('?');
    // The mark checked at the top begins with "?", so the search cannot fail here.
    std::string signedAddress(address.substr(0, mark));
    signedAddress += '?';
    signedAddress += address.substr(mark + 1);
    signedAddress += "&username=" + NSStringURLEncode::URLEncode(userName);
    signedAddress += "&sign=" + sign;
    return signedAddress;
}

void LumoWebViewController::setCookies(foundation::Value::Dictionary cookies)
{
    if (cookies == cookies_)
        return;
    cookies_ = std::move(cookies);
    // Rebuilt from nothing so that dropped cookies leave no trace; a=1 and b=2 give "a=1; b=2; ",
    // with the separator after the last pair as well.
    cookieString_.clear();
    for (const auto& [name, value] : cookies_)
        cookieString_ += name + "=" + value.stringValue() + "; ";
}

kit::URLRequest LumoWebViewController::requestWithHeaders(kit::URLRequest request) const
{
    if (!cookieString_.empty())
        request.setValue(cookieString_, kCookieHeader);
    // Read on every call, so a navigation issued again carries the token of that moment rather
    // than that of the first load.
    const auto token = LoginResultInfo::sharedLoginResult()->accessToken.str();
    if (!token.empty() && LumoTokenHeaderHook::servesAddress(request.url))
        request.setValue(token, LumoTokenHeaderHook::kHeaderName);
    return request;
}

void LumoWebViewController::viewDidLoad()
{
    LumoCourseTypeBaseViewController::viewDidLoad();
    view()->setBackgroundColor(kit::Color::white());
    // The screen has to be owned by a shared_ptr before its view loads, as the factories arrange,
    // or there is nothing to share here.
    const auto self = std::static_pointer_cast<LumoWebViewController>(shared_from_this());
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, self));

    const kit::Size screen = kit::Screen::main().size();
    webView_ = UIViewFrame::initWithSize<kit::WebView>({screen.width, screen.height - 64});
    webView_->setBackgroundColor(kPageGrey);
    // The delegate and the cookie jar are in place before the load starts, so the first navigation
    // is already filtered and carries the stored cookies.
    webView_->setDelegate(self);
    shareCookieStore();
    // An address wins over an HTML text when both are set, and a refused address does not fall
    // back to the text.
    if (!urlString_.empty()) {
        if (const auto address = addressToLoad(); !address.empty())
            webView_->loadRequest(requestWithHeaders(kit::URLRequest(address)));
    } else if (!htmlString_.empty())
        webView_->loadHTMLString(htmlString_);
    view()->addSubview(webView_);
}

void LumoWebViewController::popScreen()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoWebViewController::clickBackBarButtonItem(kit::Button&) { popScreen(); }

void LumoWebViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // Before viewDidLoad there is no web view, and every type pops.
    if (type != 2 && webView_ && webView_->canGoBack())
        webView_->goBack();
    else
        popScreen();
}

bool LumoWebViewController::shouldStartLoad(kit::WebView& webView, const kit::URLRequest& request, kit::WebNavigationType)
{
    // The flag turns true once the chance to issue a navigation again is spent, whatever its name
    // suggests. A first load that already carries the token spends it, and so does any navigation
    // while isWithToken_ is false, so setting that later has no effect.
    if (request.hasHeader(LumoTokenHeaderHook::kHeaderName) || !isWithToken_ || isFirstRequest_) {
        isFirstRequest_ = true;
        return true;
    }
    // The token is only ever added for the service's own pages: others (another host, the
    // blank page under an HTML text) go as they are and leave the re-issue to a later one.
    const auto withHeaders = requestWithHeaders(request);
    // This also covers a user without a token: the navigation passes and the flag stays false.
    if (!withHeaders.hasHeader(LumoTokenHeaderHook::kHeaderName))
        return true;
    // Only the first navigation is issued again, so the copy passes when it comes back. It is
    // loaded once the engine has heard the refusal of this one.
    isFirstRequest_ = true;
    // Only a weak reference is kept, so a web view that goes before the task runs is not loaded.
    foundation::RunLoop::main().post([weak = std::weak_ptr<kit::View>(webView.shared_from_this()), withHeaders] {
        if (const auto view = std::static_pointer_cast<kit::WebView>(weak.lock()))
            view->loadRequest(withHeaders);
    });
    return false;
}

void LumoWebViewController::didStartLoad(kit::WebView&)
{
    // A page may report several starts; one cover serves them all.
    if (view()->viewWithTag(kCoverTag))
        return;
    auto cover = UIViewFrame::initWithSize(view()->frame().size);
    cover->setTag(kCoverTag);
    cover->setBackgroundColor(kPageGrey);
    activityIndicator_ = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray);
    UIViewFrame::setSize(*activityIndicator_, {32, 32});
    const kit::Size size = cover->frame().size;
    // The centre allows for the 64 points the web view is shorter than the screen: a 375 by 667
    // cover puts the spinner at (187.5, 301.5), the middle of a 603-point page.
    UIViewFrame::setPosition(*activityIndicator_, {size.width / 2, (size.height - 64) / 2}, {0.5, 0.5});
    cover->addSubview(activityIndicator_);
    activityIndicator_->startAnimating();
    view()->addSubview(cover);
}

// Does nothing when there is no cover, so the finish and the failure of a load can both call it.
void LumoWebViewController::removeCover()
{
    if (activityIndicator_)
        activityIndicator_->stopAnimating();
    if (const auto cover = view()->viewWithTag(kCoverTag))
        cover->removeFromSuperview();
}

void LumoWebViewController::didFinishLoad(kit::WebView& webView)
{
    removeCover();
    // The script may answer after the screen has gone, and a weak reference does not keep the
    // screen alive for it.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    webView.evaluateJavaScript("document.title", [weak](const kit::ScriptResult& result) {
        // A failed script leaves the earlier title in place.
        if (const auto self = std::static_pointer_cast<LumoWebViewController>(weak.lock()); self && result.ok())
            self->webTitle_ = result.text;
    });
}

void LumoWebViewController::didFailLoad(kit::WebView&, const kit::WebError& error)
{
    removeCover();
    // Other failures only take the cover away, without a message.
    if (error.code == kInterruptedLoadCode)
        LumoCommonMethod::alertDisappearMessage("网址错误");
}
