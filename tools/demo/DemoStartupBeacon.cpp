// The start-up walk's part on the beacon sign-in, signed in with the tab bar up: Bluetooth on, the
// demo organisation's beacons fetched and ranged (the chain ran at sign-in; it is entered again
// when no ranging runs), and one of them handed to the ranging stand-in. The beacon's sign-in list
// shows over the tab bar; a tap on its running sign-in signs in, and the tab bar presents that
// class's detail in a stack of its own.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "training/LumoManageClassDetailViewController.h"
#include "training/beacon/LumoIBeaconCustomAlertView.h"
#include "training/beacon/LumoIBeaconCustomCell.h"

#include "app/session/LumoBeaconManager.h"

#include "platform/devices/BluetoothManager.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/outside/RangingClient.h"

#include <string>

namespace {

constexpr const char* kConfigPath = "orgConfig/query";
constexpr const char* kSignListPath = "classes/sign/list";
constexpr const char* kSignInPath = "classes/signByUser";
// The demo beacon: the first of the demo configuration (resources/demo/classes/beacon-config.json).
constexpr const char* kDemoBeacon = "FDA50693-A4E2-4FB1-AFCF-C6EB07647825";
constexpr const char* kClassDetailClassName = "LumoManageClassDetailViewController";

// The first row of the list whose sign-in runs now, or null.
std::shared_ptr<LumoIBeaconCustomCell> runningRow(LumoIBeaconCustomAlertView& alert)
{
    auto& rows = *alert.collectionView();
    rows.layoutIfNeeded();
    for (long item = 0; item < rows.numberOfItems(0); ++item) {
        auto cell = std::dynamic_pointer_cast<LumoIBeaconCustomCell>(rows.cellForItem({0, item}));
        if (cell && cell->button()->currentTitle() == LumoIBeaconCustomCell::kRunningTitle)
            return cell;
    }
    return nullptr;
}

// The class name of the top screen of what the tab bar presents; empty when nothing shows.
std::string presentedClassName(LumoTabBarController& bar)
{
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar.presentedViewController());
    const auto top = navigation ? navigation->topViewController() : bar.presentedViewController();
    if (!top)
        return {};
    if (dynamic_cast<LumoManageClassDetailViewController*>(top.get()))
        return kClassDetailClassName;
    return top->isViewLoaded() ? top->view()->className() : std::string("a screen without a view");
}

} // namespace

bool DemoStartup::beaconSignIn()
{
    auto* bar = tabBar();
    if (!bar)
        return step("beacon-sign-in-list", "", false, "no tab bar");

    // Bluetooth on; the organisation's beacons ranged.
    devices::BluetoothManager::setDeviceState(devices::BluetoothState::kPoweredOn);
    auto& ranging = outside::RangingClient::shared();
    if (!ranging.isRanging()) {
        const auto fetches = service_->count(kConfigPath);
        LumoBeaconManager::getBlueToothConfigList();
        waitForRequest(kConfigPath, fetches + 1);
        waitFor([&] { return ranging.isRanging(); });
    }
    const auto lists = service_->count(kSignListPath);
    outside::Beacon beacon;
    beacon.proximityUuid = outside::Uuid::parse(kDemoBeacon);
    beacon.proximity = outside::Proximity::Near;
    const bool delivered = ranging.deliverBeacons({beacon});
    waitForRequest(kSignListPath, lists + 1);
    std::shared_ptr<LumoIBeaconCustomAlertView> alert;
    waitFor([&] {
        alert = LumoIBeaconCustomAlertView::shownAlertView();
        return alert && alert->windowView()->alpha() == 1;
    });
    notes_ = std::string("Beacon ") + kDemoBeacon + " handed to the ranging stand-in"
        + (delivered ? "" : " (refused: no ranging ran)") + "; its sign-ins: one running, one not started, one ended.";
    if (!step("beacon-sign-in-list", "a beacon in range: its sign-in list over the tab bar", delivered && alert != nullptr))
        return false;

    // A tap on the running sign-in: the list goes, the sign-in is sent, the class detail comes.
    const auto row = runningRow(*alert);
    if (!row)
        return step("beacon-class-detail", "", false, "no running sign-in in the list");
    const auto signIns = service_->count(kSignInPath);
    kit::testing::tap(*row->button());
    waitForRequest(kSignInPath, signIns + 1);
    const bool presented = waitFor([bar] { return presentedClassName(*bar) == kClassDetailClassName; });
    kit::testing::settle();
    notes_ = "\"点击签到\" tapped: the sign-in accepted (\"签到成功\"), the class detail presented in its own stack.";
    return step("beacon-class-detail", "a beacon sign-in: the class detail presented over the tab bar", presented,
        "the tab bar presented no " + std::string(kClassDetailClassName) + " (it showed \""
            + presentedClassName(*bar) + "\")");
}
