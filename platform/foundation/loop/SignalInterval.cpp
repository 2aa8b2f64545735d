#include "platform/foundation/loop/SignalInterval.h"

#include "platform/foundation/loop/Timer.h"

namespace foundation {

Signal<Date> intervalSignal(double seconds, double /*leeway*/)
{
    return Signal<Date>::create([seconds](const Signal<Date>::SubscriberPtr& subscriber) {
        // The run loop keeps the timer and the timer the subscriber; the cleanup only points back
        // weakly, so an invalidated (or dropped) timer frees the whole subscription.
        auto timer = Timer::scheduled(seconds, true, [subscriber](Timer&) { subscriber->sendNext(Date::now()); });
        return Disposable([weak = std::weak_ptr<Timer>(timer)] {
            if (const auto alive = weak.lock())
                alive->invalidate();
        });
    });
}

} // namespace foundation
