/*
 * Shows a white page with a search bar and pushes a fresh result page for each search started.
 */
#include "foundations/themes/LumoFamousTeacherSearchViewController.h"

#include "foundations/themes/LumoFamousTeacherSearchResultViewController.h"

#include "platform/kit/NavigationController.h"

namespace {
const bool lumoFamousTeacherSearchViewControllerRegistered = (foundation::registerClasses<LumoFamousTeacherSearchViewController>(), true);
}

void LumoFamousTeacherSearchViewController::viewDidLoad()
{
    view()->setBackgroundColor(graphics::Color::white());
    addSearchBar();
}

void LumoFamousTeacherSearchViewController::startSearchWithText(const std::string& text)
{
    // Outside a navigation controller the search does nothing. An empty string still becomes a
    // present Text, so the result page sends its request.
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            LumoFamousTeacherSearchResultViewController::initWithSearchText(foundation::Text(text)), true);
}
