// The first-page and module configurations requested from the fake service, archived, and
// restored offline.
#include "shell/LumoConfigRequests.h"
#include "tests/app/ConfigReplies.h"
#include "tests/api/ApiTest.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonModel.h"
#include "storage/LumoUserDefaults.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

using foundation::Json;
using testsupport::Reply;

using configreplies::kFirstPage;
using configreplies::kModules;

// The tests drive LumoConfigRequests against the fake service and check what ends up in the shared
// LumoConfig and in the LumoUserDefaults archives. Every request goes through wait(), which runs
// the loop until a callback fires and turns it into true or false. Theme notifications and
// callback outcomes land in one list, events, so a single check covers both their number and their
// order. Tests that look at the archive drop the configuration held in memory and call offline()
// first.
class ConfigRequestTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // The observer must be registered before the first request; a notification posted earlier
        // would be missing from events, and the order checks would fail.
        foundation::NotificationCenter::defaultCenter().addObserver(LumoConfig::NotificationThemeDidChanged,
            [this](const foundation::Notification&) { events.push_back("theme"); });
    }

    static LumoConfig& config() { return LumoConfig::sharedConfig(); }
    // Fixes the status until useProbe() is called, so a test that goes online again has to switch
    // back itself.
    static void offline() { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); }

    bool requestFirstPage(const foundation::Text& code = "acme")
    {
        return wait(
            [&](auto success, auto failure) { LumoConfigRequests::requestFirstPageConfigWithAppCode(code, success, failure); });
    }
    // Takes no code: the query is built from the first-page configuration held at that moment, so
    // tests expecting a good answer online request the first page first.
    bool requestModules()
    {
        return wait([&](auto success, auto failure) { LumoConfigRequests::requestAppServerConfigWithSuccess(success, failure); });
    }

    // Runs the request; true for success, false for failure.
    template <typename Request> bool wait(Request request)
    {
        // Empty means that no callback has run yet, which a plain bool could not tell apart from a
        // failure.
        std::optional<bool> outcome;
        const auto ended = [&](bool succeeded) {
            events.push_back(succeeded ? "success" : "failure");
            outcome = succeeded;
        };
        request([&] { ended(true); }, [&] { ended(false); });
        // With no callback within the limit the expectation fails but the test goes on, and the
        // request then counts as failed through value_or(false).
        EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }, 10)) << "no callback";
        return outcome.value_or(false);
    }

    std::vector<std::string> events;
};

TEST_F(ConfigRequestTest, TheFirstPageIsRequestedArchivedAndRestoredOffline)
{
    service.on("GET", "newSvcconf/firstPage", Reply::json(kFirstPage));
    EXPECT_TRUE(requestFirstPage());
    EXPECT_EQ(service.last("newSvcconf/firstPage").query, "deviceType=2&svcCode=acme");
    // The theme notification comes before the success callback, so a success handler already runs
    // with the new theme announced.
    EXPECT_THAT(events, ::testing::ElementsAre("theme", "success"));
    ASSERT_NE(config().firstPageConfig(), nullptr);
    EXPECT_EQ(config().firstPageConfig()->serviceCode, "S1");
    EXPECT_EQ(config().firstPageConfig()->orgConfig->id.integerValue(), 9);
    // The comparison is with the whole answer, flag and result wrapper included, not just with the
    // part that becomes the configuration object.
    EXPECT_EQ(
        foundation::JsonModel::toPlainJson(LumoUserDefaults::unArchiveObjectForKey(LumoUserDefaults::kFirstPageConfig)),
        kFirstPage)
        << "archived whole, nulls included";

    // A later launch without network.
    events.clear();
    // Without this the checks below could pass on the object left over from the online request
    // instead of the one read from the archive.
    config().setFirstPageConfig(nullptr);
    offline();
    EXPECT_TRUE(requestFirstPage());
    EXPECT_THAT(events, ::testing::ElementsAre("success")) << "no theme notification offline";
    EXPECT_EQ(config().firstPageConfig()->serviceCode, "S1");
    EXPECT_EQ(config().firstPageConfig()->orgConfig->name, "Acme");
    EXPECT_TRUE(config().firstPageConfig()->checkVersion);
}

TEST_F(ConfigRequestTest, OfflineTheFirstPageNeedsAnArchiveWithAServiceCode)
{
    offline();
    EXPECT_FALSE(requestFirstPage()) << "no archive";
    // A failed offline request still leaves a configuration object behind, only without a service
    // code, so a non-null pointer does not prove success.
    ASSERT_NE(config().firstPageConfig(), nullptr);
    EXPECT_TRUE(config().firstPageConfig()->serviceCode.isAbsent());

    // Only svcCode is removed, and from a copy as other tests share kFirstPage; the failure can
    // then come from nothing but the missing code.
    Json withoutCode = kFirstPage;
    withoutCode["result"].erase("svcCode");
    LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(withoutCode), LumoUserDefaults::kFirstPageConfig);
    EXPECT_FALSE(requestFirstPage()) << "archive without a service code";
}

TEST_F(ConfigRequestTest, OnlineTheFirstPageNeedsNoServiceCode)
{
    // An empty result gives the same absent service code that makes the offline request fail;
    // online it is accepted.
    service.on("GET", "newSvcconf/firstPage", Reply::json({{"flag", true}, {"result", Json::object()}}));
    EXPECT_TRUE(requestFirstPage());
    EXPECT_TRUE(config().firstPageConfig()->serviceCode.isAbsent());
}

TEST_F(ConfigRequestTest, ABadAnswerWhileOnlineFailsWithoutFallingBackToTheArchive)
{
    // A usable archive is laid down first, so a fallback to it would turn the request into a
    // success and be noticed.
    LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(kFirstPage), LumoUserDefaults::kFirstPageConfig);
    service.on("GET", "newSvcconf/firstPage", Reply::text("<html>proxy login</html>", "text/html"));
    EXPECT_FALSE(requestFirstPage());
    EXPECT_EQ(config().firstPageConfig(), nullptr);
}

TEST_F(ConfigRequestTest, AMissingOrganisationFailsAndEmptiesTheApplicationCode)
{
    // The code is set beforehand so that there is something to empty; both the value in memory and
    // the stored one are checked afterwards.
    config().setAppCode("gone");
    service.on("GET", "newSvcconf/firstPage",
        Reply::json({{"flag", false}, {"msg", "机构不存在"}, {"errorCode", "ORG_NOT_EXIST"}}));
    EXPECT_FALSE(requestFirstPage("gone"));
    EXPECT_EQ(config().appCode(), "");
    EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode), "");
}

TEST_F(ConfigRequestTest, TheModuleConfigurationIsRequestedArchivedAndRestoredOffline)
{
    service.on("GET", "newSvcconf/firstPage", Reply::json(kFirstPage));
    service.on("GET", "newSvcconf/moduleConfig", Reply::json(kModules));
    ASSERT_TRUE(requestFirstPage());
    // With no module configuration held, the lookups answer false and null, so callers may ask
    // before the modules have arrived.
    EXPECT_FALSE(config().isOpeningFunction("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM")) << "before the module configuration";
    EXPECT_EQ(config().functionWithFunctionCode("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"), nullptr);

    EXPECT_TRUE(requestModules());
    // Both values come from the first-page answer: orgId is the organisation's id, 9, and svcCode
    // is S1, not the "acme" the first page was requested with.
    EXPECT_EQ(service.last("newSvcconf/moduleConfig").query, "orgId=9&svcCode=S1");
    ASSERT_NE(config().appConfig(), nullptr);
    EXPECT_EQ(config().appConfig()->moduleConfigs.size(), 1u);
    EXPECT_TRUE(config().isOpeningFunction("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"));
    EXPECT_NE(config().functionWithFunctionCode("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"), nullptr);

    config().setAppConfig(nullptr);
    offline();
    EXPECT_TRUE(requestModules());
    ASSERT_NE(config().appConfig(), nullptr);
    EXPECT_EQ(config().appConfig()->moduleConfigs.at(0)->moduleName, "学习");
}

// Both failures leave appConfig null, unlike the first-page request, which leaves an empty object
// when it fails offline.
TEST_F(ConfigRequestTest, WithoutNetworkOrArchiveTheModuleRequestFails)
{
    offline();
    EXPECT_FALSE(requestModules());
    EXPECT_EQ(config().appConfig(), nullptr);

    // Online, a failure is passed on and nothing changes.
    net::Reachability::shared().useProbe();
    service.on("GET", "newSvcconf/moduleConfig", Reply::withStatus(500));
    EXPECT_FALSE(requestModules());
    EXPECT_EQ(config().appConfig(), nullptr);
}

// Answers nested deeper than the readers take ---------------------------------------------------

std::string dataFile(const std::string& name)
{
    // A file that cannot be opened gives an empty string and no error, so callers have to check
    // the size of what they get.
    std::ifstream in(std::string(SHELL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// nestedLists(3) gives "[[[]]]", three levels deep. The count must not be negative, as it is
// converted to an unsigned length.
std::string nestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A first page whose result holds lists nested so that the whole answer is `depth` levels deep.
std::string firstPageAnswer(int depth)
{
    // The outer object and result take two levels and the lists the rest: firstPageAnswer(5) holds
    // "[[[]]]". The depth must be at least 3, or nothing follows "nested" and the text is not
    // JSON.
    return R"({"flag":true,"result":{"svcCode":"S2","newOrgInfoVo":{"orgId":9,"name":"Deep"},"nested":)" +
        nestedLists(depth - 2) + "}}";
}

// A module answer whose first function holds a chain of `functions` functions; the innermost
// one, FUN_INNERMOST, has an empty list of children. The answer is 6 + 2 * functions deep.
std::string moduleAnswer(int functions)
{
    // Both loops start at 1 because the innermost function is written separately: with 3 functions
    // there are two wrappers around FUN_INNERMOST. Each function adds two levels, its object and
    // its list of children, so that answer is 12 deep.
    std::string chain;
    for (int i = 1; i < functions; ++i)
        chain += R"({"itemCode":"FUN_DEEP","subPageItemConfigs":[)";
    chain += R"({"itemCode":"FUN_INNERMOST","subPageItemConfigs":[]})";
    for (int i = 1; i < functions; ++i)
        chain += "]}";
    return R"({"flag":true,"result":[{"moduleCode":"MODEL_CONFIG_STUDY","moduleName":"深",)"
           R"("modulePageConfgs":[{"pageCode":"MODEL_CONFIG_STUDY_COURSE_PAGE","modulePageItemConfgs":[)" +
        chain + "]}]}]}";
}

// The tests below go exactly to this depth and one level past it, so they follow the constant if
// it changes.
constexpr int kLimit = foundation::kMaxNestingDepth;

TEST_F(ConfigRequestTest, AnswersNestedTooDeepFailAsBadJsonAndKeepTheArchives)
{
    service.on("GET", "newSvcconf/firstPage", Reply::json(kFirstPage));
    service.on("GET", "newSvcconf/moduleConfig", Reply::json(kModules));
    ASSERT_TRUE(requestFirstPage());
    ASSERT_TRUE(requestModules());
    // Keeping the pointers lets the loop check identity: replacing a configuration with an equal
    // copy would fail as well.
    const auto firstPage = config().firstPageConfig();
    const auto modules = config().appConfig();
    const auto archivedFirstPage = LumoUserDefaults::objectForKey(LumoUserDefaults::kFirstPageConfig);
    const auto archivedModules = LumoUserDefaults::objectForKey(LumoUserDefaults::kModuleConfig);

    // The first body fails as ordinary bad JSON and sets the behaviour the deep ones must match.
    // kLimit + 1 is the smallest excess; 20000 functions make 6 + 40000 levels.
    const std::pair<const char*, std::string> answers[] = {
        {"not JSON, for comparison", "<html>proxy login</html>"},
        {"lists 10,000 deep", dataFile("nested-lists-answer.json")},
        {"lists 40,000 deep", nestedLists(40000)},
        {"a first page one level past the limit", firstPageAnswer(kLimit + 1)},
        {"a first page 40,000 deep", firstPageAnswer(40000)},
        {"functions nested 40,000 deep", moduleAnswer(20000)},
    };
    // 10,000 opening and 10,000 closing brackets. An empty body would fail to parse too, and the
    // case would then pass without testing depth.
    ASSERT_EQ(answers[1].second.size(), 20000u) << "the data file is there";
    for (const auto& [name, body] : answers) {
        service.on("GET", "newSvcconf/firstPage", Reply::text(body, "application/json"));
        service.on("GET", "newSvcconf/moduleConfig", Reply::text(body, "application/json"));
        events.clear();
        EXPECT_FALSE(requestFirstPage()) << name;
        EXPECT_FALSE(requestModules()) << name;
        // The exact list also shows that a rejected first page posts no theme notification.
        EXPECT_THAT(events, ::testing::ElementsAre("failure", "failure")) << name;
        EXPECT_EQ(config().firstPageConfig(), firstPage) << name;
        EXPECT_EQ(config().appConfig(), modules) << name;
        EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kFirstPageConfig), archivedFirstPage) << name;
        EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kModuleConfig), archivedModules) << name;
    }

    // The archives still stand in offline.
    config().setFirstPageConfig(nullptr);
    config().setAppConfig(nullptr);
    offline();
    EXPECT_TRUE(requestFirstPage());
    EXPECT_TRUE(requestModules());
    EXPECT_EQ(config().firstPageConfig()->serviceCode, "S1");
    EXPECT_TRUE(config().isOpeningFunction("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"));
}

TEST_F(ConfigRequestTest, AnswersAtTheNestingLimitStillReadAndArchive)
{
    const std::string firstPage = firstPageAnswer(kLimit);
    // Solves 6 + 2 * functions = kLimit, which comes out exactly only for an even limit: 100 would
    // give 47 functions and 6 + 94 levels. With an odd limit the depth assertion below stops the
    // test.
    const std::string modules = moduleAnswer((kLimit - 6) / 2);
    ASSERT_EQ(foundation::jsonDepth(foundation::Json::parse(firstPage)), kLimit);
    ASSERT_EQ(foundation::jsonDepth(foundation::Json::parse(modules)), kLimit);
    service.on("GET", "newSvcconf/firstPage", Reply::text(firstPage, "application/json"));
    service.on("GET", "newSvcconf/moduleConfig", Reply::text(modules, "application/json"));

    EXPECT_TRUE(requestFirstPage());
    EXPECT_EQ(config().firstPageConfig()->serviceCode, "S2");
    EXPECT_TRUE(requestModules());
    // The lookup has to go down the whole chain to find this code, so it also proves that no level
    // was cut off.
    EXPECT_TRUE(config().isOpeningFunction("FUN_INNERMOST"));

    // The second half shows that an answer at the limit survives being written to the archive and
    // read back, not just being parsed.
    config().setFirstPageConfig(nullptr);
    config().setAppConfig(nullptr);
    offline();
    EXPECT_TRUE(requestFirstPage());
    EXPECT_TRUE(requestModules());
    EXPECT_EQ(config().firstPageConfig()->orgConfig->name, "Deep");
    EXPECT_TRUE(config().isOpeningFunction("FUN_INNERMOST"));
}

} // namespace
