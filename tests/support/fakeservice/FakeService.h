#pragma once

// The fake learning service of the tests: the scripted service (platform/net/testing) on
// 127.0.0.1, on a free port, started when made, over HTTP or HTTPS with a certificate made at
// test time. Routes, answers and the request log are the scripted service's; last() fails the
// test when there is no such request.
//
// Note that RunLoop::runUntil sleeps until something is posted to the main loop; to wait for
// the service itself, use waitForRequests.
#include "platform/net/testing/ScriptedService.h"
#include "tests/support/fakeservice/TestCertificate.h"

#include <optional>
#include <string_view>

namespace testsupport {

using RecordedRequest = net::testing::RecordedRequest;
using Reply = net::testing::Reply;

class FakeService : public net::testing::ScriptedService {
public:
    struct Options {
        bool https = false;
        // The HTTPS identity; by default one made for "127.0.0.1" and "localhost".
        std::optional<TestCertificate> certificate;
        // Keeps connections open for more requests (benchmarks). Off, every answer closes its
        // connection, so the service stops at once.
        bool keepAlive = false;
    };

    FakeService();
    explicit FakeService(Options options);

    const TestCertificate& certificate() const { return certificate_; }

    // The last request (to the path, when one is given); fails the test when there is none.
    RecordedRequest last(std::string_view path = {}) const;

private:
    FakeService(Options options, TestCertificate certificate);

    TestCertificate certificate_;
};

} // namespace testsupport
