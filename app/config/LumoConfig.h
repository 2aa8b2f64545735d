#pragma once

// The one configuration object of the process, made on first use and kept for the run. It owns
// the shipped local configuration, the code-to-screen registry and the global values, keeps the
// organisation's application code in the settings store, and builds and archives the two server
// configurations from their replies: the first page (requested at launch and on the choice of an
// organisation) and the module configuration (requested after sign-in). The requests themselves
// are the shell's (LumoConfigRequests); this object only takes what they bring.
//
// What it guarantees:
// - appCode reads as absent when never stored or stored empty, while a code set to "" during
//   the run reads as "".
// - Each configuration is replaced whole by a reply, or by its archived copy only when the
//   network is really unreachable; the restore operations then say whether a usable
//   configuration is in hand (a first page with a service code, an archived module configuration).
// - A reply nested deeper than foundation::kMaxNestingDepth is a bad answer: it changes neither
//   the configuration nor its archive (the network core already refuses such answers).
// - Everything but the creation runs on the main thread (the setters check it in debug builds);
//   localConfig() may be read and set anywhere.
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoGlobalConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/overlays/AlertController.h"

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

    // Addresses kept for callers that want their own; nothing in the client reads them (requests
    // go to the local configuration's server address). Main thread.
    const foundation::Text& requestBaseUrl() const { return requestBaseUrl_; }
    void setRequestBaseUrl(const foundation::Text& url) { requestBaseUrl_ = url; }
    const foundation::Text& resourceBaseUrl() const { return resourceBaseUrl_; }
    void setResourceBaseUrl(const foundation::Text& url) { resourceBaseUrl_ = url; }
    const foundation::Text& configBaseUrl() const { return configBaseUrl_; }
    void setConfigBaseUrl(const foundation::Text& url) { configBaseUrl_ = url; }

    std::shared_ptr<LumoFirstPageConfig> firstPageConfig() const { return firstPageConfig_; }
    void setFirstPageConfig(std::shared_ptr<LumoFirstPageConfig> config);
    std::shared_ptr<LumoAppConfig> appConfig() const { return appConfig_; }
    void setAppConfig(std::shared_ptr<LumoAppConfig> config);
    const LumoEntranceConfig& entranceConfig() const { return entranceConfig_; }
    LumoEntranceConfig& entranceConfig() { return entranceConfig_; }
    LumoGlobalConfig& globalConfig() { return globalConfig_; }
    // Any thread, both.
    std::shared_ptr<LumoLocalConfig> localConfig() const;
    void setLocalConfig(std::shared_ptr<LumoLocalConfig> config);

    // A first-page reply (the whole envelope): builds the first page from its `result`, archives
    // the reply and posts NotificationThemeDidChanged.
    void receiveFirstPageReply(const foundation::Json& reply);
    // Offline: the archived first-page reply stands in (an empty first page without one); true
    // when it has a service code. Posts nothing.
    bool restoreArchivedFirstPage();
    // A module-configuration reply: builds the module configuration and archives the reply.
    void receiveModuleReply(const foundation::Json& reply);
    // Offline: the archived module configuration stands in; false, and nothing changes, without one.
    bool restoreArchivedModules();

    // Answered by the module configuration; NO and absent until one has arrived.
    bool isOpeningFunction(const foundation::Text& functionCode) const;
    std::shared_ptr<LumoFunctionConfig> functionWithFunctionCode(const foundation::Text& functionCode) const;

    LumoConfig(const LumoConfig&) = delete;
    LumoConfig& operator=(const LumoConfig&) = delete;

private:
    LumoConfig();
    // As an alert's delegate, any button ends the process with status 0.
    void alertClickedButton(kit::AlertController& alert, long index) override;

    LumoEntranceConfig entranceConfig_;
    LumoGlobalConfig globalConfig_;
    mutable std::mutex localMutex_;
    std::shared_ptr<LumoLocalConfig> localConfig_;
    foundation::Text appCode_;
    foundation::Text requestBaseUrl_;
    foundation::Text resourceBaseUrl_;
    foundation::Text configBaseUrl_;
    std::shared_ptr<LumoFirstPageConfig> firstPageConfig_;
    std::shared_ptr<LumoAppConfig> appConfig_;
};
