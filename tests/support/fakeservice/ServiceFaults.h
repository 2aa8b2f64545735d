#pragma once

// The ways an answer of the service goes wrong, played by the fake service in place of the
// answer a road expects: an HTML page with status 200, a gzip body cut short, 500 and 503 with and
// without a body, a connection cut mid-body, a slow answer that does arrive, one that comes after
// the client's time-out, and the network going away while the request is out.
//
// A fault is played on one route with play(); the network's loss is played by the fake service
// itself, which turns the reachability stand-in to "not reachable" as the request comes in (the
// HTTP client then ends it with -1009). restoreNetwork() brings the network back for a retry.
#include "tests/support/fakeservice/FakeService.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class ServiceFault {
    HtmlPage,
    TruncatedGzip,
    ServerError,
    ServerErrorWithBody,
    Restarting,
    RestartingWithBody,
    CutMidBody,
    SlowArrival,
    PastTimeout,
    NetworkGone,
};

// The short idle time-out (seconds) the time-out fault is played against: PastTimeout answers
// well after it. SlowArrival's pieces come well within it.
inline constexpr double kFaultTimeout = 0.6;

const std::vector<ServiceFault>& allServiceFaults();
// A short name for test names ("HtmlPage").
std::string nameOf(ServiceFault fault);
// True when the answer arrives whole after all (the slow answer): the road succeeds.
bool arrivesWhole(ServiceFault fault);

// The fault in place of `good`, the answer the road expects.
Reply faultyReply(ServiceFault fault, const Reply& good);

// Answers `method path` with the fault instead of `good`; for NetworkGone the network goes away
// when the request comes in.
void play(FakeService& service, const std::string& method, const std::string& path, ServiceFault fault,
    const Reply& good);
// The network back (reachable by Wi-Fi), the service's log observer removed.
void restoreNetwork(FakeService& service);

// The gzip stream of the bytes.
std::string gzipped(std::string_view bytes);

} // namespace testsupport
