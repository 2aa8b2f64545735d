#pragma once

// The pull-down header's spinner: a 25 x 25 view holding the "windmill" picture (20 x 20,
// centred) that turns half a turn every 0.5 s while animating. A new spinner shows, still, until
// its first stop; after a stop it hides when hidesWhenStopped (YES from the start). Colour and
// style are kept for callers; they do not change the drawing.
#include "platform/kit/ImageView.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <memory>
#include <optional>

class LumoActivityIndicatorView : public kit::View {
public:
    static constexpr double kSize = 25;
    static constexpr double kImageSize = 20;
    static constexpr double kHalfTurnDuration = 0.5;

    LumoActivityIndicatorView();

    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }
    std::optional<graphics::Color> color() const { return color_; }
    void setColor(std::optional<graphics::Color> color) { color_ = color; }
    kit::ActivityIndicator::Style activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(kit::ActivityIndicator::Style style) { style_ = style; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }

    void startAnimating();
    void stopAnimating();

    std::string stateDescription() const override { return animating_ ? "animating" : "stopped"; }

private:
    std::shared_ptr<kit::ImageView> imageView_;
    std::optional<graphics::Color> color_;
    kit::ActivityIndicator::Style style_ = kit::ActivityIndicator::Style::Gray;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};
