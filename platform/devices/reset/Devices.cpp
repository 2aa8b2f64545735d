/*
 * Returns the device layer to its starting state by resetting its shared and static objects one
 * after another on the caller's thread.
 */
#include "platform/devices/reset/Devices.h"

#include "platform/devices/BluetoothManager.h"
#include "platform/devices/capture/Camera.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/devices/location/LocationSource.h"
#include "platform/devices/media/AudioRecorder.h"
#include "platform/devices/media/AudioSession.h"
#include "platform/devices/media/MoviePlayerController.h"
#include "platform/devices/media/SystemVolume.h"
#include "platform/devices/photos/PhotoLibrary.h"

namespace devices {

void resetAll()
{
    LocationSource::shared().reset();
    BluetoothManager::reset();
    AudioSession::shared().reset();
    PhotoLibrary::shared().reset();
    Camera::shared().reset();
    CaptureSource::shared().reset();
    MediaScript::shared().reset();
    SystemVolume::shared().reset();
    // The recorder is cleared through its setter; an empty optional stands for having no scripted
    // input.
    AudioRecorder::setScriptedInput(std::nullopt);
}

} // namespace devices
