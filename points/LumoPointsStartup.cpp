// The points screens that other folders open by class name: the rankings and the points overview
// (plain), and the coin page with {"urlString": its base address, "title": the row's name}.
#include "points/LumoDepartmentHierarchyInfo.h"
#include "points/LumoIntegralMainViewController.h"
#include "points/LumoMyVirtualCoinViewController.h"
#include "points/MonthRankViewController.h"
#include "points/RankInfo.h"
#include "points/RankingViewController.h"
#include "points/TotalRankViewController.h"
#include "points/WeekRankViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

// The lambda runs during static initialisation, so the screens are registered without a call from
// elsewhere. The constant exists just to trigger it.
const bool lumoPointsScreensRegistered = [] {
    // Besides the screens, the list holds record classes such as RankInfo. Registering a class is
    // separate from the screen makers set below, which build a screen from arguments.
    foundation::registerClasses<RankingViewController, TotalRankViewController, MonthRankViewController,
        WeekRankViewController, LumoMyVirtualCoinViewController, RankInfo, LumoDepartmentHierarchyInfo>();
    // This maker and the next ignore their arguments, as both screens are built plain.
    LumoScreenMakers::setScreenMaker(
        "RankingViewController", [](const foundation::Json&) { return std::make_shared<RankingViewController>(); });
    LumoScreenMakers::setScreenMaker("LumoIntegralMainViewController",
        [](const foundation::Json&) { return std::make_shared<LumoIntegralMainViewController>(); });
    LumoScreenMakers::setScreenMaker("LumoMyVirtualCoinViewController",
        [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
            const foundation::JsonReader reader(arguments);
            // The base address has to be in the page before its view loads, because viewDidLoad
            // reads it.
            auto page = LumoMyVirtualCoinViewController::initWithUrlString(reader["urlString"].stringValue());
            // A missing, null or non-text title leaves the page's title unset.
            if (const auto title = reader["title"]; title.isText())
                page->setTitle(title.stringValue());
            return page;
        });
    return true;
}();

} // namespace
