/*
 * Turns the good answer of a route into one broken in a chosen way and registers it on the fake
 * service. Most faults are a changed copy of the good reply or a fixed error reply. The loss of
 * the network also needs a log observer, which changes the process-wide reachability status when
 * the request comes in. A test that plays it must call restoreNetwork() before it expects requests
 * to succeed again.
 */
#include "tests/support/fakeservice/ServiceFaults.h"

#include "platform/net/Reachability.h"

#include <zlib.h>

#include <algorithm>

namespace testsupport {
namespace {

// Routes may be named without the leading slash, while logged requests carry it: "sys/uploadFile"
// becomes "/sys/uploadFile" for the comparison in play().
std::string faultPath(std::string path) { return path.starts_with('/') ? path : "/" + path; }

} // namespace

const std::vector<ServiceFault>& allServiceFaults()
{
    // Kept by hand: a new enumerator also needs its entry here, its name in nameOf() and its case
    // in faultyReply(), which otherwise hands back the good answer.
    static const std::vector<ServiceFault> faults{ServiceFault::HtmlPage, ServiceFault::TruncatedGzip,
        ServiceFault::ServerError, ServiceFault::ServerErrorWithBody, ServiceFault::Restarting,
        ServiceFault::RestartingWithBody, ServiceFault::CutMidBody, ServiceFault::SlowArrival,
        ServiceFault::PastTimeout, ServiceFault::NetworkGone};
    return faults;
}

std::string nameOf(ServiceFault fault)
{
    switch (fault) {
    case ServiceFault::HtmlPage: return "HtmlPage";
    case ServiceFault::TruncatedGzip: return "TruncatedGzip";
    case ServiceFault::ServerError: return "ServerError";
    case ServiceFault::ServerErrorWithBody: return "ServerErrorWithBody";
    case ServiceFault::Restarting: return "Restarting";
    case ServiceFault::RestartingWithBody: return "RestartingWithBody";
    case ServiceFault::CutMidBody: return "CutMidBody";
    case ServiceFault::SlowArrival: return "SlowArrival";
    case ServiceFault::PastTimeout: return "PastTimeout";
    case ServiceFault::NetworkGone: return "NetworkGone";
    }
    return "Unknown";
}

bool arrivesWhole(ServiceFault fault) { return fault == ServiceFault::SlowArrival; }

std::string gzipped(std::string_view bytes)
{
    z_stream stream{};
    // 15 + 16: a gzip wrapper around the deflate stream.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound for the whole input, so one Z_FINISH call can complete the stream;
    // total_out then trims the unused tail.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Reply faultyReply(ServiceFault fault, const Reply& good)
{
    const std::size_t half = std::max<std::size_t>(1, good.body.size() / 2);
    switch (fault) {
    case ServiceFault::HtmlPage:
        return Reply::text("<!DOCTYPE html><html><head><title>维护中</title></head><body><h1>系统维护中</h1></body></html>",
            "text/html; charset=utf-8", 200);
    case ServiceFault::TruncatedGzip: {
        Reply reply = good;
        const std::string whole = gzipped(good.body);
        // The first half has a valid gzip start but lacks the end of the stream with its checksum,
        // so decoding begins and then fails.
        reply.body = whole.substr(0, std::max<std::size_t>(1, whole.size() / 2));
        reply.header("Content-Encoding", "gzip");
        return reply;
    }
    case ServiceFault::ServerError:
        return Reply::withStatus(500);
    case ServiceFault::ServerErrorWithBody:
        return Reply::json(foundation::Json{{"timestamp", 1767225600000}, {"status", 500},
                               {"error", "Internal Server Error"}, {"path", "/"}},
            500);
    case ServiceFault::Restarting:
        return Reply::withStatus(503);
    case ServiceFault::RestartingWithBody:
        return Reply::text("<html><body>Service Temporarily Unavailable</body></html>", "text/html", 503);
    case ServiceFault::CutMidBody: {
        Reply reply = good;
        reply.breakAfter = half;
        return reply;
    }
    case ServiceFault::SlowArrival: {
        Reply reply = good;
        // Pieces of a quarter of the body plus one byte, 0.1 seconds apart: 100 bytes go as 26,
        // 26, 26 and 22, each gap far below the 0.6 second idle time-out.
        reply.trickle(std::max<std::size_t>(1, good.body.size() / 4 + 1), kFaultTimeout / 6);
        return reply;
    }
    case ServiceFault::PastTimeout: {
        Reply reply = good;
        // 0.6 * 6 = 3.6 seconds, well after the client has given up.
        reply.after(kFaultTimeout * 6);
        return reply;
    }
    case ServiceFault::NetworkGone: {
        // Held back until the network's loss ends the request (the service's stop ends the wait).
        Reply reply = good;
        reply.after(kFaultTimeout * 6);
        return reply;
    }
    }
    return good;
}

void play(FakeService& service, const std::string& method, const std::string& path, ServiceFault fault,
    const Reply& good)
{
    service.on(method, path, faultyReply(fault, good));
    if (fault != ServiceFault::NetworkGone)
        return;
    // The path is captured by value because the observer runs after play() has returned. Requests
    // to other paths leave the network up.
    service.setLogObserver([wanted = faultPath(path)](const RecordedRequest& request) {
        if (request.path == wanted)
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    });
}

void restoreNetwork(FakeService& service)
{
    // The observer goes first; otherwise a matching request arriving in between could take the
    // network down again.
    service.setLogObserver({});
    net::Reachability::shared().setStatus(net::NetworkStatus::ReachableViaWiFi);
}

} // namespace testsupport
