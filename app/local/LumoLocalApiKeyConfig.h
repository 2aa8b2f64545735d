#pragma once

// The keys of the outside services (file ApiKey.lumo): WeChat, the push channel, the crash
// reporter and the signature key of the game pages. They are secrets of the build: nothing
// shows or logs them.
#include "app/local/LumoLocalFileConfig.h"

#include "platform/foundation/values/Text.h"

class LumoLocalApiKeyConfig : public LumoLocalFileConfig {
    LUMO_OBJECT(LumoLocalApiKeyConfig)
public:
    foundation::Text weixinApiKey;
    foundation::Text weixinSecretKey;
    foundation::Text baiduPushReleaseKey;
    // Empty: no crash reporting.
    foundation::Text buglyAppId;
    foundation::Text buglyAppKey;
    foundation::Text htmlGameKey;

    void initWithDictionary(const foundation::Value& dictionary) override;

    // Both WeChat values are there, so course pages may offer sharing.
    bool isCanSharedWeixin() const;
};
BOOST_DESCRIBE_STRUCT(LumoLocalApiKeyConfig, (LumoLocalFileConfig),
    (weixinApiKey, weixinSecretKey, baiduPushReleaseKey, buglyAppId, buglyAppKey, htmlGameKey))
