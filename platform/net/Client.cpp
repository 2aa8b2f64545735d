#include "platform/net/Client.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/net/ResponseReader.h"
#include "platform/net/Url.h"
#include "platform/net/internal/ClientAccess.h"
#include "platform/net/internal/NetworkThread.h"

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>

namespace net {
namespace {

// The largest JSON answer read on the network thread itself (a few hundred microseconds).
constexpr std::size_t kDecodeInPlaceBytes = 64 * 1024;

// The certificate in the file (PEM or DER) written as PEM, or nullopt.
std::optional<std::string> readCertificate(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BIO* input = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr);
    BIO_free(input);
    if (!certificate) {
        const auto* der = reinterpret_cast<const unsigned char*>(bytes.data());
        certificate = d2i_X509(nullptr, &der, static_cast<long>(bytes.size()));
    }
    if (!certificate)
        return std::nullopt;
    BIO* output = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(output, certificate);
    X509_free(certificate);
    char* data = nullptr;
    const long length = BIO_get_mem_data(output, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(output);
    return pem;
}

bool namesOrigin(const std::vector<std::string>& origins, const std::string& url)
{
    // An address written as the origin itself, then its path, query or end, names it without
    // being parsed.
    for (const auto& origin : origins)
        if (url.starts_with(origin) && (url.size() == origin.size() || std::string_view("/?#").find(url[origin.size()]) != std::string_view::npos))
            return true;
    const auto target = Url::parse(url);
    return target && std::find(origins.begin(), origins.end(), target->origin()) != origins.end();
}

// The name a request is counted under while it is on its way: its method and address without the
// query.
std::string activityName(const Request& request)
{
    return request.method + " " + request.url.substr(0, request.url.find('?'));
}

Response failed(const Request& request, Error error)
{
    Response response;
    response.url = request.url;
    response.error = std::move(error);
    return response;
}

} // namespace

Client& Client::shared()
{
    static Client* client = new Client(); // lives for the process; transfers may end at exit
    return *client;
}

Client::Client()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    thread_ = std::make_unique<detail::NetworkThread>([this](const std::string& host) { return pinFor(host); });
    // The client lives for the process, so the observer never outlives it.
    Reachability::shared().setConnectionLossObserver([this] { thread_->dropConnections(); });
}

Client::~Client() = default;

std::shared_ptr<Transfer> Client::send(Request request, Transfer::Completion completion)
{
    auto job = std::make_shared<detail::Job>();
    job->request = detail::ClientAccess::prepare(*this, std::move(request), &job->hookHeaders);
    auto transfer = std::make_shared<Transfer>(job->request, std::move(completion));
    transfer->job_ = job;
    // The request is on its way until its completion has run on the main loop (or was dropped).
    auto token = foundation::Activity::begin(foundation::Activity::Kind::Request, activityName(job->request));
    job->deliver = [transfer, token, decodes = job->request.decodesJson](Response response) {
        auto handBack = [transfer, token](Response answer) {
            foundation::RunLoop::main().post([transfer, token, answer = std::move(answer)]() mutable {
                transfer->complete(std::move(answer));
            });
        };
        if (!decodes) {
            handBack(std::move(response));
            return;
        }
        // A small answer is read here on the network thread: a hop to another thread would cost
        // more than the reading. A large one goes to the shared queue, so the transfers go on.
        if (response.body.size() <= kDecodeInPlaceBytes) {
            response.decoded = std::make_shared<std::optional<JsonReading>>(decodeJson(response.body));
            handBack(std::move(response));
            return;
        }
        foundation::DispatchQueue::global().async([handBack, response = std::move(response)]() mutable {
            response.decoded = std::make_shared<std::optional<JsonReading>>(decodeJson(response.body));
            handBack(std::move(response));
        });
    };
    detail::ClientAccess::run(*this, std::move(job));
    return transfer;
}

Response Client::sendAndWait(Request request)
{
    auto job = std::make_shared<detail::Job>();
    job->request = detail::ClientAccess::prepare(*this, std::move(request), &job->hookHeaders);
    auto answer = std::make_shared<std::promise<Response>>();
    auto future = answer->get_future();
    // The calling thread waits: it counts as this request until the answer is in.
    auto token = foundation::Activity::beginWaitedRequest(activityName(job->request));
    job->deliver = [answer, token](Response response) mutable {
        token.reset();
        answer->set_value(std::move(response));
    };
    detail::ClientAccess::run(*this, std::move(job));
    return future.get();
}

void Client::setHeaderHook(HeaderHook hook)
{
    std::vector<std::string> origins;
    for (const auto& origin : hook.origins)
        if (const auto named = Url::parse(origin))
            origins.push_back(named->origin());
    auto installed = std::make_shared<const InstalledHook>(InstalledHook{std::move(hook), std::move(origins)});
    std::lock_guard lock(mutex_);
    hook_ = std::move(installed);
}

void Client::removeHeaderHook()
{
    std::lock_guard lock(mutex_);
    hook_.reset();
}

void Client::setStandardHeaders(Headers headers)
{
    std::lock_guard lock(mutex_);
    standardHeaders_ = std::move(headers);
}

bool Client::pin(const std::string& host, const std::filesystem::path& certificateFile)
{
    auto pem = readCertificate(certificateFile);
    if (!pem)
        return false;
    std::lock_guard lock(mutex_);
    pins_[Headers::lowercased(host)] = std::move(*pem);
    return true;
}

void Client::unpin(const std::string& host)
{
    std::lock_guard lock(mutex_);
    pins_.erase(Headers::lowercased(host));
}

void Client::unpinAll()
{
    std::lock_guard lock(mutex_);
    pins_.clear();
}

std::optional<std::string> Client::pinFor(const std::string& host) const
{
    std::lock_guard lock(mutex_);
    const auto found = pins_.find(Headers::lowercased(host));
    return found == pins_.end() ? std::nullopt : std::optional(found->second);
}

namespace detail {

Request ClientAccess::prepare(const Client& client, Request request, std::vector<std::string>* hookHeaders)
{
    std::shared_ptr<const Client::InstalledHook> installed;
    {
        std::lock_guard lock(client.mutex_);
        for (const auto& [name, value] : client.standardHeaders_)
            if (!request.headers.has(name))
                request.headers.set(name, value);
        installed = client.hook_;
    }
    if (!request.takesHeaderHook || !installed || !installed->hook.headers
        || !namesOrigin(installed->origins, request.url))
        return request;
    for (const auto& [name, value] : installed->hook.headers()) {
        request.headers.set(name, value);
        if (hookHeaders)
            hookHeaders->push_back(name);
    }
    return request;
}

void ClientAccess::run(Client& client, std::shared_ptr<Job> job)
{
    if (Reachability::shared().simulatesNoConnection()) {
        const auto deliver = std::exchange(job->deliver, nullptr);
        deliver(failed(job->request, {ErrorCode::kNotConnectedToInternet, "not connected to the Internet"}));
        return;
    }
    client.thread_->start(std::move(job));
}

void ClientAccess::cancel(Client& client, const std::shared_ptr<Job>& job, bool silent)
{
    client.thread_->cancel(job, silent);
}

} // namespace detail
} // namespace net
