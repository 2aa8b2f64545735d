#pragma once

// The fixture of the course details tests: screen tests against the fake
// learning service with a signed-in user (42 of organisation 9), a module
// configuration made to order, the user's font size, the WeChat keys, and
// course records made to order.
#include "tests/ui/ScreenTest.h"

#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <map>
#include <memory>
#include <string>

namespace detailstest {

class DetailsTest : public uitest::ScreenTest {
protected:
    static constexpr long long kUserId = 42;
    static constexpr long long kSessionOrgId = 5;
    static constexpr long long kOrgId = 9;

    void SetUp() override
    {
        ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = kUserId;
        session->orgId = kSessionOrgId;
        session->accessToken = "token-42";
        chooseOrganisation(kOrgId);
        auto local = LumoConfig::sharedConfig().localConfig();
        local->localCacheConfig = std::make_shared<LumoLocalCacheConfig>();
        local->localCacheConfig->setFontSizeType(2);
    }

    // The module configuration: the attributes of the course page and of the
    // materials page, and the offline download function when `offlineDownload`.
    static void configure(const std::map<std::string, std::string>& courseAttributes,
        const std::map<std::string, std::string>& materialAttributes = {}, bool offlineDownload = true)
    {
        auto attributes = [](const std::map<std::string, std::string>& values) {
            auto list = foundation::Json::array();
            for (const auto& [code, value] : values)
                list.push_back({{"attrCode", code}, {"attrValue", value}});
            return list;
        };
        auto mine = foundation::Json::array();
        if (offlineDownload)
            mine.push_back({{"itemCode", "FUN_MINE_PAGE_OFFLINE_DOWNLOAD"}, {"itemName", "离线下载"}});
        const foundation::Json modules = foundation::Json::array({
            {{"moduleCode", "MODEL_CONFIG_STUDY"},
                {"modulePageConfgs",
                    foundation::Json::array({{{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
                        {"attributes", attributes(courseAttributes)}}})}},
            {{"moduleCode", "MODEL_CONFIG_CELEBRITY"},
                {"modulePageConfgs",
                    foundation::Json::array({{{"pageCode", "MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE"},
                        {"attributes", attributes(materialAttributes)}}})}},
            {{"moduleCode", "MODEL_CONFIG_MINE"},
                {"modulePageConfgs",
                    foundation::Json::array(
                        {{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"modulePageItemConfgs", mine}}})}},
        });
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    // The WeChat keys that sharing needs (or none).
    static void useShareKeys(bool present)
    {
        auto keys = LumoConfig::sharedConfig().localConfig()->localApiKeyConfig;
        keys->weixinApiKey = present ? "wx-key" : "";
        keys->weixinSecretKey = present ? "wx-secret" : "";
    }

    // 1 small (-3), 2 medium (0), 3 large (+3), 4 extra large (+6).
    static void useFontSizeType(unsigned long type)
    {
        LumoConfig::sharedConfig().localConfig()->localCacheConfig->setFontSizeType(type);
    }

    static std::shared_ptr<LumoCourseDetailsInfo> course(
        long long courseId, unsigned long long type = LumoCourseDetailsInfo::kTypeVideo)
    {
        auto info = std::make_shared<LumoCourseDetailsInfo>();
        info->courseId = courseId;
        info->title = "Course " + std::to_string(courseId);
        info->originResourceType = type;
        info->resourceUrl = "http://media.invalid/course-" + std::to_string(courseId) + ".mp4";
        return info;
    }

    // A screen of the width, and tall, so that every row of a long header can be
    // tapped. Views that read the screen's width are made after it.
    void openScreen(double width)
    {
        screen_ = std::make_shared<kit::ViewController>();
        present(screen_, {width, 3000});
    }
    void put(const std::shared_ptr<kit::View>& view)
    {
        screen_->view()->addSubview(view);
        kit::testing::settle();
    }

    std::shared_ptr<kit::ViewController> screen_;
};

} // namespace detailstest
