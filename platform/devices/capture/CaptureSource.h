#pragma once

// What the camera sees, as a stand-in: the frames a running capture session takes, one per frame
// interval. A frame is the picture a test handed in (first in first out, each taken once), or
// else the next picture of the frame folder, in file-name order and round again after the last;
// with neither, no frame comes (a covered lens), and a session runs without reading anything.
//
// Frames are as the sensor gives them: landscape, the preview showing them a quarter turn
// clockwise on a portrait screen, so a metadata output's area of interest reads in the frame's
// own normalised coordinates. The camera's availability and the user's permission are those of
// devices::Camera.
//
// Every call is recorded; reset() starts afresh (devices::resetAll). Main thread only.
#include "platform/devices/capture/CodeReader.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devices {

class CaptureSource {
public:
    // Seconds between two frames of a running session.
    static constexpr double kFrameInterval = 1.0 / 15;

    static CaptureSource& shared();

    // The PNG, JPEG and GIF pictures of the folder (only its regular files, no links), in
    // file-name order; answers how many. Frames start again from the first.
    std::size_t loadFrames(const std::filesystem::path& folder);
    // The next frame is this picture.
    void handIn(const graphics::Image& picture);
    // Whether making a device input fails although the camera is there and allowed.
    bool inputFails() const { return inputFails_; }
    void setInputFails(bool fails) { inputFails_ = fails; }

    // The next frame, or nothing when there is none.
    std::optional<LumaFrame> nextFrame();

    const std::vector<std::string>& calls() const { return calls_; }
    void record(std::string call) { calls_.push_back(std::move(call)); }
    // No frames, inputs that work, no calls.
    void reset();

private:
    CaptureSource() = default;

    std::vector<LumaFrame> frames_;
    std::size_t nextFrame_ = 0;
    std::deque<LumaFrame> handedIn_;
    bool inputFails_ = false;
    std::vector<std::string> calls_;
};

} // namespace devices
