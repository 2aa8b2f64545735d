#pragma once

// One shortcut of the course page's widget grid: a configured function and the address of its
// icon (the function's attribute "STUDY_COURSE_PAGE_SHOTCUT_ICON").
#include "app/config/LumoFunctionConfig.h"

#include "platform/foundation/values/Text.h"

#include <memory>

struct LumoCourseHeaderWidgetInfo {
    static constexpr const char* kIconAttributeCode = "STUDY_COURSE_PAGE_SHOTCUT_ICON";

    foundation::Text imageUrl;
    std::shared_ptr<LumoFunctionConfig> functionConfig;

    // The widget of a function, its icon read from the function's attribute.
    static std::shared_ptr<LumoCourseHeaderWidgetInfo> initWithFunctionConfig(
        const std::shared_ptr<LumoFunctionConfig>& function);
};
