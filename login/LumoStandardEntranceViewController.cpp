/*
 * Registers the two entrance screens under their class names and supplies what login and trial do
 * on each. Login pushes onto the entrance's own navigation stack, while trial goes through
 * presentTrial, which presents a separate stack over the entrance. The Kestrum entrance puts a
 * first-page request in front of that step, so its trial screen appears only from the request's
 * success callback.
 */
#include "login/LumoStandardEntranceViewController.h"

#include "login/LumoEnterpriseVerifyViewController.h"
#include "login/LumoKestrumSegmentedPageViewController.h"
#include "login/LumoRegisterViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "shell/LumoConfigRequests.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

namespace {

// The shell makes the entrances by name: {} at launch, {"edition": true} after logout.
template <class Entrance>
LumoScreenMakers::ScreenMaker entranceMaker()
{
    return [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
        auto screen = std::make_shared<Entrance>();
        if (foundation::JsonReader(arguments)["edition"].boolValue())
            screen->initLumo();
        return screen;
    };
}

// The comma expression runs the registrations while statics are initialised and then yields true;
// the constant itself carries no other information.
const bool lumoStandardEntranceViewControllerRegistered
    = (foundation::registerClasses<LumoStandardEntranceViewController, LumoKestrumEntranceViewController>(),
        LumoScreenMakers::setScreenMaker(
            "LumoStandardEntranceViewController", entranceMaker<LumoStandardEntranceViewController>()),
        LumoScreenMakers::setScreenMaker(
            "LumoKestrumEntranceViewController", entranceMaker<LumoKestrumEntranceViewController>()),
        true);

void presentTrial(kit::ViewController& over)
{
    auto navigation = std::make_shared<LumoBaseNavigationController>(LumoRegisterViewController::initKestrumTryEntrance());
    over.presentViewController(navigation, true);
}

} // namespace

void LumoStandardEntranceViewController::isLogOut(bool flag)
{
    auto verify = std::make_shared<LumoEnterpriseVerifyViewController>();
    // Set whatever the flag is, because the flag only decides whether the push below is animated:
    // isLogOut(true) shows the screen at once, isLogOut(false) slides it in. Without a navigation
    // controller nothing is pushed.
    verify->setIsLogout(true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(verify, !flag);
}

void LumoStandardEntranceViewController::getFirstPage()
{
    presentTrial(*this);
}

void LumoKestrumEntranceViewController::isLogOut(bool flag)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<LumoKestrumSegmentedPageViewController>(), !flag);
}

void LumoKestrumEntranceViewController::getFirstPage()
{
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        kKestrumCode,
        [weak] {
            // Hidden before the weak pointer is tried, so the overlay goes away even when the
            // entrance was released during the request; in that case nothing is presented.
            UIViewControllerAlertMessage::hud_hide();
            if (auto self = weak.lock())
                presentTrial(*self);
        },
        [] { UIViewControllerAlertMessage::hud_hide(); });
}
