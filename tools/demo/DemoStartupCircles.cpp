// The start-up walk's part on the community tab: the circles page with the user's circles and
// all circles; a circle's detail from its row, with its introduction and a search of its topics;
// a reply to one of the user's topics pushed (the red point on "我参与的" and the tab's badge),
// the topics page showing it, and my topics opened from that segment with its filter menu (the
// point gone).
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"
#include "circles/groups/circles/LumoCirclesDetailViewController.h"
#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"
#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"
#include "circles/groups/circles/LumoCirclesSearchViewController.h"
#include "circles/groups/circles/LumoCirclesSubjectSearchViewController.h"
#include "circles/groups/circles/LumoCirclesViewController.h"
#include "circles/groups/topics/LumoCirclesInfoModelViewController.h"
#include "circles/groups/topics/LumoCirclesModuleViewController.h"
#include "circles/groups/topics/LumoCirclesMyCommentSubjectsViewController.h"
#include "circles/groups/topics/LumoCirclesSubjectViewController.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "ui/controls/LumoNotificationRedPointView.h"
#include "ui/pagers/LumoPlatButton.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "platform/kit/Application.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <algorithm>

namespace {

// Finds the community tab by its module code and works through its two pages by taps, proving each
// result by a request count, by the state of the screens, or by both. circlesTab() runs the stages
// on the tab's own pages and hands the navigation stack to circleDetail() in between, which must
// give it back with only the root on it. Most request counts are read before the action that
// should raise them, because a later reading could already include the new request. Pointers to
// pages stay usable from stage to stage because their containers keep them.
constexpr const char* kCirclesDemoCircle = "安全生产交流圈";
constexpr const char* kCirclesSearchText = "叉车";

// Taps the segment of a kit segmented control.
void circlesTapSegment(kit::SegmentedControl& control, long index)
{
    // At least one segment is assumed, so a control without segments does not lead to a division
    // by zero.
    const long count = std::max<long>(1, control.numberOfSegments());
    const kit::Rect bounds = control.bounds();
    // Aims at the middle of the segment, taking all of them as equally wide: in a control 240 wide
    // with two segments, index 1 gives 240 * 1.5 / 2 = 180, the centre of the right half.
    kit::testing::tap(control, {bounds.width() * (static_cast<double>(index) + 0.5) / static_cast<double>(count),
                                   bounds.height() / 2});
}

// The platform segment of the page code, or null.
LumoPlatButton* circlesSegment(const LumoPlatSegmentedControl* control, std::string_view pageCode)
{
    // A null control is accepted and gives null, so callers can pass on a control that may not
    // exist yet.
    if (control)
        for (const auto& button : control->platButtons())
            if (button->pageCode() == pageCode)
                return button.get();
    return nullptr;
}

// Takes the common base class, so circles, topics and search results share one test. An empty list
// counts as loaded, which is why callers add a row test of their own.
bool circlesListLoaded(const RefreshTableViewController& list)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating();
}

} // namespace

// Expects the tab bar to be up and leaves the community tab on its first page when all steps pass.
// A refused step returns at once, and the stages after it rely on that: they use circles, topics
// and participated without testing them again.
bool DemoStartup::circlesTab()
{
    constexpr const char* kMyCirclesPath = "community/myAllGroups";
    constexpr const char* kAllCirclesPath = "community/queryAvailableGroups";
    constexpr const char* kMyTopicsPath = "community/myAttendedSubjects";

    auto* bar = tabBar();
    long tab = -1;
    if (bar) {
        // The position among the displayed entries is used as the slot to tap. An entry may have
        // no module configuration, so that is tested before its code is read.
        const auto& displayed = bar->displayedItemConfigs();
        for (std::size_t index = 0; index < displayed.size(); ++index)
            if (displayed[index]->moduleConfig
                && displayed[index]->moduleConfig->moduleCode == LumoCirclesModuleViewController::kModuleCode)
                tab = static_cast<long>(index);
    }
    // Covers a missing tab bar as well as a missing tab, since both leave the index at -1. After
    // this line the cast to an unsigned slot number is sound.
    if (tab < 0)
        return step("circles-page", "", false, "no community tab");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(static_cast<std::size_t>(tab)).center());
    kit::testing::settle();
    // Read only after the tap has settled, because it asks for whichever tab is selected at this
    // moment.
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController());
    auto* root = navigation && !navigation->viewControllers().empty()
        ? dynamic_cast<LumoCirclesModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    // Both pages are later fetched by index 0 and 1 without a further size test, so fewer than two
    // must end the walk here.
    if (!root || root->viewControllers().size() < 2)
        return step("circles-page", "", false, "the community tab has not its two pages");

    // 1. The circles page: the user's circles.
    root->gotoPageIndex(0);
    // Two levels of containers: page 0 of the tab is the circles page, and page 0 of that is the
    // list of the user's own circles. If either is not what is expected, mine is null and the step
    // fails without waiting.
    auto* circles = dynamic_cast<LumoCirclesInfoModelViewController*>(root->viewControllers()[0].get());
    auto* mine = circles && !circles->viewControllers().empty()
        ? dynamic_cast<LumoCirclesViewController*>(circles->viewControllers()[0].get())
        : nullptr;
    const bool listed = mine && waitForRequest(kMyCirclesPath)
        && waitFor([mine] { return circlesListLoaded(*mine) && !mine->rows().empty(); });
    kit::testing::settle();
    notes_ = "The community tab's first page, “圈子”, on its first segment.";
    if (!step("circles-page", "the community tab's circles page: the user's circles", listed))
        return false;

    // 2. "所有圈子".
    const std::size_t asked = service_->count(kAllCirclesPath);
    if (circles->segmentedControl())
        circlesTapSegment(*circles->segmentedControl(), 1);
    auto* all = circles->viewControllers().size() > 1
        ? dynamic_cast<LumoCirclesAllCirclesListViewController*>(circles->viewControllers()[1].get())
        : nullptr;
    // Unlike the waits for a count plus one, this one accepts an earlier fetch: with 3 requests
    // already counted it asks for 3 and goes on, with 0 it waits for the first. A list that was
    // loaded before need not ask again.
    const bool allListed = all && waitForRequest(kAllCirclesPath, std::max<std::size_t>(asked, 1))
        && waitFor([all, circles] {
               // The list may be loaded while another segment shows, so it must also be the
               // current page.
               return circles->currentViewController().get() == all && circlesListLoaded(*all) && !all->rows().empty();
           });
    kit::testing::settle();
    notes_ = "Opened by the “所有圈子” segment: the circles the user may join, each with its state.";
    if (!step("circles-all", "all circles: join buttons and states", allListed))
        return false;
    // circleDetail() looks for its circle's row in what the screen shows, so the user's own
    // circles have to be back first.
    circlesTapSegment(*circles->segmentedControl(), 0);
    if (!circleDetail(*navigation))
        return false;

    // 3. A reply to one of the user's topics, pushed; then the topics page.
    const foundation::Json reply{{"objType", "subjectReply"}, {"objId", 701}, {"objName", "叉车倒车盲区怎么防？"}};
    // Delivered while the circles page is still showing, so the red point has to be there when the
    // topics page is chosen afterwards.
    kit::Application::shared().receiveRemoteNotification(reply);
    kit::testing::settle();
    if (root->segmentedControl())
        for (const auto& button : root->segmentedControl()->platButtons())
            if (button->pageCode() == LumoCirclesModuleViewController::kTopicsPageCode)
                kit::testing::tap(*button);
    auto* topics = dynamic_cast<LumoCirclesSubjectViewController*>(root->viewControllers()[1].get());
    LumoPlatButton* participated = nullptr;
    // The segment is looked up again on each poll, as the button may not be there at first. The
    // point on the segment and the badge on the tab must both be present in the same poll.
    const bool marked = topics && waitFor([&] {
        participated = circlesSegment(topics->segmentedControl().get(), LumoCirclesMyCommentSubjectsViewController::kFunctionCode);
        return root->currentViewController().get() == topics && participated && participated->redPointView()
            && hasBadge(bar->tabBar(), tab);
    });
    kit::testing::settle();
    notes_ = "Payload " + reply.dump() + " delivered as a remote notification, then the “话题” page chosen.";
    if (!step("circles-topics", "the topics page: the hottest topics, a red point on “我参与的” and the tab's badge", marked,
            "the reply's red points did not show"))
        return false;

    // 4. "我参与的": the user's topics, the point gone; tapped again, the filter menu.
    const std::size_t mineAsked = service_->count(kMyTopicsPath);
    kit::testing::tap(*participated);
    // The size test covers indexes up to 2, so it has to grow with kMyTopicsIndex should that ever
    // go beyond.
    auto* myTopics = topics->viewControllers().size() > 2
        ? dynamic_cast<LumoCirclesMyCommentSubjectsViewController*>(
              topics->viewControllers()[LumoCirclesSubjectViewController::kMyTopicsIndex].get())
        : nullptr;
    const bool opened = myTopics && waitForRequest(kMyTopicsPath, std::max<std::size_t>(mineAsked, 1))
        && waitFor([myTopics] { return circlesListLoaded(*myTopics) && myTopics->topicCount() > 0; });
    // The same segment a second time, now that it is the chosen one, opens its menu instead of
    // switching pages. That is why the wait for the list stands between the two taps. When the
    // list did not open, the step fails whatever this tap does.
    kit::testing::tap(*participated);
    const bool menu = opened && waitFor([topics, participated] {
        return topics->showMenu() && !participated->redPointView();
    });
    kit::testing::settle();
    notes_ = "“我参与的” tapped: its push records deleted and the point gone; tapped again: the filter menu.";
    if (!step("circles-my-topics-menu", "my topics with the filter menu open, the red point gone", menu))
        return false;

    // Leave the tab as it was found.
    kit::testing::tap(*participated);
    // A third tap closes the menu again. The result is not used, so a menu that is slow to close
    // does not fail the walk.
    waitFor([topics] { return !topics->showMenu(); }, 2);
    root->gotoPageIndex(0);
    kit::testing::settle();
    return true;
}

// Expects the stack at its root with the user's circles showing. The detail goes to depth 2 and
// stays there while the introduction and then the search are opened above it, so the pointer to it
// holds until the final returns.
bool DemoStartup::circleDetail(kit::NavigationController& navigation)
{
    constexpr const char* kTopicsPath = "discussGroup/subjectsOfGroup";
    constexpr const char* kSearchPath = "community/searchSubject";

    // A circle's row: its detail with the hottest topics.
    const std::size_t asked = service_->count(kTopicsPath);
    // Searching only below the top screen's view keeps the same name elsewhere from being tapped.
    // If the row is missing nothing is tapped, and the wait for one more request reports it.
    if (auto* row = kit::testing::findText(kCirclesDemoCircle, navigation.topViewController()->view().get()))
        kit::testing::tap(*row);
    LumoCirclesDetailViewController* detail = nullptr;
    // The pointer is captured by reference because the code below works with the screen found
    // here. The topics list is reached through the detail's current page and must have at least
    // one row.
    const bool detailed = waitForRequest(kTopicsPath, asked + 1) && waitFor([&detail, &navigation] {
        detail = dynamic_cast<LumoCirclesDetailViewController*>(navigation.topViewController().get());
        auto* hot = detail ? dynamic_cast<RefreshTableViewController*>(detail->currentViewController().get()) : nullptr;
        return hot && circlesListLoaded(*hot) && hot->tableView()->numberOfRows(0) > 0;
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the row of “") + kCirclesDemoCircle + "” in “我的圈子”.";
    if (!step("circle-detail", "a circle's detail: its header, notice and hottest topics, the post button", detailed))
        return false;

    // Its introduction from the header.
    if (detail->headerView() && detail->headerView()->introductionButton())
        kit::testing::tap(*detail->headerView()->introductionButton());
    const bool introduced = waitFor([&navigation] {
        return dynamic_cast<LumoCirclesIntroductionViewController*>(navigation.topViewController().get()) != nullptr;
    });
    kit::testing::settle();
    notes_ = "Opened by a tap on the detail's header.";
    if (!step("circle-introduction", "the circle's introduction: its card and its owner", introduced)
        || !coursePageBack(navigation, 2, "circle-introduction"))
        return false;

    // A search of its topics from the bar.
    for (const auto& item : detail->navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()))
            kit::testing::tap(*button);
    // The search bar is looked up only once the search screen is on top; before that, a search bar
    // of another screen could be found. If the screen does not come, the field is null and the
    // step fails further down.
    auto* field = waitFor([&navigation] {
        return dynamic_cast<LumoCirclesSearchViewController*>(navigation.topViewController().get()) != nullptr;
    }) ? kit::testing::findOf<kit::SearchBar>() : nullptr;
    if (field)
        kit::testing::tap(*field->searchField());
    const std::size_t searched = service_->count(kSearchPath);
    // Typing names no target, so it depends on the tap that put the cursor in the field. Each part
    // runs only if the one before it succeeded.
    const bool typed = field && kit::testing::type(kCirclesSearchText) && kit::testing::pressReturn();
    // The results are a screen of their own above the search entry, so the stack is now 4 deep.
    const bool found = typed && waitForRequest(kSearchPath, searched + 1) && waitFor([&navigation] {
        auto* results = dynamic_cast<LumoCirclesSubjectSearchViewController*>(navigation.topViewController().get());
        return results && circlesListLoaded(*results) && results->tableView()->numberOfRows(0) > 0;
    });
    kit::testing::settle();
    notes_ = std::string("The detail's search item, “") + kCirclesSearchText + "” typed and searched: the circle's topics that match.";
    if (!step("circle-search", "a search of the circle's topics: the results", found))
        return false;
    // Unwinds one screen at a time, from the results to the entry, the detail and the root. A
    // return that fails stops the rest and fails the walk.
    return coursePageBack(navigation, 3, "circle-search") && coursePageBack(navigation, 2, "circle-search-entry")
        && coursePageBack(navigation, 1, "circle-detail");
}
