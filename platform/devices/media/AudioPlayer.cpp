/*
 * The playing position is pure arithmetic on the monotonic clock: banked_ holds the seconds from
 * earlier stretches, and the time since startedAt_ is added while playing. A one-shot timer set
 * for the remaining time ends playback through finish.
 */
#include "platform/devices/media/AudioPlayer.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>

namespace devices {

std::shared_ptr<AudioPlayer> AudioPlayer::create(const foundation::Bytes& bytes, Error* error)
{
    auto sound = readSound(bytes, error);
    if (!sound)
        return nullptr;
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(std::move(*sound)));
}

AudioPlayer::AudioPlayer(Sound sound)
    : sound_(std::move(sound))
{
}

AudioPlayer::~AudioPlayer()
{
    if (endTimer_)
        endTimer_->invalidate();
}

void AudioPlayer::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

double AudioPlayer::currentTime() const
{
    // With 2 s banked and play called 1.5 s ago this gives 3.5 s.
    double at = banked_ + (playing_ ? foundation::Clock::monotonic() - startedAt_ : 0.0);
    return std::min(at, duration());
}

bool AudioPlayer::play()
{
    if (playing_)
        return true;
    if (duration() <= 0)
        return false;
    if (banked_ >= duration())
        banked_ = 0;
    playing_ = true;
    startedAt_ = foundation::Clock::monotonic();
    // The timer holds only a weak pointer, so it does not keep the player alive.
    std::weak_ptr<AudioPlayer> weak = weak_from_this();
    endTimer_ = foundation::Timer::scheduled(duration() - banked_, false, [weak](foundation::Timer&) {
        if (auto self = weak.lock())
            self->finish();
    });
    return true;
}

void AudioPlayer::pause()
{
    if (!playing_)
        return;
    // Must precede clearing playing_, or the running stretch is lost.
    banked_ = currentTime();
    playing_ = false;
    if (endTimer_)
        endTimer_->invalidate();
    endTimer_.reset();
}

void AudioPlayer::stop()
{
    pause();
    banked_ = 0;
}

void AudioPlayer::finish()
{
    playing_ = false;
    banked_ = duration();
    // Dropped before the delegate runs, so a play() from the callback keeps its new timer.
    endTimer_.reset();
    if (auto delegate = delegate_.lock())
        delegate->audioPlayerDidFinishPlaying(*this, true);
}

} // namespace devices
