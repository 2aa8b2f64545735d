#include "api/LumoNetworkRequest.h"

#include "api/LumoAnswerEnvelope.h"
#include "api/LumoClientInfo.h"
#include "api/LumoTokenHeaderHook.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/Client.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/Request.h"
#include "platform/net/ResponseReader.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* kObjectStorageServer = "AliyunOSS";
constexpr long long kFirstExpiryCode = 101;
constexpr long long kLastExpiryCode = 199;

// The server address and the path with exactly one "/" between them.
std::string joinAddress(std::string_view base, std::string_view path)
{
    if (base.empty())
        return std::string(path);
    if (path.empty())
        return std::string(base);
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::string address;
    address.reserve(base.size() + 1 + path.size());
    address.append(base).append("/").append(path);
    return address;
}

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Whether the origin may carry the access token: HTTPS, or plain HTTP that never leaves the
// device (a service on the loopback address, as the demo's own).
bool carriesToken(const net::Url& url)
{
    if (url.scheme() == "https")
        return true;
    const auto& host = url.host();
    return url.scheme() == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1");
}

// Carries a web view's load over the HTTP client, so a page of the pinned origin passes the
// same pin check as the client's own requests. The load keeps the fields the web view gave it:
// the token goes on a navigation to the service, as the web views' header hook puts it there,
// never on a resource any page asks for. Redirects come back to the web view, which follows
// them itself: none of the load's fields goes to an origin the page did not ask for.
void carryWebLoad(kit::WebTransportRequest load, std::function<void(kit::WebTransportAnswer)> done)
{
    net::Request request;
    request.method = std::move(load.method);
    request.url = std::move(load.url);
    for (auto& [name, value] : load.headerFields)
        request.headers.add(std::move(name), std::move(value));
    request.body = std::move(load.body);
    request.followRedirects = false;
    request.takesHeaderHook = false;
    net::Client::shared().send(std::move(request), [done = std::move(done)](const net::Response& response) {
        kit::WebTransportAnswer answer;
        if (response.status > 0) {
            answer.status = response.status;
            answer.headerFields = response.headers.fields();
            answer.body = response.body;
        } else {
            answer.error = kit::WebError{response.error.code, kit::kURLErrorDomain, response.error.message, response.url};
        }
        done(std::move(answer));
    });
}

net::Response failedBeforeSending(const std::string& address, net::Error error)
{
    net::Response response;
    response.url = address;
    response.error = std::move(error);
    return response;
}

} // namespace

// One request as its caller made it: what kind it was and where its outcome goes.
struct LumoNetworkRequest::Call {
    enum class Kind { Get, Post, Upload };
    Kind kind = Kind::Get;
    // An upload straight to another host (the object storage), not to the service.
    bool direct = false;
    Success success;
    Failure failure;
    std::shared_ptr<LumoTransfer> transfer = std::make_shared<LumoTransfer>();
};

// The service as the configuration names it: the address every path goes under, its origins
// and whether its HTTPS origin may be trusted. When the configured addresses change, sync()
// takes them up once: the token hook and the reachability probe follow the new origins, and the
// HTTPS host is pinned to the shipped certificate, read then and only then. A certificate that
// cannot be read is remembered as a refusal until the addresses change again.
class LumoNetworkRequest::ServiceOrigins {
public:
    using Origins = std::shared_ptr<const std::vector<std::string>>;
    struct Snapshot {
        std::string serverAddress;
        Origins origins;
        // The HTTPS origin when its certificate could not be pinned.
        std::string refusedOrigin;

        bool contains(const net::Url& url) const
        {
            return origins && std::find(origins->begin(), origins->end(), url.origin()) != origins->end();
        }
        bool refuses(const net::Url& url) const { return !refusedOrigin.empty() && url.origin() == refusedOrigin; }
    };

    // Any thread.
    Snapshot sync()
    {
        const auto local = LumoConfig::sharedConfig().localConfig();
        const auto server = local ? local->localServerConfig : nullptr;
        if (!server)
            return {};
        std::lock_guard lock(mutex_);
        if (!origins_ || server->serverAddressHTTP.str() != http_ || server->serverAddressHTTPS.str() != https_)
            takeUp(server->serverAddressHTTP.str(), server->serverAddressHTTPS.str());
        return {server->serverAddress.str(), origins_, refusedOrigin_};
    }

private:
    void takeUp(std::string http, std::string https)
    {
        http_ = std::move(http);
        https_ = std::move(https);
        auto& client = net::Client::shared();
        if (!pinnedHost_.empty())
            client.unpin(pinnedHost_);
        pinnedHost_.clear();
        refusedOrigin_.clear();

        auto origins = std::make_shared<std::vector<std::string>>();
        std::vector<std::string> tokenOrigins;
        std::string probeHost;
        for (const auto* address : {&https_, &http_}) {
            const auto url = net::Url::parse(*address);
            if (!url)
                continue;
            origins->push_back(url->origin());
            if (carriesToken(*url))
                tokenOrigins.push_back(url->origin());
            if (probeHost.empty())
                probeHost = url->host();
        }
        // The token never crosses the network in the clear: a configuration without an HTTPS
        // address signs nothing in, and says so.
        if (tokenOrigins.empty() && !origins->empty())
            std::fprintf(stderr, "lumo-client: the configuration names no https service address; "
                                 "the access token is not sent to %s\n",
                origins->front().c_str());
        std::string pinnedOrigin;
        if (const auto secure = net::Url::parse(https_); secure && secure->scheme() == "https") {
            const auto certificate = foundation::AppFolders::resources() / kCertificateResource;
            if (client.pin(secure->host(), certificate)) {
                pinnedHost_ = secure->host();
                pinnedOrigin = secure->origin();
            } else {
                refusedOrigin_ = secure->origin();
            }
        }
        // The web views' pages of the pinned origin come through the client too, never over
        // the engine's own connections, which trust the system's authorities.
        if (!pinnedOrigin.empty())
            kit::WebView::setTransport({{pinnedOrigin}, carryWebLoad});
        else
            kit::WebView::removeTransport();
        // An HTTPS origin that cannot be pinned gets no token on any road (web views, the
        // client's own requests), not only none through the core.
        std::erase(tokenOrigins, refusedOrigin_);
        LumoTokenHeaderHook::install(std::move(tokenOrigins));
        if (!probeHost.empty())
            net::Reachability::shared().setProbeHost(probeHost);
        origins_ = std::move(origins);
    }

    std::mutex mutex_;
    std::string http_;
    std::string https_;
    std::string pinnedHost_;
    std::string refusedOrigin_;
    Origins origins_;
};

namespace {

// The two standard headers of the HTTP client follow the client's facts (and the screen's scale).
void syncStandardHeaders()
{
    static std::mutex mutex;
    static auto* installed = new std::optional<LumoClientInfo::Headers>();
    const auto headers = LumoClientInfo::currentHeaders();
    std::lock_guard lock(mutex);
    if (*installed && (*installed)->userAgent == headers.userAgent
        && (*installed)->acceptLanguage == headers.acceptLanguage)
        return;
    net::Headers standard;
    standard.set("User-Agent", headers.userAgent);
    standard.set("Accept-Language", headers.acceptLanguage);
    net::Client::shared().setStandardHeaders(std::move(standard));
    kit::WebView::setStandardHeaders({{"User-Agent", headers.userAgent}, {"Accept-Language", headers.acceptLanguage}});
    *installed = headers;
}

} // namespace

LumoNetworkRequest::LumoNetworkRequest()
    : origins_(std::make_unique<ServiceOrigins>())
{
}

LumoNetworkRequest::~LumoNetworkRequest() = default;

LumoNetworkRequest& LumoNetworkRequest::networkManager()
{
    static foundation::Once once;
    static std::shared_ptr<LumoNetworkRequest>* shared = nullptr; // lives for the process, as transfers may
    once([] {
        shared = new std::shared_ptr<LumoNetworkRequest>(new LumoNetworkRequest());
        // From now on every request of the HTTP client carries the standard headers, and the
        // service's own requests the token.
        syncStandardHeaders();
        (*shared)->origins_->sync();
    });
    return **shared;
}

void LumoNetworkRequest::followConfiguration() { origins_->sync(); }

LumoNetworkRequest::Transfer LumoNetworkRequest::getDataWithPath(
    std::string_view path, const foundation::Json& params, Success success, Failure failure)
{
    const auto service = origins_->sync();
    auto request = net::Request::get(net::appendQuery(joinAddress(service.serverAddress, path), &params));
    request.timeout = timeoutInterval();
    return send(std::move(request), {Call::Kind::Get, false, std::move(success), std::move(failure)});
}

LumoNetworkRequest::Transfer LumoNetworkRequest::postDataWithPath(
    std::string_view path, const foundation::Json& params, Success success, Failure failure)
{
    return postDataWithPath(path, params, true, std::move(success), std::move(failure));
}

LumoNetworkRequest::Transfer LumoNetworkRequest::postDataWithPath(
    std::string_view path, const foundation::Json& params, bool isJsonSerializer, Success success, Failure failure)
{
    const auto service = origins_->sync();
    return postDataWithPath(joinAddress(service.serverAddress, path), params, nullptr, isJsonSerializer,
        std::move(success), std::move(failure));
}

LumoNetworkRequest::Transfer LumoNetworkRequest::postImageWithPath(std::string_view path,
    const foundation::Json& params, const graphics::Image& image, Success success, Failure failure)
{
    return postDataWithPath(path, params, image, "png", true, std::move(success), std::move(failure));
}

LumoNetworkRequest::Transfer LumoNetworkRequest::postDataWithPath(std::string_view path,
    const foundation::Json& params, const graphics::Image& image, std::string_view imageFileName,
    bool isJsonSerializer, Success success, Failure failure)
{
    const auto service = origins_->sync();
    std::shared_ptr<const LumoUploadFileInfo> file;
    if (!image.isNull()) {
        auto data = std::make_shared<const foundation::Bytes>(
            LumoCommonMethod::compressedImageDataWithImage(image, kImageMaxBytes));
        file = std::make_shared<const LumoUploadFileInfo>(
            std::move(data), std::string(imageFileName), LumoUploadFileInfo::Png);
    }
    return postDataWithPath(joinAddress(service.serverAddress, path), params, std::move(file), isJsonSerializer,
        std::move(success), std::move(failure));
}

LumoNetworkRequest::Transfer LumoNetworkRequest::postDataWithPath(std::string_view address,
    const foundation::Json& params, std::shared_ptr<const LumoUploadFileInfo> uploadFileInfo, bool isJsonSerializer,
    Success success, Failure failure)
{
    Call call{Call::Kind::Post, false, std::move(success), std::move(failure)};
    net::Request request;
    request.method = "POST";
    request.url = std::string(address);
    if (uploadFileInfo) {
        const auto service = origins_->sync();
        const auto target = net::Url::parse(address);
        call.kind = Call::Kind::Upload;
        call.direct = target && !service.contains(*target);
        net::MultipartForm form;
        form.addFields(params);
        const auto& bytes = uploadFileInfo->fileData();
        form.addFile("file", uploadFileInfo->fileName(), uploadFileInfo->mimeTypeName(),
            bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
        request.setBody(form.body());
    } else {
        request.timeout = timeoutInterval();
        if (!isJsonSerializer)
            request.setBody(net::Body::form(params));
        else if (!params.is_null())
            request.setBody(net::Body::json(params));
    }
    return send(std::move(request), std::move(call));
}

LumoNetworkRequest::Transfer LumoNetworkRequest::failWithoutSending(net::Error error, Failure failure)
{
    Call call{Call::Kind::Get, false, nullptr, std::move(failure)};
    auto transfer = call.transfer;
    foundation::RunLoop::main().post([this, call = std::move(call), error = std::move(error)] {
        if (call.transfer->finish() && call.failure)
            call.failure(error, networkState() != net::NetworkStatus::NotReachable);
    });
    return transfer;
}

LumoNetworkRequest::Transfer LumoNetworkRequest::send(net::Request request, Call call)
{
    syncStandardHeaders();
    // Answers are JSON: decoded off the main thread, and no longer than the main thread can take.
    request.decodesJson = true;
    request.maxBodyBytes = foundation::limits::kMaxJsonAnswerBytes;
    auto transfer = call.transfer;
    // The service's HTTPS origin whose certificate could not be pinned is refused, not trusted.
    if (hasPrefix(request.url, "https")) {
        const auto service = origins_->sync();
        if (const auto target = net::Url::parse(request.url); target && service.refuses(*target)) {
            completeSoon(std::move(call),
                failedBeforeSending(request.url,
                    {net::ErrorCode::kUserCancelledAuthentication, "the service's certificate is not shipped"}));
            return transfer;
        }
    }
    transfer->attach(net::Client::shared().send(std::move(request),
        [this, call = std::move(call)](const net::Response& response) { complete(call, response); }));
    return transfer;
}

void LumoNetworkRequest::completeSoon(Call call, net::Response response)
{
    foundation::RunLoop::main().post(
        [this, call = std::move(call), response = std::move(response)] { complete(call, response); });
}

void LumoNetworkRequest::complete(const Call& call, const net::Response& response)
{
    // A cancelled request ends here, quietly.
    if (!call.transfer->finish())
        return;
    // A direct upload to the object storage answers 200 with its own server name and no JSON.
    if (call.direct && response.status == 200 && response.headers.value("Server") == kObjectStorageServer
        && call.success) {
        call.success(foundation::Json{{"sever", kObjectStorageServer}, {"stateCode", response.status}});
        return;
    }
    if (response.error) {
        handleFailure(call, response.error, response);
        return;
    }
    readAnswer(call, response);
}

void LumoNetworkRequest::readAnswer(const Call& call, const net::Response& response)
{
    const bool isGet = call.kind == Call::Kind::Get;
    auto envelope = LumoAnswerEnvelope::read(
        response, isGet ? LumoAnswerEnvelope::Method::Get : LumoAnswerEnvelope::Method::Post);
    switch (envelope.outcome) {
    case LumoAnswerEnvelope::Outcome::Unreadable:
        // A bad GET answer is reported as such; a bad POST answer fails like a failed transfer.
        if (!isGet)
            handleFailure(call, std::move(envelope.error), response);
        else if (call.failure)
            call.failure(envelope.error, networkState() != net::NetworkStatus::NotReachable);
        return;
    case LumoAnswerEnvelope::Outcome::Accepted:
        if (call.success)
            call.success(envelope.answer);
        return;
    case LumoAnswerEnvelope::Outcome::Refused:
        LumoCommonMethod::alertDisappearMessage(envelope.message);
        if (call.failure)
            call.failure(net::Error::none(), networkState() != net::NetworkStatus::NotReachable);
        if (envelope.organisationMissing)
            LumoConfig::sharedConfig().setAppCode("");
        return;
    }
}

void LumoNetworkRequest::handleFailure(const Call& call, net::Error error, const net::Response& response)
{
    LUMO_ASSERT_MAIN_THREAD();
    const bool reachable = networkState() != net::NetworkStatus::NotReachable;
    if (error.code == net::ErrorCode::kTimedOut) {
        LumoCommonMethod::alertDisappearMessage(kTimeoutMessage);
    } else if (response.status == 401) {
        auto body = net::takeJson(response);
        if (body.error)
            error = body.error;
        const foundation::Json content = body.value ? std::move(*body.value) : foundation::Json();
        const foundation::JsonReader reader(content);
        const long long code = reader["code"].integerValue();
        if (code >= kFirstExpiryCode && code <= kLastExpiryCode && !isFailure_) {
            isFailure_ = true;
            LumoCommonMethod::showAlertViewWithMessage(reader["msg"].stringValue(), shared_from_this());
        }
    } else if (response.status == 503) {
        LumoCommonMethod::alertDisappearMessage(kRestartingMessage);
    } else {
        LumoCommonMethod::alertDisappearMessage(kCheckNetworkMessage);
    }
    if (call.failure)
        call.failure(error, reachable);
}

void LumoNetworkRequest::alertClickedButton(kit::AlertController&, long)
{
    if (backToEnterpriseView_)
        backToEnterpriseView_();
}

bool LumoNetworkRequest::isFailure() const
{
    LUMO_ASSERT_MAIN_THREAD();
    return isFailure_;
}

void LumoNetworkRequest::setIsFailure(bool failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    isFailure_ = failure;
}

LumoNetworkRequest::Transfer LumoNetworkRequest::operation() const
{
    std::lock_guard lock(mutex_);
    return operation_;
}

void LumoNetworkRequest::setOperation(Transfer transfer)
{
    Transfer previous;
    {
        std::lock_guard lock(mutex_);
        previous = std::exchange(operation_, std::move(transfer));
    }
    // The previous transfer, possibly the last reference, goes outside the lock.
}

net::NetworkStatus LumoNetworkRequest::networkState() const { return net::Reachability::shared().status(); }

void LumoNetworkRequest::setBackToEnterpriseView(std::function<void()> logout)
{
    backToEnterpriseView_ = std::move(logout);
}

double LumoNetworkRequest::timeoutInterval() const
{
    std::lock_guard lock(mutex_);
    return timeoutInterval_;
}

void LumoNetworkRequest::setTimeoutInterval(double seconds)
{
    std::lock_guard lock(mutex_);
    timeoutInterval_ = seconds;
}
