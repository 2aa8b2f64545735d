#pragma once

// The fixture of the level-game home tests: a signed-in user against the fake service, game
// answers made to order (stages of levels), the home opened in a navigation stack and waited
// for, and a stand-in maker of the level summary that records its arguments.
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/home/LumoAdventureHomeScreens.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "tests/api/RequestTest.h"
#include "tests/ui/ScreenTest.h"

#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"

#include <memory>
#include <string>
#include <vector>

namespace advanturetest {

class AdvantureHomeTest : public uitest::ScreenTest {
protected:
    static constexpr const char* kDefaultGamePath = "game/getMyDefaultGame";
    static constexpr const char* kMoreGamesPath = "game/getMyGames";
    static constexpr const char* kSummaryClass = "LumoAdvantureSummaryViewController";

    // What the summary's stand-in maker makes.
    class SummaryStandIn : public kit::ViewController {
    public:
        explicit SummaryStandIn(foundation::Json made) : arguments(std::move(made)) { }
        foundation::Json arguments;
    };

    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(LumoAdventureHomeScreens::registered());
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->orgId = 5;
        chooseOrganisation(9);
        replaceScreenMaker(kSummaryClass, [this](const foundation::Json& arguments) {
            summaries.push_back(arguments);
            return std::make_shared<SummaryStandIn>(arguments);
        });
    }

    // One level as the service sends it.
    static foundation::Json level(long long questId, const std::string& name, long long stars = 0, bool passed = false,
        bool locked = false)
    {
        return foundation::Json{{"gameId", 7}, {"questId", questId}, {"name", name}, {"image", ""},
            {"bestQuestScore", stars * 30}, {"bestQuestStarNum", stars}, {"questPass", passed},
            {"lockFlag", locked ? "lock" : "unlock"}};
    }

    // A stage of `count` levels numbered from `first` (ids 100 + number).
    static foundation::Json stage(const std::string& name, int first, int count)
    {
        auto levels = foundation::Json::array();
        for (int i = first; i < first + count; ++i)
            levels.push_back(level(100 + i, "第" + std::to_string(i) + "关", i % 4, i % 4 != 0));
        return foundation::Json{{"name", name}, {"subRoundLs", levels}};
    }

    // A game answer with the stages.
    static foundation::Json game(const foundation::Json& stages, const std::string& name = "安全知识闯关")
    {
        return foundation::Json{{"flag", true},
            {"result", {{"gameId", 7}, {"name", name}, {"gameInstId", 70}, {"questedNum", 5}, {"passQuestedNum", 3},
                           {"totalScore", 85.5}, {"ordSqu", 2}, {"gameImage", ""}, {"roundLs", stages}}}};
    }

    // Stages of 4, 0 and 2 levels.
    static foundation::Json threeStages()
    {
        return foundation::Json::array({stage("第一阶段", 1, 4), stage("空阶段", 5, 0), stage("第三阶段", 5, 2)});
    }

    // Waits for the screen's `count`-th answer of the path to be shown.
    void waitForLoad(LumoAdvantureViewController& home, const std::string& path, std::size_t count = 1)
    {
        EXPECT_TRUE(service.waitForRequests(path, count)) << path;
        EXPECT_TRUE(runUntil([&] { return home.isViewLoaded() && !home.activityIndicatorView()->isAnimating(); }));
        kit::testing::settle();
    }

    // The home as a root screen after its first load.
    std::shared_ptr<LumoAdvantureViewController> openHome(const foundation::Json& answer,
        kit::Size size = {375, 667}, std::shared_ptr<LumoAdvantureViewController> home = nullptr)
    {
        service.clearLog();
        service.on("GET", kDefaultGamePath, testsupport::Reply::json(answer));
        if (!home)
            home = std::make_shared<LumoAdvantureViewController>();
        navigation = present(home, size);
        waitForLoad(*home, kDefaultGamePath);
        return home;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation;
    std::vector<foundation::Json> summaries;
};

} // namespace advanturetest
