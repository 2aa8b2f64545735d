/*
 * Turns observation of a NotificationCenter into a signal: each subscription adds its own
 * observer, whose callback passes notifications on in the main thread, and disposal removes it by
 * token.
 */
#include "platform/foundation/loop/NotificationSignal.h"

#include "platform/foundation/loop/RunLoop.h"

namespace foundation {

Signal<Notification> notificationSignal(std::string name, NotificationObject object, NotificationCenter& center)
{
    using SubscriberPtr = Signal<Notification>::SubscriberPtr;
    // The centre is held by reference, so it must outlive the subscriptions.
    return Signal<Notification>::create([name = std::move(name), object = std::move(object), &center](
                                            const SubscriberPtr& subscriber) {
        // The observer keeps the subscriber until the subscription ends and removes it.
        const auto token = center.addObserver(
            name,
            [subscriber](const Notification& notification) {
                if (RunLoop::isMainThread()) {
                    subscriber->sendNext(notification);
                    return;
                }
                // The notification is copied because the poster's reference may not outlive the
                // post.
                RunLoop::main().post([subscriber, notification] { subscriber->sendNext(notification); });
            },
            object);
        return Disposable([&center, token] { center.removeObserver(token); });
    });
}

} // namespace foundation
