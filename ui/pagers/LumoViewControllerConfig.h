#pragma once

// One page of a LumoBaseSegmentViewController: the page screen, made when the record is made,
// and its segment title. The page comes from the class registry (LumoPageFactory); a class name
// that gives no screen leaves viewController empty, and the container leaves the record out.
// Parameters are set on the new page by key, through its class's properties; keys it has no
// property for are ignored, and the dictionary is not kept.
#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>
#include <string_view>

struct LumoViewControllerConfig {
    std::shared_ptr<kit::ViewController> viewController;
    std::string title;

    LumoViewControllerConfig() = default;
    LumoViewControllerConfig(std::string_view className, std::string title, const foundation::Json& params = {});

    static LumoViewControllerConfig configWithClassName(std::string_view className, std::string title)
    {
        return LumoViewControllerConfig(className, std::move(title));
    }
    static LumoViewControllerConfig configWithClassName(
        std::string_view className, std::string title, const foundation::Json& params)
    {
        return LumoViewControllerConfig(className, std::move(title), params);
    }
};
