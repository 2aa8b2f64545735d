#pragma once

// Internal to the network library: the thread that runs every transfer on one libcurl multi
// handle, and the job it keeps per transfer. Nothing outside platform/net includes this header.
//
// Jobs come in from any thread; the thread configures an easy handle per job, follows
// redirects itself (so headers added for one origin never travel to another), enforces the idle
// time-outs, maps failures onto the platform's codes and hands each finished job to its
// `deliver` function, exactly once, on this thread.
#include "platform/net/Request.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace net::detail {

// Where the body of the final answer goes. Called on the network thread only.
class BodySink {
public:
    virtual ~BodySink() = default;
    // The head of the final answer arrived; an error stops the transfer before its body.
    virtual Error begin(int status, const Headers& headers) = 0;
    // False stops the transfer with writeError().
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual Error writeError() const { return {ErrorCode::kCannotWriteToFile, "the body could not be written"}; }
    // The transfer ended with `error` (none on success); answers the error to report.
    virtual Error finish(Response& response, Error error) = 0;
};

// Keeps the body in the response, up to a limit: a longer body fails as an unreadable answer.
class MemorySink : public BodySink {
public:
    explicit MemorySink(std::size_t limit = foundation::limits::kMaxAnswerBytes) : limit_(limit) {}
    Error begin(int, const Headers&) override;
    bool write(const char* data, std::size_t size) override;
    Error writeError() const override;
    Error finish(Response& response, Error error) override;

private:
    std::string body_;
    std::size_t limit_;
};

// Decodes a gzip or zlib-wrapped deflate body as it comes in, and tells whether the compressed
// stream came whole: a stream cut short is a failed answer, not a shorter body.
class BodyInflater {
public:
    BodyInflater();
    ~BodyInflater();
    BodyInflater(const BodyInflater&) = delete;
    BodyInflater& operator=(const BodyInflater&) = delete;

    enum class Outcome { Written, Corrupt, NotTaken };
    // Inflates the bytes and hands the plain ones to `out`; NotTaken when `out` refused them.
    Outcome write(const char* data, std::size_t size, const std::function<bool(const char*, std::size_t)>& out);
    // True when no compressed byte came, or the last stream came to its end.
    bool isWhole() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct Job {
    Request request;
    // Names of the headers the hook added: they are dropped on a redirect to another origin.
    std::vector<std::string> hookHeaders;
    // None: a MemorySink with the request's limit.
    std::unique_ptr<BodySink> sink;
    // Runs once on the network thread with the outcome; not run for a silent cancel.
    std::function<void(Response)> deliver;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> silent{false};

    // Network thread state.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Response response;
    Error sinkError;
    std::optional<std::string> pinnedCertificate;
    // Set when the final answer's body is compressed (the client decodes it itself).
    std::unique_ptr<BodyInflater> inflater;
    int redirects = 0;
    bool skipBody = false;
    double lastActivity = 0;
    long long lastUp = 0, lastDown = 0;
    char errorText[256] = {};
};

class NetworkThread {
public:
    // The certificate pinned for a host, if any (PEM).
    using PinLookup = std::function<std::optional<std::string>(const std::string& host)>;

    explicit NetworkThread(PinLookup pins);
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Any thread.
    void start(std::shared_ptr<Job> job);
    // Stops the job; it is delivered with -999 unless `silent` (then not at all).
    void cancel(const std::shared_ptr<Job>& job, bool silent);
    // Ends every transfer in flight (and every one handed over before this call) with -1009,
    // as when the link drops.
    void dropConnections();

private:
    void run();
    void wake();
    void takeCommands();
    void add(const std::shared_ptr<Job>& job);
    void configure(Job& job);
    void collectFinished();
    void expireIdle();
    int pollMilliseconds();
    void finish(CURL* easy, int curlCode);
    // Turns the job's request into the one the redirect asks for; false (with sinkError) when refused.
    bool followRedirect(Job& job);
    void end(CURL* easy, Error error);
    // Delivers the outcome of a job that never reached libcurl (unless it is silent).
    void endUnstarted(Job& job, Error error);
    void release(Job& job);

    PinLookup pins_;
    CURLM* multi_ = nullptr;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> incoming_;
    std::vector<std::shared_ptr<Job>> cancels_;
    bool stopping_ = false;
    // Set when the connection went away: the number of queued jobs that were asked for before.
    std::optional<std::size_t> dropping_;
    std::unordered_map<CURL*, std::shared_ptr<Job>> active_;
    // Finished easy handles kept for the next jobs: making one per request costs more than
    // resetting one.
    std::vector<CURL*> idle_;
    std::thread thread_;
};

} // namespace net::detail
