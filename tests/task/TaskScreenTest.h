#pragma once

// The fixture of the task screens' tests: the screen fixture with a signed-in user of an
// organisation, the virtual clock's present moment, answers of task/getTasks and
// task/getTaskItems as the service sends them, and waits that settle the screens.
#include "tests/ui/ScreenTest.h"

#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <string>

namespace tasktest {

using foundation::Json;

constexpr const char* kTasksPath = "task/getTasks";
constexpr const char* kTaskItemsPath = "task/getTaskItems";
// The virtual clock's start, in milliseconds: 2026-01-01 08:00 in Shanghai.
constexpr long long kNowMs = static_cast<long long>(foundation::Clock::kDefaultVirtualStart * 1000);
constexpr long long kDayMs = 86400000;

// A task as an element of task/getTasks' result.
inline Json taskJson(long long id, const std::string& title, long long finished, long long count, int state,
    long long begin, long long end)
{
    return {{"taskId", id}, {"title", title}, {"taskItemFinishedCount", finished}, {"taskItemCount", count},
        {"state", state}, {"beginTime", begin}, {"endTime", end}};
}

// An item as an element of task/getTaskItems' result.
inline Json itemJson(long long id, long long objId, const std::string& name, int type, const std::string& typeName,
    int state, int requireLevel = 1)
{
    return {{"id", id}, {"objId", objId}, {"objName", name}, {"requireLevel", requireLevel}, {"objType", type},
        {"objTypeName", typeName}, {"state", state}};
}

inline Json listAnswer(Json rows) { return {{"flag", true}, {"code", 0}, {"msg", ""}, {"result", std::move(rows)}}; }

class TaskScreenTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 7;
        chooseOrganisation(9);
        AppDelegateManager::shareInstance().setupDB();
    }

    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        ScreenTest::TearDown();
    }

};

} // namespace tasktest
