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

void Layer::addAnimation(LayerAnimation animation, std::string key)
{
    if (key.empty())
        key = "animation-" + std::to_string(nextSerial_);
    removeAnimation(key);
    const std::uint64_t serial = nextSerial_++;
    const double total = animation.totalDuration();
    animations_[key] = Running{std::move(animation), serial};
    if (!std::isfinite(total))
        return;
    foundation::RunLoop::main().postAfter(
        total, foundation::bindWeak(lifetime_.weak(), [this, key, serial] { finish(key, serial); }));
}

void Layer::finish(const std::string& key, std::uint64_t serial)
{
    auto it = animations_.find(key);
    if (it == animations_.end() || it->second.serial != serial)
        return;
    auto didStop = it->second.animation.didStop;
    if (it->second.animation.removedOnCompletion)
        animations_.erase(it);
    if (didStop)
        didStop(true);
}

const LayerAnimation* Layer::animationForKey(const std::string& key) const
{
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second.animation;
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, running] : animations_)
        keys.push_back(key);
    return keys;
}

void Layer::removeAnimation(const std::string& key)
{
    auto it = animations_.find(key);
    if (it == animations_.end())
        return;
    auto didStop = it->second.animation.didStop;
    animations_.erase(it);
    if (didStop)
        didStop(false);
}

void Layer::removeAllAnimations()
{
    while (!animations_.empty())
        removeAnimation(animations_.begin()->first);
    Animator::cancelAnimations(view_);
}

void Layer::drawBackground(graphics::Context& context, const Rect& rect, graphics::Color color) const
{
    if (color.alpha <= 0)
        return;
    const auto shape = graphics::Path::roundedRect(rect, cornerRadius_);
    if (shadowOpacity_ > 0) {
        graphics::Context::StateGuard guard(context);
        context.setFillColor(shadowColor_.withAlpha(shadowColor_.alpha * shadowOpacity_));
        context.fill(shape.transformed(Transform::translation(shadowOffset_.width, shadowOffset_.height)));
    }
    context.setFillColor(color);
    context.fill(shape);
}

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
    context.stroke(graphics::Path::roundedRect(rect.insetBy(half, half), std::max(0.0, cornerRadius_ - half)));
}

} // namespace kit
