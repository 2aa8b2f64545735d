#pragma once

// The web course viewer (web links, HTML5 course pages, unpacked HTML packages): the web page
// of the app, with links the user taps opened outside the application. Opened from an activity
// with both `enterObjId` and `activityId`, it reports the activity item finished once and then
// calls `LotteryCallBack`; opened with `backType` 3 (from a course's activity) it makes the course
// details refresh when it goes away.
#include "ui/screens/LumoWebViewController.h"

#include <memory>
#include <string>

class LumoCourseWebViewController : public LumoWebViewController {
    LUMO_OBJECT_WITH_BASE(LumoCourseWebViewController, "LumoCourseWebViewController", LumoWebViewController)
public:
    // The back type of a screen opened from a course's activity.
    static constexpr unsigned long kCourseActivityBackType = 3;

    LumoCourseWebViewController() = default;
    ~LumoCourseWebViewController() override;

    static std::shared_ptr<LumoCourseWebViewController> initWithUrlString(std::string_view urlString);
    static std::shared_ptr<LumoCourseWebViewController> initWithFilePath(std::string filePath);

    unsigned long backType() const { return backType_; }
    void setBackType(unsigned long backType) { backType_ = backType; }

    void viewDidLoad() override;

    bool shouldStartLoad(kit::WebView& webView, const kit::URLRequest& request, kit::WebNavigationType type) override;

    // The rule of the course viewers: a tapped link to an http or https address outside the
    // screen's own local pages goes to the application's URL opener (when it can open it) and not
    // into the page; a tapped link of any other scheme goes nowhere; every other load goes ahead.
    static bool shouldLoadInPage(
        const LumoWebViewController& screen, const kit::URLRequest& request, kit::WebNavigationType type);

private:
    unsigned long backType_ = 0;
};
