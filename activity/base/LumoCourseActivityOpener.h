#pragma once

// Opens an activity attached to a course from the course's details: the activities feature
// installs the opener at start-up; until it does, a chosen activity opens nothing. The opener
// gets the screen that asks, the activities of the course, the chosen activity (its details as
// the service answered them) and the course id. Set at start-up, called on the main thread.
#include "activity/base/LumoActivityManagerInfo.h"
#include "activity/base/LumoActivityManagerItemInfo.h"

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

    // Installs the opener; an empty one removes it.
    static void setOpener(Opener opener);
    static bool hasOpener();

    // clickCourseDetailsActManagerInfo:LumoActivityManagerItemInfo:CourseId: through the
    // installed opener; false, doing nothing, when none is installed.
    static bool clickCourseDetailsActManagerInfo(const std::shared_ptr<kit::ViewController>& from,
        const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo,
        const std::shared_ptr<LumoActivityManagerItemInfo>& activity, const foundation::Number& courseId);
};
