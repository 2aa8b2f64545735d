/*
 * Keeps one process-wide device record with the power state, weak references to the managers and
 * the call log. Creating a manager and changing the state both post reports to the main run loop
 * rather than calling the delegate directly, and report() drops a report that brings nothing new.
 */
#include "platform/devices/BluetoothManager.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

#include <vector>

namespace devices {

namespace {

struct Device {
    int state = BluetoothState::kPoweredOn;
    std::vector<std::weak_ptr<BluetoothManager>> managers;
    CallLog calls;
};

Device& device()
{
    // Allocated once and not deleted, so the record stays usable while other statics are destroyed
    // at exit.
    static auto* d = new Device();
    return *d;
}

} // namespace

std::shared_ptr<BluetoothManager> BluetoothManager::create(std::weak_ptr<BluetoothManagerDelegate> delegate,
    bool showPowerAlert)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& d = device();
    d.calls.record("create", {{"showPowerAlert", showPowerAlert}});
    std::shared_ptr<BluetoothManager> manager(new BluetoothManager);
    manager->delegate_ = std::move(delegate);
    std::erase_if(d.managers, [](const auto& weak) { return weak.expired(); });
    d.managers.push_back(manager);
    // The first report carries the state of the device at the time it is delivered.
    foundation::RunLoop::main().post([weak = std::weak_ptr(manager)] {
        // The task holds no ownership: a manager released before the loop gets here is not
        // reported to.
        if (const auto alive = weak.lock())
            alive->report(device().state);
    });
    return manager;
}

int BluetoothManager::deviceState() { return device().state; }

void BluetoothManager::setDeviceState(int state)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& d = device();
    if (state == d.state)
        return;
    d.state = state;
    std::erase_if(d.managers, [](const auto& weak) { return weak.expired(); });
    // Each task carries its own value, so a manager that last reported 5 hears 4 and then 5 when
    // the power goes off and on before the loop runs.
    for (const auto& weak : d.managers)
        foundation::RunLoop::main().post([weak, state] {
            if (const auto alive = weak.lock())
                alive->report(state);
        });
}

CallLog& BluetoothManager::calls() { return device().calls; }

void BluetoothManager::reset()
{
    auto& d = device();
    d.state = BluetoothState::kPoweredOn;
    d.managers.clear();
    d.calls.clear();
}

void BluetoothManager::report(int state)
{
    // A change made before the first report arrived is already in it.
    if (reported_ && state == state_)
        return;
    // Both fields are set before the delegate runs, because it is passed no value and reads the
    // state from the manager.
    reported_ = true;
    state_ = state;
    if (const auto delegate = delegate_.lock())
        delegate->didUpdateState(*this);
}

} // namespace devices
