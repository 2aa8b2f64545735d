/*
 * Runs a resumable transfer as a series of jobs, one for each start, in which a sink writes the
 * body to disk on the network thread and posts small closures back to the main loop. Those
 * closures hold the download weakly and carry the generation number of their job; start() and
 * pause() raise that number, so whatever an abandoned job still has queued is dropped on arrival.
 * The size of the partial file is the only record of how far a transfer got, which lets a new
 * object continue the work of an earlier one.
 */
#include "platform/net/Download.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/Client.h"
#include "platform/net/internal/ClientAccess.h"
#include "platform/net/internal/NetworkThread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

namespace net {
namespace fs = std::filesystem;

namespace {

// A missing or unreadable file counts as 0 bytes, so a first start needs no separate case.
std::int64_t fileSize(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

struct ContentRange {
    std::int64_t first = 0;
    std::int64_t total = -1;
};

// "bytes first-last/total" (total may be "*").
std::optional<ContentRange> parseContentRange(const std::string& value)
{
    long long first = 0, last = 0, total = 0;
    if (std::sscanf(value.c_str(), "bytes %lld-%lld/%lld", &first, &last, &total) == 3)
        return ContentRange{first, total};
    if (std::sscanf(value.c_str(), "bytes %lld-%lld/*", &first, &last) == 2)
        return ContentRange{first, -1};
    return std::nullopt;
}

bool moveFile(const fs::path& from, const fs::path& to)
{
    // Only the rename decides: each call sets `error` anew, so a folder that could not be created
    // or a destination that was not there does not count by itself.
    std::error_code error;
    if (to.has_parent_path())
        fs::create_directories(to.parent_path(), error);
    fs::remove(to, error);
    fs::rename(from, to, error);
    if (!error)
        return true;
    // Another file system: copy, then drop the partial file.
    error.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    fs::remove(from, error);
    return true;
}

// Writes the body into the partial file and moves it into place at the end.
class FileSink final : public detail::BodySink {
public:
    using Report = std::function<void(std::int64_t received, std::int64_t total)>;

    FileSink(const Download::Options& options, Report report)
        : partial_(options.partialFile), destination_(options.destination),
          accepted_(options.acceptedContentTypes), report_(std::move(report))
    {
    }
    ~FileSink() override { close(); }

    Error begin(int status, const Headers& headers) override
    {
        // Both refusals come before the partial file is cut or opened, so the bytes of earlier
        // parts survive them.
        if (status < 200 || status > 299)
            return {status, "HTTP status " + std::to_string(status)};
        Response head;
        head.headers = headers;
        if (!accepted_.empty() && std::find(accepted_.begin(), accepted_.end(), head.mimeType()) == accepted_.end())
            return {ErrorCode::kCannotDecodeContentData, "content type not accepted: " + head.mimeType()};

        // Content-Length is the full size only when the body starts at byte 0. In a 206 answer it
        // covers just the part sent, so the range's total replaces it below.
        std::int64_t offset = 0, total = -1;
        if (const auto length = headers.get("Content-Length"))
            total = std::atoll(length->c_str());
        if (status == 206) {
            const auto range = parseContentRange(headers.value("Content-Range"));
            if (!range)
                return {ErrorCode::kBadServerResponse, "206 answer without a usable Content-Range"};
            if (range->first > fileSize(partial_)) {
                std::error_code ignored;
                fs::remove(partial_, ignored); // a gap cannot be filled: the next start begins anew
                return {ErrorCode::kBadServerResponse, "the answer continues after the bytes present"};
            }
            offset = range->first;
            total = range->total;
        }
        std::error_code error;
        if (partial_.has_parent_path())
            fs::create_directories(partial_.parent_path(), error);
        // With 1000 bytes present and "bytes 800-1999/2000", the file is cut to 800, opened for
        // appending and counted from 800 of 2000. For a 200 answer the offset is 0 and "wb" starts
        // an empty file.
        if (fileSize(partial_) != offset && fs::exists(partial_, error))
            fs::resize_file(partial_, static_cast<std::uintmax_t>(offset), error);
        file_ = std::fopen(partial_.c_str(), offset == 0 ? "wb" : "ab");
        if (!file_)
            return {ErrorCode::kCannotWriteToFile, "cannot open " + partial_.string()};
        received_ = offset;
        total_ = total;
        report_(received_, total_);
        return {};
    }

    bool write(const char* data, std::size_t size) override
    {
        if (!file_ || std::fwrite(data, 1, size, file_) != size)
            return false;
        received_ += static_cast<std::int64_t>(size);
        report_(received_, total_);
        return true;
    }

    Error finish(Response&, Error error) override
    {
        // Noted before close() clears `file_`: a transfer that ends without begin() having opened
        // the file has nothing to move.
        const bool opened = file_ != nullptr;
        // The file is closed before the move so that its buffered bytes are written. An error that
        // came with the call is kept over a failed close, and any error leaves the partial file
        // for the next start.
        if (!close() && !error)
            error = {ErrorCode::kCannotWriteToFile, "cannot write " + partial_.string()};
        if (error)
            return error;
        if (!opened)
            return {ErrorCode::kBadServerResponse, "no body"};
        if (!moveFile(partial_, destination_))
            return {ErrorCode::kCannotMoveFile, "cannot move the file to " + destination_.string()};
        return {};
    }

private:
    bool close()
    {
        if (!file_)
            return true;
        // fclose writes out what is still buffered, so a full disk may show only here. The cleared
        // pointer makes a second call, from the destructor after finish(), harmless.
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

    fs::path partial_, destination_;
    std::vector<std::string> accepted_;
    Report report_;
    std::FILE* file_ = nullptr;
    std::int64_t received_ = 0, total_ = -1;
};

} // namespace

// The latest progress, written on the network thread and read on the main one.
struct Download::Shared {
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<bool> reportQueued{false};
};

std::shared_ptr<Download> Download::create(Options options, Progress progress, Completion completion)
{
    // The header below is set after prepare(), so it replaces any Accept-Encoding the prepared
    // request already has.
    options.request = detail::ClientAccess::prepare(Client::shared(), std::move(options.request));
    // Ranges count stored bytes: the body must come as it is stored, not compressed.
    options.request.headers.set("Accept-Encoding", "identity");
    return std::shared_ptr<Download>(new Download(std::move(options), std::move(progress), std::move(completion)));
}

Download::Download(Options options, Progress progress, Completion completion)
    : options_(std::move(options)), progress_(std::move(progress)), completion_(std::move(completion))
{
}

Download::~Download()
{
    // Closures still queued hold only a weak pointer and find nothing to call, so no completion
    // follows.
    if (state_ == State::Running && job_)
        detail::ClientAccess::cancel(Client::shared(), job_, true);
}

void Download::start()
{
    // Ready, Paused and Failed go on from here; a finished or cancelled download cannot be started
    // again.
    if (state_ == State::Running || state_ == State::Finished || state_ == State::Cancelled)
        return;
    const std::uint64_t generation = ++generation_;
    auto job = std::make_shared<detail::Job>();
    job->request = options_.request;
    const std::int64_t present = fileSize(options_.partialFile);
    // With no more than one byte present the whole file is requested, and a Range the caller's
    // request may hold is dropped so that it cannot ask for a part.
    if (present > 1)
        job->request.setRange(static_cast<std::uint64_t>(present));
    else
        job->request.headers.remove("Range");

    // Each start has its own counters, owned jointly with the sink, so a sink that outlives its
    // download or a pause still writes to valid memory and never into the numbers of a newer job.
    auto shared = std::make_shared<Shared>();
    std::weak_ptr<Download> weak = weak_from_this();
    job->sink = std::make_unique<FileSink>(options_, [shared, weak, generation](std::int64_t received, std::int64_t total) {
        shared->received = received;
        shared->total = total;
        // Only the call that turns the flag from false to true posts a closure; until that one
        // runs, later calls just refresh the numbers it will read.
        if (shared->reportQueued.exchange(true))
            return;
        foundation::RunLoop::main().post([weak, generation] {
            if (auto self = weak.lock())
                self->reportProgress(generation);
        });
    });
    job->deliver = [weak, generation](Response response) {
        foundation::RunLoop::main().post([weak, generation, error = std::move(response.error)] {
            if (auto self = weak.lock())
                self->finished(generation, error);
        });
    };
    shared_ = std::move(shared);
    job_ = job;
    state_ = State::Running;
    detail::ClientAccess::run(Client::shared(), std::move(job));
}

void Download::pause()
{
    if (state_ != State::Running)
        return;
    // Raising the generation before cancelling makes any result of this job stale, including one
    // already waiting in the main loop. That is why a pause gives no completion.
    state_ = State::Paused;
    ++generation_;
    detail::ClientAccess::cancel(Client::shared(), job_, true);
    job_.reset();
}

void Download::cancel()
{
    // Taken before pause() changes the state. pause() also silences the job's own result, so -999
    // is reported here; a download that was ready, paused or failed is cancelled without a
    // completion.
    const bool wasRunning = state_ == State::Running;
    if (state_ == State::Finished || state_ == State::Cancelled)
        return;
    pause();
    state_ = State::Cancelled;
    if (wasRunning && completion_)
        completion_({ErrorCode::kCancelled, "cancelled"});
}

void Download::reportProgress(std::uint64_t generation)
{
    if (generation != generation_ || !shared_)
        return;
    // The flag is cleared before the numbers are read. The other way round, an update between the
    // read and the clearing would queue no report and could stay unseen.
    shared_->reportQueued = false;
    if (progress_)
        progress_(shared_->received, shared_->total);
}

void Download::finished(std::uint64_t generation, const Error& error)
{
    if (generation != generation_ || state_ != State::Running)
        return;
    job_.reset();
    // The job is released and the state set before the completion runs, so a completion may call
    // start() to retry after a failure.
    state_ = error ? State::Failed : State::Finished;
    if (completion_)
        completion_(error);
}

} // namespace net
