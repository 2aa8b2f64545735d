#pragma once

// The one beacon manager: the last Bluetooth state of the device, the handler called on each
// change of it, and the loading of the organisation's beacon configuration.
//
// The shell reaches the manager only through this interface; the training subsystem installs
// the working one (setShareIbeaconManager) at start-up. Until then the resting manager answers:
// the state reads 0, a handler is kept but never called, and nothing is loaded. The shared
// manager is set and read on the main thread.
#include <functional>
#include <memory>

namespace kit {
class Application;
}

class LumoBeaconManager {
public:
    // Called with the platform's state number on every change.
    using StateHandler = std::function<void(long long state)>;

    // Posted by the beacon sign-in once the server accepted it, with the class id as object.
    static constexpr const char* NotificationScanIbeaconForResult = "NotificationScanIbeaconForResult";
    // The state number of Bluetooth that is powered on.
    static constexpr long long kStatePoweredOn = 5;
    // How old the stored beacon configuration may grow before coming back to the foreground
    // loads it again, in seconds.
    static constexpr double kConfigRefreshInterval = 8 * 3600;

    LumoBeaconManager() = default;
    virtual ~LumoBeaconManager() = default;
    LumoBeaconManager(const LumoBeaconManager&) = delete;
    LumoBeaconManager& operator=(const LumoBeaconManager&) = delete;

    // The installed manager, else the resting one (made once).
    static std::shared_ptr<LumoBeaconManager> shareIbeaconManager();
    // Installs the working manager; null puts the resting one back.
    static void setShareIbeaconManager(std::shared_ptr<LumoBeaconManager> manager);

    // The last state the platform reported; 0 before the first report.
    virtual long long blueToothState() const { return 0; }
    // Replaces the handler of state changes.
    virtual void setDidBlueToothChangeState(StateHandler handler) { didBlueToothChangeState_ = std::move(handler); }
    // Stops the manager's refresh and empties its handler.
    virtual void close() { didBlueToothChangeState_ = nullptr; }
    // Loads the organisation's beacon configuration, replaces the stored beacon devices with it,
    // stores the fetch date under LumoUserDefaults::kBeaconFetchDate and starts ranging. No result;
    // failures are silent.
    virtual void loadBlueToothConfigList() {}
    // Loads the beacon configuration again and stores it with its fetch date, starting nothing:
    // the return to the foreground calls it. By default the same as loadBlueToothConfigList.
    virtual void refreshBlueToothConfigList() { loadBlueToothConfigList(); }

    // The shared manager's loadBlueToothConfigList.
    static void getBlueToothConfigList();
    // The shared manager's refreshBlueToothConfigList when a fetch date is stored and lies more
    // than kConfigRefreshInterval back; otherwise nothing.
    static void appWillEnterForeground(kit::Application& application);

protected:
    const StateHandler& didBlueToothChangeState() const { return didBlueToothChangeState_; }

private:
    StateHandler didBlueToothChangeState_;
};
