#pragma once

// The one target of the screen mediator: it builds the circle screens other features open
// without knowing their classes (circle detail, course picker for posts, circle search), from a
// parameter dictionary, through the screen makers their owners register. It also makes the
// full-screen post-type picker. It keeps no state; the mediator makes one per request.
#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Json.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class View;
class ViewController;
} // namespace kit

class LumoViewControllerSwitch {
public:
    static constexpr const char* kTargetName = "LumoViewControllerSwitch";
    static constexpr const char* kCirclesDetailAction = "LumoCirclesDetailViewController";
    static constexpr const char* kCollectionCourseAction = "LumoCirclesCollectionCourseViewController";
    static constexpr const char* kSearchAction = "LumoSearchViewControllerWithSearchFlag";

    // The circle detail of params["info"]; the shared page of the user's own circles is told
    // that circle's groupId as well.
    std::shared_ptr<kit::ViewController> LumoCirclesDetailViewController(const foundation::Json& params);
    // The course picker with params["infos"] and params["intSelectCount"] read as an integer.
    std::shared_ptr<kit::ViewController> LumoCirclesCollectionCourseViewController(const foundation::Json& params);
    // The circle or topic search with params["searchFlag"] and params["groupId"].
    std::shared_ptr<kit::ViewController> LumoSearchViewControllerWithSearchFlag(const foundation::Json& params);

    // The circle detail of the record; the dictionary is not read.
    static std::shared_ptr<kit::ViewController> viewControllerCircleDetailWithParams(
        const foundation::Json& params, const foundation::Json& groupInfo);
    // The post-type picker over the whole main screen, its top-left corner at the screen's origin.
    static std::shared_ptr<kit::View> postViewWithConfig(const foundation::Json& configs,
        std::vector<std::shared_ptr<kit::View>> subViews, std::weak_ptr<LumoMadeViewDelegate> delegate);
};
