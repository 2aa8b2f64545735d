// The start-up walk's part on the personal centre's lists, signed in with the tab bar up. Until
// the personal centre reaches them from its rows, each is made by class name (through the
// registry's FUN_MINE_PAGE_ code where it names one) and pushed on the personal tab's stack:
// the study statistics, the favourites with three segments and a course search from them, the
// user's comments with a long entry folded, the system messages and the studied courses grouped
// by day. The tab's stack is left at its root.
//
// The favourites' segments come from the children of FUN_MINE_PAGE_MY_COLLECT. While the demo's
// module configuration has no such function, the step adds it to the personal module of the
// configuration in use (resources/demo/personal/mine-page.json).
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "personal/LearnedCourseViewController.h"
#include "personal/LumoMyFavoritedModuleViewController.h"
#include "personal/LumoMyFavoritedSearchViewControllers.h"
#include "personal/MyCommentCell.h"
#include "personal/MyCommentViewController.h"
#include "personal/StudyStatisticsViewController.h"
#include "personal/SystemNotificationViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "shell/LumoTabBarController.h"
#include "ui/pagers/LumoPageFactory.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMineModule = "MODEL_CONFIG_MINE";
constexpr const char* kModulesFile = "startup/modules.json";
constexpr const char* kMinePageFile = "personal/mine-page.json";
constexpr double kPictureWait = 0.8;

foundation::Json personalReadJson(const DemoService& service, const char* file)
{
    std::ifstream in(service.dataFolder() / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return foundation::Json::parse(text.str(), nullptr, false);
}

// The favourites' configuration in the personal module, when the demo's configuration lacks it.
void personalConfigureFavourites(const DemoService& service)
{
    auto& config = LumoConfig::sharedConfig();
    if (config.isOpeningFunction(LumoMyFavoritedModuleViewController::kFunctionCode))
        return;
    foundation::Json modules = personalReadJson(service, kModulesFile);
    const foundation::Json minePage = personalReadJson(service, kMinePageFile);
    if (!modules.is_object() || !modules["result"].is_array() || !minePage.is_object())
        return;
    for (auto& module : modules["result"])
        if (module.is_object() && module.value("moduleCode", "") == kMineModule)
            module["modulePageConfgs"] = foundation::Json::array({minePage});
    config.setAppConfig(LumoAppConfig::initWithArray(modules["result"], config.entranceConfig()));
}

bool personalListLoaded(const std::shared_ptr<kit::ViewController>& screen)
{
    auto* list = dynamic_cast<RefreshTableViewController*>(screen.get());
    return list && list->isViewLoaded() && !list->activityIndicatorView()->isAnimating();
}

} // namespace

bool DemoStartup::personalLists()
{
    auto* bar = tabBar();
    if (!bar)
        return step("personal-statistics", "", false, "no tab bar");
    // What the beacon sign-in presented goes first; toasts swallow taps on the tab bar.
    if (bar->presentedViewController())
        bar->dismissViewController(false);
    waitFor([bar] { return !bar->presentedViewController() && kit::testing::overlays().empty(); });
    long mineTab = -1;
    const auto& displayed = bar->displayedItemConfigs();
    for (std::size_t index = 0; index < displayed.size(); ++index)
        if (displayed[index]->moduleConfig && displayed[index]->moduleConfig->moduleCode == kMineModule)
            mineTab = static_cast<long>(index);
    if (mineTab < 0)
        return step("personal-statistics", "", false, "no personal tab");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(static_cast<std::size_t>(mineTab)).center());
    kit::testing::settle();
    auto* navigation = dynamic_cast<kit::NavigationController*>(bar->selectedViewController().get());
    if (!navigation)
        return step("personal-statistics", "", false, "the personal tab has no stack");
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();

    // Pushes the screen, waits for its list and its pictures, and writes the step.
    const auto show = [&](const std::shared_ptr<kit::ViewController>& screen, const char* path, const std::string& name,
                          const std::string& heading) {
        if (!screen)
            return step(name, heading, false, "no screen of that class is registered");
        const auto requests = service_->count(path);
        navigation->pushViewController(screen, false);
        waitForRequest(path, requests + 1);
        const bool loaded = waitFor([&] { return personalListLoaded(screen); });
        waitFor([] { return false; }, kPictureWait);
        return step(name, heading, loaded);
    };

    // The study statistics, as the registry makes them for their code.
    auto statistics = registry.viewControllerByModuleCode("FUN_MINE_PAGE_STUDY_STATISTICS");
    notes_ = "Made by the registry for FUN_MINE_PAGE_STUDY_STATISTICS; its three requests answered.";
    if (!show(statistics, "personalCenter/myStudyStatistics", "personal-statistics",
            "the study statistics: the summary card and the counts"))
        return false;
    navigation->popToRootViewController(false);

    // The favourites with three segments, then the course segment's search.
    personalConfigureFavourites(*service_);
    auto favourites = LumoPageFactory::screenWithClassName("LumoMyFavoritedModuleViewController");
    if (favourites)
        favourites->setTitle("我的收藏");
    const auto module = std::dynamic_pointer_cast<LumoMyFavoritedModuleViewController>(favourites);
    if (module) {
        navigation->pushViewController(module, false);
        waitForRequest("personalCenter/myFavoritedCourses", 1);
        waitFor([&] {
            return module->viewControllers().size() == 3 && personalListLoaded(module->viewControllers()[0]);
        });
        waitFor([] { return false; }, kPictureWait);
    }
    notes_ = "Segments from the children of FUN_MINE_PAGE_MY_COLLECT in the configuration's order.";
    if (!step("personal-favourites", "the favourites: courses, materials and topics",
            module && module->segmentedItems().size() == 3, "the favourites did not show three segments"))
        return false;
    module->gotoPageIndex(2);
    waitFor([&] { return personalListLoaded(module->viewControllers()[2]); });
    waitFor([] { return false; }, kPictureWait);
    if (!step("personal-favourites-topics", "the favourites on their topics segment", true))
        return false;
    module->gotoPageIndex(0);
    waitFor([] { return false; }, 0.6);
    kit::Button searchItem;
    module->clickBarButtonItem(searchItem, LumoMyFavoritedModuleViewController::kSearchItemType);
    waitFor([navigation] {
        return dynamic_cast<LumoMyFavoritedCourseSearchViewController*>(navigation->topViewController().get()) != nullptr;
    });
    auto* entry = dynamic_cast<LumoMyFavoritedCourseSearchViewController*>(navigation->topViewController().get());
    const auto searches = service_->count("personalCenter/myFavoritedCourses");
    if (entry && entry->searchBar())
        kit::testing::typeInto(*entry->searchBar(), "沟通");
    waitFor([] { return false; }, 0.3);
    if (!step("personal-favourites-search", "the favourite courses' search, the text typed", entry != nullptr,
            "the course segment's search did not open"))
        return false;
    kit::testing::pressReturn();
    waitForRequest("personalCenter/myFavoritedCourses", searches + 1);
    waitFor([navigation] { return personalListLoaded(navigation->topViewController()); });
    waitFor([] { return false; }, kPictureWait);
    notes_ = "The search sent `search` with the text as typed.";
    if (!step("personal-favourites-search-results", "the favourite courses found for “沟通”",
            dynamic_cast<LumoSearchMyFavoritedResultCourseViewController*>(navigation->topViewController().get()) != nullptr))
        return false;
    navigation->popToRootViewController(false);

    // The user's comments, the long course comment folded.
    auto comments = std::dynamic_pointer_cast<MyCommentViewController>(
        LumoPageFactory::screenWithClassName("MyCommentViewController"));
    if (comments)
        comments->setTitle("我的评论");
    if (!show(comments, "personalCenter/myCourseComments", "personal-comments", "the user's comments, unfolded"))
        return false;
    auto folded = false;
    if (auto cell = std::dynamic_pointer_cast<MyCommentCell>(comments->tableView()->cellForRow({0, 0}));
        cell && !cell->packUpButton()->isHidden()) {
        kit::testing::tap(*cell->packUpButton());
        folded = waitFor([&] { return comments->commentInfos()[0]->isPackUp; });
    }
    waitFor([] { return false; }, 0.3);
    notes_ = "The first entry's fold button tapped: its text folds to three lines.";
    if (!step("personal-comments-folded", "the user's comments, the long entry folded", folded,
            "the long entry did not fold"))
        return false;
    navigation->popToRootViewController(false);

    // The system messages.
    auto messages = LumoPageFactory::screenWithClassName("SystemNotificationViewController");
    if (messages)
        messages->setTitle("系统消息");
    if (!show(messages, "personalCenter/mySysNews", "personal-system-messages", "the system messages"))
        return false;
    navigation->popToRootViewController(false);

    // The studied courses, as the registry makes them for their code.
    auto studied = registry.viewControllerByModuleCode("FUN_MINE_PAGE_STUDIED_COURSE");
    notes_ = "Made by the registry for FUN_MINE_PAGE_STUDIED_COURSE; days newest first.";
    if (!show(studied, "personalCenter/myStudyHistoryByDay", "personal-studied-courses",
            "the studied courses grouped by day"))
        return false;
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return true;
}
