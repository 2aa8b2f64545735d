#pragma once

// The network core pointed at a fake learning service, and the loop that sends 1,000 requests
// through it one after the other, each waited for on the main run loop.
#include "api/LumoNetworkRequest.h"
#include "app/config/LumoConfig.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace benchcore {

inline constexpr int kRequests = 1000;

// The configuration points at `baseUrl`; the app home is a folder of its own. Once per program.
inline void pointCoreAt(const std::string& baseUrl, const std::string& homeName)
{
    static bool done = [&] {
        foundation::AppFolders::setHome(std::filesystem::temp_directory_path() / homeName);
        foundation::RunLoop::main();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localServerConfig = std::make_shared<LumoLocalServerConfig>();
        local->localServerConfig->serverAddressHTTP = baseUrl;
        local->localServerConfig->serverAddress = baseUrl;
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        return true;
    }();
    (void)done;
}

// `send(success, failure)` starts one request through the core.
template <typename Send> void throughCore(benchmark::State& state, Send send)
{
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
            foundation::RunLoop::main().runUntil([&] { return finished; }, 10);
            if (!ok)
                throw std::runtime_error("request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

} // namespace benchcore
