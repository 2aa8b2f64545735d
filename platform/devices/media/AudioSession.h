#pragma once

// The device's one audio session: its category (what the application does with sound) and
// whether it is active, plus the notification of route changes (headphones plugged in or out).
//
// Setting the category or the activation records the call and answers an error when one was
// injected for it (the setting then stays as it was). An injected route change is posted on the
// main run loop as RouteChangeNotification, with the session as object and the reason number
// under RouteChangeReasonKey in the user info. Main thread only.
#include "platform/devices/CallLog.h"
#include "platform/devices/Error.h"

namespace devices {

enum class AudioCategory { SoloAmbient, Playback, Record, PlayAndRecord };

namespace RouteChangeReason {
inline constexpr int kUnknown = 0;
inline constexpr int kNewDeviceAvailable = 1;
inline constexpr int kOldDeviceUnavailable = 2;
inline constexpr int kCategoryChange = 3;
inline constexpr int kOverride = 4;
inline constexpr int kWakeFromSleep = 6;
inline constexpr int kNoSuitableRouteForCategory = 7;
inline constexpr int kRouteConfigurationChange = 8;
} // namespace RouteChangeReason

class AudioSession {
public:
    static constexpr const char* RouteChangeNotification = "AudioSessionRouteChangeNotification";
    static constexpr const char* RouteChangeReasonKey = "AudioSessionRouteChangeReasonKey";

    static AudioSession& shared();

    AudioCategory category() const { return category_; }
    // An empty error on success.
    Error setCategory(AudioCategory category);
    bool isActive() const { return active_; }
    Error setActive(bool active);

    // Every later setCategory (setActive) fails with this error; an empty error ends that.
    void injectCategoryError(Error error) { categoryError_ = std::move(error); }
    void injectActivationError(Error error) { activationError_ = std::move(error); }
    void injectRouteChange(int reason);

    CallLog& calls() { return calls_; }
    // Solo ambient, inactive, no errors, empty log.
    void reset();

private:
    AudioSession() = default;

    AudioCategory category_ = AudioCategory::SoloAmbient;
    bool active_ = false;
    Error categoryError_;
    Error activationError_;
    CallLog calls_;
};

// The category's name as the log records it: "SoloAmbient", "Playback", "Record", "PlayAndRecord".
const char* name(AudioCategory category);

} // namespace devices
