#pragma once

// The code-to-screen registry: the fixed table from the module, page and function codes of the
// server's configuration to the class names of their screens, the making of a screen for a
// code, and the lists of codes the client accepts as modules, pages and widgets.
//
// A code outside the table, or one registered with an empty name, names
// "LumoEmptyViewController"; a name no screen class has registered yet also gives that screen.
// Every call makes a new screen; the registry keeps none. Codes compare as whole texts, with case.
#include "platform/foundation/values/Text.h"

#include <map>
#include <memory>
#include <string>

namespace kit {
class ViewController;
}

class LumoEntranceConfig {
public:
    using Config = std::map<std::string, std::string, std::less<>>;
    static constexpr const char* kEmptyViewControllerName = "LumoEmptyViewController";

    // A registry holding the fixed table.
    LumoEntranceConfig();

    // Code to class name; an empty name means the code has no screen of its own.
    const Config& config() const { return config_; }
    void setConfig(Config config) { config_ = std::move(config); }

    std::string classNameByModuleCode(const foundation::Text& code) const;
    // A new screen of that class, made with its plain constructor.
    std::shared_ptr<kit::ViewController> viewControllerByModuleCode(const foundation::Text& code) const;

    // One of the 8 module codes.
    bool isAvailableModuleCode(const foundation::Text& code) const;
    // One of the 15 page codes.
    bool isAvailablePageCode(const foundation::Text& code) const;
    // One of the 19 codes of the study page's widgets.
    bool isAvailableCourseWidgetFunctionCode(const foundation::Text& code) const;
    // One of the 4 codes of the personal centre header's widgets.
    bool isAvailablePersonalWidgetFunctionCode(const foundation::Text& code) const;

private:
    Config config_;
};
