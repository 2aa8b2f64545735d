#pragma once

// The request operation of a plain data request: the body kept in memory, progress while it
// arrives and a cache policy.
//
// - Progress (bytes of the body received so far, the length the answer announced or -1) and the
//   completion run on the main thread; progress reports are coalesced, never more than one
//   waiting at a time, and none comes after the completion.
// - ReturnCacheDataElseLoad answers from ResponseCache when it holds the address (on the next
//   turn of the main loop, without a request, status 200); otherwise it loads, and a 2xx answer
//   is stored for the next time.
// - The standard and hook headers are those of any request of the client (taken at start).
// All operations are for the main thread.
#include "platform/net/Forward.h"
#include "platform/net/Request.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace net {

enum class CachePolicy { UseProtocolCachePolicy = 0, ReturnCacheDataElseLoad = 2 };

class DataRequest : public std::enable_shared_from_this<DataRequest> {
public:
    using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;
    using Completion = std::function<void(const Response&)>;

    // Starts at once. The operation is kept alive by its work in flight until it completes.
    static std::shared_ptr<DataRequest> start(
        Request request, CachePolicy policy, Progress progress, Completion completion);
    ~DataRequest();
    DataRequest(const DataRequest&) = delete;
    DataRequest& operator=(const DataRequest&) = delete;

    // Stops it; the completion runs with -999 unless it ran already.
    void cancel();
    bool isFinished() const { return finished_; }
    // True when the answer came from the cache.
    bool answeredFromCache() const { return fromCache_; }
    const Request& request() const { return request_; }

private:
    struct Shared;

    DataRequest(Request request, CachePolicy policy, Progress progress, Completion completion);
    void run();
    void reportProgress();
    void finish(Response response);

    Request request_;
    CachePolicy policy_;
    Progress progress_;
    Completion completion_;
    std::shared_ptr<Shared> shared_;
    std::weak_ptr<detail::Job> job_;
    bool finished_ = false;
    bool fromCache_ = false;
};

} // namespace net
