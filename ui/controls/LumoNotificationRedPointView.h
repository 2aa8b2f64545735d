#pragma once

// The red badge of segments and tabs: a coloured disc filling the view, with an optional number
// on it, that fades in when it is made and fades out (then leaves its superview) when it is
// removed. Both fades take 0.3 seconds.
//
// The badge ends in the state last asked for: removing it while it fades in fades it out, and
// asking for it again (showRedPoint) while it fades out fades it back in when the fade-out ends
// instead of letting it go. The disc is round: its corner radius follows half the view's height.
#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <cstdint>
#include <memory>

class LumoNotificationRedPointView : public kit::View {
public:
    static constexpr double kFadeDuration = 0.3;
    static constexpr graphics::Color kPointColor = graphics::Color::rgb(254, 60, 46);

    // A badge without a number.
    explicit LumoNotificationRedPointView(const kit::Rect& frame);
    // A badge with a number label; an amount below 1 shows an empty label.
    LumoNotificationRedPointView(const kit::Rect& frame, long amount);

    static std::shared_ptr<LumoNotificationRedPointView> initWithFrame(const kit::Rect& frame)
    {
        return std::make_shared<LumoNotificationRedPointView>(frame);
    }
    static std::shared_ptr<LumoNotificationRedPointView> initWithSize(kit::Size size)
    {
        return initWithFrame({{0, 0}, size});
    }
    static std::shared_ptr<LumoNotificationRedPointView> initWithFrame(const kit::Rect& frame, long amount)
    {
        return std::make_shared<LumoNotificationRedPointView>(frame, amount);
    }
    static std::shared_ptr<LumoNotificationRedPointView> initWithSize(kit::Size size, long amount)
    {
        return initWithFrame({{0, 0}, size}, amount);
    }

    long amount() const { return amount_; }
    // Stores the amount; the label (when there is one) shows it, 0 included.
    void setAmount(long amount);
    graphics::Color pointColor() const { return pointColor_; }
    void setPointColor(graphics::Color color);
    graphics::Color textColor() const { return textColor_; }
    void setTextColor(graphics::Color color);
    // The point size of the number's system font.
    double font() const { return font_; }
    void setFont(double pointSize);

    // YES once the fade-in has finished, NO again once the fade-out has.
    bool isDisplay() const { return isDisplay_; }
    // Whether the badge is fading out (and will leave its superview unless asked for again).
    bool isFadingOut() const { return phase_ == Phase::FadingOut; }
    const std::shared_ptr<kit::View>& pointView() const { return pointView_; }
    const std::shared_ptr<kit::Label>& amountLabel() const { return amountLabel_; }

    // Fades the badge out (from a fade-in too); it leaves its superview when the fade ends.
    void removeRedPoint();
    // Asks for the badge again: one that is fading out fades back in when the fade-out ends
    // and stays. Nothing for a badge that is fading in or shown.
    void showRedPoint();

protected:
    // Makes the disc (once) and fades it in.
    void setupRedPoint();
    // Makes the number label on the disc (once, when there is a disc).
    void setupAmount();
    // fadeOut when shown, else fadeIn.
    virtual void animation();
    virtual void fadeIn();
    virtual void fadeOut();
    void boundsSizeDidChange(kit::Size oldSize) override;

private:
    enum class Phase { FadingIn, Shown, FadingOut, Gone };
    void setup();
    void fadeOutDidEnd();
    static std::string amountText(long amount);

    long amount_ = 0;
    graphics::Color pointColor_ = kPointColor;
    graphics::Color textColor_ = graphics::Color::white();
    double font_ = 10;
    bool isDisplay_ = false;
    bool showAfterFadeOut_ = false;
    Phase phase_ = Phase::Gone;
    // Tells the completions of superseded fades apart from the current one.
    std::uint64_t fadeSerial_ = 0;
    std::shared_ptr<kit::View> pointView_;
    std::shared_ptr<kit::Label> amountLabel_;
};
