// The request conventions and the application's own operations: paths, parameters from the
// common sources, absent values left out, values encoded into addresses, and an operation that
// cannot send reporting at once.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequest.h"
#include "api/LumoSharedRequestForConfig.h"

#include <gmock/gmock.h>

namespace apitest {
namespace {

using foundation::Json;
using testsupport::Reply;

// Opens the helpers that request classes use.
struct Conventions : LumoSharedRequest {
    using LumoSharedRequest::fillPath;
    using LumoSharedRequest::Params;
    using LumoSharedRequest::personGroupId;
};

using SharedRequestTest = RequestTest;

// Each row is run in full: the lambda calls the operation with the two callbacks, sent() gives
// back the request made for that path, and the loop compares it. The query is compared as one
// string with its names in alphabetical order, so a parameter that is added, lost or renamed fails
// its row.
TEST_F(SharedRequestTest, OperationsSendTheirPathsAndParameters)
{
    // The calls below pass no user or organisation, so the 42 and the 9 in the expected queries
    // come from the state set up here.
    signIn();
    using R = LumoSharedRequest;
    using C = LumoSharedRequestForConfig;
    struct Case {
        std::string path;
        Send send;
        std::string query;
    };
    // The first row shows the order of the arguments: in GetTasksListWithPage(2, 1) the 2 becomes
    // page and the 1 becomes state. The 9 travels as companyId in some operations and as orgId in
    // others, and the news list sends an empty title instead of leaving it out.
    const std::vector<Case> cases = {
        {"task/getTasks", [](auto s, auto f) { R::GetTasksListWithPage(2, 1, s, f); },
            "companyId=9&page=2&pageSize=10&state=1&userId=42"},
        {"task/getTaskItems", [](auto s, auto f) { R::GetTaskDetailListWithPage(1, "t-7", s, f); },
            "companyId=9&page=1&pageSize=10&taskId=t-7&userId=42"},
        {"task/startTaskItem", [](auto s, auto f) { R::StartTaskWithTaskItemId(70, s, f); }, "taskItemId=70&userId=42"},
        {"task/finishTaskItem", [](auto s, auto f) { R::FinishTaskWithTaskItemId(71, s, f); },
            "taskItemId=71&userId=42"},
        {"information/getNews", [](auto s, auto f) { R::GetInformationListWithPage(3, s, f); },
            "companyId=9&page=3&pageSize=10&title="},
        {"activityManage/getAdvPage", [](auto s, auto f) { R::GetFirstPageAdvertWithSuccess(s, f); },
            "orgId=9&userId=42"},
        {"svcconf/firstPage/v2", [](auto s, auto f) { C::GetFirstPageInfoWithAppCode("acme", s, f); },
            "discriminationStr=acme"},
        {"svcconf/appSvcConf", [](auto s, auto f) { C::GetAppServiceInfoWithServiceCode("s1", s, f); },
            "orgId=9&svcCode=s1"},
        {"newSvcconf/firstPage", [](auto s, auto f) { C::GetFirstPageConfigWithAppCode("acme", s, f); },
            "deviceType=2&svcCode=acme"},
        {"newSvcconf/moduleConfig", [](auto s, auto f) { C::GetAppConfigWithServiceCode("s1", s, f); },
            "orgId=9&svcCode=s1"},
    };
    for (const auto& c : cases) {
        const auto request = sent(c.path, c.send);
        EXPECT_EQ(request.method, "GET") << c.path;
        EXPECT_EQ(request.query, c.query) << c.path;
    }
}

// Being absent is not the same as being zero or empty: a value that is nothing drops its
// parameter, while 0 and "" are real values and stay.
TEST_F(SharedRequestTest, AbsentSourcesAndArgumentsAreLeftOut)
{
    // Signed out, no first page: no userId, no companyId, no state.
    const auto request
        = sent("task/getTasks", [](auto s, auto f) { LumoSharedRequest::GetTasksListWithPage(1, {}, s, f); });
    EXPECT_EQ(request.query, "page=1&pageSize=10");

    EXPECT_TRUE(Conventions::personGroupId().isNothing());
    const Json params = Conventions::Params().add("personGrpId", Conventions::personGroupId()).add("n", 0).add("t", "");
    EXPECT_EQ(params, Json({{"n", 0}, {"t", ""}}));
}

TEST_F(SharedRequestTest, ValuesPutIntoAPathAreEncodedAsComponents)
{
    // The values fill the %@ marks in order, and they alone are encoded: the slash of "1/2" turns
    // into %2F, while the slashes, the ? and the & of the template keep their meaning. 百 becomes
    // its three UTF-8 bytes, the space %20 and the percent sign %25.
    EXPECT_EQ(
        Conventions::fillPath("a/%@/b?x=%@&y=%@", {"1/2", "a&b=c", "百 %"}), "a/1%2F2/b?x=a%26b%3Dc&y=%E7%99%BE%20%25");
    EXPECT_EQ(Conventions::fillPath("plain", {}), "plain");
}

TEST_F(SharedRequestTest, TheVersionCheckIdentifiesTheBuild)
{
    // The facts are fixed here so that the expected query can be written out in full, whatever
    // machine runs the test.
    setClientFacts([](LumoClientInfo& facts) {
        facts.systemVersion = "6.1";
        facts.deviceModel = "Linux";
        facts.shortVersion = "3.2";
        facts.buildNumber = "320";
        facts.bundleIdentifier = "com.lumo.client";
    });

    // The rows give the order of choice for discriminationStr: a non-empty appCode wins over both
    // flags, then isKestrum gives 001 even when isTarvo is set too, then isTarvo gives tarvolumo,
    // and with neither it is 000.
    struct Case {
        std::string appCode;
        bool kestrum;
        bool tarvo;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{{"acme", true, true, "acme"}, {"", true, true, "001"},
             {"", false, true, "tarvolumo"}, {"", false, false, "000"}}) {
        // These edits go to the shared configuration that the next request reads. All three fields
        // are set in every round, so no row inherits a value from the one before.
        auto local = LumoConfig::sharedConfig().localConfig();
        local->localServerConfig->appCode = c.appCode;
        local->localSettingConfig->isKestrum = c.kestrum;
        local->localSettingConfig->isTarvo = c.tarvo;
        const auto request = sent(
            "version/queryVersion", [](auto s, auto f) { LumoSharedRequest::CheckVersionUpdateWithSuccess(s, f); });
        EXPECT_EQ(request.query,
            "appBuildId=320&appBuildVersion=3.2&appBundleId=com.lumo.client&discriminationStr=" + c.expected
                + "&equipmentDetail=Linux&osCode=ios&osVersion=6.1");
    }
}

// Although this is a POST, orgId and userId go into the query and must not be repeated in the
// body, which the exact comparison of the JSON checks.
TEST_F(SharedRequestTest, PushRegistrationSendsTheIdsInTheAddressOnly)
{
    signIn();
    LumoConfig::sharedConfig().localConfig()->localApiKeyConfig->baiduPushReleaseKey = "push-key";
    const auto request = sent("heartBeat/ios/DailyCheckIn/V1",
        [](auto s, auto f) { LumoSharedRequest::requestPushServiceWithBaiduUserId("u1", "", "a1", s, f); });
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "orgId=9&userId=42");
    // The empty channel id is still sent as "", so the body has the same five names whatever the
    // caller passes.
    EXPECT_EQ(request.json(),
        Json({{"appBuildVersion", LumoClientInfo::current().shortVersion}, {"baiduApiKey", "push-key"},
            {"baiduUserId", "u1"}, {"baiduChannelId", ""}, {"baiduAppId", "a1"}}));
}

// A list request without ids still goes out with fewer parameters. Here the ids are required, so
// nothing may reach the service.
TEST_F(SharedRequestTest, AnOperationThatCannotSendFailsAtOnce)
{
    // No session and no first page: the ids of the address are missing.
    expectSendsNothing(
        [](auto s, auto f) { LumoSharedRequest::requestPushServiceWithBaiduUserId("u1", "c1", "a1", s, f); });
}

} // namespace
} // namespace apitest
