#pragma once

// The invitation page, a stub no screen opens: it keeps the descriptions of its two pages,
// friends (the member picker) and colleagues, and builds neither a bar nor the pages.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

class LumoCirclesInviteViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoCirclesInviteViewController)
public:
    LumoCirclesInviteViewController() = default;

    void viewDidLoad() override;

    // {ClassName, Name, PageCode} of the two pages, set when the view loads.
    const foundation::Json& viewControllerConfigs() const { return viewControllerConfigs_; }

private:
    foundation::Json viewControllerConfigs_ = foundation::Json::array();
};
