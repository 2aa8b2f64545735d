#pragma once

// The Bluetooth power state of the device, as a manager reports it to its delegate: once soon
// after the manager is made, then on every change of the device's state. Until its first report
// a manager's state is 0 (unknown).
//
// The device's state is a setting of this stand-in (powered on unless a test says otherwise);
// setDeviceState changes it and every live manager reports the change on the main run loop.
// Creations are recorded in calls(). Main thread only.
#include "platform/devices/CallLog.h"

#include <memory>

namespace devices {

namespace BluetoothState {
inline constexpr int kUnknown = 0;
inline constexpr int kResetting = 1;
inline constexpr int kUnsupported = 2;
inline constexpr int kUnauthorized = 3;
inline constexpr int kPoweredOff = 4;
inline constexpr int kPoweredOn = 5;
} // namespace BluetoothState

class BluetoothManager;

class BluetoothManagerDelegate {
public:
    virtual ~BluetoothManagerDelegate() = default;
    // Read the new state from the manager.
    virtual void didUpdateState(BluetoothManager&) {}
};

class BluetoothManager : public std::enable_shared_from_this<BluetoothManager> {
public:
    // Reports on the main run loop; `showPowerAlert` asks the phone to offer switching Bluetooth
    // on (recorded only).
    static std::shared_ptr<BluetoothManager> create(std::weak_ptr<BluetoothManagerDelegate> delegate,
        bool showPowerAlert = false);

    int state() const { return state_; }
    void setDelegate(std::weak_ptr<BluetoothManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The device side.
    static int deviceState();
    // Each live manager reports the new state; setting the current one again changes nothing.
    static void setDeviceState(int state);
    static CallLog& calls();
    // Powered on, no managers, empty log.
    static void reset();

private:
    BluetoothManager() = default;
    void report(int state);

    std::weak_ptr<BluetoothManagerDelegate> delegate_;
    int state_ = BluetoothState::kUnknown;
    bool reported_ = false;
};

} // namespace devices
