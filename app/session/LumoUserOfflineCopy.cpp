/*
 * Files an answer as JSON text in a cache row marked with the user's id and a function code, and
 * finds it again by scanning the rows backwards. Both directions take the user from the shared
 * login result at the time of the call, so a copy is found only while the same user is signed in.
 */
#include "app/session/LumoUserOfflineCopy.h"

#include "app/helpers/NSStringJson.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"

void LumoUserOfflineCopy::store(const foundation::Json& answer, unsigned sceneType, const std::string& code)
{
    // A null answer is dropped before the insert, so an earlier copy stays as it was.
    if (answer.is_null())
        return;
    const auto text = NSStringJson::convertJsonToStringFromJSONObject(answer);
    if (!text)
        return;
    auto record = LumoJSONCacheRecord::initWithDictionary(
        foundation::Json{{"USERID", LoginResultInfo::sharedLoginResult()->userId.toJson()}, {"JSONSTRING", *text},
            {"FUNCTIONCODE", code}, {"OFFLINECACHEID", ""}, {"JSONCACHEID", ""}, {"TIMESTAMP", ""}});
    LumoCacheDatabase::shareInstance().insertJSONDataWithWithInfo(record, sceneType);
}

std::optional<foundation::Json> LumoUserOfflineCopy::read(const std::string& code)
{
    const foundation::Number& userId = LoginResultInfo::sharedLoginResult()->userId;
    if (userId.isNothing())
        return std::nullopt;
    // Rows hold the user id as text, so the number is compared in its text form.
    const std::string user = userId.stringValue();
    const auto rows = LumoCacheDatabase::shareInstance().queryJSONAllData();
    if (!rows)
        return std::nullopt;
    // The last row in stored order is the newest.
    for (auto row = rows->rbegin(); row != rows->rend(); ++row)
        if (row->functionCode == code && row->userId == user)
            return parseStoredAnswer(row->jsonString.str());
    return std::nullopt;
}

std::optional<foundation::Json> LumoUserOfflineCopy::parseStoredAnswer(std::string_view text)
{
    foundation::Json answer = foundation::parseJson(text);
    if (answer.is_discarded())
        return std::nullopt;
    return answer;
}
