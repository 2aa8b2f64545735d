// The personal-centre requests: what each operation sends, profile changes acting on the
// signed-in user only, the points request of an unknown type sending nothing, the two image
// uploads, and the page addresses with their values encoded.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForPersonal.h"

#include "platform/net/Url.h"

#include <gmock/gmock.h>

#include <cstdint>

namespace apitest {
namespace {

using foundation::Json;
using testsupport::Reply;
using P = LumoSharedRequestForPersonal;

using PersonalRequestTest = RequestTest;

// Runs operations against the fake service and compares what it recorded with what is expected.
// Two helpers do the exchange: sent() answers with success, waits and returns the recorded
// request, while expectSendsNothing() demands one failure and an empty log. The signed-in session
// is shared state, so signIn() has to come before an operation that reads the user or organisation
// from it, and the signed-out test depends on its absence. Page addresses involve no exchange:
// they are built from the shared configuration and compared or parsed as text.
TEST_F(PersonalRequestTest, OperationsSendTheirPathsAndParameters)
{
    // Gives user 42 and organisation 9 on the first page, with 5 in the session. The rows pass
    // other user ids (7, 77, 999), so the number that arrives shows whether the argument or the
    // session was used.
    signIn();
    // One operation and its expected request. The name is needed beside the path because several
    // rows share a path: five of them post to personalCenter/updateMyInfo.
    struct Case {
        std::string name;
        std::string path;
        Send send;
        std::string method;
        // Compared as raw text, so the order of the pairs counts: "page=2&pageSize=10&userId=7"
        // does not match the same pairs in another order.
        std::string query;
        // A null value means the request must carry no JSON body, as in the GET rows.
        Json body;
    };
    // Similar calls differ in whose id they send: passing 7 gives userId=42 for the first comments
    // row but userId=7 for study history. An orgId of 9 shows that the first page's organisation
    // is used, not the session's 5. Points types 1 to 3 drop the page number although 2 is passed;
    // type 0 keeps it. Ranking types 0, 1 and 2 become 001, 002 and 003, while type 5 still sends
    // a request, with an empty range.
    const std::vector<Case> cases = {
        {"profile: no parameters whatever the id", "personalCenter/myInfo",
            [](auto s, auto f) { P::GetUserInfomationWithUserId(7, s, f); }, "GET", "", nullptr},
        {"comments: the session's id", "personalCenter/myCourseComments.action",
            [](auto s, auto f) { P::requestMyCommentDataWithParam(7, s, f); }, "GET", "userId=42", nullptr},
        {"nickname only", "personalCenter/updateMyInfo",
            [](auto s, auto f) { P::SavePersonalInfoWithUserId(999, "小明", "", s, f); }, "POST", "",
            {{"userId", kUserId}, {"nickName", "小明"}}},
        {"remark only, when the nickname is empty", "personalCenter/updateMyInfo",
            [](auto s, auto f) { P::SavePersonalInfoWithUserId(999, "", "备注", s, f); }, "POST", "",
            {{"userId", kUserId}, {"remark", "备注"}}},
        {"an empty remark is still sent", "personalCenter/updateMyInfo",
            [](auto s, auto f) { P::SavePersonalInfoWithUserId(999, "", "", s, f); }, "POST", "",
            {{"userId", kUserId}, {"remark", ""}}},
        {"sex", "personalCenter/updateMyInfo", [](auto s, auto f) { P::SavePersonalInfoWithUserId(999, 1, s, f); },
            "POST", "", {{"userId", kUserId}, {"gender", 1}}},
        {"avatar address", "personalCenter/updateMyInfo",
            [](auto s, auto f) { P::SaveHeadImageoWithUserId(999, "http://img/a.png", s, f); }, "POST", "",
            {{"userId", kUserId}, {"avatarURL", "http://img/a.png"}}},
        {"study history", "personalCenter/myStudyHistoryByDay",
            [](auto s, auto f) { P::GetLearnedCourseWithUserId(7, 2, s, f); }, "GET", "page=2&pageSize=10&userId=7",
            nullptr},
        {"points detail", "personalCenter/myIntegralAccountingDetail",
            [](auto s, auto f) { P::GetIntergralWithUserId(7, 3, s, f); }, "GET", "page=3&pageSize=10&userId=7",
            nullptr},
        {"points by type 0", "personalCenter/myIntegralAccountingDetail",
            [](auto s, auto f) { P::GetIntegralWithUserId(7, 2, 0, s, f); }, "GET", "page=2&pageSize=10&userId=7",
            nullptr},
        {"points by type 1", "personalCenter/integralRanks",
            [](auto s, auto f) { P::GetIntegralWithUserId(7, 2, 1, s, f); }, "GET", "userId=7", nullptr},
        {"points by type 2", "personalCenter/integralRewards",
            [](auto s, auto f) { P::GetIntegralWithUserId(7, 2, 2, s, f); }, "GET", "userId=7", nullptr},
        {"points by type 3", "personalCenter/integralRules",
            [](auto s, auto f) { P::GetIntegralWithUserId(7, 2, 3, s, f); }, "GET", "userId=7", nullptr},
        {"rewards", "personalCenter/integralRewards", [](auto s, auto f) { P::GetScoreRewardUserID(7, s, f); },
            "GET", "userId=7", nullptr},
        {"rules", "personalCenter/integralRules", [](auto s, auto f) { P::GetScoreRuleUserId(7, s, f); }, "GET",
            "userId=7", nullptr},
        {"levels", "personalCenter/integralRanks", [](auto s, auto f) { P::GetLevelDescUserId(7, s, f); }, "GET",
            "userId=7", nullptr},
        {"favourite courses", "personalCenter/myFavoritedCourses",
            [](auto s, auto f) { P::GetFavoritedCoursesWithPageNumber(2, s, f); }, "GET",
            "page=2&pageSize=10&userId=42", nullptr},
        {"favourite courses found", "personalCenter/myFavoritedCourses",
            [](auto s, auto f) { P::GetMyFavoritedCourseWithPage(1, "safety", s, f); }, "GET",
            "orgId=9&page=1&pageSize=10&search=safety&userId=42", nullptr},
        {"favourite subjects", "personalCenter/myFavoritedSubject",
            [](auto s, auto f) { P::GetMyFavoritedSubjectWithPage(1, s, f); }, "GET",
            "orgId=9&page=1&pageSize=10&userId=42", nullptr},
        {"favourite subjects found", "personalCenter/myFavoritedSubject",
            [](auto s, auto f) { P::GetMyFavoritedSubjectWithPage(2, "x", s, f); }, "GET",
            "orgId=9&page=2&pageSize=10&search=x&userId=42", nullptr},
        {"course comments", "personalCenter/myCourseComments",
            [](auto s, auto f) { P::GetMyCourseCommentsListWithUserId(7, 2, s, f); }, "GET",
            "page=2&pageSize=10&userId=7", nullptr},
        {"activity news", "personalCenter/myActNews",
            [](auto s, auto f) { P::GetActivityAnnoucementWithPage(2, s, f); }, "GET", "page=2&pageSize=10", nullptr},
        {"system news", "personalCenter/mySysNews", [](auto s, auto f) { P::GetSystemNotificationWithPage(2, s, f); },
            "GET", "page=2&pageSize=10", nullptr},
        {"friends", "personalCenter/myFriends", [](auto s, auto f) { P::GetMyFriendsWithPage(2, s, f); }, "GET",
            "page=2&pageSize=10", nullptr},
        {"ranking 0 without a department", "personalCenter/rankingChart",
            [](auto s, auto f) { P::GetRankWithRankingType(0, {}, 1, s, f); }, "GET", "page=1&pageSize=10&range=001",
            nullptr},
        {"ranking 1 of a department", "personalCenter/rankingChart",
            [](auto s, auto f) { P::GetRankWithRankingType(1, 33, 2, s, f); }, "GET",
            "deptId=33&page=2&pageSize=10&range=002", nullptr},
        {"ranking of another type", "personalCenter/rankingChart",
            [](auto s, auto f) { P::GetRankWithRankingType(5, {}, 1, s, f); }, "GET", "page=1&pageSize=10&range=",
            nullptr},
        {"own ranking 2", "personalCenter/myRanking", [](auto s, auto f) { P::GetMyRankWithRankingType(2, {}, s, f); },
            "GET", "range=003", nullptr},
        {"own ranking 0 of a department", "personalCenter/myRanking",
            [](auto s, auto f) { P::GetMyRankWithRankingType(0, "d-1", s, f); }, "GET", "deptId=d-1&range=001",
            nullptr},
        {"departments", "personalCenter/deptHierarchyLs",
            [](auto s, auto f) { P::GetDepartmentHierarchyListWithSuccess(s, f); }, "GET", "", nullptr},
        {"study statistics", "personalCenter/myStudyStatistics",
            [](auto s, auto f) { P::GetMyStudyStatisticsWithPage(1, s, f); }, "GET", "page=1&pageSize=10", nullptr},
        {"competency study", "personalCenter/myCompetencyStudyInfo",
            [](auto s, auto f) { P::GetMyCompetencyStudyInfoWithSuccess(s, f); }, "GET", "", nullptr},
        {"recent study", "personalCenter/myDayStudyInfo",
            [](auto s, auto f) { P::GetMyRecentStudyInfoWithSuccess(s, f); }, "GET", "", nullptr},
        {"another person", "personalCenter/myUser3rdInfo",
            [](auto s, auto f) { P::GetOtherPersonInfomationWithOtherUserId(77, s, f); }, "GET", "userId=77", nullptr},
        {"person group", "personalCenter/getMyPersonGrp",
            [](auto s, auto f) { P::GetClassifyAbilityInfoWithOrgId(9, s, f); }, "GET", "orgId=9&userId=42", nullptr},
        {"help", "helpAndSupport/helpQna", [](auto s, auto f) { P::GetHelpCenterInfoWithOrgId(9, s, f); }, "GET",
            "orgId=9", nullptr},
        {"feedback without a picture: the user id only in the address", "helpAndSupport/feedback",
            [](auto s, auto f) { P::PostFeedBackInfoWithContent("好用", {}, s, f); }, "POST", "userId=42",
            {{"content", "好用"}}},
        {"feedback with a picture", "helpAndSupport/feedback",
            [](auto s, auto f) { P::PostFeedBackInfoWithContent("好用", "http://img/1.png", s, f); }, "POST",
            "userId=42", {{"content", "好用"}, {"imgUrls", {"http://img/1.png"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // sent() clears the log first, so rows sharing a path do not read each other's requests.
        // It also checks that success was called once with the answer unchanged.
        const auto request = sent(c.path, c.send);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.query, c.query);
        // Whole-document comparison: an extra key fails as much as a missing one, which is how the
        // nickname row proves that its empty remark was left out.
        EXPECT_EQ(request.json(), c.body);
    }
}

// Both uploads go through the same checks with one large image; they differ in path, query and
// file name.
TEST_F(PersonalRequestTest, UploadsSendTheImageAsCompressedJpegLabelledPng)
{
    // Four bytes per pixel, 4,320,000 in all.
    std::vector<std::uint8_t> rgba(1200 * 900 * 4);
    // The values depend on the index alone, so the pixels are the same in each run. Indexes 0, 1,
    // 2 and 3 give 0, 187, 119 and 51: neighbouring bytes jump about, which compresses badly.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13); // noise, so the size limit has to work
    // The lambdas below capture this by reference, so it has to outlive the calls made through the
    // table.
    const auto image = graphics::Image::fromRgba(1200, 900, rgba);

    struct Case {
        std::string path;
        std::function<void(LumoSharedRequest::Success, LumoSharedRequest::Failure)> send;
        std::string query;
        std::string fileName;
    };
    // The feedback upload carries its name in the address as well as in the file name; the avatar
    // upload has no query at all.
    const std::vector<Case> cases = {
        {"sys/uploadAvatar", [&](auto s, auto f) { P::UploadHeadImageWithImage(image, s, f); }, "",
            "discussSubject"},
        {"sys/uploadImage", [&](auto s, auto f) { P::UploadFeedbackImageWithImage(image, s, f); }, "name=feedback",
            "feedback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto request = sent(c.path, c.send);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.query, c.query);
        // An assertion that stops the test, because front() on an empty list would be undefined
        // behaviour.
        ASSERT_EQ(request.parts.size(), 1u) << "the file and no form fields";
        const auto& file = request.parts.front();
        EXPECT_EQ(file.name, "file");
        EXPECT_EQ(file.fileName, c.fileName);
        // Label and content are checked separately because they differ: the type says PNG, while
        // the data must begin with FF D8, the JPEG start marker. Changing either one to agree with
        // the other breaks this test.
        EXPECT_EQ(file.contentType, "image/png");
        EXPECT_TRUE(file.data.starts_with("\xFF\xD8")) << "JPEG bytes";
        // The limit is inclusive and applies to the encoded file, not to the pixel buffer. The
        // dimensions of the sent image are not checked.
        EXPECT_LE(file.data.size(), LumoNetworkRequest::kImageMaxBytes);
    }
}

// There is no signIn() here. The id passed is 42, the very one signIn() would set, which shows
// that an argument cannot stand in for a session. The signed-in half is in the table above, where
// 999 is passed and 42 is sent.
TEST_F(PersonalRequestTest, ProfileChangesActOnlyOnTheSignedInUser)
{
    // Signed out: nothing is changed for whatever id a caller passes.
    expectSendsNothing([](auto s, auto f) { P::SavePersonalInfoWithUserId(42, "nick", "", s, f); });
    // The integer second argument selects the overload that sends the gender.
    expectSendsNothing([](auto s, auto f) { P::SavePersonalInfoWithUserId(42, 1, s, f); });
    expectSendsNothing([](auto s, auto f) { P::SaveHeadImageoWithUserId(42, "http://img/a.png", s, f); });
    // Feedback takes no id from its caller; the one in its address comes from the session, so it
    // too is refused when signed out.
    expectSendsNothing([](auto s, auto f) { P::PostFeedBackInfoWithContent("好用", {}, s, f); });
}

// Types 0 to 3 are covered by the table; these values lie just above, further above and below that
// range. An unknown ranking type behaves differently and is still sent.
TEST_F(PersonalRequestTest, PointsOfAnUnknownTypeSendNothing)
{
    // With a user present, a missing session cannot be what causes the refusal.
    signIn();
    for (const long long type : {4LL, 7LL, -1LL}) {
        SCOPED_TRACE(type);
        expectSendsNothing([type](auto s, auto f) { P::GetIntegralWithUserId(7, 1, type, s, f); });
    }
}

TEST_F(PersonalRequestTest, PageAddressesLieUnderTheServerAddress)
{
    // Has to run before the flag is set below, since the same call then gives the other address.
    EXPECT_EQ(P::GetFunctionIntroduceURL(), service.url("mobile/index.html"));
    LumoConfig::sharedConfig().localConfig()->localSettingConfig->isKestrum = true;
    EXPECT_EQ(P::GetFunctionIntroduceURL(), service.url("kxgnjs/index.html"));

    // The address is built when GetAboutUsURL() is called, so the code must be set first.
    LumoConfig::sharedConfig().setAppCode("acme");
    EXPECT_EQ(P::GetAboutUsURL(), service.url("personalCenter/aboutUsV2?discriminationStr=acme&deviceType=2"));
}

// Checks the encoding by a round trip: the address is parsed, its query decoded, and the result
// compared with the original code.
TEST_F(PersonalRequestTest, AnApplicationCodeInTheAboutAddressArrivesAsOneValue)
{
    // Each code has something that needs encoding in a query. Left as it is, "a&deviceType=9"
    // would end the value at "a" and add a second deviceType.
    for (const std::string code : {"a b", "x/y", "what?", "a&deviceType=9", "百胜"}) {
        SCOPED_TRACE(code);
        LumoConfig::sharedConfig().setAppCode(code);
        const auto url = net::Url::parse(P::GetAboutUsURL());
        // Stops here on a parse failure, because the lines below dereference the result.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->path(), "/personalCenter/aboutUsV2");
        // Borrows the recorded request's param() so that the values are decoded as they are for
        // requests the service received.
        testsupport::RecordedRequest received;
        received.query = url->query();
        EXPECT_EQ(received.param("discriminationStr"), code);
        EXPECT_EQ(received.param("deviceType"), "2");
    }
}

// Covers both outcomes of one operation: a full answer handed over whole, then a refusal.
TEST_F(PersonalRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    const Json answer = {{"flag", true}, {"result", {{"nickName", "小明"}, {"integral", 120}}}};
    sent("personalCenter/myInfo", [](auto s, auto f) { P::GetUserInfomationWithUserId(42, s, f); }, answer);

    // The call to sent() above left a success answer on this path; the refusal has to be set after
    // it to be the one served.
    service.on("GET", "personalCenter/myInfo", Reply::json({{"flag", false}, {"msg", "用户不存在"}}));
    Outcome outcome;
    // Called directly, since sent() expects a success and would report the refusal as a test
    // failure.
    P::GetUserInfomationWithUserId(42, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // This tells a refusal by the service from a call stopped before sending, which carries
    // kMissingArgumentCode.
    EXPECT_FALSE(outcome.error) << "a refusal carries no error";
}

} // namespace
} // namespace apitest
