/*
 * Counts playing seconds per player in one process-wide table of records. currentTimeMonitor
 * starts a repeating timer and stores the callback; each tick goes through pollPlayerTimer_tick,
 * which raises the count in the record and then runs the stored callback. Setters create a missing
 * record, while getters leave the table untouched.
 */
#include "media/players/MPMoviePlayerControllerCurrentPlaybackTimeMonitor.h"

#include <map>

namespace {

using Monitor = MPMoviePlayerControllerCurrentPlaybackTimeMonitor;

// What the monitor keeps with one player.
struct Record {
    long lastRecordedPlaybackTime = 0;
    std::shared_ptr<foundation::Timer> pollPlayerTimer;
    std::map<std::string, Monitor::Callback> blocks;
};

// Keyed by the player's identity, which stays unique after the player is gone.
using Records = std::map<std::weak_ptr<devices::MoviePlayerController>, Record,
    std::owner_less<std::weak_ptr<devices::MoviePlayerController>>>;

Records& records()
{
    static Records table;
    return table;
}

// Creates an empty record for an unknown player, so the setters call it after their null check.
Record& recordOf(const Monitor::Player& player) { return records()[player]; }

// Looks up without inserting; the getters turn a null result into 0 or a null timer.
const Record* findRecord(const Monitor::Player& player)
{
    const auto it = records().find(player);
    return it == records().end() ? nullptr : &it->second;
}

} // namespace

void Monitor::currentTimeMonitor(const Player& player, Callback callback)
{
    // The first tick is a second away, so the callback is in place before it is needed.
    beginPlayerPolling(player);
    setBlock(player, std::move(callback), kCallbackKey);
}

void Monitor::beginPlayerPolling(const Player& player)
{
    if (!player)
        return;
    // Without this a second start would leave two timers, and each playing second would count
    // twice. The count and the callback stay in the record.
    endPlayerPolling(player);
    std::weak_ptr<devices::MoviePlayerController> weak = player;
    setPollPlayerTimer(player, foundation::Timer::scheduled(1.0, true, [weak](foundation::Timer& timer) {
        if (const auto alive = weak.lock()) {
            pollPlayerTimer_tick(alive);
            return;
        }
        // The player went: polling ends with it.
        timer.invalidate();
        // The expired pointer still finds its entry, because the map orders by owner and not by
        // address.
        records().erase(weak);
    }));
}

void Monitor::pollPlayerTimer_tick(const Player& player)
{
    if (!player || player->playbackState() != devices::MoviePlaybackState::Playing)
        return;
    // The count goes up before the callback runs, so the first report is 1, not 0.
    setLastRecordedPlaybackTime(player, lastRecordedPlaybackTime(player) + 1);
    runBlockForKey(player, kCallbackKey);
}

void Monitor::runBlockForKey(const Player& player, const std::string& key)
{
    const Record* record = findRecord(player);
    if (!record)
        return;
    const auto it = record->blocks.find(key);
    if (it == record->blocks.end() || !it->second)
        return;
    // A copy: the callback may replace itself.
    const Callback callback = it->second;
    // A duration of 93.7 is reported as 93.
    callback(record->lastRecordedPlaybackTime, static_cast<long>(std::trunc(player->duration())));
}

void Monitor::setBlock(const Player& player, Callback callback, const std::string& key)
{
    if (player)
        recordOf(player).blocks[key] = std::move(callback);
}

void Monitor::endPlayerPolling(const Player& player)
{
    const auto it = records().find(player);
    if (it == records().end() || !it->second.pollPlayerTimer)
        return;
    it->second.pollPlayerTimer->invalidate();
    it->second.pollPlayerTimer.reset();
}

long Monitor::lastRecordedPlaybackTime(const Player& player)
{
    const Record* record = findRecord(player);
    return record ? record->lastRecordedPlaybackTime : 0;
}

void Monitor::setLastRecordedPlaybackTime(const Player& player, long seconds)
{
    if (player)
        recordOf(player).lastRecordedPlaybackTime = seconds;
}

std::shared_ptr<foundation::Timer> Monitor::pollPlayerTimer(const Player& player)
{
    const Record* record = findRecord(player);
    return record ? record->pollPlayerTimer : nullptr;
}

// Replaces the stored timer without invalidating the former one; beginPlayerPolling stops that
// first.
void Monitor::setPollPlayerTimer(const Player& player, std::shared_ptr<foundation::Timer> timer)
{
    if (player)
        recordOf(player).pollPlayerTimer = std::move(timer);
}
