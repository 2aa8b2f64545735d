#pragma once

// The system output volume, 0 to 1 (values outside are clamped). A change is posted on the main
// thread as VolumeDidChangeNotification with the new volume (a number) under VolumeParameterKey
// in the user info. Tests and the demo set it directly; screens set it through VolumeView's
// slider. Main thread only.
namespace devices {

class SystemVolume {
public:
    static constexpr const char* VolumeDidChangeNotification = "SystemVolumeDidChangeNotification";
    static constexpr const char* VolumeParameterKey = "AudioVolumeNotificationParameter";

    static SystemVolume& shared();

    double volume() const { return volume_; }
    // Posts the notification when the value changed.
    void setVolume(double volume);
    // Back to 0.5 without a notification.
    void reset();

private:
    SystemVolume() = default;
    double volume_ = 0.5;
};

} // namespace devices
