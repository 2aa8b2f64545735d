/*
 * Feeds the login ways into the shared segmented pager and closes the keyboard when the user
 * changes page. viewDidLoad prepares the navigation controller and the page list, lets the base
 * build the pages, and then adjusts the bar. Whether the user can go back hangs on one condition,
 * tested both there and in gestureRecognizerShouldBegin.
 */
#include "login/LumoMultiLoginModeViewController.h"

#include "foundations/login/LumoSignInEdition.h"
#include "login/LumoLoginWays.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

namespace {

const bool lumoMultiLoginModeViewControllerRegistered = (foundation::registerClasses<LumoMultiLoginModeViewController>(), true);

} // namespace

void LumoMultiLoginModeViewController::viewDidLoad()
{
    if (auto* navigation = dynamic_cast<LumoBaseNavigationController*>(navigationController())) {
        navigation->setNavigationDelegate(
            std::dynamic_pointer_cast<LumoMultiLoginModeViewController>(shared_from_this()));
        navigation->setNavigationBarHidden(false);
    }
    // Handed over before the base viewDidLoad, so that it finds the pages and the width in place.
    setViewControllerConfigs(LumoLoginWays::fromFirstPage().viewControllerConfigs);
    setSegmentedControlWidth(kSegmentWidth);
    LumoSegmentedPageViewController::viewDidLoad();
    // Comes after the base viewDidLoad, so that no left item set during loading remains.
    if (!LumoSignInEdition::hasEmptyBuiltInAppCode()) {
        navigationItem().setLeftBarButtonItems({});
        navigationItem().setHidesBackButton(true);
    }
}

void LumoMultiLoginModeViewController::scrollViewWillBeginDragging(kit::ScrollView& scrollView)
{
    scrollView.endEditing(true);
}

void LumoMultiLoginModeViewController::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    if (scrollView())
        scrollView()->endEditing(true);
    LumoSegmentedPageViewController::clickSegmentrdControl(control);
}

// Must use the same condition as viewDidLoad; otherwise the gesture could leave a screen whose
// back button is hidden.
bool LumoMultiLoginModeViewController::gestureRecognizerShouldBegin()
{
    return LumoSignInEdition::hasEmptyBuiltInAppCode();
}
