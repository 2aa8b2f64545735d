// The start-up walk's part on the study tab's level game: the tab's pages swiped to "闯关", the
// game's home with its level grid, its more-levels list and one game's details, a level's summary
// and its discussion, each opened as a user taps it and left with the back button.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureHeaderView.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "course/page/LumoStudyModuleViewController.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

namespace {

constexpr const char* kLevelGameGame = "消防知识挑战";
constexpr const char* kLevelGameLevel = "应急疏散";
constexpr double kLevelGamePictureWait = 1;

// Whether a list screen has shown its load.
bool levelGameLoaded(const RefreshTableViewController& screen)
{
    return screen.isViewLoaded() && !screen.activityIndicatorView()->isAnimating();
}

// Taps the window where the text shows inside the screen's view (the level buttons lie over
// their names); false when it does not show.
bool levelGameTapText(kit::ViewController& screen, const std::string& text)
{
    const auto window = kit::Application::shared().keyWindow();
    kit::View* label = screen.isViewLoaded() ? kit::testing::findText(text, screen.view().get()) : nullptr;
    if (!window || !label)
        return false;
    kit::testing::tapAt(label->convertPointTo(label->bounds().center(), window.get()), window.get());
    return true;
}

} // namespace

bool DemoStartup::levelGame()
{
    constexpr const char* kDefaultGamePath = "game/getMyDefaultGame";
    constexpr const char* kGamesPath = "game/getMyGames";
    constexpr const char* kSummaryPath = "game/getQuestFirstedPageInfoNew";
    constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";

    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("level-game", "", false, "no tab bar");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto study = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    auto* module = study && !study->viewControllers().empty()
        ? dynamic_cast<LumoStudyModuleViewController*>(study->viewControllers().front().get())
        : nullptr;
    if (!module || !module->scrollView() || module->viewControllers().size() < 2)
        return step("level-game", "", false, "the study tab has no second page");

    // 1. The study tab's pages swiped to the second: the level game's home.
    // Past the middle, as a swipe goes: the pages settle on the second.
    kit::testing::dragTo(*module->scrollView(), {module->scrollView()->bounds().width() * 0.7, 0});
    LumoAdvantureViewController* home = nullptr;
    const bool shown = waitFor([&home, module] {
        home = dynamic_cast<LumoAdvantureViewController*>(module->currentViewController().get());
        return home && levelGameLoaded(*home) && home->advantureDetailsInfo && home->headerView();
    }) && waitForRequest(kDefaultGamePath);
    waitFor([] { return false; }, kLevelGamePictureWait);
    notes_ = "The study tab's pages swiped from “课程” to “闯关” (the title field hides the segments).";
    if (!step("level-game", "the study tab's “闯关” page: the default game's header and level grid", shown))
        return false;

    // 2. "更多关卡" from the header.
    const std::size_t lists = service_->count(kGamesPath);
    if (const auto& more = home->headerView()->moreButton())
        kit::testing::tap(*more);
    LumoMoreAdvantureViewController* games = nullptr;
    const bool listed = waitForRequest(kGamesPath, lists + 1) && waitFor([&games, &study] {
        games = dynamic_cast<LumoMoreAdvantureViewController*>(study->topViewController().get());
        return games && levelGameLoaded(*games) && !games->advantureInfos.empty();
    });
    waitFor([] { return false; }, kLevelGamePictureWait);
    notes_ = "Opened by the header's “更多关卡”.";
    if (!step("level-game-more", "the more-levels list: every game of the user", listed))
        return false;

    // 3. One game's details from its row.
    const std::string detailPath = "game/9/getGameDetail";
    const std::size_t details = service_->count(detailPath);
    levelGameTapText(*games, kLevelGameGame);
    const bool detailed = waitForRequest(detailPath, details + 1) && waitFor([&study] {
        auto* game = dynamic_cast<LumoAdvantureDetailsViewController*>(study->topViewController().get());
        return game && levelGameLoaded(*game) && game->advantureDetailsInfo;
    });
    waitFor([] { return false; }, kLevelGamePictureWait);
    notes_ = std::string("Opened by tapping the row of “") + kLevelGameGame + "”.";
    if (!step("level-game-details", "one game's details: its header and level grid", detailed)
        || !coursePageBack(*study, 2, "level-game-details") || !coursePageBack(*study, 1, "level-game-more"))
        return false;

    // 4. A level's summary from the grid.
    const std::size_t summaries = service_->count(kSummaryPath);
    levelGameTapText(*home, kLevelGameLevel);
    LumoAdvantureSummaryViewController* summary = nullptr;
    const bool summarised = waitForRequest(kSummaryPath, summaries + 1) && waitFor([&summary, &study] {
        summary = dynamic_cast<LumoAdvantureSummaryViewController*>(study->topViewController().get());
        return summary && summary->summaryInfo() && summary->discussButton();
    });
    waitFor([] { return false; }, kLevelGamePictureWait);
    notes_ = std::string("Opened by tapping the level “") + kLevelGameLevel + "”, open but not yet passed.";
    if (!step("level-summary", "a level's summary: poster, description, target, courses and the bar", summarised))
        return false;

    // 5. Its discussion from the bar.
    const std::size_t comments = service_->count(kCommentsPath);
    kit::testing::tap(*summary->discussButton());
    const bool discussed = waitForRequest(kCommentsPath, comments + 1) && waitFor([&study] {
        auto* discussion = dynamic_cast<LumoAdvantureDiscussViewController*>(study->topViewController().get());
        return discussion && !discussion->commentInfos()->empty();
    });
    waitFor([] { return false; }, kLevelGamePictureWait);
    notes_ = "Opened by the summary's “关卡讨论”.";
    if (!step("level-discussion", "the level's discussion: the level's introduction over its comments", discussed)
        || !coursePageBack(*study, 2, "level-discussion") || !coursePageBack(*study, 1, "level-summary"))
        return false;

    // Back to the course page, where the walk goes on.
    kit::testing::dragTo(*module->scrollView(), {module->scrollView()->bounds().width() * 0.3, 0});
    return waitFor([module] { return module->currentViewController() == module->viewControllers().front(); })
        || step("level-game-left", "", false, "the study tab's pages did not go back to the course page");
}
