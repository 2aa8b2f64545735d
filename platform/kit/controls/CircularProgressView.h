#pragma once

// A round progress indicator: a pie filled clockwise from twelve o'clock to a progress from 0 to 1
// (clamped; not-a-number reads 0) in the fill colour, over a clear face, without a border. It
// takes no touches.
#include "platform/kit/View.h"

namespace kit {

class CircularProgressView : public View {
public:
    CircularProgressView();
    explicit CircularProgressView(const Rect& frame);

    double progress() const { return progress_; }
    void setProgress(double progress);
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color color);

    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

private:
    double progress_ = 0;
    Color fillColor_ = Color::rgb(0, 122, 255);
};

} // namespace kit
