/*
 * Shows a course web page and decides, for each load, whether it stays in the page or goes to the
 * system's URL opener. Instances come from the two factories or, by class name, from a screen
 * maker registered at startup. Loading the view may report an activity as finished, and destroying
 * the screen may post a refresh notification; both depend on values set beforehand by the opener.
 */
#include "foundations/course/viewers/LumoCourseWebViewController.h"

#include "foundations/course/records/LumoCourseNotifications.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"

#include <algorithm>
#include <cctype>

namespace {

// {"urlString", "backType", "title"}: the web course page of an activity, as the activity
// openers make it by class name.
std::shared_ptr<kit::ViewController> makeCourseWebPage(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    auto page = LumoCourseWebViewController::initWithUrlString(reader["urlString"].stringValue());
    // Clamped before the cast: a back type of -1 becomes 0 instead of a huge unsigned number.
    page->setBackType(static_cast<unsigned long>(std::max(0LL, reader["backType"].integerValue())));
    // The title is set when the key is present, so a missing key does not overwrite it with an
    // empty one.
    if (arguments.is_object() && arguments.contains("title"))
        page->setTitle(reader["title"].stringValue());
    return page;
}

// The lambda runs during static initialization, which makes the class and its maker known by name
// before any opener asks.
const bool lumoCourseWebViewControllerRegistered = [] {
    foundation::registerClasses<LumoCourseWebViewController>();
    LumoScreenMakers::setScreenMaker("LumoCourseWebViewController", makeCourseWebPage);
    return true;
}();

bool isWebAddress(const std::string& url)
{
    std::string scheme = url.substr(0, url.find(':'));
    for (auto& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

} // namespace

LumoCourseWebViewController::~LumoCourseWebViewController()
{
    // Posted on destruction, not on disappearance, so the refresh waits until the last owner lets
    // the screen go.
    if (backType_ == kCourseActivityBackType)
        foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
}

std::shared_ptr<LumoCourseWebViewController> LumoCourseWebViewController::initWithUrlString(std::string_view urlString)
{
    auto screen = std::make_shared<LumoCourseWebViewController>();
    screen->setUrlString(urlString);
    return screen;
}

std::shared_ptr<LumoCourseWebViewController> LumoCourseWebViewController::initWithFilePath(std::string filePath)
{
    auto screen = std::make_shared<LumoCourseWebViewController>();
    screen->setFilePath(std::move(filePath));
    return screen;
}

void LumoCourseWebViewController::viewDidLoad()
{
    LumoWebViewController::viewDidLoad();
    // Both identifiers must be set before the view loads; with either one missing nothing is
    // reported and the callback is not called.
    if (enterObjId.isNothing() || activityId.isNothing())
        return;
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoSharedRequestForActivity::PostFinishActivityWithEnterObjId(
        foundation::Value(enterObjId), foundation::Value(activityId), foundation::Value(), static_cast<long long>(lumoExamBackTypeTag), true,
        [weak](const foundation::Json&) {
            // The reply may come after the screen is gone, and the callback is optional, so both
            // are checked.
            const auto self = std::static_pointer_cast<LumoCourseWebViewController>(weak.lock());
            if (self && self->LotteryCallBack)
                self->LotteryCallBack();
        },
        {});
}

bool LumoCourseWebViewController::shouldLoadInPage(
    const LumoWebViewController& screen, const kit::URLRequest& request, kit::WebNavigationType type)
{
    if (type != kit::WebNavigationType::LinkClicked)
        return true;
    const std::string& url = request.url;
    // The screen's own local pages are pages of the course, not places outside it.
    if (!screen.localOrigin().empty() && url.starts_with(screen.localOrigin()))
        return true;
    if (!isWebAddress(url))
        return false;
    auto& application = kit::Application::shared();
    // A web address the system cannot open loads in the page, so the tap still leads somewhere.
    if (!application.canOpenURL(url))
        return true;
    application.openURL(url);
    return false;
}

bool LumoCourseWebViewController::shouldStartLoad(
    kit::WebView&, const kit::URLRequest& request, kit::WebNavigationType type)
{
    return shouldLoadInPage(*this, request, type);
}
