#pragma once

// The ring of a circle progress view: the layer itself strokes the whole circle as the track
// (filled white inside), and an arc sublayer strokes the fraction shown on top of it, with round
// ends. The ring starts at the leftmost point and runs counter-clockwise on screen, down through
// the bottom, so a fraction of 0.25 covers the lower left quarter. A change of the fraction
// animates the arc's stroke end from the old fraction to the new one over the layer's default
// 0.25 seconds. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/graphics/Path.h"
#include "platform/kit/ShapeLayer.h"

#include <memory>

class CircleShapeLayer : public kit::ShapeLayer {
public:
    static constexpr double kLineWidth = 5;
    // The track until a colour is given: grey 0.86 at alpha 0.4.
    static constexpr graphics::Color kTrackColor{0.86, 0.86, 0.86, 0.4};

    CircleShapeLayer();

    double percent() const { return percent_; }
    // Fractions outside 0..1 are kept as they are; the arc's drawing limits them.
    void setPercent(double percent);
    // The fraction shown before the last change (where its animation starts).
    double initialProgress() const { return initialProgress_; }
    void setProgressColor(graphics::Color color);
    void setProgressBackgroundColor(graphics::Color color);
    const std::shared_ptr<kit::ShapeLayer>& progressLayer() const { return progressLayer_; }

    // The ring around the centre of the frame with half its height as radius.
    graphics::Path drawPathWithArcCenter() const;
    void layoutSublayers() override;
    void startAnimation();

private:
    void setupLayer();

    double percent_ = 0;
    double initialProgress_ = 0;
    std::shared_ptr<kit::ShapeLayer> progressLayer_;
};
