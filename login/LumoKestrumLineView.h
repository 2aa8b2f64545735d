#pragma once

// A white strip with a 0.5-pt grey hairline along its bottom edge; the province picker lays one
// under its header and under every row.
#include "platform/kit/View.h"

class LumoKestrumLineView : public kit::View {
public:
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);
    static constexpr double kLineWidth = 0.5;

    LumoKestrumLineView();
    explicit LumoKestrumLineView(const kit::Rect& frame);

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
};
