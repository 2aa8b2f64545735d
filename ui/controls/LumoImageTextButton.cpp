/*
 * Builds a thumb-up button and places its image and title itself. The arrangement step measures
 * the current image and title, stores the image's size and centre offset and sets the title
 * insets; the layout pass later reads the stored values in imageRectForContentRect. Setting the
 * image, count or gap does not repeat that step, so set these first and the arrangement last, or
 * call alignmentValueChanged again.
 */
#include "ui/controls/LumoImageTextButton.h"

#include "ui/controls/LumoHitAnimation.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/ControlSignals.h"

LumoImageTextButton::LumoImageTextButton() : kit::Button(Type::Custom)
{
    // The offsets and insets of alignmentValueChanged are worked out for centred content.
    setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Center);
    setContentVerticalAlignment(kit::ContentVerticalAlignment::Center);
    // The button owns its action, so it may refer to itself.
    addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { clickButton(); }, this);
}

std::shared_ptr<LumoImageTextButton> LumoImageTextButton::showImageTextButtonByProperty(const Property& property,
    std::function<void()> didPraiseSuccess, std::function<void(LumoImageTextButton&)> didSelectBlock)
{
    auto button = std::make_shared<LumoImageTextButton>();
    button->setIsPraised(property.isPraised);
    button->setImgTextDistance(property.imgTextDistance);
    // A count of 0 is still a count and shows "0"; only a missing one is skipped.
    if (property.number)
        button->setNumber(std::to_string(*property.number));
    if (property.font)
        button->titleLabel()->setFont(*property.font);
    const graphics::Color titleColor = property.titleColor.value_or(kTitleColor);
    button->setTitleColor(titleColor, kit::ControlStates::Normal);
    button->setTitleColor(titleColor, kit::ControlStates::Highlighted);
    button->setImage(property.image, kit::ControlStates::Normal);
    button->setButtonTitleWithImageAlignment(property.alignment);

    // The subscription lives in the button's action and ends with the button.
    kit::signalForControlEvents(button, kit::ControlEvent::TouchUpInside)
        .subscribe([select = std::move(didSelectBlock)](const std::shared_ptr<kit::Control>& sender) {
            // Calling an empty std::function throws, so this check lets the caller pass no
            // callback.
            if (select)
                select(static_cast<LumoImageTextButton&>(*sender));
        });
    // The wrapper is never empty, so the owner can run praiseSuccess even when no callback was
    // passed.
    button->setPraiseSuccess([praise = std::move(didPraiseSuccess)] {
        if (praise)
            praise();
    });
    return button;
}

void LumoImageTextButton::setIsPraised(bool flag)
{
    isPraised_ = flag;
    setImage(LumoBundleImage::named(flag ? "ThumbUp2" : "ThumbUp"), kit::ControlStates::Normal);
}

void LumoImageTextButton::setButtonTitleWithImageAlignment(unsigned long long alignment)
{
    alignment_ = alignment;
    alignmentValueChanged();
}

void LumoImageTextButton::setNumber(std::string number)
{
    number_ = std::move(number);
    if (number_.empty())
        return;
    setTitle(number_, kit::ControlStates::Normal);
    setTitle(number_, kit::ControlStates::Highlighted);
}

void LumoImageTextButton::alignmentValueChanged()
{
    const graphics::Size image = currentImage().size();
    const graphics::Size title = graphics::TextMeasurer::boundingSize(currentTitle(), titleLabel()->font(), {0, 0});
    const double iw = image.width;
    const double ih = image.height;
    const double tw = title.width;
    const double th = title.height;
    const double d = imgTextDistance_;
    switch (alignment_) {
    // The image moves down and the title up by amounts that keep the pair centred. With ih 20, th
    // 10 and d 4 the image's centre goes (10 + 4) / 2 = 7 down; the top inset of -24 moves the
    // centred title by half of that, 12 up. The left inset of -iw takes back the room the title
    // leaves for an image beside it.
    case 0:
        imageCenterOffset_ = kit::Point{0, (th + d) / 2};
        setTitleEdgeInsets({-(ih + d), -iw, 0, 0});
        break;
    case 1:
        imageCenterOffset_ = kit::Point{(tw + d) / 2, 0};
        setTitleEdgeInsets({0, imageView()->frame().x() - d - tw - 2 * iw, 0, 0});
        break;
    // Case 0 mirrored: with the same numbers the image's centre goes 7 up and the title 12 down.
    case 2:
        imageCenterOffset_ = kit::Point{0, -(th + d) / 2};
        setTitleEdgeInsets({ih + d, -iw, 0, 0});
        break;
    // The standard layout already puts the image on the left, so only the title is pushed by the
    // gap. An offset stored by an earlier arrangement may remain; imageRectForContentRect ignores
    // it above 2.
    case 3:
        setTitleEdgeInsets({0, d, 0, 0});
        break;
    default:
        return;
    }
    imageSize_ = {iw, ih};
    setNeedsLayout();
}

kit::Rect LumoImageTextButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    // Arrangements 0 to 2 pin the image's size and its centre to the button's centre.
    if (alignment_ > 2 || !imageCenterOffset_)
        return kit::Button::imageRectForContentRect(contentRect);
    // Works from the whole bounds, not contentRect. In a button of 100 by 40 with offset {0, 7}
    // and an image of 20 by 20, the centre is (50, 27) and the rectangle starts at (40, 17).
    const kit::Rect b = bounds();
    const double cx = b.x() + b.width() / 2 + imageCenterOffset_->x;
    const double cy = b.y() + b.height() / 2 + imageCenterOffset_->y;
    return {cx - imageSize_.width / 2, cy - imageSize_.height / 2, imageSize_.width, imageSize_.height};
}

void LumoImageTextButton::clickButton()
{
    animationForHit();
}

void LumoImageTextButton::animationForHit()
{
    LumoHitAnimation::play(*imageView());
}
