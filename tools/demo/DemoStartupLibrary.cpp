// The start-up walk's part on the materials tab: the library page, its type menu open and the
// pictures chosen in it; a picture material's detail and its picture viewer; a video material's
// detail and its player; the user's own materials; the contributors ranking and a contributor's
// page; a search of the library. The tab is left on its library page with no overlay.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoMySpaceMenuView.h"
#include "foundations/library/LumoMySpaceMenuViewItemViewController.h"
#include "library/LumoGrassRootsInfoDetailsHeaderView.h"
#include "library/LumoGrassRootsInformationDetailsViewController.h"
#include "library/LumoGrassRootsModuleViewController.h"
#include "library/LumoGrassRootsPersonalViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"
#include "library/LumoGrassRootsTopCell.h"
#include "library/LumoGrassRootsTopViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseMovieViewController.h"
#include "foundations/details/LumoCourseDetailsMiddlelImageView.h"
#include "ui/lists/RefreshTableViewController.h"
#include "ui/pagers/LumoPlatButton.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "platform/kit/Application.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"

namespace {

constexpr const char* kLibrarySearchText = "陈列";
// Later waits compare against a count of this path taken just before the action. The first load,
// the type filter, the return to all types and the search all ask for it, so its mere presence
// proves nothing after the first step.
constexpr const char* kLibraryListPath = "celebrity/queryLibraryBySearch";
constexpr const char* kLibraryDetailPath = "celebrity/getDetailLibraryVo";

// A stopped indicator says only that no load is running, not that it brought anything, so callers
// that need content test the rows as well. The view is checked first, which keeps the indicator
// from being asked for before the view exists.
bool libraryListLoaded(const RefreshTableViewController& list)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating();
}

// The page of the materials tab at the index, as its class, or null.
template <class Page> Page* libraryPage(const LumoGrassRootsModuleViewController& tab, std::size_t index)
{
    // Null stands for both an index past the last page and a page of another class, so callers
    // need a single test before they wait on the page.
    return index < tab.viewControllers().size() ? dynamic_cast<Page*>(tab.viewControllers()[index].get()) : nullptr;
}

// Opens the list's filter menu on the segment and taps the entry; false when either is missing.
bool libraryChoose(LumoGrassRootsBaseInformationViewController& list, std::size_t segment, const std::string& entry)
{
    // True means only that the entry was tapped. Whether the list loaded again is for the caller
    // to find out, with a request count taken before this call.
    const auto& control = list.segmentedControl();
    if (!control || segment >= control->platButtons().size() || !list.menuView())
        return false;
    kit::testing::tap(*control->platButtons()[segment]);
    kit::testing::settle();
    // The segment's tap has to leave the menu showing; if it is still hidden, its entries are not
    // on screen to be tapped.
    if (list.menuView()->isHidden())
        return false;
    // Several lists start with "全部": the entry is looked for in the list of the segment.
    const long menu = list.menuIndexOfSegment(static_cast<long>(segment));
    // The sign is tested before the cast: -1 as a std::size_t would be a huge index. An index past
    // the last list also ends in false.
    if (menu < 0 || static_cast<std::size_t>(menu) >= list.menuLists().size())
        return false;
    auto* item = kit::testing::findText(entry, list.menuLists()[static_cast<std::size_t>(menu)]->view().get());
    return item && kit::testing::tap(*item);
}

// The full-screen movie viewer's screen while its window shows, or null.
LumoCourseMovieViewController* libraryMovie()
{
    // The player sits in a window of its own, so the navigation stack never shows it and the
    // application's windows are searched instead. Hidden windows are passed over, so a closed
    // player counts as gone even if its window still exists.
    for (const auto& window : kit::Application::shared().windows())
        if (window && !window->isHidden())
            if (auto* movie = dynamic_cast<LumoCourseMovieViewController*>(window->rootViewController().get()))
                return movie;
    return nullptr;
}

} // namespace

// Each part acts, waits for its result, lets the screen settle and records a step; the first
// failure ends the walk with false. The pointers set inside the waits are used only after their
// step has passed, so a step must not be moved behind their use. The number given to
// coursePageBack is the stack size to return to: 1 is the tab's root page, 2 a detail above it.
bool DemoStartup::materialsTab()
{
    auto* bar = tabBar();
    long tab = -1;
    if (bar) {
        const auto& displayed = bar->displayedItemConfigs();
        // The position is taken among the displayed items, because the tap below aims at a slot of
        // the bar and that slot depends on what is displayed. Items without a module config are
        // skipped.
        for (std::size_t index = 0; index < displayed.size(); ++index)
            if (displayed[index]->moduleConfig
                && displayed[index]->moduleConfig->moduleCode == LumoGrassRootsModuleViewController::kModuleCode)
                tab = static_cast<long>(index);
    }
    // Also covers a missing tab bar: tab then stays -1, so bar is not dereferenced below.
    if (tab < 0)
        return step("materials-library", "", false, "no materials tab");
    // Toasts and overlays swallow taps.
    waitForClock([] { return kit::testing::overlays().empty(); });
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(static_cast<std::size_t>(tab)).center());
    kit::testing::settle();
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController());
    auto* root = navigation && !navigation->viewControllers().empty()
        ? dynamic_cast<LumoGrassRootsModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    // Pages 0, 1 and 2 are opened below: the library, the user's own materials and the ranking.
    if (!root || root->viewControllers().size() < 3)
        return step("materials-library", "", false, "the materials tab has not its three pages");
    // Screens left open on this tab would shift the stack sizes expected further down, so the walk
    // starts from a stack holding the root alone.
    navigation->popToRootViewController(false);

    // 1. The library page: every shared material, newest first.
    root->gotoPageIndex(0);
    auto* library = libraryPage<LumoGrassRootsAllInforamtionViewController>(*root, 0);
    // The wait for the menu view matters to the next step, which dereferences it without a test of
    // its own.
    const bool listed = library && waitForRequest(kLibraryListPath)
        && waitFor([library] { return libraryListLoaded(*library) && !library->rows().empty() && library->menuView(); });
    kit::testing::settle();
    notes_ = "The materials tab's first page, “资料库”, with the post button floating over it.";
    if (!step("materials-library", "the materials tab: the library's shared materials, the filter bar", listed))
        return false;

    // 2. The type menu open, then "图片" chosen.
    const auto& control = library->segmentedControl();
    // The operands run in order: the tap is made only if the segment exists, and the wait starts
    // only if the tap took.
    const bool menuOpen = control && !control->platButtons().empty()
        && kit::testing::tap(*control->platButtons().front()) && waitFor([library] {
               return !library->menuView()->isHidden();
           });
    kit::testing::settle();
    notes_ = "The filter bar's first segment tapped: the resource types.";
    if (!step("materials-menu", "the library's type menu open over the list", menuOpen))
        return false;
    // Counted before the tap, so a quick request is not missed. With one request so far, the wait
    // is for the second; counted afterwards, it could wait for a third that never comes.
    const std::size_t asked = service_->count(kLibraryListPath);
    auto* pictures = kit::testing::findText(LumoLocalizedString::localized("图片"), library->menuView().get());
    // Two rows is what the demo data holds for pictures. The full list has more than two, so the
    // size tells the filtered list from the old one.
    const bool filtered = pictures && kit::testing::tap(*pictures) && waitForRequest(kLibraryListPath, asked + 1)
        && waitFor([library] { return libraryListLoaded(*library) && library->rows().size() == 2; });
    kit::testing::settle();
    notes_ = "“图片” chosen: the list asked again with resTypeId 2.";
    if (!step("materials-filtered", "the library filtered to picture materials", filtered))
        return false;

    // 3. A picture material: its detail, then its picture in the viewer.
    const std::size_t details = service_->count(kLibraryDetailPath);
    // Row 0 is a picture only because the filter is still on. The row is selected by a direct
    // call, not by a tap.
    library->didSelectRow(*library->tableView(), {0, 0});
    LumoGrassRootsInformationDetailsViewController* picture = nullptr;
    const bool detailed = waitForRequest(kLibraryDetailPath, details + 1) && waitFor([&] {
        picture = dynamic_cast<LumoGrassRootsInformationDetailsViewController*>(navigation->topViewController().get());
        return picture && picture->detailsHeaderView() && picture->commentInfos() && !picture->commentInfos()->empty();
    });
    kit::testing::settle();
    notes_ = "The first picture material opened from the list: its header, buttons and comments.";
    if (!step("materials-picture", "a picture material's detail: header, picture, buttons and comments", detailed))
        return false;
    kit::testing::tap(*picture->detailsHeaderView()->pictureView());
    LumoCourseImageViewController* viewer = nullptr;
    // The viewer is pushed before its picture is necessarily there, so the wait goes on until the
    // image is not null.
    const bool viewed = waitFor([&] {
        viewer = dynamic_cast<LumoCourseImageViewController*>(navigation->topViewController().get());
        return viewer && viewer->imageView() && !viewer->imageView()->image().isNull();
    });
    notes_ = "The detail's picture tapped: the picture viewer, titled with the material.";
    if (!step("materials-picture-viewer", "the picture material in the picture viewer", viewed))
        return false;
    // The viewer hides the bars; a tap on the picture closes it.
    kit::testing::tap(*viewer->imageView());
    // The stack was root, detail, viewer; a size of 2 means that just the viewer has gone and the
    // detail is on top again.
    if (!waitFor([&navigation] { return navigation->viewControllers().size() == 2; }))
        return step("materials-picture-viewer-back", "", false, "a tap on the picture did not close the viewer");
    if (!coursePageBack(*navigation, 1, "materials-picture"))
        return false;

    // 4. Back to all types; a video material: its detail, then its player.
    const std::size_t all = service_->count(kLibraryListPath);
    // More than two rows shows that the picture filter is off. The video below is picked by its
    // place in the full list, so this has to hold first.
    const bool reset = libraryChoose(*library, 0, LumoLocalizedString::localized("全部"))
        && waitForRequest(kLibraryListPath, all + 1)
        && waitFor([library] { return libraryListLoaded(*library) && library->rows().size() > 2; });
    if (!reset)
        return step("materials-video", "", false, "the library did not go back to all types");
    const std::size_t videoDetails = service_->count(kLibraryDetailPath);
    // Row 1 is a video in the demo data's unfiltered order; a change to that data or its order
    // would open another kind of material here.
    library->didSelectRow(*library->tableView(), {0, 1});
    LumoGrassRootsInformationDetailsViewController* video = nullptr;
    const bool videoShown = waitForRequest(kLibraryDetailPath, videoDetails + 1) && waitFor([&] {
        video = dynamic_cast<LumoGrassRootsInformationDetailsViewController*>(navigation->topViewController().get());
        return video && video->detailsHeaderView();
    });
    kit::testing::settle();
    notes_ = "The second material of the library opened: a video, its picture with the play badge.";
    if (!step("materials-video", "a video material's detail: the picture with its play badge", videoShown))
        return false;
    kit::testing::tap(*video->detailsHeaderView()->pictureView());
    LumoCourseMovieViewController* movie = nullptr;
    // The player is looked up anew on each try, as its window may not show yet. A position of at
    // least 1 proves that playback moves, which the Playing state alone does not.
    const bool playing = waitFor([&] {
        movie = libraryMovie();
        return movie && movie->moviePlayer()->playbackState() == devices::MoviePlaybackState::Playing
            && movie->moviePlayer()->currentPlaybackTime() >= 1;
    });
    // Gives the first frame a chance to arrive before the step is recorded. The result is dropped
    // on purpose: a missing frame does not fail the walk.
    if (playing)
        waitFor([&movie] { return !movie->moviePlayer()->currentFrame().isNull(); }, 3);
    notes_ = "The picture tapped: the video plays full screen in a window of its own.";
    if (!step("materials-video-playing", "the video material playing full screen", playing))
        return false;
    // The done button may be absent, in which case its action is called directly. The movie
    // pointer is not used after this, since closing may end the screen's life.
    if (movie->doneButton())
        kit::testing::tap(*movie->doneButton());
    else
        movie->pressDone();
    if (!waitFor([] { return libraryMovie() == nullptr; }))
        return step("materials-video-closed", "", false, "the player did not close with its done control");
    if (!coursePageBack(*navigation, 1, "materials-video"))
        return false;

    // 5. The user's own materials, with their edit buttons.
    root->gotoPageIndex(1);
    auto* mine = libraryPage<LumoGrassRootsMyInformationViewController>(*root, 1);
    const bool own = mine && waitFor([mine] { return libraryListLoaded(*mine) && !mine->rows().empty(); });
    kit::testing::settle();
    notes_ = "The “我的资料” page: the user's materials, shared or not, each with its edit button.";
    if (!step("materials-mine", "my materials: sharing states and edit buttons", own))
        return false;

    // 6. The ranking, then a contributor's page.
    root->gotoPageIndex(2);
    auto* ranking = libraryPage<LumoGrassRootsTopViewController>(*root, 2);
    // Four rows are the least that show both looks of the ranking: three with medals and one with
    // a rank number.
    const bool ranked = ranking && waitFor([ranking] { return libraryListLoaded(*ranking) && ranking->rows().size() >= 4; });
    kit::testing::settle();
    notes_ = "The “排行榜” page: medals on the first three, the rank from the fourth.";
    if (!step("materials-ranking", "the contributors ranking", ranked))
        return false;
    // Null if the first row has no cell on hand or one of another class. The wait below is then
    // skipped and the step fails.
    auto cell = std::dynamic_pointer_cast<LumoGrassRootsTopCell>(ranking->tableView()->cellForRow({0, 0}));
    if (cell)
        kit::testing::tap(*cell->nameLabel());
    LumoGrassRootsPersonalViewController* person = nullptr;
    const bool personShown = cell && waitFor([&] {
        person = dynamic_cast<LumoGrassRootsPersonalViewController*>(navigation->topViewController().get());
        return person && libraryListLoaded(*person) && !person->rows().empty();
    });
    kit::testing::settle();
    notes_ = "The first contributor's name tapped: the header, the totals and the materials the person shared.";
    if (!step("materials-contributor", "a contributor's page: avatar, totals and shared materials", personShown)
        || !coursePageBack(*navigation, 1, "materials-contributor"))
        return false;

    // 7. A search of the library from the search item.
    root->gotoPageIndex(0);
    kit::testing::settle();
    std::shared_ptr<kit::Button> searchItem;
    // The item is known by its button's tag, not by its place in the bar. Items with no custom
    // view, or one that is not a button, give a null cast and are passed over.
    for (const auto& item : root->navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView());
            button && button->tag() == static_cast<int>(LumoGrassRootsModuleViewController::kSearchItemType))
            searchItem = button;
    if (searchItem)
        kit::testing::tap(*searchItem);
    // The search bar is looked for only once the search screen is on top, so a bar on another
    // screen is not taken for it.
    auto* field = searchItem && waitFor([&navigation] {
        return dynamic_cast<LumoGrassRootsSearchViewController*>(navigation->topViewController().get()) != nullptr;
    }) ? kit::testing::findOf<kit::SearchBar>()
       : nullptr;
    if (field)
        kit::testing::tap(*field->searchField());
    // Counted after the search screen has opened and before typing, so that only requests from
    // here on satisfy the wait.
    const std::size_t searched = service_->count(kLibraryListPath);
    // The typed text needs the focus that the tap on the field gave. Return is pressed only if the
    // typing succeeded.
    const bool typed = field && kit::testing::type(kLibrarySearchText) && kit::testing::pressReturn();
    // The results are a separate screen above the search screen, so the stack is three deep and
    // two steps back are needed, first to 2 and then to 1.
    const bool found = typed && waitForRequest(kLibraryListPath, searched + 1) && waitFor([&navigation] {
        auto* results = dynamic_cast<LumoGrassRootsSearchResultViewController*>(navigation->topViewController().get());
        return results && libraryListLoaded(*results) && results->tableView()->numberOfRows(0) > 0;
    });
    kit::testing::settle();
    notes_ = std::string("The library's search item, “") + kLibrarySearchText + "” typed and searched: the matching materials.";
    if (!step("materials-search", "a search of the library: the results", found)
        || !coursePageBack(*navigation, 2, "materials-search") || !coursePageBack(*navigation, 1, "materials-search-entry"))
        return false;
    // An overlay that does not go away makes this whole part fail, even though its steps have
    // passed.
    return waitForClock([] { return kit::testing::overlays().empty(); });
}
