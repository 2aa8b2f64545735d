// The focus: one first responder per window, the editing state of text inputs that follows it,
// and focus changes asked for from inside the news of another change (a delegate call, a
// keyboard or text notice, an action), which run after that change, in order. A field that was
// left can always be focused again.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

// Where a test's hook runs: once, at the first news of that kind.
enum class FocusSource { ShouldBegin, DidBegin, BeginAction, BeginNotice, KeyboardWillShow, TextChange };

// Delegate of the field that also carries a test's hook. The fixture's observers and its control
// action call fire too, so the one hook can be placed at six different moments of a focus change.
class FocusFieldRecorder : public TextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(TextField&) override
    {
        // The hook runs before the answer is given, so a focus change it asks for comes while the
        // field's own beginning is still undecided.
        fire(FocusSource::ShouldBegin);
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override
    {
        log->push_back("field+");
        fire(FocusSource::DidBegin);
    }
    bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log->push_back("field-"); }

    // Runs the hook if this is the chosen moment; news of another kind leaves it in place.
    // std::exchange empties the hook before calling it, so news raised by the hook itself cannot
    // run it again. With KeyboardWillShow, moving the focus to the text view posts a second
    // "show", which finds no hook.
    void fire(FocusSource source)
    {
        if (hook && source == at)
            std::exchange(hook, {})();
    }

    // Not owned. SetUp points it at the fixture's log, and this must be done before an input
    // begins editing, because the callbacks write through it unchecked.
    std::vector<std::string>* log = nullptr;
    FocusSource at = FocusSource::DidBegin;
    std::function<void()> hook;
    // Read at the moment the field asks, so a test can turn the answers between two steps.
    bool allowBegin = true;
    bool allowEnd = true;
};

// Writes into the same log as the field's recorder, so that one list shows the order of news
// across both inputs.
class FocusViewRecorder : public TextViewDelegate {
public:
    bool textViewShouldBeginEditing(TextView&) override { return allowBegin; }
    void textViewDidBeginEditing(TextView&) override { log->push_back("view+"); }
    void textViewDidEndEditing(TextView&) override { log->push_back("view-"); }

    std::vector<std::string>* log = nullptr;
    bool allowBegin = true;
};

class FocusTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root_ = std::make_shared<ViewController>();
        show(root_, {320, 568});
        panel_ = std::make_shared<View>(Rect{0, 60, 320, 200});
        field_ = std::make_shared<TextField>(Rect{10, 10, 300, 30});
        textView_ = std::make_shared<TextView>(Rect{10, 60, 300, 80});
        panel_->addSubview(field_);
        panel_->addSubview(textView_);
        root_->view()->addSubview(panel_);
        fieldDelegate_->log = &log_;
        viewDelegate_->log = &log_;
        field_->setDelegate(fieldDelegate_);
        textView_->setDelegate(viewDelegate_);

        auto& center = foundation::NotificationCenter::defaultCenter();
        // The last argument is the owner under which TearDown removes the observer. "show" is
        // logged before the hook fires and so stands ahead of whatever the hook sets off.
        center.addObserver(Keyboard::WillShowNotification, [this](const foundation::Notification&) {
            log_.push_back("show");
            fieldDelegate_->fire(FocusSource::KeyboardWillShow);
        }, {}, this);
        center.addObserver(Keyboard::WillHideNotification, [this](const foundation::Notification&) { log_.push_back("hide"); }, {}, this);
        // This observer, the text-change one and the action fire the hook without logging, which
        // keeps the expected lists the same whichever source a test picks.
        center.addObserver(TextField::TextDidBeginEditingNotification,
            [this](const foundation::Notification&) { fieldDelegate_->fire(FocusSource::BeginNotice); }, {}, this);
        center.addObserver(TextField::TextDidChangeNotification,
            [this](const foundation::Notification&) { fieldDelegate_->fire(FocusSource::TextChange); }, {}, this);
        field_->addAction(ControlEvent::EditingDidBegin, [this](Control&) { fieldDelegate_->fire(FocusSource::BeginAction); }, this);
        settle();
    }
    void TearDown() override
    {
        // The center is shared by the whole process and the observers capture this fixture. Left
        // in place, they would call into a destroyed object at the next test's news.
        foundation::NotificationCenter::defaultCenter().removeObservers(this);
        KitTest::TearDown();
    }

    // Who holds the focus, as the window and both inputs tell it.
    void expectFocusOn(const View* holder)
    {
        // With nullptr neither input matches the holder, so both must say they are not editing and
        // the keyboard must be down.
        EXPECT_EQ(window_->firstResponder(), holder);
        EXPECT_EQ(field_->isEditing(), holder == field_.get());
        EXPECT_EQ(textView_->isEditing(), holder == textView_.get());
        EXPECT_EQ(Keyboard::shared().isVisible(), holder != nullptr);
    }

    std::shared_ptr<ViewController> root_;
    std::shared_ptr<View> panel_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<TextView> textView_;
    std::shared_ptr<FocusFieldRecorder> fieldDelegate_ = std::make_shared<FocusFieldRecorder>();
    std::shared_ptr<FocusViewRecorder> viewDelegate_ = std::make_shared<FocusViewRecorder>();
    std::vector<std::string> log_;
};

// The composer's way: the field that was tapped hands the focus on to a text view from inside
// the news of its own beginning; cancelling ends all editing; the field then opens again.
TEST_F(FocusTest, TheFocusHandedOnFromInsideANoticeMovesAfterItAndTheFieldOpensAgain)
{
    struct Case {
        const char* name;
        FocusSource source;
    };
    const Case cases[] = {
        {"should-begin delegate call", FocusSource::ShouldBegin},
        {"did-begin delegate call", FocusSource::DidBegin},
        {"editing-did-begin action", FocusSource::BeginAction},
        {"text-did-begin notice", FocusSource::BeginNotice},
        {"keyboard will-show notice", FocusSource::KeyboardWillShow},
        {"text-did-change notice", FocusSource::TextChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the second half of the round before wrote.
        log_.clear();
        fieldDelegate_->at = c.source;
        // Asked from inside news, the call answers true although the move is still to come.
        fieldDelegate_->hook = [this] { EXPECT_TRUE(textView_->becomeFirstResponder()); };
        ASSERT_TRUE(tap(*field_));
        // A tap alone changes no text, so this source needs a typed character to reach its hook.
        // The field's beginning is then long over, yet the list below is the same.
        if (c.source == FocusSource::TextChange)
            ASSERT_TRUE(type("a"));
        settle();
        expectFocusOn(textView_.get());
        // The field begins completely, then ends, then the text view begins. No "hide" stands
        // between them, since the focus passes straight from one input to the other.
        EXPECT_THAT(log_, ElementsAre("show", "field+", "field-", "show", "view+"));

        // Asked of the panel, which holds both inputs, and not of the text view itself.
        EXPECT_TRUE(panel_->endEditing(false));
        settle();
        expectFocusOn(nullptr);

        // Removes the news of the text view's end. The hook is spent by now, so this tap must
        // leave the focus in the field.
        log_.clear();
        ASSERT_TRUE(tap(*field_));
        settle();
        expectFocusOn(field_.get());
        EXPECT_THAT(log_, ElementsAre("show", "field+"));
        ASSERT_TRUE(field_->resignFirstResponder());
        // Takes out the "a" typed in the text-change case.
        field_->setText("");
        settle();
        expectFocusOn(nullptr);
    }
}

TEST_F(FocusTest, AFieldThatGivesUpTheFocusAsItTakesItEndsAfterItsBeginningAndOpensAgain)
{
    // The second round would fail if giving up the focus during the beginning left the field half
    // focused.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        log_.clear();
        fieldDelegate_->at = FocusSource::DidBegin;
        fieldDelegate_->hook = [this] { EXPECT_TRUE(field_->resignFirstResponder()); };
        ASSERT_TRUE(tap(*field_));
        settle();
        expectFocusOn(nullptr);
        // "field+" is logged before the hook asks to resign, and "field-" follows once the
        // beginning has been told.
        EXPECT_THAT(log_, ElementsAre("show", "field+", "field-", "hide"));
    }
}

TEST_F(FocusTest, ARefusalKeepsTheFocusWhereItIs)
{
    ASSERT_TRUE(tap(*field_));
    fieldDelegate_->allowEnd = false;
    // Handing the focus on and simply giving it up both depend on the field's consent to end.
    EXPECT_FALSE(textView_->becomeFirstResponder());
    EXPECT_FALSE(field_->resignFirstResponder());
    expectFocusOn(field_.get());

    fieldDelegate_->allowEnd = true;
    viewDelegate_->allowBegin = false;
    // The tap itself succeeds although the text view declines to begin, so the focus has to be
    // checked apart from it. The field would now agree to end, which leaves the text view's
    // refusal as the sole obstacle.
    ASSERT_TRUE(tap(*textView_));
    expectFocusOn(field_.get());

    // Asked for from inside a notice, a refused change is dropped when its turn comes.
    viewDelegate_->allowBegin = true;
    // Must come while the field still consents to end; the refusal is switched on right after.
    ASSERT_TRUE(field_->resignFirstResponder());
    fieldDelegate_->allowEnd = false;
    fieldDelegate_->at = FocusSource::DidBegin;
    fieldDelegate_->hook = [this] { EXPECT_TRUE(textView_->becomeFirstResponder()) << "waits its turn"; };
    ASSERT_TRUE(tap(*field_));
    expectFocusOn(field_.get());
}

// A view that hides or leaves the window inside a notice holds no focus from that moment; the
// news of its end follows the news it was telling.
TEST_F(FocusTest, AFieldThatHidesOrLeavesDuringItsBeginningLosesTheFocusAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(View&)> takeAway;
    };
    const Case cases[] = {
        {"hidden", [](View& panel) { panel.setHidden(true); }},
        {"removed", [](View& panel) { panel.removeFromSuperview(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        fieldDelegate_->at = FocusSource::KeyboardWillShow;
        fieldDelegate_->hook = [this, &c] {
            // Takes away the panel, not the field, so the loss of focus has to reach an input
            // inside it.
            c.takeAway(*panel_);
            // Checked inside the hook, because the window must drop the focus at once while the
            // news of the end still waits: the log below has "field+" after this moment.
            EXPECT_EQ(window_->firstResponder(), nullptr);
            EXPECT_FALSE(field_->isEditing());
        };
        ASSERT_TRUE(tap(*field_));
        settle();
        expectFocusOn(nullptr);
        EXPECT_THAT(log_, ElementsAre("show", "field+", "field-", "hide"));

        // Unhiding undoes the first case and adding the panel again undoes the second.
        panel_->setHidden(false);
        root_->view()->addSubview(panel_);
        ASSERT_TRUE(tap(*field_));
        expectFocusOn(field_.get());
        ASSERT_TRUE(field_->resignFirstResponder());
    }
}

// The keyboard's return key names what the focused input does with it, and changes with the focus.
TEST_F(FocusTest, TheReturnKeyNamesWhatTheFocusedInputDoes)
{
    struct Case {
        const char* name;
        ReturnKeyType type;
        bool onField;
        const char* label;
    };
    const Case cases[] = {
        {"a search field", ReturnKeyType::Search, true, "搜索"},
        {"a field that is done", ReturnKeyType::Done, true, "完成"},
        {"a text view", ReturnKeyType::Default, false, "换行"},
        {"a text view that sends", ReturnKeyType::Send, false, "发送"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input not under test goes back to Default, so a label left from an earlier case
        // cannot be mistaken for the right one.
        field_->setReturnKeyType(c.onField ? c.type : ReturnKeyType::Default);
        textView_->setReturnKeyType(c.onField ? ReturnKeyType::Default : c.type);
        // TextField and TextView are unrelated types to the conditional operator, so both arms are
        // cast to their common View.
        View& input = c.onField ? static_cast<View&>(*field_) : static_cast<View&>(*textView_);
        View& other = c.onField ? static_cast<View&>(*textView_) : static_cast<View&>(*field_);
        // Focusing the other input first brings the keyboard up with that input's label, so the
        // check covers the change of label and not just its first setting.
        ASSERT_TRUE(tap(other));
        ASSERT_TRUE(tap(input));
        settle();
        EXPECT_EQ(Keyboard::shared().returnKeyLabel(), c.label);
        ASSERT_TRUE(input.resignFirstResponder());
        settle();
    }
}

} // namespace
