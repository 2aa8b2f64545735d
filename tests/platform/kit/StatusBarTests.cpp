// The status bar the screen capture draws over the windows: its marks, when it is left out, and
// the time it shows.
#include "platform/foundation/time/TimeZone.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace kit;
using namespace kit::testing;

namespace {

// Height of the status bar in points; stripRows() turns it into pixel rows.
constexpr double kStatusBarStrip = 20;

// A full-screen page of one colour that may ask for the status bar to hide.
class StatusBarPage : public ViewController {
public:
    bool prefersHidden = false;
    // Left empty, the page gives the base class's answer, so a test can check the default as well
    // as a choice of its own.
    std::optional<StatusBarAnimation> animation;
    bool prefersStatusBarHidden() const override { return prefersHidden; }
    StatusBarAnimation preferredStatusBarUpdateAnimation() const override
    {
        return animation ? *animation : ViewController::preferredStatusBarUpdateAnimation();
    }
};

class StatusBarTest : public KitTest {
protected:
    void TearDown() override
    {
        // The device's time zone is shared by the whole process and one test changes it, so it is
        // set again after a test, before the base fixture is taken down.
        foundation::TimeZone::setDevice("");
        KitTest::TearDown();
    }

    // Shows a page that fills the screen, so its colour is the ground under the status bar. The
    // fixture's window_ is then the window that holds it.
    std::shared_ptr<StatusBarPage> showPage(graphics::Color color)
    {
        auto page = std::make_shared<StatusBarPage>();
        show(page, {375, 667});
        page->view()->setBackgroundColor(color);
        return page;
    }

    // The whole screen, or the one window given.
    graphics::Image capture(Window* window = nullptr)
    {
        // The counter gives each shot its own file, so a test can take several without overwriting
        // one.
        const auto path = home() / ("shot-" + std::to_string(shots_++) + ".png");
        // An expectation, not an assertion: GoogleTest's ASSERT macros return without a value and
        // can't be used in a function that returns an image. After a failed write the test goes
        // on, so a caller that needs the picture checks isNull().
        EXPECT_TRUE(kit::testing::keepSnapshot(path, "status-bar-" + path.filename().string(), window));
        return graphics::Image::fromFile(path);
    }

    static int stripRows() { return int(kStatusBarStrip * Screen::main().scale()); }

    // Pixels of the strip that are not the ground colour, counted in three zones: left, centre
    // and right quarter of the width.
    struct Marks {
        int left = 0;
        int centre = 0;
        int right = 0;
        // Covers the three zones alone. In a picture 750 pixels wide they are x 0 to 186, 281 to
        // 467 and 562 to 749; marks in the gaps between them are not counted.
        int total() const { return left + centre + right; }
    };
    static Marks marksOver(const graphics::Image& image, graphics::Color ground)
    {
        Marks marks;
        const int w = image.pixelWidth();
        for (int y = 0; y < stripRows(); ++y)
            for (int x = 0; x < w; ++x) {
                // An exact comparison, so the soft edges of a mark count as well as its solid
                // pixels.
                if (image.pixelAt(x, y).rgbValue() == ground.rgbValue())
                    continue;
                if (x < w / 4)
                    ++marks.left;
                else if (x >= w * 3 / 4)
                    ++marks.right;
                else if (x >= w * 3 / 8 && x < w * 5 / 8)
                    ++marks.centre;
            }
        return marks;
    }

    int shots_ = 0;
};

TEST_F(StatusBarTest, MarksTakeTheStyleOverTheScreenWithNoGroundOfTheirOwn)
{
    struct Case {
        const char* name;
        StatusBarStyle style;
        graphics::Color ground;
        graphics::Color mark;
    };
    // The mark and the ground must differ in red, because the blend below is measured in that
    // channel and divides by the difference.
    const Case cases[] = {
        {"light marks over a blue bar", StatusBarStyle::LightContent, graphics::Color::fromRgbValue(0x158be0),
            graphics::Color::white()},
        {"dark marks over a white page", StatusBarStyle::Default, graphics::Color::white(), graphics::Color::black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showPage(c.ground);
        // Set after the page is shown, since showing a screen picks a style by itself and would
        // replace one set earlier.
        Application::shared().setStatusBarStyle(c.style);
        const auto image = capture();
        ASSERT_FALSE(image.isNull());

        const Marks marks = marksOver(image, c.ground);
        EXPECT_GT(marks.left, 40) << "the signal";
        EXPECT_GT(marks.centre, 100) << "the time";
        EXPECT_GT(marks.right, 100) << "the battery";

        // Every pixel of the strip is the ground, the mark or a blend of the two (edges); some
        // are the mark itself.
        int solid = 0;
        for (int y = 0; y < stripRows(); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x) {
                const graphics::Color p = image.pixelAt(x, y);
                // How far the pixel lies from ground (0) to mark (1), measured in red. Green and
                // blue must then give the same share, so a panel of another colour behind the
                // marks would fail. On the blue ground, whose red is 0.082, a red of 0.5 gives
                // about 0.46.
                const double t = (p.red - c.ground.red) / (c.mark.red - c.ground.red);
                ASSERT_GE(t, -0.01) << x << "," << y;
                ASSERT_LE(t, 1.01) << x << "," << y;
                const auto blend = [&](double ground, double mark) { return ground + t * (mark - ground); };
                ASSERT_NEAR(p.green, blend(c.ground.green, c.mark.green), 0.02) << x << "," << y;
                ASSERT_NEAR(p.blue, blend(c.ground.blue, c.mark.blue), 0.02) << x << "," << y;
                // Adds 1 for a pixel of the pure mark colour and 0 for a blend.
                solid += p.rgbValue() == c.mark.rgbValue();
            }
        EXPECT_GT(solid, 200);

        // Below the strip the screen is untouched.
        for (int x = 0; x < image.pixelWidth(); ++x)
            ASSERT_EQ(image.pixelAt(x, stripRows()).rgbValue(), c.ground.rgbValue()) << x;
    }
}

TEST_F(StatusBarTest, AnUpdateHidesOrShowsTheBarWithThePagesAnimation)
{
    auto page = showPage(graphics::Color::white());
    page->prefersHidden = true;
    // The page's wish is a plain field, so this call is what makes the application read it. There
    // is no settle() after it: the bar must have changed when the call returns.
    page->setNeedsStatusBarAppearanceUpdate();
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    EXPECT_EQ(Application::shared().lastStatusBarAnimation(), StatusBarAnimation::Fade) << "a fade unless told";
    page->prefersHidden = false;
    page->animation = StatusBarAnimation::Slide;
    page->setNeedsStatusBarAppearanceUpdate();
    EXPECT_FALSE(Application::shared().isStatusBarHidden());
    EXPECT_EQ(Application::shared().lastStatusBarAnimation(), StatusBarAnimation::Slide);
}

TEST_F(StatusBarTest, NothingIsDrawnWhereThereIsNoBar)
{
    struct Case {
        const char* name;
        std::function<void(StatusBarPage&)> arrange;
        bool windowAlone = false;
    };
    const Case cases[] = {
        {"hidden by the application", [](StatusBarPage&) { Application::shared().setStatusBarHidden(true); }},
        {"hidden at the page's wish",
            [](StatusBarPage& page) {
                page.prefersHidden = true;
                page.setNeedsStatusBarAppearanceUpdate();
            }},
        {"in landscape",
            [](StatusBarPage&) { Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft); }},
        {"a window captured alone", [](StatusBarPage&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showPage(graphics::Color::white());
        // Makes sure the marks are there before the case arranges anything, so the zero below is
        // owed to the arrangement and not to a capture without a bar.
        EXPECT_GT(marksOver(capture(), graphics::Color::white()).total(), 0) << "shown at first";
        c.arrange(*page);
        const auto image = capture(c.windowAlone ? window_.get() : nullptr);
        EXPECT_EQ(marksOver(image, graphics::Color::white()).total(), 0);
        // The hidden flag and the orientation belong to the shared application, so they are
        // cleared before the next case expects a bar again.
        resetKit();
    }
}

TEST_F(StatusBarTest, TheTimeFollowsTheClockByTheMinuteInTwentyFourHours)
{
    // Fixed before the first capture, so the hour shown does not depend on the zone of the machine
    // running the test.
    foundation::TimeZone::setDevice("UTC");
    showPage(graphics::Color::white());
    const auto midnight = capture(); // 00:00 of the virtual clock

    advance(30);
    EXPECT_TRUE(capture().samePixels(midnight)) << "the same minute";

    // With the 30 seconds above, 3660 seconds have passed since midnight. Hour and minute both
    // change, and the loops below then look at every pixel that differs.
    advance(30 + 3600); // 01:01
    const auto one = capture();
    ASSERT_FALSE(one.samePixels(midnight)) << "a new minute";
    const int w = one.pixelWidth();
    const double scale = Screen::main().scale();
    for (int y = 0; y < one.pixelHeight(); ++y)
        for (int x = 0; x < w; ++x)
            if (one.pixelAt(x, y).rgbValue() != midnight.pixelAt(x, y).rgbValue()) {
                ASSERT_LT(y, stripRows()) << "only the strip changes: " << x << "," << y;
                // The time may reach 40 points to either side of the centre; at scale 2 that is 80
                // pixels around x 375.
                ASSERT_LT(std::abs(x - w / 2), 40 * scale) << "only the time in the middle: " << x << "," << y;
            }

    // A clock of twelve hours would show the same digits again and give the same picture.
    advance(12 * 3600); // 13:01, not 01:01 again
    EXPECT_FALSE(capture().samePixels(one));
}

TEST_F(StatusBarTest, TheStyleFollowsTheScreenOnShow)
{
    // A white page that asks for black marks; a blue-barred stack; a page presented over it.
    struct DarkMarksPage : ViewController {
        StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::Default; }
    };
    auto& app = Application::shared();
    auto root = std::make_shared<ViewController>();
    auto stack = std::make_shared<NavigationController>();
    stack->navigationBar().setBarTintColor(graphics::Color::fromRgbValue(0x158be0));
    stack->setViewControllers({root});
    // Starts from the style that is not expected, so LightContent below must come from showing the
    // stack.
    app.setStatusBarStyle(StatusBarStyle::Default);
    show(stack, {375, 667});
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent) << "white over the blue bar";

    // The blue bar is still on top, yet the style the pushed page asks for wins over the one the
    // bar's colour leads to.
    stack->pushViewController(std::make_shared<DarkMarksPage>(), false);
    settle();
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::Default) << "the page's own answer";
    stack->popViewController(false);
    settle();
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent) << "back to the screen below, not kept";

    // A screen that is a light picture, on no ground of its own (a launch screen).
    auto white = std::make_shared<ViewController>();
    // With a clear ground the view has no colour to judge by, so the picture is what decides.
    white->view()->setBackgroundColor(graphics::Color::clear());
    auto picture = std::make_shared<ImageView>(Rect{0, 0, 375, 667});
    picture->setImage(graphics::Image::filled(graphics::Color::white(0.96), {75, 133}));
    white->view()->addSubview(picture);
    stack->presentViewController(white, false);
    settle();
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::Default) << "black on the light picture";
    stack->dismissViewController(false);
    settle();
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent);

    // A page shown inside a screen, below its top, leaves the bar to that screen.
    auto inner = std::make_shared<ViewController>();
    inner->view()->setBackgroundColor(graphics::Color::white());
    // Starts at y 100, well below the status bar. The page is white, so the style would turn to
    // Default if this page were asked.
    inner->view()->setFrame({0, 100, 375, 300});
    root->addChildViewController(inner);
    root->view()->addSubview(inner->view());
    settle();
    // Makes sure the inner page really appeared; otherwise the unchanged style below would prove
    // nothing.
    EXPECT_EQ(inner->appearance(), ViewController::Appearance::Appeared);
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent);
}

} // namespace
