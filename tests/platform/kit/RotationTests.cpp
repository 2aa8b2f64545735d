// Windows turning with the device: which windows may turn, the screen size following the turned
// window, the controllers told with the new size in place, and the way back to portrait.
#include "platform/kit/Application.h"
#include "platform/kit/Device.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using namespace kit;
using namespace kit::testing;

namespace {

// LevelDelegate compares with this by equality, so a window at a nearby level stays upright as
// well.
constexpr double kViewerLevel = 233;

// Lets only windows of the viewer level turn, as the shell does.
struct LevelDelegate : ApplicationDelegate {
    InterfaceOrientationMask supportedInterfaceOrientations(Window& window) override
    {
        return window.windowLevel() == kViewerLevel ? OrientationMask::AllButUpsideDown : OrientationMask::Portrait;
    }
};

// What a controller saw at the moment it was told of a turn. The sizes are copied inside the
// callback, because read after settle() they would look right even if the screen had changed after
// the controller heard.
struct Turn {
    InterfaceOrientation orientation;
    Size screen;
    Size view;
};

// A controller whose answers are plain fields set by the test. Changing a field tells nobody: the
// new answer counts when the kit next asks for it.
struct Turning : ViewController {
    bool rotates = true;
    InterfaceOrientationMask mask = OrientationMask::AllButUpsideDown;
    std::vector<Turn> turns;

    bool shouldAutorotate() const override { return rotates; }
    InterfaceOrientationMask supportedInterfaceOrientations() const override { return mask; }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) override
    {
        EXPECT_EQ(duration, Window::kRotationDuration);
        // The list keeps the turns in order, so turns[1] is the second one, and its length shows
        // whether a turn was told twice.
        turns.push_back({orientation, Screen::main().size(), view()->bounds().size});
    }
};

class RotationTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        Application::shared().setDelegate(std::make_shared<LevelDelegate>());
    }

    // Shows root in a new window and returns once the kit has settled, so the caller can check
    // frames straight away. Level and controller are set before the window becomes visible: a
    // window shown on a turned device turns at once, and both the delegate, which goes by the
    // level, and the controller have a say in that.
    std::shared_ptr<Window> open(std::shared_ptr<ViewController> root, double level)
    {
        auto window = std::make_shared<Window>();
        window->setWindowLevel(level);
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        settle();
        return window;
    }
};

TEST_F(RotationTest, AWindowTurnsOnlyWhenTheDelegateAndItsControllerAllowIt)
{
    // The interface turns against the device: with the device turned left, the interface is
    // LandscapeRight. The first two cases turn; the other five each change one condition and
    // expect Portrait, which the checks below read as not turned.
    struct Case {
        const char* name;
        double level;
        bool rotates;
        InterfaceOrientationMask mask;
        DeviceOrientation device;
        InterfaceOrientation expected;
    } cases[] = {
        {"viewer, device left", kViewerLevel, true, OrientationMask::AllButUpsideDown, DeviceOrientation::LandscapeLeft,
            InterfaceOrientation::LandscapeRight},
        {"viewer, device right", kViewerLevel, true, OrientationMask::AllButUpsideDown,
            DeviceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft},
        {"normal window", Window::LevelNormal, true, OrientationMask::AllButUpsideDown,
            DeviceOrientation::LandscapeLeft, InterfaceOrientation::Portrait},
        {"controller refuses to turn", kViewerLevel, false, OrientationMask::AllButUpsideDown,
            DeviceOrientation::LandscapeLeft, InterfaceOrientation::Portrait},
        {"controller portrait only", kViewerLevel, true, OrientationMask::Portrait, DeviceOrientation::LandscapeLeft,
            InterfaceOrientation::Portrait},
        {"upside down not allowed", kViewerLevel, true, OrientationMask::AllButUpsideDown,
            DeviceOrientation::PortraitUpsideDown, InterfaceOrientation::Portrait},
        {"lying flat", kViewerLevel, true, OrientationMask::AllButUpsideDown, DeviceOrientation::FaceUp,
            InterfaceOrientation::Portrait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case afresh, so that a turn left by the one before can't pass for this one's.
        // The delegate is then set again rather than counted on to outlive the reset.
        resetKit();
        Application::shared().setDelegate(std::make_shared<LevelDelegate>());
        auto screen = std::make_shared<Turning>();
        screen->rotates = c.rotates;
        screen->mask = c.mask;
        auto window = open(screen, c.level);
        Device::current().setOrientation(c.device);
        settle();

        const bool turned = c.expected != InterfaceOrientation::Portrait;
        // A turn swaps the sides, 375 by 667 becoming 667 by 375. Screen, window frame and
        // controller view must agree on it.
        const Size size = turned ? Size{667, 375} : Size{375, 667};
        EXPECT_EQ(window->interfaceOrientation(), c.expected);
        EXPECT_EQ(Application::shared().statusBarOrientation(), c.expected);
        EXPECT_EQ(Screen::main().size(), size);
        EXPECT_EQ(window->frame(), (Rect{0, 0, size.width, size.height}));
        EXPECT_EQ(screen->view()->bounds().size, size);
        // Stops the test on a wrong count, since turns[0] is read next and would be out of range
        // in an empty list.
        ASSERT_EQ(screen->turns.size(), turned ? 1u : 0u);
        if (turned) {
            EXPECT_EQ(screen->turns[0].orientation, c.expected);
            EXPECT_EQ(screen->turns[0].screen, size) << "the screen has its new size when the controller hears";
            EXPECT_EQ(screen->turns[0].view, size) << "and so has the controller's view";
        }
    }
}

TEST_F(RotationTest, OnlyTheViewerWindowTurnsAndTurningTheDeviceUprightBringsItBack)
{
    auto mainScreen = std::make_shared<Turning>();
    auto main = open(mainScreen, Window::LevelNormal);
    auto page = std::make_shared<Turning>();
    auto stack = std::make_shared<NavigationController>(page);
    auto viewer = open(stack, kViewerLevel);
    // Upright, the bar starts below the 20 points of the status bar. In landscape that strip is
    // gone and y is 0, so the same check at the end shows that the layout came back too.
    EXPECT_EQ(stack->navigationBar().frame().y(), 20);

    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    settle();
    EXPECT_EQ(viewer->interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(main->interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(main->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_TRUE(mainScreen->turns.empty());
    ASSERT_EQ(page->turns.size(), 1u) << "the navigation controller passes the turn to its top screen";
    EXPECT_EQ(page->turns[0].screen, (Size{667, 375}));
    EXPECT_TRUE(Application::shared().statusBarFrame().isEmpty()) << "no status bar in landscape";
    EXPECT_EQ(stack->navigationBar().frame(), (Rect{0, 0, 667, 44}));

    // The app turns itself back by setting the device upright, notifications or not.
    Device::current().setOrientation(DeviceOrientation::Portrait);
    settle();
    EXPECT_EQ(viewer->interfaceOrientation(), InterfaceOrientation::Portrait);
    // The way back is a turn of its own and is told as well: one for landscape, one for portrait.
    ASSERT_EQ(page->turns.size(), 2u);
    EXPECT_EQ(page->turns[1].orientation, InterfaceOrientation::Portrait);
    EXPECT_EQ(Screen::main().size(), (Size{375, 667}));
    EXPECT_EQ(stack->navigationBar().frame().y(), 20);
}

TEST_F(RotationTest, ShownWindowsFollowATurnedDeviceAndTheScreenFollowsTheWindowsLeft)
{
    auto main = open(std::make_shared<Turning>(), Window::LevelNormal);
    // The device turns before a viewer window exists. This window's controller would allow
    // landscape, but the delegate gives a window of normal level Portrait alone.
    Device::current().setOrientation(DeviceOrientation::LandscapeRight);
    settle();
    EXPECT_EQ(Screen::main().size(), (Size{375, 667})) << "nothing may turn yet";

    auto page = std::make_shared<Turning>();
    auto viewer = open(page, kViewerLevel);
    EXPECT_EQ(viewer->interfaceOrientation(), InterfaceOrientation::LandscapeLeft) << "turned as it is shown";
    EXPECT_EQ(Screen::main().size(), (Size{667, 375}));
    EXPECT_EQ(page->turns.size(), 1u);

    // Going while turned gives the screen back to the upright window below.
    viewer->setHidden(true);
    viewer.reset();
    // No settle() comes before these checks, so the screen and the status bar must follow as soon
    // as the window is hidden and let go.
    EXPECT_EQ(Screen::main().size(), (Size{375, 667}));
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(main->frame(), (Rect{0, 0, 375, 667}));
}

TEST_F(RotationTest, APresentedControllerDecides)
{
    auto root = std::make_shared<Turning>();
    auto window = open(root, kViewerLevel);
    auto presented = std::make_shared<Turning>();
    // The root still allows landscape; the narrower mask of the controller presented over it has
    // to win.
    presented->mask = OrientationMask::Portrait;
    root->presentViewController(presented, false);
    settle();

    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    settle();
    EXPECT_EQ(window->interfaceOrientation(), InterfaceOrientation::Portrait);

    presented->mask = OrientationMask::AllButUpsideDown;
    // The device has not moved since, so no new orientation arrives to make the kit ask again.
    // This call makes it ask for the orientation the device already has.
    Application::shared().attemptRotationToDeviceOrientation();
    settle();
    EXPECT_EQ(window->interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    // One turn in total also shows that the attempt held back above was not told.
    EXPECT_EQ(root->turns.size(), 1u);
    EXPECT_EQ(presented->turns.size(), 1u) << "what is presented hears the turn too";
}

} // namespace
