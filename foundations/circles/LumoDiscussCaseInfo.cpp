/*
 * Fills a discussion case record from its dictionary in one pass of the constructor, with both
 * static makers leading to that constructor. Scalars are read directly, nested records go through
 * recordIfPresent, and a final pass replaces nulls.
 */
#include "foundations/circles/LumoDiscussCaseInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression registers the class and then yields true, so registration happens once,
// when this constant is initialized.
const bool lumoDiscussCaseInfoRegistered = (foundation::registerClasses<LumoDiscussCaseInfo>(), true);

} // namespace

LumoDiscussCaseInfo::LumoDiscussCaseInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussCaseInfoRegistered;
    const foundation::JsonReader discussCase(dictionary);
    groupId = discussCase["groupId"].number();
    subjectId = discussCase["subjectId"].number();
    title = discussCase["title"].text();
    content = discussCase["content"].text();
    publishDate = discussCase["publishDate"].number();
    createDate = discussCase["createDate"].number();
    // Kept as an integer, not reduced to a bool: a sent 2 stays 2, so test for non-zero and not
    // for 1.
    favorited = discussCase["favorited"].integerValue();
    hot = discussCase["hot"].integerValue();
    Id = discussCase["Id"].number();
    recommended = discussCase["recommended"].integerValue();
    winnersInfo = discussCase["winnersInfo"].text();
    // Stays a null pointer when the answer has no category, and the same goes for the user below;
    // check both before use.
    category = circles::recordIfPresent<LumoCategoryInfo>(discussCase["category"]);
    user = circles::recordIfPresent<LumoCreatorInfo>(discussCase["user"]);
    countOfComments = discussCase["countOfComments"].integerValue();
    lastPostDate = discussCase["lastPostDate"].number();
    awesomeCount = discussCase["awesomeCount"].integerValue();
    // The marks' truth: a key sent as false or null leaves the mark off.
    isTop = circles::truthValue(discussCase["isTop"]);
    caseNo = discussCase["caseNo"].integerValue();
    isClosed = circles::truthValue(discussCase["isClosed"]);
    endTime = discussCase["endTime"].number();
    imgURLs = circles::listAsSent(discussCase["imgURLs"]);
    imgURL = discussCase["imgURL"].text();
    shareURL = discussCase["shareURL"].text();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussCaseInfo> LumoDiscussCaseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussCaseInfo>(dictionary);
}

std::shared_ptr<LumoDiscussCaseInfo> LumoDiscussCaseInfo::caseInfoWithDictionary(const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
