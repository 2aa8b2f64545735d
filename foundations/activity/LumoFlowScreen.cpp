/*
 * Makes the named screen and hands it the flow parts before the caller can show it, leaving out
 * screens that are not flow screens.
 */
#include "foundations/activity/LumoFlowScreen.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/ViewController.h"

std::shared_ptr<kit::ViewController> LumoFlowScreen::make(
    const char* className, const foundation::Json& arguments, const LumoFlowHandOver& handOver)
{
    auto screen = LumoScreenMakers::makeScreen(className, arguments);
    if (auto* flow = dynamic_cast<LumoFlowScreen*>(screen.get()))
        flow->takeFlow(handOver);
    return screen;
}
