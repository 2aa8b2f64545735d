#pragma once

// The player kinds of the phone's audio-visual framework, on the media engine (MediaFile):
// a URL asset, a player item and a player. Positions advance with the clock (virtual in tests),
// so a test that advances the clock by a second sees the position one second further; nothing
// is played aloud. Scripted stalls and failures come from MediaScript (MoviePlayerController.h).
//
// Media are opened off the main thread; nothing here blocks the main thread on the network
// except the synchronous asset readings that say so. Timers and callbacks that the kinds keep
// refer to their owners weakly: dropping a player ends its timers and observers.
//
// All operations are for the main thread, except where a comment says otherwise.
#include "platform/devices/Error.h"
#include "platform/devices/media/MediaFile.h"
#include "platform/devices/media/MediaTime.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devices {

// Observers of a value: a token per observer; callbacks run on the main thread in order of
// registration.
using ObserverToken = std::uint64_t;

enum class KeyValueStatus { Unknown = 0, Loading = 1, Loaded = 2, Failed = 3, Cancelled = 4 };

// The media behind an address. Opening happens once per asset, whoever asks first; the opened
// file is shared by the items, players and image generators made on the asset.
class URLAsset : public std::enable_shared_from_this<URLAsset> {
public:
    // `address`: a network address, a "file://" address or a local path. `preciseDuration`
    // has no effect beyond being recorded (the engine's duration is what the container says).
    static std::shared_ptr<URLAsset> create(std::string address, bool preciseDuration = false);

    const std::string& address() const { return address_; }
    bool prefersPreciseDuration() const { return preciseDuration_; }
    bool isNetworkAddress() const;

    // Loads the keys ("playable", "duration", "tracks") by opening the media on a background
    // queue; the completion runs on a background queue, as on the phone. Any thread.
    void loadValuesAsynchronously(std::vector<std::string> keys, std::function<void()> completion);
    // The status of a key; a failed key fills `error` (its message is the failure reason).
    // Any thread.
    KeyValueStatus statusOfValue(const std::string& key, Error* error = nullptr) const;

    // These open the media synchronously when it was not opened yet (they block on network).
    // Any thread.
    bool isPlayable();
    MediaTime duration();
    // The opened media, null when it could not be opened.
    std::shared_ptr<MediaFile> file();
    Error openError();

    // The picture at `seconds` through the opened media (one decode at a time per asset).
    // Opens synchronously when needed. Any thread.
    graphics::Image frameAt(double seconds, Error* error = nullptr);

    // Shared with the items: opens once and calls back on a background thread. Any thread.
    using OpenCallback = std::function<void(std::shared_ptr<MediaFile> file, Error error)>;
    void whenOpened(OpenCallback callback);

private:
    URLAsset(std::string address, bool preciseDuration);
    struct State;
    std::string address_;
    bool preciseDuration_;
    std::shared_ptr<State> state_;
};

// One playback of an asset: its status, duration and position. A player prepares it (opens the
// asset off the main thread); the outcome arrives on the main thread.
class PlayerItem : public std::enable_shared_from_this<PlayerItem> {
public:
    enum class Status { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
    // Posted on the main thread with the item as object when playback reaches its end.
    static constexpr const char* DidPlayToEndTimeNotification = "PlayerItemDidPlayToEndTimeNotification";

    static std::shared_ptr<PlayerItem> create(std::shared_ptr<URLAsset> asset);
    ~PlayerItem();

    const std::shared_ptr<URLAsset>& asset() const { return asset_; }
    // Unknown until a player has prepared the item, then ready or failed (with the error whose
    // message is the failure reason); the change is delivered on the main thread.
    Status status() const { return status_; }
    const Error& error() const { return error_; }
    // Invalid until the item is ready (and when the container tells no duration).
    MediaTime duration() const;
    // The position, advancing with the clock while a player plays the item.
    MediaTime currentTime() const;

    // `initial`: the callback also runs at once with the present status. Observers that are
    // removed while the status is delivered are not called after their removal.
    ObserverToken observeStatus(std::function<void(Status)> callback, bool initial = false);
    void removeStatusObserver(ObserverToken token);

private:
    friend class Player;
    explicit PlayerItem(std::shared_ptr<URLAsset> asset);
    void prepare();
    void finishPreparing(std::shared_ptr<MediaFile> file, Error error);

    std::shared_ptr<URLAsset> asset_;
    Status status_ = Status::Unknown;
    Error error_;
    struct Internals;
    std::shared_ptr<Internals> internals_;
};

// Plays one item at a time: rate, seeking, periodic time observers and the end of the item.
class Player : public std::enable_shared_from_this<Player> {
public:
    // Whether the position moves: paused, asked to play but waiting (the item is still being
    // prepared, or playback stalled), or playing.
    enum class TimeControlStatus { Paused = 0, WaitingToPlay = 1, Playing = 2 };
    enum class WaitingReason { None = 0, Preparing = 1, Stalled = 2 };

    static std::shared_ptr<Player> create(std::shared_ptr<PlayerItem> item = nullptr);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const std::shared_ptr<PlayerItem>& currentItem() const { return item_; }
    // Prepares the new item (see PlayerItem::status); its position is where it was left (0 for
    // a new item). A seek still waiting for its completion ends with finished false.
    void replaceCurrentItem(std::shared_ptr<PlayerItem> item);

    // Rate 1 while asked to play (also while the item is still preparing or stalled), 0 when
    // paused. At the end of the item the player pauses (rate 0, observers told) and then posts
    // the item's DidPlayToEndTimeNotification.
    void play();
    void pause();
    double rate() const { return rate_; }
    ObserverToken observeRate(std::function<void(double rate)> callback);
    void removeRateObserver(ObserverToken token);

    TimeControlStatus timeControlStatus() const;
    WaitingReason reasonForWaitingToPlay() const;
    // Called on every change of the time control status.
    ObserverToken observeTimeControlStatus(std::function<void(TimeControlStatus)> callback);
    void removeTimeControlStatusObserver(ObserverToken token);

    MediaTime currentTime() const;
    // Moves the position at once, clamped to 0 and the item's duration (to 0 only while the
    // duration is unknown). The completion runs later on the main thread: finished true, or
    // false when a later seek or another item cut it short. Periodic observers are called
    // once with the new position before the completion.
    void seekToTime(MediaTime time, std::function<void(bool finished)> completion = {});

    // While the position moves, the callback runs on the main thread each time the position
    // reaches a multiple of `interval`, with the position; and once after each seek.
    ObserverToken addPeriodicTimeObserver(MediaTime interval, std::function<void(MediaTime time)> callback);
    void removeTimeObserver(ObserverToken token);

private:
    explicit Player(std::shared_ptr<PlayerItem> item);
    void attach();
    void detach();
    void itemDidPrepare();
    void setRate(double rate);
    void reschedule();
    void onEvent();
    void updateTimeControl();

    std::shared_ptr<PlayerItem> item_;
    double rate_ = 0;
    struct Internals;
    std::shared_ptr<Internals> internals_;
};

} // namespace devices
