/*
 * Holds the process's configurations and moves them between server replies, memory and the
 * settings store. A reply is checked for depth, its result is built into a new object that
 * replaces the current one, and the whole reply is handed to the archive. The restore methods put
 * the archived reply through the same building step. Configurations are held by shared pointers,
 * so a caller still holding an earlier one keeps it alive after a replacement.
 */
#include "app/config/LumoConfig.h"

#include "storage/LumoUserDefaults.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

// Keeps the reply for offline use. A reply that makes no value or no archive (nested too deep;
// the archive's own wrapping adds a level) is not kept, and the archive holds what it held.
void archive(const foundation::Json& reply, std::string_view key)
{
    const auto value = foundation::Value::fromJson(reply);
    if (value.isNothing())
        return;
    auto data = foundation::KeyedArchiver::archivedData(value);
    if (!data.empty())
        LumoUserDefaults::setObject(std::move(data), key);
}

// The archived reply; nothing when none is stored.
std::optional<foundation::Json> archived(std::string_view key)
{
    const auto value = LumoUserDefaults::unArchiveObjectForKey(key);
    if (value.isNothing())
        return std::nullopt;
    return foundation::JsonModel::toPlainJson(value);
}

// Answers by reference, so the reply has to outlive the use of the result; the callers here keep
// it in a parameter or a local.
const foundation::Json& resultOf(const foundation::Json& reply)
{
    return foundation::JsonReader(reply)["result"].json();
}

} // namespace

LumoConfig::LumoConfig()
    : localConfig_(std::make_shared<LumoLocalConfig>())
{
}

LumoConfig& LumoConfig::sharedConfig()
{
    static foundation::Once once;
    static std::shared_ptr<LumoConfig>* shared = nullptr; // read by requests until the process ends
    // The constructor is private, which rules out make_shared. The object still needs a shared_ptr
    // as its owner for shared_from_this to work.
    once([] { shared = new std::shared_ptr<LumoConfig>(new LumoConfig()); });
    return **shared;
}

std::shared_ptr<LumoLocalConfig> LumoConfig::localConfig() const
{
    // The lock covers only the copy of the pointer; the caller's share keeps that object alive
    // after a later setLocalConfig.
    std::lock_guard lock(localMutex_);
    return localConfig_;
}

void LumoConfig::setLocalConfig(std::shared_ptr<LumoLocalConfig> config)
{
    std::lock_guard lock(localMutex_);
    localConfig_ = std::move(config);
}

foundation::Text LumoConfig::appCode()
{
    // While no code is known, each call asks the store again, so a code stored later is picked up.
    if (appCode_.isNothing()) {
        auto stored = LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode);
        if (!stored.empty())
            appCode_ = std::move(stored);
    }
    return appCode_;
}

void LumoConfig::setAppCode(const foundation::Text& code)
{
    LUMO_ASSERT_MAIN_THREAD();
    appCode_ = code;
    // Removing the key matters: with the member holding nothing, appCode() would otherwise load
    // the old code back from the store.
    if (code.isNothing())
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAppCode);
    else
        LumoUserDefaults::setObject(code.str(), LumoUserDefaults::kAppCode);
}

void LumoConfig::setFirstPageConfig(std::shared_ptr<LumoFirstPageConfig> config)
{
    LUMO_ASSERT_MAIN_THREAD();
    firstPageConfig_ = std::move(config);
}

void LumoConfig::setAppConfig(std::shared_ptr<LumoAppConfig> config)
{
    LUMO_ASSERT_MAIN_THREAD();
    appConfig_ = std::move(config);
}

void LumoConfig::receiveFirstPageReply(const foundation::Json& reply)
{
    if (!foundation::nestsWithinLimit(reply))
        return;
    setFirstPageConfig(std::make_shared<LumoFirstPageConfig>(resultOf(reply)));
    archive(reply, LumoUserDefaults::kFirstPageConfig);
    // Comes after the setter, so an observer that asks for firstPageConfig() gets the new page.
    foundation::NotificationCenter::defaultCenter().post(NotificationThemeDidChanged);
}

bool LumoConfig::restoreArchivedFirstPage()
{
    const auto reply = archived(LumoUserDefaults::kFirstPageConfig).value_or(foundation::Json());
    setFirstPageConfig(std::make_shared<LumoFirstPageConfig>(resultOf(reply)));
    // The setter above has just stored an object, so the pointer is not null here.
    return !firstPageConfig_->serviceCode.empty();
}

void LumoConfig::receiveModuleReply(const foundation::Json& reply)
{
    if (!foundation::nestsWithinLimit(reply))
        return;
    setAppConfig(LumoAppConfig::initWithArray(resultOf(reply), entranceConfig_));
    // The reply is archived as sent, refused modules included; a restore applies the registry's
    // lists again.
    archive(reply, LumoUserDefaults::kModuleConfig);
}

bool LumoConfig::restoreArchivedModules()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto reply = archived(LumoUserDefaults::kModuleConfig);
    if (!reply)
        return false;
    setAppConfig(LumoAppConfig::initWithArray(resultOf(*reply), entranceConfig_));
    // True means that an archive was found, not that any module in it was accepted.
    return true;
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
