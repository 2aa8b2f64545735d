#pragma once

// The help centre: the organisation's help site (the address of HELP_CENTER_URL) in a web page
// below a theme-coloured status band (none under a shown navigation bar), opened with the user's
// login cookies for its host. The settings page presents it modally inside a navigation
// controller without a bar, and the page
// closes itself when its script calls passValue; the personal centre pushes it, and there
// passValue changes nothing.
//
// What it guarantees:
// - The login cookies are set only when the address is on the service's own origin
//   (LumoServiceViewController::setCookiesByHostName refuses other hosts).
// - passValue exists only in pages of the help address's own origin; a page reached by a link
//   to another origin neither has it nor is heard when it posts the message.
// - The page cannot be pulled down past its top.
// Main thread only.
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/ScrollView.h"

#include <memory>
#include <string>
#include <string_view>

class LumoHelpCenterViewController : public LumoWebViewController, public kit::ScrollViewDelegate {
    LUMO_OBJECT_WITH_BASE(LumoHelpCenterViewController, "LumoHelpCenterViewController", LumoWebViewController)
public:
    static constexpr const char* kScriptFunction = "passValue";
    static constexpr double kStatusBandHeight = 20;

    LumoHelpCenterViewController() = default;
    // The page of the address, with the login cookies for its host (scheme and host, no path).
    static std::shared_ptr<LumoHelpCenterViewController> initWithUrlString(std::string_view urlString);

    // "%@//%@" of the address's first two path components: scheme and host without the path.
    static std::string cookieHostString(std::string_view urlString);
    // The origin of the help address ("" when it has none); passValue lives only there.
    const std::string& helpOrigin() const { return helpOrigin_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

    // The page's script called passValue: a presented help centre closes; a pushed one stays.
    void passValue();

private:
    void placeBelowStatusBand(bool below);

    std::string helpOrigin_;
    std::shared_ptr<kit::View> band_;
    // The web page base's own frame, which the page keeps under a shown navigation bar.
    kit::Rect webFrame_;
};
