// The main tab bar of five modules: made from a module configuration in memory (registry roots,
// icons, stacks) and then laid out and drawn in its window, against drawing the same tab bar
// again once it is made.
#include "app/shell/LumoTabBarController.h"

#include "app/LumoAppConfig.h"
#include "app/LumoConfig.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <benchmark/benchmark.h>

namespace {

const kit::Size kScreen{375, 667};

void useFiveModules()
{
    static const bool done = [] {
        kit::Screen::main().setSize(kScreen);
        const auto modules = foundation::Json::parse(R"([
            {"moduleCode": "MODEL_CONFIG_STUDY", "moduleName": "学习",
             "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_STUDY_COURSE_PAGE", "pageName": "课程"}]},
            {"moduleCode": "MODEL_CONFIG_COMMUNITY", "moduleName": "圈子"},
            {"moduleCode": "MODEL_CONFIG_COMPANY", "moduleName": "企业",
             "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_COMPANY_JOB_PAGE", "pageName": "任务"},
                                  {"pageCode": "MODEL_CONFIG_COMPANY_CLASS_PAGE", "pageName": "培训班"},
                                  {"pageCode": "MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "pageName": "资讯"}]},
            {"moduleCode": "MODEL_CONFIG_WORK", "moduleName": "工作台"},
            {"moduleCode": "MODEL_CONFIG_MINE", "moduleName": "我的"}])");
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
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

} // namespace

BENCHMARK_MAIN();
