/*
 * Copies the service keys out of a parsed dictionary into text fields, then normalises nulls. Code
 * that calls isCanSharedWeixin should load the dictionary first, since the answer depends on the
 * two WeChat fields.
 */
#include "app/local/LumoLocalApiKeyConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

void LumoLocalApiKeyConfig::initWithDictionary(const foundation::Value& dictionary)
{
    weixinApiKey = dictionary["WeixinApiKey"].textValue();
    weixinSecretKey = dictionary["WeixinSecretKey"].textValue();
    baiduPushReleaseKey = dictionary["BaiduPushReleaseKey"].textValue();
    buglyAppId = dictionary["BuglyAppId"].textValue();
    buglyAppKey = dictionary["BuglyAppKey"].textValue();
    htmlGameKey = dictionary["HtmlGameKey"].textValue();
    // Has to run after the assignments, because it works on the values they leave: a JSON null
    // becomes "".
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

bool LumoLocalApiKeyConfig::isCanSharedWeixin() const { return !weixinApiKey.empty() && !weixinSecretKey.empty(); }
