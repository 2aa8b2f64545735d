/*
 * Prepares a plain white page at load: it stores two page descriptions as JSON and sets the layout
 * so that content starts below the navigation bar.
 */
#include "circles/groups/topics/LumoCirclesInviteViewController.h"

#include "ui/pagers/LumoPageFactory.h"

#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/View.h"

void LumoCirclesInviteViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    viewControllerConfigs_ = foundation::Json::array(
        {LumoPageFactory::pageConfig("LumoCirclesFriendViewController", "好友", "FUN_CONFIG_COMMUNITY_FRIENDS"),
            LumoPageFactory::pageConfig(
                "LumoCirclesColleaguesViewController", "同事", "FUN_CONFIG_COMMUNITY_COLLEAGUES")});
    setEdgesForExtendedLayout(kit::RectEdges::None);
    setExtendedLayoutIncludesOpaqueBars(false);
    // The bar belongs to the navigation controller, so this setting also holds for the other
    // screens of the same stack.
    if (auto* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
}
