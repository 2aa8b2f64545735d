#pragma once

// The class search: a white page with the search field ("输入关键字") in the navigation bar.
// Pressing search pushes a new results screen for the text as typed, also an empty one, and
// empties the field.
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <string>

class LumoManageClassSearchViewController : public kit::ViewController,
                                            public foundation::Object,
                                            public UIViewControllerSearchBar {
    LUMO_OBJECT(LumoManageClassSearchViewController)
public:
    LumoManageClassSearchViewController() = default;

    void viewDidLoad() override;
    void startSearchWithText(const std::string& text) override;
};
