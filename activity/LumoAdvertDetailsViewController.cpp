/*
 * Shows an advert's web page and gives it a single way out. The address and name are set before
 * the view loads, viewDidLoad builds the bar from them, and both bar items end in close, the back
 * item only when the web history is used up.
 */
#include "activity/LumoAdvertDetailsViewController.h"

#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/web/WebView.h"

namespace {

const bool lumoAdvertDetailsRegistered = (foundation::registerClasses<LumoAdvertDetailsViewController>(), true);

constexpr long kBackItem = 1;
constexpr long kCloseItem = 2;

} // namespace

std::shared_ptr<LumoAdvertDetailsViewController> LumoAdvertDetailsViewController::initWithAdvertUrl(
    std::string_view advertUrl, std::string advertName)
{
    (void)lumoAdvertDetailsRegistered;
    auto page = std::make_shared<LumoAdvertDetailsViewController>();
    page->setUrlString(advertUrl);
    page->advertName = std::move(advertName);
    return page;
}

void LumoAdvertDetailsViewController::viewDidLoad()
{
    // The base goes first, so the title and items set afterwards are the ones that stay.
    LumoWebViewController::viewDidLoad();
    initNaviBarItem();
}

void LumoAdvertDetailsViewController::initNaviBarItem()
{
    setTitle(advertName);
    // Needs the page to be owned by a shared pointer already, as initWithAdvertUrl ensures.
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {kBackItem, kCloseItem}, std::static_pointer_cast<LumoAdvertDetailsViewController>(shared_from_this())));
}

void LumoAdvertDetailsViewController::close()
{
    if (showsAdvertDetailsCallBack)
        showsAdvertDetailsCallBack();
}

void LumoAdvertDetailsViewController::clickBackBarButtonItem(kit::Button&)
{
    if (webView() && webView()->canGoBack()) {
        webView()->goBack();
        return;
    }
    close();
}

void LumoAdvertDetailsViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // The back item has its own handler, so its type is ignored here.
    if (type == static_cast<unsigned long>(kCloseItem))
        close();
}
