/*
 * Builds and styles a text view, then forwards its text signal to the callback, so that one call
 * gives a view ready to place and already reporting its text.
 */
#include "ui/controls/UITextViewSignals.h"

#include "platform/kit/controls/ControlSignals.h"

std::shared_ptr<kit::TextView> UITextViewSignals::signal_createTextViewForBorderWidth(double borderWidth,
    graphics::Color /*borderColor*/, kit::TextAlignment textAlignment, const graphics::Font& font,
    kit::ReturnKeyType returnKeyType, graphics::Color textColor, graphics::Color bkColor,
    kit::KeyboardType keyboardType, Completion signalCompletion)
{
    auto view = std::make_shared<kit::TextView>();
    view->layer().setBorderWidth(borderWidth);
    view->layer().setBorderColor(graphics::Color::clear());
    view->setTextAlignment(textAlignment);
    view->setFont(font);
    view->setReturnKeyType(returnKeyType);
    view->setKeyboardType(keyboardType);
    view->setTextColor(textColor);
    view->setBackgroundColor(bkColor);
    // The subscription ends with the text view.
    kit::textSignal(view).subscribe([completion = std::move(signalCompletion)](const std::string& text) {
        // Calling an empty std::function would throw, so a missing callback is skipped. The view
        // is not captured, so the subscription does not prolong its life.
        if (completion)
            completion(text);
    });
    return view;
}
