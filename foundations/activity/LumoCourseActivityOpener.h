#pragma once

// Opens an activity from the course screens: an activity attached to a course from the
// course's details, and the activity of a course-page banner of target type 4. The activities
// feature installs the openers at start-up; until it does, a chosen activity opens nothing. The
// course opener gets the screen that asks, the activities of the course, the chosen activity (its
// details as the service answered them) and the course id; the banner opener the screen that asks
// and the banner. Set at start-up, called on the main thread.
#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/activity/LumoActivityManagerInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>

namespace kit {
class ViewController;
}

class LumoCourseActivityOpener {
public:
    using Opener = std::function<void(const std::shared_ptr<kit::ViewController>& from,
        const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo,
        const std::shared_ptr<LumoActivityManagerItemInfo>& activity, const foundation::Number& courseId)>;
    using BannerOpener = std::function<void(
        const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner)>;

    // Installs the opener; an empty one removes it.
    static void setOpener(Opener opener);
    static bool hasOpener();

    // clickCourseDetailsActManagerInfo:LumoActivityManagerItemInfo:CourseId: through the
    // installed opener; false, doing nothing, when none is installed.
    static bool clickCourseDetailsActManagerInfo(const std::shared_ptr<kit::ViewController>& from,
        const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo,
        const std::shared_ptr<LumoActivityManagerItemInfo>& activity, const foundation::Number& courseId);

    // Installs the banner opener; an empty one removes it.
    static void setBannerOpener(BannerOpener opener);
    static bool hasBannerOpener();

    // clickBannerLumoActivityInfo: through the installed banner opener; false, doing nothing,
    // when none is installed.
    static bool clickBannerLumoActivityInfo(
        const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner);
};
