/*
 * Runs HTTP transfers on one background thread around a libcurl multi handle. Other threads queue
 * starts, cancels and connection drops under the mutex and wake the loop, which alone touches the
 * active jobs and easy handles until the destructor has joined it. A job goes from takeCommands()
 * through add() and configure() into libcurl, whose callbacks fill its response and sink. finish()
 * then either configures the same handle again for a redirect or passes the outcome to end(),
 * which detaches the handle and runs `deliver`. Time-outs, cancels and drops of active jobs go
 * through end() too.
 */
#include "platform/net/internal/NetworkThread.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/text/Strings.h"
#include "platform/net/Url.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

namespace net::detail {
namespace {

// The longest the thread sleeps between looks at its commands and idle limits.
constexpr int kMaxPollMilliseconds = 1000;
constexpr std::size_t kMaxIdleHandles = 8;

// A steady clock, so setting the system time neither expires a transfer nor prolongs it.
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 304 is left out: it answers a conditional request and names no new address, so finish() reports
// it as a status error.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Asked twice per answer: onHeader() drops the body when this holds, and finish() follows the
// redirect. Both must get the same result, or a wanted body would be lost.
bool willFollow(const Job& job)
{
    return job.request.followRedirects && isRedirect(job.response.status) && job.response.headers.has("Location");
}

// A header line still carries its line end, so the blank line after the headers becomes "", which
// onHeader() takes as the end of the head.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

Error certificateError(bool pinned, long verifyResult, std::string text)
{
    // A pin goes before the dates: an expired certificate is reported as a bad date only for a
    // host without a pin.
    if (pinned)
        return {ErrorCode::kUserCancelledAuthentication, std::move(text)};
    if (verifyResult == X509_V_ERR_CERT_HAS_EXPIRED || verifyResult == X509_V_ERR_CERT_NOT_YET_VALID)
        return {ErrorCode::kServerCertificateHasBadDate, std::move(text)};
    return {ErrorCode::kServerCertificateUntrusted, std::move(text)};
}

// The platform's code for a libcurl failure.
Error mapFailure(CURLcode code, long osError, bool pinned, long verifyResult, const char* detail)
{
    std::string text = detail && *detail ? detail : curl_easy_strerror(code);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return {ErrorCode::kTimedOut, std::move(text)};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {ErrorCode::kCannotFindHost, std::move(text)};
    case CURLE_COULDNT_CONNECT:
        // The system's error tells a device without a network from a host that cannot be reached.
        if (osError == ENETUNREACH || osError == ENETDOWN)
            return {ErrorCode::kNotConnectedToInternet, std::move(text)};
        return {ErrorCode::kCannotConnectToHost, std::move(text)};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return certificateError(pinned, verifyResult, std::move(text));
    case CURLE_SSL_CONNECT_ERROR:
        return {pinned ? ErrorCode::kUserCancelledAuthentication : ErrorCode::kSecureConnectionFailed,
            std::move(text)};
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return {ErrorCode::kNetworkConnectionLost, std::move(text)};
    case CURLE_URL_MALFORMAT:
        return {ErrorCode::kBadUrl, std::move(text)};
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {ErrorCode::kUnsupportedUrl, std::move(text)};
    case CURLE_WEIRD_SERVER_REPLY:
        return {ErrorCode::kBadServerResponse, std::move(text)};
    case CURLE_BAD_CONTENT_ENCODING:
        return {ErrorCode::kCannotDecodeRawData, std::move(text)};
    case CURLE_WRITE_ERROR:
        return {ErrorCode::kCannotWriteToFile, std::move(text)};
    case CURLE_ABORTED_BY_CALLBACK:
        return {ErrorCode::kCancelled, std::move(text)};
    default:
        return {ErrorCode::kUnknown, std::move(text)};
    }
}

void touch(Job& job) { job.lastActivity = steadySeconds(); }

// libcurl hands over one whole header line per call, not null-terminated. Returning anything but
// its length makes libcurl stop the transfer with a write error.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* opaque)
{
    auto& job = *static_cast<Job*>(opaque);
    const std::size_t length = size * count;
    touch(job);
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new answer (after an interim 1xx): its status line resets the head.
        const auto space = line.find(' ');
        // In "HTTP/1.1 200 OK" the space is at 8 and the three characters from 9 are "200"; in
        // "HTTP/2 200" they start at 7. A line without a space gives 0.
        job.response.status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        job.response.headers = Headers();
        job.skipBody = false;
        return length;
    }
    if (trimmed(line).empty()) {
        // An interim head such as 103 (103 / 100 = 1) is not the answer, so the sink must not
        // begin yet.
        if (job.response.status / 100 == 1)
            return length;
        job.skipBody = willFollow(job);
        if (job.skipBody)
            return length;
        const auto encoding = Headers::lowercased(trimmed(job.response.headers.value("Content-Encoding")));
        job.inflater.reset();
        if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
            job.inflater = std::make_unique<BodyInflater>();
        // On an error the 0 stops libcurl before the body, and finish() reports sinkError in place
        // of libcurl's write error.
        job.sinkError = job.sink->begin(job.response.status, job.response.headers);
        return job.sinkError ? 0 : length;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos)
        job.response.headers.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    return length;
}

std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* opaque)
{
    auto& job = *static_cast<Job*>(opaque);
    const std::size_t length = size * count;
    touch(job);
    // The bytes are claimed as taken, so the redirect's transfer ends normally and finish() can
    // follow it.
    if (job.skipBody)
        return length;
    if (job.inflater) {
        // The sink receives plain bytes, so MemorySink's limit counts the inflated size: a small
        // compressed body can still exceed it.
        const auto outcome = job.inflater->write(
            data, length, [&job](const char* plain, std::size_t plainSize) { return job.sink->write(plain, plainSize); });
        if (outcome == BodyInflater::Outcome::Written)
            return length;
        if (!job.sinkError)
            job.sinkError = outcome == BodyInflater::Outcome::Corrupt
                ? Error{ErrorCode::kCannotDecodeRawData, "the compressed answer cannot be read"}
                : job.sink->writeError();
        return 0;
    }
    if (!job.sink->write(data, length)) {
        if (!job.sinkError)
            job.sinkError = job.sink->writeError();
        return 0;
    }
    return length;
}

// libcurl calls this also while nothing moves, so only a changed byte count renews the idle time.
// Returning 0 lets the transfer go on.
int onProgress(void* opaque, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
{
    auto& job = *static_cast<Job*>(opaque);
    if (down != job.lastDown || up != job.lastUp) {
        job.lastDown = down;
        job.lastUp = up;
        touch(job);
    }
    return 0;
}

} // namespace

// `started` tells an empty body from a cut one; `ended` says that the current compressed stream is
// complete and zlib needs a reset before more input.
struct BodyInflater::State {
    z_stream stream{};
    bool started = false;
    bool ended = false;
};

BodyInflater::BodyInflater() : state_(std::make_unique<State>())
{
    // 15 + 32: a gzip or a zlib header, told apart by the stream itself.
    inflateInit2(&state_->stream, 15 + 32);
}

BodyInflater::~BodyInflater() { inflateEnd(&state_->stream); }

BodyInflater::Outcome BodyInflater::write(
    const char* data, std::size_t size, const std::function<bool(const char*, std::size_t)>& out)
{
    z_stream& stream = state_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    if (size > 0)
        state_->started = true;
    char buffer[16384];
    // A full buffer may mean that output still waits inside zlib although the input is used up, so
    // the loop goes on until a round leaves room.
    do {
        // The flag outlasts the call, so the next member may begin in the same bytes or in a later
        // write. Following bytes that form no valid stream give Corrupt.
        if (state_->ended) {
            if (stream.avail_in == 0)
                break;
            // Another gzip member follows the one that ended.
            inflateReset(&stream);
            state_->ended = false;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR only means that no progress was possible with the bytes at hand; the stream
        // goes on with the next write.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return Outcome::Corrupt;
        const std::size_t produced = sizeof buffer - stream.avail_out;
        if (produced > 0 && !out(buffer, produced))
            return Outcome::NotTaken;
        if (result == Z_STREAM_END)
            state_->ended = true;
        else if (result == Z_BUF_ERROR && produced == 0)
            break;
    } while (stream.avail_in > 0 || stream.avail_out == 0);
    return Outcome::Written;
}

// A HEAD answer may name gzip and carry no body: nothing started, so it counts as whole.
bool BodyInflater::isWhole() const { return !state_->started || state_->ended; }

Error MemorySink::begin(int, const Headers&) { return {}; }

bool MemorySink::write(const char* data, std::size_t size)
{
    // Compares with the room left instead of adding sizes, which could overflow. With a limit of
    // 10 and 8 bytes held, 2 more fit, while 3 are refused as a whole.
    if (size > limit_ - std::min(limit_, body_.size()))
        return false;
    body_.append(data, size);
    return true;
}

Error MemorySink::writeError() const
{
    return {ErrorCode::kCannotDecodeContentData,
        "the answer is longer than " + std::to_string(limit_) + " bytes"};
}

Error MemorySink::finish(Response& response, Error error)
{
    // The body is handed over on failure too, so an answer such as a 404 keeps its text.
    response.body = std::move(body_);
    return error;
}

NetworkThread::NetworkThread(PinLookup pins) : pins_(std::move(pins))
{
    multi_ = curl_multi_init();
    // An event counter wakes the thread: lighter for the waking side than libcurl's own
    // socket pair.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    // Started last, because run() uses multi_ and wakeFd_ at once.
    thread_ = std::thread([this] { run(); });
}

void NetworkThread::wake()
{
    const std::uint64_t one = 1;
    // Writes add up in the counter, so a wake sent before the thread polls is not lost. A write
    // refused because the counter is full can be ignored: the counter is readable already.
    [[maybe_unused]] const auto put = ::write(wakeFd_, &one, sizeof one);
}

NetworkThread::~NetworkThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    // After the join active_ and idle_ need no lock. Jobs still active are released without
    // running `deliver`. release() may add handles to idle_, so that list is emptied after the
    // loop, and the multi handle goes after both.
    thread_.join();
    for (auto& [easy, job] : active_) {
        curl_multi_remove_handle(multi_, easy);
        release(*job);
    }
    for (CURL* easy : idle_)
        curl_easy_cleanup(easy);
    curl_multi_cleanup(multi_);
    ::close(wakeFd_);
}

void NetworkThread::start(std::shared_ptr<Job> job)
{
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    wake();
}

void NetworkThread::cancel(const std::shared_ptr<Job>& job, bool silent)
{
    // `silent` is set first, so whoever sees `cancelled` also sees the matching `silent`. Both
    // precede the queue entry, so a job that ends in between is already reported as cancelled.
    job->silent = silent;
    job->cancelled = true;
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(job);
    }
    wake();
}

void NetworkThread::dropConnections()
{
    {
        std::lock_guard lock(mutex_);
        // The queue only grows until takeCommands() swaps it out, so the count marks the jobs
        // handed over earlier. With two queued now and one started afterwards, indexes 0 and 1
        // fail and index 2 runs.
        dropping_ = incoming_.size();
    }
    wake();
}

void NetworkThread::run()
{
    for (;;) {
        takeCommands();
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        // Goes before expireIdle(), so a transfer that has just finished is not ended as timed
        // out.
        collectFinished();
        expireIdle();
        curl_waitfd woken{wakeFd_, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(multi_, &woken, 1, pollMilliseconds(), nullptr);
        if (woken.revents & CURL_WAIT_POLLIN) {
            std::uint64_t count = 0;
            // One read returns the sum of the pending wakes and sets the counter to 0; left
            // unread, it would make every later poll return at once.
            [[maybe_unused]] const auto got = ::read(wakeFd_, &count, sizeof count);
        }
    }
}

void NetworkThread::takeCommands()
{
    std::vector<std::shared_ptr<Job>> incoming, cancels;
    std::optional<std::size_t> dropping;
    {
        // The queues are swapped out so that the lock is free while `deliver` functions run: one
        // that calls start() or cancel() on this thread would otherwise deadlock.
        std::lock_guard lock(mutex_);
        incoming.swap(incoming_);
        cancels.swap(cancels_);
        dropping = std::exchange(dropping_, std::nullopt);
    }
    // A lost connection ends the transfers on their way when it went, not those asked for after.
    const Error lost{ErrorCode::kNotConnectedToInternet, "the network connection went away"};
    if (dropping) {
        // end() removes entries from active_, so the handles are copied before the first one is
        // ended.
        std::vector<CURL*> inFlight;
        for (const auto& entry : active_)
            inFlight.push_back(entry.first);
        for (CURL* easy : inFlight)
            end(easy, lost);
    }
    for (std::size_t index = 0; index < incoming.size(); ++index) {
        auto& job = *incoming[index];
        // Gets no outcome here: the loop over `cancels` delivers it, in this round or, when its
        // entry was queued after the swap, in the next.
        if (job.cancelled)
            continue;
        if (dropping && index < *dropping)
            endUnstarted(job, lost);
        else
            add(incoming[index]);
    }
    for (auto& job : cancels) {
        // A job that was already delivered has neither `easy` nor `deliver`, so a late cancel
        // falls through to endUnstarted() and does nothing.
        if (job->easy && active_.contains(job->easy)) {
            end(job->easy, {ErrorCode::kCancelled, "cancelled"});
            continue;
        }
        // Cancelled before it started: still delivered once.
        if (!job->easy)
            endUnstarted(*job, {ErrorCode::kCancelled, "cancelled"});
    }
}

// The sink is left out: it may not exist yet, and neither its begin() nor its finish() runs for
// such a job.
void NetworkThread::endUnstarted(Job& job, Error error)
{
    if (job.silent || !job.deliver)
        return;
    Response response;
    response.url = job.request.url;
    response.error = std::move(error);
    std::exchange(job.deliver, nullptr)(std::move(response));
}

void NetworkThread::add(const std::shared_ptr<Job>& job)
{
    if (idle_.empty()) {
        job->easy = curl_easy_init();
    } else {
        job->easy = idle_.back();
        idle_.pop_back();
    }
    configure(*job);
    // The shared pointer in the map keeps the job alive while libcurl holds raw pointers to it and
    // to its request.
    active_[job->easy] = job;
    curl_multi_add_handle(multi_, job->easy);
}

// Runs for a new job and again for each redirect hop, with the handle outside the multi handle. It
// rebuilds the request options and clears the answer, but leaves `redirects` and the sink, which
// belong to the whole chain.
void NetworkThread::configure(Job& job)
{
    CURL* easy = job.easy;
    // The reset makes the handle forget the previous hop's header list, which can then be freed.
    curl_easy_reset(easy);
    if (job.headerList) {
        curl_slist_free_all(job.headerList);
        job.headerList = nullptr;
    }
    const Request& request = job.request;
    if (!job.sink)
        job.sink = std::make_unique<MemorySink>(request.maxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // CURLOPT_CUSTOMREQUEST changes only the method word: a PUT still sends its body the way a
        // POST does.
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the body, so
        // it must stay in place during the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }

    for (const auto& [name, value] : request.headers)
        job.headerList = curl_slist_append(job.headerList, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip, and no curl default content type for a bodiless POST.
    job.headerList = curl_slist_append(job.headerList, "Expect:");
    if (!request.headers.has("Content-Type"))
        job.headerList = curl_slist_append(job.headerList, "Content-Type:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job.headerList);
    // Compressed bodies are decoded here, not by libcurl, which takes a stream cut short for a
    // whole one.
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    // A byte range of a compressed form could not be inflated from its middle, so a ranged request
    // does not ask for compression.
    if (!request.headers.has("Range") && !request.headers.has("Accept-Encoding"))
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");

    // Only an HTTPS address can have a pin: the others are not parsed again here.
    const bool secure = foundation::lowercased(std::string_view(request.url).substr(0, 6)) == "https:";
    const auto url = secure ? Url::parse(request.url) : std::nullopt;
    // The host comes from Url::parse() in lower case. The lookup repeats on each hop, so a
    // redirect to another host gets that host's pin or none.
    job.pinnedCertificate = url && url->scheme() == "https" ? pins_(url->host()) : std::nullopt;
    if (job.pinnedCertificate) {
        // The pinned certificate is the only trust anchor; the host name is still checked.
        curl_blob blob{job.pinnedCertificate->data(), job.pinnedCertificate->size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO, static_cast<char*>(nullptr));
        curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    // A hop that fails before any answer must not report the redirect's status and headers.
    job.response = Response();
    job.response.url = request.url;
    job.inflater.reset();
    job.skipBody = false;
    job.lastUp = job.lastDown = 0;
    touch(job);
}

void NetworkThread::collectFinished()
{
    int left = 0;
    // The message is void once its handle leaves the multi handle, which finish() brings about, so
    // only its values are passed on.
    while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE)
            finish(message->easy_handle, message->data.result);
}

void NetworkThread::finish(CURL* easy, int curlCode)
{
    auto& job = *active_.at(easy);
    const auto code = static_cast<CURLcode>(curlCode);
    // Goes before the status check, which would report a 302 as an error. A followed job stays in
    // active_ under the same handle.
    if (code == CURLE_OK && willFollow(job)) {
        if (!followRedirect(job))
            return end(easy, job.sinkError);
        curl_multi_remove_handle(multi_, easy);
        configure(job);
        curl_multi_add_handle(multi_, easy);
        return;
    }
    // A callback that returned 0 shows up as a general write error, so the stored reason goes
    // first.
    if (job.sinkError)
        return end(easy, job.sinkError);
    if (code != CURLE_OK) {
        long osError = 0, verifyResult = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
        curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
        return end(easy, mapFailure(code, osError, job.pinnedCertificate.has_value(), verifyResult, job.errorText));
    }
    const int status = job.response.status;
    // The HTTP status itself becomes the error code: a 404 gives 404. A 3xx that is not followed
    // ends here too.
    if (status < 200 || status > 299)
        return end(easy, {status, "HTTP status " + std::to_string(status)});
    // libcurl passes on the raw bytes, so a compressed stream cut short can still end with
    // CURLE_OK.
    if (job.inflater && !job.inflater->isWhole())
        return end(easy, {ErrorCode::kCannotDecodeRawData, "the compressed answer ends early"});
    end(easy, {});
}

bool NetworkThread::followRedirect(Job& job)
{
    char* target = nullptr;
    // libcurl resolves a relative Location against the current address. The text belongs to the
    // easy handle, so Url::parse() copies it before the handle is configured again.
    curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &target);
    const auto from = Url::parse(job.request.url);
    const auto to = target ? Url::parse(target) : std::nullopt;
    if (!to || (to->scheme() != "http" && to->scheme() != "https")) {
        job.sinkError = {ErrorCode::kUnsupportedUrl, "redirect to an unsupported address"};
        return false;
    }
    // Counted before the test, so exactly kMaxRedirects hops are followed and the next one is
    // refused.
    if (++job.redirects > foundation::limits::kMaxRedirects) {
        job.sinkError = {ErrorCode::kHttpTooManyRedirects, "too many redirects"};
        return false;
    }
    Request& request = job.request;
    // Going from http to https on the same host changes the origin and drops the hook's headers
    // too. An old address that cannot be parsed counts as another origin.
    if (!from || !from->sameOrigin(*to))
        for (const auto& name : job.hookHeaders)
            request.headers.remove(name);
    const int status = job.response.status;
    // A POST answered with 301, 302 or 303 goes on as a GET without a body. 307 and 308 repeat
    // method and body, and a PUT changes only on 303.
    const bool becomesGet = (status == 303 && request.method != "HEAD") ||
        ((status == 301 || status == 302) && request.method == "POST");
    if (becomesGet) {
        request.method = "GET";
        request.body.clear();
        request.headers.remove("Content-Type");
    }
    request.url = to->text();
    return true;
}

void NetworkThread::expireIdle()
{
    const double now = steadySeconds();
    std::vector<CURL*> expired;
    // The limit covers silence, not the whole duration, since each sign of activity restarts it. A
    // timeout of 0 or less sets no limit.
    for (const auto& [easy, job] : active_)
        if (job->request.timeout > 0 && now - job->lastActivity >= job->request.timeout)
            expired.push_back(easy);
    for (CURL* easy : expired)
        end(easy, {ErrorCode::kTimedOut, "the request timed out"});
}

int NetworkThread::pollMilliseconds()
{
    long curlWait = -1;
    curl_multi_timeout(multi_, &curlWait);
    // A negative value means that libcurl has no timer set.
    double wait = curlWait < 0 ? kMaxPollMilliseconds : std::min<double>(curlWait, kMaxPollMilliseconds);
    const double now = steadySeconds();
    // The added millisecond makes up for the cast to int: 250.4 ms left gives 251, just past the
    // deadline, where 250 would wake too early. A deadline already passed gives at least 0.
    for (const auto& [easy, job] : active_)
        if (job->request.timeout > 0)
            wait = std::min(wait, (job->lastActivity + job->request.timeout - now) * 1000.0 + 1.0);
    return std::max(0, static_cast<int>(wait));
}

void NetworkThread::end(CURL* easy, Error error)
{
    // The handle must be in active_. Extracting moves the map's reference into a local, so the job
    // lives until `deliver` has run.
    auto node = active_.extract(easy);
    auto job = node.mapped();
    curl_multi_remove_handle(multi_, easy);
    // A cancel that comes while the outcome is on its way wins over it, success included.
    if (job->cancelled && error.code != ErrorCode::kCancelled)
        error = {ErrorCode::kCancelled, "cancelled"};
    char* effective = nullptr;
    // This text belongs to the easy handle as well, so it is copied before release() may close
    // that handle.
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        job->response.url = effective;
    release(*job);
    Response response = std::move(job->response);
    // The sink finishes for silent jobs too, and it may replace the error.
    response.error = job->sink->finish(response, std::move(error));
    if (job->silent || !job->deliver)
        return;
    std::exchange(job->deliver, nullptr)(std::move(response));
}

void NetworkThread::release(Job& job)
{
    // configure() resets a kept handle's options before its next job.
    if (idle_.size() < kMaxIdleHandles)
        idle_.push_back(job.easy);
    else
        curl_easy_cleanup(job.easy);
    // A null handle tells takeCommands() that the job is no longer with libcurl.
    job.easy = nullptr;
    curl_slist_free_all(job.headerList);
    job.headerList = nullptr;
}

} // namespace net::detail
