/*
 * Builds the document page from a web address or a local file path, and leaves the decision on
 * each page load to the rule of the web course viewer, so both viewers treat links alike.
 */
#include "foundations/course/viewers/LumoCourseWordViewController.h"

#include "foundations/course/viewers/LumoCourseWebViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// The comma expression runs the registration while the program's statics are initialised; the bool
// only gives that call a place to stand.
const bool lumoCourseWordViewControllerRegistered = (foundation::registerClasses<LumoCourseWordViewController>(), true);

} // namespace

std::shared_ptr<LumoCourseWordViewController> LumoCourseWordViewController::initWithUrlString(std::string_view urlString)
{
    auto screen = std::make_shared<LumoCourseWordViewController>();
    screen->setUrlString(urlString);
    return screen;
}

std::shared_ptr<LumoCourseWordViewController> LumoCourseWordViewController::initWithFilePath(std::string filePath)
{
    auto screen = std::make_shared<LumoCourseWordViewController>();
    screen->setFilePath(std::move(filePath));
    return screen;
}

bool LumoCourseWordViewController::shouldStartLoad(
    kit::WebView&, const kit::URLRequest& request, kit::WebNavigationType type)
{
    return LumoCourseWebViewController::shouldLoadInPage(*this, request, type);
}
