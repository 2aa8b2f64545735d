/*
 * Builds a topic record in one pass over its dictionary, mixing values taken from the answer with
 * time texts derived on the spot. The order matters in two places: each date is read before the
 * texts made from it, and the null replacement closes the pass. Both static builders end in the
 * same constructor, which leaves praiseInfos untouched.
 */
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "foundations/circles/internal/CirclesReading.h"

#include "ui/data/LumoSandglass.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

const bool lumoDiscussSubjectInfoRegistered = (foundation::registerClasses<LumoDiscussSubjectInfo>(), true);

} // namespace

LumoDiscussSubjectInfo::LumoDiscussSubjectInfo(const foundation::Json& dictionary)
{
    (void)lumoDiscussSubjectInfoRegistered;
    const foundation::JsonReader subject(dictionary);
    Id = subject["id"].number();
    subjectId = subject["subjectId"].number();
    groupId = subject["groupId"].number();
    groupName = subject["groupName"].text();
    title = subject["title"].text();
    content = subject["content"].text();
    imgURL = subject["imgURL"].text();
    imgURLs = circles::listAsSent(subject["imgURLs"]);
    createDate = subject["createDate"].number();
    // The calendar year: the week-based one would date the last days of December a year late.
    createTimeString = LumoSandglass::dataWithTimestamp(foundation::Value(createDate), kCreateTimeFormat);
    // Worked out once, here: the text does not move on while the record stays in memory.
    passedTimeString = LumoSandglass::passedTimeWithTimestamp(foundation::Value(createDate));
    endDate = subject["endDate"].number();
    endTimeString = LumoSandglass::dataWithTimestamp(foundation::Value(endDate), kEndTimeFormat);
    lastPostDate = subject["lastPostDate"].number();
    // Built without a presence check, unlike the circle record's category, so readers get an
    // object with empty fields rather than a null pointer.
    category = LumoCategoryInfo::initWithDictionary(subject["category"].json());
    user = LumoCreatorInfo::creatorInfoWithDictionary(subject["user"].json());
    anonymousFlag = subject["anonymousFlag"].number();
    // Two keys that differ in spelling are read into two fields, and neither is derived from the
    // other; the first is kept as a plain integer, so it can be counted up.
    awasomCount = subject["awasomCount"].integerValue();
    awesomeCount = subject["awesomeCount"].number();
    countOfComments = subject["countOfComments"].integerValue();
    favorited = subject["favorited"].integerValue();
    hot = subject["hot"].integerValue();
    recommended = subject["recommended"].number();
    shareURL = subject["shareURL"].text();
    isTop = subject["isTop"].boolValue();
    topFlag = subject["topFlag"].integerValue();
    doYouAwesomed = subject["doYouAwesomed"].boolValue();
    doYouFavorite = subject["doYouFavorite"].boolValue();
    doYouOffered = subject["doYouOffered"].boolValue();
    offeredCoinNums = subject["offeredCoinNums"].text();
    isInvitee = subject["invitee"].boolValue();
    inviteeUsers = circles::recordList<LumoCreatorInfo>(subject["inviteeUsers"]);
    attachCourses = circles::recordList<LumoCourseInfo>(subject["attachCourses"]);
    // Goes through the same reader as the circle record's publishType, so a scope code gives one
    // number in both; here it stays signed.
    publishType = circles::publishTypeValue(subject["publishType"]);
    circlesType = circles::codeValue(subject["type"], {{"UR01", kTypeTopic}, {"VT03", kTypeVote}});
    objId = subject["objId"].number();
    objType = static_cast<unsigned long long>(subject["objType"].integerValue());
    objStage = static_cast<unsigned long long>(subject["objStage"].integerValue());
    finishFlag = subject["finishFlag"].integerValue();
    // Runs after the time texts, so those are made from the dates as read, before a null among
    // them turns into 0.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoDiscussSubjectInfo> LumoDiscussSubjectInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoDiscussSubjectInfo>(dictionary);
}

std::shared_ptr<LumoDiscussSubjectInfo> LumoDiscussSubjectInfo::subjectInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}
