/*
 * Holds the session's settings and lets injected errors veto changes to them. Both setters follow
 * the same order: log the call, return the injected error if there is one, and only then store the
 * value. Route changes leave the stored settings alone and go out through the notification centre.
 */
#include "platform/devices/media/AudioSession.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {

const char* name(AudioCategory category)
{
    switch (category) {
    case AudioCategory::SoloAmbient:
        return "SoloAmbient";
    case AudioCategory::Playback:
        return "Playback";
    case AudioCategory::Record:
        return "Record";
    case AudioCategory::PlayAndRecord:
        return "PlayAndRecord";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

AudioSession& AudioSession::shared()
{
    // Never destroyed, so the posted task below can capture this without owning it.
    static auto* session = new AudioSession();
    return *session;
}

Error AudioSession::setCategory(AudioCategory category)
{
    LUMO_ASSERT_MAIN_THREAD();
    // Logged before the error check, so refused calls appear in the log too.
    calls_.record("setCategory", {{"category", name(category)}});
    if (categoryError_)
        return categoryError_;
    category_ = category;
    return {};
}

Error AudioSession::setActive(bool active)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.record("setActive", {{"active", active}});
    if (activationError_)
        return activationError_;
    active_ = active;
    return {};
}

void AudioSession::injectRouteChange(int reason)
{
    // Observers run from the run loop, not inside this call.
    foundation::RunLoop::main().post([this, reason] {
        foundation::NotificationCenter::defaultCenter().post(RouteChangeNotification,
            foundation::NotificationObject::fromSender(this), foundation::Json{{RouteChangeReasonKey, reason}});
    });
}

void AudioSession::reset()
{
    category_ = AudioCategory::SoloAmbient;
    active_ = false;
    categoryError_ = {};
    activationError_ = {};
    calls_.clear();
}

} // namespace devices
