#pragma once

// The one configuration object of the process, made on first use and kept for the run. It owns
// the shipped local configuration, the code-to-screen registry and the global values, keeps the
// organisation's application code in the settings store, and fetches, parses and archives the
// two server configurations: the first page (requested at launch and on the choice of an
// organisation) and the module configuration (requested after sign-in).
//
// What it guarantees:
// - appCode reads as absent when never stored or stored empty, while a code set to "" during
//   the run reads as "".
// - Each configuration is replaced whole by a reply, or by its archived copy only when the
//   network is really unreachable; the callbacks then report whether a usable configuration
//   is in hand (a first page with a service code, an archived module configuration).
// - Everything but the creation runs on the main thread; localConfig() may be read anywhere.
#include "app/LumoAppConfig.h"
#include "app/LumoEntranceConfig.h"
#include "app/LumoFirstPageConfig.h"
#include "app/LumoGlobalConfig.h"
#include "app/LumoLocalConfig.h"

#include "platform/kit/AlertController.h"

#include <functional>
#include <memory>
#include <mutex>

class LumoConfig : public kit::AlertDelegate, public std::enable_shared_from_this<LumoConfig> {
public:
    using Callback = std::function<void()>;
    static constexpr const char* NotificationThemeDidChanged = "NotificationThemeDidChanged";
    // The device type of this client, sent with the first-page request.
    static constexpr long long kRunEquipmentType = 2;

    // Any thread; the first call makes it.
    static LumoConfig& sharedConfig();

    foundation::Text appCode();
    // Stores the code at once; nothing removes the stored one.
    void setAppCode(const foundation::Text& code);

    std::shared_ptr<LumoFirstPageConfig> firstPageConfig() const { return firstPageConfig_; }
    void setFirstPageConfig(std::shared_ptr<LumoFirstPageConfig> config) { firstPageConfig_ = std::move(config); }
    std::shared_ptr<LumoAppConfig> appConfig() const { return appConfig_; }
    void setAppConfig(std::shared_ptr<LumoAppConfig> config) { appConfig_ = std::move(config); }
    const LumoEntranceConfig& entranceConfig() const { return entranceConfig_; }
    LumoEntranceConfig& entranceConfig() { return entranceConfig_; }
    LumoGlobalConfig& globalConfig() { return globalConfig_; }
    // Any thread.
    std::shared_ptr<LumoLocalConfig> localConfig() const;
    // Also hands it to the layers below again.
    void setLocalConfig(std::shared_ptr<LumoLocalConfig> config);

    // GET newSvcconf/firstPage; on a reply, builds and archives the first page, posts
    // NotificationThemeDidChanged and calls success. Offline, the archived reply stands in:
    // success when it has a service code, else failure.
    void requestFirstPageConfigWithAppCode(const foundation::Text& appCode, Callback success, Callback failure);
    // GET newSvcconf/moduleConfig for the first page's service code; on a reply, builds and
    // archives the module configuration. Offline, the archived reply stands in; without one
    // failure is reported.
    void requestAppServerConfigWithSuccess(Callback success, Callback failure);

    // Answered by the module configuration; NO and absent until one has arrived.
    bool isOpeningFunction(const foundation::Text& functionCode) const;
    std::shared_ptr<LumoFunctionConfig> functionWithFunctionCode(const foundation::Text& functionCode) const;

    LumoConfig(const LumoConfig&) = delete;
    LumoConfig& operator=(const LumoConfig&) = delete;

private:
    LumoConfig();
    void installLocalConfigHook();
    // As an alert's delegate, any button ends the process with status 0.
    void alertClickedButton(kit::AlertController& alert, long index) override;

    LumoEntranceConfig entranceConfig_;
    LumoGlobalConfig globalConfig_;
    mutable std::mutex localMutex_;
    std::shared_ptr<LumoLocalConfig> localConfig_;
    foundation::Text appCode_;
    std::shared_ptr<LumoFirstPageConfig> firstPageConfig_;
    std::shared_ptr<LumoAppConfig> appConfig_;
};
