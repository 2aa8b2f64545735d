// Switching accounts: after user A's logout from the profile page and user B's sign-in, nothing
// of A shows or goes out: not A's profile before B's answer, not A's login in cookies or request
// headers, not A's person group, not A's comment draft.
#include "personal/help/LumoHelpCenterViewController.h"
#include "personal/centre/PersonalCenterViewController.h"
#include "personal/centre/PersonalInformationViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "api/LumoSharedRequestForCourse.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/kit/NavigationController.h"
#include "platform/net/CookieStore.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;

// One test walks through a whole user change in a single process. It fills the stores that outlive
// the pages as user A: cookies, the personal record, the cached person group and the draft table.
// It then logs out through the profile page, writes B's login straight into the shared session and
// opens a new personal centre. Later checks build on earlier steps, so the order matters: A's data
// must exist before the logout, and B's empty header must be read before B's answer arrives.
constexpr const char* kSwitchInfoPath = "personalCenter/myInfo";

class AccountSwitchTest : public centretest::PersonalCentreTest {
protected:
    void TearDown() override
    {
        // The cookie store is shared by the process, so cookies set during the test would
        // otherwise reach the tests after it.
        net::CookieStore::shared().removeAllCookies();
        centretest::PersonalCentreTest::TearDown();
    }
};

TEST_F(AccountSwitchTest, NothingOfThePreviousUserShowsOrGoesOut)
{
    net::CookieStore::shared().removeAllCookies();
    AppDelegateManager::shareInstance().setupDB();
    useMineFunctions({{"FUN_MINE_PAGE_MORE", "设置"}});
    service.on("GET", kSwitchInfoPath,
        Reply::json({{"flag", true},
            {"result", {{"nickName", "用户甲"}, {"avasterURL", "a.png"}, {"mobile", "13800000001"}, {"remark", "甲的签名"}}}}));

    // User A: the personal centre, the profile page, a help page with the login, a draft, a group.
    auto pageA = std::make_shared<PersonalCenterViewController>();
    auto stackA = present(pageA);
    ASSERT_TRUE(eventually([&] { return pageA->headerView()->nicknameLabel()->text() == "用户甲"; }));
    auto profile = std::make_shared<PersonalInformationViewController>();
    stackA->pushViewController(profile, false);
    kit::testing::settle();
    LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
    // The draft is stored under "course-1", the key the last query uses. With another key that
    // query would find nothing even if the draft had survived.
    LumoCacheDatabase::shareInstance().insertDateWithTableName(
        LumoDraftDatabase::kDateBaseCommentsListName, "甲的草稿", "7", "1", "course-1", "");
    LumoConfig::sharedConfig().localConfig()->localCacheConfig->setPersonGrpId(5);

    ASSERT_TRUE(kit::testing::tap(*profile->exitButton()));
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::pressAlertButton("确认"));
    kit::testing::settle();
    // The test drops its own references so that it does not keep A's pages alive while B's are
    // checked.
    profile.reset();
    pageA.reset();
    stackA.reset();

    // User B signs in; B's profile answer is slow.
    auto session = LoginResultInfo::sharedLoginResult();
    session->userId = foundation::Number(8);
    session->accessToken = "token-8";
    // B's answer has a nickname and no mobile, remark or picture, so a value in those fields could
    // come from A alone. The three seconds leave time to look at the header while it is still
    // waiting.
    service.on("GET", kSwitchInfoPath,
        Reply::json({{"flag", true}, {"result", {{"nickName", "用户乙"}}}}).after(3));
    auto pageB = std::make_shared<PersonalCenterViewController>();
    present(pageB);
    kit::testing::settle();
    const auto record = PersonalInfo::sharedPersonal();
    EXPECT_EQ(pageB->headerView()->nicknameLabel()->text(), "");
    EXPECT_EQ(pageB->headerView()->remarkLabel()->text(), "");
    EXPECT_TRUE(record->nickname.empty());
    EXPECT_TRUE(record->avasterURL.empty());
    EXPECT_TRUE(record->mobile.empty());
    for (const char* text : {"用户甲", "13800000001", "甲的签名"})
        EXPECT_EQ(kit::testing::findText(text), nullptr) << text;

    // Cookies and requests carry B alone.
    LumoHelpCenterViewController::initWithUrlString(service.url("help/index.html"));
    for (const auto& cookie : net::CookieStore::shared().cookies()) {
        if (cookie.name == "userId")
            EXPECT_EQ(cookie.value, "8");
        if (cookie.name == "accessToken")
            EXPECT_EQ(cookie.value, "token-8");
    }
    // Waiting for a second request keeps last() from returning A's first one, which carried the
    // old token.
    ASSERT_TRUE(served(kSwitchInfoPath, 2));
    EXPECT_EQ(service.last(kSwitchInfoPath).headers.value("X-Access-Token"), "token-8");
    LumoSharedRequestForCourse::GetCourseListWithPageNumber(1, {}, {});
    ASSERT_TRUE(served("basicCourse/getCourseLs"));
    const auto courses = service.last("basicCourse/getCourseLs");
    EXPECT_EQ(courses.param("userId"), "8");
    EXPECT_EQ(courses.param("personGrpId"), "") << "A's group is no longer sent";
    EXPECT_FALSE(LumoCacheDatabase::shareInstance().queryDateWithTableName(
        LumoDraftDatabase::kDateBaseCommentsListName, "course-1", {}))
        << "A's draft is not offered";
    // B's name arriving in the end shows that the empty header above was waiting for an answer.
    EXPECT_TRUE(eventually([&] { return pageB->headerView()->nicknameLabel()->text() == "用户乙"; }));
}

} // namespace
