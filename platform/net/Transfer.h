#pragma once

// The handle of one request in flight. Its completion runs exactly once on the main run loop:
// with the answer, or with -999 when cancel() came first (also when the answer was already on
// its way). Cancelling after the completion ran does nothing.
#include "platform/net/Forward.h"
#include "platform/net/Request.h"

#include <atomic>
#include <functional>
#include <memory>

namespace net {

class Transfer {
public:
    using Completion = std::function<void(const Response&)>;

    Transfer(Request request, Completion completion);

    // Any thread.
    void cancel();
    bool isCancelled() const { return state_.load() == State::Cancelled; }
    bool isFinished() const { return state_.load() == State::Finished; }
    // The request as sent: with the standard headers and the hook's headers.
    const Request& request() const { return request_; }

private:
    friend class Client;
    enum class State { Pending, Cancelled, Finished };

    // Main thread: runs the completion once.
    void complete(Response response);

    Request request_;
    Completion completion_;
    std::atomic<State> state_{State::Pending};
    std::weak_ptr<detail::Job> job_;
};

} // namespace net
