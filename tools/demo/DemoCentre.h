#pragma once

// What the walk's personal-tab parts share: finding the personal tab, tapping the personal
// centre's rows and study buttons as a user does, and the stack's top screen.
#include "personal/centre/PersonalCenterViewController.h"

#include "shell/LumoTabBarController.h"

#include "platform/kit/NavigationController.h"

#include <string>
#include <utility>

namespace demo_centre {

// The personal tab's index in the tab bar and its stack, or -1 and null.
std::pair<long, kit::NavigationController*> tab(LumoTabBarController& bar);
// Selects the personal tab by a tap on its slot, its stack at the centre; null without one.
kit::NavigationController* selectTab(LumoTabBarController& bar);
// The centre at the bottom of the personal tab's stack.
PersonalCenterViewController* page(kit::NavigationController& navigation);
// Taps the back item of the stack's top screen.
bool tapBack(kit::NavigationController& navigation);
// Taps the centre's row of the name, scrolled into view first.
bool tapRow(PersonalCenterViewController& page, const std::string& name);
// Taps the header's study button of the function code.
bool tapStudyButton(PersonalCenterViewController& page, const std::string& code);

template <class T> T* top(kit::NavigationController& navigation)
{
    return navigation.viewControllers().empty() ? nullptr : dynamic_cast<T*>(navigation.viewControllers().back().get());
}

} // namespace demo_centre
