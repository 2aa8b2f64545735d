/*
 * Puts the device services back to their starting state in one call, by way of each one's own
 * reset where it has one.
 */
#include "platform/devices/Devices.h"

#include "platform/devices/AudioRecorder.h"
#include "platform/devices/AudioSession.h"
#include "platform/devices/BluetoothManager.h"
#include "platform/devices/Camera.h"
#include "platform/devices/CaptureSource.h"
#include "platform/devices/LocationSource.h"
#include "platform/devices/MoviePlayerController.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/devices/SystemVolume.h"

namespace devices {

void resetAll()
{
    LocationSource::shared().reset();
    BluetoothManager::reset();
    AudioSession::shared().reset();
    PhotoLibrary::shared().reset();
    Camera::shared().reset();
    // Reset as well as Camera, since making a capture input consults both.
    CaptureSource::shared().reset();
    MediaScript::shared().reset();
    SystemVolume::shared().reset();
    // An empty optional leaves no scripted input set.
    AudioRecorder::setScriptedInput(std::nullopt);
}

} // namespace devices
