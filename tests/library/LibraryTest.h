#pragma once

// The fixture of the materials screens: the screen fixture with user 42 signed in, the
// materials module configured (library, my materials, ranking; a page can be switched off),
// the screens made by name, and small builders of the service's answers.
#include "tests/ui/ScreenTest.h"

#include "library/LumoGrassRootsStartup.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/testing/Driver.h"

#include <map>
#include <string>

namespace librarytest {

using foundation::Json;
using testsupport::Reply;

class LibraryTest : public uitest::ScreenTest {
protected:
    static constexpr long long kUserId = 42;

    void SetUp() override
    {
        uitest::ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = kUserId;
        session->orgId = 5;
        chooseOrganisation(9);
        LumoGrassRootsStartup::registerScreens();
        useModule({});
        answerEmpty();
    }

    // The materials module; pages named in `hidden` carry DISPLAY_PAGE_FLAG "N".
    static void useModule(const std::map<std::string, std::string>& hidden)
    {
        auto page = [&](const char* code, const char* name) {
            Json attributes = Json::array();
            if (hidden.count(code))
                attributes.push_back({{"attrCode", "DISPLAY_PAGE_FLAG"}, {"attrValue", "N"}});
            return Json{{"pageCode", code}, {"pageName", name}, {"attributes", attributes}};
        };
        const Json modules = Json::array({{{"moduleCode", "MODEL_CONFIG_CELEBRITY"},
            {"modulePageConfgs",
                Json::array({page("MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE", "资料库"),
                    page("MODEL_CONFIG_CELEBRITY_MY_PAGE", "我的资料"),
                    page("MODEL_CONFIG_CELEBRITY_USER_PAGE", "排行榜")})}}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    // Every materials request answers an empty success until a test says otherwise.
    void answerEmpty()
    {
        for (const char* path : {"celebrity/queryLibraryBySearch", "celebrity/getClassify", "celebrity/queryCelebrity",
                 "celebrity/getMaterialCollect", "newBasicCourse/getCommentLs", "celebrity/markLibraryReaded"})
            service.on("*", path, Reply::json({{"flag", true}, {"result", Json::array()}}));
    }

    static Json material(long long id, long long state = 1, const std::string& title = "门店陈列")
    {
        return {{"libraryId", id}, {"title", title}, {"resTypeName", "图片"}, {"smallIcon", ""}, {"appraiseNum", 3},
            {"viewNum", "12"}, {"coinNum", 0}, {"state", state}, {"creator", {{"nickName", "小李"}, {"userId", 7}}}};
    }

    static Json page(const Json& rows) { return {{"flag", true}, {"result", rows}}; }

    // Requests of the path since the last clear, oldest first.
    std::vector<testsupport::RecordedRequest> sentTo(const std::string& path) const
    {
        return service.requests("/" + path);
    }
};

} // namespace librarytest
