/*
 * Checks loading, playback, seeking and observers of the media player against a clock that the
 * tests move by hand. Assets load in the background, so tests wait for a condition with runUntil;
 * once an item is ready, advance() moves the position by an exact amount that can be compared in
 * milliseconds. Failures and stalls are scripted per address before the asset or player that meets
 * them is created. Most callbacks arrive on the main loop, while an asset's load completion does
 * not.
 */
#include "tests/platform/devices/MediaTest.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/devices/media/Player.h"
#include "platform/foundation/loop/RunLoop.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace devices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Status = PlayerItem::Status;
using TimeControl = Player::TimeControlStatus;

// Rounds to the nearest millisecond, so a position stored as 1.4999999 s compares as 1500 where
// truncation would give 1499.
long long millis(MediaTime time) { return std::llround(time.seconds() * 1000); }

// Adds a helper for tests that need the item's outcome settled before they start counting time or
// ticks.
class PlayerTest : public devicestest::MediaTest {
protected:
    // A player on a new item of the address, once the item is ready or failed.
    std::shared_ptr<Player> preparedPlayer(const std::string& address)
    {
        // Creating the player is what starts the item's preparation.
        auto player = Player::create(PlayerItem::create(URLAsset::create(address)));
        // A failed item ends the wait as well, so callers that need a playable one must pass an
        // address that opens. On a timeout the player is still returned, with the expectation
        // recorded as failed.
        EXPECT_TRUE(runUntil([&] { return player->currentItem()->status() != Status::Unknown; }));
        return player;
    }
};

// Loads local, served, invalid and scripted addresses and checks that each failure keeps its own
// code, such as 404 from the server or -1009 from the script.
TEST_F(PlayerTest, AssetLoadsOffTheMainThreadAndFailsWithTheReason)
{
    // Applies to this one address, so the other cases load normally.
    MediaScript::shared().failOpening(media("demo-audio.m4a"), {-1009, "offline"});
    struct Case {
        const char* name;
        // A function and not a string, because some addresses need the running fixture; it is
        // called with the fixture inside the loop.
        std::function<std::string(PlayerTest&)> address;
        KeyValueStatus status;
        int errorCode;
    };
    const std::vector<Case> cases = {
        {"local audio", [](PlayerTest&) { return tone(); }, KeyValueStatus::Loaded, 0},
        {"file address", [](PlayerTest&) { return "file://" + clip(); }, KeyValueStatus::Loaded, 0},
        {"served video", [](PlayerTest& t) { return t.served("clip.mp4"); }, KeyValueStatus::Loaded, 0},
        {"bytes that are not media", [](PlayerTest&) { return notMedia(); }, KeyValueStatus::Failed,
            MediaErrorReason::kCannotOpen},
        {"served address answering 404", [](PlayerTest& t) { return t.served("missing.m4a"); },
            KeyValueStatus::Failed, 404},
        {"scripted failure", [](PlayerTest&) { return media("demo-audio.m4a"); }, KeyValueStatus::Failed, -1009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = URLAsset::create(c.address(*this));
        // Creating the asset loads nothing yet, hence the Unknown status until the values are
        // asked for.
        EXPECT_EQ(asset->statusOfValue("playable"), KeyValueStatus::Unknown);

        // Atomic because the completion writes from another thread, and shared so that a
        // completion arriving after the test gave up still has something to write to.
        auto done = std::make_shared<std::atomic<bool>>(false);
        // Starts as true, so the check below fails unless the completion really ran and stored
        // false.
        auto onMain = std::make_shared<std::atomic<bool>>(true);
        asset->loadValuesAsynchronously({"playable"}, [done, onMain] {
            *onMain = foundation::RunLoop::isMainThread();
            // Posted after onMain has been stored, so once done is seen the other flag is final.
            foundation::RunLoop::main().post([done] { *done = true; });
        });
        ASSERT_TRUE(runUntil([&] { return done->load(); }));
        EXPECT_FALSE(onMain->load()) << "the completion runs on a background queue";

        // Keeps code 0 when the value has loaded, which is what the successful rows expect.
        Error error;
        EXPECT_EQ(asset->statusOfValue("playable", &error), c.status);
        EXPECT_EQ(error.code, c.errorCode);
        if (c.status == KeyValueStatus::Failed) {
            EXPECT_FALSE(error.message.empty()) << "the failure reason is shown to the user";
            EXPECT_FALSE(asset->isPlayable());
        } else {
            EXPECT_TRUE(asset->isPlayable());
            EXPECT_NEAR(asset->duration().seconds(), 5, 0.1);
        }
    }
}

// An item alone stays Unknown; attaching it to a player moves it to its outcome, with one
// notification each time.
TEST_F(PlayerTest, ItemStatusArrivesOnTheMainThreadOnceAPlayerPreparesIt)
{
    struct Case {
        std::string address;
        Status outcome;
    };
    for (const auto& c : {Case{tone(), Status::ReadyToPlay}, Case{notMedia(), Status::Failed}}) {
        SCOPED_TRACE(c.address);
        const auto item = PlayerItem::create(URLAsset::create(c.address));
        std::vector<Status> seen;
        // The last argument asks for the current status at once, so seen has an entry before the
        // loop runs.
        item->observeStatus(
            [&](Status status) {
                EXPECT_TRUE(foundation::RunLoop::isMainThread());
                seen.push_back(status);
            },
            true);
        EXPECT_THAT(seen, ElementsAre(Status::Unknown)) << "the initial option reports at once";
        // Here the timeout is the expected result: runUntil returns false after no second status
        // turned up.
        EXPECT_FALSE(runUntil([&] { return seen.size() > 1; }, 0.2)) << "nothing prepares an item without a player";

        const auto player = Player::create(item);
        ASSERT_TRUE(runUntil([&] { return seen.size() == 2; }));
        EXPECT_THAT(seen, ElementsAre(Status::Unknown, c.outcome));
        if (c.outcome == Status::Failed) {
            EXPECT_FALSE(item->error().message.empty());
            // A failed item has no usable duration, so callers must check isValid() before they
            // compute with it.
            EXPECT_FALSE(item->duration().isValid());
        } else {
            EXPECT_FALSE(item->error());
            EXPECT_NEAR(item->duration().seconds(), kToneSeconds, 0.1);
        }
    }
}

TEST_F(PlayerTest, PositionFollowsTheClockOnlyWhilePlayingAReadyItem)
{
    // Does not use preparedPlayer(), because play() has to be called while the item is still
    // Unknown.
    auto player = Player::create(PlayerItem::create(URLAsset::create(tone())));
    std::vector<double> rates;
    std::vector<TimeControl> controls;
    player->observeRate([&](double rate) { rates.push_back(rate); });
    player->observeTimeControlStatus([&](TimeControl status) { controls.push_back(status); });

    player->play();
    EXPECT_EQ(player->rate(), 1) << "asked to play while the item is prepared";
    EXPECT_EQ(player->reasonForWaitingToPlay(), Player::WaitingReason::Preparing);
    ASSERT_TRUE(runUntil([&] { return player->currentItem()->status() == Status::ReadyToPlay; }));
    EXPECT_EQ(millis(player->currentTime()), 0) << "no clock has passed";

    // 1.5 s of playing gives 1500. The 2 s spent paused add nothing, and 0.5 s more after resuming
    // gives 2000.
    advance(1.5);
    EXPECT_EQ(millis(player->currentTime()), 1500);
    player->pause();
    advance(2);
    EXPECT_EQ(millis(player->currentTime()), 1500);
    EXPECT_EQ(millis(player->currentItem()->currentTime()), 1500);
    player->play();
    advance(0.5);
    EXPECT_EQ(millis(player->currentTime()), 2000);

    // The rate reports what was asked for, so it is 1 from the first play(). The change from
    // waiting to playing shows only in the control status.
    EXPECT_THAT(rates, ElementsAre(1, 0, 1));
    EXPECT_THAT(controls, ElementsAre(TimeControl::WaitingToPlay, TimeControl::Playing, TimeControl::Paused,
                              TimeControl::Playing));
}

TEST_F(PlayerTest, PeriodicObserversTickAtMultiplesOfTheirIntervalWhilePlaying)
{
    auto player = preparedPlayer(tone());
    std::vector<long long> seconds, fractions;
    // A time is a count over a timescale: {1, 1} is one second, and {2, 5} on the next observer is
    // 0.4 s.
    const auto token = player->addPeriodicTimeObserver({1, 1}, [&](MediaTime t) { seconds.push_back(millis(t)); });
    player->addPeriodicTimeObserver({2, 5}, [&](MediaTime t) { fractions.push_back(millis(t)); });

    player->play();
    advance(3.5);
    // Within 3.5 s the first observer ticks three times and the second eight times, up to 3200;
    // its next multiple, 3600, is not reached yet.
    EXPECT_THAT(seconds, ElementsAre(1000, 2000, 3000));
    EXPECT_THAT(fractions, ElementsAre(400, 800, 1200, 1600, 2000, 2400, 2800, 3200));

    player->pause();
    advance(2);
    EXPECT_EQ(seconds.size(), 3u) << "no ticks while paused";

    // Removes the one-second observer only; the other keeps ticking.
    player->removeTimeObserver(token);
    player->play();
    advance(0.5);
    EXPECT_EQ(seconds.size(), 3u);
    EXPECT_EQ(fractions.back(), 3600) << "the position went on from 3.5 s";
}

TEST_F(PlayerTest, SeekClampsMovesAtOnceAndCompletesLater)
{
    auto player = preparedPlayer(tone());
    // Taken from the item, since the decoded length may differ slightly from a round number of
    // seconds.
    const long long end = millis(player->currentItem()->duration());
    struct Case {
        double to;
        long long expected;
    };
    // A target before the start lands on 0 and one past the end lands on the duration.
    for (const auto& c : {Case{-5, 0}, Case{1.25, 1250}, Case{99, end}}) {
        SCOPED_TRACE(c.to);
        std::vector<long long> ticks;
        // The player is paused, so the single tick comes from the seek itself. It reports 1250
        // although that is no multiple of the interval.
        const auto token = player->addPeriodicTimeObserver({1, 1}, [&](MediaTime t) { ticks.push_back(millis(t)); });
        std::vector<bool> completions;
        player->seekToTime(MediaTime::fromSeconds(c.to, 600), [&](bool finished) { completions.push_back(finished); });
        EXPECT_EQ(millis(player->currentTime()), c.expected);
        EXPECT_THAT(completions, IsEmpty()) << "the completion comes later";
        settle();
        EXPECT_THAT(completions, ElementsAre(true));
        EXPECT_THAT(ticks, ElementsAre(c.expected)) << "observers see the new position once";
        // The callback writes to ticks, which ends with this iteration, so the observer must go
        // first.
        player->removeTimeObserver(token);
    }

    // A later seek cuts the earlier one short; playing goes on from where it lands.
    std::vector<std::string> order;
    // The loop is not settled between the two seeks, so the first is still pending when the second
    // replaces it and completes with false.
    player->seekToTime({1, 1}, [&](bool finished) { order.push_back(finished ? "first finished" : "first cut"); });
    player->seekToTime({3, 1}, [&](bool finished) { order.push_back(finished ? "second finished" : "second cut"); });
    settle();
    EXPECT_THAT(order, ElementsAre("first cut", "second finished"));
    player->play();
    advance(1);
    // Counted from the second seek's target: 3 s plus 1 s of playing.
    EXPECT_EQ(millis(player->currentTime()), 4000);
}

TEST_F(PlayerTest, AtTheEndThePlayerPausesThenPostsTheEndOfItsItem)
{
    auto player = preparedPlayer(tone());
    const auto item = player->currentItem();
    std::vector<std::string> events;
    player->observeRate([&](double rate) { events.push_back("rate " + std::to_string(static_cast<int>(rate))); });
    // Recorder keeps the notification's sender, while the observer below puts the notification in
    // order with the rate changes.
    Recorder ends({PlayerItem::DidPlayToEndTimeNotification});
    foundation::NotificationCenter::defaultCenter().addObserver(
        PlayerItem::DidPlayToEndTimeNotification, [&](const foundation::Notification&) { events.push_back("end"); });

    // Starts about one second before the end, so advancing by 3 s runs past it.
    player->seekToTime({4, 1});
    player->play();
    advance(3);
    EXPECT_THAT(events, ElementsAre("rate 1", "rate 0", "end"));
    ASSERT_EQ(ends.all.size(), 1u);
    EXPECT_EQ(ends.all[0].object.sender(), item.get());
    // The position stops at the duration and does not run on to 7 s.
    EXPECT_EQ(millis(player->currentTime()), millis(item->duration()));
    // More time after the end must not post the notification again.
    advance(2);
    EXPECT_EQ(ends.all.size(), 1u);
}

TEST_F(PlayerTest, ScriptedStallHoldsThePositionWhileTheRateStays)
{
    // Stalls at position 1 s for 2 s of clock time.
    MediaScript::shared().stallAt(tone(), 1, 2);
    auto player = preparedPlayer(tone());
    std::vector<TimeControl> controls;
    player->observeTimeControlStatus([&](TimeControl status) { controls.push_back(status); });

    player->play();
    advance(1);
    EXPECT_EQ(player->timeControlStatus(), TimeControl::WaitingToPlay);
    EXPECT_EQ(player->reasonForWaitingToPlay(), Player::WaitingReason::Stalled);
    EXPECT_EQ(player->rate(), 1);
    // Of the 2 s stall 1.5 s pass here and the next 0.5 s ends it, so the following second of
    // playing moves the position from 1000 to 2000.
    advance(1.5);
    EXPECT_EQ(millis(player->currentTime()), 1000);
    advance(0.5);
    EXPECT_EQ(player->timeControlStatus(), TimeControl::Playing);
    advance(1);
    EXPECT_EQ(millis(player->currentTime()), 2000);
    EXPECT_THAT(controls, ElementsAre(TimeControl::Playing, TimeControl::WaitingToPlay, TimeControl::Playing));
}

TEST_F(PlayerTest, DroppedPlayerEndsItsTimersAndObservers)
{
    auto player = preparedPlayer(tone());
    int ticks = 0;
    player->addPeriodicTimeObserver({1, 1}, [&](MediaTime) { ++ticks; });
    player->play();
    advance(1);
    ASSERT_EQ(ticks, 1);

    // Watches the player without owning it, so the reset below releases the test's only strong
    // reference.
    std::weak_ptr<Player> weak = player;
    player.reset();
    EXPECT_TRUE(weak.expired()) << "its timers do not keep it alive";
    // A timer left running would have several seconds of the tone still to tick through.
    advance(10);
    EXPECT_EQ(ticks, 1);
}

} // namespace
