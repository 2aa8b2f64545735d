/*
 * Turns the callbacks of controls, text inputs and gesture recognisers into signals. Nothing is
 * attached until a subscription runs: it locks the weakly held source, adds an action, target or
 * observer that forwards values to the subscriber, and returns a disposable that takes it off
 * again. The signal and the disposable hold the source weakly, so neither keeps a control alive.
 */
#include "platform/kit/controls/ControlSignals.h"

#include "platform/foundation/loop/NotificationSignal.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

namespace kit {
namespace {

// A signal whose subscriptions add an action to a control for the events and send what
// `value` makes of the control. The action keeps the subscriber; the subscriber's pointer
// names the action for its removal.
template <typename T, typename Value>
foundation::Signal<T> controlSignal(const std::shared_ptr<Control>& control, ControlEvents events, Value value)
{
    using SubscriberPtr = typename foundation::Signal<T>::SubscriberPtr;
    // The block runs once for each subscriber, so two subscriptions to one signal add two separate
    // actions.
    return foundation::Signal<T>::create(
        [weak = std::weak_ptr<Control>(control), events, value](const SubscriberPtr& subscriber) {
            const auto source = weak.lock();
            if (!source) {
                subscriber->sendCompleted();
                return foundation::Disposable();
            }
            // The action holds the subscriber, so this address cannot pass to another subscriber
            // while the action is in place; it serves only as a name.
            const void* owner = subscriber.get();
            source->addAction(
                events, [subscriber, value](Control& sender) { subscriber->sendNext(value(sender)); }, owner);
            // Holds the bare address and a weak control, so disposing after the control has gone
            // does nothing.
            return foundation::Disposable([weak, owner, events] {
                if (const auto alive = weak.lock())
                    alive->removeActions(owner, events);
            });
        });
}

} // namespace

foundation::Signal<std::shared_ptr<Control>> signalForControlEvents(
    const std::shared_ptr<Control>& control, ControlEvents events)
{
    return controlSignal<std::shared_ptr<Control>>(control, events,
        [](Control& sender) { return std::static_pointer_cast<Control>(sender.shared_from_this()); });
}

foundation::Signal<std::string> textSignal(const std::shared_ptr<TextField>& field)
{
    // The cast relies on the sender being the field the action was added to.
    return controlSignal<std::string>(
        field, ControlEvent::EditingChanged, [](Control& sender) { return static_cast<TextField&>(sender).text(); });
}

foundation::Signal<std::string> textSignal(const std::shared_ptr<TextView>& textView)
{
    using SubscriberPtr = foundation::Signal<std::string>::SubscriberPtr;
    return foundation::Signal<std::string>::create(
        [weak = std::weak_ptr<TextView>(textView)](const SubscriberPtr& subscriber) {
            const auto source = weak.lock();
            if (!source) {
                subscriber->sendCompleted();
                return foundation::Disposable();
            }
            // The observation ends with the view, as an action would.
            return foundation::notificationSignal(TextView::TextDidChangeNotification, std::static_pointer_cast<View>(source))
                .boundTo(source->lifetime())
                .subscribe([subscriber, weak](const foundation::Notification&) {
                    // Locks the view afresh for each notice: a strong capture would let the
                    // observation keep alive the very view whose lifetime is to end it.
                    if (const auto view = weak.lock())
                        subscriber->sendNext(view->text());
                });
        });
}

foundation::Signal<std::shared_ptr<GestureRecognizer>> gestureSignal(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    using SubscriberPtr = foundation::Signal<std::shared_ptr<GestureRecognizer>>::SubscriberPtr;
    return foundation::Signal<std::shared_ptr<GestureRecognizer>>::create(
        [weak = std::weak_ptr<GestureRecognizer>(recognizer)](const SubscriberPtr& subscriber) {
            const auto source = weak.lock();
            if (!source) {
                subscriber->sendCompleted();
                return foundation::Disposable();
            }
            // As in controlSignal, the subscriber's address names the target, so disposing removes
            // this subscription's target and leaves those of others.
            const void* owner = subscriber.get();
            source->addTarget(
                [subscriber](GestureRecognizer& sender) { subscriber->sendNext(sender.shared_from_this()); }, owner);
            return foundation::Disposable([weak, owner] {
                if (const auto alive = weak.lock())
                    alive->removeTargets(owner);
            });
        });
}

} // namespace kit
