/*
 * Keeps the orientation of the single shared device and passes changes on, first to the
 * application for rotation, then to notification listeners while the begin count is above zero.
 */
#include "platform/kit/Device.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/kit/Application.h"

namespace kit {

Device& Device::current()
{
    static Device device;
    return device;
}

void Device::setOrientation(DeviceOrientation orientation)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    // The interface follows the device whether or not anyone listens.
    Application::shared().attemptRotationToDeviceOrientation();
    if (isGeneratingDeviceOrientationNotifications())
        foundation::NotificationCenter::defaultCenter().post(
            OrientationDidChangeNotification, foundation::NotificationObject::fromSender(this));
}

void Device::endGeneratingDeviceOrientationNotifications()
{
    // A surplus end is ignored, so the count cannot go negative and swallow a later begin.
    if (generating_ > 0)
        --generating_;
}

void Device::reset()
{
    // Written directly, so a reset neither attempts a rotation nor posts.
    orientation_ = DeviceOrientation::Portrait;
    generating_ = 0;
}

} // namespace kit
