/*
 * Wraps keyboard notifications as signals, in a plain form and a form owned by a screen. The owned
 * form adds two layers to the plain signal: one records each subscription in a shared list while
 * it lasts, the other ends it with the screen. Removal by observer searches that list and
 * completes what matches, and the completion in turn clears the entries. Plain signals never enter
 * the list, so removal cannot reach them.
 */
#include "ui/views/UIViewControllerKeyboard.h"

#include "platform/foundation/loop/NotificationSignal.h"
#include "platform/kit/Keyboard.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using NotificationSignal = UIViewControllerKeyboard::NotificationSignal;
using Object = foundation::NotificationObject;
using KeyboardSubscriber = NotificationSignal::SubscriberPtr;

NotificationSignal onMain(const char* name, const Object& object)
{
    return foundation::notificationSignal(name, object).deliverOnMain();
}

// The subscriptions made through screens, by the screen that made them, so the screen can end
// them by name. Main thread only.
struct Registered {
    // Serves only as an identity to compare and is never dereferenced.
    const void* observer;
    std::string name;
    Object object;
    // Weak, so the list does not keep a subscription alive; readers must lock it and allow for
    // null.
    std::weak_ptr<foundation::Subscriber<foundation::Notification>> subscriber;
};

std::vector<Registered>& registry()
{
    static std::vector<Registered> entries;
    return entries;
}

// The signal registered under the observer while a subscription lasts.
NotificationSignal registered(
    const void* observer, const char* name, const Object& object, const NotificationSignal& signal)
{
    // The body runs once per subscription, so subscribing twice to one signal makes two entries.
    // The name is copied into a string because the body can run after this call has returned.
    return NotificationSignal::create(
        [signal, observer, name = std::string(name), object](const KeyboardSubscriber& subscriber) {
            registry().push_back({observer, name, object, subscriber});
            auto inner = signal.subscribe([subscriber](const foundation::Notification& n) { subscriber->sendNext(n); });
            // A bare address is enough to find the entry at disposal, and it spares the disposable
            // a strong hold on the subscriber.
            const auto* key = subscriber.get();
            return foundation::Disposable([inner, key]() mutable {
                inner.dispose();
                // Drops this subscription's entry and also sweeps out entries whose subscriber is
                // already gone. The expiry test comes first, so the address is compared only for
                // live subscribers.
                std::erase_if(registry(), [key](const Registered& r) {
                    const auto alive = r.subscriber.lock();
                    return !alive || alive.get() == key;
                });
            });
        });
}

// The signal of a screen: registered under it, and ending when it goes.
NotificationSignal ownedBy(const kit::ViewController& screen, const char* name, const Object& object,
    const NotificationSignal& signal)
{
    return registered(&screen, name, object, signal).boundTo(screen.lifetime());
}

} // namespace

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardWillShowByObject(const Object& object)
{
    return onMain(kit::Keyboard::WillShowNotification, object);
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidShowByObject(const Object& object)
{
    return onMain(kit::Keyboard::DidShowNotification, object);
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidHideByObject(const Object& object)
{
    return onMain(kit::Keyboard::DidHideNotification, object);
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(const Object&)
{
    // Not moved to the main loop, unlike the other three, so a subscriber runs during the posting
    // of the frame change.
    return foundation::notificationSignal(kit::Keyboard::DidChangeFrameNotification);
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardWillShowByObject(
    const kit::ViewController& screen, const Object& object)
{
    return ownedBy(screen, kit::Keyboard::WillShowNotification, object, signal_kvoToKeyboardWillShowByObject(object));
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidShowByObject(
    const kit::ViewController& screen, const Object& object)
{
    return ownedBy(screen, kit::Keyboard::DidShowNotification, object, signal_kvoToKeyboardDidShowByObject(object));
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidHideByObject(
    const kit::ViewController& screen, const Object& object)
{
    return ownedBy(screen, kit::Keyboard::DidHideNotification, object, signal_kvoToKeyboardDidHideByObject(object));
}

NotificationSignal UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(
    const kit::ViewController& screen, const Object& object)
{
    // Registered with an empty object, since the signal ignores the one passed. A removal that
    // names a particular object therefore passes over this subscription; one with an empty object
    // finds it.
    return ownedBy(
        screen, kit::Keyboard::DidChangeFrameNotification, {}, signal_kvoToKeyboardDidChangeByObject(object));
}

void UIViewControllerKeyboard::signal_removeKVOByObserver(
    const void* observer, std::string_view name, const Object& object)
{
    // Matches are gathered before any is ended, because ending erases from the list and would
    // invalidate the loop walking it. The strong pointers keep each subscriber alive until its
    // turn.
    std::vector<std::shared_ptr<foundation::Subscriber<foundation::Notification>>> ending;
    for (const auto& entry : registry()) {
        if (entry.observer != observer || (!name.empty() && entry.name != name)
            || (!object.empty() && !(entry.object == object)))
            continue;
        if (auto subscriber = entry.subscriber.lock())
            ending.push_back(std::move(subscriber));
    }
    // Ending takes each out of the registry.
    for (const auto& subscriber : ending)
        subscriber->sendCompleted();
}

void UIViewControllerKeyboard::signal_removeKVOByKeyboardForName(
    const kit::ViewController& screen, std::string_view name, const Object& object)
{
    signal_removeKVOByObserver(&screen, name, object);
}
