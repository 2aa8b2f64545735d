#include "platform/net/DataRequest.h"

#include "platform/net/Client.h"
#include "platform/net/ResponseCache.h"
#include "platform/net/internal/ClientAccess.h"
#include "platform/net/internal/NetworkThread.h"

#include "platform/foundation/loop/RunLoop.h"

#include <atomic>
#include <charconv>

namespace net {

namespace {

// The announced length of the body as it reaches the sink, or -1 (none, or a coded body whose
// decoded length is unknown).
std::int64_t expectedLength(const Headers& headers)
{
    const auto coding = headers.get("Content-Encoding");
    if (coding && Headers::lowercased(*coding) != "identity")
        return -1;
    const auto length = headers.get("Content-Length");
    if (!length)
        return -1;
    std::int64_t value = -1;
    const auto* end = length->data() + length->size();
    if (std::from_chars(length->data(), end, value).ptr != end || value < 0)
        return -1;
    return value;
}

// Keeps the body, up to the request's limit, and tells how much of it has arrived.
class CountingSink final : public detail::MemorySink {
public:
    using Report = std::function<void(std::int64_t received, std::int64_t expected)>;
    CountingSink(std::size_t limit, Report report) : MemorySink(limit), report_(std::move(report)) {}

    Error begin(int status, const Headers& headers) override
    {
        received_ = 0;
        expected_ = status / 100 == 2 ? expectedLength(headers) : -1;
        return MemorySink::begin(status, headers);
    }
    bool write(const char* data, std::size_t size) override
    {
        if (!MemorySink::write(data, size))
            return false;
        received_ += static_cast<std::int64_t>(size);
        report_(received_, expected_);
        return true;
    }

private:
    Report report_;
    std::int64_t received_ = 0;
    std::int64_t expected_ = -1;
};

} // namespace

// The latest progress, written on the network thread and read on the main one.
struct DataRequest::Shared {
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> expected{-1};
    std::atomic<bool> reportQueued{false};
};

std::shared_ptr<DataRequest> DataRequest::start(
    Request request, CachePolicy policy, Progress progress, Completion completion)
{
    std::shared_ptr<DataRequest> operation(
        new DataRequest(std::move(request), policy, std::move(progress), std::move(completion)));
    operation->run();
    return operation;
}

DataRequest::DataRequest(Request request, CachePolicy policy, Progress progress, Completion completion)
    : request_(detail::ClientAccess::prepare(Client::shared(), std::move(request))),
      policy_(policy),
      progress_(std::move(progress)),
      completion_(std::move(completion)),
      shared_(std::make_shared<Shared>())
{
}

DataRequest::~DataRequest() = default;

void DataRequest::run()
{
    // The work in flight holds the operation (the posted answer, the job on the network thread),
    // so it lives until it completes, and goes with that work when the platform drops it.
    const std::shared_ptr<DataRequest> self = shared_from_this();
    std::weak_ptr<DataRequest> weak = self;
    if (policy_ == CachePolicy::ReturnCacheDataElseLoad) {
        if (auto cached = ResponseCache::shared().find(request_.url)) {
            fromCache_ = true;
            Response response;
            response.status = 200;
            response.url = request_.url;
            response.body = std::move(cached->body);
            if (!cached->contentType.empty())
                response.headers.set("Content-Type", cached->contentType);
            foundation::RunLoop::main().post(
                [self, response = std::move(response)]() mutable { self->finish(std::move(response)); });
            return;
        }
    }
    auto job = std::make_shared<detail::Job>();
    job->request = request_;
    job->sink = std::make_unique<CountingSink>(request_.maxBodyBytes, [shared = shared_, weak](std::int64_t received, std::int64_t expected) {
        shared->received = received;
        shared->expected = expected;
        if (shared->reportQueued.exchange(true))
            return;
        foundation::RunLoop::main().post([weak] {
            if (const auto operation = weak.lock())
                operation->reportProgress();
        });
    });
    job->deliver = [self](Response response) {
        foundation::RunLoop::main().post(
            [self, response = std::move(response)]() mutable { self->finish(std::move(response)); });
    };
    job_ = job;
    detail::ClientAccess::run(Client::shared(), std::move(job));
}

void DataRequest::reportProgress()
{
    shared_->reportQueued = false;
    if (!finished_ && progress_)
        progress_(shared_->received, shared_->expected);
}

void DataRequest::cancel()
{
    if (finished_)
        return;
    if (const auto job = job_.lock())
        detail::ClientAccess::cancel(Client::shared(), job, true);
    Response response;
    response.url = request_.url;
    response.error = {ErrorCode::kCancelled, "cancelled"};
    finish(std::move(response));
}

void DataRequest::finish(Response response)
{
    if (finished_)
        return;
    finished_ = true;
    job_.reset();
    if (!fromCache_ && policy_ == CachePolicy::ReturnCacheDataElseLoad && response.ok() && response.status / 100 == 2)
        ResponseCache::shared().store(request_.url, {response.body, response.headers.value("Content-Type")});
    // The operation may be dropped by its own completion: keep it for the call.
    const auto keep = shared_from_this();
    if (auto completion = std::move(completion_))
        completion(response);
    progress_ = nullptr;
}

} // namespace net
