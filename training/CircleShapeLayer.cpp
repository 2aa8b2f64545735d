/*
 * Draws a ring from two stroked shapes with the same path: this layer strokes the full circle, and
 * a sublayer strokes the part up to its stroke end. Layout rebuilds both paths from the frame, so
 * they stay aligned, while a new fraction only moves and animates the sublayer's stroke end.
 */
#include "training/CircleShapeLayer.h"

#include "platform/kit/Animation.h"

#include <numbers>

CircleShapeLayer::CircleShapeLayer() { setupLayer(); }

void CircleShapeLayer::setupLayer()
{
    // This path comes from the frame at construction; layoutSublayers replaces it when the layer
    // is laid out at its real size.
    setPath(drawPathWithArcCenter());
    setFillColor(graphics::Color::white());
    setStrokeColor(kTrackColor);
    setLineWidth(kLineWidth);

    progressLayer_ = std::make_shared<kit::ShapeLayer>();
    progressLayer_->setPath(drawPathWithArcCenter());
    progressLayer_->setFillColor(graphics::Color::clear());
    progressLayer_->setStrokeColor(graphics::Color::white());
    progressLayer_->setLineWidth(kLineWidth);
    progressLayer_->setLineCap(graphics::LineCap::Round);
    progressLayer_->setLineJoin(graphics::LineJoin::Round);
    progressLayer_->setStrokeEnd(percent_);
    addSublayer(progressLayer_);
}

graphics::Path CircleShapeLayer::drawPathWithArcCenter() const
{
    const kit::Rect f = frame();
    return graphics::Path::arc(
        {f.width() / 2, f.height() / 2}, f.height() / 2, std::numbers::pi, -std::numbers::pi, false);
}

void CircleShapeLayer::layoutSublayers()
{
    setPath(drawPathWithArcCenter());
    if (progressLayer_)
        progressLayer_->setPath(drawPathWithArcCenter());
}

void CircleShapeLayer::setPercent(double percent)
{
    // The old fraction must be saved before it is overwritten: a change from 0.25 to 0.6 then
    // animates between those two. The stroke end already holds the new value, so the arc stays
    // there when the finished animation is removed.
    initialProgress_ = percent_;
    percent_ = percent;
    progressLayer_->setStrokeEnd(percent);
    startAnimation();
}

void CircleShapeLayer::setProgressColor(graphics::Color color) { progressLayer_->setStrokeColor(color); }

void CircleShapeLayer::setProgressBackgroundColor(graphics::Color color) { setStrokeColor(color); }

void CircleShapeLayer::startAnimation()
{
    kit::LayerAnimation animation;
    animation.keyPath = "strokeEnd";
    animation.fromValue = initialProgress_;
    animation.toValue = percent_;
    animation.duration = 0; // the layer's default time
    animation.removedOnCompletion = true;
    progressLayer_->addAnimation(std::move(animation));
}
