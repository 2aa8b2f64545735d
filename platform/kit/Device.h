#pragma once

// The device: its physical orientation, whose changes are posted as
// OrientationDidChangeNotification (object: the device) once notifications were started.
// Tests and the demo turn the device with setOrientation(); the windows that may follow turn
// with it (Application::attemptRotationToDeviceOrientation), so setting it upright is also how
// an app turns its interface back to portrait. Main thread only.
namespace kit {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class Device {
public:
    static constexpr const char* OrientationDidChangeNotification = "DeviceOrientationDidChangeNotification";

    static Device& current();

    DeviceOrientation orientation() const { return orientation_; }
    // Turns the device; posts the notification when the value changed and notifications run.
    void setOrientation(DeviceOrientation orientation);

    // Counted, as on the phone: every begin needs its end.
    void beginGeneratingDeviceOrientationNotifications() { ++generating_; }
    void endGeneratingDeviceOrientationNotifications();
    bool isGeneratingDeviceOrientationNotifications() const { return generating_ > 0; }

    // Portrait, no notifications.
    void reset();

private:
    Device() = default;
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    int generating_ = 0;
};

} // namespace kit
