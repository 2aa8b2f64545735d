// The gallery's theme screens, reached as a user reaches them: a suggested theme's tile on the
// course page opens its details, the suggested themes' "更多" the longer list, and the theme page's
// search item (the course page's "主题" shortcut first) the topicals' search with its series and a
// result list.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"

#include "themes/LumoCourseMoreThemeViewController.h"
#include "themes/LumoThemeDetailsViewController.h"
#include "themes/LumoThemeSearchViewController.h"
#include "themes/LumoThemeViewController.h"

#include "course/page/LumoCourseViewController.h"
#include "shell/LumoTabBarController.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <algorithm>
#include <string>

using namespace demo_course_page;

namespace {

// Each of these is counted before a tap and awaited after it, so a path must read exactly as the
// page requests it.
constexpr const char* kGalleryThemeDetailsPath = "newTopical/getTopicCourseLs";
constexpr const char* kGalleryMoreThemesPath = "newTopical/getMoreSuggestTopicalLs";
constexpr const char* kGalleryThemeMenuPath = "newTopical/getClassOrSeriesLs";
constexpr const char* kGallerySearchSeriesPath = "newTopical/getSeriesLs";
constexpr const char* kGalleryThemeSearchPath = "newTopical/searchTopicalLs";
// The suggested theme whose tile the user taps on the course page.
constexpr const char* kGalleryThemeTitle = "安全生产月专题";
// The title showThemeSearchResults waits for, "消防安全实训", contains this text. Another search text
// needs a title that fits it.
constexpr const char* kGalleryThemeSearchText = "安全";

// The course page at the root of the study tab, or null.
LumoCourseViewController* galleryCoursePage(LumoBaseNavigationController& study)
{
    // The root is the front of the stack, so pages pushed above it don't matter.
    return study.viewControllers().empty() ? nullptr : coursePageIn(study.viewControllers().front().get());
}

// The button of the bar item of the type on the screen's right, or null.
kit::Button* galleryRightItem(kit::ViewController& screen, long type)
{
    // Items whose custom view is no kit::Button are passed over. The pointer returned owns
    // nothing: it stays good only as long as the screen keeps the bar item and its view.
    for (const auto& item : screen.navigationItem().rightBarButtonItems()) {
        auto button = std::dynamic_pointer_cast<kit::Button>(item->customView());
        if (button && button->tag() == static_cast<int>(type))
            return button.get();
    }
    return nullptr;
}

// Taps the window where the view shows, as a finger on the text does: what lies over the text
// (a tile's button, a header's cover) takes the touch.
bool galleryTapWhereShown(kit::View* view)
{
    // A null view and a view outside a window both give false, so callers can hand over a lookup's
    // result unchecked.
    kit::Window* window = view ? view->window() : nullptr;
    if (!window)
        return false;
    // The view's centre is turned into window coordinates and the touch starts at the window. True
    // means only that the tap was sent, so the callers check afterwards which screen opened.
    kit::testing::tapAt(view->convertPointTo(view->bounds().center(), window), window);
    return true;
}

} // namespace

// Brings the app to a known start whatever the step before left: tabs as the root, first tab
// selected, nothing over it, its stack popped to the course page. On false the failure has already
// been recorded.
bool DemoGallery::backToStudyTab()
{
    if (!window_ || !tabs_ || !study_) {
        failStep("no study tab");
        return false;
    }
    // Set only when it differs, so a tab bar already in place isn't installed a second time.
    if (window_->rootViewController() != tabs_)
        window_->setRootViewController(tabs_);
    tabs_->setSelectedIndex(0);
    // Overlays go before the pop, so that nothing lies over the course page once the stack is back
    // at its root.
    clearOverlays();
    study_->popToRootViewController(false);
    settle();
    return true;
}

void DemoGallery::showThemeDetails()
{
    if (!backToStudyTab())
        return;
    auto* page = galleryCoursePage(*study_);
    // The suggested themes arrive after the page does, so the step gives them up to ten seconds
    // before it scrolls to their section.
    if (!page || !waitFor([page] { return !page->themeInfos.empty(); }, 10))
        return failStep("the course page shows no suggested themes");
    // The tile is looked up among the labels on screen, so its section has to be scrolled into
    // view first.
    coursePageScrollTo(*page, coursePageSection(*page, LumoCourseViewController::ThemeSection));
    const std::size_t asked = service_->count(kGalleryThemeDetailsPath);
    kit::View* tile = coursePageLabelOnScreen(kGalleryThemeTitle, page->view().get());
    // A missing tile and one outside a window end here alike, as the helper answers false for
    // both.
    if (!galleryTapWhereShown(tile))
        return failStep(std::string("no theme tile ") + kGalleryThemeTitle + " on the course page");
    settle();
    if (!std::dynamic_pointer_cast<LumoThemeDetailsViewController>(study_->topViewController()))
        return failStep("the theme's details did not open");
    notes_ = std::string("tapped on the course page: the suggested theme tile ") + kGalleryThemeTitle + "\n";
    if (!waitForRequest(kGalleryThemeDetailsPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("第二阶段：应急处置") != nullptr; }, 10))
        return failStep("the stages did not show");
    service_->waitForRequest("demo/pictures/theme-safety-month.png", 1, 5);
    rest();
}

// Goes on from the details opened by showThemeDetails and unfolds the second stage by tapping its
// header.
void DemoGallery::unfoldThemeStage()
{
    auto details = study_ ? std::dynamic_pointer_cast<LumoThemeDetailsViewController>(study_->topViewController()) : nullptr;
    if (!details || !details->tableView())
        return failStep("no theme details");
    // The header up under the picture's strip, clear of the tab bar.
    auto& table = *details->tableView();
    // Sections count from zero, so 1 is the second stage.
    const kit::Rect header = table.rectForHeader(1);
    // Leaves the header 200 below the table's top edge: one at 700 gives an offset of 500. One at
    // 120 would give -80, which the maximum turns into 0 so the table isn't pulled past its start.
    table.setContentOffset({0, std::max(0.0, header.minY() - 200)});
    settle();
    // The point is in the table's own content coordinates, the same ones rectForHeader answers in,
    // so the scroll offset isn't subtracted.
    if (!kit::testing::tap(table, {header.midX(), header.minY() + 10}))
        return failStep("no header of the second stage");
    settle();
    // This course belongs to the second stage, so its title showing is the sign that the tap
    // unfolded it.
    if (!waitFor([] { return kit::testing::findText("职业健康与劳动保护") != nullptr; }, 10))
        return failStep("the second stage did not unfold");
    rest();
}

void DemoGallery::showMoreThemes()
{
    if (!backToStudyTab())
        return;
    auto* page = galleryCoursePage(*study_);
    if (!page || !waitFor([page] { return !page->themeInfos.empty(); }, 10))
        return failStep("the course page shows no suggested themes");
    // Kept because the scroll and the lookup of the "更多" label must mean the same section.
    const long themes = coursePageSection(*page, LumoCourseViewController::ThemeSection);
    coursePageScrollTo(*page, themes);
    const std::size_t asked = service_->count(kGalleryMoreThemesPath);
    kit::View* more = coursePageMoreOf(*page, themes);
    if (!galleryTapWhereShown(more))
        return failStep("no 更多 on the suggested themes");
    settle();
    // Checked before the request is waited for, so that a tap which missed is reported as a list
    // that didn't open.
    if (!std::dynamic_pointer_cast<LumoCourseMoreThemeViewController>(study_->topViewController()))
        return failStep("the more-themes list did not open");
    notes_ = "tapped on the course page: the suggested themes' 更多\n";
    if (!waitForRequest(kGalleryMoreThemesPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("精益生产入门") != nullptr; }, 10))
        return failStep("the topicals did not show");
    service_->waitForRequest("demo/pictures/theme-lean.png", 1, 5);
    rest();
}

// Ends with the text typed but not sent, so the suggestions screen can be shown by itself.
// showThemeSearchResults then presses return on it.
void DemoGallery::showThemeSearch()
{
    if (!openStudyShortcut("主题", kGalleryThemeMenuPath))
        return;
    auto themes = std::dynamic_pointer_cast<LumoThemeViewController>(study_->topViewController());
    if (!themes)
        return failStep("the theme page did not open");
    // The page's tiles come before the user reaches for its search.
    if (!waitFor([] { return kit::testing::findText("消防安全实训") != nullptr; }, 10))
        return failStep("the theme tiles did not show");
    // Found by its tag and not by its place in the bar, so the order of the items doesn't matter.
    auto* search = galleryRightItem(*themes, LumoThemeViewController::kSearchBarButtonType);
    // Read after the theme page has loaded and right before the tap, so only a request made by the
    // search screen ends the wait below.
    const std::size_t asked = service_->count(kGallerySearchSeriesPath);
    if (!search || !kit::testing::tap(*search))
        return failStep("no search item on the theme page");
    settle();
    if (!std::dynamic_pointer_cast<LumoThemeSearchViewController>(study_->topViewController()))
        return failStep("the theme search did not open");
    if (!waitForRequest(kGallerySearchSeriesPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("管理能力") != nullptr; }, 10))
        return failStep("the series did not show");
    auto* field = kit::testing::findOf<kit::SearchBar>();
    // type() is given no field, so the tap has to put the focus into this one first.
    if (!field || !kit::testing::tap(*field->searchField()))
        return failStep("no search field");
    settle();
    if (!kit::testing::type(kGalleryThemeSearchText))
        return failStep("the search text could not be typed");
    settle();
    // Replaces the note openStudyShortcut left, which is why the shortcut is named again here.
    notes_ = std::string("shortcut tapped: 主题, then the theme page's search item\ntyped: ") + kGalleryThemeSearchText
        + "\n";
}

// Needs the focused search field with its text from showThemeSearch. It neither navigates nor
// types, and the return key is its only input.
void DemoGallery::showThemeSearchResults()
{
    const std::size_t asked = service_->count(kGalleryThemeSearchPath);
    if (!kit::testing::pressReturn())
        return failStep("the search key could not be pressed");
    settle();
    if (!waitForRequest(kGalleryThemeSearchPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("消防安全实训") != nullptr; }, 10))
        return failStep("the results did not show");
    rest();
}
