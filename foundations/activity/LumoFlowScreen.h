#pragma once

// A screen that item and activity flows open by class name, through the screen makers. The
// maker's JSON arguments carry ids and tags; what they cannot carry the opener hands over once
// the screen is made: the flow context the screen reports to, the activity item it was opened
// for, the paper it shows, for a task or form what to do once the user submitted it, and for a
// course's details what to do once the course counted as read. Each
// screen takes the parts it has a use for and leaves the rest. Main thread only.
#include "platform/foundation/values/Json.h"

#include <functional>
#include <memory>

namespace kit {
class ViewController;
} // namespace kit

class ExamInfo;
class LumoActivityCompleteInfo;
class LumoActivityManagerItemInfo;

struct LumoFlowHandOver {
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    std::shared_ptr<LumoActivityManagerItemInfo> activityManaInfo;
    std::shared_ptr<ExamInfo> examInfo;
    // Called with the screen after a successful submission.
    std::function<void(kit::ViewController& submitted)> submitted;
    // Called by a course's details once it has asked for the lottery entry of the course read.
    std::function<void()> courseRead;
};

class LumoFlowScreen {
public:
    virtual ~LumoFlowScreen() = default;

    virtual void takeFlow(const LumoFlowHandOver& handOver) = 0;

    // The screen made by the name's maker from the arguments, given the hand-over when it is a
    // flow screen; null when the name has no maker or the maker made nothing.
    static std::shared_ptr<kit::ViewController> make(
        const char* className, const foundation::Json& arguments, const LumoFlowHandOver& handOver);
};
