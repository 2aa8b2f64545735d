/*
 * Drives animations, the on-screen keyboard and text editing by a test clock: nothing finishes
 * until advance() moves the time. Animated changes reach the model at once and leave records in
 * Animator::running() or under keys of the layer, and the completions tell by a bool whether the
 * animation ran to its end. The keyboard tests move the focus by taps and endEditing() and read
 * the notifications that follow, while the text tests type through the focused field and look at
 * its delegate, its text and the label inside it.
 */
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// Puts a plain 100 by 100 view into a shown controller; tests that need a control add it beside
// that view.
class AnimationTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root);
        view = std::make_shared<View>(Rect{0, 0, 100, 100});
        root->view()->addSubview(view);
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<View> view;
};

TEST_F(AnimationTest, CompletionRunsAfterTheDurationWithTheFinalValuesSet)
{
    std::vector<bool> finished;
    // Two properties change in one block, which gives two records but a single completion call.
    View::animate(0.3, [&] { view->setAlpha(0); view->setFrame({10, 20, 30, 40}); },
        [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(view->alpha(), 0) << "the model takes the final value at once";
    EXPECT_EQ(view->frame(), Rect(10, 20, 30, 40));
    auto running = Animator::running();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].property, "alpha");
    EXPECT_EQ(std::get<double>(running[0].from), 1);
    EXPECT_EQ(std::get<double>(running[0].to), 0);
    EXPECT_EQ(running[1].property, "frame");
    EXPECT_DOUBLE_EQ(running[1].duration, 0.3);

    // 0.29 stops just short of the 0.3 duration; the next 0.01 reaches it.
    advance(0.29);
    EXPECT_TRUE(finished.empty());
    advance(0.01);
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_TRUE(Animator::running().empty());
}

TEST_F(AnimationTest, DelayOptionsAndTheGlobalSwitch)
{
    std::vector<std::string> done;
    // The curve number sits in the option bits from 16 up, so it can be combined with the flags
    // below it. Number 3 reads back as Linear, and 7, which names no curve, falls back to
    // EaseInOut.
    const AnimationOptions curve = AnimationOptions(3) << 16;
    View::animate(0.2, 0.5, curve | AnimationOption::AllowUserInteraction, [&] { view->setAlpha(0.5); },
        [&](bool) { done.push_back("delayed"); });
    EXPECT_EQ(curveOf(Animator::running().front().options), AnimationCurve::Linear);
    EXPECT_EQ(curveOf(AnimationOptions(7) << 16), AnimationCurve::EaseInOut) << "no curve of that number";

    // The switch belongs to the class, not to one view, so it goes back on right after the block.
    // While it is off, the block still sets its values, the 10 seconds are ignored and the
    // completion gets true.
    View::setAnimationsEnabled(false);
    View::animate(10, [&] { view->setAlpha(0.2); }, [&](bool finished) { done.push_back(finished ? "off" : "?"); });
    View::setAnimationsEnabled(true);
    EXPECT_EQ(view->alpha(), 0.2);
    // Moving by zero runs what is due now without bringing the delayed animation any closer.
    advance(0);
    EXPECT_THAT(done, ElementsAre("off")) << "runs on the next turn";
    // 0.5 of delay and 0.2 of duration end at 0.7.
    advance(0.7);
    EXPECT_THAT(done, ElementsAre("off", "delayed"));
}

TEST_F(AnimationTest, RemovingTheAnimationsFinishesThemUnfinished)
{
    std::vector<bool> finished;
    View::animate(1.0, [&] { view->setAlpha(0); }, [&](bool f) { finished.push_back(f); });
    view->layer().removeAllAnimations();
    advance(0);
    EXPECT_THAT(finished, ElementsAre(false));
    // Going past the original 1.0 duration shows that the completion is not called a second time.
    advance(2);
    EXPECT_THAT(finished, ElementsAre(false));
}

TEST_F(AnimationTest, ContentInsetChangesAreRecordedInsideABlockOnly)
{
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 100, 100});
    root->view()->addSubview(scroll);
    std::vector<bool> finished;
    View::animate(0.3, 0, AnimationOption::AllowUserInteraction | AnimationOption::BeginFromCurrentState,
        [&] { scroll->setContentInset({10, 0, 34, 0}); }, [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(10, 0, 34, 0)) << "the model takes the final value at once";
    auto running = Animator::running();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].property, "contentInset");
    EXPECT_EQ(std::get<EdgeInsets>(running[0].from), EdgeInsets(0, 0, 0, 0));
    EXPECT_EQ(std::get<EdgeInsets>(running[0].to), EdgeInsets(10, 0, 34, 0));
    EXPECT_DOUBLE_EQ(running[0].duration, 0.3);

    // Set while the first change is still running: it neither adds a record nor cancels the
    // running one, which still finishes with true below.
    scroll->setContentInset({0, 0, 5, 0});
    EXPECT_EQ(Animator::running().size(), 1u) << "outside a block the change is not animated";
    advance(0.3);
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_TRUE(Animator::running().empty());
}

TEST_F(AnimationTest, LayerAnimationsAreRecordsUnderKeys)
{
    std::vector<std::string> stops;
    LayerAnimation spin;
    spin.keyPath = "transform.rotation.z";
    spin.toValue = 6.28;
    spin.duration = 3;
    spin.cumulative = true;
    // The largest float counts as endless: an hour later, 1200 turns of 3 seconds, the record is
    // still there.
    spin.repeatCount = std::numeric_limits<float>::max();
    spin.didStop = [&](bool f) { stops.push_back(f ? "spin done" : "spin stopped"); };
    view->layer().addAnimation(spin, "rotationAnimation");

    LayerAnimation pop;
    pop.kind = LayerAnimation::Kind::Keyframe;
    pop.keyPath = "transform.scale";
    pop.values = {0.1, 1.0, 1.2};
    pop.keyTimes = {0, 0.5, 0.8, 1};
    pop.didStop = [&](bool f) { stops.push_back(f ? "pop done" : "pop replaced"); };
    view->layer().addAnimation(pop, "SHOW");
    // A key holds one animation, so adding under it again stops the earlier one with false, at
    // once and without an advance().
    view->layer().addAnimation(pop, "SHOW");
    EXPECT_THAT(stops, ElementsAre("pop replaced"));
    // "SHOW" comes first although the spin was added before it, so the keys are not in the order
    // of adding.
    EXPECT_THAT(view->layer().animationKeys(), ElementsAre("SHOW", "rotationAnimation"));

    // No duration was set on pop, so this step relies on the default being at most 0.25.
    advance(0.25);
    EXPECT_THAT(stops, ElementsAre("pop replaced", "pop done"));
    EXPECT_EQ(view->layer().animationForKey("SHOW"), nullptr);
    advance(3600);
    ASSERT_NE(view->layer().animationForKey("rotationAnimation"), nullptr) << "repeats for ever";
    EXPECT_TRUE(view->layer().animationForKey("rotationAnimation")->cumulative);
    view->layer().removeAllAnimations();
    EXPECT_THAT(stops, ElementsAre("pop replaced", "pop done", "spin stopped"));
}

TEST_F(AnimationTest, TheKeyboardFollowsTheFocus)
{
    std::vector<std::string> posted;
    Keyboard::Info shown;
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const char* name : {Keyboard::WillShowNotification, Keyboard::DidShowNotification, Keyboard::WillHideNotification,
             Keyboard::DidHideNotification}) {
        // Each notification overwrites the info, so the checks below see that of the latest one.
        center.addObserver(name, [&posted, &shown](const foundation::Notification& n) {
            posted.push_back(n.name);
            shown = Keyboard::Info::from(n);
        });
    }
    auto name = std::make_shared<TextField>(Rect{20, 100, 200, 30});
    auto notes = std::make_shared<TextView>(Rect{20, 200, 200, 100});
    root->view()->addSubview(name);
    root->view()->addSubview(notes);

    ASSERT_TRUE(tap(*name));
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_THAT(posted, ElementsAre(Keyboard::WillShowNotification));
    // The screen is 375 by 667: the keyboard starts below its bottom edge at y 667 and rises by
    // its height of 216 to y 451.
    EXPECT_EQ(shown.frameEnd, Rect(0, 667 - 216, 375, 216));
    EXPECT_EQ(shown.frameBegin, Rect(0, 667, 375, 216));
    EXPECT_DOUBLE_EQ(shown.duration, 0.25);
    EXPECT_EQ(shown.curve, 7);
    advance(0.25);
    EXPECT_THAT(posted, ElementsAre(Keyboard::WillShowNotification, Keyboard::DidShowNotification));

    posted.clear();
    ASSERT_TRUE(tap(*notes));
    EXPECT_TRUE(notes->isFirstResponder());
    EXPECT_FALSE(name->isEditing());
    EXPECT_THAT(posted, ElementsAre(Keyboard::WillShowNotification)) << "moving the focus keeps the keyboard up";

    posted.clear();
    EXPECT_TRUE(root->view()->endEditing(false));
    EXPECT_FALSE(Keyboard::shared().isVisible());
    advance(0.25);
    // No time passed between the second WillShow and the hiding, and no DidShow turns up here.
    EXPECT_THAT(posted, ElementsAre(Keyboard::WillHideNotification, Keyboard::DidHideNotification));
    EXPECT_EQ(shown.frameEnd, Rect(0, 667, 375, 216));
}

TEST_F(AnimationTest, TypingAsksTheDelegateAndCountsUtf16)
{
    // Records the range of every edit it is asked about, refused ones too, and limits the text by
    // its UTF-8 bytes, while the ranges count UTF-16 units.
    struct Limit : TextFieldDelegate {
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        int returns = 0;
        bool textFieldShouldChangeCharacters(TextField& f, graphics::Range range, const std::string& text) override
        {
            ranges.push_back({range.location, range.length});
            // "a" takes 1 byte, "中" 3 and the emoji 4, which makes 8; "x" would make 9 and is
            // refused. An empty text is a deletion and passes at any length.
            return f.text().size() + text.size() <= 8 || text.empty();
        }
        bool textFieldShouldReturn(TextField& f) override
        {
            ++returns;
            f.resignFirstResponder();
            return true;
        }
    };
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 30});
    auto limit = std::make_shared<Limit>();
    field->setDelegate(limit);
    int changes = 0;
    field->addAction(ControlEvent::EditingChanged, [&](Control&) { ++changes; });
    root->view()->addSubview(field);

    ASSERT_TRUE(typeInto(*field, "a中😀xyz"));
    EXPECT_EQ(field->text(), "a中😀") << "8 bytes at most";
    EXPECT_EQ(limit->ranges[2], (std::pair<std::size_t, std::size_t>{2, 0}));
    EXPECT_EQ(limit->ranges[3], (std::pair<std::size_t, std::size_t>{4, 0})) << "the emoji is two units";
    // The three refused letters send no EditingChanged.
    EXPECT_EQ(changes, 3);
    deleteBackward();
    EXPECT_EQ(field->text(), "a中");
    // Deleting takes both units of the surrogate pair, never half of it.
    EXPECT_EQ(limit->ranges.back(), (std::pair<std::size_t, std::size_t>{2, 2}));
    ASSERT_TRUE(pressReturn());
    EXPECT_EQ(limit->returns, 1);
    EXPECT_FALSE(field->isEditing());
    // The delegate gave up the focus on return, so typing has no target.
    EXPECT_FALSE(type("more")) << "nothing has the focus";
}

TEST_F(AnimationTest, AnAttributedTextShowsUntilThePlainTextChanges)
{
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 30});
    field->setPlaceholder("输入你的观点");
    root->view()->addSubview(field);
    graphics::AttributedString draft("[草稿]今天");
    graphics::TextAttributes red;
    red.foregroundColor = Color::rgb(255, 0, 0);
    // Four units cover "[草稿]" and leave "今天" without the colour.
    draft.addAttributes(red, {0, 4});
    field->setAttributedText(draft);
    EXPECT_EQ(field->text(), "[草稿]今天");
    EXPECT_EQ(field->displayedText(), "[草稿]今天");
    // The field shows its text and its placeholder in this same label, so the pointer is used
    // again after the text is cleared.
    const auto* shown = findOf<Label>(field.get(), false);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->attributedText());
    EXPECT_EQ(shown->attributedText()->string(), "[草稿]今天");

    field->setText("");
    EXPECT_FALSE(field->attributedText());
    EXPECT_FALSE(shown->attributedText()) << "the placeholder shows plain";
    EXPECT_EQ(shown->text(), "输入你的观点");
    field->setAttributedText(draft);
    ASSERT_TRUE(typeInto(*field, "!"));
    EXPECT_EQ(field->text(), "[草稿]今天!");
    EXPECT_FALSE(field->attributedText()) << "editing leaves the plain text";
}

} // namespace
