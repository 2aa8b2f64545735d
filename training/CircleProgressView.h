#pragma once

// A small ring gauge: a full circle whose coloured arc covers a fraction of it (drawn by its
// CircleShapeLayer, which animates changes), with a centred label over it. Takes no part in
// touches beyond a plain control's. Main thread only.
#include "training/CircleShapeLayer.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Control.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class CircleProgressView : public kit::Control {
public:
    explicit CircleProgressView(const kit::Rect& frame = {});

    double percent() const { return percent_; }
    void setPercent(double percent);
    void setProgressColor(graphics::Color color);
    void setProgressBackgroundColor(graphics::Color color);
    // The arc's colour and the label's text colour.
    void setTintColor(graphics::Color color);
    // Made on first use: at most 2 lines, centred, white text on clear.
    const std::shared_ptr<kit::Label>& progressLabel();
    const std::shared_ptr<CircleShapeLayer>& progressLayer() const { return progressLayer_; }

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    std::string stateDescription() const override;

private:
    void setupViews();

    double percent_ = 0;
    std::shared_ptr<CircleShapeLayer> progressLayer_;
    std::shared_ptr<kit::Label> progressLabel_;
};
