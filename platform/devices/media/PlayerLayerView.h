#pragma once

// A view whose backing layer is a player layer: it draws its player's current frame with a
// video gravity, over its background. Without a player, or before the player's item is ready,
// it draws only the background.
//
// The frame of the position is decoded when the position has moved since the last drawing (the
// decode runs on the main thread, through the item's asset). Main thread only.
#include "platform/devices/media/Player.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace devices {

namespace VideoGravity {
inline constexpr const char* kResize = "AVLayerVideoGravityResize";
inline constexpr const char* kResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* kResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
} // namespace VideoGravity

class PlayerLayerView : public kit::View {
public:
    PlayerLayerView() = default;
    explicit PlayerLayerView(const kit::Rect& frame) : kit::View(frame) {}

    const std::shared_ptr<Player>& player() const { return player_; }
    void setPlayer(std::shared_ptr<Player> player);

    // One of VideoGravity; an unknown name draws as kResizeAspect.
    const std::string& videoGravity() const { return gravity_; }
    void setVideoGravity(std::string gravity);

    // Where a picture of the size goes in the bounds under the gravity.
    kit::Rect videoRect(kit::Size pictureSize) const;
    // The frame drawn last (null when none).
    const graphics::Image& lastFrame() const { return frame_; }

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    std::string stateDescription() const override;

private:
    std::shared_ptr<Player> player_;
    std::string gravity_ = VideoGravity::kResizeAspect;
    graphics::Image frame_;
    double framePosition_ = -1;
};

} // namespace devices
