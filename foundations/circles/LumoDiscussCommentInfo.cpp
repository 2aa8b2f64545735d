/*
 * Builds a comment and, by recursion, the chain of comments it follows. The public constructor
 * starts at depth 0 and each followed comment is built one deeper, until an answer has none or the
 * nesting limit is reached.
 */
#include "foundations/circles/LumoDiscussCommentInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Nesting.h"

namespace {

const bool lumoDiscussCommentInfoRegistered = (foundation::registerClasses<LumoDiscussCommentInfo>(), true);

} // namespace

LumoDiscussCommentInfo::LumoDiscussCommentInfo(const foundation::Json& dictionary)
    : LumoDiscussCommentInfo(dictionary, 0)
{
}

LumoDiscussCommentInfo::LumoDiscussCommentInfo(const foundation::Json& dictionary, int depth)
{
    (void)lumoDiscussCommentInfoRegistered;
    const foundation::JsonReader comment(dictionary);
    Id = comment["id"].number();
    content = comment["content"].text();
    optTime = comment["optTime"].number();
    // The mark's truth: a key sent as false or null is not read.
    hasReaded = circles::truthValue(comment["hasReaded"]);
    // Made unconditionally, unlike the followed comment below, which may be null.
    followedUser = LumoCreatorInfo::creatorInfoWithDictionary(comment["followedUser"].json());
    awesomeCount = comment["awesomeCount"].integerValue();
    followCount = comment["followCount"].integerValue();
    // The limit bounds the recursion on deeply nested data. With a limit of 2, depths 0, 1 and 2
    // would be built and anything deeper dropped.
    if (const auto followed = comment["followComments"]; !followed.isNothing() && depth < foundation::kMaxNestingDepth)
        followComments.reset(new LumoDiscussCommentInfo(followed.json(), depth + 1));
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussCommentInfo> LumoDiscussCommentInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussCommentInfo>(dictionary);
}

std::shared_ptr<LumoDiscussCommentInfo> LumoDiscussCommentInfo::commentInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
