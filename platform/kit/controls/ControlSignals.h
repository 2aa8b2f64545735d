#pragma once

// Signals of user input: the events of a control, the text of a text input as it is typed, and
// the actions of a gesture recogniser. Each subscription adds its own action (or observer) to
// the source and removes it when disposed; without a dispose it lives as long as the source and
// ends with it, without a completion. Values arrive on the main thread, as the input does.
// Subscribing to the signal of a source that is already gone ends at once with a completion.
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/Control.h"

#include <memory>
#include <string>

namespace kit {

class GestureRecognizer;
class TextField;
class TextView;

// The control, at each of the events.
foundation::Signal<std::shared_ptr<Control>> signalForControlEvents(
    const std::shared_ptr<Control>& control, ControlEvents events);

// The whole text after each change by typing (editing-changed); text set by code sends nothing.
foundation::Signal<std::string> textSignal(const std::shared_ptr<TextField>& field);
// The whole text after each change by typing (the text-did-change notification of the view).
foundation::Signal<std::string> textSignal(const std::shared_ptr<TextView>& textView);

// The recogniser, at each of its actions (for a tap: each recognised tap).
foundation::Signal<std::shared_ptr<GestureRecognizer>> gestureSignal(const std::shared_ptr<GestureRecognizer>& recognizer);

} // namespace kit
