#pragma once

// The fixture of the device stand-ins' tests: the app fixture with a fresh device.
#include "platform/devices/Devices.h"
#include "tests/support/AppTest.h"

namespace devicestest {

class DevicesTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        devices::resetAll();
    }
    void TearDown() override
    {
        devices::resetAll();
        AppTest::TearDown();
    }
    // Runs what the stand-ins posted.
    void settle() { advance(0); }
};

} // namespace devicestest
