#pragma once

// A view whose backing layer is a player layer: it shows its player's picture; the fill mode is
// the layer's video gravity. The audio bar shows a course's video in one.
#include "platform/devices/media/PlayerLayerView.h"

#include <memory>
#include <string>

class LumoCourseVideoView : public devices::PlayerLayerView {
public:
    LumoCourseVideoView() = default;
    explicit LumoCourseVideoView(const kit::Rect& frame) : devices::PlayerLayerView(frame) {}

    // A video gravity name (devices::VideoGravity).
    void setFillMode(std::string fillMode) { setVideoGravity(std::move(fillMode)); }
};
