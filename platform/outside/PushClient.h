#pragma once

// The push service's client, as a stand-in: the application registers its push channel at
// launch, hands over the device token the platform gives it, binds the channel, hands over every
// remote notification it receives, and reads the user, channel and application ids that the
// service assigned, to report them to its own server.
//
// Nothing is sent anywhere. Every call is recorded in order with its arguments; the binding's
// answer and the three ids are set by tests (or the demo run). The ids are absent until set.
// The binding completion is called on the main run loop, never inside bindChannel, and not at
// all when the client is reset before it runs.
//
// The push key and the ids are kept only in the records; the client never writes them to any
// output (log, console or file). Main thread only.
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Json.h"
#include "platform/outside/ServiceError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace outside {

enum class PushMode : int { Development = 0, Production = 1 };

// One call of registerChannel with its arguments.
struct ChannelRegistration {
    foundation::Json launchOptions;
    std::string apiKey;
    PushMode pushMode = PushMode::Development;
    std::optional<std::string> firstAction;
    std::optional<std::string> secondAction;
    std::optional<std::string> category;
    bool useBehaviorTextInput = false;
    bool isDebug = false;
};

struct DeviceTokenRegistration {
    foundation::Bytes deviceToken;
};

struct ChannelBinding { };

struct NotificationHandOver {
    foundation::Json userInfo;
};

using PushCall = std::variant<ChannelRegistration, DeviceTokenRegistration, ChannelBinding, NotificationHandOver>;

class PushClient {
public:
    using BindCompletion = std::function<void(const foundation::Json& result, const ServiceError& error)>;

    static PushClient& shared();

    // Actions and category are identifiers; absent means none.
    void registerChannel(foundation::Json launchOptions, std::string apiKey, PushMode pushMode,
        std::optional<std::string> firstAction, std::optional<std::string> secondAction,
        std::optional<std::string> category, bool useBehaviorTextInput, bool isDebug);
    void registerDeviceToken(foundation::Bytes deviceToken);
    // The completion, when given, gets the binding answer set by setBindResult.
    void bindChannel(BindCompletion completion);
    void handleNotification(foundation::Json userInfo);

    const std::optional<std::string>& userId() const { return userId_; }
    const std::optional<std::string>& channelId() const { return channelId_; }
    const std::optional<std::string>& appId() const { return appId_; }

    // The side of tests and the demo run.
    void setUserId(std::optional<std::string> id) { userId_ = std::move(id); }
    void setChannelId(std::optional<std::string> id) { channelId_ = std::move(id); }
    void setAppId(std::optional<std::string> id) { appId_ = std::move(id); }
    // The answer of later bindings; at first an empty object and no error.
    void setBindResult(foundation::Json result, ServiceError error = {});

    const std::vector<PushCall>& calls() const { return calls_; }
    // The recorded calls of one kind, in order.
    template <typename Call> std::vector<Call> callsOf() const
    {
        std::vector<Call> found;
        for (const auto& call : calls_)
            if (const auto* match = std::get_if<Call>(&call))
                found.push_back(*match);
        return found;
    }

    // Forgets the calls, the ids and the binding answer; drops pending completions.
    void reset();

private:
    PushClient() = default;

    std::vector<PushCall> calls_;
    std::optional<std::string> userId_, channelId_, appId_;
    foundation::Json bindResult_ = foundation::Json::object();
    ServiceError bindError_;
    std::uint64_t generation_ = 0;
};

} // namespace outside
