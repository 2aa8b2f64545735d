/*
 * Drives controls and gesture recognizers with simulated fingers and checks what each touch turns
 * into. The fixture puts a bare view controller on screen; tests add views to its content view,
 * then tap, drag or press through the KitTest helpers. Callbacks write to a log or to local
 * variables, and the tests compare these entries, often including their order. Where a recognizer
 * has to wait, as a single tap does behind a double tap, advance() lets the time run out before
 * the result is read. The last test leaves touches aside and draws a control straight into a
 * bitmap.
 */
#include "platform/kit/Button.h"
#include "platform/kit/LongPressGestureRecognizer.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/controls/Slider.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/Switch.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// The screen and the log are new for each test, as gtest builds a fresh fixture object every time,
// so log entries do not carry over.
class TouchTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root);
    }

    View& content() { return *root->view(); }

    // The action keeps its own copy of the title and appends it to log when a touch ends inside,
    // so log holds the order in which the buttons fired. The content view keeps the button in its
    // tree, which lets callers ignore the returned pointer.
    std::shared_ptr<Button> addButton(const std::string& title, Rect frame)
    {
        auto button = std::make_shared<Button>(frame);
        button->setTitle(title);
        button->addAction(ControlEvent::TouchUpInside, [this, title](Control&) { log.push_back(title); });
        content().addSubview(button);
        return button;
    }

    std::shared_ptr<ViewController> root;
    std::vector<std::string> log;
};

TEST_F(TouchTest, TapReachesOnlyButtonsThatShowAndTakeTouches)
{
    // Each row after the first changes one property that could keep a tap from the button. The two
    // alpha rows bracket the limit: at 0.005 the button no longer takes touches, at 0.02 it still
    // does.
    struct Case {
        const char* name;
        std::function<void(Button&)> setUp;
        bool fires;
    };
    const Case cases[] = {
        {"plain", [](Button&) {}, true},
        {"hidden", [](Button& b) { b.setHidden(true); }, false},
        {"no interaction", [](Button& b) { b.setUserInteractionEnabled(false); }, false},
        {"transparent", [](Button& b) { b.setAlpha(0.005); }, false},
        {"faint but visible", [](Button& b) { b.setAlpha(0.02); }, true},
        {"disabled", [](Button& b) { b.setEnabled(false); }, false},
        {"hidden parent", [](Button& b) { b.superview()->setHidden(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own holder, so the row that hides the parent hides this view and not
        // the shared content view.
        auto holder = std::make_shared<View>(Rect{0, 100, 375, 100});
        content().addSubview(holder);
        auto button = std::make_shared<Button>(Rect{20, 20, 100, 44});
        int fired = 0;
        button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++fired; });
        holder->addSubview(button);
        c.setUp(*button);
        // The button's centre, (50, 22) in its own coordinates, is converted to those at the top
        // of the tree, because tapAt() works with a place and not with a view.
        tapAt(button->convertPointTo(button->bounds().center(), nullptr));
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // The action holds this round's counter by reference, so the button leaves the screen with
        // its holder before the counter goes out of scope and the next round taps the same place.
        holder->removeFromSuperview();
    }
}

TEST_F(TouchTest, AButtonInFrontTakesTheTapFromTheOneBehind)
{
    addButton("back", {20, 100, 200, 44});
    auto front = addButton("front", {20, 100, 100, 44});
    EXPECT_TRUE(tapText("front"));
    // The point (50, 22) lies within the front button's 100 points of width, so tap() returns
    // false for the back one. The touch still happens and lands on the front button, which is why
    // log holds "front" twice. At (150, 22) the front button has ended and the back one fires.
    EXPECT_FALSE(tap(*findText("back"), {50, 22})) << "the front button covers that point";
    EXPECT_TRUE(tap(*findText("back"), {150, 22}));
    EXPECT_THAT(log, ElementsAre("front", "front", "back"));
}

TEST_F(TouchTest, ControlEventsFollowTheFinger)
{
    auto button = addButton("b", {100, 100, 100, 44});
    std::vector<std::string> events;
    // Each event gets its own action with its own name, so the vector shows the order in which the
    // button sent them. TouchCancel is recorded as well, so an unexpected cancel would break the
    // comparison.
    auto record = [&](ControlEvents e, const char* name) {
        button->addAction(e, [&events, name](Control&) { events.push_back(name); });
    };
    record(ControlEvent::TouchDown, "down");
    record(ControlEvent::TouchDragExit, "exit");
    record(ControlEvent::TouchUpInside, "upInside");
    record(ControlEvent::TouchUpOutside, "upOutside");
    record(ControlEvent::TouchCancel, "cancel");

    // Even from the button's top edge, 200 points down ends 156 points below its 44-point height.
    // That is past the slack, so exit comes first and the lift counts as outside.
    drag(*button, {0, 200});
    EXPECT_THAT(events, ElementsAre("down", "exit", "upOutside"));
    EXPECT_FALSE(button->isHighlighted());
    events.clear();
    drag(*button, {0, 60}); // within the 70-point slack: still inside
    EXPECT_THAT(events, ElementsAre("down", "upInside"));
}

TEST_F(TouchTest, ATapRecognizerOfAnAncestorYieldsToAButton)
{
    auto button = addButton("b", {100, 100, 100, 44});
    int recognized = 0;
    auto tapRecognizer = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++recognized; });
    // The recognizer sits on the content view, so a touch on the button lies in its area too.
    // There the button wins; the later tap at (300, 400) misses the button, which ends at (200,
    // 144), and reaches the recognizer.
    content().addGestureRecognizer(tapRecognizer);
    tap(*button);
    EXPECT_EQ(recognized, 0);
    EXPECT_THAT(log, ElementsAre("b"));
    tapAt({300, 400});
    EXPECT_EQ(recognized, 1);
}

TEST_F(TouchTest, ARecognizerCancelsTheTouchesOfItsView)
{
    // Recorder notes the raw touch calls in a log of its own, apart from the fixture's. By default
    // the view gets "began" at touch-down and "cancelled" once the tap is recognized, in place of
    // "ended".
    struct Recorder : View {
        std::vector<std::string> log;
        void touchesBegan(const Touches&) override { log.push_back("began"); }
        void touchesEnded(const Touches&) override { log.push_back("ended"); }
        void touchesCancelled(const Touches&) override { log.push_back("cancelled"); }
    };
    auto view = std::make_shared<Recorder>();
    view->setFrame({0, 100, 375, 300});
    content().addSubview(view);
    auto tapRecognizer = std::make_shared<TapGestureRecognizer>();
    view->addGestureRecognizer(tapRecognizer);
    tap(*view);
    EXPECT_THAT(view->log, ElementsAre("began", "cancelled"));

    view->log.clear();
    tapRecognizer->setCancelsTouchesInView(false);
    tap(*view);
    EXPECT_THAT(view->log, ElementsAre("began", "ended"));
}

TEST_F(TouchTest, ASingleTapWaitsForTheDoubleTapToFail)
{
    std::vector<std::string> events;
    auto single = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { events.push_back("single"); });
    auto twice = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { events.push_back("double"); });
    twice->setNumberOfTapsRequired(2);
    // The link makes the single tap hold back its result until the double tap has given up.
    // Without it the first tap of a double tap could already report "single".
    single->requireToFail(twice);
    content().addGestureRecognizer(single);
    content().addGestureRecognizer(twice);

    tap(content());
    EXPECT_TRUE(events.empty()) << "still waiting for a second tap";
    advance(0.5);
    EXPECT_THAT(events, ElementsAre("single"));

    events.clear();
    doubleTap(content());
    // Waiting once more gives a held-back single tap the time to fire, so the check also shows
    // that the double tap has dropped it.
    advance(0.5);
    EXPECT_THAT(events, ElementsAre("double"));
}

TEST_F(TouchTest, LongPressReportsEveryStateAndPanMeasuresVelocity)
{
    std::vector<GestureRecognizer::State> states;
    auto press = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) { states.push_back(g.state()); });
    content().addGestureRecognizer(press);
    // The two presses bracket the minimum duration: 0.3 seconds reports no state at all, not even
    // a failure, while 0.8 seconds gives Began and then Ended.
    longPress(content(), 0.3);
    EXPECT_TRUE(states.empty()) << "too short";
    longPress(content(), 0.8);
    EXPECT_THAT(states, ElementsAre(GestureRecognizer::State::Began, GestureRecognizer::State::Ended));
    // The press recognizer leaves before the pan recognizer arrives, so it cannot compete for the
    // drags below.
    content().removeGestureRecognizer(press.get());

    Point velocity, translation;
    std::vector<GestureRecognizer::State> panStates;
    auto pan = std::make_shared<PanGestureRecognizer>();
    // Both values are overwritten at every callback, so after a drag they hold what the recognizer
    // reported last, at Ended.
    pan->addTarget([&](GestureRecognizer& g) {
        auto& p = static_cast<PanGestureRecognizer&>(g);
        panStates.push_back(g.state());
        velocity = p.velocityIn(nullptr);
        translation = p.translationIn(nullptr);
    });
    content().addGestureRecognizer(pan);
    drag(content(), {120, 0}, false);
    ASSERT_FALSE(panStates.empty());
    EXPECT_EQ(panStates.front(), GestureRecognizer::State::Began);
    EXPECT_EQ(panStates.back(), GestureRecognizer::State::Ended);
    // The full 120 points count, including the stretch the finger moved before the pan began.
    EXPECT_DOUBLE_EQ(translation.x, 120);
    EXPECT_NEAR(velocity.x, 20 * 60, 1) << "20 points a frame at 60 Hz";
    drag(content(), {120, 0}, true);
    EXPECT_DOUBLE_EQ(velocity.x, 0) << "a finger that rested has no velocity";
}

TEST_F(TouchTest, ADragAtAVelocityIsMeasuredExactlyAtEveryStep)
{
    struct Case {
        const char* name;
        Point from;
        Point velocity;
        int steps;
        int began; // the step that first moved 10 points
    };
    // The began column fixes how many callbacks to expect. In the last row step 4 gives Began,
    // steps 5 to 12 give eight changes and the lift gives Ended: 12 - 4 + 2 = 10 states.
    const Case cases[] = {
        {"right", {20, 100}, {640, 0}, 4, 1},
        {"left, slow", {300, 100}, {-320, 0}, 6, 2},
        {"up", {100, 400}, {0, -1280}, 3, 1},
        {"diagonal", {50, 50}, {256, 256}, 5, 2},
        {"odd place and speed", {33.3, 71.9}, {-191, 77}, 12, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point> velocities;
        std::vector<GestureRecognizer::State> states;
        auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
            states.push_back(g.state());
            velocities.push_back(static_cast<PanGestureRecognizer&>(g).velocityIn(nullptr));
        });
        content().addGestureRecognizer(pan);
        dragAtVelocity(content(), c.from, c.velocity, c.steps);
        // The callback writes to this round's vectors by reference, so the recognizer must go
        // before they do. It goes ahead of the ASSERT, which would leave the test at once on
        // failure.
        content().removeGestureRecognizer(pan.get());

        // Began, a change for each later step, and the end at the lift.
        ASSERT_EQ(states.size(), std::size_t(c.steps - c.began + 2));
        EXPECT_EQ(states.front(), GestureRecognizer::State::Began);
        EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);
        for (const Point& v : velocities) {
            EXPECT_NEAR(v.x, c.velocity.x, 1e-9);
            EXPECT_NEAR(v.y, c.velocity.y, 1e-9);
        }
        // Only the diagonal row has equal components. Its check is exact, where the one above
        // allows 1e-9.
        if (c.velocity.x == c.velocity.y) {
            for (const Point& v : velocities)
                EXPECT_EQ(v.x, v.y) << "an exactly diagonal drag stays exactly diagonal";
        }
    }
}

TEST_F(TouchTest, ADragInAScrollViewCancelsTheTouchOnItsContent)
{
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    scroll->setContentSize({375, 2000});
    content().addSubview(scroll);
    auto cellLike = std::make_shared<View>(Rect{0, 200, 375, 100});
    scroll->addSubview(cellLike);
    auto tapRecognizer = std::make_shared<TapGestureRecognizer>();
    int taps = 0;
    tapRecognizer->addTarget([&](GestureRecognizer&) { ++taps; });
    cellLike->addGestureRecognizer(tapRecognizer);

    dragTo(*scroll, {0, 300});
    EXPECT_EQ(scroll->contentOffset(), Point(0, 300));
    EXPECT_EQ(taps, 0);
    // Back at the top, so that the next dragTo() asks for the offset the view already has.
    scroll->setContentOffset({0, 0});
    dragTo(*scroll, {0, 0});
    EXPECT_EQ(taps, 0) << "no distance to go: no touch at all";
    // The view shows 667 of 2000 points, so offsets run from 0 to 1333. dragTo() takes the offset
    // to reach, and 5000 lies far beyond the end.
    dragTo(*scroll, {0, 5000});
    EXPECT_EQ(scroll->contentOffset(), Point(0, 2000 - 667)) << "springs back into range";
}

TEST_F(TouchTest, ControlsChangeValueByTouch)
{
    auto toggle = std::make_shared<Switch>(Rect{20, 100, 0, 0});
    auto slider = std::make_shared<Slider>(Rect{20, 200, 200, 31});
    auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"One", "Two", "Three"});
    segments->setFrame({20, 300, 300, 29});
    for (const std::shared_ptr<Control>& c : std::vector<std::shared_ptr<Control>>{toggle, slider, segments}) {
        content().addSubview(c);
        c->addAction(ControlEvent::ValueChanged, [this](Control& control) { log.push_back(control.className()); });
    }
    EXPECT_EQ(toggle->frame().size, Size(51, 31));

    tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
    slider->setMaximumValue(10);
    slider->setValue(20);
    EXPECT_EQ(slider->value(), 10.0f) << "clamped to the range of the moment";
    // At 0 the thumb is at the left end, where the drag below picks it up. From x = 14 the finger
    // travels 200 points to 214, past the 200-point frame, and the value stops at the maximum of
    // 10.
    slider->setValue(0);
    // From the thumb at the left to the right end of the track.
    drag(*slider, {14, 15.5}, {200, 0});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    tap(*findText("Three"));
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    tap(*findText("Three"));
    EXPECT_EQ(log.back(), "kit::SegmentedControl");
    EXPECT_EQ(std::count(log.begin(), log.end(), "kit::SegmentedControl"), 1) << "no change on the same segment";
    EXPECT_EQ(log.front(), "kit::Switch");
}

TEST_F(TouchTest, TheChosenEndSegmentKeepsTheRoundedCorners)
{
    SegmentedControl segments(std::vector<std::string>{"One", "Two"});
    segments.setFrame({0, 0, 100, 29});
    segments.setTintColor(graphics::Color::rgb(0, 0, 255));
    segments.setSelectedSegmentIndex(1);
    // At scale 1 one point is one pixel. Two segments share 100 points, which puts the chosen
    // second one at x 50 to 100. Its outer corner pixels are (99, 0) and (99, 28); a fill that
    // ignored the rounded outline would paint them.
    graphics::BitmapContext bitmap({100, 29}, 1);
    segments.drawRect(bitmap, segments.bounds());
    EXPECT_EQ(bitmap.pixelAt(80, 15), graphics::Color::rgb(0, 0, 255)) << "the chosen segment is filled";
    EXPECT_EQ(bitmap.pixelAt(99, 0).alpha, 0) << "its outer corner stays round";
    EXPECT_EQ(bitmap.pixelAt(99, 28).alpha, 0);
}

} // namespace
