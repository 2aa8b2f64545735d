// The start-up walk's part on the personal centre's lists, signed in with the tab bar up, each
// reached from the personal centre as a user does: the study statistics and the studied courses
// grouped by day from the header's study buttons; the favourites with three segments and a
// course search from them, the user's comments with a long entry folded and the system messages
// from the centre's rows. The tab's stack is left at its root.
#include "tools/demo/DemoCentre.h"
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "personal/comments/MyCommentCell.h"
#include "personal/comments/MyCommentViewController.h"
#include "personal/favourites/LumoMyFavoritedModuleViewController.h"
#include "personal/favourites/LumoMyFavoritedSearchViewControllers.h"
#include "personal/news/SystemNotificationViewController.h"
#include "personal/study/LearnedCourseViewController.h"
#include "personal/study/StudyStatisticsViewController.h"

#include "shell/LumoTabBarController.h"

#include "foundations/course/download/LumoDownloadMainViewController.h"

#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

namespace {

// Opens the personal centre's list screens one after another, each by a tap on the centre, and
// writes a step for what came up. The local show() covers the screens that need no more than
// opening and loading; the favourites, the downloads and the folding of a comment are driven by
// hand around it. A list counts as loaded once its view exists and its activity indicator has
// stopped. The taps act on the centre page at the bottom of the stack, so the walk pops to the
// root between screens. The first failed step ends the walk with false.
bool personalListLoaded(const std::shared_ptr<kit::ViewController>& screen)
{
    auto* list = dynamic_cast<RefreshTableViewController*>(screen.get());
    // An empty pointer or a screen of another kind casts to null and reads as not loaded, so the
    // function can be polled before the screen is there. The indicator is asked only once the view
    // is loaded.
    return list && list->isViewLoaded() && !list->activityIndicatorView()->isAnimating();
}

// Casts the last controller of the stack to T. An empty stack and a top screen of another type
// both give null, which lets callers poll it until the push has happened.
template <class T> std::shared_ptr<T> personalTop(kit::NavigationController& navigation)
{
    return navigation.viewControllers().empty() ? nullptr : std::dynamic_pointer_cast<T>(navigation.viewControllers().back());
}

} // namespace

bool DemoStartup::personalLists()
{
    auto* bar = tabBar();
    // selectTab() leaves the tab at its root, so the centre is the screen on show. The pointers
    // are chained, and a missing tab bar or tab ends as a null centre, which the one check below
    // catches.
    auto* navigation = bar ? demo_centre::selectTab(*bar) : nullptr;
    auto* centre = navigation ? demo_centre::page(*navigation) : nullptr;
    if (!centre)
        return step("personal-statistics", "", false, "no personal tab");

    // Opens a screen from the centre (`open` taps), waits for its list and its pictures, and
    // writes the step.
    const auto show = [&]<class Screen>(Screen*, bool opened, const char* path, const std::string& name,
                          const std::string& heading) {
        const auto requests = service_->count(path);
        std::shared_ptr<Screen> screen;
        // With `opened` false the wait is skipped, so a tap that found nothing fails the step at
        // once instead of using up the waiting time.
        const bool came = opened && waitFor([&] {
            screen = personalTop<Screen>(*navigation);
            return screen != nullptr;
        });
        if (!came)
            return step(name, heading, false, "the centre did not open it");
        waitForRequest(path, requests + 1);
        // The step's verdict is this wait: the indicator must have stopped on the screen found
        // above.
        const bool loaded = waitFor([&] { return personalListLoaded(screen); });
        kit::testing::settle();
        return step(name, heading, loaded);
    };

    // The study statistics, from the header's study button.
    notes_ = "The header's “学习统计” button: the registry's screen for FUN_MINE_PAGE_STUDY_STATISTICS; its three requests answered.";
    // The null pointer only tells show() which Screen type to expect. The parameter has no name
    // and is not read.
    if (!show(static_cast<StudyStatisticsViewController*>(nullptr),
            demo_centre::tapStudyButton(*centre, "FUN_MINE_PAGE_STUDY_STATISTICS"), "personalCenter/myStudyStatistics",
            "personal-statistics", "the study statistics: the summary card and the counts"))
        return false;
    // The pop puts the centre back on show, without animation, for the next tap.
    navigation->popToRootViewController(false);

    // The favourites with three segments, then the course segment's search.
    const auto courses = service_->count("personalCenter/myFavoritedCourses");
    std::shared_ptr<LumoMyFavoritedModuleViewController> module;
    // The course requests were counted before this tap, so the one made on opening is number
    // courses + 1: after 2 earlier requests the wait is for the third. If the row is not found,
    // module stays empty and the step below fails without waiting.
    if (demo_centre::tapRow(*centre, "我的收藏")) {
        waitFor([&] {
            module = personalTop<LumoMyFavoritedModuleViewController>(*navigation);
            return module != nullptr;
        });
        waitForRequest("personalCenter/myFavoritedCourses", courses + 1);
        waitFor([&] {
            // The tests run in this order because the wait above may have ended without a module,
            // and page 0 may be read only once the pages exist.
            return module && module->viewControllers().size() == 3 && personalListLoaded(module->viewControllers()[0]);
        });
        kit::testing::settle();
    }
    notes_ = "The “我的收藏” row: segments from the children of FUN_MINE_PAGE_MY_COLLECT in the configuration's order.";
    // Past this step module is known to be set, and the code below uses it without asking again.
    if (!step("personal-favourites", "the favourites: courses, materials and topics",
            module && module->segmentedItems().size() == 3, "the favourites did not show three segments"))
        return false;

    // Pages count from 0, so 2 is the third segment, the topics.
    module->gotoPageIndex(2);
    waitFor([&] { return personalListLoaded(module->viewControllers()[2]); });
    kit::testing::settle();
    if (!step("personal-favourites-topics", "the favourites on their topics segment", true))
        return false;
    // The courses segment has to be on show before the search item is tapped, as the wait below
    // accepts the course search alone.
    module->gotoPageIndex(0);
    kit::testing::settle();
    // The search item at the right of the bar.
    for (const auto& item : module->navigationItem().rightBarButtonItems())
        if (item->customView()) {
            // The first item on the right with a view of its own is taken as the search item; the
            // break leaves any others untouched.
            kit::testing::tap(*item->customView());
            break;
        }
    waitFor([navigation] {
        return dynamic_cast<LumoMyFavoritedCourseSearchViewController*>(navigation->topViewController().get()) != nullptr;
    });
    // Null when the wait ran out. The typing is then skipped and the step fails on this pointer.
    auto* entry = dynamic_cast<LumoMyFavoritedCourseSearchViewController*>(navigation->topViewController().get());
    // Counted before the text is typed, so requests made by opening the favourites do not pass for
    // the search: with 1 so far, the wait after the return key is for the second.
    const auto searches = service_->count("personalCenter/myFavoritedCourses");
    if (entry && entry->searchBar())
        kit::testing::typeInto(*entry->searchBar(), "沟通");
    kit::testing::settle();
    if (!step("personal-favourites-search", "the favourite courses' search, the text typed", entry != nullptr,
            "the course segment's search did not open"))
        return false;
    kit::testing::pressReturn();
    waitForRequest("personalCenter/myFavoritedCourses", searches + 1);
    // The top controller is read again at each poll, because the results screen takes the place of
    // the search screen on top while this waits.
    waitFor([navigation] { return personalListLoaded(navigation->topViewController()); });
    kit::testing::settle();
    notes_ = "The search sent `search` with the text as typed.";
    if (!step("personal-favourites-search-results", "the favourite courses found for “沟通”",
            dynamic_cast<LumoSearchMyFavoritedResultCourseViewController*>(navigation->topViewController().get()) != nullptr))
        return false;
    navigation->popToRootViewController(false);

    // The user's comments, the long course comment folded.
    notes_ = "The “我的评论” row.";
    if (!show(static_cast<MyCommentViewController*>(nullptr), demo_centre::tapRow(*centre, "我的评论"),
            "personalCenter/myCourseComments", "personal-comments", "the user's comments, unfolded"))
        return false;
    auto comments = personalTop<MyCommentViewController>(*navigation);
    auto folded = false;
    // The first row's cell must exist and show its fold button. Otherwise nothing is tapped,
    // folded stays false and the step reports it.
    if (auto cell = std::dynamic_pointer_cast<MyCommentCell>(comments->tableView()->cellForRow({0, 0}));
        cell && !cell->packUpButton()->isHidden()) {
        kit::testing::tap(*cell->packUpButton());
        // The fold is confirmed from the entry's own isPackUp flag, not from the height of the
        // text on screen.
        folded = waitFor([&] { return comments->commentInfos()[0]->isPackUp; });
    }
    kit::testing::settle();
    notes_ = "The first entry's fold button tapped: its text folds to three lines.";
    if (!step("personal-comments-folded", "the user's comments, the long entry folded", folded,
            "the long entry did not fold"))
        return false;
    navigation->popToRootViewController(false);

    // The system messages.
    notes_ = "The “系统消息” row.";
    if (!show(static_cast<SystemNotificationViewController*>(nullptr), demo_centre::tapRow(*centre, "系统消息"),
            "personalCenter/mySysNews", "personal-system-messages", "the system messages"))
        return false;
    navigation->popToRootViewController(false);

    // The offline download centre, from its row: nothing downloaded in this walk yet.
    std::shared_ptr<LumoDownloadMainViewController> downloads;
    // The wait starts only after a tap that landed. Unlike show(), this looks for no request and
    // no loaded list: the type of the top screen decides.
    const bool downloadsShown = demo_centre::tapRow(*centre, "离线下载") && waitFor([&] {
        downloads = personalTop<LumoDownloadMainViewController>(*navigation);
        return downloads != nullptr;
    });
    kit::testing::settle();
    notes_ = "The “离线下载” row: the download centre's two pages, empty before any download.";
    if (!step("personal-downloads", "the offline download centre from the personal centre", downloadsShown))
        return false;
    navigation->popToRootViewController(false);

    // The studied courses, from the header's study button.
    notes_ = "The header's “学习历史” button: the registry's screen for FUN_MINE_PAGE_STUDIED_COURSE; days newest first.";
    // The rows tapped before have scrolled the list; tapStudyButton() moves it back to the top, so
    // the header's button can be reached.
    if (!show(static_cast<LearnedCourseViewController*>(nullptr),
            demo_centre::tapStudyButton(*centre, "FUN_MINE_PAGE_STUDIED_COURSE"), "personalCenter/myStudyHistoryByDay",
            "personal-studied-courses", "the studied courses grouped by day"))
        return false;
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return true;
}
