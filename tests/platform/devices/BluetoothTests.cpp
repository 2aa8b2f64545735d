/*
 * Checks how a Bluetooth manager reports the device's state to its delegate. The state is set for
 * the whole device through static calls, and reports are delivered when settle() runs the main
 * loop, so each test controls which changes happen before a delivery.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/BluetoothManager.h"

#include <gmock/gmock.h>

#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class StateRecorder : public BluetoothManagerDelegate {
public:
    void didUpdateState(BluetoothManager& manager) override { states.push_back(manager.state()); }
    std::vector<int> states;
};

class BluetoothTest : public devicestest::DevicesTest {
protected:
    // The fixture holds the delegate, so its list can still be read after a manager has been
    // destroyed.
    std::shared_ptr<StateRecorder> recorder = std::make_shared<StateRecorder>();
};

TEST_F(BluetoothTest, ReportsTheDeviceStateSoonAfterCreation)
{
    BluetoothManager::setDeviceState(BluetoothState::kPoweredOff);
    auto manager = BluetoothManager::create(recorder, false);
    EXPECT_EQ(manager->state(), BluetoothState::kUnknown) << "0 before the first report";
    EXPECT_THAT(recorder->states, IsEmpty());

    settle();
    EXPECT_THAT(recorder->states, ElementsAre(BluetoothState::kPoweredOff));
    EXPECT_EQ(manager->state(), BluetoothState::kPoweredOff);
    ASSERT_NE(BluetoothManager::calls().last("create"), nullptr);
    EXPECT_EQ(BluetoothManager::calls().last("create")->arguments["showPowerAlert"], false);
}

TEST_F(BluetoothTest, ReportsOncePerChange)
{
    auto manager = BluetoothManager::create(recorder);
    settle();
    BluetoothManager::setDeviceState(BluetoothState::kPoweredOff);
    BluetoothManager::setDeviceState(BluetoothState::kPoweredOff);
    settle();
    BluetoothManager::setDeviceState(BluetoothState::kResetting);
    BluetoothManager::setDeviceState(BluetoothState::kPoweredOn);
    settle();
    // The numbers are powered on (5), off (4), resetting (1) and on again (5). Setting off twice
    // gives a single 4, while two different changes before one settle() are both delivered, in
    // order.
    EXPECT_THAT(recorder->states, ElementsAre(5, 4, 1, 5));
}

// The pending first report carries the state at delivery, and the change adds no second report.
TEST_F(BluetoothTest, AChangeBeforeTheFirstReportIsReportedOnce)
{
    auto manager = BluetoothManager::create(recorder);
    BluetoothManager::setDeviceState(BluetoothState::kUnauthorized);
    settle();
    EXPECT_THAT(recorder->states, ElementsAre(BluetoothState::kUnauthorized));
}

TEST_F(BluetoothTest, AManagerThatIsGoneReportsNothing)
{
    auto manager = BluetoothManager::create(recorder);
    // Destroying the manager before settle() must also cancel the first report, which is already
    // pending.
    manager.reset();
    BluetoothManager::setDeviceState(BluetoothState::kPoweredOff);
    settle();
    EXPECT_THAT(recorder->states, IsEmpty());
}

} // namespace
