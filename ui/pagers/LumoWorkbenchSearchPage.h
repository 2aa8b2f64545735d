#pragma once

// What the segmented page container needs of the workbench's received, sent, statistics and
// sign-history lists, without depending on the workbench: the lists' base class (registered as
// "LumoBaseWorkbenchSearchViewController") adopts LumoWorkbenchSearchPage, and the container
// adopts the delegate to hear the lists' filter buttons and search texts.
#include "platform/foundation/values/Json.h"

#include <memory>
#include <string>

namespace kit {
class Button;
}

class LumoBaseWorkbenchSearchViewControllerDelegate {
public:
    virtual ~LumoBaseWorkbenchSearchViewControllerDelegate() = default;

    // A tapped filter button with its data; optional (answersSelectButton says whether it is there).
    virtual void selectButton(kit::Button* /*button*/, const foundation::Json& /*data*/) {}
    virtual bool answersSelectButton() const { return false; }
    // A search text typed into the list; optional (answersTextSignal says whether it is there).
    virtual void textSignalForText(const std::string& /*text*/) {}
    virtual bool answersTextSignal() const { return false; }
};

class LumoWorkbenchSearchPage {
public:
    // The name of the lists' base class in the class registry.
    static constexpr const char* kClassName = "LumoBaseWorkbenchSearchViewController";

    virtual ~LumoWorkbenchSearchPage() = default;

    // The page dictionary (workbench type, flag, cell class names) the list reads when it loads.
    virtual void setBaseSegmentedControllerDictionary(const foundation::Json& dictionary) = 0;
    // The delegate, held weakly.
    virtual void setDelegate(const std::weak_ptr<LumoBaseWorkbenchSearchViewControllerDelegate>& delegate) = 0;
    // Stores the height and gives the list's table that height.
    virtual void setTableViewHeight(double height) = 0;
};
