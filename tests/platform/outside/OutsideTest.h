#pragma once

// The fixture of the outside-services tests: the app fixture (fresh home, virtual clock, empty
// run loop) with every stand-in of the library back in its first state.
#include "platform/outside/StandIns.h"
#include "tests/support/AppTest.h"

namespace outsidetest {

class OutsideTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        outside::resetStandIns();
    }
    void TearDown() override
    {
        outside::resetStandIns();
        AppTest::TearDown();
    }
};

} // namespace outsidetest
