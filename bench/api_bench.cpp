// The network core's own cost per request: 1,000 small requests to the fake learning service on
// loopback through the core (building the address, parameters and headers, sending, decoding
// the answer and reading its envelope) against the same requests through the HTTP client alone,
// in one run. The difference of the figures is what the core adds to each request.
#include "api/LumoNetworkRequest.h"
#include "app/config/LumoConfig.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/net/Client.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/ResponseReader.h"
#include "tests/support/fakeservice/FakeService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kRequests = 1000;
const foundation::Json kParams = {{"companyId", 9}, {"userId", 42}, {"page", 1}, {"pageSize", 10}};

testsupport::FakeService& service()
{
    static auto* fake = [] {
        auto* created = new testsupport::FakeService({.keepAlive = true});
        const auto answer = testsupport::Reply::json(
            {{"flag", true}, {"msg", ""}, {"result", {{"list", {{{"id", 1}, {"title", "课程"}}}}, {"total", 1}}}});
        created->on("GET", "task/getTasks", answer);
        created->on("POST", "task/getTasks", answer);
        return created;
    }();
    return *fake;
}

// The configuration points at the fake service; the app home is a folder of its own.
void setUpCore()
{
    static bool done = [] {
        const auto home = std::filesystem::temp_directory_path() / "lumo-api-bench";
        foundation::AppFolders::setHome(home);
        foundation::RunLoop::main();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localServerConfig = std::make_shared<LumoLocalServerConfig>();
        local->localServerConfig->serverAddressHTTP = service().baseUrl();
        local->localServerConfig->serverAddress = service().baseUrl();
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        return true;
    }();
    (void)done;
}

void waitFor(const bool& finished)
{
    foundation::RunLoop::main().runUntil([&] { return finished; }, 10);
    if (!finished)
        throw std::runtime_error("no answer");
}

template <typename Send> void throughCore(benchmark::State& state, Send send)
{
    setUpCore();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            bool finished = false;
            bool ok = false;
            send(
                [&](const foundation::Json& answer) {
                    benchmark::DoNotOptimize(answer.size());
                    ok = finished = true;
                },
                [&](const net::Error&, bool) { finished = true; });
            waitFor(finished);
            if (!ok)
                throw std::runtime_error("request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void CoreGets(benchmark::State& state)
{
    throughCore(state, [](auto success, auto failure) {
        LumoNetworkRequest::networkManager().getDataWithPath("task/getTasks", kParams, success, failure);
    });
}

void CorePostsJson(benchmark::State& state)
{
    throughCore(state, [](auto success, auto failure) {
        LumoNetworkRequest::networkManager().postDataWithPath("task/getTasks", kParams, success, failure);
    });
}

// The baseline: the client alone, given the finished request, handing back raw bytes.
template <typename MakeRequest> void throughClient(benchmark::State& state, MakeRequest makeRequest, bool decode)
{
    setUpCore();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            std::optional<net::Response> answer;
            net::Client::shared().send(makeRequest(), [&](const net::Response& r) { answer = r; });
            foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 10);
            if (!answer || !answer->ok())
                throw std::runtime_error("request failed");
            if (decode)
                benchmark::DoNotOptimize(net::decodeJson(answer->body).value->size());
            benchmark::DoNotOptimize(answer->body.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void ClientGets(benchmark::State& state)
{
    const std::string url = net::appendQuery(service().url("task/getTasks"), &kParams);
    throughClient(
        state, [&] { return net::Request::get(url); }, false);
}

void ClientGetsDecodingJson(benchmark::State& state)
{
    const std::string url = net::appendQuery(service().url("task/getTasks"), &kParams);
    throughClient(
        state, [&] { return net::Request::get(url); }, true);
}

void ClientPostsJson(benchmark::State& state)
{
    const std::string url = service().url("task/getTasks");
    const auto body = net::Body::json(kParams);
    throughClient(
        state, [&] { return net::Request::post(url, body); }, false);
}

BENCHMARK(ClientGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ClientGetsDecodingJson)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(CoreGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ClientPostsJson)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(CorePostsJson)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
