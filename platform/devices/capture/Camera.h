#pragma once

// The phone's camera as a source of still photos, as a stand-in: whether the device has one,
// the user's permission for it, and captures that answer later on the main run loop.
//
// A capture gives the picture a test handed in (handIn, first in first out) or else the next
// picture of the fixture folder, in file-name order and round again after the last; with
// neither, a black 640 x 480 picture, as a covered lens gives. A capture fails with
// kCameraUnavailable when there is no camera and with the access errors when the permission is
// restricted or denied; while the permission is not determined it first asks (as the phone's
// prompt does) and takes the request's answer. Every call is recorded; reset() starts afresh.
//
// Safe forms: the fixture folder is only read, and only its regular picture files (no links).
//
// Main thread only.
#include "platform/devices/AuthorizationStatus.h"
#include "platform/devices/MediaError.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace devices {

class Camera {
public:
    // The picture and no error, or a null picture and the error.
    using CaptureBlock = std::function<void(const graphics::Image& picture, const MediaError& error)>;

    static Camera& shared();

    bool isAvailable() const { return available_; }
    AuthorizationStatus authorizationStatus() const { return status_; }
    // While not determined, the status becomes the request answer; the completion hears whether
    // access is granted.
    void requestAccess(std::function<void(bool granted)> completion);
    void capturePhoto(CaptureBlock completion);

    // --- Set-up for tests -----------------------------------------------------------------------
    void setAvailable(bool available) { available_ = available; }
    void setAuthorizationStatus(AuthorizationStatus status) { status_ = status; }
    void setRequestAnswer(AuthorizationStatus answer) { requestAnswer_ = answer; }
    // The PNG, JPEG and GIF pictures of the folder, in file-name order (undecodable ones
    // skipped); answers how many. Captures start again from the first.
    std::size_t loadFixtures(const std::filesystem::path& folder);
    // The next capture gives this picture.
    void handIn(graphics::Image picture);
    const std::vector<std::string>& calls() const { return calls_; }
    // Available, not determined (answered with authorised), no pictures, no calls.
    void reset();

private:
    Camera() = default;
    graphics::Image nextPicture();

    bool available_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus requestAnswer_ = AuthorizationStatus::Authorized;
    std::vector<graphics::Image> fixtures_;
    std::size_t nextFixture_ = 0;
    std::deque<graphics::Image> handedIn_;
    std::vector<std::string> calls_;
};

} // namespace devices
