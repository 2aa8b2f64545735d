/*
 * Holds a view's corner, border and shadow values and paints them when the view renders. Corner
 * and border setters report the old and new value to the view before storing it; opacity, masking
 * and transform are kept by the view alone, so the two can't disagree. Animations added under a
 * key are held apart from the view's block animations.
 */
#include "platform/kit/Layer.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"
#include "platform/kit/View.h"

#include <cmath>

namespace kit {

Layer::~Layer() = default;

void Layer::setCornerRadius(double radius)
{
    if (radius == cornerRadius_)
        return;
    // Must come before the assignment, while the field still holds the old value.
    view_.recordChange("cornerRadius", cornerRadius_, radius);
    cornerRadius_ = radius;
}

void Layer::setBorderWidth(double width)
{
    if (width == borderWidth_)
        return;
    view_.recordChange("borderWidth", borderWidth_, width);
    borderWidth_ = width;
}

void Layer::setBorderColor(graphics::Color color)
{
    if (color == borderColor_)
        return;
    view_.recordChange("borderColor", borderColor_, color);
    borderColor_ = color;
}

double Layer::opacity() const { return view_.alpha(); }
void Layer::setOpacity(double opacity) { view_.setAlpha(opacity); }
bool Layer::masksToBounds() const { return view_.clipsToBounds(); }
void Layer::setMasksToBounds(bool masks) { view_.setClipsToBounds(masks); }
Transform Layer::transform() const { return view_.transform(); }
void Layer::setTransform(const Transform& transform) { view_.setTransform(transform); }

void Layer::addAnimation(LayerAnimation animation, std::string key) { animations_.add(std::move(animation), std::move(key)); }

const LayerAnimation* Layer::animationForKey(const std::string& key) const { return animations_.forKey(key); }

std::vector<std::string> Layer::animationKeys() const { return animations_.keys(); }

void Layer::removeAnimation(const std::string& key) { animations_.remove(key); }

void Layer::removeAllAnimations()
{
    animations_.removeAll();
    // The keyed animations and the view's block animations are separate sets, so clearing one
    // leaves the other running.
    Animator::cancelAnimations(view_);
}

void Layer::drawBackground(graphics::Context& context, const Rect& rect, graphics::Color color) const
{
    // This comes before the shadow, so a view with a clear background casts none.
    if (color.alpha <= 0)
        return;
    const auto shape = graphics::Path::roundedRect(rect, cornerRadius_);
    if (shadowOpacity_ > 0) {
        graphics::Context::StateGuard guard(context);
        // The two alphas multiply: a colour of alpha 0.5 at opacity 0.4 paints at 0.2. The shape
        // itself is filled afterwards and covers the overlap.
        context.setFillColor(shadowColor_.withAlpha(shadowColor_.alpha * shadowOpacity_));
        context.fill(shape.transformed(Transform::translation(shadowOffset_.width, shadowOffset_.height)));
    }
    context.setFillColor(color);
    context.fill(shape);
}

// The clip is left in force for what the caller draws next, so the caller has to save and restore
// the context's state.
void Layer::clipToShape(graphics::Context& context, const Rect& rect) const
{
    context.clip(graphics::Path::roundedRect(rect, cornerRadius_));
}

void Layer::drawBorder(graphics::Context& context, const Rect& rect) const
{
    if (borderWidth_ <= 0 || borderColor_.alpha <= 0)
        return;
    graphics::Context::StateGuard guard(context);
    context.setStrokeColor(borderColor_);
    context.setLineWidth(borderWidth_);
    const double half = borderWidth_ / 2;
    // A stroke lies half on each side of its path, so the inset keeps the border inside the
    // rectangle. With width 4 and radius 10 the path is inset by 2 with radius 8, and the outer
    // edge keeps radius 10. The radius stops at 0 when the border is thick.
    context.stroke(graphics::Path::roundedRect(rect.insetBy(half, half), std::max(0.0, cornerRadius_ - half)));
}

} // namespace kit
