#pragma once

// The web page of a "GG_LINK" launch advert, the window's root in a stack of its own: titled
// with the advert's name, with a back item (a page back in the web view's history while there
// is one, else close) and a close item. Closing runs showsAdvertDetailsCallBack, which carries
// on from the advert.
#include "ui/screens/LumoWebViewController.h"

#include <functional>
#include <memory>
#include <string>

class LumoAdvertDetailsViewController : public LumoWebViewController {
    LUMO_OBJECT_WITH_BASE(LumoAdvertDetailsViewController, "LumoAdvertDetailsViewController", LumoWebViewController)
public:
    LumoAdvertDetailsViewController() = default;
    // initWithAdvertUrl:advertName:
    static std::shared_ptr<LumoAdvertDetailsViewController> initWithAdvertUrl(
        std::string_view advertUrl, std::string advertName);

    std::string advertName;
    std::function<void()> showsAdvertDetailsCallBack;

    void viewDidLoad() override;
    void initNaviBarItem();
    // Runs showsAdvertDetailsCallBack (the page is a window's root: nothing to dismiss).
    void close();

    void clickBackBarButtonItem(kit::Button& item) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
};
