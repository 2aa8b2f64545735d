#include "platform/kit/ImageView.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <sstream>

namespace kit {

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
    return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const { return currentImage().size(); }

Size ImageView::intrinsicContentSize() const
{
    if (currentImage().isNull())
        return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    return currentImage().size();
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
    if (image.isNull())
        return "no image";
    std::ostringstream out;
    out << "image " << image.size().width << "x" << image.size().height;
    return out.str();
}

} // namespace kit
