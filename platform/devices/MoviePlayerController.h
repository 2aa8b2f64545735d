#pragma once

// The movie-player kind of the phone: a content address, played by the media engine, drawn into
// a view (the decoded frame of the current position, aspect-fit on black). Positions advance
// with the clock; nothing is played aloud. Subclasses may override the virtual members.
//
// Notifications, posted on the main thread with the controller as object (fromSender(this)):
// playback state and load state changes, playback did finish (user info: reason under
// PlaybackDidFinishReasonKey, 0 ended, 1 error, 2 user exited), ready for display changes and
// duration available.
//
// Main thread only.
#include "platform/devices/MediaFile.h"
#include "platform/devices/Player.h"
#include "platform/kit/View.h"

#include <memory>
#include <map>
#include <string>
#include <vector>

namespace devices {

enum class MoviePlaybackState { Stopped = 0, Playing = 1, Paused = 2, Interrupted = 3, SeekingForward = 4, SeekingBackward = 5 };

// Bit set: 0 unknown, 1 playable, 2 playthrough OK, 4 stalled.
namespace MovieLoadState {
inline constexpr int kUnknown = 0;
inline constexpr int kPlayable = 1;
inline constexpr int kPlaythroughOK = 2;
inline constexpr int kStalled = 4;
} // namespace MovieLoadState

enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2, Default = Embedded };
enum class MovieRepeatMode { None = 0, One = 1 };

class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
public:
    static constexpr const char* PlaybackStateDidChangeNotification = "MoviePlayerPlaybackStateDidChangeNotification";
    static constexpr const char* LoadStateDidChangeNotification = "MoviePlayerLoadStateDidChangeNotification";
    static constexpr const char* PlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinishNotification";
    static constexpr const char* PlaybackDidFinishReasonKey = "MoviePlayerPlaybackDidFinishReasonUserInfoKey";
    static constexpr const char* ReadyForDisplayDidChangeNotification = "MoviePlayerReadyForDisplayDidChangeNotification";
    static constexpr const char* DurationAvailableNotification = "MovieDurationAvailableNotification";

    MoviePlayerController();
    explicit MoviePlayerController(std::string contentURL);
    virtual ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    // The view the picture is drawn into (black background); made with the controller.
    const std::shared_ptr<kit::View>& view() const { return view_; }

    const std::string& contentURL() const { return contentURL_; }
    // Stops what played and takes the new address (opened at the next prepare or play).
    virtual void setContentURL(std::string contentURL);

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style) { controlStyle_ = style; }
    MovieRepeatMode repeatMode() const { return repeatMode_; }
    void setRepeatMode(MovieRepeatMode mode) { repeatMode_ = mode; }

    // Opens the content off the main thread; the load state follows when it is open.
    virtual void prepareToPlay();
    virtual void play();
    virtual void pause();
    // Stops and goes back to the start; the next play opens again where needed.
    virtual void stop();

    // Seconds; setting seeks (clamped to the content).
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    MoviePlaybackState playbackState() const;
    int loadState() const;
    bool readyForDisplay() const;
    // Seconds of the content, 0 until known.
    virtual double duration() const;
    // The size of the video, zero until known.
    graphics::Size naturalSize() const;
    // The frame of the current position (null before the first one is decoded).
    graphics::Image currentFrame() const;

private:
    struct Internals;
    std::shared_ptr<Internals> internals_;
    std::shared_ptr<kit::View> view_;
    std::string contentURL_;
    MovieControlStyle controlStyle_ = MovieControlStyle::Default;
    MovieRepeatMode repeatMode_ = MovieRepeatMode::None;
};

// The still picture of an asset at a time.
class AssetImageGenerator {
public:
    explicit AssetImageGenerator(std::shared_ptr<URLAsset> asset);

    bool appliesPreferredTrackTransform = false;
    // "clean" or "encodedPixels" aperture; recorded, the engine's frames are the encoded pixels.
    std::string apertureMode = "clean";

    // The frame at the time; a null image with the error filled in when none could be made.
    graphics::Image copyImageAtTime(MediaTime time, Error* error = nullptr);

private:
    std::shared_ptr<URLAsset> asset_;
};

// Script of what playback meets, for tests and the demo: per address, a failure when opening,
// a stall (the position stops, load state stalled, playback state interrupted for movie
// players) at a position for some seconds of clock, an interruption. Main thread only.
class MediaScript {
public:
    static MediaScript& shared();

    void failOpening(const std::string& address, Error error);
    void stallAt(const std::string& address, double position, double seconds);
    // Cleared between tests.
    void reset();

    // For the players.
    const Error* openingFailure(const std::string& address) const;
    struct Stall {
        double position;
        double seconds;
    };
    std::vector<Stall> stalls(const std::string& address) const;

private:
    MediaScript() = default;
    std::map<std::string, Error> failures_;
    std::map<std::string, std::vector<Stall>> stalls_;
};

} // namespace devices
