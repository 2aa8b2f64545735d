// The gallery's theme screens: a theme's details and the course page's longer list of suggested
// topicals, both made by name through the maker table as the course page makes them, and the
// topicals' search with its series and a result list.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoService.h"

#include "themes/LumoThemeDetailsViewController.h"
#include "themes/LumoThemeSearchViewController.h"

#include "shell/LumoTabBarController.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kGalleryThemeDetailsPath = "newTopical/getTopicCourseLs";
constexpr const char* kGalleryMoreThemesPath = "newTopical/getMoreSuggestTopicalLs";
constexpr const char* kGallerySearchSeriesPath = "newTopical/getSeriesLs";
constexpr const char* kGalleryThemeSearchPath = "newTopical/searchTopicalLs";
constexpr long long kGalleryThemeId = 5001;
constexpr const char* kGalleryThemeSearchText = "安全";

} // namespace

bool DemoGallery::backToStudyTab()
{
    if (!window_ || !tabs_ || !study_) {
        failStep("no study tab");
        return false;
    }
    if (window_->rootViewController() != tabs_)
        window_->setRootViewController(tabs_);
    tabs_->setSelectedIndex(0);
    clearOverlays();
    study_->popToRootViewController(false);
    settle();
    return true;
}

std::shared_ptr<kit::ViewController> DemoGallery::pushMadeScreen(const char* className, const foundation::Json& arguments)
{
    if (!backToStudyTab())
        return nullptr;
    auto screen = LumoScreenMakers::makeScreen(className, arguments);
    if (!screen) {
        failStep(std::string("no maker for ") + className);
        return nullptr;
    }
    notes_ = std::string("made by name: ") + className + " " + arguments.dump() + "\n";
    study_->pushViewController(screen, false);
    settle();
    return screen;
}

void DemoGallery::showThemeDetails()
{
    const std::size_t asked = service_->count(kGalleryThemeDetailsPath);
    if (!pushMadeScreen("LumoThemeDetailsViewController", {{"interfaceType", 0}, {"themeId", kGalleryThemeId}}))
        return;
    if (!waitForRequest(kGalleryThemeDetailsPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("第二阶段：现场管理") != nullptr; }, 10))
        return failStep("the stages did not show");
    service_->waitForRequest("demo/pictures/banner-2.png", 1, 5);
    service_->waitForRequest("demo/pictures/teacher-1.png", 1, 5);
    waitFor([] { return false; }, 0.5);
}

void DemoGallery::unfoldThemeStage()
{
    auto details = study_ ? std::dynamic_pointer_cast<LumoThemeDetailsViewController>(study_->topViewController()) : nullptr;
    if (!details || !details->tableView())
        return failStep("no theme details");
    // The header up under the picture's strip, clear of the tab bar.
    auto& table = *details->tableView();
    const kit::Rect header = table.rectForHeader(1);
    table.setContentOffset({0, std::max(0.0, header.minY() - 200)});
    settle();
    if (!kit::testing::tap(table, {header.midX(), header.minY() + 10}))
        return failStep("no header of the second stage");
    settle();
    if (!waitFor([] { return kit::testing::findText("消防器材的正确使用") != nullptr; }, 10))
        return failStep("the second stage did not unfold");
    waitFor([] { return false; }, 0.5);
}

void DemoGallery::showMoreThemes()
{
    const std::size_t asked = service_->count(kGalleryMoreThemesPath);
    auto screen = pushMadeScreen("LumoCourseMoreThemeViewController", {{"interfaceType", 3}});
    if (!screen)
        return;
    // The course page titles the list with its section's title.
    screen->setTitle("推荐主题");
    if (!waitForRequest(kGalleryMoreThemesPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("精益生产入门") != nullptr; }, 10))
        return failStep("the topicals did not show");
    service_->waitForRequest("demo/pictures/recommend-2.png", 1, 5);
    waitFor([] { return false; }, 0.5);
}

void DemoGallery::showThemeSearch()
{
    if (!backToStudyTab())
        return;
    const std::size_t asked = service_->count(kGallerySearchSeriesPath);
    study_->pushViewController(LumoThemeSearchViewController::initWithInterfaceType(1), false);
    settle();
    if (!waitForRequest(kGallerySearchSeriesPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("管理能力") != nullptr; }, 10))
        return failStep("the series did not show");
    auto* field = kit::testing::findOf<kit::SearchBar>();
    if (!field || !kit::testing::tap(*field->searchField()))
        return failStep("no search field");
    settle();
    if (!kit::testing::type(kGalleryThemeSearchText))
        return failStep("the search text could not be typed");
    settle();
    notes_ = std::string("typed: ") + kGalleryThemeSearchText + "\n";
}

void DemoGallery::showThemeSearchResults()
{
    const std::size_t asked = service_->count(kGalleryThemeSearchPath);
    if (!kit::testing::pressReturn())
        return failStep("the search key could not be pressed");
    settle();
    if (!waitForRequest(kGalleryThemeSearchPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("应急演练专题") != nullptr; }, 10))
        return failStep("the results did not show");
    waitFor([] { return false; }, 0.5);
}
