#pragma once

// The fixture of the posting screens' tests: a signed-in user against the fake service, with
// the user's circles, picture uploads and posts answered, the editors made by name, and helpers
// to fill and send them.
#include "circles/posts/LumoCirclesPostSubjectViewController.h"
#include "circles/posts/LumoCirclesPostingStartup.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoCreatorInfo.h"
#include "media/pickers/LumoAssets.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoUserDefaults.h"
#include "tests/ui/ScreenTest.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Image.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace postingtest {

using foundation::Json;
using testsupport::Reply;

inline Json ok(Json result = nullptr) { return Json{{"flag", true}, {"result", std::move(result)}}; }

inline Json circles()
{
    return Json::array({{{"groupId", 7}, {"name", "读书会"}, {"iconURL", ""}, {"publishType", "OPB01"}},
        {{"groupId", 8}, {"name", "全平台"}, {"iconURL", ""}, {"publishType", "APB00"}}});
}

// A picked photo of the size.
inline std::shared_ptr<LumoAssets> photo(double side, graphics::Color colour = graphics::Color::rgb(200, 80, 40))
{
    auto asset = std::make_shared<LumoAssets>();
    asset->photo = graphics::Image::filled(colour, {side, side});
    return asset;
}

class PostingTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LumoCirclesPostingStartup::registerScreens();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->orgId = 5;
        chooseOrganisation(9);
        AppDelegateManager::shareInstance().setupDB();
        service.on("GET", "community/myAllGroups", Reply::json(ok(circles())));
        service.on("POST", "discussGroup/postSubject", Reply::json(ok()));
        service.on("POST", "discussGroup/updateSubject", Reply::json(ok()));
        service.on("POST", "discussGroup/postVoteSubject", Reply::json(ok()));
        service.on("POST", "courseitem/createclassquestion", Reply::json(ok()));
        service.on("POST", "sys/uploadFile", [this](const testsupport::RecordedRequest&) {
            return Reply::json(ok("http://pictures.test/" + std::to_string(++uploads) + ".png"));
        });
    }

    // The module attribute ALLOW_ANONYMOUS_FLAG of the community page.
    static void allowAnonymous(const std::string& flag)
    {
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array({{{"moduleCode", "MODEL_CONFIG_COMMUNITY"},
            {"modulePageConfgs", Json::array({{{"pageCode", "MODEL_CONFIG_COMMUNITY_PAGE"},
                                     {"attributes", Json::array({{{"attrCode", "ALLOW_ANONYMOUS_FLAG"}, {"attrValue", flag}}})}}})}}})));
    }

    // The editor made by name with the opener's properties, shown on a stack over a root screen.
    std::shared_ptr<LumoCirclesPostSubjectViewController> openEditor(const Json& arguments, const char* name = nullptr)
    {
        auto made = LumoScreenMakers::makeScreen(name ? name : "LumoCirclesPostSubjectViewController", arguments);
        auto editor = std::dynamic_pointer_cast<LumoCirclesPostSubjectViewController>(made);
        EXPECT_NE(editor, nullptr);
        root = std::make_shared<kit::ViewController>();
        navigation = present(root);
        navigation->pushViewController(editor, false);
        kit::testing::settle();
        return editor;
    }

    // Lets answers come in and be handled.
    void letSettle()
    {
        kit::testing::settle();
    }

    // Runs the loop until the service has logged `count` requests to the path (requests that
    // start from answers of others need the loop).
    bool waitForCount(const std::string& path, std::size_t count = 1, double timeout = 15)
    {
        return runUntil([&] { return service.count(path) >= count; }, timeout);
    }

    bool waitUntil(const std::function<bool()>& condition, double timeout = 15) { return runUntil(condition, timeout); }

    bool showsMessage(const std::string& text) const
    {
        const auto texts = messages();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A spinner turning anywhere on screen (a finished send's message shows none).
    static bool spinnerTurns()
    {
        const auto spinners = kit::testing::findAllOf<kit::ActivityIndicator>();
        return std::any_of(spinners.begin(), spinners.end(), [](const kit::ActivityIndicator* s) { return s->isAnimating(); });
    }

    void fill(LumoCirclesPostSubjectViewController& editor, const std::string& title, const std::string& content)
    {
        editor.titleTextField()->setText(title);
        editor.contentTextView()->setText(content);
    }

    static std::string chars(std::size_t count, const char* unit = "字")
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += unit;
        return text;
    }

    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<LumoBaseNavigationController> navigation;
    std::atomic<int> uploads = 0;
};

} // namespace postingtest
