#pragma once

// The praise ("赞") button of circle posts: an icon with a count, praised or not. Style 1 is a
// 46 x 63 icon above "赞 (n)"; style 2 a small icon left of the bare number, as wide as the
// number measured at creation plus 16; other styles show neither icon nor title but keep state
// and count. It sends no request: its owner asks the server, then sets the state and the count.
// Setting the count of a praised button plays the hit animation of the icon.
#include "ui/controls/LumoHitAnimation.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Button.h"

#include <functional>
#include <memory>

class LumoCirclesPraiseButton : public kit::Button {
public:
    static constexpr graphics::Color kGreyColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kRedColor = graphics::Color::rgb(251, 71, 71);
    static constexpr double kTitleFontSize = 12;
    static constexpr kit::Size kStyle1Size{46, 63};
    static constexpr double kStyle2Height = 20;
    static constexpr double kStyle2Padding = 16;
    static constexpr double kStyle2ImageSide = 12;
    static constexpr double kStyle2MaxTextWidth = 100;
    static constexpr const char* kHitAnimationKey = LumoHitAnimation::kKey;

    // The button in the style, then setIsPraised and setNumber in this order; placed by its owner.
    static std::shared_ptr<LumoCirclesPraiseButton> initWithTargetType(
        unsigned long targetType, bool isPraised, long number);

    LumoCirclesPraiseButton(unsigned long targetType, bool isPraised, long number);

    unsigned long targetType() const { return targetType_; }
    bool isPraised() const { return isPraised_; }
    // Images and title colours of the normal and the highlighted state; plays nothing.
    void setIsPraised(bool isPraised);
    long number() const { return number_; }
    // The title of the style; a praised button plays the hit animation.
    void setNumber(long number);
    void animationForHit();

    const foundation::Number& targetId() const { return targetId_; }
    void setTargetId(foundation::Number targetId) { targetId_ = std::move(targetId); }
    std::function<void(long)> praiseSuccess;
    kit::Size titleLabelSize() const { return titleLabelSize_; }

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    unsigned long targetType_;
    bool isPraised_ = false;
    long number_ = 0;
    foundation::Number targetId_;
    kit::Size titleLabelSize_;
};

// Places a praise button centred in its parent's width for the footers that show one.
class LumoCirclesPraiseButtonShow {
public:
    // A button of initWithTargetType, its top-left corner at ((parent width - width) / 2, top),
    // whose every touch up inside calls the block with the button later from the main run loop,
    // for as long as the button lives. The caller adds it to its view.
    static std::shared_ptr<LumoCirclesPraiseButton> showPraiseButtonTargetType(unsigned long targetType,
        bool isPraised, long number, double top, double parentViewWidth,
        std::function<void(LumoCirclesPraiseButton&)> didSelectedButtonBlock);
};
