#include "platform/kit/ImageView.h"

#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/Clock.h"
#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace kit {

// A running frame animation. The view owns it alone; the timer's callback holds it weakly, and
// its end invalidates the timer, so no fire reaches a view that has gone. The frame shown is
// read from the clock (the timer only asks for drawing and ends the animation), so a late or
// skipped fire never shows a stale frame.
struct ImageView::Animation {
    ImageView* owner = nullptr;
    double start = 0;    // clock monotonic time of startAnimating
    double perFrame = 0; // seconds one image shows
    std::size_t frames = 0;
    int repeats = 0; // 0: for ever
    std::shared_ptr<foundation::Timer> timer;

    ~Animation()
    {
        if (timer)
            timer->invalidate();
    }

    // The frame at the clock's time; none once a finite animation is over.
    std::optional<std::size_t> frameNow() const
    {
        // Clock readings are large numbers, so their difference is off by a fraction of a
        // microsecond: ten microseconds of tolerance put a time on a frame boundary on the new frame.
        const double elapsed = std::max(foundation::Clock::monotonic() - start, 0.0);
        const double step = std::floor((elapsed + 1e-5) / perFrame);
        if (repeats > 0 && step >= double(frames) * double(repeats))
            return std::nullopt;
        return std::size_t(std::fmod(step, double(frames)));
    }
};

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(graphics::Image image) : View(Rect{{0, 0}, image.size()}), image_(std::move(image))
{
    setUserInteractionEnabled(false);
}

void ImageView::setImage(graphics::Image image)
{
    image_ = std::move(image);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(graphics::Image image)
{
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    setNeedsDisplay();
}

const graphics::Image& ImageView::currentImage() const
{
    if (animation_)
        if (auto index = animation_->frameNow(); index && *index < animationImages_.size())
            return animationImages_[*index];
    return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

void ImageView::setAnimationImages(std::vector<graphics::Image> images)
{
    const bool wasAnimating = isAnimating();
    stopAnimating();
    animationImages_ = std::move(images);
    if (wasAnimating)
        startAnimating();
    invalidateIntrinsicContentSize();
}

void ImageView::startAnimating()
{
    stopAnimating();
    if (animationImages_.empty())
        return;
    auto animation = std::make_shared<Animation>();
    animation->owner = this;
    animation->start = foundation::Clock::monotonic();
    animation->frames = animationImages_.size();
    animation->perFrame = animationDuration_ > 0 ? animationDuration_ / double(animation->frames) : 1.0 / 30;
    animation->repeats = std::max(animationRepeatCount_, 0);
    std::weak_ptr<Animation> weak = animation;
    animation->timer = foundation::Timer::scheduled(animation->perFrame, true, [weak](foundation::Timer&) {
        auto running = weak.lock();
        if (!running)
            return;
        if (running->frameNow())
            running->owner->setNeedsDisplay();
        else
            running->owner->stopAnimating();
    });
    animation_ = std::move(animation);
    setNeedsDisplay();
}

void ImageView::stopAnimating()
{
    if (!animation_)
        return;
    animation_.reset(); // invalidates the timer
    setNeedsDisplay();
}

bool ImageView::isAnimating() const { return animation_ && animation_->frameNow(); }

std::size_t ImageView::animationFrameIndex() const
{
    auto index = animation_ ? animation_->frameNow() : std::nullopt;
    return index.value_or(0);
}

// The still image sizes the view (the first frame when there is none), so frames of another
// size do not move the layout while they play.
Size ImageView::sizeThatFits(Size) const
{
    const auto& still = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    if (still.isNull() && !animationImages_.empty())
        return animationImages_.front().size();
    return still.size();
}

Size ImageView::intrinsicContentSize() const
{
    const auto& still = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    if (still.isNull() && animationImages_.empty())
        return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    return sizeThatFits({});
}

Rect ImageView::placeContent(ContentMode mode, Size content, const Rect& in)
{
    const double w = content.width, h = content.height;
    if (w <= 0 || h <= 0)
        return in;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return in;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double sx = in.width() / w, sy = in.height() / h;
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return {in.midX() - w * s / 2, in.midY() - h * s / 2, w * s, h * s};
    }
    default:
        break;
    }
    double x = in.midX() - w / 2, y = in.midY() - h / 2;
    switch (mode) {
    case ContentMode::Top:
    case ContentMode::TopLeft:
    case ContentMode::TopRight:
        y = in.minY();
        break;
    case ContentMode::Bottom:
    case ContentMode::BottomLeft:
    case ContentMode::BottomRight:
        y = in.maxY() - h;
        break;
    default:
        break;
    }
    switch (mode) {
    case ContentMode::Left:
    case ContentMode::TopLeft:
    case ContentMode::BottomLeft:
        x = in.minX();
        break;
    case ContentMode::Right:
    case ContentMode::TopRight:
    case ContentMode::BottomRight:
        x = in.maxX() - w;
        break;
    default:
        break;
    }
    return {x, y, w, h};
}

void ImageView::drawRect(graphics::Context& context, const Rect& rect)
{
    const auto& image = currentImage();
    if (image.isNull())
        return;
    graphics::Context::StateGuard guard(context);
    if (contentMode() == ContentMode::ScaleAspectFill)
        context.clipToRect(rect);
    context.drawImage(image, placeContent(contentMode(), image.size(), rect));
}

std::string ImageView::stateDescription() const
{
    const auto& image = currentImage();
    std::ostringstream out;
    if (image.isNull())
        out << "no image";
    else
        out << "image " << image.size().width << "x" << image.size().height;
    if (isAnimating())
        out << ", animating " << animation_->frames << " frames (frame " << animationFrameIndex() << ")";
    return out.str();
}

} // namespace kit
