/*
 * Records where a finger is and was in window coordinates, converting only when asked, and
 * supplies the default touch handling of Responder: each of the four calls goes to the next
 * responder until one overrides it or the chain ends.
 */
#include "platform/kit/Touch.h"

#include "platform/kit/Responder.h"
#include "platform/kit/Window.h"

namespace kit {

// held_ is made from view_, so view_ must stay declared before it in the class.
Touch::Touch(Window& window, View* view, Point location, double timestamp, int tapCount)
    : view_(view ? view->weak_from_this() : std::weak_ptr<View>())
    , held_(view_.lock())
    , window_(window.weak_from_this())
    , location_(location)
    , previous_(location)
    , timestamp_(timestamp)
    , tapCount_(tapCount)
{
}

View* Touch::view() const { return view_.lock().get(); }

Window* Touch::window() const { return static_cast<Window*>(window_.lock().get()); }

Point Touch::locationIn(const View* view) const
{
    // Without a view, or once the window has gone, the stored window point comes back unconverted.
    Window* w = window();
    return view && w ? view->convertPointFrom(location_, w) : location_;
}

Point Touch::previousLocationIn(const View* view) const
{
    Window* w = window();
    return view && w ? view->convertPointFrom(previous_, w) : previous_;
}

void Touch::update(TouchPhase phase, Point location, double timestamp)
{
    phase_ = phase;
    // The old location must be saved before it is overwritten.
    previous_ = location_;
    location_ = location;
    timestamp_ = timestamp;
}

void Responder::touchesBegan(const Touches& touches)
{
    if (Responder* next = nextResponder())
        next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches)
{
    if (Responder* next = nextResponder())
        next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches)
{
    if (Responder* next = nextResponder())
        next->touchesEnded(touches);
}

void Responder::touchesCancelled(const Touches& touches)
{
    if (Responder* next = nextResponder())
        next->touchesCancelled(touches);
}

} // namespace kit
