/*
 * Gathers a comment, its topic and its two neighbours into one record, each part being built by
 * its own class from its own key.
 */
#include "foundations/circles/LumoDiscussCommentAndContextInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoDiscussCommentAndContextInfoRegistered
    = (foundation::registerClasses<LumoDiscussCommentAndContextInfo>(), true);

} // namespace

LumoDiscussCommentAndContextInfo::LumoDiscussCommentAndContextInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussCommentAndContextInfoRegistered;
    const foundation::JsonReader context(dictionary);
    // The four parts are independent: an answer with only `subject` and `comment` leaves both
    // neighbours null, so each pointer needs its own check.
    subject = circles::recordIfPresent<LumoDiscussSubjectInfo>(context["subject"]);
    comment = circles::recordIfPresent<LumoDiscussCommentInfo>(context["comment"]);
    followingComment = circles::recordIfPresent<LumoDiscussCommentInfo>(context["followingComment"]);
    followedComment = circles::recordIfPresent<LumoDiscussCommentInfo>(context["followedComment"]);
    // Runs once the four pointers are set, as the closing step of filling the record.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussCommentAndContextInfo> LumoDiscussCommentAndContextInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussCommentAndContextInfo>(dictionary);
}

std::shared_ptr<LumoDiscussCommentAndContextInfo> LumoDiscussCommentAndContextInfo::commentAndContextInfoWithDictionary(
    const foundation::Json& dictionary)
{
    // Adds nothing of its own to initWithDictionary, so a change there reaches both makers.
    return initWithDictionary(dictionary);
}
