/*
 * Stores answers through the app delegate manager and reads them back by scanning the cached rows
 * for one code and the signed-in user.
 */
#include "course/records/LumoUserOfflineCopy.h"

#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

void LumoUserOfflineCopy::store(const foundation::Json& answer, unsigned sceneType, const std::string& code)
{
    AppDelegateManager::shareInstance().insertJSONDataWithJson(answer, sceneType, foundation::Text(code));
}

std::optional<foundation::Json> LumoUserOfflineCopy::read(const std::string& code)
{
    const foundation::Number& userId = LoginResultInfo::sharedLoginResult()->userId;
    if (userId.isNothing())
        return std::nullopt;
    const std::string user = userId.stringValue();
    const auto rows = LumoCacheDatabase::shareInstance().queryJSONAllData();
    if (!rows)
        return std::nullopt;
    std::optional<foundation::Json> found;
    // The scan goes on after a match, so the last matching row decides, even when its text does
    // not parse and the result becomes empty.
    for (const LumoJSONCacheRecord& row : *rows)
        if (row.functionCode == code && row.userId == user)
            found = parseStoredAnswer(row.jsonString.str());
    return found;
}

std::optional<foundation::Json> LumoUserOfflineCopy::parseStoredAnswer(std::string_view text)
{
    // Parsing reports bad text through a discarded value, which becomes nullopt here so callers
    // need one check only.
    foundation::Json answer = foundation::parseJson(text);
    if (answer.is_discarded())
        return std::nullopt;
    return answer;
}
