#pragma once

// The fixture of the theme screens' tests: screen tests against the fake learning service with a
// signed-in user (42) whose course read marks are kept, a stored person group when asked for, and
// builders of the service's theme answers.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/course/records/LumoCourseReadState.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"
#include "storage/NSObjectDB.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/RefreshControl.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Reachability.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace themestest {

using foundation::Json;
using testsupport::Reply;

inline constexpr long long kUserId = 42;
inline constexpr long long kPersonGroup = 8;

// A course of a stage.
inline Json course(long long id)
{
    return {{"courseId", id}, {"title", "课程" + std::to_string(id)}, {"smallIcon", ""}, {"commentNum", 1},
        {"favoriteNum", 2}, {"appraiseNum", 3}, {"pubTime", 1500000000000LL}};
}

// A stage of `courses` courses, their ids from `firstCourse`.
inline Json stage(long long id, int courses, long long firstCourse, const std::string& desc = "")
{
    Json list = Json::array();
    for (int i = 0; i < courses; ++i)
        list.push_back(course(firstCourse + i));
    return {{"stageId", id}, {"stageName", "阶段" + std::to_string(id)}, {"description", desc}, {"courseLs", list}};
}

// The details answer of a theme with the stages.
inline Json detailsAnswer(const Json& stages, long long type = 1, Json teacherId = 0)
{
    return {{"flag", true}, {"msg", ""},
        {"result", {{"topicalId", 77}, {"topicalName", "沟通技巧"}, {"description", "从倾听开始"},
                       {"detailIconUrl", ""}, {"topicalColumnType", type}, {"teacherId", teacherId},
                       {"teacherName", "王老师"}, {"teacherHead", ""}, {"stageLs", stages}}}};
}

// A page of `count` topicals, ids from `first`, with the total when `size` is not null.
inline Json topicalsPage(int first, int count, Json size = nullptr)
{
    Json result = Json::array();
    for (int i = first; i < first + count; ++i)
        result.push_back({{"topicalId", i}, {"topicalName", "主题" + std::to_string(i)}, {"smallIconUrl", ""},
            {"topicalColumnType", 1}});
    Json answer = {{"flag", true}, {"msg", ""}, {"result", result}};
    if (!size.is_null())
        answer["size"] = size;
    return answer;
}

// The ways an answer fails: a false flag, a body that is not JSON, a time-out and no network.
// The time-out's answer waits at a gate until the client has given up (see failureEnds).
struct Failure {
    const char* name;
    std::function<void(testsupport::FakeService& service, const std::string& path)> arrange;
    std::shared_ptr<testsupport::AnswerGate> gate;
};

inline std::vector<Failure> failures()
{
    auto gate = std::make_shared<testsupport::AnswerGate>();
    return {
        {"false flag",
            [](testsupport::FakeService& service, const std::string& path) {
                service.on("GET", path, Reply::json({{"flag", false}, {"msg", "服务暂停"}}));
            }},
        {"not JSON",
            [](testsupport::FakeService& service, const std::string& path) {
                service.on("GET", path, Reply::text("<html>busy</html>", "text/html"));
            }},
        {"time-out",
            [gate](testsupport::FakeService& service, const std::string& path) {
                LumoNetworkRequest::networkManager().setTimeoutInterval(0.5);
                service.on("GET", path, gate->hold(Reply::json(topicalsPage(1, 1))));
            },
            gate},
        {"no network",
            [](testsupport::FakeService&, const std::string&) {
                net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            }},
    };
}

// Runs until the request that meets the failure has ended: a time-out by its message (the held
// answer is no work on its way), then lets the held answer go; the others by rest.
inline void failureEnds(const Failure& failure)
{
    if (failure.gate) {
        uitest::waitForTimeOut();
        failure.gate->release();
    }
    kit::testing::settle();
}

class ThemesTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = kUserId;
        NSObjectDB::createTableUniqueIdent<LumoCourseReadState>(std::to_string(kUserId));
        auto local = LumoConfig::sharedConfig().localConfig();
        local->localCacheConfig = std::make_shared<LumoLocalCacheConfig>();
        local->localCacheConfig->setPersonGrpId(foundation::Number());
    }

    void TearDown() override
    {
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        LoginResultInfo::sharedLoginResult()->userId = foundation::Number();
        ScreenTest::TearDown();
    }

    static void storePersonGroup()
    {
        LumoConfig::sharedConfig().localConfig()->localCacheConfig->setPersonGrpId(foundation::Number(kPersonGroup));
    }

    // Runs until the list has no load running: indicator and pull-down control idle.
    bool loadingEnds(RefreshTableViewController& list, double timeout = 10)
    {
        return runUntil(
            [&] {
                kit::testing::settle();
                return list.activityIndicatorView() && !list.activityIndicatorView()->isAnimating()
                    && (!list.pullToRefreshControl() || !list.pullToRefreshControl()->isRefreshing());
            },
            timeout);
    }

    // Runs until the list's load ended with its empty-list picture, then until rest (the list
    // base's own first load may still come; it must not start anything); true when it still shows.
    bool endsEmpty(RefreshTableViewController& list)
    {
        const auto empty = [&list] {
            return !list.activityIndicatorView()->isAnimating() && !list.noContentImageView()->isHidden();
        };
        const bool ended = runUntil(
            [&] {
                kit::testing::settle();
                return empty();
            },
            10);
        kit::testing::settle();
        return ended && empty();
    }

    // Pulls the list down against the failure arranged for the path, until that load ended.
    void pullAgainst(RefreshTableViewController& list, const Failure& failure, const std::string& path)
    {
        failure.arrange(service, path);
        const auto before = service.count(path);
        list.pullToRefresh();
        if (std::string(failure.name) != "no network") {
            ASSERT_TRUE(service.waitForRequests(path, before + 1, 10));
        }
        failureEnds(failure);
        EXPECT_TRUE(loadingEnds(list));
        advance(3);
        kit::testing::settle();
    }

    // The network as it was before a failure was arranged.
    void restoreNetwork()
    {
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        advance(5);
    }

    // Runs until `count` requests to the path were made and the list's load ended.
    void waitForPage(RefreshTableViewController& list, const std::string& path, std::size_t count = 1)
    {
        EXPECT_TRUE(service.waitForRequests(path, count, 10)) << path;
        EXPECT_TRUE(loadingEnds(list)) << "the load does not end";
        advance(1);
        kit::testing::settle();
    }
};

} // namespace themestest
