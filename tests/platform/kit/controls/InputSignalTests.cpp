/*
 * Checks the signals that wrap control events, typed text, gestures and alert buttons, along with
 * the delete key hook and the end of an object's lifetime. Each test subscribes a callback that
 * writes to a local log, drives the view with the driver's taps or typing, and compares the log.
 * Two things matter throughout: what user input sends that a change in code does not, and when a
 * subscription ends, either by being disposed or because the object it watches is gone.
 */
#include "platform/kit/controls/ControlSignals.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class InputSignalTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 568});
    }

    // Settles before returning, so the view is laid out in the window and can take taps and typing
    // at once. The frame is in the coordinates of the root view.
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> view, Rect frame)
    {
        view->setFrame(frame);
        root->view()->addSubview(view);
        settle();
        return view;
    }

    std::shared_ptr<ViewController> root;
};

TEST_F(InputSignalTest, ControlEventsReachEachSubscriptionUntilItIsDisposed)
{
    auto button = add(std::make_shared<Button>(), {20, 100, 120, 44});
    std::vector<std::string> log;
    auto taps = signalForControlEvents(button, ControlEvent::TouchUpInside).subscribe([&](const std::shared_ptr<Control>& c) {
        // The signal sends the control itself, so the log shows whether the sender is the button
        // that was tapped.
        log.push_back(c.get() == button.get() ? "tap" : "other");
    });
    auto downs = signalForControlEvents(button, ControlEvent::TouchDown).subscribe([&](const std::shared_ptr<Control>&) {
        log.push_back("down");
    });
    tap(*button);
    EXPECT_THAT(log, ElementsAre("down", "tap"));

    // Only the tap subscription ends here; the second tap must still log "down".
    taps.dispose();
    tap(*button);
    EXPECT_THAT(log, ElementsAre("down", "tap", "down"));
    downs.dispose();
    EXPECT_EQ(button->allControlEvents(), 0u) << "each subscription took its action away";
}

TEST_F(InputSignalTest, ASubscriptionThatIsNeverDisposedEndsWithItsControl)
{
    // The callback holds a copy of this pointer, so the weak pointer tells whether the callback
    // itself still exists.
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    {
        auto button = std::make_shared<Button>();
        // The returned subscription is dropped without being disposed. That does not end it; the
        // button's end does.
        signalForControlEvents(button, ControlEvent::TouchUpInside).subscribe([captured](const auto&) {});
    }
    // Drops the test's own reference; after this only a callback still alive could keep the value.
    captured.reset();
    EXPECT_TRUE(watch.expired()) << "the callback went with the button";

    bool completed = false;
    // The button is a temporary held only weakly, so it is gone at the end of this statement and
    // lock() below gives null.
    std::weak_ptr<Control> gone = std::make_shared<Button>();
    // The third callback is the one for completion, and it must run during subscribe itself.
    signalForControlEvents(gone.lock(), ControlEvent::TouchUpInside).subscribe([](const auto&) {}, {}, [&] {
        completed = true;
    });
    EXPECT_TRUE(completed) << "a control already gone ends the subscription at once";
}

TEST_F(InputSignalTest, TextSignalsSendTheWholeTextAfterEachTypedChangeOnly)
{
    auto field = add(std::make_shared<TextField>(), {20, 100, 200, 30});
    auto view = add(std::make_shared<TextView>(), {20, 200, 200, 100});
    std::vector<std::string> fieldTexts;
    std::vector<std::string> viewTexts;
    textSignal(field).subscribe([&](const std::string& text) { fieldTexts.push_back(text); });
    textSignal(view).subscribe([&](const std::string& text) { viewTexts.push_back(text); });

    // Text set in code sends nothing, yet it stays in the view, so the typed text below is added
    // to it.
    field->setText("by code");
    view->setText("by code");
    EXPECT_THAT(fieldTexts, IsEmpty());
    EXPECT_THAT(viewTexts, IsEmpty());

    ASSERT_TRUE(typeInto(*field, "ab"));
    deleteBackward();
    ASSERT_TRUE(typeInto(*view, "好"));
    // Each typed character sends once with the whole text, and so does the deletion: "a" and "b"
    // give two entries and the delete key a third.
    EXPECT_THAT(fieldTexts, ElementsAre("by codea", "by codeab", "by codea"));
    EXPECT_THAT(viewTexts, ElementsAre("by code好"));
}

TEST_F(InputSignalTest, TheTextViewSignalStopsObservingWhenTheViewGoes)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The centre is shared by the whole process, so the count is compared with its value before
    // and not with zero.
    const auto before = center.observerCount();
    auto view = std::make_shared<TextView>();
    textSignal(view).subscribe([](const std::string&) {});
    EXPECT_EQ(center.observerCount(), before + 1);
    // The subscription is never disposed; releasing the view alone must take the observer away.
    view.reset();
    EXPECT_EQ(center.observerCount(), before);
}

TEST_F(InputSignalTest, AGestureSignalSendsEachRecognisedTap)
{
    auto area = add(std::make_shared<View>(), {0, 100, 320, 200});
    auto recognizer = std::make_shared<TapGestureRecognizer>();
    area->addGestureRecognizer(recognizer);
    int taps = 0;
    auto subscription = gestureSignal(recognizer).subscribe([&](const std::shared_ptr<GestureRecognizer>& r) {
        EXPECT_EQ(r, recognizer);
        EXPECT_EQ(r->state(), GestureRecognizer::State::Ended);
        ++taps;
    });
    tap(*area);
    tap(*area);
    EXPECT_EQ(taps, 2);
    subscription.dispose();
    // The recognizer is still attached to the area, so only the disposed subscription keeps the
    // count at 2.
    tap(*area);
    EXPECT_EQ(taps, 2);
}

TEST_F(InputSignalTest, AlertsAndActionSheetsSendTheTappedIndex)
{
    struct Case {
        std::shared_ptr<AlertController> alert;
        std::string title;
        long index;
    };
    // The index depends on the place of the cancel button. In the alert cancel comes first, so
    // "确定" is 1. In the action sheet it comes after the two other buttons, 0 and 1, so it is 2.
    const std::vector<Case> cases = {
        {AlertController::alert("提示", "确定删除?", std::string("取消"), {"确定"}), "确定", 1},
        {AlertController::actionSheet("", std::string("取消"), std::nullopt, {"拍照", "从相册选择"}), "取消", 2},
    };
    for (const Case& c : cases) {
        std::vector<long> indices;
        c.alert->buttonClickedSignal().subscribe([&](long index) { indices.push_back(index); });
        // A second subscriber multiplies by ten, which shows that both are called and in the order
        // they subscribed: 1 gives 1 and 10, 2 gives 2 and 20.
        c.alert->buttonClickedSignal().subscribe([&](long index) { indices.push_back(index * 10); });
        c.alert->show();
        ASSERT_TRUE(pressAlertButton(c.title));
        EXPECT_THAT(indices, ElementsAre(c.index, c.index * 10)) << c.title;
    }
}

TEST_F(InputSignalTest, TheDeleteHookRunsAfterEveryDeleteKeyEvenWhenNothingIsDeleted)
{
    // Refuses every change of the text, so the delete key is pressed but deletes nothing.
    struct Refusing : TextFieldDelegate {
        bool textFieldShouldChangeCharacters(TextField&, graphics::Range, const std::string&) override { return false; }
    };
    std::vector<std::string> seen;
    // The hook is static and so serves all text fields. It captures the local list by reference
    // and must be cleared before the test ends.
    TextField::setDeleteBackwardHook([&](TextField& field) { seen.push_back(field.text()); });
    auto field = add(std::make_shared<TextField>(), {20, 100, 200, 30});
    ASSERT_TRUE(typeInto(*field, "ab"));
    deleteBackward(3);
    // The hook reads the text after the deletion: "ab" becomes "a", then "", and the third key
    // finds the field empty but still calls the hook.
    EXPECT_THAT(seen, ElementsAre("a", "", "")) << "after the deletion, and on the empty field too";

    auto refusing = std::make_shared<Refusing>();
    field->setText("x");
    field->setDelegate(refusing);
    deleteBackward();
    EXPECT_THAT(seen, ElementsAre("a", "", "", "x"));

    TextField::setDeleteBackwardHook({});
    deleteBackward();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(InputSignalTest, ViewsAndScreensEndTheirLifetimes)
{
    std::vector<std::string> ended;
    auto view = std::make_shared<View>();
    auto screen = std::make_shared<ViewController>();
    view->lifetime().onEnd([&] { ended.push_back("view"); });
    screen->lifetime().onEnd([&] { ended.push_back("screen"); });
    // Releases the screen before the view, the reverse of how they were made, so the log follows
    // the order of release.
    screen.reset();
    view.reset();
    EXPECT_THAT(ended, ElementsAre("screen", "view"));
}

} // namespace
