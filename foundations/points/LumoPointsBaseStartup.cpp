// The lottery screens that other folders open by class name: the lottery history (plain).
#include "foundations/points/LumoLotteryHistoryViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoPointsBaseScreensRegistered = [] {
    foundation::registerClasses<LumoLotteryHistoryViewController>();
    LumoScreenMakers::setScreenMaker("LumoLotteryHistoryViewController",
        [](const foundation::Json&) { return std::make_shared<LumoLotteryHistoryViewController>(); });
    return true;
}();

} // namespace
