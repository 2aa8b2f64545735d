#pragma once

// The failure of a photo library or camera operation, with the phone's error codes (negative,
// in the asset library's range). A default MediaError is "no error".
#include <string>

namespace devices {

namespace MediaErrorCode {
inline constexpr int kUnknown = -1;
inline constexpr int kWriteFailed = -3300;
inline constexpr int kWriteInvalidData = -3302;
inline constexpr int kDataUnavailable = -3310;
inline constexpr int kAccessUserDenied = -3311;
inline constexpr int kAccessGloballyDenied = -3312;
// The camera is missing or cannot be used.
inline constexpr int kCameraUnavailable = -11814;
} // namespace MediaErrorCode

struct MediaError {
    int code = 0;
    std::string message;

    explicit operator bool() const { return code != 0; }
    bool operator==(const MediaError& other) const { return code == other.code; }
};

} // namespace devices
