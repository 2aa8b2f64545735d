#pragma once

// An arrow pointing down, drawn in a 22 x 48 area: six bars above a triangle, filled with a
// vertical gradient from the arrow colour at alpha 0 (top) to the colour at alpha 1 (at 0.8 of
// the height). The colour is grey until one is set.
#include "platform/kit/View.h"

#include <optional>

class LumoPullToRefreshArrow : public kit::View {
public:
    using kit::View::View;

    graphics::Color arrowColor() const { return arrowColor_.value_or(graphics::Color::gray()); }
    void setArrowColor(std::optional<graphics::Color> color);

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    std::optional<graphics::Color> arrowColor_;
};
