#pragma once

// Plays a sound held in memory (WAV or CAF in linear PCM, or AAC in .m4a decoded through the
// media engine). Nothing is heard: the position advances with the clock (virtual in tests) and,
// at the end, the player stops and tells its delegate on the main run loop. Main thread only.
#include "platform/devices/Error.h"
#include "platform/devices/media/Sound.h"
#include "platform/foundation/values/Bytes.h"

#include <memory>

namespace foundation {
class Timer;
}

namespace devices {

class AudioPlayer;

class AudioPlayerDelegate {
public:
    virtual ~AudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AudioPlayer&, bool /*successfully*/) {}
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
public:
    // Nothing (and the error) when the bytes are not a sound it reads.
    static std::shared_ptr<AudioPlayer> create(const foundation::Bytes& bytes, Error* error = nullptr);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    // 0..1, clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }

    const Sound& sound() const { return sound_; }
    double duration() const { return sound_.duration(); }
    double currentTime() const;
    bool isPlaying() const { return playing_; }

    // Starts from the present position (from the start after the end); false when empty.
    bool play();
    void pause();
    // Stops and goes back to the start; the delegate is not told.
    void stop();

private:
    explicit AudioPlayer(Sound sound);
    void finish();

    Sound sound_;
    std::weak_ptr<AudioPlayerDelegate> delegate_;
    float volume_ = 1;
    bool playing_ = false;
    double startedAt_ = 0;
    double banked_ = 0;
    std::shared_ptr<foundation::Timer> endTimer_;
};

} // namespace devices
