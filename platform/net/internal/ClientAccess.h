#pragma once

// Internal to the network library: the client's steps that Transfer and Download build on and
// callers of the library must not reach. Nothing outside platform/net includes this header.
//
// A request is prepared once (standard and hook headers added, on the calling thread), then run
// as a job on the network thread; a job can be cancelled from any thread.
#include "platform/net/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace net::detail {

struct ClientAccess {
    // The request with the standard headers (where it sets none of its own) and the hook's
    // headers for its origin; the names of the hook's headers go to `hookHeaders`.
    static Request prepare(const Client& client, Request request, std::vector<std::string>* hookHeaders = nullptr);
    // Runs a prepared job; while Reachability simulates no connection it fails at once with -1009.
    static void run(Client& client, std::shared_ptr<Job> job);
    // Stops the job; it is delivered with -999 unless `silent` (then not at all).
    static void cancel(Client& client, const std::shared_ptr<Job>& job, bool silent);
};

} // namespace net::detail
