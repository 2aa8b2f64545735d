// The demo run: the demo learning service on the demo configuration's address, then the real
// client started in this process with a fresh app home and walked by the kit's driver from the
// launch screen to the tab bar and back out (DemoStartup); before the walk's last part logs out,
// the gallery of the other screens built so far (DemoGallery) walks the same signed-in client.
// Every step's text dump and picture go into one folder with an index.html; the program prints
// the folder and exits 0, or names the steps that failed and exits 1. It exits 2 when the demo
// service cannot be started.
//
//     lumo-demo-run [--home DIR] [--resources DIR] [--out DIR] [--part K]
//
// --part K walks from the launch to the tab bar and then only part K of the start-up walk
// (1 to DemoStartup::kParts), without the gallery: the tests run the parts side by side.
// The home defaults to build/demo-run-home and the folder to build/demo-run. LUMO_DEMO_ADDRESS
// (host:port, port 0 for any free one) moves the demo service and the client with it.
#include "tools/demo/DemoGallery.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoServiceDates.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "shell/LumoClient.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAddressSetting = "LUMO_DEMO_ADDRESS";

// The value of an option ("--out DIR") among the arguments, removed from them.
std::optional<std::string> takeOption(std::vector<std::string>& arguments, const std::string& name)
{
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        if (*it != name || std::next(it) == arguments.end())
            continue;
        std::string value = *std::next(it);
        arguments.erase(it, it + 2);
        return value;
    }
    return std::nullopt;
}

// Empties the client's folders under the home, so every run starts as a first launch. Only the
// folders the client makes are touched, whatever the home is.
void freshHome(const fs::path& home)
{
    for (const char* folder : {"Documents", "Library", "tmp"}) {
        std::error_code ignored;
        fs::remove_all(home / folder, ignored);
    }
}

// Where the demo service listens: LUMO_DEMO_ADDRESS, else the shipped server's HTTP address.
std::optional<DemoService::Address> demoAddress(std::string& text)
{
    if (const char* setting = std::getenv(kAddressSetting); setting && *setting) {
        text = setting;
        const auto colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()
            || text.find_first_not_of("0123456789", colon + 1) != std::string::npos || text.size() - colon > 6)
            return std::nullopt;
        const int port = std::atoi(text.c_str() + colon + 1);
        if (port > 65535)
            return std::nullopt;
        return DemoService::Address{text.substr(0, colon), port};
    }
    const auto local = LumoConfig::sharedConfig().localConfig();
    text = local && local->localServerConfig ? local->localServerConfig->serverAddressHTTP.str() : std::string();
    return DemoService::parseAddress(text);
}

// Points the client's server at the service (when the service does not stand where the shipped
// configuration says).
void pointClientAt(const std::string& baseUrl)
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localServerConfig)
        return;
    auto& server = *local->localServerConfig;
    if (server.serverAddressHTTP.str() == baseUrl && server.serverAddressHTTPS.empty())
        return;
    server.serverAddressHTTP = baseUrl;
    server.serverAddressHTTPS = "";
    server.serverAddress = baseUrl;
}

} // namespace

int main(int argc, char** argv)
{
    auto& loop = foundation::RunLoop::main();
    if (!std::getenv("LUMO_HOME") && std::find_if(argv, argv + argc, [](const char* a) {
            return std::string(a) == "--home";
        }) == argv + argc)
        foundation::AppFolders::setHome("build/demo-run-home");
    auto arguments = LumoClient::configure(argc, argv, LUMO_DEMO_RESOURCE_DIR);
    const fs::path out = takeOption(arguments, "--out").value_or("build/demo-run");
    int part = 0;
    if (const auto given = takeOption(arguments, "--part")) {
        part = std::atoi(given->c_str());
        if (part < 1 || part > DemoStartup::kParts || given->find_first_not_of("0123456789") != std::string::npos) {
            std::fprintf(stderr, "lumo-demo-run: --part takes 1 to %d, not \"%s\"\n", DemoStartup::kParts, given->c_str());
            return 2;
        }
    }
    freshHome(foundation::AppFolders::home());

    std::string addressText;
    const auto address = demoAddress(addressText);
    if (!address) {
        std::fprintf(stderr, "lumo-demo-run: \"%s\" is not an address the demo can serve (host:port); set %s\n",
            addressText.c_str(), kAddressSetting);
        return 2;
    }
    DemoService service;
    std::string error;
    if (!service.start(address->host, address->port, &error)) {
        std::fprintf(stderr,
            "lumo-demo-run: %s.\n"
            "  Another program may hold %s:%d; move the demo with %s=127.0.0.1:PORT (0 for any free port).\n",
            error.c_str(), address->host.c_str(), address->port, kAddressSetting);
        return 2;
    }
    pointClientAt(service.baseUrl());
    std::printf("lumo-demo-run: demo service on %s\n", service.baseUrl().c_str());
    std::printf("lumo-demo-run: home %s\n", foundation::AppFolders::home().c_str());
    std::fflush(stdout);

    // The client ends the process on its own only when it cannot start; the walk says so.
    foundation::Terminator::install([&](int status) {
        std::fprintf(stderr, "lumo-demo-run: the client ended the process with status %d\n", status);
        std::fflush(nullptr);
        loop.stop();
        std::exit(1);
    });

    // The demo organisation works in China time, as its data's dates are written: the phone's
    // clock and the times the client shows read in that zone whatever the machine's is.
    foundation::TimeZone::setDevice(DemoServiceDates::kZone);
    // The walk waits for what each screen shows, and a wait that only the client's own timers can
    // end (an animation, a message's time on screen, a countdown) need not pass in real time.
    foundation::Clock::useLapse();
    DemoSteps steps(out);
    DemoStartup startup;
    // The gallery walks the launched client itself, signed in, before the last part logs out.
    std::optional<DemoGallery> gallery;
    startup.beforeSessionEnds = [&](LumoTabBarController& signedIn) {
        return gallery.emplace().run(steps, service, signedIn);
    };
    bool allShown = startup.run(steps, service, part);
    gallery.reset();
    kit::testing::resetKit();
    steps.writeIndex();
    service.stop();

    std::printf("lumo-demo-run: %zu steps written in %s (open index.html)\n", steps.entries().size(),
        fs::absolute(out).c_str());
    for (const auto& failed : steps.failures())
        std::fprintf(stderr, "lumo-demo-run: step %s failed: %s\n", failed.stem().c_str(), failed.failure.c_str());
    std::fflush(nullptr);
    return allShown && steps.failures().empty() ? 0 : 1;
}
