/*
 * Builds navigation, tab bar and modal controllers out of screens that log their callbacks, shows
 * them in a test window and compares the log, the frames and the bars with what is expected. The
 * screens of a test write into the fixture's one list, so the order between screens is checked as
 * well as the order within one. take() empties that list, and a check therefore sees just what
 * happened since the last take(). Animated transitions end only when advance() moves the clock;
 * layout that follows a change is brought about with settle().
 */
#include "platform/foundation/Limits.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// A screen that writes its life cycle into a shared log.
class LoggingScreen : public ViewController {
public:
    // The title is set from the member, because the parameter has already been moved from at that
    // point.
    LoggingScreen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) { setTitle(name_); }

    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    // Not owned: the list has to be alive whenever a callback runs.
    std::vector<std::string>& log_;
};

class ControllerTest : public KitTest {
protected:
    // The fixture keeps no pointer to the screen, so its life depends on the test and on the
    // controllers that take it in.
    std::shared_ptr<LoggingScreen> screen(const std::string& name) { return std::make_shared<LoggingScreen>(name, log); }
    // Hands the entries over and leaves an empty list behind. Calling it without using the result
    // throws away the callbacks of the setup.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(ControllerTest, NavigationStackRunsTheLifeCycleInOrder)
{
    auto nav = std::make_shared<NavigationController>(screen("A"));
    show(nav);
    EXPECT_THAT(take(), ElementsAre("A.load", "A.willAppear", "A.didAppear"));

    auto b = screen("B");
    // An animated push splits the callbacks: loading and both "will" calls happen inside the call,
    // both "did" calls when the transition ends.
    nav->pushViewController(b, true);
    EXPECT_THAT(take(), ElementsAre("B.load", "A.willDisappear", "B.willAppear"));
    advance(ViewController::kTransitionDuration);
    EXPECT_THAT(take(), ElementsAre("A.didDisappear", "B.didAppear"));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav.get());
    // Once the transition is over the covered screen's view is out of the window, though its
    // controller stays on the stack.
    EXPECT_FALSE(nav->viewControllers().front()->view()->window());

    // Without animation the whole sequence runs inside the call, so no advance() is needed before
    // the check.
    nav->pushViewController(screen("C"), false);
    EXPECT_THAT(take(), ElementsAre("C.load", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"));

    // The popped controllers come back in stack order, B and then C, so the last one is the screen
    // that was showing. B lies between the two and logs nothing, as it neither leaves nor enters
    // the screen.
    auto popped = nav->popToRootViewController(true);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped.back()->title(), "C");
    advance(ViewController::kTransitionDuration);
    EXPECT_THAT(take(), ElementsAre("C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(b->parentViewController(), nullptr);
    // Popping with just the root left answers null, so a caller must not take a popped controller
    // for granted.
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root stays";
}

TEST_F(ControllerTest, PushDuringATransitionFinishesTheFirstOne)
{
    auto nav = std::make_shared<NavigationController>(screen("A"));
    show(nav);
    take();
    nav->pushViewController(screen("B"), true);
    nav->pushViewController(screen("C"), true);
    // One duration is enough for two animated pushes because the second push ends the first at
    // once: "B.didAppear" is logged before "C.load".
    advance(ViewController::kTransitionDuration);
    EXPECT_THAT(take(), ElementsAre("B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                            "C.load", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"));
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->topViewController()->view()->frame().origin.x, 0);
}

// A root screen that goes straight on to the next as its view loads (a stored choice).
class GoingOnScreen : public LoggingScreen {
public:
    using LoggingScreen::LoggingScreen;
    // Must be set before the view loads, as viewDidLoad() pushes it.
    std::shared_ptr<ViewController> next;
    void viewDidLoad() override
    {
        LoggingScreen::viewDidLoad();
        // Works only because the root already knows its navigation controller when its view loads.
        navigationController()->pushViewController(next, false);
    }
};

TEST_F(ControllerTest, APushWhileTheRootLoadsLeavesOnlyThePushedScreenShowing)
{
    auto root = std::make_shared<GoingOnScreen>("A", log);
    root->next = screen("B");
    auto nav = std::make_shared<NavigationController>(root);
    show(nav);
    ASSERT_EQ(nav->topViewController(), root->next);
    std::vector<const View*> shown;
    for (const auto& subview : nav->view()->subviews())
        shown.push_back(subview.get());
    // Exactly two subviews may be left, with the bar last and so in front. A view of the root
    // still in this list would mean that the outer step had added it after the nested push was
    // done.
    EXPECT_THAT(shown, ElementsAre(root->next->view().get(), &nav->navigationBar()));
    EXPECT_EQ(nav->navigationBar().titleLabel()->text(), "B");
}

TEST_F(ControllerTest, ModalOverATabBarControllerIsDismissedWithItsCompletion)
{
    auto tabs = std::make_shared<TabBarController>();
    // Only the selected tab loads its view: "Me" leaves no entry in the log below.
    tabs->setViewControllers({std::make_shared<NavigationController>(screen("Home")), screen("Me")});
    show(tabs);
    EXPECT_THAT(take(), ElementsAre("Home.load", "Home.willAppear", "Home.didAppear"));

    auto modal = std::make_shared<NavigationController>(screen("Modal"));
    bool presented = false;
    tabs->presentViewController(modal, true, [&] { presented = true; });
    EXPECT_FALSE(presented);
    advance(ViewController::kTransitionDuration);
    EXPECT_TRUE(presented);
    EXPECT_THAT(take(), ElementsAre("Modal.load", "Home.willDisappear", "Modal.willAppear", "Home.didDisappear",
                            "Modal.didAppear"));
    EXPECT_EQ(tabs->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), tabs);
    // The search for the top screen goes through the presentation and then into the navigation
    // stack, so it ends at the screen inside and not at the modal container.
    EXPECT_EQ(topViewController()->title(), "Modal");

    // A second presentation while one shows is ignored, as on the phone.
    bool second = false;
    // The completion of an ignored presentation is not run either. The next log check has no
    // "Other.load", so the refused screen does not even load its view.
    tabs->presentViewController(screen("Other"), false, [&] { second = true; });
    EXPECT_FALSE(second);

    // The presented stack's own screen dismisses the whole presentation.
    int completions = 0;
    // The call is made on a screen two levels below the presenter, and it still ends the
    // presentation that the tab bar controller began.
    modal->topViewController()->dismissViewController(true, [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    advance(ViewController::kTransitionDuration);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(take(), ElementsAre("Modal.willDisappear", "Home.willAppear", "Modal.didDisappear", "Home.didAppear"));
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_FALSE(modal->view()->window());
    EXPECT_EQ(topViewController()->title(), "Home");
}

TEST_F(ControllerTest, AFullScreenPresentationLeavesWhatFloatsOverThePresenterOnTop)
{
    // A button the screen put on the window (a floating post button) is above the screen again
    // once a full-screen player has come and gone: taps reach it, not the list under it.
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({screen("Home")});
    const auto shown = show(tabs);
    auto floating = std::make_shared<View>(Rect{300, 500, 50, 50});
    shown->addSubview(floating);
    auto player = screen("Player");
    tabs->presentViewController(player, false);
    // A full-screen presentation takes the presenter's view out of the window, which is why its
    // place among the subviews has to be found again on the way back.
    EXPECT_FALSE(tabs->view()->window());
    player->dismissViewController(false);
    advance(ViewController::kTransitionDuration);
    ASSERT_EQ(tabs->view()->window(), shown.get());
    // The point is the centre of the button, whose frame runs from 300 to 350 across and from 500
    // to 550 down. The presenter's view covers the same point, so the hit shows which of the two
    // is in front.
    EXPECT_EQ(shown->hitTest({325, 525}), floating.get());
    const auto& views = shown->subviews();
    // Later subviews lie in front, so the presenter's view must have the lower index. Appending it
    // on its return would put it over the button.
    EXPECT_LT(std::find(views.begin(), views.end(), tabs->view()) - views.begin(),
        std::find(views.begin(), views.end(), floating) - views.begin());
}

TEST_F(ControllerTest, ADismissWhileThePresentationRunsLeavesThePresenterShowing)
{
    // A tap that closes a viewer before its slide-in has ended: the end of the slide-in must not
    // take the presenter's view back out of the window the dismissal has put it in again.
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({screen("Home")});
    const auto shown = show(tabs);
    auto modal = screen("Viewer");
    tabs->presentViewController(modal, true);
    // Halfway through, the end of the presentation is still to come when the dismissal starts.
    // Advancing by two durations afterwards leaves time for both to finish.
    advance(ViewController::kTransitionDuration / 2);
    modal->dismissViewController(true);
    advance(ViewController::kTransitionDuration * 2);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(tabs->view()->window(), shown.get()) << "the presenter shows again";
    EXPECT_FALSE(modal->view()->window());
    EXPECT_EQ(topViewController()->title(), "Home");
    const auto lifeCycle = take();
    // Only the last entry counts here: whatever the interrupted transition logged, the presenter
    // must end as the screen that has appeared.
    EXPECT_EQ(lifeCycle.back(), "Home.didAppear");
    EXPECT_EQ(tabs->view()->frame(), shown->bounds());
}

TEST_F(ControllerTest, TabSelectionSwitchesScreensAndAsksTheDelegate)
{
    struct Delegate : TabBarControllerDelegate {
        bool allow = true;
        std::vector<std::string> selected;
        // A refusal still lets "A" through, so the refused tap below has to aim at another tab.
        bool shouldSelectViewController(TabBarController&, ViewController& c) override { return allow || c.title() == "A"; }
        void didSelectViewController(TabBarController&, ViewController& c) override { selected.push_back(c.title()); }
    };
    auto tabs = std::make_shared<TabBarController>();
    auto delegate = std::make_shared<Delegate>();
    tabs->setDelegate(delegate);
    tabs->setViewControllers({screen("A"), screen("B"), screen("C")});
    show(tabs);
    take();

    // Slots count from 0, so slot 2 belongs to C.
    Rect slot = tabs->tabBar().slotFrame(2);
    ASSERT_TRUE(tap(tabs->tabBar(), slot.center()));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_THAT(take(), ElementsAre("C.load", "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"));
    EXPECT_THAT(delegate->selected, ElementsAre("C"));

    delegate->allow = false;
    tap(tabs->tabBar(), tabs->tabBar().slotFrame(1).center());
    EXPECT_EQ(tabs->selectedIndex(), 2u) << "the delegate refused";
    // The refused screen is not even loaded, and the one on show gets no callbacks.
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(tabs->tabBar().items().size(), 3u);
    // B has a titled tab item although its view was never loaded: the title set in the screen's
    // constructor is enough.
    EXPECT_EQ(tabs->tabBar().items()[1]->title(), "B");
}

// The bar points at the screens' items until it takes new ones: replaced screens that nothing
// else holds must outlive that step.
TEST_F(ControllerTest, ReplacedTabsGoOnceTheBarHasTheNewOnes)
{
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({screen("A"), screen("B")});
    show(tabs);
    // Weak pointers, so that the test itself does not keep the old screens alive.
    const std::weak_ptr<ViewController> a = tabs->viewControllers()[0];
    const std::weak_ptr<ViewController> b = tabs->viewControllers()[1];
    // Moving to the second tab makes both old screens load and leaves the selection at 1, which
    // the new tabs must bring back to 0.
    ASSERT_TRUE(tap(tabs->tabBar(), tabs->tabBar().slotFrame(1).center()));
    take();

    tabs->setViewControllers({screen("C"), screen("D")});
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    ASSERT_EQ(tabs->tabBar().items().size(), 2u);
    EXPECT_EQ(tabs->tabBar().items()[0]->title(), "C");
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    // The old screen goes completely before the new one loads. A was not showing and so gets no
    // callbacks on its way out.
    EXPECT_THAT(take(), ElementsAre("B.willDisappear", "B.didDisappear", "C.load", "C.willAppear", "C.didAppear"));
}

struct ScreenSize {
    double width;
    double height;
};

// Adds a screen size to the controller fixture, so that the same layout test runs once for each
// size listed further down.
class ContentFrameTest : public ControllerTest, public ::testing::WithParamInterface<ScreenSize> {};

// Screens below opaque-edged bars: H-64 under a navigation bar, H-113 with the tab bar too, and
// the tab bar gone on a screen that hides it.
TEST_P(ContentFrameTest, ScreensFitBetweenTheBars)
{
    const auto [w, h] = GetParam();
    auto root = screen("Root");
    root->setEdgesForExtendedLayout(RectEdges::None);
    auto nav = std::make_shared<NavigationController>(root);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs, {w, h});
    // The 64 is the status bar's 20 plus the navigation bar's 44, and 113 adds the tab bar's 49.
    // On a screen 667 high the root gets 667 - 113 = 554.
    EXPECT_EQ(root->view()->frame(), Rect(0, 64, w, h - 113));
    EXPECT_EQ(tabs->tabBar().frame(), Rect(0, h - 49, w, 49));

    auto detail = screen("Detail");
    detail->setEdgesForExtendedLayout(RectEdges::None);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    settle();
    EXPECT_TRUE(tabs->tabBar().isHidden());
    // With the tab bar hidden the screen gains its 49 points: 667 - 64 = 603 instead of 554.
    EXPECT_EQ(detail->view()->frame(), Rect(0, 64, w, h - 64));

    auto under = screen("Under");
    nav->pushViewController(under, false);
    settle();
    EXPECT_EQ(under->view()->frame(), Rect(0, 0, w, h)) << "extends under the translucent bar";

    nav->popToRootViewController(false);
    settle();
    // Going back to a screen that does not hide the tab bar shows it again and gives the root its
    // first frame back.
    EXPECT_FALSE(tabs->tabBar().isHidden());
    EXPECT_EQ(root->view()->frame(), Rect(0, 64, w, h - 113));
}

// Without a setting of its own the bar's translucency follows its background picture, as on the
// phone: a fully opaque picture puts the screens below the bar, one with any see-through pixel or
// none at all leaves them under it; a setting wins over the picture.
TEST_F(ControllerTest, AnOpaqueBackgroundPictureMakesTheBarOpaque)
{
    auto root = screen("Root");
    auto nav = std::make_shared<NavigationController>(root);
    show(nav, {375, 667});
    EXPECT_EQ(root->view()->frame(), Rect(0, 0, 375, 667));

    graphics::BitmapContext opaque({10, 10}, 1);
    opaque.setFillColor(graphics::Color::rgb(21, 139, 224));
    opaque.fillRect({0, 0, 10, 10});
    graphics::BitmapContext seeThrough({10, 10}, 1);
    seeThrough.setFillColor(graphics::Color::rgb(21, 139, 224));
    // Fills nine of the ten rows. The last row stays see-through, which is enough to make the
    // picture count as not opaque.
    seeThrough.fillRect({0, 0, 10, 9});

    struct Case {
        graphics::Image picture;
        // Empty means that the case sets nothing and the picture decides.
        std::optional<bool> translucent;
        double top;
    };
    // The order matters: one bar serves all cases and a setting is never taken back, so the cases
    // that rely on the picture alone come before those that set translucency.
    for (const Case& c : {Case{opaque.makeImage(), std::nullopt, 64}, Case{seeThrough.makeImage(), std::nullopt, 0},
             Case{graphics::Image(), std::nullopt, 0}, Case{opaque.makeImage(), true, 0},
             Case{seeThrough.makeImage(), false, 64}}) {
        nav->navigationBar().setBackgroundImage(c.picture);
        if (c.translucent)
            nav->navigationBar().setTranslucent(*c.translucent);
        settle();
        EXPECT_EQ(nav->navigationBar().isTranslucent(), c.top == 0);
        // The height shrinks by as much as the top moves down: 667 - 64 = 603 below an opaque bar,
        // the full 667 under a translucent one.
        EXPECT_EQ(root->view()->frame(), Rect(0, c.top, 375, 667 - c.top));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ContentFrameTest,
    ::testing::Values(ScreenSize{320, 480}, ScreenSize{320, 568}, ScreenSize{375, 667}, ScreenSize{414, 736},
        ScreenSize{375, 812}));

TEST_F(ControllerTest, SwipeBackPopsUnlessTheDelegateForbids)
{
    struct Gate : GestureRecognizerDelegate {
        // Starts by refusing, so that the first swipe on a stack of two shows the delegate's veto
        // and the second, after the change, the pop.
        bool allow = false;
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return allow; }
    };
    auto nav = std::make_shared<NavigationController>(screen("A"));
    show(nav);
    // The stack holds just the root here and no delegate is set yet, so it is the navigation
    // controller itself that refuses.
    swipeBack(*nav);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the root is never popped";

    nav->pushViewController(screen("B"), false);
    auto gate = std::make_shared<Gate>();
    nav->interactivePopGestureRecognizer()->setDelegate(gate);
    swipeBack(*nav);
    EXPECT_EQ(nav->viewControllers().size(), 2u);

    gate->allow = true;
    swipeBack(*nav);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(topViewController()->title(), "A");
}

TEST_F(ControllerTest, NavigationBarShowsTheTopItem)
{
    auto a = screen("A");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    NavigationBar& bar = nav->navigationBar();
    // The bar starts below the status bar, at 20, and is 44 high; their sum is the 64 used in the
    // layout tests.
    EXPECT_EQ(bar.frame(), Rect(0, 20, 375, 44));
    EXPECT_EQ(bar.displayedText(), "A");

    int taps = 0;
    auto b = screen("B");
    b->navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("Edit", [&](BarButtonItem&) { ++taps; }));
    nav->pushViewController(b, false);
    settle();
    EXPECT_EQ(bar.displayedText(), "B");
    ASSERT_TRUE(tapText("Edit"));
    EXPECT_EQ(taps, 1);

    // The back button goes back.
    ASSERT_TRUE(tapText("A"));
    advance(ViewController::kTransitionDuration);
    EXPECT_EQ(nav->topViewController(), a);

    a->navigationItem().setTitle("Renamed");
    // A new title on the item reaches the bar at once, with no settle() in between.
    EXPECT_EQ(bar.displayedText(), "Renamed");

    // A title from outside may be any length: the bar gets a shown text's worth of it.
    const std::string page(100'000, 'x');
    // The cut text keeps the allowed number of characters and adds the ellipsis on top, so it is
    // one character longer than the limit.
    const std::string shown = std::string(foundation::limits::kMaxShownTextLength, 'x') + "…";
    a->navigationItem().setTitle(page);
    EXPECT_EQ(bar.displayedText(), shown);
    // The item's long title is cleared first, so that the text checked next can come only from the
    // controller's own title. That title is cut when it is set, as title() shows.
    a->navigationItem().setTitle("");
    a->setTitle(page);
    EXPECT_EQ(a->title(), shown);
    EXPECT_EQ(bar.displayedText(), shown);
}

TEST_F(ControllerTest, ChildControllersShareTheParentsAppearance)
{
    auto parent = screen("P");
    show(parent);
    take();
    auto child = screen("C");
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    // The parent is already on screen, so the child goes through its whole appearance without any
    // time passing.
    child->didMoveToParentViewController(parent.get());
    EXPECT_THAT(take(), ElementsAre("C.load", "C.willAppear", "C.didAppear"));

    // Parent and child move in step, the parent first: both get their "will" call before either
    // gets its "did" call.
    window_->setHidden(true);
    EXPECT_THAT(take(), ElementsAre("P.willDisappear", "C.willDisappear", "P.didDisappear", "C.didDisappear"));
    window_->makeKeyAndVisible();
    EXPECT_THAT(take(), ElementsAre("P.willAppear", "C.willAppear", "P.didAppear", "C.didAppear"));

    // Taking the child's view out makes only the child disappear; the parent stays on screen and
    // logs nothing.
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_THAT(take(), ElementsAre("C.willDisappear", "C.didDisappear"));
}

} // namespace
