/*
 * Follows the device's Bluetooth state, fetches and stores the beacon configuration, and runs one
 * ranging at a time through the shared ranging client. A timer tick reads the stored UUIDs and
 * passes them to LumoBeaconCommonMethod; identifiers given to startRangingWithUuids are filtered
 * by shape, and each delivery comes back through handleDelivery. Callbacks given to the timer, the
 * client and the Bluetooth handler hold the manager weakly, so none of them keeps it alive.
 * ranging_, timer_ and transfers_ record what is under way, and endSession() winds all three down.
 */
#include "training/beacon/LumoRangingBeaconManager.h"

#include "training/beacon/LumoBeaconCommonMethod.h"

#include "shell/AppDelegateManager.h"
#include "shell/LumoTimerSignal.h"

#include "api/LumoSharedRequestForBeacon.h"
#include "app/session/LumoIBeaconOrgConfigJSONModel.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/JsonModel.h"

#include <algorithm>

namespace {

// The groups of an identifier split at "-", empty ones included.
std::vector<std::size_t> groupLengths(const std::string& identifier)
{
    // Splitting "AB-CDE" gives {2, 3}, "AB-" gives {2, 0} and an empty identifier gives {0}, so
    // the result has at least one entry.
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (;;) {
        const auto dash = identifier.find('-', start);
        if (dash == std::string::npos) {
            lengths.push_back(identifier.size() - start);
            return lengths;
        }
        lengths.push_back(dash - start);
        start = dash + 1;
    }
}

} // namespace

std::shared_ptr<LumoRangingBeaconManager> LumoRangingBeaconManager::shared()
{
    // The cast gives null when the installed manager is of another class, so callers must test the
    // result.
    return std::dynamic_pointer_cast<LumoRangingBeaconManager>(shareIbeaconManager());
}

// --- Bluetooth ---

void LumoRangingBeaconManager::ensureBlueToothManager() const
{
    if (blueToothManager_)
        return;
    // The delegate must be a non-const shared object, while this lazy creation is reached from
    // const accessors. shared_from_this() needs a shared_ptr to own the manager already, so this
    // cannot run from the constructor.
    auto self = const_cast<LumoRangingBeaconManager*>(this)->shared_from_this();
    blueToothManager_ = devices::BluetoothManager::create(
        std::weak_ptr<devices::BluetoothManagerDelegate>(std::shared_ptr<devices::BluetoothManagerDelegate>(self)), false);
}

const std::shared_ptr<devices::BluetoothManager>& LumoRangingBeaconManager::blueToothManager() const
{
    ensureBlueToothManager();
    return blueToothManager_;
}

// Even a plain read may create the Bluetooth manager. The value stays 0 until didUpdateState has
// stored a first report.
long long LumoRangingBeaconManager::blueToothState() const
{
    ensureBlueToothManager();
    return blueToothState_;
}

void LumoRangingBeaconManager::setDidBlueToothChangeState(StateHandler handler)
{
    // The handler is stored before the Bluetooth manager is made, so the first report already
    // finds it.
    LumoBeaconManager::setDidBlueToothChangeState(std::move(handler));
    ensureBlueToothManager();
}

void LumoRangingBeaconManager::didUpdateState(devices::BluetoothManager& manager)
{
    LUMO_ASSERT_MAIN_THREAD();
    blueToothState_ = manager.state();
    // A copy: the handler may replace itself.
    if (const auto handler = didBlueToothChangeState())
        handler(blueToothState_);
}

void LumoRangingBeaconManager::close()
{
    stopGlobalTimer();
    std::weak_ptr<LumoRangingBeaconManager> weak = shared_from_this();
    // This goes to the base setter and replaces whatever handler the caller had set. The weak
    // pointer matters because the manager itself holds the handler; a strong one would be a cycle.
    LumoBeaconManager::setDidBlueToothChangeState([weak](long long state) {
        if (const auto self = weak.lock(); self && state == kStatePoweredOn)
            self->stopRanging();
    });
    ensureBlueToothManager();
}

void LumoRangingBeaconManager::loadBlueToothConfigList() { LumoBeaconCommonMethod::getBlueToothConfigList(); }

// Both blocks are empty here, which is why getBlueToothForSuccess tests each one before calling
// it.
void LumoRangingBeaconManager::refreshBlueToothConfigList() { getBlueToothForSuccess(nullptr, nullptr); }

// --- Configuration ---

void LumoRangingBeaconManager::keepTransfer(LumoSharedRequest::Transfer transfer)
{
    // Requests that have ended are dropped each time another is kept, so the list does not grow
    // over a long session.
    std::erase_if(transfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
    if (transfer)
        transfers_.push_back(std::move(transfer));
}

void LumoRangingBeaconManager::getBlueToothForSuccess(ConfigSuccess success, ConfigFailure failure)
{
    keepTransfer(LumoSharedRequestForBeacon::GetBuleToothConfigForSuccess(
        [success, failure](const foundation::Json& answer) {
            const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(answer);
            if (!model) {
                // Nothing readable came: keep what is stored and take the failure road.
                if (failure)
                    failure(net::Error{net::ErrorCode::kCannotDecodeContentData, "beacon configuration unreadable"}, true);
                return;
            }
            auto& manager = AppDelegateManager::shareInstance();
            // Clearing comes before inserting, so devices missing from the new answer do not
            // linger. The success block runs last and can rely on the table and the fetch date
            // being up to date.
            manager.cleanIBeaconList();
            manager.insertIBeaconList(*model);
            LumoUserDefaults::setArchiveDate(foundation::Date::now(), LumoUserDefaults::kBeaconFetchDate);
            if (success)
                success(model->result ? model->result->getIBeaconDeviceUUIDS() : std::vector<std::string>{});
        },
        [failure](const net::Error& error, bool reachable) {
            if (failure)
                failure(error, reachable);
        }));
}

// --- Ranging ---

std::vector<std::string> LumoRangingBeaconManager::validUuids(const std::vector<std::string>& uuids)
{
    std::vector<std::string> kept;
    for (const auto& identifier : uuids) {
        const auto lengths = groupLengths(identifier);
        // The form of std::equal with both ends also compares the counts: lengths {8, 4, 4, 4, 12}
        // pass, while {8, 4, 4, 4} or a 32-character identifier without dashes, {32}, do not.
        if (std::equal(lengths.begin(), lengths.end(), uuidFormats.begin(), uuidFormats.end()))
            kept.push_back(identifier);
    }
    return kept;
}

void LumoRangingBeaconManager::startRangingWithUuids(const std::vector<std::string>& uuids, ResultBlock resultBlock,
    EmptyBeaconsBlock emptyBeaconsBlock, ErrorBlock errorBlock)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& client = outside::RangingClient::shared();
    // The count is taken before filtering: 21 identifiers stop the running ranging even if only
    // some of them have the right shape, while 20 do not.
    if (uuids.size() > kMaxRangedIdentifiers) {
        client.stopRanging();
        ranging_ = false;
    }
    auto kept = validUuids(uuids);
    // With nothing left to range, the blocks are dropped uncalled.
    if (kept.empty())
        return;
    std::weak_ptr<LumoRangingBeaconManager> weak = shared_from_this();
    // The client may deliver after the manager is gone; the lock then fails and the delivery is
    // ignored.
    client.startRanging(std::move(kept),
        [weak, resultBlock = std::move(resultBlock), emptyBeaconsBlock = std::move(emptyBeaconsBlock),
            errorBlock = std::move(errorBlock)](const std::vector<outside::Beacon>& beacons,
            const std::optional<outside::BeaconRegion>&, const outside::ServiceError& error) {
            if (const auto self = weak.lock())
                self->handleDelivery(beacons, error, resultBlock, emptyBeaconsBlock, errorBlock);
        });
    // The client's own answer is stored rather than a plain true, so a start that did not take
    // effect is not recorded as running.
    ranging_ = client.isRanging();
}

void LumoRangingBeaconManager::handleDelivery(const std::vector<outside::Beacon>& beacons,
    const outside::ServiceError& error, const ResultBlock& resultBlock, const EmptyBeaconsBlock& emptyBeaconsBlock,
    const ErrorBlock& errorBlock)
{
    // An error ends the ranging only when there is a block to take it; otherwise the delivery is
    // judged by its beacons alone.
    if (error && errorBlock) {
        errorBlock(error);
        stopRanging();
        return;
    }
    // An empty delivery does not stop the ranging, so the empty block can run many times before a
    // beacon turns up.
    if (beacons.empty()) {
        if (emptyBeaconsBlock)
            emptyBeaconsBlock();
        return;
    }
    // Beacons without a usable UUID are passed over but still count in the index: if the first has
    // none and the second has one, the block gets the second with index 1.
    for (std::size_t index = 0; index < beacons.size(); ++index) {
        const auto& beacon = beacons[index];
        if (!beacon.proximityUuid || beacon.proximityUuid->uuidString().empty())
            continue;
        // Stopped first: the block may start the next ranging.
        stopRanging();
        bool stop = false;
        if (resultBlock)
            resultBlock(beacon, index, stop);
        return;
    }
}

void LumoRangingBeaconManager::stopRanging()
{
    auto& client = outside::RangingClient::shared();
    // Both are asked because ranging_ is only a snapshot from the last start and the client may
    // have changed state since.
    if (ranging_ || client.isRanging())
        client.stopRanging();
    ranging_ = false;
}

// --- Interval timer ---

void LumoRangingBeaconManager::startGlobalTimer()
{
    // Dropping the old subscription first keeps a repeated start from ticking twice, and restarts
    // the interval.
    stopGlobalTimer();
    std::weak_ptr<LumoRangingBeaconManager> weak = shared_from_this();
    timer_ = LumoTimerSignal::timerSignalOneMinute().subscribe([weak](const foundation::Date&) {
        if (const auto self = weak.lock())
            self->timerTick();
    });
}

void LumoRangingBeaconManager::stopGlobalTimer()
{
    if (!timer_)
        return;
    // The member is emptied before dispose() runs, so hasTimer() is already false and a nested
    // call to stopGlobalTimer() returns at once.
    auto timer = std::move(*timer_);
    timer_.reset();
    timer.dispose();
}

void LumoRangingBeaconManager::timerTick()
{
    // The UUIDs are read afresh at each tick, so a configuration stored since the last tick is
    // picked up without restarting the timer.
    const auto uuids = AppDelegateManager::shareInstance().getCacheDBAllUUID();
    if (uuids.empty()) {
        stopGlobalTimer();
        return;
    }
    LumoBeaconCommonMethod::startRangingByUuids(uuids);
}

// --- End of a session ---

void LumoRangingBeaconManager::endSession()
{
    stopGlobalTimer();
    stopRanging();
    // The list is moved out before cancelling, so a callback that reaches keepTransfer() during
    // cancel() cannot change the vector being walked.
    auto transfers = std::move(transfers_);
    transfers_.clear();
    for (const auto& transfer : transfers)
        if (transfer)
            transfer->cancel();
    uuid_.clear();
    fetchCounter_ = 1;
}
