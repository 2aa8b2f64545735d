/*
 * Stacks two image views, the track below and the filled part above, and shows progress by
 * changing only the width of the upper one. The pictures can be set before or after the progress,
 * since neither setter touches a frame.
 */
#include "ui/views/LumoProgressView.h"

#include "ui/views/UIViewFrame.h"

#include <algorithm>
#include <cmath>

LumoProgressView::LumoProgressView(const kit::Rect& frame) : kit::View(frame)
{
    setClipsToBounds(true);
    const kit::Size size = frame.size;
    trackImageView_ = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, size});
    trackImageView_->setBackgroundColor(graphics::Color::clear());
    addSubview(trackImageView_);
    // Zero width agrees with the initial progress_ of 0.
    progressImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 0, size.height});
    progressImageView_->setBackgroundColor(graphics::Color::clear());
    addSubview(progressImageView_);
}

void LumoProgressView::setTrackImage(graphics::Image image)
{
    trackImage_ = image;
    trackImageView_->setImage(std::move(image));
}

void LumoProgressView::setProgressImage(graphics::Image image)
{
    progressImage_ = image;
    progressImageView_->setImage(std::move(image));
}

void LumoProgressView::setProgress(double progress)
{
    // A value that is not a number would make a frame of no size at all; it counts as done.
    if (std::isnan(progress))
        progress = 1;
    // The NaN test has to come first, because clamp would let NaN through. On a bar 200 wide, 0.25
    // gives a width of 50, and 1.4 is stored as 1. The width is not recomputed when the bar is
    // resized later; set the progress again then.
    progress_ = std::clamp(progress, 0.0, 1.0);
    UIViewFrame::setWidth(*progressImageView_, progress_ * UIViewFrame::width(*this));
}

void LumoProgressView::setArceEdge(bool arceEdge)
{
    if (!arceEdge)
        return;
    const double radius = UIViewFrame::height(*this) / 2;
    for (const auto& imageView : {trackImageView_, progressImageView_}) {
        imageView->layer().setCornerRadius(radius);
        imageView->layer().setMasksToBounds(true);
    }
}
