#pragma once

// What the training-class list tests share: a signed-in user (7) of organisation 9 on the
// virtual clock (2026-01-01 08:00 in Shanghai), the device in UTC so that Shanghai texts show,
// class dictionaries as the class lists' answers send them, and stand-in screens made by name
// for the class detail and introduction that keep their arguments.
#include "tests/ui/ScreenTest.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace classtest {

using foundation::Json;

constexpr const char* kMinePath = "classes/searchJoinedTrainingClasses";
constexpr const char* kAllPath = "classes/searchTrainingClasses";
constexpr const char* kSearchPath = "classes/searchAllTrainingClasses";
constexpr long long kNowMs = static_cast<long long>(foundation::Clock::kDefaultVirtualStart * 1000);
constexpr long long kDayMs = 86400000;

// A class as an element of a class list's result.
inline Json classJson(long long id, const std::string& name, long long joinStatus, long long start, long long end,
    const std::string& stage = "第一阶段", const std::string& address = "上海市浦东新区")
{
    return Json{{"id", id}, {"className", name}, {"joinStatus", joinStatus}, {"startTime", start}, {"endTime", end},
        {"currentStageName", stage}, {"address", address}, {"imageUrl", ""}, {"userCounts", 40},
        {"joinedUserCount", 12}};
}

inline Json classes(long long first, int count, long long joinStatus = 2)
{
    Json rows = Json::array();
    for (int k = 0; k < count; ++k)
        rows.push_back(classJson(first + k, "班级" + std::to_string(first + k), joinStatus, kNowMs - kDayMs,
            kNowMs + kDayMs));
    return rows;
}

inline Json listAnswer(Json rows) { return Json{{"flag", true}, {"code", 0}, {"msg", ""}, {"result", std::move(rows)}}; }

// A screen made by name, with the name and arguments it was made with.
class ClassStandIn : public kit::ViewController {
public:
    ClassStandIn(std::string name, Json arguments) : name(std::move(name)), arguments(std::move(arguments)) {}
    std::string name;
    Json arguments;
};

class ClassTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        foundation::TimeZone::setDevice("UTC");
        LoginResultInfo::sharedLoginResult()->userId = 7;
        chooseOrganisation(9);
        AppDelegateManager::shareInstance().setupDB();
        for (const char* name : {"LumoManageClassDetailViewController", "LumoManageClassInfoViewController"})
            replaceScreenMaker(name, [name = std::string(name)](const Json& arguments) {
                return std::make_shared<ClassStandIn>(name, arguments);
            });
    }

    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        ScreenTest::TearDown();
    }

};

} // namespace classtest
