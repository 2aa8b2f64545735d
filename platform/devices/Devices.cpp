#include "platform/devices/Devices.h"

#include "platform/devices/AudioSession.h"
#include "platform/devices/BluetoothManager.h"
#include "platform/devices/LocationSource.h"

namespace devices {

void resetAll()
{
    LocationSource::shared().reset();
    BluetoothManager::reset();
    AudioSession::shared().reset();
}

} // namespace devices
