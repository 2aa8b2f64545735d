/*
 * Settles the race between cancel() and complete() through one atomic state, so a late answer
 * cannot replace a cancellation.
 */
#include "platform/net/Transfer.h"

#include "platform/net/Client.h"
#include "platform/net/internal/ClientAccess.h"

namespace net {

Transfer::Transfer(Request request, Completion completion)
    : request_(std::move(request)), completion_(std::move(completion))
{
}

void Transfer::cancel()
{
    auto pending = State::Pending;
    // Only a Pending transfer changes here, so a repeated or late cancel stops before it reaches
    // the job.
    if (!state_.compare_exchange_strong(pending, State::Cancelled))
        return;
    if (auto job = job_.lock())
        detail::ClientAccess::cancel(Client::shared(), job, false);
}

void Transfer::complete(Response response)
{
    if (state_.exchange(State::Finished) == State::Cancelled) {
        response.status = 0;
        response.headers = Headers();
        response.body.clear();
        response.error = {ErrorCode::kCancelled, "cancelled"};
    }
    // Emptied before the call, so a second complete() finds nothing to run.
    if (auto completion = std::exchange(completion_, nullptr))
        completion(response);
}

} // namespace net
