#pragma once

// The makers of screens and views that belong to later parts of the client but that the shell
// builds with arguments (a parameter dictionary, an id, an edition flag, ...). Each owning part
// registers its makers by class name at start-up; a name without a maker counts as no class of
// that name, so whoever asks gets nothing and takes its own fall-back.
//
// A screen maker takes its arguments as a JSON object. A class that has one shared screen (a
// page kept for the run) registers a maker that applies the arguments to that screen and answers
// it. A view maker gets the size, the configurations, extra views and the delegate (an
// interface the owning part derives its own delegate from). Main thread only.
#include "platform/foundation/values/Json.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class View;
class ViewController;
} // namespace kit

// What a view made by name tells its owner; the owning part derives its delegate from it.
class LumoMadeViewDelegate {
public:
    virtual ~LumoMadeViewDelegate() = default;
};

class LumoScreenMakers {
public:
    using ScreenMaker = std::function<std::shared_ptr<kit::ViewController>(const foundation::Json& arguments)>;
    struct ViewArguments {
        kit::Size size;
        foundation::Json configs;
        std::vector<std::shared_ptr<kit::View>> subViews;
        std::weak_ptr<LumoMadeViewDelegate> delegate;
    };
    using ViewMaker = std::function<std::shared_ptr<kit::View>(const ViewArguments& arguments)>;

    // Replaces the maker of the name (an empty maker removes it) and answers the one it had, so
    // that a stand-in can put the real maker back.
    static ScreenMaker setScreenMaker(std::string className, ScreenMaker maker);
    static ViewMaker setViewMaker(std::string className, ViewMaker maker);
    static bool hasScreenMaker(std::string_view className);

    // Null when the name has no maker or the maker made nothing.
    static std::shared_ptr<kit::ViewController> makeScreen(std::string_view className, const foundation::Json& arguments);
    static std::shared_ptr<kit::View> makeView(std::string_view className, const ViewArguments& arguments);

    // Forgets every maker (between tests).
    static void reset();
};
