#pragma once

// A layer that draws a path: filled, then stroked from the path's start to `strokeEnd`, a
// fraction of its length (drawn clamped to 0..1; not-a-number draws no stroke), with its
// sublayers over it.
//
// It has no view of its own: the view that holds it draws it from its drawRect (draw, in the
// view's bounds space), and its frame lies in that space. A sublayer's frame lies in its
// superlayer's. A change of size calls layoutSublayers, where a layer recomputes its paths.
//
// Layer animations are kept under a key and run on the clock as those of the view's Layer: a
// finite one leaves when its time is over and tells its stop callback. A basic animation of the
// key path "strokeEnd" is also drawn: while it runs, the stroke ends where the animation stands
// (presentationStrokeEnd); the model value stays as it was set. A duration of 0 takes the default
// of 0.25 seconds. Timing "default" is linear, as a basic animation without a timing function.
#include "platform/graphics/Color.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/LayerAnimations.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class ShapeLayer {
public:
    // Duration of an animation added with a duration of 0.
    static constexpr double kDefaultAnimationDuration = 0.25;

    ShapeLayer() = default;
    ShapeLayer(const ShapeLayer&) = delete;
    ShapeLayer& operator=(const ShapeLayer&) = delete;
    virtual ~ShapeLayer();

    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame);
    Rect bounds() const { return {0, 0, frame_.width(), frame_.height()}; }
    graphics::Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(graphics::Color color) { backgroundColor_ = color; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // In the layer's bounds space.
    const graphics::Path& path() const { return path_; }
    void setPath(graphics::Path path) { path_ = std::move(path); }
    graphics::Color fillColor() const { return fillColor_; }
    void setFillColor(graphics::Color color) { fillColor_ = color; }
    graphics::Color strokeColor() const { return strokeColor_; }
    void setStrokeColor(graphics::Color color) { strokeColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    graphics::LineCap lineCap() const { return lineCap_; }
    void setLineCap(graphics::LineCap cap) { lineCap_ = cap; }
    graphics::LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(graphics::LineJoin join) { lineJoin_ = join; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double end) { strokeEnd_ = end; }

    // Sublayers draw in order, each over the ones before it. Adding one moves it from its
    // superlayer (the last place when added again).
    void addSublayer(const std::shared_ptr<ShapeLayer>& layer);
    void removeFromSuperlayer();
    const std::vector<std::shared_ptr<ShapeLayer>>& sublayers() const { return sublayers_; }
    ShapeLayer* superlayer() const { return superlayer_; }

    // Called when the frame's size changes.
    virtual void layoutSublayers() {}

    // Adds an animation under a key (a generated one when empty), replacing the one there.
    void addAnimation(LayerAnimation animation, std::string key = {});
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();

    // The stroke end drawn now: that of the latest running "strokeEnd" animation, else the model's.
    double presentationStrokeEnd() const;

    // Draws the layer and its sublayers into a context in the space the frame lies in.
    void draw(graphics::Context& context) const;

private:
    Rect frame_;
    graphics::Color backgroundColor_ = graphics::Color::clear();
    bool hidden_ = false;
    graphics::Path path_;
    graphics::Color fillColor_ = graphics::Color::black();
    graphics::Color strokeColor_ = graphics::Color::clear();
    double lineWidth_ = 1;
    graphics::LineCap lineCap_ = graphics::LineCap::Butt;
    graphics::LineJoin lineJoin_ = graphics::LineJoin::Miter;
    double strokeEnd_ = 1;
    std::vector<std::shared_ptr<ShapeLayer>> sublayers_;
    ShapeLayer* superlayer_ = nullptr;

    LayerAnimations animations_;
};

// The length of a path: lines and arcs exactly, curves along their flattened form.
double pathLength(const graphics::Path& path);
// The part of a path from its start to a fraction of its length (the whole for 1 or more,
// nothing for 0 or less).
graphics::Path trimmedPath(const graphics::Path& path, double fraction);

} // namespace kit
