#pragma once

// A signal of the clock: each subscription gets its own repeating timer on the main run loop and
// receives the current date every `seconds` of the clock, the first one `seconds` after it
// subscribed. It never ends by itself; disposing invalidates the timer. Subscriptions with
// different intervals tick independently. The timer may fire up to `leeway` seconds late; the
// run loop fires on time, so the leeway is only a promise the caller accepts.
#include "platform/foundation/loop/Signal.h"
#include "platform/foundation/time/Date.h"

namespace foundation {

Signal<Date> intervalSignal(double seconds, double leeway = 0);

} // namespace foundation
