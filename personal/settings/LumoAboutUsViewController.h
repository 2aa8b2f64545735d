#pragma once

// The about page: the organisation's about-us web page for the application code, with the
// service's token. A double tap on the navigation bar, while the page shows, swaps the service
// between its configured HTTP and HTTPS addresses and says which protocol is in use now.
//
// What it guarantees:
// - The swap never moves the service to plain HTTP unless the build allows it
//   (LUMO_ALLOW_HTTP_SWITCH, off in the shipped configuration), and never to an empty address;
//   when nothing changes no alert shows.
// - The recognizer is on the bar only while the page shows; it leaves the bar with the page.
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/TapGestureRecognizer.h"

#include <memory>
#include <string>

namespace kit {
class NavigationBar;
}

class LumoAboutUsViewController : public LumoWebViewController {
    LUMO_OBJECT_WITH_BASE(LumoAboutUsViewController, "LumoAboutUsViewController", LumoWebViewController)
public:
    static constexpr const char* kTipsFormat = "成功切换到%@网络协议";

    LumoAboutUsViewController() = default;
    ~LumoAboutUsViewController() override;
    static std::shared_ptr<LumoAboutUsViewController> initWithTitle(std::string title, std::string_view urlString);

    const std::string& titleText() const { return titleText_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The double tap: the swap when it is allowed and leads to a non-empty, different address.
    void switchHttpProtrocol();
    // The alert "成功切换到<scheme>网络协议".
    static void showTips(const std::string& scheme);

    // Whether the swap may move the service to an address that is not HTTPS. The build's
    // setting by default; tests may change it.
    static bool allowsPlainHttpSwitch();
    static void setAllowsPlainHttpSwitch(bool allows);

    const std::shared_ptr<kit::TapGestureRecognizer>& doubleTapRecognizer() const { return doubleTap_; }

private:
    void attachRecognizer();
    void detachRecognizer();

    std::string titleText_;
    std::shared_ptr<kit::TapGestureRecognizer> doubleTap_;
    std::weak_ptr<kit::View> bar_;
};
