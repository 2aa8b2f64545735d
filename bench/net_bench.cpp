// The HTTP client against plain libcurl on loopback: 1,000 small GETs to the fake learning
// service, one after the other, through each. The client's figure includes the hop of every
// completion to the main run loop; the network core's row, over the same service, shows what
// the request layer adds to the client.
#include "bench/CoreOverService.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/Client.h"
#include "tests/support/fakeservice/FakeService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kRequests = 1000;

testsupport::FakeService& service()
{
    static auto* fake = [] {
        auto* created = new testsupport::FakeService({.keepAlive = true});
        created->on("GET", "ping", testsupport::Reply::json({{"flag", true}, {"result", {{"id", 1}}}}));
        return created;
    }();
    return *fake;
}

std::size_t keep(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void ClientGets(benchmark::State& state)
{
    foundation::RunLoop::main();
    const std::string url = service().url("ping");
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            std::optional<net::Response> answer;
            net::Client::shared().send(net::Request::get(url), [&](const net::Response& r) { answer = r; });
            foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 10);
            if (!answer || !answer->ok())
                throw std::runtime_error("request failed");
            benchmark::DoNotOptimize(answer->body.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

// The request layer on top: the address, the standard and token headers, the answer's envelope.
void CoreGets(benchmark::State& state)
{
    benchcore::pointCoreAt(service().baseUrl(), "lumo-net-bench");
    benchcore::throughCore(state, [](auto success, auto failure) {
        LumoNetworkRequest::networkManager().getDataWithPath("ping", foundation::Json::object(), success, failure);
    });
}

// One easy handle for every request: libcurl at its fastest (connection kept).
void PlainCurlReusedHandle(benchmark::State& state)
{
    const std::string url = service().url("ping");
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            body.clear();
            if (curl_easy_perform(easy) != CURLE_OK)
                throw std::runtime_error("request failed");
            benchmark::DoNotOptimize(body.data());
        }
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * kRequests);
}

// A fresh easy handle per request (a new connection each time).
void PlainCurlFreshHandles(benchmark::State& state)
{
    const std::string url = service().url("ping");
    std::string body;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            CURL* easy = curl_easy_init();
            body.clear();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            const auto result = curl_easy_perform(easy);
            curl_easy_cleanup(easy);
            if (result != CURLE_OK)
                throw std::runtime_error("request failed");
            benchmark::DoNotOptimize(body.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

BENCHMARK(ClientGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(CoreGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(PlainCurlReusedHandle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(PlainCurlFreshHandles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
