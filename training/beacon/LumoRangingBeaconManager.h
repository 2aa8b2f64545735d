#pragma once

// The working beacon manager, installed as the shared LumoBeaconManager at start-up
// (LumoBeaconStartup). It follows the device's Bluetooth power state, ranges the organisation's
// beacons through the ranging client, hands the first beacon seen to the sign-in flow, and ranges
// the stored beacons again every 180 seconds while a timer runs.
//
// What it guarantees:
// - The platform's Bluetooth manager is made on first use (a state read or a handler set), never
//   asks the user to switch Bluetooth on, and reports on the main loop; every report updates
//   blueToothState() before the handler runs.
// - One ranging ends at its first beacon with a proximity UUID, or at its first error; only
//   identifiers of the 8-4-4-4-12 shape are ranged.
// - At most one interval timer runs; a tick with no stored beacon stops it.
// - endSession() (run by the end-of-session hooks) stops the timer, any ranging and the chain's
//   requests, and forgets the beacon UUID, so nothing of one user reaches the next.
// Main thread only.
#include "app/session/LumoBeaconManager.h"

#include "api/LumoSharedRequest.h"

#include "platform/devices/BluetoothManager.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/outside/RangingClient.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoRangingBeaconManager : public LumoBeaconManager,
                                 public devices::BluetoothManagerDelegate,
                                 public std::enable_shared_from_this<LumoRangingBeaconManager> {
public:
    // Takes the beacon, its index in the delivery and a stop flag.
    using ResultBlock = std::function<void(const outside::Beacon& beacon, std::size_t index, bool& stop)>;
    using EmptyBeaconsBlock = std::function<void()>;
    using ErrorBlock = std::function<void(const outside::ServiceError& error)>;
    using ConfigSuccess = std::function<void(const std::vector<std::string>& uuids)>;
    using ConfigFailure = LumoSharedRequest::Failure;

    // The group lengths of a proximity UUID.
    static constexpr std::array<std::size_t, 5> uuidFormats{8, 4, 4, 4, 12};
    // More identifiers than this stop the running ranging before the new one starts.
    static constexpr std::size_t kMaxRangedIdentifiers = 20;
    // The most configuration requests one entry of the chain sends while the table is empty.
    static constexpr int kMaxFetches = 3;

    LumoRangingBeaconManager() = default;

    // The installed working manager, or null while the resting one serves.
    static std::shared_ptr<LumoRangingBeaconManager> shared();

    // --- LumoBeaconManager ---
    long long blueToothState() const override;
    void setDidBlueToothChangeState(StateHandler handler) override;
    // Stops the timer; from then on a report of Bluetooth powered on stops the ranging.
    void close() override;
    // The entry of the chain (LumoBeaconCommonMethod::getBlueToothConfigList).
    void loadBlueToothConfigList() override;
    // Fetches and stores the configuration, with nothing after it: no ranging, no timer, the
    // fetch counter untouched.
    void refreshBlueToothConfigList() override;

    // --- Bluetooth ---
    void didUpdateState(devices::BluetoothManager& manager) override;
    const std::shared_ptr<devices::BluetoothManager>& blueToothManager() const;

    // --- Ranging ---
    // Ranges the identifiers of the right shape with the blocks (each may be empty); nothing when
    // none is left.
    void startRangingWithUuids(const std::vector<std::string>& uuids, ResultBlock resultBlock,
        EmptyBeaconsBlock emptyBeaconsBlock, ErrorBlock errorBlock);
    // The identifiers of the 8-4-4-4-12 shape, in order; the characters are not tested.
    static std::vector<std::string> validUuids(const std::vector<std::string>& uuids);
    // Stops the ranging client when this manager's ranging runs.
    void stopRanging();
    bool isRanging() const { return ranging_; }

    // --- Interval timer ---
    void startGlobalTimer();
    void stopGlobalTimer();
    bool hasTimer() const { return timer_.has_value(); }

    // The proximity UUID whose sign-in list was asked for last; empty when none.
    const std::string& uuid() const { return uuid_; }
    void setUuid(std::string uuid) { uuid_ = std::move(uuid); }

    // The fetch counter of the chain: 1 at each entry, counting the failed fetches after it.
    int fetchCounter() const { return fetchCounter_; }
    void setFetchCounter(int counter) { fetchCounter_ = counter; }

    // Asks the service for the organisation's beacon configuration. On success the beacon table
    // is replaced by its devices, the fetch date is stored and success gets their UUIDs (maybe
    // none). An answer that cannot be read as a configuration is a failure; a failure leaves the
    // table and the date as they are. Without a signed-in user or an organisation nothing is
    // sent and neither block is called. The request is kept until the next one or endSession().
    void getBlueToothForSuccess(ConfigSuccess success, ConfigFailure failure);
    // Keeps a request of the chain, so that endSession() can cancel it.
    void keepTransfer(LumoSharedRequest::Transfer transfer);

    // The end of a signed-in period: timer and ranging stopped, requests cancelled, UUID
    // forgotten, the fetch counter back at 1.
    void endSession();

private:
    void ensureBlueToothManager() const;
    void handleDelivery(const std::vector<outside::Beacon>& beacons, const outside::ServiceError& error,
        const ResultBlock& resultBlock, const EmptyBeaconsBlock& emptyBeaconsBlock, const ErrorBlock& errorBlock);
    void timerTick();

    mutable std::shared_ptr<devices::BluetoothManager> blueToothManager_;
    long long blueToothState_ = 0;
    std::string uuid_;
    int fetchCounter_ = 1;
    bool ranging_ = false;
    std::optional<foundation::Disposable> timer_;
    std::vector<LumoSharedRequest::Transfer> transfers_;
};
