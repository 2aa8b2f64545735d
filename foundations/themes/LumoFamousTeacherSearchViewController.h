#pragma once

// The teacher search: a white page with the search field in the navigation bar. The search key
// opens the result list for the text as typed (an empty text searches for everything); "取消"
// ends the edit, or leaves the page when nothing is being edited.
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <string>

class LumoFamousTeacherSearchViewController : public kit::ViewController,
                                              public foundation::Object,
                                              public UIViewControllerSearchBar {
    LUMO_OBJECT(LumoFamousTeacherSearchViewController)
public:
    LumoFamousTeacherSearchViewController() = default;

    void viewDidLoad() override;
    // Pushes a new LumoFamousTeacherSearchResultViewController for the text.
    void startSearchWithText(const std::string& text) override;
};
