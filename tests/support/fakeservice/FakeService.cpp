#include "tests/support/fakeservice/FakeService.h"

#include "platform/net/Url.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testsupport {
namespace {

std::string withSlash(std::string path) { return path.starts_with('/') ? path : "/" + path; }

net::ServerResponse toServerResponse(Reply reply)
{
    net::ServerResponse response;
    response.status = reply.status;
    response.headers = std::move(reply.headers);
    response.body = std::move(reply.body);
    response.acceptsRanges = reply.acceptsRanges;
    response.breakAfter = reply.breakAfter;
    return response;
}

} // namespace

std::string RecordedRequest::param(std::string_view name) const
{
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string_view pair(query.data() + start, end - start);
        const auto equals = pair.find('=');
        if (net::percentDecode(pair.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : net::percentDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

foundation::Json RecordedRequest::json() const
{
    auto value = foundation::Json::parse(body, nullptr, false);
    return value.is_discarded() ? foundation::Json() : value;
}

const net::FormPart* RecordedRequest::part(std::string_view name) const
{
    for (const auto& each : parts)
        if (each.name == name)
            return &each;
    return nullptr;
}

Reply Reply::json(const foundation::Json& value, int status)
{
    return text(value.dump(), "application/json;charset=UTF-8", status);
}

Reply Reply::text(std::string body, std::string contentType, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.set("Content-Type", std::move(contentType));
    return reply;
}

Reply Reply::bytes(std::string body, std::string contentType) { return text(std::move(body), std::move(contentType)); }

Reply Reply::withStatus(int status) { return text({}, "text/plain", status); }

Reply& Reply::header(std::string name, std::string value)
{
    headers.set(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::after(double seconds)
{
    delay = seconds;
    return *this;
}

FakeService::FakeService() : FakeService(Options{}) {}

FakeService::FakeService(Options options)
    : certificate_(options.certificate ? *options.certificate : TestCertificate::make({"127.0.0.1", "localhost"})),
      server_([this](const net::ServerRequest& request) { return answer(request); },
          options.https ? std::optional(net::HttpServer::Identity{certificate_.certificatePem, certificate_.privateKeyPem})
                        : std::nullopt)
{
    server_.setKeepAlive(options.keepAlive ? 1000 : 1, 5);
    std::string error;
    if (!server_.start("127.0.0.1", 0, &error))
        throw std::runtime_error("the fake service cannot start: " + error);
}

FakeService::~FakeService()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();

}

std::string FakeService::baseUrl() const
{
    return std::string(server_.isSecure() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port()) + "/";
}

std::string FakeService::url(std::string_view path) const
{
    if (path.starts_with('/'))
        path.remove_prefix(1);
    return baseUrl() + std::string(path);
}

void FakeService::on(std::string method, std::string path, Reply reply)
{
    on(std::move(method), std::move(path), [reply](const RecordedRequest&) { return reply; });
}

void FakeService::on(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(mutex_);
    routes_[{std::move(method), withSlash(std::move(path))}] = std::move(handler);
}

net::ServerResponse FakeService::answer(const net::ServerRequest& request)
{
    RecordedRequest recorded;
    static_cast<net::ServerRequest&>(recorded) = request;
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        log_.push_back(recorded);
        logged_.notify_all();
        auto found = routes_.find({request.method, request.path});
        if (found == routes_.end())
            found = routes_.find({"*", request.path});
        if (found != routes_.end())
            handler = found->second;
    }
    if (!handler)
        return toServerResponse(Reply::text("no route", "text/plain", 404));
    Reply reply = handler(recorded);
    if (reply.delay > 0)
        wait(reply.delay);
    return toServerResponse(std::move(reply));
}

void FakeService::wait(double seconds)
{
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

std::vector<RecordedRequest> FakeService::requests() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<RecordedRequest> FakeService::requests(std::string_view path) const
{
    const std::string wanted = withSlash(std::string(path));
    std::vector<RecordedRequest> found;
    for (auto& request : requests())
        if (request.path == wanted)
            found.push_back(std::move(request));
    return found;
}

RecordedRequest FakeService::last(std::string_view path) const
{
    const auto found = path.empty() ? requests() : requests(path);
    if (found.empty()) {
        ADD_FAILURE() << "no request to \"" << path << "\"";
        return {};
    }
    return found.back();
}

bool FakeService::waitForRequests(std::string_view path, std::size_t count, double timeout)
{
    const std::string wanted = withSlash(std::string(path));
    std::unique_lock lock(mutex_);
    return logged_.wait_for(lock, std::chrono::duration<double>(timeout), [&] {
        return std::size_t(std::count_if(log_.begin(), log_.end(), [&](const auto& r) { return r.path == wanted; })) >= count;
    });
}

void FakeService::clearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

} // namespace testsupport
