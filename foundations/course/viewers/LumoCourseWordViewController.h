#pragma once

// The document course viewer (an HTML package's page): the web page of the app with the link
// rule of the course viewers (links the user taps open outside the application).
#include "ui/screens/LumoWebViewController.h"

#include <memory>
#include <string>

class LumoCourseWordViewController : public LumoWebViewController {
    LUMO_OBJECT_WITH_BASE(LumoCourseWordViewController, "LumoCourseWordViewController", LumoWebViewController)
public:
    LumoCourseWordViewController() = default;

    static std::shared_ptr<LumoCourseWordViewController> initWithUrlString(std::string_view urlString);
    static std::shared_ptr<LumoCourseWordViewController> initWithFilePath(std::string filePath);

    bool shouldStartLoad(kit::WebView& webView, const kit::URLRequest& request, kit::WebNavigationType type) override;
};
