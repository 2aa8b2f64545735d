#pragma once

// The requests of the discussion circles: topic lists across circles, the user's circles,
// categories and search ("community/"), circle groups and the writing operations on topics and
// votes ("discussGroup/"), one topic with its comments, favourites and praise
// ("discussSubject/"), cases ("discussCase/"), and the two picture uploads.
//
// Like every request class it has no state and never reads an answer. On top of the common
// conventions it guarantees:
// - every value placed into an address template is percent-encoded as one component, so a
//   value holding "/", "?", "&", spaces or CJK reaches the service as that one value; an
//   operation whose address would lack one of its values fails at once and sends nothing;
// - conditional keys follow their rows: a text "only when given" is sent when present (the
//   empty text counts), a list "only when it has elements" is never sent empty, `searchId` only
//   when not 0 and `voteNum` only when above 0;
// - pictures are sent through the image upload of the network core (JPEG within its limit,
//   file name "png", type "image/png").
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Image.h"

class LumoCirclesRequestManager : public LumoSharedRequest {
public:
    // Topic lists, the user's circles, categories and search.
    static Transfer getCirclesRecommendedSubjectsWithSuccess(Success success, Failure failure);
    static Transfer getCirclesHotSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesNewSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesMyGroupsWithSuccess(Success success, Failure failure);
    static Transfer getCirclesAllMyGroupsWithPageNumber(
        long long page, long long pageSize, Success success, Failure failure);
    static Transfer getCirclesMyFavoritedSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesGroupCategoriesWithSuccess(Success success, Failure failure);
    static Transfer getCirclesSubjectCategoriesWithSuccess(Success success, Failure failure);
    static Transfer getCirclesSearchWithSearchKey(
        const foundation::Text& searchKey, long long page, Success success, Failure failure);
    static Transfer searchsubjectWithSearchKey(const foundation::Text& searchKey, long long page,
        const foundation::Value& searchFlag, long long searchId, Success success, Failure failure);
    static Transfer getCirclesMyAttendedSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesMyPostedSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesMyReplySubjectsWithPageNumber(long long page, Success success, Failure failure);
    // Sends the very request of getCirclesMyReplySubjectsWithPageNumber; the topics the user was
    // invited to come from getCirclesMyParticipatedSubjectsWithPageNumber.
    static Transfer getCirclesMyInviteUserSubjectWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesMyParticipatedSubjectsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCirclesQueryGroupsOfCategoryWithCategoryId(
        const foundation::Value& categoryId, long long page, Success success, Failure failure);
    static Transfer getCirclesQueryAvailableGroupsWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getCommunityBriefOfGroupWithDisGroup(
        const foundation::Value& disGroup, Success success, Failure failure);

    // Circle groups.
    // Form body with the group nested under `disGrp` (the service spells `categroyId` so).
    static Transfer postGroupDiscussGroupWithCategroyId(const foundation::Value& categroyId,
        const foundation::Text& groupName, const foundation::Text& groupDesc, const foundation::Text& iconURL,
        Success success, Failure failure);
    static Transfer postGroupJoinWithGroupId(const foundation::Value& groupId, Success success, Failure failure);
    static Transfer postGroupQuitWithGroupId(const foundation::Value& groupId, Success success, Failure failure);
    static Transfer postGroupMyAvailableListWithPageNumber(long long page, Success success, Failure failure);
    static Transfer getGroupMyListWithPageNumber(long long page, Success success, Failure failure);
    static Transfer postGroupByCategoryWithCategoryId(
        const foundation::Value& categoryId, long long page, Success success, Failure failure);
    static Transfer getGroupSubjectsOfGroupWithDisGrpId(const foundation::Value& disGrpId,
        const foundation::Value& sortBy, long long page, Success success, Failure failure);

    // Posting and changing topics and votes.
    static Transfer postGroupPostSubjectWithDisGrpId(const foundation::Value& disGrpId, const foundation::Text& title,
        const foundation::Text& content, const foundation::Value& categoryId, const foundation::Value& imgURLs,
        long long anonymousFlag, const foundation::Value& inviteeUserIds, const foundation::Value& attachCourses,
        Success success, Failure failure);
    static Transfer postSubjectUpdateSubjectWithSubject(const foundation::Value& subject,
        const foundation::Text& title, const foundation::Text& content, const foundation::Value& imgURLs,
        const foundation::Value& categoryId, long long anonymousFlag, const foundation::Value& inviteeUserIds,
        const foundation::Value& removeInvitee, const foundation::Value& attachCourses, Success success,
        Failure failure);
    static Transfer posttVoteSubjectWithDisGrpId(const foundation::Value& disGrpId, const foundation::Text& title,
        const foundation::Text& imgURL, long long voteType, long long voteNum, const foundation::Value& voteItems,
        const foundation::Text& endTime, Success success, Failure failure);
    static Transfer getSubjectDeleteSubjectWithSubjectId(
        const foundation::Value& subjectId, Success success, Failure failure);
    // Everything travels in the address; the body is the empty JSON object.
    static Transfer postDiscussFinishObjectWithObjId(
        const foundation::Value& objId, long long objType, Success success, Failure failure);

    // One topic.
    static Transfer getSubjectDetailWithSubjectId(const foundation::Value& subjectId, Success success, Failure failure);
    // Order type 1 is sent as "01", any other as "02".
    static Transfer GetSubjectCommentsWithSubjectId(const foundation::Value& subjectId, unsigned long long orderType,
        long long page, Success success, Failure failure);
    static Transfer postSubjectPostCommentWithSubjectId(const foundation::Value& subjectId,
        const foundation::Value& targetId, const foundation::Text& content, const foundation::Value& imageUrls,
        long long anonymousFlag, const foundation::Value& attachCourses, Success success, Failure failure);
    static Transfer postSubjectFavoriteSubjectWithSubjectId(
        const foundation::Value& subjectId, Success success, Failure failure);
    static Transfer postSubjectUnFavoriteSubjectWithSubjectId(
        const foundation::Value& subjectId, Success success, Failure failure);
    static Transfer postSubjectClearFavoriteSubjectWithSuccess(Success success, Failure failure);
    // The ids travel in the address only; the form body is empty.
    static Transfer postSubjectAwesomeToSubjectWithSubjectId(
        const foundation::Value& subjectId, Success success, Failure failure);
    static Transfer postSubjectAwesomeToCommentWithSubjectId(
        const foundation::Value& subjectId, const foundation::Value& commentId, Success success, Failure failure);
    static Transfer GetSubjectPariseListWithSubjectId(
        const foundation::Value& subjectId, long long page, Success success, Failure failure);
    static Transfer getColleagueListInGroupWithGroupId(
        const foundation::Value& groupId, const foundation::Text& search, Success success, Failure failure);

    // Cases. The organisation id is an argument here, except in getCaseOfInGroupListWithGroupId.
    static Transfer getCaseOfLastestWithOrgId(
        const foundation::Value& orgId, long long count, Success success, Failure failure);
    static Transfer getCaseTotalCountWithOrgId(const foundation::Value& orgId, Success success, Failure failure);
    static Transfer getCaseListWithOrgId(
        const foundation::Value& orgId, long long page, Success success, Failure failure);
    static Transfer getCaseDetailWithOrgId(
        const foundation::Value& orgId, const foundation::Value& caseId, Success success, Failure failure);
    static Transfer getCaseOfWinnersWithOrgId(
        const foundation::Value& orgId, long long caseNo, Success success, Failure failure);
    static Transfer getCaseOfWinnerCommentsWithOrgId(
        const foundation::Value& orgId, const foundation::Value& caseId, Success success, Failure failure);
    // Sends no page size.
    static Transfer getCaseOfCommentsWithPageNumber(
        long long page, const foundation::Value& caseId, Success success, Failure failure);
    static Transfer postCaseOfPostCommentsWithCaseId(
        const foundation::Value& caseId, const foundation::Text& content, Success success, Failure failure);
    // Carries the session's authorisation token as the query parameter `XAuthToken`.
    static Transfer getCaseOfInGroupListWithGroupId(
        const foundation::Value& groupId, long long page, Success success, Failure failure);

    // Picture uploads: the picture as the part "file".
    static Transfer postUploadImageWithImage(const graphics::Image& image, Success success, Failure failure);
    // The answer's `result` is the address of the stored picture.
    static Transfer UploadFileWithFile(const graphics::Image& file, Success success, Failure failure);

private:
    // The paged lists of the session user: userId, page and the page size 10.
    static Params userPage(long long page);
};
