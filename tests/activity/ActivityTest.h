#pragma once

// The fixture of the activity screens' tests: comment screens over the fake service (user 42 of
// organisation 9), the activity registrations and hooks in place, builders of activity answers,
// and the ways a request fails.
#include "tests/api/RequestTest.h"
#include "tests/comment/CommentScreenTest.h"

#include "activity/LumoActivityStartup.h"

#include "api/LumoNetworkRequest.h"
#include "app/common/LumoShellHooks.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <string>
#include <vector>

namespace activitytest {

using foundation::Json;
using testsupport::Reply;

inline constexpr const char* kAllPath = "activityManage/getAllActivity";
inline constexpr const char* kMinePath = "activityManage/getMyAttendActivity";
inline constexpr const char* kDetailPath = "activityManage/getActivityDetail";
inline constexpr const char* kPassedPath = "activityManage/getUserActivityWhetherPassed";
inline constexpr const char* kFinishPath = "activityManage/finishActivity";
inline constexpr const char* kExamPath = "exam/findExamActivityById";
inline constexpr const char* kResultsPath = "exam/findExamResultVos";
inline constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";
inline constexpr const char* kPublishPath = "basicCourse/publishComment";
inline constexpr const char* kLotteryPath = "awardActivityManage/getAwardOfObject";

// One activity of the kind and stage; `extra` adds or replaces keys.
inline Json activity(long long id, const std::string& type = "KS", long long stage = 2, Json extra = Json::object())
{
    Json record = {{"activityId", id}, {"activityName", "活动" + std::to_string(id)}, {"activityImg", ""},
        {"activityObjId", 500 + id}, {"activityType", type}, {"activityStage", stage}, {"activityState", stage},
        {"activitydesc", "一起来参加"}, {"beginTime", 1767225600000LL}, {"endTime", 1769904000000LL}, {"isPassed", 0}};
    record.update(extra);
    return record;
}

inline Json ok(Json result) { return {{"flag", true}, {"msg", ""}, {"result", std::move(result)}}; }

// The ways an answer fails: a false flag, a body that is not JSON, a time-out and no network.
struct Failure {
    const char* name;
    std::function<void(testsupport::FakeService& service, const std::string& method, const std::string& path)> arrange;
};

inline std::vector<Failure> failures()
{
    return {
        {"false flag",
            [](testsupport::FakeService& service, const std::string& method, const std::string& path) {
                service.on(method, path, Reply::json({{"flag", false}, {"msg", "服务暂停"}}));
            }},
        {"not JSON",
            [](testsupport::FakeService& service, const std::string& method, const std::string& path) {
                service.on(method, path, Reply::text("<html>busy</html>", "text/html"));
            }},
        {"time-out",
            [](testsupport::FakeService& service, const std::string& method, const std::string& path) {
                LumoNetworkRequest::networkManager().setTimeoutInterval(0.5);
                service.on(method, path, Reply::json(ok(Json::array())).after(3));
            }},
        {"no network",
            [](testsupport::FakeService&, const std::string&, const std::string&) {
                net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            }},
    };
}

class ActivityTest : public commenttest::CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        LumoShellHooks::removeSessionEndHooks();
        LumoActivityStartup::install();
        LumoCacheDatabase::shareInstance().createReadedCacheTable();
        service.on("GET", kLotteryPath, Reply::json(ok(Json())));
    }
    void TearDown() override
    {
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        LumoShellHooks::removeSessionEndHooks();
        CommentScreenTest::TearDown();
    }

    // The query of the last request to the path, decoded.
    std::map<std::string, std::string> lastQuery(const std::string& path) const
    {
        return apitest::decodedQuery(service.last(path).query);
    }

    // Runs until no request overlay shows, then lets fades end.
    void settleOverlays()
    {
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 15)) << "an overlay stays";
        kit::testing::settle();
        advance(1);
        kit::testing::settle();
    }

    // The top screen of the stack.
    static kit::ViewController* top(kit::NavigationController& navigation)
    {
        return navigation.viewControllers().empty() ? nullptr : navigation.viewControllers().back().get();
    }
};

} // namespace activitytest
