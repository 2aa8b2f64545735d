// The client's entry point: reads its folders from the command line, says which they are, then
// runs the main loop until something ends the process.
#include "app/LumoLocalConfig.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Terminator.h"
#include "platform/foundation/Timer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The returned texts are string literals, so the pointer stays valid for the whole run. A missing
// settings file is told apart from a file that names the enterprise edition, which leaves the
// switch by its break.
const char* editionName(const LumoLocalConfig& config)
{
    if (!config.localSettingConfig)
        return "enterprise (no settings file)";
    switch (config.localSettingConfig->edition()) {
    case LumoLocalSettingConfig::Edition::Kestrum:
        return "Kestrum";
    case LumoLocalSettingConfig::Edition::Standard:
        return "standard";
    case LumoLocalSettingConfig::Edition::Enterprise:
        break;
    }
    return "enterprise";
}

} // namespace

int main(int argc, char** argv)
{
    auto& loop = foundation::RunLoop::main();
#ifdef LUMO_CLIENT_RESOURCE_DIR
    // The build's resource folder, with the enciphered configuration, unless told otherwise.
    if (const char* env = std::getenv("LUMO_RESOURCES"); !env || !*env)
        foundation::AppFolders::setResources(LUMO_CLIENT_RESOURCE_DIR);
#endif
    const auto args = foundation::AppFolders::configure(argc, argv);

    std::printf("lumo-client: home %s\n", foundation::AppFolders::home().c_str());
    std::printf("lumo-client: resources %s\n", foundation::AppFolders::resources().c_str());

    const LumoLocalConfig localConfig;
    const auto& server = localConfig.localServerConfig;
    // Both an absent server configuration and one with an empty address print "(none)"; the null
    // test comes first because the second test dereferences it.
    std::printf("lumo-client: service %s, edition %s\n",
        server && !server->serverAddress.empty() ? server->serverAddress.c_str() : "(none)", editionName(localConfig));

    int ticks = 0;
    // Fires every half second, so the third tick ends the process about 1.5 s after the loop
    // starts. The captured references stay valid because main() does not return while the loop
    // runs.
    const auto heartbeat = foundation::Timer::scheduled(0.5, true, [&](foundation::Timer& timer) {
        std::printf("lumo-client: run loop tick %d\n", ++ticks);
        if (ticks == 3) {
            timer.invalidate();
            std::printf("lumo-client: nothing more to run, exiting\n");
            foundation::Terminator::exit(0);
        }
    });
    // Installed before the loop starts, so the handler is in place when the third tick asks for
    // the exit.
    foundation::Terminator::install([&](int status) {
        std::fflush(stdout);
        loop.stop();
        // std::exit() does not unwind main(), so localConfig and heartbeat are not destroyed on
        // this path and the return below is not reached.
        std::exit(status);
    });
    loop.run();
    return 0;
}
