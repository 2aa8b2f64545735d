#pragma once

// The skip ring of the launch advert: a full track circle with an arc of `progress` over it,
// starting at the top and going clockwise, and the text "跳过" in the middle. Sizes follow the
// view's shorter side s: the ring is loopBorderWidth × s / 100 wide, its radius half the
// shorter side less 10, the text bold at s / 100 × 20 points. A progress of 1 or more takes
// the view off its superview (on the next turn of the main queue).
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string>

class LumoLoopProgressView : public kit::View {
public:
    static constexpr const char* kSkipText = "跳过";
    static constexpr graphics::Color kInitialBackground = graphics::Color::rgb(240, 240, 240, 0.9);
    static constexpr graphics::Color kDefaultTrackColor = graphics::Color::rgb(10, 10, 10);

    explicit LumoLoopProgressView(const kit::Rect& frame = {});
    // progressView: a ring with a zero frame.
    static std::shared_ptr<LumoLoopProgressView> progressView();

    double progress() const { return progress_; }
    void setProgress(double progress);
    const std::optional<graphics::Color>& loopProgressColor() const { return loopProgressColor_; }
    // Nothing gives opaque white.
    void setLoopProgressColor(std::optional<graphics::Color> color);
    double loopBorderWidth() const { return loopBorderWidth_; }
    // 0 or less gives 5.
    void setLoopBorderWidth(double width);
    const std::optional<graphics::Color>& loopBackgroundColor() const { return loopBackgroundColor_; }
    // Nothing gives opaque RGB (10, 10, 10).
    void setLoopBackgroundColor(std::optional<graphics::Color> color);

    // Progress 1: the ring goes.
    void dismmiss();

    // The text's measured size centred in the frame's size.
    void setCenterProgressText(graphics::Context& context, const std::string& text, const graphics::Font& font,
        graphics::Color color);
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    double progress_ = 0;
    std::optional<graphics::Color> loopProgressColor_;
    double loopBorderWidth_ = 0;
    std::optional<graphics::Color> loopBackgroundColor_;
};
