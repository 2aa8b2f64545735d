#pragma once

// The fixture of the network tests: an app home, the fake learning service over HTTP, and a way
// to send a request through the shared client and wait (in real time) for its completion, and a
// wait until nothing of the client is on its way.
#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/Client.h"
#include "platform/net/Reachability.h"
#include "tests/support/AppTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <chrono>
#include <optional>

namespace nettest {

class NetTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        net::Client::shared().removeHeaderHook();
        net::Client::shared().unpinAll();
        net::Client::shared().setStandardHeaders({});
        net::Reachability::shared().useProbe();
        AppTest::TearDown();
    }

    // Sends through the shared client and runs the main loop until the completion has run.
    net::Response fetch(net::Request request, double wait = 10)
    {
        std::optional<net::Response> answer;
        net::Client::shared().send(std::move(request), [&](const net::Response& response) { answer = response; });
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }, wait)) << "no completion";
        return answer.value_or(net::Response());
    }

    // Runs the main loop until no request or background task is on its way (answers the service
    // holds back on purpose aside) and nothing is queued for the loop: the kit's rest, below the
    // kit. Work that ends on another thread may post nothing, so the loop runs in short slices.
    // False after `limit` seconds.
    bool settle(double limit = 20)
    {
        constexpr double kSlice = 0.002;
        auto& loop = foundation::RunLoop::main();
        const auto idle = [&loop] { return foundation::Activity::busy().empty() && loop.pendingTasks() == 0; };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!loop.runUntil(idle, kSlice))
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "still on its way: " << foundation::Activity::describe(foundation::Activity::busy());
                return false;
            }
        return true;
    }

    testsupport::FakeService service;
};

} // namespace nettest
