/*
 * Builds a configured button and ties its taps to a callback through the control's event signal.
 * The caller gets the button back ready to place, with no subscription to keep.
 */
#include "ui/controls/UIButtonSignals.h"

#include "platform/kit/controls/ControlSignals.h"

std::shared_ptr<kit::Button> UIButtonSignals::signal_createButtonForBackgroundImage(const graphics::Image& image,
    const graphics::Image& highImage, const std::optional<std::string>& title,
    const std::optional<std::string>& highTitle, Completion signalSelectCompletion)
{
    auto button = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    button->setBackgroundColor(graphics::Color::clear());
    button->setClipsToBounds(true);
    // A null image is skipped, leaving that state's background at the button's default.
    if (!image.isNull())
        button->setBackgroundImage(image, kit::ControlStates::Normal);
    if (!highImage.isNull())
        button->setBackgroundImage(highImage, kit::ControlStates::Highlighted);
    button->setTitle(title, kit::ControlStates::Normal);
    button->setTitle(highTitle, kit::ControlStates::Highlighted);
    // The subscription lives in the button's action and ends with the button.
    kit::signalForControlEvents(button, kit::ControlEvent::TouchUpInside)
        .subscribe([completion = std::move(signalSelectCompletion)](const std::shared_ptr<kit::Control>& sender) {
            // An empty std::function would throw when called. The button comes from the signal's
            // sender because capturing it here would make it keep itself alive.
            if (completion)
                completion(static_cast<kit::Button&>(*sender));
        });
    return button;
}
