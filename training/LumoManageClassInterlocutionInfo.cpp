/*
 * Fills a question record from one JSON dictionary, reading each key into the field of the same
 * name and clearing nulls at the end. The factory only wraps the constructor in a shared_ptr.
 */
#include "training/LumoManageClassInterlocutionInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoManageClassInterlocutionInfoRegistered =
    (foundation::registerClasses<LumoManageClassInterlocutionInfo>(), true);

} // namespace

LumoManageClassInterlocutionInfo::LumoManageClassInterlocutionInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassInterlocutionInfoRegistered;
    const foundation::JsonReader question(dictionary);
    groupId = question["groupId"].number();
    subjectId = question["subjectId"].number();
    title = question["title"].text();
    imgURLs = lumo::listAsSent(question["imgURLs"]);
    createDate = question["createDate"].number();
    category = question["category"].json();
    user = lumo::recordIfPresent<LumoCirclesPublisherInfo>(question["user"]);
    countOfComments = question["countOfComments"].number();
    lastPostDate = question["lastPostDate"].number();
    awesomeCount = question["awesomeCount"].number();
    // Has to stay last: it works on the fields as they stand, so a field read after it would keep
    // its null. A new field belongs above this line.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassInterlocutionInfo> LumoManageClassInterlocutionInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassInterlocutionInfo>(dictionary);
}
