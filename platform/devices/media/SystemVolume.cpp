/*
 * Holds the one system volume and announces its changes.
 */
#include "platform/devices/media/SystemVolume.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/ThreadCheck.h"

#include <algorithm>

namespace devices {

SystemVolume& SystemVolume::shared()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static auto* volume = new SystemVolume();
    return *volume;
}

void SystemVolume::setVolume(double volume)
{
    LUMO_ASSERT_MAIN_THREAD();
    volume = std::clamp(volume, 0.0, 1.0);
    // Compared after clamping: at 1.0, setting 1.5 posts nothing.
    if (volume == volume_)
        return;
    // Stored before posting, so observers that read volume() get the new value.
    volume_ = volume;
    foundation::NotificationCenter::defaultCenter().post(VolumeDidChangeNotification,
        foundation::NotificationObject::fromSender(this), foundation::Json{{VolumeParameterKey, volume}});
}

void SystemVolume::reset() { volume_ = 0.5; }

} // namespace devices
