#pragma once

// A signal of named notifications: each subscription observes the name on a centre from the
// moment it subscribes until it ends, from any sender or from one object only, and receives
// every such notification unchanged. It never ends by itself.
//
// A notification posted on the main thread reaches the subscriber during the post; one posted
// on another thread is handed to the main run loop and arrives there, in posting order.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/Signal.h"

#include <string>

namespace foundation {

Signal<Notification> notificationSignal(
    std::string name, NotificationObject object = {}, NotificationCenter& center = NotificationCenter::defaultCenter());

} // namespace foundation
