#pragma once

// The chat service's open-platform client, as a stand-in: the application registers with its
// application key, asks whether the chat application is installed and supports the interface,
// sends web-page messages to a chat or to the timeline, and hands back the URLs through which
// the chat application returns to it with the result of a send.
//
// Installed and supported answer what tests set (both YES at first). A send is recorded with
// its message and scene; it is sent (YES) only after registration, with the chat application
// installed and supported.
//
// The hand-back takes only URLs of the client's own scheme, which is made from the registered
// key ("<key in lower case>://sendresult?errCode=<code>", see handBackUrl). Any other URL, and
// one of the own scheme that carries no result code, answers NO and delivers nothing, so another
// application cannot fake a result. A URL that is taken answers YES and delivers a response with
// its code to the receiver on the main run loop, when the receiver is still alive then.
//
// The application key is kept only in the records; the client never writes it to any output
// (log, console or file). Main thread only.
#include "platform/foundation/values/Bytes.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

enum class ShareScene : int { Chat = 0, Timeline = 1 };

struct WebPageMessage {
    std::string title;
    std::string description;
    // The thumbnail as an image object, or as encoded picture bytes (thumbnailData, JPEG or
    // PNG); either may be left empty.
    graphics::Image thumbnail;
    std::string webpageUrl;
    foundation::Bytes thumbnailData;
};

// One call of sendWebPage and its answer.
struct ShareSend {
    WebPageMessage message;
    ShareScene scene = ShareScene::Chat;
    bool sent = false;
};

// The result of a send as the chat application returns it: 0 success, -1 wrong kind, -2
// cancelled by the user, -3 failed, -5 not supported (other codes may come too).
struct ShareResponse {
    int errCode = 0;
};

// Receives the responses of the hand-back. Members have no-op defaults.
class ShareResponseReceiver {
public:
    virtual ~ShareResponseReceiver() = default;
    virtual void onResponse(const ShareResponse&) { }
};

class ShareClient {
public:
    static ShareClient& shared();

    // YES when the key gives a usable scheme (a letter, then letters, digits, "+", "-", ".").
    bool registerApp(std::string appKey);
    bool isInstalled() const { return installed_; }
    bool isApiSupported() const { return apiSupported_; }
    bool sendWebPage(WebPageMessage message, ShareScene scene);
    bool handleOpenURL(std::string_view url, std::weak_ptr<ShareResponseReceiver> receiver);

    // The side of tests and the demo run.
    void setInstalled(bool installed) { installed_ = installed; }
    void setApiSupported(bool supported) { apiSupported_ = supported; }
    // The URL by which the chat application returns a result; empty before registration.
    std::string handBackUrl(int errCode) const;
    const std::vector<std::string>& registrations() const { return registrations_; }
    const std::vector<ShareSend>& sends() const { return sends_; }
    // Forgets registration, answers and records; drops pending deliveries.
    void reset();

private:
    ShareClient() = default;

    std::string scheme_; // empty until a registration gives one
    bool installed_ = true;
    bool apiSupported_ = true;
    std::vector<std::string> registrations_;
    std::vector<ShareSend> sends_;
    std::uint64_t generation_ = 0;
};

} // namespace outside
