#pragma once

// Signals of the keyboard's show, hide and frame-change notifications on the default centre,
// for views that move out of the keyboard's way. Each subscription observes from the moment it
// subscribes and sends every notification unchanged (its user information holds the frames,
// the duration and the curve); show and hide arrive from the main run loop, frame changes as
// they are posted.
//
// The class operations observe until their subscription is disposed. The operations on a
// screen observe until then or until the screen goes, whichever comes first, so a screen that
// never disposes leaves nothing behind; the screen (as observer) can also end them by name.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/ViewController.h"

#include <string_view>

class UIViewControllerKeyboard {
public:
    using NotificationSignal = foundation::Signal<foundation::Notification>;
    using Object = foundation::NotificationObject;

    // From the object, or from any sender when it is empty.
    static NotificationSignal signal_kvoToKeyboardWillShowByObject(const Object& object = {});
    static NotificationSignal signal_kvoToKeyboardDidShowByObject(const Object& object = {});
    static NotificationSignal signal_kvoToKeyboardDidHideByObject(const Object& object = {});
    // From any sender: the object is not used.
    static NotificationSignal signal_kvoToKeyboardDidChangeByObject(const Object& object = {});

    // The same, ending with the screen.
    static NotificationSignal signal_kvoToKeyboardWillShowByObject(
        const kit::ViewController& screen, const Object& object = {});
    static NotificationSignal signal_kvoToKeyboardDidShowByObject(
        const kit::ViewController& screen, const Object& object = {});
    static NotificationSignal signal_kvoToKeyboardDidHideByObject(
        const kit::ViewController& screen, const Object& object = {});
    static NotificationSignal signal_kvoToKeyboardDidChangeByObject(
        const kit::ViewController& screen, const Object& object = {});

    // Ends (completes) the subscriptions the observer (a screen) made for the name and object;
    // an empty name or object matches every one. Subscriptions of the class operations have no
    // observer and stay.
    static void signal_removeKVOByObserver(const void* observer, std::string_view name, const Object& object = {});
    static void signal_removeKVOByKeyboardForName(
        const kit::ViewController& screen, std::string_view name, const Object& object = {});
};
