#pragma once

// A watched-time counter for any movie player: once started it counts, with a one-second timer
// on the clock, the seconds in which the player is playing and reports the count with the
// duration in whole seconds to a callback on every counting second. Pauses, stalls and seeks do
// not count; watching a passage twice counts twice. The count belongs to the player and is never
// reset here.
//
// The count, the timer and the callback are kept in a small record per player. The record and
// its timer hold the player weakly: polling ends by itself when the player goes (the next tick
// finds it gone, stops the timer and forgets the record), so a polled player is never kept alive.
//
// Operations of the class, on a player; main thread only.
#include "platform/devices/media/MoviePlayerController.h"
#include "platform/foundation/loop/Timer.h"

#include <functional>
#include <memory>
#include <string>

class MPMoviePlayerControllerCurrentPlaybackTimeMonitor {
public:
    using Player = std::shared_ptr<devices::MoviePlayerController>;
    // Counted seconds and the duration in whole seconds.
    using Callback = std::function<void(long counted, long duration)>;

    // Starts polling (again from now when it already polls) and keeps the callback.
    static void currentTimeMonitor(const Player& player, Callback callback);
    // A repeating one-second timer whose ticks count while the player plays.
    static void beginPlayerPolling(const Player& player);
    // One tick: while playing, counts one second and reports; otherwise nothing.
    static void pollPlayerTimer_tick(const Player& player);
    static void runBlockForKey(const Player& player, const std::string& key);
    static void setBlock(const Player& player, Callback callback, const std::string& key);
    // Stops the timer; nothing when the player does not poll.
    static void endPlayerPolling(const Player& player);

    static long lastRecordedPlaybackTime(const Player& player);
    static void setLastRecordedPlaybackTime(const Player& player, long seconds);
    // The running timer, or null.
    static std::shared_ptr<foundation::Timer> pollPlayerTimer(const Player& player);
    static void setPollPlayerTimer(const Player& player, std::shared_ptr<foundation::Timer> timer);

    // The key the monitor keeps its callback under.
    static constexpr const char* kCallbackKey = "CurrentPlaybackTimeMonitorBlock";

private:
    MPMoviePlayerControllerCurrentPlaybackTimeMonitor() = delete;
};
