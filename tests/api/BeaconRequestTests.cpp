// The beacon sign-in requests: every operation's path and query; the configuration's silent
// guard before sign-in or before the organisation is known; the sign-in without an
// organisation; device ids arriving as one value; answers and refusals handed on unchanged.
#include "tests/api/RequestTest.h"

#include "api/LumoSharedRequestForBeacon.h"

#include <map>
#include <string>

namespace apitest {
namespace {

using foundation::Json;
using B = LumoSharedRequestForBeacon;

class BeaconRequestTest : public RequestTest {
protected:
    // Calls the configuration request, then lets a request that did go out arrive first: asks
    // something else and waits for its answer. True when the configuration stayed silent:
    // nothing sent for it and neither callback called.
    bool configurationStaysSilent()
    {
        service.clearLog();
        service.on("*", "orgConfig/query", testsupport::Reply::json({{"flag", true}}));
        service.on("*", "fence", testsupport::Reply::json({{"flag", true}}));
        Outcome silent;
        const auto transfer = B::GetBuleToothConfigForSuccess(silent.success(), silent.failure());

        Outcome fence;
        core().getDataWithPath("fence", nullptr, fence.success(), fence.failure());
        finish(fence);
        EXPECT_NE(transfer, nullptr) << "callers may always cancel what they get";
        if (transfer)
            transfer->cancel();
        return !silent.done() && service.count("orgConfig/query") == 0;
    }
};

TEST_F(BeaconRequestTest, OperationsSendTheirPathsAndParameters)
{
    signIn();
    storePersonGroup(7);
    expectRows({
        {"orgConfig/query", [](auto s, auto f) { B::GetBuleToothConfigForSuccess(s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}}},
        {"classes/sign/list", [](auto s, auto f) { B::GetBuleToothSignInListForDeviceUniqueId("D-1", s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"deviceUniqueId", "D-1"}}},
        // Never an organisation id, even with one known.
        {"classes/signByUser", [](auto s, auto f) { B::GetSignInTrainingClassBySignDefineId(31, "01", s, f); }, "GET",
            {{"userId", "42"}, {"signDefineId", "31"}, {"classId", "01"}}},
        {"classes/sign/ignoreByUser", [](auto s, auto f) { B::GetIgnoreByDeviceUniqueId(1234, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"deviceUniqueId", "1234"}}},
    });
}

TEST_F(BeaconRequestTest, TheConfigurationStaysSilentWithoutAUserOrAnOrganisation)
{
    // Signed out and no organisation known.
    EXPECT_TRUE(configurationStaysSilent());

    // Signed in, but the first page (and with it the organisation) not known yet; the session's
    // own organisation does not stand in for it.
    signIn();
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    EXPECT_TRUE(configurationStaysSilent());

    // The organisation known, no user.
    signIn();
    LoginResultInfo::sharedLoginResult()->userId = {};
    EXPECT_TRUE(configurationStaysSilent());
    LoginResultInfo::sharedLoginResult()->userId = foundation::Number::null();
    EXPECT_TRUE(configurationStaysSilent());

    // Both known: it asks.
    signIn();
    sent("orgConfig/query", [](auto s, auto f) { B::GetBuleToothConfigForSuccess(s, f); });
}

TEST_F(BeaconRequestTest, SignedOutTheOtherOperationsStillAskWithoutTheSessionIds)
{
    // Nothing goes into an address here, so a missing source is only left out of the query.
    expectRows({
        {"classes/sign/list", [](auto s, auto f) { B::GetBuleToothSignInListForDeviceUniqueId("D-1", s, f); }, "GET",
            {{"deviceUniqueId", "D-1"}}},
        {"classes/signByUser", [](auto s, auto f) { B::GetSignInTrainingClassBySignDefineId(31, {}, s, f); }, "GET",
            {{"signDefineId", "31"}}},
    });
}

TEST_F(BeaconRequestTest, DeviceIdsArriveAsOneValueAtFixedAddresses)
{
    signIn();
    for (const std::string id : {"a b", "x/y", "what?", "a&userId=1", "信标#1"}) {
        SCOPED_TRACE(id);
        const auto list = sent(
            "classes/sign/list", [&](auto s, auto f) { B::GetBuleToothSignInListForDeviceUniqueId(id, s, f); });
        EXPECT_EQ(list.path, "/classes/sign/list");
        EXPECT_EQ(decodedQuery(list.query),
            (std::map<std::string, std::string>{{"userId", "42"}, {"orgId", "9"}, {"deviceUniqueId", id}}));
        const auto ignore
            = sent("classes/sign/ignoreByUser", [&](auto s, auto f) { B::GetIgnoreByDeviceUniqueId(id, s, f); });
        EXPECT_EQ(decodedQuery(ignore.query).at("deviceUniqueId"), id);
    }
}

TEST_F(BeaconRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    const Json answer = {{"flag", true},
        {"result", {{"orgDeviceVoList", {{{"uuid", "FDA50693-A4E2-4FB1-AFCF-C6EB07647825"}, {"major", 10001}}}}}}};
    sent("orgConfig/query", [](auto s, auto f) { B::GetBuleToothConfigForSuccess(s, f); }, answer);

    service.on("GET", "classes/signByUser", testsupport::Reply::json({{"flag", false}, {"msg", "不在签到时间内"}}));
    Outcome outcome;
    B::GetSignInTrainingClassBySignDefineId(31, 8, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

} // namespace
} // namespace apitest
