// The configuration singleton: the application code in the settings store, and the replies of
// the first-page and module requests built, archived and restored offline.
#include "app/config/LumoConfig.h"

#include "tests/app/ConfigReplies.h"
#include "tests/app/ShellTest.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonModel.h"
#include "storage/LumoUserDefaults.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using ::testing::ElementsAre;

using configreplies::kFirstPage;
using configreplies::kModules;

// Records theme notifications in arrival order, so a test can check that one was posted and
// equally that none was.
class ConfigTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The callback writes into this fixture's own vector through `this`, so it must not run
        // once the fixture is destroyed.
        foundation::NotificationCenter::defaultCenter().addObserver(LumoConfig::NotificationThemeDidChanged,
            [this](const foundation::Notification&) { events.push_back("theme"); });
    }

    static LumoConfig& config() { return LumoConfig::sharedConfig(); }
    // Turns the archived object back into plain JSON, so it can be compared with a reply literal
    // by a simple ==.
    static Json archived(std::string_view key)
    {
        return foundation::JsonModel::toPlainJson(LumoUserDefaults::unArchiveObjectForKey(key));
    }

    std::vector<std::string> events;
};

TEST_F(ConfigTest, TheApplicationCodeIsAbsentUntilStoredAndEmptyOnlyWhenSetDuringTheRun)
{
    // Absent and empty are different states: before any set the code is absent, while setting ""
    // gives a present, empty text.
    EXPECT_TRUE(config().appCode().isAbsent());

    config().setAppCode("");
    EXPECT_EQ(config().appCode(), "");
    EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode), "");

    config().setAppCode("acme");
    EXPECT_EQ(LumoUserDefaults::stringForKey(LumoUserDefaults::kAppCode), "acme");

    // As after a relaunch: the field unset, the store holding the empty text.
    config().setAppCode({});
    // Setting an absent text also clears the stored value. That lets the next line plant an empty
    // text in the store while the field stays unset.
    EXPECT_TRUE(LumoUserDefaults::objectForKey(LumoUserDefaults::kAppCode).isNothing());
    LumoUserDefaults::setObject("", LumoUserDefaults::kAppCode);
    // An empty text found only in the store reads as absent, although the same text passed to the
    // setter came back as "" above.
    EXPECT_TRUE(config().appCode().isAbsent());
}

TEST_F(ConfigTest, AFirstPageReplyIsBuiltArchivedWholeAndAnnounced)
{
    config().receiveFirstPageReply(kFirstPage);
    // Matches exactly one entry, so a missing notification and a doubled one both fail.
    EXPECT_THAT(events, ElementsAre("theme"));
    ASSERT_NE(config().firstPageConfig(), nullptr);
    EXPECT_EQ(config().firstPageConfig()->serviceCode, "S1");
    EXPECT_EQ(config().firstPageConfig()->orgConfig->id.integerValue(), 9);
    // The comparison is with the whole reply, the level around `result` included. Archiving just
    // the part the configuration is built from would fail here.
    EXPECT_EQ(archived(LumoUserDefaults::kFirstPageConfig), kFirstPage) << "archived whole, nulls included";

    // A later launch without network: the archive stands in, without a notification.
    events.clear();
    // Dropping the configuration in memory proves that the values checked below come from the
    // archive.
    config().setFirstPageConfig(nullptr);
    EXPECT_TRUE(config().restoreArchivedFirstPage());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(config().firstPageConfig()->orgConfig->name, "Acme");
    EXPECT_TRUE(config().firstPageConfig()->checkVersion);
}

TEST_F(ConfigTest, TheArchivedFirstPageIsUsableOnlyWithAServiceCode)
{
    EXPECT_FALSE(config().restoreArchivedFirstPage()) << "no archive";
    // A failed restore still leaves a configuration behind, so a non-null pointer is no sign of
    // success; the return value is.
    ASSERT_NE(config().firstPageConfig(), nullptr) << "an empty first page stands in";
    EXPECT_TRUE(config().firstPageConfig()->serviceCode.isAbsent());

    Json withoutCode = kFirstPage;
    withoutCode["result"].erase("svcCode");
    // Written straight to the store, bypassing receiveFirstPageReply, so that the restore is
    // tested on its own.
    LumoUserDefaults::setArchivedObject(foundation::Value::fromJson(withoutCode), LumoUserDefaults::kFirstPageConfig);
    EXPECT_FALSE(config().restoreArchivedFirstPage());

    // A reply needs no service code.
    config().receiveFirstPageReply(withoutCode);
    EXPECT_TRUE(config().firstPageConfig()->serviceCode.isAbsent());
}

TEST_F(ConfigTest, AModuleReplyIsBuiltArchivedAndRestoredOnlyFromAnArchive)
{
    EXPECT_FALSE(config().isOpeningFunction("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM")) << "before the module configuration";
    EXPECT_FALSE(config().restoreArchivedModules()) << "no archive";
    // Unlike the first page, where an empty record stands in, a failed module restore leaves the
    // pointer null.
    EXPECT_EQ(config().appConfig(), nullptr) << "nothing changes without an archive";

    config().receiveModuleReply(kModules);
    ASSERT_NE(config().appConfig(), nullptr);
    EXPECT_TRUE(config().isOpeningFunction("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"));
    EXPECT_NE(config().functionWithFunctionCode("FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"), nullptr);
    EXPECT_EQ(archived(LumoUserDefaults::kModuleConfig), kModules);
    EXPECT_TRUE(events.empty()) << "no notification for modules";

    config().setAppConfig(nullptr);
    EXPECT_TRUE(config().restoreArchivedModules());
    ASSERT_NE(config().appConfig(), nullptr);
    EXPECT_EQ(config().appConfig()->moduleConfigs.at(0)->moduleName, "学习");
}

TEST_F(ConfigTest, RepliesNestedTooDeepChangeNeitherTheConfigurationsNorTheirArchives)
{
    config().receiveFirstPageReply(kFirstPage);
    config().receiveModuleReply(kModules);
    // The good first-page reply above has posted "theme"; without this reset the final check for
    // no events would fail.
    events.clear();
    // Both pointers are kept for an identity check at the end: a configuration rebuilt with equal
    // content would count as a change.
    const auto firstPage = config().firstPageConfig();
    const auto modules = config().appConfig();
    const auto archivedFirstPage = LumoUserDefaults::objectForKey(LumoUserDefaults::kFirstPageConfig);
    const auto archivedModules = LumoUserDefaults::objectForKey(LumoUserDefaults::kModuleConfig);

    // 40,000 levels: lists, and a function chain inside an otherwise good module reply (built
    // without recursion; copying them would recurse).
    const auto deepLists = [] {
        // Each round wraps the previous value in a new one-element list: [] becomes [[]], then
        // [[[]]]. Moving the inner value keeps each round short and avoids a copy that would
        // descend through every level.
        Json lists = Json::array();
        for (int i = 0; i < 40000; ++i) {
            Json outer = Json::array();
            outer.push_back(std::move(lists));
            lists = std::move(outer);
        }
        return lists;
    };
    Json functions = {{"itemCode", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"}};
    for (int i = 0; i < 40000; ++i) {
        Json parent = {{"itemCode", "FUN_DEEP"}, {"subPageItemConfigs", Json::array()}};
        parent["subPageItemConfigs"].push_back(std::move(functions));
        functions = std::move(parent);
    }
    Json deepModules = kModules;
    // The chain goes among the functions of an existing page, so its depth is what sets this reply
    // apart from the good one received above.
    deepModules["result"][0]["modulePageConfgs"][0]["modulePageItemConfgs"].push_back(std::move(functions));
    Json deepFirstPage = kFirstPage;
    // The new service code would replace "S1" if the reply were accepted, so even a partial
    // acceptance would show in the configuration or its archive.
    deepFirstPage["result"]["svcCode"] = "S2";
    deepFirstPage["result"]["nested"] = deepLists();

    config().receiveFirstPageReply(deepLists());
    config().receiveFirstPageReply(deepFirstPage);
    config().receiveModuleReply(deepLists());
    // LumoFunctionConfig on its own cuts such a chain at the limit and keeps the upper levels, as
    // ModuleConfigTests.cpp shows; a received reply is refused as a whole.
    config().receiveModuleReply(deepModules);

    EXPECT_EQ(config().firstPageConfig(), firstPage);
    EXPECT_EQ(config().appConfig(), modules);
    EXPECT_TRUE(events.empty()) << "no theme notification";
    EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kFirstPageConfig), archivedFirstPage);
    EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kModuleConfig), archivedModules);
}

TEST_F(ConfigTest, EachBaseAddressIsItsOwnSlotAndTouchesNothingElse)
{
    using Setter = void (LumoConfig::*)(const foundation::Text&);
    using Getter = const foundation::Text& (LumoConfig::*)() const;
    // Pairs each setter with its getter through member pointers, so one loop checks every address
    // against the others. A further address needs just one more row.
    struct Case {
        const char* name;
        Setter set;
        Getter get;
    };
    const Case cases[] = {
        {"requestBaseUrl", &LumoConfig::setRequestBaseUrl, &LumoConfig::requestBaseUrl},
        {"resourceBaseUrl", &LumoConfig::setResourceBaseUrl, &LumoConfig::resourceBaseUrl},
        {"configBaseUrl", &LumoConfig::setConfigBaseUrl, &LumoConfig::configBaseUrl},
    };
    config().setAppCode("acme");
    // The application code serves as a witness: it lives in the field and in the store, so an
    // address setter that wrote to either would be noticed.
    const auto storedBefore = LumoUserDefaults::objectForKey(LumoUserDefaults::kAppCode);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (config().*c.set)(std::string("https://") + c.name + ".example/");
        EXPECT_EQ((config().*c.get)(), std::string("https://") + c.name + ".example/");
        // The test below compares addresses of array elements, which is why both loops take
        // references. With copies, the slot just set would also be expected to be absent.
        for (const auto& other : cases)
            if (&other != &c)
                EXPECT_TRUE((config().*other.get)().isAbsent()) << other.name;
        EXPECT_EQ(config().appCode(), "acme");
        EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kAppCode), storedBefore);
        (config().*c.set)({});
        // The reset is also a precondition of the next round, which expects every slot but its own
        // to be absent.
        EXPECT_TRUE((config().*c.get)().isAbsent());
    }
}

} // namespace
