/*
 * Maps a value to a thumb position for drawing and a finger position back to a value for dragging.
 * thumbRectForBounds and valueAt are inverses of each other, so a change to one needs the matching
 * change in the other. Value changes, from code or from a drag, pass through the virtual setValue,
 * which clamps. Value-changed is sent from the tracking methods, so setting a value in code sends
 * nothing.
 */
#include "platform/kit/controls/Slider.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <sstream>

namespace kit {
namespace {

constexpr double kThumbSide = 28;
constexpr double kTrackHeight = 2;

} // namespace

Slider::Slider() : Slider(Rect{}) {}

Slider::Slider(const Rect& frame) : Control(frame) {}

void Slider::setValue(float value, bool)
{
    // The upper limit is never below the lower one, which std::clamp requires.
    value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (value == value_)
        return;
    value_ = value;
    setNeedsDisplay();
}

void Slider::setMinimumValue(float minimum)
{
    minimum_ = minimum;
    // A minimum above the maximum pushes the maximum up with it, and setMaximumValue does the
    // reverse, so the range can shrink to a point but not turn over.
    if (maximum_ < minimum_)
        maximum_ = minimum_;
    setValue(value_);
}

void Slider::setMaximumValue(float maximum)
{
    maximum_ = maximum;
    if (minimum_ > maximum_)
        minimum_ = maximum_;
    setValue(value_);
}

void Slider::setMinimumTrackTintColor(std::optional<Color> color)
{
    minimumTint_ = color;
    setNeedsDisplay();
}

void Slider::setMaximumTrackTintColor(std::optional<Color> color)
{
    maximumTint_ = color;
    setNeedsDisplay();
}

void Slider::setThumbTintColor(std::optional<Color> color)
{
    thumbTint_ = color;
    setNeedsDisplay();
}

void Slider::setThumbImage(graphics::Image image, ControlState state)
{
    thumbImages_[state] = std::move(image);
    setNeedsDisplay();
}

graphics::Image Slider::thumbImageForState(ControlState state) const
{
    // A state with no image, or with a null one, uses the normal image. If that is missing too,
    // the null result makes drawRect paint a round thumb.
    if (auto it = thumbImages_.find(state); it != thumbImages_.end() && !it->second.isNull())
        return it->second;
    auto it = thumbImages_.find(ControlStates::Normal);
    return it == thumbImages_.end() ? graphics::Image() : it->second;
}

Size Slider::thumbSize() const
{
    const auto image = currentThumbImage();
    return image.isNull() ? Size{kThumbSide, kThumbSide} : image.size();
}

Rect Slider::trackRectForBounds(const Rect& bounds) const
{
    return {bounds.x(), bounds.midY() - kTrackHeight / 2, bounds.width(), kTrackHeight};
}

Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& trackRect, float value) const
{
    const Size thumb = thumbSize();
    const double range = maximum_ - minimum_;
    // An empty range puts the thumb at the left end instead of dividing by zero.
    const double fraction = range > 0 ? (value - minimum_) / range : 0;
    // The thumb's left edge travels the track width less the thumb width, so it stays within the
    // track. With a track of 128, a thumb of 28 and a value of 0.25 in 0 to 1, x is 25 from the
    // track's start.
    const double x = trackRect.minX() + (trackRect.width() - thumb.width) * fraction;
    return {x, bounds.midY() - thumb.height / 2, thumb.width, thumb.height};
}

float Slider::valueAt(Point point) const
{
    const Rect track = trackRectForBounds(bounds());
    const double usable = track.width() - thumbSize().width;
    // With no room for the thumb to move, there is no position to read a value from.
    if (usable <= 0)
        return minimum_;
    // Subtracting the grab offset gives the thumb's left edge: a touch at 35 that took hold 10
    // into the thumb gives 25 / 100 = 0.25 over the same track.
    const double fraction = std::clamp((point.x - grabOffset_ - track.minX()) / usable, 0.0, 1.0);
    return float(minimum_ + fraction * (maximum_ - minimum_));
}

bool Slider::beginTracking(const Touch& touch)
{
    const Point p = touch.locationIn(this);
    const Rect thumb = thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value_);
    // The thumb can be caught up to 10 points outside its edges; a touch farther away is refused.
    dragging_ = thumb.insetBy(-10, -10).contains(p);
    // Remembered so that the thumb doesn't jump to the finger when the drag begins. It is negative
    // for a touch just left of the thumb.
    grabOffset_ = p.x - thumb.minX();
    return dragging_;
}

bool Slider::continueTracking(const Touch& touch)
{
    const float before = value_;
    setValue(valueAt(touch.locationIn(this)));
    // Compared after setValue, so dragging on past an end of the range sends nothing more.
    if (continuous_ && value_ != before)
        sendActions(ControlEvent::ValueChanged);
    return true;
}

void Slider::endTracking(const Touch& touch)
{
    const float before = value_;
    setValue(valueAt(touch.locationIn(this)));
    dragging_ = false;
    // A non-continuous slider reports here even if the value is unchanged; a continuous one
    // reports just a last move not yet sent.
    if (!continuous_ || value_ != before)
        sendActions(ControlEvent::ValueChanged);
}

Size Slider::sizeThatFits(Size size) const { return {std::max(size.width, thumbSize().width), std::max(31.0, thumbSize().height)}; }

void Slider::drawRect(graphics::Context& context, const Rect& rect)
{
    const Rect track = trackRectForBounds(rect);
    const Rect thumb = thumbRectForBounds(rect, track, value_);
    // The two track colours meet under the thumb's centre, where the thumb drawn afterwards covers
    // the join.
    const double split = thumb.midX();
    context.setFillColor(minimumTint_.value_or(tintColor()));
    context.fillRect({track.minX(), track.minY(), std::max(0.0, split - track.minX()), track.height()});
    context.setFillColor(maximumTint_.value_or(Color::white(0.71)));
    context.fillRect({split, track.minY(), std::max(0.0, track.maxX() - split), track.height()});
    const auto image = currentThumbImage();
    if (!image.isNull()) {
        context.drawImage(image, thumb);
        return;
    }
    context.setFillColor(thumbTint_.value_or(Color::white()));
    context.fillEllipse(thumb);
    context.setStrokeColor(Color::white(0, 0.15));
    context.setLineWidth(0.5);
    context.strokeEllipse(thumb);
}

std::string Slider::stateDescription() const
{
    std::ostringstream out;
    out << "value " << value_;
    const std::string base = Control::stateDescription();
    if (!base.empty())
        out << ' ' << base;
    return out.str();
}

} // namespace kit
