#pragma once

// What the circle list tests share: a signed-in user of an organisation, the cache tables, the
// circles as the service sends them, stand-in screens made by name that record their
// arguments, and waits for a list's answer.
#include "circles/groups/circles/LumoCirclesViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "tests/ui/ScreenTest.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace circletest {

using foundation::Json;

constexpr long long kCircleUser = 7;
constexpr long long kCircleOrg = 3;

// A circle dictionary as the service sends it.
inline Json circle(long long groupId, const std::string& name, const std::string& desc = "讨论工作中的问题",
    long long joinStatus = 0, const char* groupType = "AD02", long long members = 12, long long subjects = 5)
{
    return Json{{"id", groupId * 10}, {"groupId", groupId}, {"name", name}, {"desc", desc}, {"iconURL", ""},
        {"joinStatus", joinStatus}, {"groupType", groupType}, {"membersCount", members}, {"subjectsCount", subjects},
        {"category", {{"id", 900 + groupId}, {"name", "分类"}}}};
}

inline Json circles(long long firstId, int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(circle(firstId + i, "圈子" + std::to_string(firstId + i)));
    return list;
}

inline Json answer(const Json& result) { return Json{{"flag", true}, {"msg", ""}, {"result", result}}; }

// A plain screen made by name that keeps the arguments it was made with.
class MadeScreen : public kit::ViewController {
public:
    MadeScreen(std::string name, Json arguments) : name(std::move(name)), arguments(std::move(arguments)) {}
    std::string name;
    Json arguments;
};

class CircleListTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = kCircleUser;
        chooseOrganisation(kCircleOrg);
        AppDelegateManager::shareInstance().setupDB();
        LumoCirclesViewController::registerScreens();
        LumoCirclesViewController::shared()->setGroupId({});
    }

    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        ScreenTest::TearDown();
    }

    // A stand-in screen for the name for this test: every screen made is kept in `made`.
    void standIn(const std::string& name)
    {
        replaceScreenMaker(name, [this, name](const Json& arguments) {
            auto screen = std::make_shared<MadeScreen>(name, arguments);
            made.push_back(screen);
            return screen;
        });
    }


    std::vector<std::shared_ptr<MadeScreen>> made;
};

} // namespace circletest
