#pragma once

// The base fixture of the system's tests: a fresh app home in a temporary folder, the virtual
// clock, an empty run loop and notification centre, and a terminator that records exits
// instead of ending the test program.
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& home() const { return home_; }
    // Advances virtual time, firing due timers and delayed calls at their own times.
    void advance(double seconds);
    // Runs the loop in real time until the condition holds; false after the time-out, long enough
    // for a machine under full load.
    bool runUntil(const std::function<bool()>& condition, double timeout = 20.0);
    // Statuses passed to the terminator, in order.
    const std::vector<int>& exits() const { return exits_; }

private:
    std::filesystem::path home_;
    std::vector<int> exits_;
};

} // namespace testsupport
