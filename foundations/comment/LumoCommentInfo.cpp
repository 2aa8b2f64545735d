/*
 * Fills a comment record from one dictionary in a single pass, leaving the quote, the replies and
 * the courses to their own record types. The null replacement walks the finished object, so it has
 * to stay the last step: a field assigned after it would keep its JSON null.
 */
#include "foundations/comment/LumoCommentInfo.h"

#include "app/helpers/LumoRecordReading.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoCommentInfo::LumoCommentInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader comment(dictionary);
    commentId = comment["commentId"].number();
    userImageUrl = comment["userPhotoURL"].text();
    userName = comment["userName"].text();
    level = comment["level"].number();
    // `this->` is needed here, because the local reader has the same name as the field and hides
    // it.
    this->comment = comment["commentRemark"].text();
    appraiseNumber = comment["hits"].number();
    createTime = comment["createTime"].number();
    userId = comment["userId"].number();
    orgId = comment["orgId"].number();
    curUserId = comment["curUserId"].number();
    curOrgId = comment["curOrgId"].number();
    isAppraised = comment["hasAppraised"].boolValue();
    parentId = comment["parentId"].number();
    anonymousFlag = comment["anonymousFlag"].number();
    imgURLs = lumo::listAsSent(comment["imgURLs"]);
    parentCommentInfo = std::make_shared<LumoParentCommentInfo>(comment["newParentCommentVo"].json());
    terPosition = comment["terPosition"].text();
    userSex = comment["userSex"].number();
    commentReplyInfos = lumo::recordList<LumoCommentReplyInfo>(comment["comtReplyLs"]);
    attachCourses = lumo::recordList<LumoCourseInfo>(comment["attachCourses"]);
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCommentInfo> LumoCommentInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCommentInfo>(dictionary);
}

std::vector<std::string> LumoCommentInfo::imageAddresses() const
{
    std::vector<std::string> addresses;
    // Entries of another kind are dropped, so places can shift against `imgURLs`: ["a", 5, "b"]
    // gives two addresses, with "b" at 1 instead of 2.
    for (const auto& address : imgURLs.json())
        if (address.is_string())
            addresses.push_back(address.get<std::string>());
    return addresses;
}
