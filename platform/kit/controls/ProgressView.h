/*
 * Holds a progress fraction and two optional colours, which the drawing code resolves at paint
 * time.
 */
#pragma once

// A thin bar filled to a progress from 0 to 1 (clamped), 2 points high by default.
#include "platform/kit/View.h"

#include <optional>

namespace kit {

class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const Rect& frame);

    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color);
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color);

    // Takes whatever width is offered and asks for a fixed height.
    Size sizeThatFits(Size size) const override { return {size.width, 2}; }
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

private:
    float progress_ = 0;
    // While unset, drawing uses the view's tintColor(), so the bar takes the tint in force when it
    // is painted.
    std::optional<Color> progressTint_;
    std::optional<Color> trackTint_;
};

} // namespace kit
