/*
 * Gives each test its own home folder and puts the process-wide services into a known state before
 * and after it. SetUp switches to virtual time, which advance then moves by running the main loop;
 * TearDown brings back the real clock and the default terminator.
 */
#include "tests/support/AppTest.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/process/Terminator.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace testsupport {
namespace fs = std::filesystem;

namespace {

fs::path freshHome()
{
    // The process id separates test programs running at once, the counter separates tests within
    // one. Slashes in a name, as in parameterised tests, would otherwise create subfolders.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/')
            c = '_';
    auto dir = fs::temp_directory_path() /
        ("lumo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

void AppTest::SetUp()
{
    home_ = freshHome();
    foundation::AppFolders::setHome(home_);
    foundation::Clock::useVirtual();
    foundation::RunLoop::main().reset();
    foundation::NotificationCenter::defaultCenter().reset();
    // The handler captures this, so TearDown must restore the default before the fixture is
    // destroyed.
    foundation::Terminator::install([this](int status) { exits_.push_back(status); });
}

void AppTest::TearDown()
{
    foundation::RunLoop::main().reset();
    foundation::NotificationCenter::defaultCenter().reset();
    foundation::Terminator::restoreDefault();
    foundation::Clock::useReal();
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(home_, ec);
}

void AppTest::advance(double seconds) { foundation::RunLoop::main().runFor(seconds); }

bool AppTest::runUntil(const std::function<bool()>& condition, double timeout)
{
    return foundation::RunLoop::main().runUntil(condition, timeout);
}

} // namespace testsupport
