/*
 * Draws and drives a button whose look hangs on targetType_, which is fixed at construction.
 * setIsPraised picks images and colours, setNumber writes the title, and the two rect overrides
 * place both within the button's bounds. The setters share isPraised_: setNumber reads it to
 * decide on the animation, so a caller that changes both sets the state first.
 * showPraiseButtonTargetType builds its button through the same factory, moves it into place and
 * forwards its taps to the caller's block.
 */
#include "foundations/circles/LumoCirclesPraiseButton.h"

#include "ui/controls/LumoHitAnimation.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/ControlSignals.h"

#include <string>

namespace {

struct PraiseStyleImages {
    const char* plain;
    const char* praised;
};

std::optional<PraiseStyleImages> praiseImagesOf(unsigned long targetType)
{
    switch (targetType) {
    case 1:
        return PraiseStyleImages{"details_agree", "details_agree_hl"};
    case 2:
        return PraiseStyleImages{"details_reply_agree", "details_reply_agree_pre"};
    default:
        return std::nullopt;
    }
}

} // namespace

std::shared_ptr<LumoCirclesPraiseButton> LumoCirclesPraiseButton::initWithTargetType(
    unsigned long targetType, bool isPraised, long number)
{
    return std::make_shared<LumoCirclesPraiseButton>(targetType, isPraised, number);
}

LumoCirclesPraiseButton::LumoCirclesPraiseButton(unsigned long targetType, bool isPraised, long number)
    : targetType_(targetType)
{
    const auto font = graphics::Font::system(kTitleFontSize);
    titleLabel()->setFont(font);
    if (targetType_ == 1) {
        titleLabel()->setTextAlignment(kit::TextAlignment::Center);
        setFrame({{0, 0}, kStyle1Size});
    } else if (targetType_ == 2) {
        // The width stays that of the count at creation.
        titleLabelSize_ = graphics::TextMeasurer::boundingSize(
            std::to_string(number), font, {kStyle2MaxTextWidth, 0});
        // A number measured 20 wide gives a button 36 wide: the icon takes the first 12, the title
        // starts at 36 - 20 = 16, and a gap of 4 stays between them.
        setFrame({0, 0, titleLabelSize_.width + kStyle2Padding, kStyle2Height});
    }
    // The state goes before the number because setNumber tests it; a button created as praised
    // therefore already calls the hit animation here.
    setIsPraised(isPraised);
    setNumber(number);
}

void LumoCirclesPraiseButton::setIsPraised(bool isPraised)
{
    // Stored before the style check, so isPraised() answers correctly even for a style without
    // images.
    isPraised_ = isPraised;
    const auto images = praiseImagesOf(targetType_);
    if (!images)
        return;
    const auto plain = LumoBundleImage::named(images->plain);
    const auto praised = LumoBundleImage::named(images->praised);
    setImage(isPraised ? praised : plain, kit::ControlStates::Normal);
    // The highlighted look is the opposite state, so a finger held on the button previews what a
    // toggle would show.
    setImage(isPraised ? plain : praised, kit::ControlStates::Highlighted);
    setTitleColor(isPraised ? kRedColor : kGreyColor, kit::ControlStates::Normal);
    setTitleColor(isPraised ? kGreyColor : kRedColor, kit::ControlStates::Highlighted);
}

void LumoCirclesPraiseButton::setNumber(long number)
{
    number_ = number;
    std::string title;
    if (targetType_ == 1)
        title = LumoLocalizedString::localizedFormat("赞 (%lu)", {std::to_string(static_cast<unsigned long>(number))});
    else if (targetType_ == 2)
        title = std::to_string(number);
    setTitle(title, kit::ControlStates::Normal);
    // Tests the state as it is now: setIsPraised(true) followed by setNumber(5) animates, while
    // the reverse order on an unpraised button does not.
    if (isPraised_)
        animationForHit();
}

void LumoCirclesPraiseButton::animationForHit()
{
    LumoHitAnimation::play(*imageView());
}

kit::Rect LumoCirclesPraiseButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    // Both rects are worked out from the bounds rather than contentRect. In style 1, a 46 x 63
    // button gives a 46 x 46 icon at the top and a title 12 high from y = 51.
    const auto size = bounds().size;
    if (targetType_ == 1)
        return {0, 0, size.width, size.width};
    if (targetType_ == 2)
        return {0, (size.height - kStyle2ImageSide) / 2, kStyle2ImageSide, kStyle2ImageSide};
    return kit::Button::imageRectForContentRect(contentRect);
}

kit::Rect LumoCirclesPraiseButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    const auto size = bounds().size;
    if (targetType_ == 1)
        return {0, size.height - kTitleFontSize, size.width, kTitleFontSize};
    if (targetType_ == 2)
        return {size.width - titleLabelSize_.width, (size.height - titleLabelSize_.height) / 2, titleLabelSize_.width,
            titleLabelSize_.height};
    return kit::Button::titleRectForContentRect(contentRect);
}

std::shared_ptr<LumoCirclesPraiseButton> LumoCirclesPraiseButtonShow::showPraiseButtonTargetType(
    unsigned long targetType, bool isPraised, long number, double top, double parentViewWidth,
    std::function<void(LumoCirclesPraiseButton&)> didSelectedButtonBlock)
{
    auto button = LumoCirclesPraiseButton::initWithTargetType(targetType, isPraised, number);
    // Moves the button without resizing it: 46 wide in a parent of 320, it lands at x = 137.
    button->setFrame({(parentViewWidth - button->frame().width()) / 2, top, button->frame().width(),
        button->frame().height()});
    // The subscription lives in the button's action and ends with the button.
    kit::signalForControlEvents(button, kit::ControlEvent::TouchUpInside)
        .deliverOnMain()
        .subscribe([block = std::move(didSelectedButtonBlock)](const std::shared_ptr<kit::Control>& sender) {
            // An empty block is allowed and makes the tap do nothing.
            if (block)
                block(static_cast<LumoCirclesPraiseButton&>(*sender));
        });
    return button;
}
