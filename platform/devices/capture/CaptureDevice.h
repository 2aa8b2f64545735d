#pragma once

// The camera as a capture device, and the input a capture session reads it through.
//
// The default video device exists while devices::Camera is available. Making an input fails
// (with an error, and no input) when the device is missing, when the user refused the camera,
// or when the frame source says inputs fail; while the permission is not determined it first
// asks, as the phone's prompt does, and takes the answer. Main thread only.
#include "platform/devices/Error.h"

#include <memory>
#include <string>

namespace devices {

// Error codes of capture.
namespace CaptureErrorCode {
inline constexpr int kDeviceNotAvailable = -11814;
inline constexpr int kApplicationIsNotAuthorizedToUseDevice = -11852;
inline constexpr int kDeviceUnavailable = -11800;
} // namespace CaptureErrorCode

class CaptureDevice {
public:
    static constexpr const char* kMediaTypeVideo = "vide";

    // Null when the phone has no camera.
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(const std::string& mediaType);

    const std::string& uniqueID() const { return uniqueID_; }

private:
    CaptureDevice() = default;
    std::string uniqueID_ = "camera.back";
};

class CaptureDeviceInput {
public:
    // The input, or null with the error filled in.
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
        const std::shared_ptr<CaptureDevice>& device, Error* error);

    const std::shared_ptr<CaptureDevice>& device() const { return device_; }

private:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}
    std::shared_ptr<CaptureDevice> device_;
};

} // namespace devices
