#pragma once

// The fixture of the activity screens' tests: comment screens over the fake service (user 42 of
// organisation 9), the activity registrations and hooks in place, builders of activity answers,
// and the ways a request fails.
#include "tests/api/RequestTest.h"
#include "tests/foundations/comment/CommentScreenTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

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
#include <memory>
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
// The time-out's answer waits at a gate until the client has given up (see failureEnds).
struct Failure {
    const char* name;
    std::function<void(testsupport::FakeService& service, const std::string& method, const std::string& path)> arrange;
    std::shared_ptr<testsupport::AnswerGate> gate;
};

inline std::vector<Failure> failures()
{
    auto gate = std::make_shared<testsupport::AnswerGate>();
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
            [gate](testsupport::FakeService& service, const std::string& method, const std::string& path) {
                LumoNetworkRequest::networkManager().setTimeoutInterval(0.5);
                service.on(method, path, gate->hold(Reply::json(ok(Json::array()))));
            },
            gate},
        {"no network",
            [](testsupport::FakeService&, const std::string&, const std::string&) {
                net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            }},
    };
}

// Lets the held answer of a failure go (after the client has given up on it) and settles.
inline void releaseHeld(const Failure& failure)
{
    if (failure.gate)
        failure.gate->release();
    kit::testing::settle();
}

// Runs until the request that meets the failure has ended: a time-out by its message (the held
// answer is no work on its way), the others by rest.
inline void failureEnds(const Failure& failure)
{
    if (failure.gate)
        uitest::waitForTimeOut();
    releaseHeld(failure);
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
