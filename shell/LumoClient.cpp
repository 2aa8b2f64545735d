#include "shell/LumoClient.h"

#include "shell/AppDelegate.h"
#include "shell/LumoConfigMainViewController.h"

#include "api/LumoNetworkRequest.h"
#include "app/common/LumoCommonMethod.h"

#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/kit/Application.h"

#include <cstdio>
#include <cstdlib>

std::vector<std::string> LumoClient::configure(int argc, char** argv, const std::string& defaultResources)
{
    if (const char* env = std::getenv("LUMO_RESOURCES"); !defaultResources.empty() && (!env || !*env))
        foundation::AppFolders::setResources(defaultResources);
    return foundation::AppFolders::configure(argc, argv);
}

std::shared_ptr<AppDelegate> LumoClient::launch(const foundation::Json& launchOptions)
{
    // The shell's screens that the registry makes by name.
    LumoConfigMainViewController::registerClasses();
    LumoNetworkRequest::networkManager().setBackToEnterpriseView(
        [] { LumoCommonMethod::backToEnterpriseViewWithCallback([] {}); });
    auto delegate = std::make_shared<AppDelegate>();
    auto& application = kit::Application::shared();
    application.setDelegate(delegate);
    application.launch(launchOptions);
    return delegate;
}

int LumoClient::main(int argc, char** argv, const std::string& defaultResources)
{
    auto& loop = foundation::RunLoop::main();
    configure(argc, argv, defaultResources);
    std::printf("lumo-client: home %s\n", foundation::AppFolders::home().c_str());
    std::printf("lumo-client: resources %s\n", foundation::AppFolders::resources().c_str());
    std::fflush(stdout);
    foundation::Terminator::install([&loop](int status) {
        std::fflush(stdout);
        loop.stop();
        std::exit(status);
    });
    // A watch for checks that drive the real program: a pass of the main loop longer than this
    // many seconds is reported on the standard error.
    if (const char* limit = std::getenv("LUMO_STALL_LIMIT"); limit && std::atof(limit) > 0)
        loop.watchStalls(std::atof(limit), [](double seconds) {
            std::fprintf(stderr, "lumo-client: the main loop has not answered for %.1f s\n", seconds);
        });
    // The device's photo library and camera feed the image pickers.
    devices::DeviceImageSource::install();
    const auto delegate = launch();
    loop.run();
    return 0;
}
