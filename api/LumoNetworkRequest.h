#pragma once

// The one road to the learning service. The shared instance turns a relative path and a
// parameter dictionary into a request against the configured server address, sends it through
// the HTTP client, reads the answer's envelope, shows the standard message of every failure,
// handles an expired session, and ends in at most one call of one of the caller's callbacks.
//
// What it guarantees:
// - Both callbacks, the messages and the session-expiry alert run on the main thread; the
//   request operations may be called from any thread and only build and hand over the request.
//   Each returns the request's LumoTransfer: once it is cancelled nothing more happens.
// - The address is the server address and the path joined by exactly one "/", read anew for
//   every request. When the configured addresses change, the service's origins are taken up
//   once: the token header, the reachability probe and the pin follow them. HTTPS requests to
//   the service's own origin are pinned to the shipped certificate (chain and host name), read
//   once per change of address; a refusal, or a certificate that cannot be read, fails like any
//   other failed transfer, and nothing ever falls back to plain HTTP. Other hosts get the
//   system's normal validation. The web views' loads of the pinned origin (pages, their
//   resources, form posts) go through the HTTP client too, so they pass the same pin check; the
//   web engine's own connections never reach that origin.
// - The access token goes to the HTTPS origin only, or to a plain-HTTP one on the loopback
//   address (a service on the device itself). A configuration with no such address sends no
//   token and says so on the standard error when it is taken up (at launch).
// - "User-Agent" and "Accept-Language" are the HTTP client's standard headers, so every request
//   of the client carries them, downloads and images included.
// - An answer with `flag` false shows its `msg` and calls failure with no error; an answer
//   without `flag` is a success whatever it holds. "ORG_NOT_EXIST" empties the application code.
// - The session-expiry alert (HTTP 401 with `code` 101 to 199) shows once until logout.
// - A failure reports the network as unreachable only when it really is, so offline copies are
//   used only then (an answer that is not JSON is a bad answer, not a missing network).
#include "api/LumoTransfer.h"
#include "api/LumoUploadFileInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Image.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/net/Error.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace net {
struct Request;
struct Response;
} // namespace net

class LumoNetworkRequest : public kit::AlertDelegate, public std::enable_shared_from_this<LumoNetworkRequest> {
public:
    // Takes the decoded answer: as a rule the envelope, with the payload under `result`; null
    // when the answer had no body.
    using Success = std::function<void(const foundation::Json& answer)>;
    // Takes the error (no error, code 0, when the server refused with `flag` false) and whether
    // the network is reachable.
    using Failure = std::function<void(const net::Error& error, bool reachable)>;
    // What every request operation returns.
    using Transfer = std::shared_ptr<LumoTransfer>;

    static constexpr double kTimeoutInterval = 40;
    // Uploaded images are re-encoded as JPEG within this many bytes.
    static constexpr std::size_t kImageMaxBytes = 204800;
    static constexpr const char* kTimeoutMessage = "网络请求超时";
    static constexpr const char* kRestartingMessage = "服务器正在重启";
    static constexpr const char* kCheckNetworkMessage = "请检查网络，稍候再试！";
    // The resource the service's certificate is shipped in.
    static constexpr const char* kCertificateResource = "https.cer";

    // The shared instance, made on first use (any thread).
    static LumoNetworkRequest& networkManager();
    // Takes up the configured service addresses now when they changed (the token's origins, the
    // pin, the reachability probe), for the requests of the client made outside the core. Any
    // thread.
    void followConfiguration();

    // GET; the parameters in the query string. A null dictionary adds no query, an empty one "?".
    Transfer getDataWithPath(std::string_view path, const foundation::Json& params, Success success, Failure failure);
    // POST with a JSON body.
    Transfer postDataWithPath(std::string_view path, const foundation::Json& params, Success success, Failure failure);
    // POST with a JSON body (true) or a form body (false).
    Transfer postDataWithPath(
        std::string_view path, const foundation::Json& params, bool isJsonSerializer, Success success, Failure failure);
    // Image upload with the file name "png".
    Transfer postImageWithPath(std::string_view path, const foundation::Json& params, const graphics::Image& image,
        Success success, Failure failure);
    // Multipart POST to the server address and path; a null image sends a plain POST instead.
    Transfer postDataWithPath(std::string_view path, const foundation::Json& params, const graphics::Image& image,
        std::string_view imageFileName, bool isJsonSerializer, Success success, Failure failure);
    // POST to an absolute address: multipart with the file as the part "file" when one is given,
    // else a plain POST with a JSON or form body.
    Transfer postDataWithPath(std::string_view address, const foundation::Json& params,
        std::shared_ptr<const LumoUploadFileInfo> uploadFileInfo, bool isJsonSerializer, Success success,
        Failure failure);

    // Fails without sending: failure is called on the main thread, soon, with the error and the
    // reachability then, and no message is shown (a request that cannot be made).
    Transfer failWithoutSending(net::Error error, Failure failure);

    // The session-expiry latch: set when the alert shows, cleared by logout. Main thread.
    bool isFailure() const;
    void setIsFailure(bool failure);

    // A slot for a request a caller wants kept with the core; the core itself neither fills nor
    // reads it. Setting it neither cancels nor finishes the transfer it held. Any thread.
    Transfer operation() const;
    void setOperation(Transfer transfer);

    // The network status now, never cached.
    net::NetworkStatus networkState() const;

    // The logout that the session-expiry alert's button runs (back to the entrance page, which
    // also clears the latch). Installed by the application shell.
    void setBackToEnterpriseView(std::function<void()> logout);

    // The idle time-out of requests without a file (40 s; tests shorten it).
    double timeoutInterval() const;
    void setTimeoutInterval(double seconds);

    LumoNetworkRequest(const LumoNetworkRequest&) = delete;
    LumoNetworkRequest& operator=(const LumoNetworkRequest&) = delete;
    ~LumoNetworkRequest() override;

private:
    struct Call;
    class ServiceOrigins;

    LumoNetworkRequest();

    Transfer send(net::Request request, Call call);
    void complete(const Call& call, const net::Response& response);
    // Completes the call on the main thread, soon, with a transfer that never went out.
    void completeSoon(Call call, net::Response response);
    // requestSuccessWithOperation:...: reads a transfer that went through.
    void readAnswer(const Call& call, const net::Response& response);
    // requestFailureWithOperation:...: the message of a failed transfer, then failure.
    void handleFailure(const Call& call, net::Error error, const net::Response& response);
    void alertClickedButton(kit::AlertController& alert, long index) override;

    std::unique_ptr<ServiceOrigins> origins_;
    mutable std::mutex mutex_;
    double timeoutInterval_ = kTimeoutInterval;
    std::function<void()> backToEnterpriseView_;
    bool isFailure_ = false;
    Transfer operation_;
};
