/*
 * Checks the shared audio session through its state, its call log and the errors and events that a
 * test injects. The setters return an error, so EXPECT_FALSE on them means success. Route changes
 * reach observers only after the main loop has run, which settle() takes care of.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/NotificationCenter.h"

#include <gmock/gmock.h>

#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AudioSessionTest : public devicestest::DevicesTest {
protected:
    AudioSession& session() { return AudioSession::shared(); }
};

TEST_F(AudioSessionTest, RecordsAndAppliesCategoryAndActivation)
{
    EXPECT_EQ(session().category(), AudioCategory::SoloAmbient);
    EXPECT_FALSE(session().setCategory(AudioCategory::Playback));
    EXPECT_FALSE(session().setCategory(AudioCategory::PlayAndRecord));
    EXPECT_FALSE(session().setActive(true));

    EXPECT_EQ(session().category(), AudioCategory::PlayAndRecord);
    EXPECT_TRUE(session().isActive());
    const auto& calls = session().calls().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "setCategory");
    EXPECT_EQ(calls[0].arguments["category"], "Playback");
    EXPECT_EQ(calls[1].arguments["category"], "PlayAndRecord");
    EXPECT_EQ(calls[2].name, "setActive");
    EXPECT_EQ(calls[2].arguments["active"], true);
}

// An injected error stays in force until it is replaced by an empty one. Category and activation
// keep separate errors, so clearing the first leaves setActive() failing.
TEST_F(AudioSessionTest, AnInjectedErrorIsReturnedAndChangesNothing)
{
    const Error failure{561017449, "session busy"};
    session().injectCategoryError(failure);
    session().injectActivationError(failure);
    EXPECT_EQ(session().setCategory(AudioCategory::Record), failure);
    EXPECT_EQ(session().setActive(true), failure);
    // A refused call must leave the session as it started, with SoloAmbient and inactive.
    EXPECT_EQ(session().category(), AudioCategory::SoloAmbient);
    EXPECT_FALSE(session().isActive());
    EXPECT_EQ(session().calls().count("setCategory"), 1u) << "failed calls are recorded too";

    // Cleared, the next call succeeds.
    session().injectCategoryError({});
    EXPECT_FALSE(session().setCategory(AudioCategory::Record));
    EXPECT_EQ(session().category(), AudioCategory::Record);
    EXPECT_EQ(session().setActive(true), failure) << "each error is injected on its own";
}

TEST_F(AudioSessionTest, RouteChangeIsPostedOnTheMainLoopWithItsReason)
{
    std::vector<foundation::Notification> seen;
    foundation::NotificationCenter::defaultCenter().addObserver(
        AudioSession::RouteChangeNotification, [&](const foundation::Notification& n) { seen.push_back(n); });

    session().injectRouteChange(RouteChangeReason::kOldDeviceUnavailable);
    // Nothing may arrive during the injecting call itself; observers can rely on running later
    // from the main loop.
    EXPECT_THAT(seen, IsEmpty());
    settle();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].object.sender(), &session());
    // The reason travels as a plain number, and kOldDeviceUnavailable has to be 2 for observers
    // that compare with it.
    EXPECT_EQ(seen[0].userInfo[AudioSession::RouteChangeReasonKey], 2);
}

} // namespace
