#pragma once

// A horizontal progress bar drawn with two pictures: the track across the whole bar and, over
// it, the filled part as wide as the progress. The progress always lies within 0 to 1; a value
// that is not a number counts as complete. The ends can be rounded to half the bar's height.
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"

#include <memory>

class LumoProgressView : public kit::View {
public:
    explicit LumoProgressView(const kit::Rect& frame);

    const std::shared_ptr<kit::ImageView>& trackImageView() const { return trackImageView_; }
    const std::shared_ptr<kit::ImageView>& progressImageView() const { return progressImageView_; }
    const graphics::Image& trackImage() const { return trackImage_; }
    void setTrackImage(graphics::Image image);
    const graphics::Image& progressImage() const { return progressImage_; }
    void setProgressImage(graphics::Image image);

    double progress() const { return progress_; }
    // Stores the progress within 0 to 1 and sizes the filled part to that share of the bar's
    // width now.
    virtual void setProgress(double progress);
    // On: both pictures clip to corners of half the bar's height. Off changes nothing.
    virtual void setArceEdge(bool arceEdge);

private:
    std::shared_ptr<kit::ImageView> trackImageView_;
    std::shared_ptr<kit::ImageView> progressImageView_;
    graphics::Image trackImage_;
    graphics::Image progressImage_;
    double progress_ = 0;
};
