#pragma once

// A spinner: large white (37 points), white or grey (20 points). It hides when stopped unless
// told not to; the spinning itself is a layer animation under the key "spin".
#include "platform/kit/View.h"

#include <optional>

namespace kit {

class ActivityIndicator : public View {
public:
    enum class Style { WhiteLarge = 0, White = 1, Gray = 2 };

    explicit ActivityIndicator(Style style = Style::White);

    Style style() const { return style_; }
    void setStyle(Style style);
    Color color() const;
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size) const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override { return animating_ ? "animating" : "stopped"; }

private:
    Style style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

} // namespace kit
