/*
 * Answers the button's layout queries with rectangles chosen by its owner.
 * showCustomButtonForFrame sets the rectangles, applies the looks that are present and subscribes
 * the block to taps; when the button is laid out, the two overrides return the stored rectangles
 * or fall back to the base class.
 */
#include "ui/controls/LumoCustomBaseButton.h"

#include "platform/kit/Label.h"
#include "platform/kit/controls/ControlSignals.h"

LumoCustomBaseButton::LumoCustomBaseButton(const kit::Rect& frame) : kit::Button(frame, Type::Custom) {}

std::shared_ptr<LumoCustomBaseButton> LumoCustomBaseButton::showCustomButtonForFrame(const kit::Rect& frame,
    const kit::Rect& imageRect, const kit::Rect& titleRect, const Property& propertyEnum,
    std::function<void(LumoCustomBaseButton&)> didSelectedBlock)
{
    auto button = std::make_shared<LumoCustomBaseButton>(frame);
    button->setTitleRect(titleRect);
    button->setImageRect(imageRect);
    button->titleLabel()->setTextAlignment(kit::TextAlignment::Center);
    const Property& p = propertyEnum;
    // An absent look makes no call, so the button keeps its own default for it.
    if (p.normalImage)
        button->setImage(*p.normalImage, kit::ControlStates::Normal);
    if (p.highlightedImage)
        button->setImage(*p.highlightedImage, kit::ControlStates::Highlighted);
    if (p.title && !p.title->empty()) {
        button->setTitle(*p.title, kit::ControlStates::Normal);
        button->setTitle(*p.title, kit::ControlStates::Highlighted);
    }
    if (p.titleFont)
        button->titleLabel()->setFont(*p.titleFont);
    if (p.normalTitleColor)
        button->setTitleColor(*p.normalTitleColor, kit::ControlStates::Normal);
    if (p.highlightedTitleColor)
        button->setTitleColor(*p.highlightedTitleColor, kit::ControlStates::Highlighted);

    // The subscription lives in the button's action and ends with the button.
    kit::signalForControlEvents(button, kit::ControlEvent::TouchUpInside)
        .subscribe([select = std::move(didSelectedBlock)](const std::shared_ptr<kit::Control>& sender) {
            // Calling an empty std::function would throw, so without a block the tap does nothing.
            // The cast holds because the sender is the button made above.
            if (select)
                select(static_cast<LumoCustomBaseButton&>(*sender));
        });
    return button;
}

void LumoCustomBaseButton::setImageRect(const kit::Rect& rect)
{
    imageRect_ = rect;
    // The stored rectangle is read during layout, so a change has to ask for a new one to show.
    setNeedsLayout();
}

void LumoCustomBaseButton::setTitleRect(const kit::Rect& rect)
{
    titleRect_ = rect;
    setNeedsLayout();
}

kit::Rect LumoCustomBaseButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    // Only the width decides: {5, 5, 0, 20} is ignored, while {5, 5, 20, 0} is used although its
    // height is 0.
    return imageRect_.width() != 0 ? imageRect_ : kit::Button::imageRectForContentRect(contentRect);
}

kit::Rect LumoCustomBaseButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    return titleRect_.width() != 0 ? titleRect_ : kit::Button::titleRectForContentRect(contentRect);
}
