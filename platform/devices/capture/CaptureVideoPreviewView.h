#pragma once

// The preview layer of a capture session, as a view: it draws the session's last frame a quarter
// turn clockwise (the sensor's landscape frame on a portrait screen) with a video gravity, over
// its background, and redraws while the session runs. Without a frame it draws the background
// only. Main thread only.
#include "platform/devices/capture/CaptureSession.h"
#include "platform/devices/media/PlayerLayerView.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace devices {

class CaptureVideoPreviewView : public kit::View {
public:
    static std::shared_ptr<CaptureVideoPreviewView> layerWithSession(const std::shared_ptr<CaptureSession>& session);

    std::shared_ptr<CaptureSession> session() const { return session_.lock(); }
    // One of VideoGravity (PlayerLayerView.h).
    const std::string& videoGravity() const { return gravity_; }
    void setVideoGravity(std::string gravity) { gravity_ = std::move(gravity); }

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    std::string stateDescription() const override;

private:
    std::weak_ptr<CaptureSession> session_;
    std::string gravity_ = VideoGravity::kResizeAspect;
};

} // namespace devices
