#pragma once

// Opens screens of other features by name: a caller names a target, an action and a parameter
// dictionary, and the mediator makes a new target, lets the action build the screen and hands it
// back for the caller to push. Targets and actions come only from a fixed table compiled in
// here (the one target is LumoViewControllerSwitch); no other name makes anything. The target
// lives for the one call. Main thread only.
#include "platform/foundation/values/Json.h"

#include <memory>
#include <string_view>

namespace kit {
class ViewController;
}

class LumoViewControllerMediator {
public:
    static LumoViewControllerMediator& shareInstance();

    // What the action answers; null for a target or action outside the table.
    std::shared_ptr<kit::ViewController> performTarget(
        std::string_view targetName, std::string_view actionName, const foundation::Json& params);
    // The same, but never null: a new plain screen stands in for nothing.
    std::shared_ptr<kit::ViewController> viewControllerPerformTarget(
        std::string_view targetName, std::string_view actionName, const foundation::Json& params);

    // params: {"info": circle record}.
    std::shared_ptr<kit::ViewController> Mediator_viewControllerForCiclesDetailWithInfo(const foundation::Json& params);
    // params: {"infos": chosen courses, "intSelectCount": number}.
    std::shared_ptr<kit::ViewController> mediator_viewControllerForCourseCollectionViewWithInfos(
        const foundation::Json& params);
    // params: {"searchFlag": "subject" or "group", "groupId": circle id}.
    std::shared_ptr<kit::ViewController> mediator_viewControllerForSearchViewWithInfo(const foundation::Json& params);

private:
    LumoViewControllerMediator() = default;
};
