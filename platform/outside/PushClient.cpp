/*
 * Records each call in one ordered list and answers only the binding, through a task posted to the
 * main run loop. That task carries the answer as it stood when bindChannel ran, so a later
 * setBindResult changes later bindings alone. It also carries the generation number of that
 * moment; reset raises the number, which turns completions still waiting into no-ops.
 */
#include "platform/outside/PushClient.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

namespace outside {

PushClient& PushClient::shared()
{
    static PushClient client;
    return client;
}

void PushClient::registerChannel(foundation::Json launchOptions, std::string apiKey, PushMode pushMode,
    std::optional<std::string> firstAction, std::optional<std::string> secondAction,
    std::optional<std::string> category, bool useBehaviorTextInput, bool isDebug)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back(ChannelRegistration{std::move(launchOptions), std::move(apiKey), pushMode,
        std::move(firstAction), std::move(secondAction), std::move(category), useBehaviorTextInput, isDebug});
}

void PushClient::registerDeviceToken(foundation::Bytes deviceToken)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back(DeviceTokenRegistration{std::move(deviceToken)});
}

void PushClient::bindChannel(BindCompletion completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back(ChannelBinding{});
    // The binding is already recorded here, so a call without a completion still shows in calls()
    // but posts nothing.
    if (!completion)
        return;
    foundation::RunLoop::main().post(
        [this, generation = generation_, completion = std::move(completion), result = bindResult_, error = bindError_] {
            // Bound at generation 0 and reset once before the loop runs, 0 meets 1 and the
            // completion is skipped.
            if (generation == generation_)
                completion(result, error);
        });
}

void PushClient::handleNotification(foundation::Json userInfo)
{
    LUMO_ASSERT_MAIN_THREAD();
    calls_.push_back(NotificationHandOver{std::move(userInfo)});
}

void PushClient::setBindResult(foundation::Json result, ServiceError error)
{
    bindResult_ = std::move(result);
    bindError_ = std::move(error);
}

void PushClient::reset()
{
    calls_.clear();
    userId_.reset();
    channelId_.reset();
    appId_.reset();
    bindResult_ = foundation::Json::object();
    bindError_ = {};
    ++generation_;
}

} // namespace outside
