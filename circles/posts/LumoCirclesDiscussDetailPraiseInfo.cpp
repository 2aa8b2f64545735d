/*
 * Turns the JSON of an answer into praise records: listWithArray passes each object to
 * initDictionary, which builds the record through the JSON constructor.
 */
#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs registerClasses while statics are initialised and leaves true in the
// constant, which the constructor refers to without using its value.
const bool lumoPraiseInfoRegistered = (foundation::registerClasses<LumoCirclesDiscussDetailPraiseInfo>(), true);

} // namespace

LumoCirclesDiscussDetailPraiseInfo::LumoCirclesDiscussDetailPraiseInfo(const foundation::Json& dictionary)
{
    (void)lumoPraiseInfoRegistered;
    const foundation::JsonReader praise(dictionary);
    userId = praise["userId"].number();
    praiseTime = praise["postTime"].number();
    realName = praise["realName"].text();
    nickName = praise["nickName"].text();
    gender = praise["gender"].number();
    avatarUrl = praise["avatarUrl"].text();
    level = praise["level"].integerValue();
}

std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo> LumoCirclesDiscussDetailPraiseInfo::initDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesDiscussDetailPraiseInfo>(dictionary);
}

std::vector<std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo>> LumoCirclesDiscussDetailPraiseInfo::listWithArray(
    const foundation::Json& list)
{
    std::vector<std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo>> records;
    if (!list.is_array())
        return records;
    // Entries that are not objects are skipped, so the result can be shorter than the list but
    // holds no null record.
    for (const auto& entry : list)
        if (entry.is_object())
            records.push_back(initDictionary(entry));
    return records;
}
