// The monkey plays seeded random events through the driver, keeps a trail that replays, and
// fails on an alert without a button, an overlay that stays while the service is quiet and a
// screen the user cannot leave.
#include "platform/kit/testing/Monkey.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <tuple>

using namespace kit;
using namespace kit::testing;
using ::testing::HasSubstr;

namespace {

// A screen of three buttons that count their taps and a text field.
class TapScreen : public ViewController {
public:
    // The buttons stand 80 points apart, at 100, 180 and 260, with the field below them, so no two
    // touch targets overlap.
    void viewDidLoad() override
    {
        for (int i = 0; i < 3; ++i) {
            auto button = std::make_shared<Button>(Rect{20, 100.0 + 80 * i, 150, 44});
            button->setTitle("按钮" + std::to_string(i));
            button->addAction(ControlEvent::TouchUpInside, [this, i](Control&) {
                // Counted before opens runs, so the tap is on record whatever the opened screen
                // does. The index is captured by value because the loop variable is gone when the
                // tap comes.
                ++taps[static_cast<std::size_t>(i)];
                if (i == 0 && opens)
                    opens();
            });
            view()->addSubview(button);
            buttons.push_back(button);
        }
        field = std::make_shared<TextField>(Rect{20, 400, 300, 40});
        view()->addSubview(field);
    }
    std::array<int, 3> taps{};
    std::shared_ptr<TextField> field;
    // Kept so that a test can work out where the first button lies and aim an event at it.
    std::vector<std::shared_ptr<Button>> buttons;
    // What the first button does besides counting.
    std::function<void()> opens;
};

class MonkeyTest : public KitTest {
protected:
    // The monkey's pauses are handed to advance(), so they move the test's clock and whatever is
    // due in that time runs. The seed is the only thing in which two sets of options differ.
    Monkey::Options options(std::uint64_t seed)
    {
        Monkey::Options o;
        o.seed = seed;
        o.wait = [this](double seconds) { advance(seconds); };
        return o;
    }
};

TEST(MonkeyEvent, LinesReadBackAsTheSameEvent)
{
    using Kind = Monkey::Kind;
    // The typed text is chosen to trouble a line format: spaces at its start, a #, a backslash, a
    // character outside the basic plane and a line break at its end. The others cover fractions,
    // negative distances and an empty description.
    const std::vector<Monkey::Event> events = {
        {Kind::Tap, {10.5, 20}, {}, {}, 0, "kit::Button “确定”"},
        {Kind::Swipe, {187.5, 300}, {0, -240}, {}, 0, ""},
        {Kind::Flick, {5, 6}, {-120, 0}, {}, 0, "kit::TableView"},
        {Kind::Type, {20, 400}, {}, "  学习 # 计划\\😀\n", 0, "kit::TextField"},
        {Kind::Back, {30, 42}, {}, {}, 0, "leaving"},
        {Kind::Answer, {}, {}, {}, 2, "取消"},
        {Kind::Turn, {}, {}, {}, 3, ""},
        {Kind::Wait, {}, {}, {}, 1500, ""},
    };
    for (const auto& event : events) {
        SCOPED_TRACE(event.line());
        // A trail holds one event a line, so a line break in typed text must be written in some
        // other form and still come back as a line break.
        EXPECT_EQ(event.line().find('\n'), std::string::npos);
        const auto read = Monkey::Event::parse(event.line());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, event.kind);
        EXPECT_EQ(read->at.x, event.at.x);
        EXPECT_EQ(read->at.y, event.at.y);
        EXPECT_EQ(read->by.x, event.by.x);
        EXPECT_EQ(read->by.y, event.by.y);
        EXPECT_EQ(read->text, event.text);
        EXPECT_EQ(read->index, event.index);
        EXPECT_EQ(read->what, event.what);
    }
    // The heading of a report is no event, which lets a whole report be read as a trail. A tap
    // with one coordinate is refused rather than filled up with a zero.
    EXPECT_FALSE(Monkey::Event::parse("monkey seed 7, 3 events: no failure"));
    EXPECT_FALSE(Monkey::Event::parse("tap 10"));
}

TEST_F(MonkeyTest, ASeedPlaysTheSameEventsAndItsTrailReplaysThem)
{
    // Screen and monkey are new for each run, so the seed alone decides what is played. The counts
    // and the text are returned as well, because the screen is gone after the call.
    const auto playOnce = [this](std::uint64_t seed) {
        auto screen = std::make_shared<TapScreen>();
        show(screen);
        Monkey monkey(options(seed));
        EXPECT_TRUE(monkey.play(80)) << monkey.report();
        return std::make_tuple(monkey.report(), screen->taps, screen->field->text());
    };
    const auto [report, taps, text] = playOnce(7);
    // Without a single tap on a button the comparison of counts after the replay would prove
    // nothing.
    EXPECT_GT(taps[0] + taps[1] + taps[2], 0) << report;
    EXPECT_THAT(report, HasSubstr("monkey seed 7, "));
    EXPECT_EQ(std::get<0>(playOnce(7)), report);
    EXPECT_NE(std::get<0>(playOnce(8)), report);

    // The report read back replays the same touches.
    auto screen = std::make_shared<TapScreen>();
    show(screen);
    // A seed of its own, different from the recorded one: the same counts and text can then only
    // come from the trail.
    Monkey replaying(options(99));
    const auto trail = Monkey::parseTrail(report);
    ASSERT_FALSE(trail.empty());
    EXPECT_TRUE(replaying.replay(trail));
    EXPECT_EQ(screen->taps, taps);
    EXPECT_EQ(screen->field->text(), text);
}

TEST_F(MonkeyTest, AnAlertWithoutAButtonFailsWithTheSeedAndTrail)
{
    show(std::make_shared<TapScreen>());
    AlertController::make("提示", "无法关闭", AlertController::Style::Alert)->show();
    Monkey monkey(options(3));
    // The first event already meets the alert, so the play stops at one of five. The second play
    // returns false at once and leaves the trail at that one event.
    EXPECT_FALSE(monkey.play(5));
    EXPECT_THAT(monkey.failure(), HasSubstr("no way to dismiss"));
    EXPECT_THAT(monkey.report(), HasSubstr("monkey seed 3, 1 events: an alert with no way to dismiss it"));
    EXPECT_EQ(monkey.trail().size(), 1u);
    EXPECT_FALSE(monkey.play(5)) << "nothing is played after a failure";
    EXPECT_EQ(monkey.trail().size(), 1u);
}

TEST_F(MonkeyTest, AnOverlayFailsOnlyOnceTheServiceHasBeenQuietForItsTime)
{
    struct Case {
        const char* name;
        bool serviceWorks;
        bool fails;
    };
    for (const Case& c : {Case{"quiet service", false, true}, Case{"service still working", true, false}}) {
        SCOPED_TRACE(c.name);
        auto screen = std::make_shared<TapScreen>();
        auto window = show(screen);
        auto hud = ProgressHUD::showAddedTo(*screen->view(), false);
        hud->setLabelText("加载中");
        std::size_t requests = 0;
        auto o = options(11);
        // With a working service each call returns a higher number, so the monkey sees activity
        // whenever it asks. With a quiet one it reads 0 each time, and the time without activity
        // can add up.
        o.activity = [&] { return c.serviceWorks ? ++requests : requests; };
        Monkey monkey(o);
        EXPECT_TRUE(monkey.play(3, false)) << "a few events are no stuck time";
        // The same overlay is up in both cases and the same wait is given. Only the activity
        // differs, so it alone decides between failure and success.
        EXPECT_EQ(monkey.settleAndCheck(40), !c.fails);
        if (c.fails) {
            EXPECT_THAT(monkey.failure(), HasSubstr("overlay still showing"));
        }
        // The overlay is taken down before the next round shows its own screen.
        hud->hide(false);
    }
}

// A pushed screen that hides its stack's bar and draws its own back arrow in the top left corner.
class BarlessScreen : public ViewController {
public:
    // The arrow is an ordinary button without a title, so nothing but its place in the corner
    // marks it as the way back.
    void viewDidLoad() override
    {
        auto back = std::make_shared<Button>(Rect{10, 27, 30, 30});
        back->addAction(ControlEvent::TouchUpInside, [this](Control&) {
            if (auto* navigation = navigationController())
                navigation->popViewController(false);
        });
        view()->addSubview(back);
    }
    void viewWillAppear(bool animated) override
    {
        ViewController::viewWillAppear(animated);
        // The bar belongs to the stack and not to this screen. It is hidden on the way in and must
        // be brought back on the way out, or the screen below would be left without it. Both steps
        // rely on the controller still being in its stack when they run.
        navigationController()->setNavigationBarHidden(true);
    }
    void viewWillDisappear(bool animated) override
    {
        ViewController::viewWillDisappear(animated);
        navigationController()->setNavigationBarHidden(false);
    }
};

TEST_F(MonkeyTest, AScreenWithoutAWayBackIsTrapped)
{
    enum class Pushed { WithBackItem, WithCornerArrow, WithoutWayBack };
    struct Case {
        const char* name;
        Pushed pushed;
        bool leaves;
    };
    for (const Case& c : {Case{"back item", Pushed::WithBackItem, true}, Case{"corner arrow", Pushed::WithCornerArrow, true},
             Case{"no way back", Pushed::WithoutWayBack, false}}) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<TapScreen>();
        auto navigation = std::make_shared<NavigationController>(root);
        auto window = show(navigation);
        // Runs inside the first button's action. It refers to the stack and the case of this round
        // instead of owning them, so the root screen does not keep alive the stack that holds it.
        root->opens = [&navigation, &c] {
            std::shared_ptr<ViewController> pushed;
            if (c.pushed == Pushed::WithCornerArrow) {
                pushed = std::make_shared<BarlessScreen>();
            } else {
                pushed = std::make_shared<ViewController>();
                // Both ways out have to go for the trap: with the back button hidden but the swipe
                // enabled, the user could still leave. For the back item case the two calls leave
                // both in place.
                pushed->navigationItem().setHidesBackButton(c.pushed == Pushed::WithoutWayBack);
                // Nor the edge swipe.
                navigation->interactivePopGestureRecognizer()->setEnabled(c.pushed != Pushed::WithoutWayBack);
            }
            navigation->pushViewController(pushed, false);
        };
        // The play taps the button that opens the screen; the user then has to come back.
        const auto& button = *root->buttons.front();
        // Events are given in window points, so the button's centre is converted from its own
        // coordinates first.
        Monkey::Event open{Monkey::Kind::Tap, button.convertPointTo(button.bounds().center(), window.get())};
        Monkey monkey(options(5));
        // One tap takes the stack from one screen to two. The replay then succeeds only if the
        // monkey finds its way back to one.
        EXPECT_EQ(monkey.replay({open}), c.leaves) << monkey.report();
        EXPECT_EQ(root->taps[0], 1);
        if (c.leaves) {
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << monkey.report();
        } else {
            EXPECT_THAT(monkey.failure(), HasSubstr("a screen the user cannot leave: kit::ViewController"));
        }
        // The function refers to variables that end with this round, so it is removed before they
        // do.
        root->opens = nullptr;
    }
}

// A screen whose way out takes two steps or a moment: a cover over the whole window (a
// full-screen player over the bar) whose corner button only takes the cover away, or a viewer in
// a window of its own whose corner button closes that window a moment later.
class CoveredScreen : public ViewController {
public:
    // The cover needs the window, which the view does not have yet when it loads. It is added to
    // the window rather than to the screen's view, so it lies over the bar as well, and the bar's
    // back button can be reached only after the corner button was tapped.
    void viewDidAppear(bool animated) override
    {
        ViewController::viewDidAppear(animated);
        auto* window = view()->window();
        cover = std::make_shared<View>(window->bounds());
        auto exit = std::make_shared<Button>(Rect{10, 27, 30, 30});
        exit->addAction(ControlEvent::TouchUpInside, [this](Control&) { cover->removeFromSuperview(); });
        cover->addSubview(exit);
        window->addSubview(cover);
    }
    std::shared_ptr<View> cover;
};

class WindowViewer : public ViewController {
public:
    void viewDidLoad() override
    {
        auto close = std::make_shared<Button>(Rect{10, 27, 30, 30});
        close->addAction(ControlEvent::TouchUpInside, [this](Control&) {
            // The window stays up for 0.3 s after the tap, so a check made straight away would
            // still find the user in the viewer. A second tap in that time queues a second block,
            // which finds no window and does nothing more than reset an empty pointer.
            foundation::DispatchQueue::main().asyncAfter(0.3, [this] {
                if (window)
                    window->setHidden(true);
                // The viewer owns the window it is shown in, so letting go here ends that hold,
                // and the test reads the empty pointer as closed.
                window.reset();
            });
        });
        view()->addSubview(close);
    }
    std::shared_ptr<Window> window;
};

TEST_F(MonkeyTest, AWayOutInTwoStepsOrAfterAMomentIsFound)
{
    for (const bool ownWindow : {false, true}) {
        SCOPED_TRACE(ownWindow ? "viewer in its own window" : "cover over the bar");
        auto root = std::make_shared<TapScreen>();
        auto navigation = std::make_shared<NavigationController>(root);
        auto window = show(navigation);
        // Declared outside the function that fills it, so that the test can look at the viewer
        // after the replay.
        std::shared_ptr<WindowViewer> viewer;
        root->opens = [&] {
            if (!ownWindow)
                return navigation->pushViewController(std::make_shared<CoveredScreen>(), false);
            viewer = std::make_shared<WindowViewer>();
            viewer->window = std::make_shared<Window>(window->bounds());
            viewer->window->setRootViewController(viewer);
            viewer->window->makeKeyAndVisible();
        };
        const auto& button = *root->buttons.front();
        Monkey::Event open{Monkey::Kind::Tap, button.convertPointTo(button.bounds().center(), window.get())};
        Monkey monkey(options(5));
        EXPECT_TRUE(monkey.replay({open})) << monkey.report();
        EXPECT_EQ(root->taps[0], 1);
        // Each case has its own proof. The cover case pushes a screen, so there the stack must be
        // back at one, while no viewer exists. The viewer case never touches the stack; there the
        // released window and the return of the key window to the first one show that the user
        // came back.
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_TRUE(!viewer || !viewer->window) << "the viewer's window closed";
        EXPECT_EQ(Application::shared().keyWindow(), window);
        root->opens = nullptr;
    }
}

} // namespace
