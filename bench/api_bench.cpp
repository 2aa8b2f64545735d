// The network core's own cost per request: 1,000 small requests to the fake learning service on
// loopback through the core (building the address, parameters and headers, sending, decoding
// the answer and reading its envelope) against the same requests through the HTTP client alone,
// in one run. The difference of the figures is what the core adds to each request.
#include "bench/CoreOverService.h"

#include "platform/net/Client.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/ResponseReader.h"
#include "tests/support/fakeservice/FakeService.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

using benchcore::kRequests;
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

void setUpCore() { benchcore::pointCoreAt(service().baseUrl(), "lumo-api-bench"); }

template <typename Send> void throughCore(benchmark::State& state, Send send)
{
    setUpCore();
    benchcore::throughCore(state, send);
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
