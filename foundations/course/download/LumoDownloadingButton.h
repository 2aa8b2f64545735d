#pragma once

// The round progress button of an in-progress row (37.5 x 37.5): a pie of the course's progress,
// green while bytes arrive and grey-blue otherwise, with the pause icon (ready, resuming), the
// start icon (paused) or the percentage (downloading) over it.
#include "platform/kit/Button.h"

#include <cstdint>
#include <memory>

namespace kit {
class CircularProgressView;
class ImageView;
class Label;
} // namespace kit

class LumoDownloadingButton : public kit::Button {
public:
    static constexpr kit::Size kSize{37.5, 37.5};
    static constexpr graphics::Color kDownloadingFillColor = graphics::Color::rgb(77, 226, 91);
    static constexpr graphics::Color kIdleFillColor = graphics::Color::rgb(190, 208, 220);

    explicit LumoDownloadingButton(std::int32_t status);
    static std::shared_ptr<LumoDownloadingButton> initWithStatus(std::int32_t status);

    std::int32_t status() const { return status_; }
    // Shows the icon or percentage of the status, then applies the progress again.
    void setStatus(std::int32_t status);
    double progress() const { return progress_; }
    // The fill colour by status, the pie and the text "N%" (the whole part of progress x 100).
    void setProgress(double progress);

    const std::shared_ptr<kit::CircularProgressView>& pieProgressView() const { return pieProgressView_; }
    const std::shared_ptr<kit::ImageView>& statusImageView() const { return statusImageView_; }
    const std::shared_ptr<kit::Label>& progressLabel() const { return progressLabel_; }

private:
    std::int32_t status_ = 0;
    double progress_ = 0;
    std::shared_ptr<kit::CircularProgressView> pieProgressView_;
    std::shared_ptr<kit::ImageView> statusImageView_;
    std::shared_ptr<kit::Label> progressLabel_;
};
