#pragma once

// One request of the network core as its caller holds it. Every request operation returns one,
// so a screen can stop what it asked for when it goes away.
//
// What it guarantees:
// - After cancel() neither of the request's callbacks runs and no message is shown, whether the
//   answer is still on the wire or already on its way to the main thread.
// - cancel() is safe from any thread, more than once, and after the request ended (then it does
//   nothing).
#include <memory>
#include <mutex>

namespace net {
class Transfer;
}

class LumoTransfer {
public:
    LumoTransfer() = default;
    LumoTransfer(const LumoTransfer&) = delete;
    LumoTransfer& operator=(const LumoTransfer&) = delete;

    void cancel();
    bool isCancelled() const;
    // True once the outcome was handed to a callback.
    bool isFinished() const;

    // For the network core. The transfer on the wire, stopped by cancel().
    void attach(const std::shared_ptr<net::Transfer>& wire);
    // For the network core, on the main thread: true when the outcome may be handed on, after
    // which the request counts as finished; false when it was cancelled.
    bool finish();

private:
    enum class State { Pending, Cancelled, Finished };

    mutable std::mutex mutex_;
    State state_ = State::Pending;
    std::weak_ptr<net::Transfer> wire_;
};
