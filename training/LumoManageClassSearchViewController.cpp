/*
 * Offers the search field and hands the typed text to a new results screen, which does the actual
 * request.
 */
#include "training/LumoManageClassSearchViewController.h"

#include "training/LumoManageClassSearchDetailsViewController.h"

#include "platform/kit/NavigationController.h"

void LumoManageClassSearchViewController::viewDidLoad()
{
    view()->setBackgroundColor(graphics::Color::white());
    addSearchBar();
}

void LumoManageClassSearchViewController::startSearchWithText(const std::string& text)
{
    // Without a navigation controller there is nothing to push onto, and the search is dropped.
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoManageClassSearchDetailsViewController::initWithSearchText(text), true);
}
