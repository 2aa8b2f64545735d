/*
 * Turns one question dictionary into a topic record: the constructor reads the keys one by one
 * through a JsonReader, then cleans up nulls, and the static maker returns the result in a shared
 * pointer.
 */
#include "foundations/circles/LumoCirclesTopicInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoCirclesTopicInfoRegistered = (foundation::registerClasses<LumoCirclesTopicInfo>(), true);

} // namespace

LumoCirclesTopicInfo::LumoCirclesTopicInfo(const foundation::Json& dictionary)
{
    (void)lumoCirclesTopicInfoRegistered;
    const foundation::JsonReader topic(dictionary);
    subjectId = topic["subjectId"].number();
    groupId = topic["groupId"].number();
    title = topic["title"].text();
    content = topic["content"].text();
    imgURL = topic["imgURL"].text();
    imgURLs = circles::listAsSent(topic["imgURLs"]);
    createDate = topic["createDate"].number();
    lastPostDate = topic["lastPostDate"].number();
    category = topic["category"].json();
    // Built without a test for presence, so readers of the record need no null check on the
    // author.
    pblisher = LumoCirclesPublisherInfo::initWithDictionary(topic["user"].json());
    countOfComments = topic["countOfComments"].number();
    // The answer spells this key differently from the field; the string has to agree with the pair
    // in jsonKeys.
    awesomeCount = topic["awasomCount"].number();
    favorited = topic["favorited"].boolValue();
    // Comes last because it works on the fields as filled; a null read after it would stay.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCirclesTopicInfo> LumoCirclesTopicInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCirclesTopicInfo>(dictionary);
}
