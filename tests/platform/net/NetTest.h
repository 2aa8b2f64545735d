#pragma once

// The fixture of the network tests: an app home, the fake learning service over HTTP, and a way
// to send a request through the shared client and wait (in real time) for its completion.
#include "platform/net/Client.h"
#include "platform/net/Reachability.h"
#include "tests/support/AppTest.h"
#include "tests/support/fakeservice/FakeService.h"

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

    testsupport::FakeService service;
};

} // namespace nettest
