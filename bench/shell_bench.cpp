// The main tab bar of five modules: made from a module configuration in memory (registry roots,
// icons, stacks) and then laid out and drawn in its window, against drawing the same tab bar
// again once it is made; and a warm launch with a stored session (first page and modules from a
// service on loopback) until that tab bar is drawn. The launch should stay under 150 ms.
#include "shell/AppDelegate.h"
#include "shell/LumoClient.h"
#include "shell/LumoTabBarController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Application.h"
#include "platform/net/testing/ScriptedService.h"

#include <filesystem>

#include <unistd.h>

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <benchmark/benchmark.h>

namespace {

const kit::Size kScreen{375, 667};

const foundation::Json& fiveModules()
{
    static const auto modules = foundation::Json::parse(R"([
            {"moduleCode": "MODEL_CONFIG_STUDY", "moduleName": "学习",
             "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_STUDY_COURSE_PAGE", "pageName": "课程"}]},
            {"moduleCode": "MODEL_CONFIG_COMMUNITY", "moduleName": "圈子"},
            {"moduleCode": "MODEL_CONFIG_COMPANY", "moduleName": "企业",
             "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_COMPANY_JOB_PAGE", "pageName": "任务"},
                                  {"pageCode": "MODEL_CONFIG_COMPANY_CLASS_PAGE", "pageName": "培训班"},
                                  {"pageCode": "MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "pageName": "资讯"}]},
            {"moduleCode": "MODEL_CONFIG_WORK", "moduleName": "工作台"},
            {"moduleCode": "MODEL_CONFIG_MINE", "moduleName": "我的"}])");
    return modules;
}

void useFiveModules()
{
    static const bool done = [] {
        kit::Screen::main().setSize(kScreen);
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(fiveModules()));
        return true;
    }();
    benchmark::DoNotOptimize(done);
}

void draw(kit::Window& window, graphics::BitmapContext& context)
{
    window.layoutIfNeeded();
    context.clearRect({{0, 0}, kScreen});
    window.render(context);
}

void BM_TabBarMadeAndDrawn(benchmark::State& state)
{
    useFiveModules();
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        auto window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, kScreen});
        window->setRootViewController(LumoTabBarController::initWithServerTarBarItemConfigs());
        window->makeKeyAndVisible();
        draw(*window, context);
        window->setRootViewController(nullptr);
    }
}
BENCHMARK(BM_TabBarMadeAndDrawn)->Unit(benchmark::kMillisecond);

// Baseline: the made tab bar drawn again.
void BM_TabBarDrawnAgain(benchmark::State& state)
{
    useFiveModules();
    graphics::BitmapContext context(kScreen, 2);
    auto window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, kScreen});
    window->setRootViewController(LumoTabBarController::initWithServerTarBarItemConfigs());
    window->makeKeyAndVisible();
    for (auto _ : state)
        draw(*window, context);
    window->setRootViewController(nullptr);
}
BENCHMARK(BM_TabBarDrawnAgain)->Unit(benchmark::kMillisecond);

// A launch as the program makes it on a phone that has signed in before: launch screen, first
// page, custom launch screen, module configuration, tab bar; ends when the tab bar is drawn.
void BM_WarmLaunchToTabBar(benchmark::State& state)
{
    const auto home = std::filesystem::temp_directory_path() / ("lumo-bench-launch-" + std::to_string(::getpid()));
    foundation::AppFolders::setHome(home);
    kit::Screen::main().setSize(kScreen);
    net::testing::ScriptedService service({.identity = std::nullopt, .keepAlive = true});
    service.on("GET", "newSvcconf/firstPage",
        net::testing::Reply::json({{"flag", true}, {"result", {{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}}}}));
    service.on("GET", "newSvcconf/moduleConfig", net::testing::Reply::json({{"flag", true}, {"result", fiveModules()}}));
    service.on("POST", "heartBeat/ios/DailyCheckIn/V1", net::testing::Reply::json({{"flag", true}}));
    if (!service.start("127.0.0.1", 0)) {
        state.SkipWithError("no loopback port");
        return;
    }
    auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
    auto server = std::make_shared<LumoLocalServerConfig>();
    server->appCode = "acme";
    server->serverAddressHTTP = service.baseUrl();
    server->serverAddress = service.baseUrl();
    local->localServerConfig = std::move(server);
    local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
    local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
    LumoConfig::sharedConfig().setLocalConfig(std::move(local));
    auto session = LoginResultInfo::sharedLoginResult();
    session->userId = foundation::Number(42);
    session->authToken = "auth";
    session->accessToken = "access";

    graphics::BitmapContext context(kScreen, 2);
    auto& loop = foundation::RunLoop::main();
    for (auto _ : state) {
        auto delegate = LumoClient::launch();
        const bool shown = loop.runUntil(
            [&] { return dynamic_cast<LumoTabBarController*>(delegate->window()->rootViewController().get()); }, 5);
        if (!shown) {
            state.SkipWithError("no tab bar");
            break;
        }
        draw(*delegate->window(), context);
        state.PauseTiming();
        delegate->window()->setRootViewController(nullptr);
        kit::Application::shared().reset();
        loop.runUntil([] { return false; }, 0.005);
        state.ResumeTiming();
    }
    service.stop();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_WarmLaunchToTabBar)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
