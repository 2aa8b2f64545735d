#pragma once

// The requests of the personal centre: the profile and its changes, the avatar, study history
// and statistics, points and their rules, rewards and levels, rankings, favourites, friends,
// messages, feedback with an image, help, and the addresses of the introduction and about pages.
//
// Beyond the conventions of every request class:
// - A profile change acts on the signed-in user only: it sends the session's user id, never the
//   one passed in, and sends nothing (failure at once) when nobody is signed in.
// - Values put into an address (the feedback's user id, the upload's name, the about page's
//   application code) are percent-encoded as components.
// - The points request of an unknown type sends nothing and calls failure at once.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"
#include "platform/graphics/Image.h"

#include <string>

class LumoSharedRequestForPersonal : public LumoSharedRequest {
public:
    // The points requests by type (GetIntegralWithUserId).
    enum IntegralType : long long { AccountingDetail = 0, Ranks = 1, Rewards = 2, Rules = 3 };
    // The device type the about page is asked for.
    static constexpr long long kDeviceType = 2;

    // Sends no parameters; the user id argument is not used.
    static Transfer GetUserInfomationWithUserId(const foundation::Value& userId, Success success, Failure failure);
    // The argument is not used: the session's user id is sent.
    static Transfer requestMyCommentDataWithParam(const foundation::Value& param, Success success, Failure failure);

    // Changes the nickname, or the remark when the nickname is the empty text (never both).
    static Transfer SavePersonalInfoWithUserId(const foundation::Value& userId, const foundation::Text& nickName,
        const foundation::Text& remark, Success success, Failure failure);
    static Transfer SavePersonalInfoWithUserId(
        const foundation::Value& userId, const foundation::Value& sex, Success success, Failure failure);
    static Transfer SaveHeadImageoWithUserId(
        const foundation::Value& userId, const foundation::Text& imagePath, Success success, Failure failure);
    // Uploads the avatar as the part "file" named "discussSubject".
    static Transfer UploadHeadImageWithImage(const graphics::Image& image, Success success, Failure failure);

    static Transfer GetLearnedCourseWithUserId(
        const foundation::Value& userId, long long page, Success success, Failure failure);
    static Transfer GetIntergralWithUserId(
        const foundation::Value& userId, long long page, Success success, Failure failure);
    // type is one of IntegralType; page goes only with AccountingDetail.
    static Transfer GetIntegralWithUserId(
        const foundation::Value& userId, long long page, long long type, Success success, Failure failure);
    static Transfer GetScoreRewardUserID(const foundation::Value& userId, Success success, Failure failure);
    static Transfer GetScoreRuleUserId(const foundation::Value& userId, Success success, Failure failure);
    static Transfer GetLevelDescUserId(const foundation::Value& userId, Success success, Failure failure);

    static Transfer GetFavoritedCoursesWithPageNumber(long long page, Success success, Failure failure);
    static Transfer GetMyFavoritedCourseWithPage(
        long long page, const foundation::Text& searchText, Success success, Failure failure);
    static Transfer GetMyFavoritedSubjectWithPage(long long page, Success success, Failure failure);
    static Transfer GetMyFavoritedSubjectWithPage(
        long long page, const foundation::Text& searchText, Success success, Failure failure);
    static Transfer GetMyCourseCommentsListWithUserId(
        const foundation::Value& userId, long long page, Success success, Failure failure);

    static Transfer GetActivityAnnoucementWithPage(long long page, Success success, Failure failure);
    static Transfer GetSystemNotificationWithPage(long long page, Success success, Failure failure);
    static Transfer GetMyFriendsWithPage(long long page, Success success, Failure failure);

    // Rankings: type 0, 1, 2 are the ranges "001", "002", "003"; another type sends "".
    static Transfer GetRankWithRankingType(unsigned long long rankingType, const foundation::Value& departmentId,
        long long page, Success success, Failure failure);
    static Transfer GetMyRankWithRankingType(
        unsigned long long rankingType, const foundation::Value& departmentId, Success success, Failure failure);
    static Transfer GetDepartmentHierarchyListWithSuccess(Success success, Failure failure);

    static Transfer GetMyStudyStatisticsWithPage(long long page, Success success, Failure failure);
    static Transfer GetMyCompetencyStudyInfoWithSuccess(Success success, Failure failure);
    static Transfer GetMyRecentStudyInfoWithSuccess(Success success, Failure failure);
    static Transfer GetOtherPersonInfomationWithOtherUserId(
        const foundation::Value& otherUserId, Success success, Failure failure);
    static Transfer GetClassifyAbilityInfoWithOrgId(const foundation::Value& orgId, Success success, Failure failure);
    static Transfer GetHelpCenterInfoWithOrgId(const foundation::Value& orgId, Success success, Failure failure);

    // Uploads a feedback picture as the part "file" named "feedback".
    static Transfer UploadFeedbackImageWithImage(const graphics::Image& image, Success success, Failure failure);
    // imgUrls holds the image address only when one is given.
    static Transfer PostFeedBackInfoWithContent(
        const foundation::Text& content, const foundation::Text& imageURL, Success success, Failure failure);

    // The page addresses under the server address.
    static std::string GetFunctionIntroduceURL();
    static std::string GetAboutUsURL();

    // The `range` code of a ranking type.
    static std::string rangeCode(unsigned long long rankingType);
};
