/*
 * Checks how LumoFirstPageConfig turns the result object of a first-page reply into records, and
 * what those records hold when values are full, null or missing. The tests pass JSON to the
 * constructor and then read the public fields. Image lists are chosen when they are asked for, by
 * the current screen height, so one configuration can give different answers over time.
 * Construction also rebuilds the Theme folder on disk, so making a configuration has an effect
 * beyond the object itself.
 */
#include "app/config/LumoFirstPageConfig.h"

#include "tests/app/ShellTest.h"

#include "platform/foundation/process/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using foundation::Json;

namespace {

// The result object of a first-page answer, as the service sends it.
Json fixtureAnswer()
{
    // The gaps are part of the test data: `introducePages` has a full tall list and an empty small
    // one, `recommendPages` has a null tall list and no small one, and some names are null.
    // Filling them in would take away the cases checked below.
    return Json::parse(R"({
        "svcCode": "SVC-01",
        "newOrgInfoVo": {"orgId": 1024, "code": "lumo", "name": null, "logoUrl": "http://img/logo.png",
                         "coinIcon": "http://img/coin.png", "coinName": "学币"},
        "loginLogoUrl": "http://img/login-logo.png",
        "launchPages": {"1920*1080": ["http://img/launch.png"]},
        "loginBackGround": {"1920*1080": ["http://img/bg-tall.png"], "960*640": ["http://img/bg-small.png"]},
        "introducePages": {"1920*1080": ["http://img/i1.png", "http://img/i2.png"], "960*640": []},
        "recommendPages": {"1920*1080": null},
        "orgLoginWays": [{"loginWayCode": "FUN_LOGIN_UNP", "loginWayName": "账号登录"},
                         {"loginWayCode": "FUN_LOGIN_MOBILE", "loginWayName": "手机登录"},
                         {"loginWayCode": "FUN_LOGIN_CODE", "loginWayName": null}],
        "orgRegisterWays": [{"registerWayCode": "FUN_REGISTER_MOBILE", "registerWayName": "手机注册"}],
        "orgTheme": {"themeValue": "#158be0"},
        "checkVersion": "Y",
        "ceshi": "haha",
        "searchBlueToothDeviceFlag": "N"
    })");
}

// The conversion throws on an element that is not a string, so a wrongly typed list fails the test
// instead of being skipped.
std::vector<std::string> texts(const foundation::JsonList& list)
{
    std::vector<std::string> result;
    for (const auto& element : list.json())
        result.push_back(element.get<std::string>());
    return result;
}

class FirstPageConfigTest : public ShellTest { };

TEST_F(FirstPageConfigTest, BuildsEveryRecordFromAnAnswer)
{
    const LumoFirstPageConfig config(fixtureAnswer());

    EXPECT_EQ(config.serviceCode, "SVC-01");
    ASSERT_TRUE(config.orgConfig);
    EXPECT_EQ(config.orgConfig->id, foundation::Number(1024));
    EXPECT_EQ(config.orgConfig->code, "lumo");
    EXPECT_EQ(config.orgConfig->name, "") << "null becomes the empty text";
    EXPECT_EQ(config.orgConfig->coinName, "学币");
    EXPECT_EQ(config.orgConfig->coinIcon, "http://img/coin.png");
    EXPECT_EQ(config.loginLogoUrl, "http://img/login-logo.png");

    // The count is asserted first because the indexing below is unchecked. The indices also pin
    // the order, which is that of the answer.
    ASSERT_EQ(config.loginConfigs.size(), 3u);
    EXPECT_EQ(config.loginConfigs[0]->functionCode, "FUN_LOGIN_UNP");
    EXPECT_EQ(config.loginConfigs[1]->name, "手机登录");
    EXPECT_EQ(config.loginConfigs[2]->functionCode, "FUN_LOGIN_CODE");
    EXPECT_EQ(config.loginConfigs[2]->name, "");
    ASSERT_EQ(config.registConfigs.size(), 1u);
    EXPECT_EQ(config.registConfigs[0]->functionCode, "FUN_REGISTER_MOBILE");

    EXPECT_TRUE(config.checkVersion);
    // This flag comes from `ceshi` and follows its own text, "haha", not the "Y" of the other
    // flags.
    EXPECT_TRUE(config.isTest);
    EXPECT_FALSE(config.searchBlueToothDeviceFlag);
    ASSERT_TRUE(config.themeConfig);
    // The hexadecimal pairs of "#158be0" are 0x15 = 21, 0x8b = 139 and 0xe0 = 224.
    EXPECT_EQ(config.themeConfig->themeColor, graphics::Color::rgb(21, 139, 224));

    ASSERT_TRUE(config.recommendPageImageUrlConfig);
    EXPECT_TRUE(config.recommendPageImageUrlConfig->normalImgeUrls.hasValue()) << "a null list becomes empty";
    // A missing key stays absent, whereas the null list above became a present, empty one. Neither
    // counts as having images.
    EXPECT_TRUE(config.recommendPageImageUrlConfig->iPhone4sImageUrls.isAbsent());
    EXPECT_FALSE(config.recommendPageImageUrlConfig->hasImageUrls());
}

TEST_F(FirstPageConfigTest, ImageListsFollowTheScreenHeight)
{
    const LumoFirstPageConfig config(fixtureAnswer());
    const auto& background = *config.loginBackgroundImageUrlConfig;
    const auto& introduce = *config.introducePageImageUrlConfig;
    // The configuration is built once, before the loop, so the changing results show that the
    // height is read at each call. Of these heights, 480 alone selects the "960*640" lists; the
    // others use "1920*1080".
    for (double height : {480.0, 568.0, 667.0, 736.0, 812.0}) {
        SCOPED_TRACE(height);
        setScreenHeight(height);
        const bool small = height == 480;
        EXPECT_EQ(texts(background.imageUrls()),
            std::vector<std::string>{small ? "http://img/bg-small.png" : "http://img/bg-tall.png"});
        // There is no falling back from one list to the other: at height 480 the answer is false
        // although the tall list holds two pages.
        EXPECT_EQ(introduce.hasImageUrls(), !small) << "the small list is empty even though the tall one is not";
    }
}

TEST_F(FirstPageConfigTest, FlagsAreExactTexts)
{
    struct Case {
        Json value;
        bool expected;
    };
    // Nothing is converted: a JSON true, the number 1, a lower-case "y" and "YES" all leave the
    // flags off.
    for (const auto& c : std::vector<Case>{
             {"Y", true}, {"y", false}, {"YES", false}, {"N", false}, {true, false}, {1, false}, {nullptr, false}}) {
        SCOPED_TRACE(c.value.dump());
        Json answer{{"checkVersion", c.value}, {"searchBlueToothDeviceFlag", c.value}, {"ceshi", c.value}};
        const LumoFirstPageConfig config(answer);
        EXPECT_EQ(config.checkVersion, c.expected);
        EXPECT_EQ(config.searchBlueToothDeviceFlag, c.expected);
        // Holds for "Y" as well, since `ceshi` is compared with a different text.
        EXPECT_FALSE(config.isTest);
    }
    EXPECT_TRUE(LumoFirstPageConfig(Json{{"ceshi", "haha"}}).isTest);
    EXPECT_TRUE(LumoFirstPageConfig::isCanOpenBlueToothForFlay("Y"));
    EXPECT_FALSE(LumoFirstPageConfig::isCanOpenBlueToothForFlay("N"));
}

TEST_F(FirstPageConfigTest, AnAbsentAnswerStillMakesEveryRecordAndRebuildsTheTheme)
{
    const fs::path theme = foundation::AppFolders::library() / "Theme";
    fs::create_directories(theme);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the configuration is built.
    std::ofstream(theme / "left-over.png") << "old";

    // The braces matter: with parentheses around `Json()` this line would declare a function
    // instead of an object.
    const LumoFirstPageConfig config{Json()};
    EXPECT_TRUE(config.serviceCode.isAbsent());
    EXPECT_TRUE(config.loginLogoUrl.isAbsent());
    ASSERT_TRUE(config.orgConfig);
    EXPECT_TRUE(config.orgConfig->id.isAbsent()) << "requests then send no organisation id";
    for (const auto& images : {config.launchPageImageUrlConfig, config.loginBackgroundImageUrlConfig,
             config.introducePageImageUrlConfig, config.recommendPageImageUrlConfig}) {
        // Each image record exists even when its key is missing, so code that reads a
        // configuration can dereference it without a null check.
        ASSERT_TRUE(images);
        EXPECT_FALSE(images->hasImageUrls());
    }
    EXPECT_TRUE(config.loginConfigs.empty());
    EXPECT_TRUE(config.registConfigs.empty());
    EXPECT_FALSE(config.checkVersion || config.isTest || config.searchBlueToothDeviceFlag);
    ASSERT_TRUE(config.themeConfig);
    // The planted file is gone and the icon checked next exists, so the folder is cleared and
    // filled again even when the answer names no theme.
    EXPECT_FALSE(fs::exists(theme / "left-over.png"));
    EXPECT_TRUE(fs::exists(config.themeConfig->iconImagePathWithImageName("tab_study_pre")));
}

TEST_F(FirstPageConfigTest, NullTextsOfTheAnswerBecomeEmpty)
{
    const LumoFirstPageConfig config(Json{{"svcCode", nullptr}, {"loginLogoUrl", nullptr}, {"newOrgInfoVo", nullptr}});
    EXPECT_EQ(config.serviceCode, "");
    EXPECT_EQ(config.loginLogoUrl, "");
    ASSERT_TRUE(config.orgConfig);
    // A null record is treated like a missing one: its fields are absent, not "" like the null
    // texts directly in the answer.
    EXPECT_TRUE(config.orgConfig->name.isAbsent());
}

} // namespace
