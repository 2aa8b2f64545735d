// The watched-time monitor: it counts playing seconds only, reports the whole-second duration,
// and ends with its player.
#include "media/players/MPMoviePlayerControllerCurrentPlaybackTimeMonitor.h"

#include "tests/media/players/PlaybackTest.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Monitor = MPMoviePlayerControllerCurrentPlaybackTimeMonitor;

namespace {

// A movie player that tells a duration of its own.
class LongMovie : public devices::MoviePlayerController {
public:
    LongMovie(std::string address, double duration)
        : devices::MoviePlayerController(std::move(address)), duration_(duration)
    {
    }
    // The monitor is given this value while the sound behind it is the 5 s tone, so a test can
    // choose any length without a file to match.
    double duration() const override { return duration_; }

private:
    double duration_;
};

class PlaybackMonitorTest : public playbacktest::PlaybackTest {
protected:
    std::shared_ptr<LongMovie> playing(double duration)
    {
        auto movie = std::make_shared<LongMovie>(local("tone.m4a"), duration);
        // Repeating keeps the 5 s tone going, so a test can count more playing seconds than the
        // tone has.
        movie->setRepeatMode(devices::MovieRepeatMode::One);
        movie->play();
        // An expectation rather than an assertion, because a function that returns a value cannot
        // use the fatal kind.
        EXPECT_TRUE(runUntil([&] { return movie->loadState() != devices::MovieLoadState::kUnknown; }));
        return movie;
    }
    void monitor(const std::shared_ptr<LongMovie>& movie)
    {
        Monitor::currentTimeMonitor(movie, [this](long counted, long duration) { reports.emplace_back(counted, duration); });
    }
    std::vector<std::pair<long, long>> reports;
};

TEST_F(PlaybackMonitorTest, CountsPlayingSecondsOnly)
{
    // The fraction is cut: 95.7 is reported as 95, not 96.
    const auto movie = playing(95.7);
    monitor(movie);
    advance(10);
    movie->pause();
    advance(20);
    movie->play();
    advance(5);

    std::vector<std::pair<long, long>> expected;
    // 10 s before the pause and 5 s after it make 15 reports. The 20 s pause adds none, and the
    // count goes on from 10 to 11 instead of starting over.
    for (long count = 1; count <= 15; ++count)
        expected.emplace_back(count, 95);
    EXPECT_THAT(reports, ElementsAreArray(expected));
    EXPECT_EQ(Monitor::lastRecordedPlaybackTime(movie), 15);
}

TEST_F(PlaybackMonitorTest, EndingPollingStopsTheTimer)
{
    const auto movie = playing(5);
    Monitor::endPlayerPolling(movie);
    EXPECT_FALSE(Monitor::pollPlayerTimer(movie)) << "ending a player that does not poll changes nothing";

    monitor(movie);
    monitor(movie);
    advance(2);
    EXPECT_EQ(reports.size(), 2u) << "a second start restarts polling, it does not double it";
    // Fetched before polling ends, because the lookup finds nothing afterwards.
    const auto timer = Monitor::pollPlayerTimer(movie);
    Monitor::endPlayerPolling(movie);
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(Monitor::pollPlayerTimer(movie));
    advance(3);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(PlaybackMonitorTest, PollingEndsWhenThePlayerGoes)
{
    auto movie = playing(5);
    monitor(movie);
    advance(1);
    // Holding the timer must not hold the movie; the weak pointer below checks that.
    const auto timer = Monitor::pollPlayerTimer(movie);
    std::weak_ptr<LongMovie> weak = movie;
    movie.reset();
    EXPECT_TRUE(weak.expired()) << "the timer does not keep the player alive";
    // Drops the report of the first second, so anything found later came after the player was
    // gone.
    reports.clear();
    advance(2);
    EXPECT_THAT(reports, IsEmpty());
    // Read only after the clock has moved on, which gives the timer a chance to find its player
    // gone.
    EXPECT_FALSE(timer->isValid());
}

} // namespace
