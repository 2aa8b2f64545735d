/*
 * Makes capture devices and inputs from the state of Camera and the settings of CaptureSource.
 * Both factories record their call before checking anything, so refused attempts appear in the log
 * too.
 */
#include "platform/devices/capture/CaptureDevice.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(const std::string& mediaType)
{
    LUMO_ASSERT_MAIN_THREAD();
    CaptureSource::shared().record("defaultDevice");
    if (mediaType != kMediaTypeVideo || !Camera::shared().isAvailable())
        return nullptr;
    return std::shared_ptr<CaptureDevice>(new CaptureDevice());
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, Error* error)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& source = CaptureSource::shared();
    source.record("deviceInput");
    auto& camera = Camera::shared();
    Error failure;
    // Availability is checked again, as it may have changed since the device was made.
    if (!device || !camera.isAvailable()) {
        failure = {CaptureErrorCode::kDeviceNotAvailable, "no capture device"};
    } else {
        if (camera.authorizationStatus() == AuthorizationStatus::NotDetermined) {
            source.record("prompt");
            // No completion is needed: requestAccess settles the status before it returns and
            // posts only the callback, so the check below already sees the answer.
            camera.requestAccess({});
        }
        if (isRefused(camera.authorizationStatus()))
            failure = {CaptureErrorCode::kApplicationIsNotAuthorizedToUseDevice, "the camera is not allowed"};
        else if (source.inputFails())
            failure = {CaptureErrorCode::kDeviceUnavailable, "the camera cannot be opened"};
    }
    // Written on success too, which clears an error left in the caller's variable by an earlier
    // call.
    if (error)
        *error = failure;
    if (failure)
        return nullptr;
    return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
}

} // namespace devices
