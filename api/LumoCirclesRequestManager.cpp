/*
 * Builds the requests of the circles: topics, groups, comments, cases and picture uploads. Reads
 * and simple posts put their values into a Params list and hand it to the network manager. Posts
 * whose path is a template first check the ids that go into the address; when one is missing, the
 * operation ends in failWithMissingArgument and no request is made. Session ids are read at the
 * moment of the call, and these operations remember nothing from one call to the next. The failure
 * callback is moved into whichever of the two ends the operation, so it is handed over once.
 */
#include "api/LumoCirclesRequestManager.h"

#include "app/session/LoginResultInfo.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Text;
using foundation::Value;

// The texts of the values an address template takes, or nothing when one of them is missing:
// an address is never sent with a hole in it.
std::optional<std::vector<std::string>> addressValues(std::initializer_list<Value> values)
{
    // The text at an index belongs to the value at the same index, and callers rely on that order.
    // A group id 12 and a user id 7 give "12" and "7", which joining a group turns into
    // groupId=12&userId=7.
    std::vector<std::string> texts;
    for (const auto& value : values) {
        // One missing value discards the texts gathered so far, so a caller gets a full set or
        // nothing and may index the result without checking its size.
        if (value.isEmptyValue())
            return std::nullopt;
        // Kept unencoded, because fillPath does the percent-encoding; encoding here as well would
        // do it twice and turn a % into %2525.
        texts.push_back(value.stringValue());
    }
    return texts;
}

// "Only when one is given": present, the empty text included.
bool isGiven(const Text& text) { return text.hasValue(); }

} // namespace

// Every operation below that fills an address template puts each value in through fillPath, as
// one percent-encoded component: nothing is appended raw to an address.

LumoCirclesRequestManager::Params LumoCirclesRequestManager::userPage(long long page)
{
    // Shared by the lists that are asked for the session's user with the standard page size. The
    // page number goes out as given, with no offset or lower limit applied, so the caller must
    // count pages the way the service does. A key added here reaches the GET lists and also
    // myAvailableList, which is posted.
    Params params;
    params.add("userId", sessionUserId()).add("page", page).add("pageSize", kPageSize);
    return params;
}

// Topic lists, the user's circles, categories and search.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesRecommendedSubjectsWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "community/listRecommendedSubjects", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesHotSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/listAllHotSubjects", userPage(page),
        std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesNewSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/listAllNewSubjects", userPage(page),
        std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyGroupsWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath("community/myTopGroups", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesAllMyGroupsWithPageNumber(
    long long page, long long pageSize, Success success, Failure failure)
{
    Params params;
    // Built by hand because this operation lets the caller choose the page size, which userPage
    // fixes at kPageSize.
    params.add("userId", sessionUserId()).add("page", page).add("pageSize", pageSize);
    return networkManager().getDataWithPath("community/myAllGroups", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyFavoritedSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/myFavoritedSubjects",
        userPage(page), std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesGroupCategoriesWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "community/groupCategories", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesSubjectCategoriesWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "community/subjectCategories", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesSearchWithSearchKey(
    const foundation::Text& searchKey, long long page, Success success, Failure failure)
{
    Params params;
    // The search sends no user id, unlike the lists that go through userPage, so using that helper
    // here would add a key to the request.
    params.add("searchKey", searchKey).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath("community/search", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::searchsubjectWithSearchKey(
    const foundation::Text& searchKey, long long page, const foundation::Value& searchFlag, long long searchId,
    Success success, Failure failure)
{
    Params params;
    params.add("searchKey", searchKey).add("page", page).add("pageSize", kPageSize).add("searchFlag", searchFlag);
    // 0 stands for no search id. A call with searchId 0 adds nothing here, while one with 25 adds
    // searchId=25; searchFlag is handed over in both cases.
    if (searchId != 0)
        params.add("searchId", searchId);
    return networkManager().getDataWithPath(
        "community/searchSubject", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyAttendedSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/myAttendedSubjects",
        userPage(page), std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyPostedSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/myPostedSubjects", userPage(page),
        std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyReplySubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/myReplySubjects", userPage(page),
        std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyInviteUserSubjectWithPageNumber(
    long long page, Success success, Failure failure)
{
    // The service's reply list, as the screens have always received it from this operation.
    return networkManager().getDataWithPath("community/myReplySubjects", userPage(page),
        std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesMyParticipatedSubjectsWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath("community/subjectByInviteUser",
        userPage(page), std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesQueryGroupsOfCategoryWithCategoryId(
    const foundation::Value& categoryId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("categoryId", categoryId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "community/queryGroupsOfCategory", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCirclesQueryAvailableGroupsWithPageNumber(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId()).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "community/queryAvailableGroups", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCommunityBriefOfGroupWithDisGroup(
    const foundation::Value& disGroup, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("disGrpId", disGroup);
    return networkManager().getDataWithPath("community/briefOfGroup", params, std::move(success), std::move(failure));
}

// Circle groups.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupDiscussGroupWithCategroyId(
    const foundation::Value& categroyId, const foundation::Text& groupName, const foundation::Text& groupDesc,
    const foundation::Text& iconURL, Success success, Failure failure)
{
    // The group's own fields are gathered apart from the request's, because the body nests them.
    // The key categroyId is sent to the service spelled this way, so respelling it changes the
    // request.
    Params group;
    group.add("categroyId", categroyId).add("groupName", groupName).add("groupDesc", groupDesc).add("iconURL", iconURL);
    Params params;
    // The four group fields end up one level down, inside the object under disGrp, and only the
    // user id stands beside that object at the top.
    params.add("userId", sessionUserId()).add("disGrp", Value::fromJson(group));
    return networkManager().postDataWithPath("discussGroup", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupJoinWithGroupId(
    const foundation::Value& groupId, Success success, Failure failure)
{
    // Read once so that the address and the body carry the same user; two reads could differ if
    // the session changed in between.
    const Value userId = sessionUserId();
    // The session's user id is checked like the caller's group id, so joining also ends in failure
    // when the session has none.
    const auto address = addressValues({groupId, userId});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    // The ids go both in the address (as components) and in the body.
    const auto path = fillPath("discussGroup/join?groupId=%@&userId=%@", {(*address)[0], (*address)[1]});
    // The body takes the original values, not the texts made for the address.
    Params params;
    params.add("userId", userId).add("groupId", groupId);
    return networkManager().postDataWithPath(path, params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupQuitWithGroupId(
    const foundation::Value& groupId, Success success, Failure failure)
{
    Params params;
    // Quitting sends both ids only in the body. No address is filled, so a missing group id does
    // not end the operation early here, in contrast to joining.
    params.add("userId", sessionUserId()).add("groupId", groupId);
    return networkManager().postDataWithPath(
        "discussGroup/quit", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupMyAvailableListWithPageNumber(
    long long page, Success success, Failure failure)
{
    // A list that is read by POST: the paging values go as post data. The .action ending is part
    // of this path and is not shared by the other discussGroup paths here.
    return networkManager().postDataWithPath("discussGroup/myAvailableList.action",
        userPage(page), false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getGroupMyListWithPageNumber(
    long long page, Success success, Failure failure)
{
    return networkManager().getDataWithPath(
        "discussGroup/myList", userPage(page), std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupByCategoryWithCategoryId(
    const foundation::Value& categoryId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("categoryId", categoryId).add("page", page).add("pageSize", kPageSize);
    return networkManager().postDataWithPath(
        "discussGroup/listGroupsByCategory", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getGroupSubjectsOfGroupWithDisGrpId(
    const foundation::Value& disGrpId, const foundation::Value& sortBy, long long page, Success success,
    Failure failure)
{
    Params params;
    params.add("disGrpId", disGrpId).add("sortBy", sortBy).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "discussGroup/subjectsOfGroup", params, std::move(success), std::move(failure));
}

// Posting and changing topics and votes.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postGroupPostSubjectWithDisGrpId(
    const foundation::Value& disGrpId, const foundation::Text& title, const foundation::Text& content,
    const foundation::Value& categoryId, const foundation::Value& imgURLs, long long anonymousFlag,
    const foundation::Value& inviteeUserIds, const foundation::Value& attachCourses, Success success,
    Failure failure)
{
    // The circle and the author are needed in the address, so they are settled before the body is
    // built. The order matters to the indexes below: the circle is 0 and the user is 1.
    const auto address = addressValues({disGrpId, sessionUserId()});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    const auto path = fillPath("discussGroup/postSubject?disGrpId=%@&userId=%@", {(*address)[0], (*address)[1]});
    Params params;
    // These three are handed over on each call, while the fields below depend on their content.
    // With an empty title and an empty picture list the title is still added but imgURLs is not,
    // since a text counts once it is present and a list only once it has elements.
    params.add("content", content).add("categoryId", categoryId).add("anonymousFlag", anonymousFlag);
    if (isGiven(title))
        params.add("title", title);
    if (hasElements(imgURLs))
        params.add("imgURLs", imgURLs);
    if (hasElements(inviteeUserIds))
        params.add("inviteeUserIds", inviteeUserIds);
    if (hasElements(attachCourses))
        params.add("attachCourses", attachCourses);
    // Called without the false argument that joining and quitting pass. That argument sits in the
    // middle of the list, so leaving it out selects another form of the call; keep the difference
    // when moving code between these operations.
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectUpdateSubjectWithSubject(
    const foundation::Value& subject, const foundation::Text& title, const foundation::Text& content,
    const foundation::Value& imgURLs, const foundation::Value& categoryId, long long anonymousFlag,
    const foundation::Value& inviteeUserIds, const foundation::Value& removeInvitee,
    const foundation::Value& attachCourses, Success success, Failure failure)
{
    // The topic arrives as subject and is sent as subjectId. The circle's id is not part of the
    // request, so an edit cannot name another circle through this call, only another category.
    const auto address = addressValues({subject, sessionUserId()});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    const auto path = fillPath("discussGroup/updateSubject?subjectId=%@&userId=%@", {(*address)[0], (*address)[1]});
    Params params;
    params.add("content", content).add("categoryId", categoryId).add("anonymousFlag", anonymousFlag);
    if (isGiven(title))
        params.add("title", title);
    // A list without elements is left out, so the body for an emptied picture list is the same as
    // for one that was not given. The same holds for the three lists below.
    if (hasElements(imgURLs))
        params.add("imgURLs", imgURLs);
    // People to take off the invitation go under their own key, apart from inviteeUserIds. The two
    // lists are not compared here, so a user who is in both is sent in both.
    if (hasElements(removeInvitee))
        params.add("removeInvitee", removeInvitee);
    if (hasElements(inviteeUserIds))
        params.add("inviteeUserIds", inviteeUserIds);
    if (hasElements(attachCourses))
        params.add("attachCourses", attachCourses);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::posttVoteSubjectWithDisGrpId(
    const foundation::Value& disGrpId, const foundation::Text& title, const foundation::Text& imgURL,
    long long voteType, long long voteNum, const foundation::Value& voteItems, const foundation::Text& endTime,
    Success success, Failure failure)
{
    const auto address = addressValues({disGrpId, sessionUserId()});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    const auto path
        = fillPath("discussGroup/postVoteSubject?disGrpId=%@&userId=%@", {(*address)[0], (*address)[1]});
    Params params;
    // The title is handed over without the isGiven test that the topic operations apply, and
    // voteItems without the hasElements test, so a vote does not treat either of them as optional.
    params.add("title", title).add("voteType", voteType).add("voteItems", voteItems).add("endTime", endTime);
    if (isGiven(imgURL))
        params.add("imgURL", imgURL);
    // Zero and negative numbers stand for no number: 0 adds nothing, 3 adds voteNum=3.
    if (voteNum > 0)
        params.add("voteNum", voteNum);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getSubjectDeleteSubjectWithSubjectId(
    const foundation::Value& subjectId, Success success, Failure failure)
{
    Params params;
    // Sent as a GET with both ids as parameters, so a missing id is not stopped here the way
    // addressValues stops it for an edit.
    params.add("subjectId", subjectId).add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "discussGroup/deleteSubject", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postDiscussFinishObjectWithObjId(
    const foundation::Value& objId, long long objType, Success success, Failure failure)
{
    // Here the user comes first and the object last, unlike the topic operations, where the user
    // is last. The indexes and the placeholders below follow this order, so a change to the list
    // has to be made in all three places.
    const auto address = addressValues({sessionUserId(), organisationId(), objId});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    // A number always has a text, so the type needs no check and joins the three checked ids as
    // the fourth value. With user 7, organisation 3, object 12 and type 5 the address ends in
    // userId=7&orgId=3&objId=12&objType=5.
    const std::string type = std::to_string(objType);
    const auto path = fillPath("discussGroup/finishObject?userId=%@&orgId=%@&objId=%@&objType=%@",
        {(*address)[0], (*address)[1], (*address)[2], type});
    // All four values are already in the address, so the parameters stay empty.
    return networkManager().postDataWithPath(path, Params(), std::move(success), std::move(failure));
}

// One topic.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getSubjectDetailWithSubjectId(
    const foundation::Value& subjectId, Success success, Failure failure)
{
    Params params;
    params.add("subjectId", subjectId);
    return networkManager().getDataWithPath("discussSubject/detail", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::GetSubjectCommentsWithSubjectId(
    const foundation::Value& subjectId, unsigned long long orderType, long long page, Success success,
    Failure failure)
{
    Params params;
    // The order is turned into a two-digit text: 1 gives "01" and every other number gives "02".
    // So 0 and 2 ask for the same order, and an unexpected value is not treated as an error.
    params.add("subjectId", subjectId)
        .add("orderType", orderType == 1 ? "01" : "02")
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "discussSubject/commentsOfSubjectV2", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectPostCommentWithSubjectId(
    const foundation::Value& subjectId, const foundation::Value& targetId, const foundation::Text& content,
    const foundation::Value& imageUrls, long long anonymousFlag, const foundation::Value& attachCourses,
    Success success, Failure failure)
{
    // Only the topic is required. addressValues is not used for the pair because it would also
    // reject a comment without a target, which is a valid case here.
    if (subjectId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    const std::string subject = subjectId.stringValue();
    // Without a target the shorter template leaves the targetId key out altogether instead of
    // sending it blank. Topic 12 alone gives subjectId=12; with target 40 it gives
    // subjectId=12&targetId=40.
    const std::string path = targetId.isEmptyValue()
        ? fillPath("discussSubject/postComment?subjectId=%@", {subject})
        : fillPath("discussSubject/postComment?subjectId=%@&targetId=%@", {subject, targetId.stringValue()});
    Params params;
    // The author goes in the body here, not in the address as when a topic is posted, so the check
    // above does not catch a missing session user.
    params.add("userId", sessionUserId()).add("content", content).add("anonymousFlag", anonymousFlag);
    if (hasElements(imageUrls))
        params.add("imgURLs", imageUrls);
    if (hasElements(attachCourses))
        params.add("attachCourses", attachCourses);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectFavoriteSubjectWithSubjectId(
    const foundation::Value& subjectId, Success success, Failure failure)
{
    Params params;
    // Adding a favourite and removing it take the same two values and differ only in their path.
    // Neither looks at the topic's present state, so the caller has to pick the right one.
    params.add("subjectId", subjectId).add("userId", sessionUserId());
    return networkManager().postDataWithPath(
        "discussSubject/favoriteSubject", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectUnFavoriteSubjectWithSubjectId(
    const foundation::Value& subjectId, Success success, Failure failure)
{
    Params params;
    params.add("subjectId", subjectId).add("userId", sessionUserId());
    return networkManager().postDataWithPath(
        "discussSubject/unfavoriteSubject", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectClearFavoriteSubjectWithSuccess(
    Success success, Failure failure)
{
    Params params;
    // No topic id is sent: the user is the whole scope of the request, so it cannot be narrowed to
    // a single favourite.
    params.add("userId", sessionUserId());
    return networkManager().postDataWithPath(
        "discussSubject/clearFavoritedSubjects", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectAwesomeToSubjectWithSubjectId(
    const foundation::Value& subjectId, Success success, Failure failure)
{
    // Both ids belong to the address, which is why they are checked first.
    // postSubjectAwesomeToCommentWithSubjectId below sends its ids as parameters and has no such
    // check.
    const auto address = addressValues({subjectId, sessionUserId()});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    const auto path
        = fillPath("discussSubject/postAwesomeToSubjectV2?subjectId=%@&userId=%@", {(*address)[0], (*address)[1]});
    return networkManager().postDataWithPath(path, Params(), false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postSubjectAwesomeToCommentWithSubjectId(
    const foundation::Value& subjectId, const foundation::Value& commentId, Success success, Failure failure)
{
    Params params;
    params.add("subjectId", subjectId).add("userId", sessionUserId()).add("commentId", commentId);
    return networkManager().postDataWithPath(
        "discussSubject/postAwesomeToComment", params, false, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::GetSubjectPariseListWithSubjectId(
    const foundation::Value& subjectId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("subjectId", subjectId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath(
        "discussSubject/awesomeUserOfSubject", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getColleagueListInGroupWithGroupId(
    const foundation::Value& groupId, const foundation::Text& search, Success success, Failure failure)
{
    Params params;
    // No page is sent, so callers cannot ask for the answer in parts; narrowing it is left to the
    // search text.
    params.add("groupId", groupId).add("search", search);
    return networkManager().getDataWithPath(
        "discussSubject/getColleagueListInGroup", params, std::move(success), std::move(failure));
}

// Cases.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseOfLastestWithOrgId(
    const foundation::Value& orgId, long long count, Success success, Failure failure)
{
    Params params;
    // The organisation is the caller's argument in this and the following case operations that
    // take orgId, not the session's. count takes the place of paging, so there is no way to ask
    // for what comes after it.
    params.add("orgId", orgId).add("count", count);
    return networkManager().getDataWithPath("discussCase/lastest", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseTotalCountWithOrgId(
    const foundation::Value& orgId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", orgId);
    return networkManager().getDataWithPath("discussCase/totalCount", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseListWithOrgId(
    const foundation::Value& orgId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("orgId", orgId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath("discussCase/list", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseDetailWithOrgId(
    const foundation::Value& orgId, const foundation::Value& caseId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", orgId).add("caseId", caseId);
    return networkManager().getDataWithPath("discussCase/detail", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseOfWinnersWithOrgId(
    const foundation::Value& orgId, long long caseNo, Success success, Failure failure)
{
    Params params;
    // Winners are asked for by caseNo, while the detail and the winners' comments take a caseId;
    // the two arguments are sent under different keys and must not be swapped.
    params.add("orgId", orgId).add("caseNo", caseNo);
    return networkManager().getDataWithPath(
        "discussCase/winnersOfCase", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseOfWinnerCommentsWithOrgId(
    const foundation::Value& orgId, const foundation::Value& caseId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", orgId).add("caseId", caseId);
    return networkManager().getDataWithPath(
        "discussCase/winnerCommentsOfCase", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseOfCommentsWithPageNumber(
    long long page, const foundation::Value& caseId, Success success, Failure failure)
{
    Params params;
    // Sends no pageSize, so the length of a page is the service's choice and callers should not
    // assume that it equals kPageSize. No organisation is sent either.
    params.add("page", page).add("caseId", caseId);
    return networkManager().getDataWithPath(
        "discussCase/commentsOfCase", params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postCaseOfPostCommentsWithCaseId(
    const foundation::Value& caseId, const foundation::Text& content, Success success, Failure failure)
{
    // Held in a variable because it is used twice below, first as the second address value and
    // then as the body's userId, and both must name one user.
    const Value userId = sessionUserId();
    const auto address = addressValues({caseId, userId});
    if (!address)
        return failWithMissingArgument(std::move(failure));
    const auto path = fillPath("discussCase/postComment?caseId=%@&userId=%@", {(*address)[0], (*address)[1]});
    Params params;
    params.add("userId", userId).add("content", content);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::getCaseOfInGroupListWithGroupId(
    const foundation::Value& groupId, long long page, Success success, Failure failure)
{
    // The service reads the session's authorisation token from the query, as it expects. Like
    // every request of the network core it goes only to the service's own origin, and no
    // address is ever written out.
    Params params;
    // The token is read from the shared login result on each call, so a token stored after a new
    // sign-in is used from the next page on. The organisation is the session's here, not an
    // argument as in the other case lists.
    params.add("groupId", groupId)
        .add("page", page)
        .add("pageSize", kPageSize)
        .add("XAuthToken", LoginResultInfo::sharedLoginResult()->authToken)
        .add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "discussCase/listCasesInGroup", params, std::move(success), std::move(failure));
}

// Picture uploads.

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::postUploadImageWithImage(
    const graphics::Image& image, Success success, Failure failure)
{
    Params params;
    // A fixed name goes with each picture. It is not derived from the image, so it cannot be used
    // to tell uploads apart.
    params.add("name", "text");
    return networkManager().postImageWithPath("sys/uploadImage", params, image, std::move(success), std::move(failure));
}

LumoCirclesRequestManager::Transfer LumoCirclesRequestManager::UploadFileWithFile(
    const graphics::Image& file, Success success, Failure failure)
{
    Params params;
    // Differs from postUploadImageWithImage in its path and its fixed name. Like that operation it
    // takes an image, so no other kind of file can be passed, despite its name.
    params.add("name", "community");
    return networkManager().postImageWithPath("sys/uploadFile", params, file, std::move(success), std::move(failure));
}
