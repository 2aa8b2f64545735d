#pragma once

// A file download that survives interruptions: the bytes go to a partial file, kept across
// pauses, failures and restarts of the application; the next start asks only for the rest
// ("Range: bytes=N-") and appends it. When the transfer ends well, the partial file replaces the
// destination.
//
// - A 206 answer continues at the first byte of its "Content-Range" (a longer partial file is cut
//   back to it); any other 2xx answer starts the file again.
// - An answer outside 200-299 or of a content type not accepted leaves the partial file as it was.
// - Progress (bytes present including earlier parts, full size or -1) and the completion run on
//   the main thread; progress reports are coalesced, never more than one waiting at a time.
// - The standard and hook headers are taken once, at creation, as for any request.
// All operations are for the main thread.
#include "platform/net/Forward.h"
#include "platform/net/Request.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

class Download : public std::enable_shared_from_this<Download> {
public:
    enum class State { Ready, Running, Paused, Finished, Failed, Cancelled };

    struct Options {
        Request request;
        std::filesystem::path destination;
        std::filesystem::path partialFile;
        // MIME types the answer may have; empty: any.
        std::vector<std::string> acceptedContentTypes;
    };
    using Progress = std::function<void(std::int64_t received, std::int64_t total)>;
    // No error: the destination holds the whole file.
    using Completion = std::function<void(const Error& error)>;

    static std::shared_ptr<Download> create(Options options, Progress progress, Completion completion);
    ~Download();

    // Starts, or continues after a pause or a failure.
    void start();
    // Stops the transfer and keeps the partial file; no completion.
    void pause();
    // Stops for good and keeps the partial file; a running download completes with -999.
    void cancel();

    State state() const { return state_; }
    const Options& options() const { return options_; }

private:
    struct Shared;

    Download(Options options, Progress progress, Completion completion);
    void finished(std::uint64_t generation, const Error& error);
    void reportProgress(std::uint64_t generation);

    Options options_;
    Progress progress_;
    Completion completion_;
    State state_ = State::Ready;
    std::uint64_t generation_ = 0;
    std::shared_ptr<detail::Job> job_;
    std::shared_ptr<Shared> shared_;
};

} // namespace net
