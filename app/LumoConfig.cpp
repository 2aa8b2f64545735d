/*
 * Keeps the process-wide configuration: both server configurations are fetched here, held in
 * memory and archived for use offline. The first page has to come first, since its service code is
 * what the module configuration is requested with. The function queries are then answered from the
 * module configuration. Fresh and archived replies are parsed in the same way, but the two
 * requests treat a missing archive differently.
 */
#include "app/LumoConfig.h"

#include "app/LumoShellHooks.h"

#include "api/LumoSharedRequestForConfig.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/JsonModel.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Terminator.h"

namespace {

// An empty std::function throws when called, so callers may pass none only because of this test.
void call(const LumoConfig::Callback& callback)
{
    if (callback)
        callback();
}

// Stores the whole reply, not just its result, so archived replies go through resultOf exactly as
// fresh ones do.
void archive(const foundation::Json& reply, std::string_view key)
{
    LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(reply), key);
}

// The archived reply; nothing when none is stored.
std::optional<foundation::Json> archived(std::string_view key)
{
    const auto value = LumoUserDefaults::unArchiveObjectForKey(key);
    if (value.isNothing())
        return std::nullopt;
    return foundation::JsonModel::toPlainJson(value);
}

// The reference may point into the reply, so the reply must outlive its use.
const foundation::Json& resultOf(const foundation::Json& reply)
{
    return foundation::JsonReader(reply)["result"].json();
}

} // namespace

LumoConfig::LumoConfig()
    : localConfig_(std::make_shared<LumoLocalConfig>())
{
    installLocalConfigHook();
}

// The provider reads the field at call time and captures this bare, which holds because the shared
// object is never destroyed.
void LumoConfig::installLocalConfigHook()
{
    // The layers below reach the shipped configuration through the shell's hook.
    LumoShellHooks::setLocalConfigProvider([this] { return localConfig(); });
}

LumoConfig& LumoConfig::sharedConfig()
{
    static foundation::Once once;
    static std::shared_ptr<LumoConfig>* shared = nullptr; // read by requests until the process ends
    // The constructor is private, so std::make_shared cannot reach it; being owned by a shared_ptr
    // is what makes shared_from_this work.
    once([] { shared = new std::shared_ptr<LumoConfig>(new LumoConfig()); });
    return **shared;
}

std::shared_ptr<LumoLocalConfig> LumoConfig::localConfig() const
{
    std::lock_guard lock(localMutex_);
    return localConfig_;
}

void LumoConfig::setLocalConfig(std::shared_ptr<LumoLocalConfig> config)
{
    {
        std::lock_guard lock(localMutex_);
        localConfig_ = std::move(config);
    }
    installLocalConfigHook();
}

foundation::Text LumoConfig::appCode()
{
    // An empty stored code is not cached, so it reads as absent and the store is asked again next
    // time. A code set to "" is cached and does not get here.
    if (appCode_.isNothing()) {
        auto stored = LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode);
        if (!stored.empty())
            appCode_ = std::move(stored);
    }
    return appCode_;
}

void LumoConfig::setAppCode(const foundation::Text& code)
{
    appCode_ = code;
    if (code.isNothing())
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAppCode);
    else
        LumoUserDefaults::setObject(code.str(), LumoUserDefaults::kAppCode);
}

void LumoConfig::requestFirstPageConfigWithAppCode(const foundation::Text& appCode, Callback success, Callback failure)
{
    LumoSharedRequestForConfig::GetFirstPageConfigWithAppCode(
        appCode,
        [this, success](const foundation::Json& reply) {
            // Set before the notification, so observers that read firstPageConfig() get the new
            // page.
            firstPageConfig_ = std::make_shared<LumoFirstPageConfig>(resultOf(reply));
            archive(reply, LumoUserDefaults::kFirstPageConfig);
            foundation::NotificationCenter::defaultCenter().post(NotificationThemeDidChanged);
            call(success);
        },
        [this, success, failure](const net::Error&, bool reachable) {
            // An error from a reachable server leaves the current page in place; only an
            // unreachable network turns to the archive.
            if (reachable) {
                call(failure);
                return;
            }
            // With nothing archived, a page built from a default JSON value takes the current
            // one's place, and the service code test decides which callback runs.
            const auto reply = archived(LumoUserDefaults::kFirstPageConfig).value_or(foundation::Json());
            firstPageConfig_ = std::make_shared<LumoFirstPageConfig>(resultOf(reply));
            call(firstPageConfig_->serviceCode.empty() ? failure : success);
        });
}

void LumoConfig::requestAppServerConfigWithSuccess(Callback success, Callback failure)
{
    const foundation::Text serviceCode = firstPageConfig_ ? firstPageConfig_->serviceCode : foundation::Text();
    LumoSharedRequestForConfig::GetAppConfigWithServiceCode(
        serviceCode,
        [this, success](const foundation::Json& reply) {
            appConfig_ = LumoAppConfig::initWithArray(resultOf(reply), entranceConfig_);
            archive(reply, LumoUserDefaults::kModuleConfig);
            call(success);
        },
        [this, success, failure](const net::Error&, bool reachable) {
            // Offline the archived reply stands in; without one there is no configuration to use.
            const auto reply
                = reachable ? std::optional<foundation::Json>() : archived(LumoUserDefaults::kModuleConfig);
            // Empty both for an error from a reachable server and for an unreachable one without
            // an archive; the current configuration then stays.
            if (!reply) {
                call(failure);
                return;
            }
            appConfig_ = LumoAppConfig::initWithArray(resultOf(*reply), entranceConfig_);
            call(success);
        });
}

bool LumoConfig::isOpeningFunction(const foundation::Text& functionCode) const
{
    return appConfig_ && appConfig_->isOpeningFunction(functionCode);
}

std::shared_ptr<LumoFunctionConfig> LumoConfig::functionWithFunctionCode(const foundation::Text& functionCode) const
{
    return appConfig_ ? appConfig_->functionWithFunctionCode(functionCode) : nullptr;
}

void LumoConfig::alertClickedButton(kit::AlertController&, long) { foundation::Terminator::exit(0); }
