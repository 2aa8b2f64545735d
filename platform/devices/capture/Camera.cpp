/*
 * Requests and captures settle their outcome at once and post only the completion to the main run
 * loop, so a caller is answered after its call has returned. Both share the permission status;
 * captures also draw on the queue of handed-in pictures and the ring of fixtures.
 */
#include "platform/devices/capture/Camera.h"

#include "platform/devices/internal/FixturePictures.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {
namespace fs = std::filesystem;

Camera& Camera::shared()
{
    static Camera camera;
    return camera;
}

void Camera::requestAccess(std::function<void(bool)> completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back("requestAccess");
    // The prepared answer counts only while nothing is decided; a settled status is repeated as it
    // is.
    if (status_ == AuthorizationStatus::NotDetermined)
        status_ = requestAnswer_;
    // The result is fixed here, so a status change before the loop runs does not alter what the
    // completion hears.
    foundation::RunLoop::main().post([granted = status_ == AuthorizationStatus::Authorized, completion = std::move(completion)] {
        if (completion)
            completion(granted);
    });
}

void Camera::capturePhoto(CaptureBlock completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back("capturePhoto");
    // Asks here rather than through requestAccess, so the log shows "prompt" and no
    // "requestAccess". The status is updated before the checks below, so a denying answer already
    // fails this capture.
    if (status_ == AuthorizationStatus::NotDetermined) {
        calls_.push_back("prompt");
        status_ = requestAnswer_;
    }
    MediaError error;
    // Availability comes first: without a camera the error is kCameraUnavailable even when access
    // is denied.
    if (!available_)
        error = {MediaErrorCode::kCameraUnavailable, "the device has no camera"};
    else if (status_ == AuthorizationStatus::Restricted)
        error = {MediaErrorCode::kAccessGloballyDenied, "access to the camera is restricted"};
    else if (status_ == AuthorizationStatus::Denied)
        error = {MediaErrorCode::kAccessUserDenied, "the user denied access to the camera"};
    // A picture is taken only on success, so a failed capture uses up neither a handed-in picture
    // nor a fixture's turn.
    graphics::Image picture = error ? graphics::Image() : nextPicture();
    foundation::RunLoop::main().post([picture = std::move(picture), error = std::move(error), completion = std::move(completion)] {
        if (completion)
            completion(picture, error);
    });
}

graphics::Image Camera::nextPicture()
{
    if (!handedIn_.empty()) {
        auto picture = std::move(handedIn_.front());
        handedIn_.pop_front();
        return picture;
    }
    if (fixtures_.empty())
        return graphics::Image::filled(graphics::Color::black(), {640, 480});
    auto picture = fixtures_[nextFixture_];
    // Three fixtures give the indexes 0, 1, 2, 0. The empty check above also keeps this from
    // dividing by zero.
    nextFixture_ = (nextFixture_ + 1) % fixtures_.size();
    return picture;
}

std::size_t Camera::loadFixtures(const fs::path& folder)
{
    calls_.push_back("loadFixtures");
    fixtures_.clear();
    // An old index could lie past the end of a shorter new list.
    nextFixture_ = 0;
    for (const auto& path : internal::picturesIn(folder))
        if (auto picture = graphics::Image::fromFile(path))
            fixtures_.push_back(std::move(picture));
    return fixtures_.size();
}

void Camera::handIn(graphics::Image picture)
{
    calls_.push_back("handIn");
    handedIn_.push_back(std::move(picture));
}

void Camera::reset()
{
    available_ = true;
    status_ = AuthorizationStatus::NotDetermined;
    requestAnswer_ = AuthorizationStatus::Authorized;
    fixtures_.clear();
    nextFixture_ = 0;
    handedIn_.clear();
    calls_.clear();
}

} // namespace devices
