#pragma once

// The drawing properties of a view that the phone keeps on its layer: corners, border, shadow,
// and the layer animations. Opacity, masking and the transform are the view's own alpha,
// clipsToBounds and transform, reachable here too.
#include "platform/graphics/Color.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/LayerAnimations.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace graphics {
class Context;
}

namespace kit {

class View;

class Layer {
public:
    explicit Layer(View& view) : view_(view) {}
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer();

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    graphics::Color borderColor() const { return borderColor_; }
    void setBorderColor(graphics::Color color);

    graphics::Color shadowColor() const { return shadowColor_; }
    void setShadowColor(graphics::Color color) { shadowColor_ = color; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }

    double opacity() const;
    void setOpacity(double opacity);
    bool masksToBounds() const;
    void setMasksToBounds(bool masks);
    Transform transform() const;
    void setTransform(const Transform& transform);

    // Adds an animation under a key (a generated one when empty), replacing the one there.
    void addAnimation(LayerAnimation animation, std::string key = {});
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    // Removes layer animations and cancels the view's running block animations.
    void removeAllAnimations();

private:
    friend class View;
    // Drawing for View::render, in the view's local rectangle.
    void drawBackground(graphics::Context& context, const Rect& rect, graphics::Color color) const;
    void clipToShape(graphics::Context& context, const Rect& rect) const;
    void drawBorder(graphics::Context& context, const Rect& rect) const;

    View& view_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    graphics::Color borderColor_ = graphics::Color::black();
    graphics::Color shadowColor_ = graphics::Color::black();
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    double shadowOpacity_ = 0;

    LayerAnimations animations_;
};

} // namespace kit
