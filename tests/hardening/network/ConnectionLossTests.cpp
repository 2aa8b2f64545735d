// The network going away mid-request, and what the network core makes of every fault: the HTTP
// client ends the requests in flight with -1009 when the reachability stand-in turns to "not
// reachable", and goes on when it is back; the core turns each fault into one failure (or the
// success of an answer that arrives whole) with at most one message.
#include "tests/hardening/network/FaultTest.h"

#include "platform/net/Client.h"
#include "platform/net/Error.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

constexpr const char* kLossSlowPath = "loss/slow";
constexpr const char* kLossQuickPath = "loss/quick";

class ConnectionLossTest : public faulttest::FaultTest { };

TEST_F(ConnectionLossTest, TurningTheNetworkOffEndsEveryRequestInFlightWithNoConnection)
{
    service.on("GET", kLossSlowPath, Reply::json(Json{{"flag", true}}).after(20));
    service.on("GET", kLossQuickPath, Reply::json(Json{{"flag", true}}));
    std::vector<net::Response> answers;
    std::vector<std::shared_ptr<net::Transfer>> transfers;
    for (int i = 0; i < 3; ++i)
        transfers.push_back(net::Client::shared().send(
            net::Request::get(service.url(kLossSlowPath)), [&](const net::Response& r) { answers.push_back(r); }));
    ASSERT_TRUE(service.waitForRequests(kLossSlowPath, 3));

    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }, 5)) << "the requests in flight stay";
    for (const auto& answer : answers)
        EXPECT_EQ(answer.error.code, net::ErrorCode::kNotConnectedToInternet);

    // While the network is off new requests fail at once; once back, they go through.
    std::optional<net::Response> offline;
    net::Client::shared().send(net::Request::get(service.url(kLossQuickPath)), [&](const net::Response& r) { offline = r; });
    ASSERT_TRUE(runUntil([&] { return offline.has_value(); }, 5));
    EXPECT_EQ(offline->error.code, net::ErrorCode::kNotConnectedToInternet);
    EXPECT_EQ(service.count(kLossQuickPath), 0u);

    net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
    std::optional<net::Response> back;
    net::Client::shared().send(net::Request::get(service.url(kLossQuickPath)), [&](const net::Response& r) { back = r; });
    ASSERT_TRUE(runUntil([&] { return back.has_value(); }, 5));
    EXPECT_FALSE(back->error) << back->error.message;
    EXPECT_EQ(back->status, 200);
}

TEST_F(ConnectionLossTest, TurningTheNetworkOffLeavesABlockingReadWithNoConnectionToo)
{
    service.on("GET", kLossSlowPath, Reply::json(Json{{"flag", true}}).after(20));
    service.setLogObserver([](const testsupport::RecordedRequest&) {
        net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    });
    const auto answer = net::Client::shared().sendAndWait(net::Request::get(service.url(kLossSlowPath)));
    EXPECT_EQ(answer.error.code, net::ErrorCode::kNotConnectedToInternet);
}

// What the network core does with each fault on a GET and a POST: one outcome, and the message.
class CoreFaultTest : public faulttest::FaultTest, public ::testing::WithParamInterface<ServiceFault> { };

TEST_P(CoreFaultTest, EachFaultEndsInOneOutcomeWithAtMostOneMessage)
{
    const ServiceFault fault = GetParam();
    const auto good = Reply::json(Json{{"flag", true}, {"result", Json{{"name", "一门课程"}, {"items", Json::array({1, 2, 3})}}}});
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "POST" : "GET");
        service.clearLog();
        playFault(fault, post ? "POST" : "GET", "core/fault", good);
        apitest::Outcome outcome;
        if (post)
            core().postDataWithPath("core/fault", Json::object(), outcome.success(), outcome.failure());
        else
            core().getDataWithPath("core/fault", Json::object(), outcome.success(), outcome.failure());
        finish(outcome);
        kit::testing::settle();
        EXPECT_EQ(outcome.successes + outcome.failures, 1);
        const auto texts = shownTexts();
        EXPECT_LE(texts.size(), 1u) << ::testing::PrintToString(texts);
        if (testsupport::arrivesWhole(fault)) {
            EXPECT_EQ(outcome.successes, 1);
            EXPECT_EQ(outcome.answer["result"]["name"], "一门课程");
        } else {
            EXPECT_EQ(outcome.failures, 1);
        }
        if (fault == ServiceFault::NetworkGone) {
            EXPECT_EQ(outcome.error.code, net::ErrorCode::kNotConnectedToInternet);
            EXPECT_FALSE(outcome.reachable);
        }
        if (fault == ServiceFault::PastTimeout) {
            EXPECT_EQ(outcome.error.code, net::ErrorCode::kTimedOut);
        }
        takeFaultBack(post ? "POST" : "GET", "core/fault", good);
        letMessagesGo();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CoreFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()), faulttest::faultName);

} // namespace
