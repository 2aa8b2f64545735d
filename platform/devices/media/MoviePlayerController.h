#pragma once

// The movie-player kind of the phone: a content address, played by the media engine through a
// Player, drawn into a view (the decoded frame of the current position, aspect-fit on black).
// Positions advance with the clock; nothing is played aloud. Subclasses may override the
// virtual members; the controller's own work never goes through them.
//
// Make it with std::make_shared (or hold it in a shared pointer before the first prepare or
// play): its timers, observers and view refer to it weakly, so dropping the controller ends
// them, and a view that outlives it draws black.
//
// States and notifications, posted on the main thread with the controller as object
// (fromSender(this)), each after the state it tells of is in place:
// - play: playback state playing (opens the content first when needed: prepareToPlay);
//   pause: paused; stop: stopped, position 0.
// - the content opened: duration available, then load state playable | playthrough OK, then
//   ready for display (content with a picture).
// - the content failed: load state unknown, playback state stopped when it was not, then
//   playback did finish with reason 1 and the error ({"code", "message"} under "error").
// - a scripted stall while playing: playback state interrupted, then load state playable |
//   stalled; when it ends: playback state playing, then load state playable | playthrough OK.
// - the end: playback state paused (the position at the duration), then playback did finish
//   with reason 0. With repeat mode one, playback goes on from the start instead.
// The finish reason goes under PlaybackDidFinishReasonKey: 0 ended, 1 error, 2 user exited.
//
// Main thread only.
#include "platform/devices/media/MediaFile.h"
#include "platform/devices/media/Player.h"
#include "platform/kit/View.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

namespace MovieFinishReason {
inline constexpr int kPlaybackEnded = 0;
inline constexpr int kPlaybackError = 1;
inline constexpr int kUserExited = 2;
} // namespace MovieFinishReason

enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2, Default = Embedded };
enum class MovieRepeatMode { None = 0, One = 1 };
enum class MovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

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
    // Stops what played, lets the old content go and takes the new address (opened at the next
    // prepare or play).
    virtual void setContentURL(std::string contentURL);

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style) { controlStyle_ = style; }
    // How the picture fills the view (aspect-fit by default).
    MovieScalingMode scalingMode() const { return scalingMode_; }
    void setScalingMode(MovieScalingMode mode);
    MovieRepeatMode repeatMode() const { return repeatMode_; }
    void setRepeatMode(MovieRepeatMode mode) { repeatMode_ = mode; }

    // Opens the content off the main thread; the load state follows when it is open. Does
    // nothing while the content is open or opening, or without an address.
    virtual void prepareToPlay();
    virtual void play();
    virtual void pause();
    // Stops and goes back to the start; the content stays open, so the next play starts at once.
    virtual void stop();
    // The user left with the player's done control: playback pauses, then playback did finish
    // with reason 2 (user exited).
    void exitByUser();

    // Seconds; setting seeks (clamped to the content). Before the content is open the position
    // is taken when it opens.
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    MoviePlaybackState playbackState() const;
    int loadState() const;
    bool readyForDisplay() const;
    // Seconds of the content, 0 until known.
    virtual double duration() const;
    // The size of the video, zero until known.
    graphics::Size naturalSize() const;
    // The frame of the current position (null without a picture). Decodes when the position has
    // moved since the last frame; for network content the decode runs off the main thread and
    // this answers the last frame decoded until it is done.
    graphics::Image currentFrame() const;

private:
    class MovieView;
    struct Internals;
    void setUp();
    void openContent();
    void contentDidOpen();
    void timeControlDidChange();
    void didPlayToEnd();
    void setPlaybackState(MoviePlaybackState state);
    void setLoadState(int state);

    std::shared_ptr<Internals> internals_;
    std::shared_ptr<kit::View> view_;
    std::string contentURL_;
    MovieControlStyle controlStyle_ = MovieControlStyle::Default;
    MovieRepeatMode repeatMode_ = MovieRepeatMode::None;
    MovieScalingMode scalingMode_ = MovieScalingMode::AspectFit;
};

// The still picture of an asset at a time.
class AssetImageGenerator {
public:
    explicit AssetImageGenerator(std::shared_ptr<URLAsset> asset);

    bool appliesPreferredTrackTransform = false;
    // "clean" or "encodedPixels" aperture; recorded, the engine's frames are the encoded pixels
    // with the track's rotation applied.
    std::string apertureMode = "clean";

    // The frame shown at the time; a null image with the error filled in when none could be
    // made. Opens the asset synchronously when needed (it blocks on network): any thread.
    graphics::Image copyImageAtTime(MediaTime time, Error* error = nullptr);

private:
    std::shared_ptr<URLAsset> asset_;
};

// Script of what playback meets, for tests and the demo: per address, a failure when opening
// (assets, items and movie players of the address fail with the error) and stalls (at a
// position the position stops for some seconds of clock: the player waits, a movie player is
// interrupted). A stall happens once per opened item. Any thread.
class MediaScript {
public:
    static MediaScript& shared();

    void failOpening(const std::string& address, Error error);
    void stallAt(const std::string& address, double position, double seconds);
    // Cleared between tests (devices::resetAll).
    void reset();

    // For the players. A copy of the failure, or none.
    std::optional<Error> openingFailure(const std::string& address) const;
    struct Stall {
        double position;
        double seconds;
    };
    std::vector<Stall> stalls(const std::string& address) const;

private:
    MediaScript() = default;
    mutable std::mutex mutex_;
    std::map<std::string, Error> failures_;
    std::map<std::string, std::vector<Stall>> stalls_;
};

} // namespace devices
