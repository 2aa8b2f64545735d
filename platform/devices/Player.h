#pragma once

// The player kinds of the phone's audio-visual framework, on the media engine (MediaFile):
// a URL asset, a player item and a player. Positions advance with the clock (virtual in tests);
// nothing is played aloud. Scripted stalls, interruptions and failures come from MediaScript.
//
// All operations are for the main thread, except where a comment says otherwise.
#include "platform/devices/Error.h"
#include "platform/devices/MediaFile.h"
#include "platform/devices/MediaTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devices {

// Observers of a value: a token per observer; callbacks run on the main thread in order of
// registration.
using ObserverToken = std::uint64_t;

enum class KeyValueStatus { Unknown = 0, Loading = 1, Loaded = 2, Failed = 3, Cancelled = 4 };

class URLAsset : public std::enable_shared_from_this<URLAsset> {
public:
    // `address`: a network address, a "file://" address or a local path. `preciseDuration`
    // has no effect beyond being recorded (the engine's duration is what the container says).
    static std::shared_ptr<URLAsset> create(std::string address, bool preciseDuration = false);

    const std::string& address() const { return address_; }
    bool prefersPreciseDuration() const { return preciseDuration_; }

    // Loads the keys ("playable", "duration", "tracks") by opening the media on a background
    // queue; the completion runs on that background queue, as on the phone. Any thread.
    void loadValuesAsynchronously(std::vector<std::string> keys, std::function<void()> completion);
    // The status of a key; a failed key fills `error` (its message is the failure reason).
    KeyValueStatus statusOfValue(const std::string& key, Error* error = nullptr) const;

    // These open the media synchronously when it was not loaded yet (they block on network).
    bool isPlayable();
    MediaTime duration();
    // The opened media, null when it could not be opened; opens synchronously when needed.
    std::shared_ptr<MediaFile> file();
    Error openError();

private:
    URLAsset(std::string address, bool preciseDuration);
    struct State;
    std::string address_;
    bool preciseDuration_;
    std::shared_ptr<State> state_;
};

class PlayerItem : public std::enable_shared_from_this<PlayerItem> {
public:
    enum class Status { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
    // Posted on the main thread with the item as object when playback reaches its end.
    static constexpr const char* DidPlayToEndTimeNotification = "PlayerItemDidPlayToEndTimeNotification";

    static std::shared_ptr<PlayerItem> create(std::shared_ptr<URLAsset> asset);

    const std::shared_ptr<URLAsset>& asset() const { return asset_; }
    // Unknown until a player has prepared the item (the media opened off the main thread), then
    // ready or failed; the change is delivered on the main thread.
    Status status() const { return status_; }
    Error error() const { return error_; }
    // Invalid until the item is ready.
    MediaTime duration() const;
    MediaTime currentTime() const;

    // `initial`: the callback also runs at once with the present status.
    ObserverToken observeStatus(std::function<void(Status)> callback, bool initial = false);
    void removeStatusObserver(ObserverToken token);

private:
    friend class Player;
    explicit PlayerItem(std::shared_ptr<URLAsset> asset);
    std::shared_ptr<URLAsset> asset_;
    Status status_ = Status::Unknown;
    Error error_;
    struct Internals;
    std::shared_ptr<Internals> internals_;
};

class Player : public std::enable_shared_from_this<Player> {
public:
    static std::shared_ptr<Player> create(std::shared_ptr<PlayerItem> item = nullptr);
    ~Player();

    const std::shared_ptr<PlayerItem>& currentItem() const { return item_; }
    // Prepares the new item (see PlayerItem::status); the position starts at 0.
    void replaceCurrentItem(std::shared_ptr<PlayerItem> item);

    // Rate 1 while asked to play (also while the item is still preparing or stalled), 0 when
    // paused. At the end of the item the player pauses (rate 0) and posts the item's
    // DidPlayToEndTimeNotification.
    void play();
    void pause();
    double rate() const { return rate_; }
    ObserverToken observeRate(std::function<void(double rate)> callback);
    void removeRateObserver(ObserverToken token);

    MediaTime currentTime() const;
    // Clamped to the item; the completion runs on the main thread (finished false when a later
    // seek or a new item cut it short).
    void seekToTime(MediaTime time, std::function<void(bool finished)> completion = {});

    // While the player plays, the callback runs on the main thread each `interval` of media
    // time, with the position.
    ObserverToken addPeriodicTimeObserver(MediaTime interval, std::function<void(MediaTime time)> callback);
    void removeTimeObserver(ObserverToken token);

private:
    explicit Player(std::shared_ptr<PlayerItem> item);
    std::shared_ptr<PlayerItem> item_;
    double rate_ = 0;
    struct Internals;
    std::shared_ptr<Internals> internals_;
};

} // namespace devices
