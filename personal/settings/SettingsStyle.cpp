/*
 * Reads the local configuration afresh on each call and hands null on when it is missing, so
 * callers test the result first.
 */
#include "personal/settings/SettingsStyle.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

std::shared_ptr<LumoLocalCacheConfig> SettingsStyle::cacheConfig()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local ? local->localCacheConfig : nullptr;
}

std::shared_ptr<LumoLocalSettingConfig> SettingsStyle::settingConfig()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local ? local->localSettingConfig : nullptr;
}

bool SettingsStyle::isKestrum()
{
    const auto setting = settingConfig();
    // A missing setting configuration counts as not Kestrum.
    return setting && setting->isKestrum;
}
