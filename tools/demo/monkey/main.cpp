// The monkey over the demo walk: the demo service on a free port of 127.0.0.1, the real client
// started in this process with a fresh app home, and the walk (DemoMonkey) with the monkey playing
// on each screen it brings up. It prints the seed, the events, the minutes and the screens
// reached, and exits 0; on a failure it prints the seed, the step and the play's trail and exits
// 1 (2 when the service cannot start). A crash leaves the trail of the play it died in in the
// trail file, and the sanitizers' death hook prints it.
//
//     lumo-demo-monkey [--seed N] [--events N] [--minutes M] [--replay TRAIL] [--real-clock]
//                      [--home DIR] [--resources DIR] [--out DIR]
//
// The walk runs on the virtual clock unless --real-clock is given; --replay plays a trail (a
// failure's report, or the trail file) on its step instead of random events.
#include "tools/demo/DemoMonkey.h"
#include "tools/demo/DemoService.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "shell/LumoClient.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Clock.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define LUMO_MONKEY_DEATH_HOOK 1
#endif
#endif

namespace fs = std::filesystem;

namespace {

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

bool takeFlag(std::vector<std::string>& arguments, const std::string& name)
{
    const auto it = std::find(arguments.begin(), arguments.end(), name);
    if (it == arguments.end())
        return false;
    arguments.erase(it);
    return true;
}

void pointClientAt(const std::string& baseUrl)
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (!local || !local->localServerConfig)
        return;
    auto& server = *local->localServerConfig;
    server.serverAddressHTTP = baseUrl;
    server.serverAddressHTTPS = "";
    server.serverAddress = baseUrl;
}

// The trail file, read out when the process dies.
std::string monkeyTrailPath;

void printTrailOnDeath()
{
    std::fprintf(stderr, "lumo-demo-monkey: the process died; the trail of its last play (%s):\n", monkeyTrailPath.c_str());
    if (std::FILE* file = std::fopen(monkeyTrailPath.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fclose(file);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("LUMO_HOME") && std::find_if(argv, argv + argc, [](const char* a) {
            return std::string(a) == "--home";
        }) == argv + argc)
        foundation::AppFolders::setHome("build/demo-monkey-home");
    auto arguments = LumoClient::configure(argc, argv, LUMO_DEMO_RESOURCE_DIR);
    const fs::path out = takeOption(arguments, "--out").value_or("build/demo-monkey");
    DemoMonkey::Options options;
    options.seed = std::strtoull(takeOption(arguments, "--seed").value_or("1").c_str(), nullptr, 10);
    options.events = std::strtol(takeOption(arguments, "--events").value_or("2000").c_str(), nullptr, 10);
    options.minutes = std::strtod(takeOption(arguments, "--minutes").value_or("0").c_str(), nullptr);
    const auto replayFile = takeOption(arguments, "--replay");
    if (!takeFlag(arguments, "--real-clock"))
        foundation::Clock::useVirtual();
    for (const char* folder : {"Documents", "Library", "tmp"}) {
        std::error_code ignored;
        fs::remove_all(foundation::AppFolders::home() / folder, ignored);
    }
    fs::create_directories(out);
    options.trailFile = fs::absolute(out) / "trail.txt";
    monkeyTrailPath = options.trailFile.string();
    options.log = [](const std::string& line) {
        std::fprintf(stderr, "lumo-demo-monkey: %s\n", line.c_str());
        std::fflush(stderr);
    };
#ifdef LUMO_MONKEY_DEATH_HOOK
    __sanitizer_set_death_callback(printTrailOnDeath);
#endif

    DemoService service;
    std::string error;
    if (!service.start("127.0.0.1", 0, &error)) {
        std::fprintf(stderr, "lumo-demo-monkey: %s\n", error.c_str());
        return 2;
    }
    pointClientAt(service.baseUrl());
    foundation::Terminator::install([](int status) {
        std::fprintf(stderr, "lumo-demo-monkey: the client ended the process with status %d\n", status);
        printTrailOnDeath();
        std::fflush(nullptr);
        std::exit(1);
    });
    std::printf("lumo-demo-monkey: seed %llu, %ld events a walk, %g minutes; trail in %s\n",
        static_cast<unsigned long long>(options.seed), options.events, options.minutes, monkeyTrailPath.c_str());
    std::fflush(stdout);

    DemoMonkey monkey(options);
    DemoMonkey::Result result;
    if (replayFile) {
        std::ifstream in(*replayFile);
        std::ostringstream text;
        text << in.rdbuf();
        result = monkey.replay(service, out, text.str());
    } else {
        result = monkey.run(service, out);
    }
    kit::testing::resetKit();
    service.stop();

    std::string screens;
    for (const auto& screen : result.screens)
        screens += (screens.empty() ? "" : ", ") + screen;
    std::printf("lumo-demo-monkey: seed %llu: %ld events over %d walks in %.1f minutes; %zu screens reached: %s\n",
        static_cast<unsigned long long>(options.seed), result.events, result.walks, result.minutes,
        result.screens.size(), screens.c_str());
    if (!result.passed)
        std::fprintf(stderr, "lumo-demo-monkey: FAILED\n%s", result.report.c_str());
    std::fflush(nullptr);
    return result.passed ? 0 : 1;
}
