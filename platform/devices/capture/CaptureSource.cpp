/*
 * Supplies frames from two stores, both turned into luminance on the way in so that taking a frame
 * needs no decoding. The handed-in queue goes first and is used up; the folder's frames are walked
 * in a ring, whose position handed-in pictures do not move.
 */
#include "platform/devices/capture/CaptureSource.h"

#include "platform/devices/internal/FixturePictures.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace devices {

CaptureSource& CaptureSource::shared()
{
    static CaptureSource source;
    return source;
}

std::size_t CaptureSource::loadFrames(const std::filesystem::path& folder)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back("loadFrames");
    frames_.clear();
    nextFrame_ = 0;
    // A file that gives no picture is skipped, so the count returned can be lower than the number
    // of files.
    for (const auto& path : internal::picturesIn(folder))
        if (auto picture = graphics::Image::fromFile(path))
            frames_.push_back(LumaFrame::fromImage(picture));
    return frames_.size();
}

void CaptureSource::handIn(const graphics::Image& picture)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back("handIn");
    if (picture)
        handedIn_.push_back(LumaFrame::fromImage(picture));
}

std::optional<LumaFrame> CaptureSource::nextFrame()
{
    if (!handedIn_.empty()) {
        auto frame = std::move(handedIn_.front());
        handedIn_.pop_front();
        return frame;
    }
    if (frames_.empty())
        return std::nullopt;
    const auto& frame = frames_[nextFrame_];
    // With three frames the index runs 0, 1, 2, 0; the empty check above keeps the remainder from
    // dividing by zero.
    nextFrame_ = (nextFrame_ + 1) % frames_.size();
    return frame;
}

void CaptureSource::reset()
{
    frames_.clear();
    nextFrame_ = 0;
    handedIn_.clear();
    inputFails_ = false;
    calls_.clear();
}

} // namespace devices
