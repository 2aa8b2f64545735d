/*
 * Answers the sign-in questions from the shared configuration, looking it up afresh on each call
 * and keeping no copy. A missing level of the configuration gives false or an empty text instead
 * of a null access.
 */
#include "foundations/login/LumoSignInEdition.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

namespace {

std::shared_ptr<LumoLocalSettingConfig> settings()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local ? local->localSettingConfig : nullptr;
}

} // namespace

bool LumoSignInEdition::isKestrum()
{
    const auto setting = settings();
    return setting && setting->isKestrum;
}

bool LumoSignInEdition::isTarvo()
{
    const auto setting = settings();
    return setting && setting->isTarvo;
}

foundation::Text LumoSignInEdition::orgName()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localCacheConfig)
        return {};
    return local->localCacheConfig->orgName();
}

bool LumoSignInEdition::hasEmptyBuiltInAppCode()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localServerConfig)
        return false;
    const foundation::Text& code = local->localServerConfig->appCode;
    // Both tests are needed: an absent code and a code with characters give false, and just a code
    // that is present with no characters gives true.
    return code.hasValue() && code.empty();
}
