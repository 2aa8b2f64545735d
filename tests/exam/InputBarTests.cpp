// The exam input bar: its parts, following the keyboard with one dimming view, submitting
// (empty text too) and the hint.
#include "foundations/exam/questions/LumoExamInputView.h"

#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

class InputBarScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// Keeps each submitted text in call order, so a test can check how often the delegate was called
// as well as what it was given.
class InputBarDelegate : public LumoExamInputViewDelegate {
public:
    void examInputView(LumoExamInputView&, const std::string& content) override { contents.push_back(content); }
    std::vector<std::string> contents;
};

// The fixture keeps one bar at the bottom of a plain screen. No real keyboard takes part: a test
// reports a height through keyboard(), then reads the bar's frame, its scene and the number of
// dimming views.
class InputBarTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen_ = std::make_shared<InputBarScreen>();
        show(screen_, {375, 667});
        // The 100 by 100 asked for here is not kept: a new bar measures 375 by 170. The frame set
        // below therefore takes its size from the bar.
        bar_ = LumoExamInputView::initWithSize({100, 100});
        bar_->setDelegate(delegate_);
        // Subtracting the resting height of 170 puts the bar's lower edge on the screen's lower
        // edge. The screen must be shown first, because hostHeight() reads its bounds.
        bar_->setFrame({{0, hostHeight() - 170}, bar_->frame().size});
        screen_->view()->addSubview(bar_);
        settle();
    }

    double hostHeight() const { return screen_->view()->bounds().height(); }
    std::size_t maskCount() const
    {
        Query query;
        query.tag = LumoExamInputView::kMaskViewTag;
        // Counts hidden views too, so a dimming view that was only hidden, not removed, would
        // still be found.
        query.visibleOnly = false;
        return findAll(query, screen_->view().get()).size();
    }
    // Reports the keyboard as the host would and lets the animation finish.
    void keyboard(double height)
    {
        bool completed = false;
        bar_->resetInputViewWithKeyboardHeight(height, 0.25, [&completed] { completed = true; });
        // 0.3 is longer than the 0.25 animation, so the completion is due before the check. It
        // writes to a local by reference and so must run before this method returns.
        advance(0.3);
        settle();
        EXPECT_TRUE(completed);
    }

    std::shared_ptr<InputBarScreen> screen_;
    std::shared_ptr<LumoExamInputView> bar_;
    std::shared_ptr<InputBarDelegate> delegate_ = std::make_shared<InputBarDelegate>();
};

TEST_F(InputBarTest, PartsOfANewBar)
{
    EXPECT_EQ(bar_->frame().size, (kit::Size{375, 170}));
    EXPECT_EQ(bar_->scene(), LumoExamInputView::kEditing);
    EXPECT_EQ(bar_->inputView()->frame(), (kit::Rect{0, 0, 375, 170}));
    EXPECT_EQ(bar_->inputView()->backgroundColor(), graphics::Color::rgb(250, 250, 250));
    // Margins of 10 on both sides leave 375 - 2 * 10 = 355 for the field, which ends at y = 124.
    EXPECT_EQ(bar_->textView()->frame(), (kit::Rect{10, 10, 355, 114}));
    EXPECT_EQ(bar_->textView()->font(), graphics::Font::system(15));
    EXPECT_EQ(bar_->placeholderLabel()->frame(), (kit::Rect{5, 8, 355, 15}));
    // Insets of 20 from the right and 8 from the bottom give x = 295 and y = 132, which is 8 below
    // the text field.
    EXPECT_EQ(bar_->sendButton()->frame(), (kit::Rect{375 - 20 - 60, 170 - 8 - 30, 60, 30}));
    EXPECT_EQ(bar_->sendButton()->currentTitle(), "提交");
    EXPECT_EQ(bar_->sendButton()->backgroundColor(), graphics::Color::rgb(27, 139, 223));
    bar_->setButtonTitle("发送");
    EXPECT_EQ(bar_->sendButton()->currentTitle(), "发送");
}

TEST_F(InputBarTest, KeyboardShownRaisesTheBarOverOneDimmingView)
{
    keyboard(216);
    // The bar grows by the keyboard's height, 170 + 216 = 386, while its lower edge stays where it
    // was.
    EXPECT_DOUBLE_EQ(bar_->frame().height(), 386);
    EXPECT_DOUBLE_EQ(bar_->frame().maxY(), hostHeight());
    ASSERT_EQ(maskCount(), 1u);
    auto* mask = screen_->view()->viewWithTag(LumoExamInputView::kMaskViewTag);
    const auto& siblings = screen_->view()->subviews();
    const auto barAt = std::find(siblings.begin(), siblings.end(), bar_);
    // Taking std::prev of begin() would be undefined, so the test has to stop here if nothing lies
    // beneath the bar.
    ASSERT_NE(barAt, siblings.begin());
    EXPECT_EQ(std::prev(barAt)->get(), mask) << "directly below the bar";
    EXPECT_EQ(mask->backgroundColor(), graphics::Color::black().withAlpha(0.5));
    EXPECT_TRUE(bar_->textView()->isEditing()) << "editing: the field takes the keyboard";

    keyboard(216);
    EXPECT_EQ(maskCount(), 1u) << "a second show reuses the dimming view";
    // The count alone would also pass if the view were removed and made anew; comparing pointers
    // checks that it is the same one.
    EXPECT_EQ(screen_->view()->viewWithTag(LumoExamInputView::kMaskViewTag), mask);

    keyboard(0);
    EXPECT_DOUBLE_EQ(bar_->frame().height(), 170) << "still editing: keeps its height";
    EXPECT_DOUBLE_EQ(bar_->frame().y(), hostHeight()) << "below the visible area";
    EXPECT_EQ(maskCount(), 0u);
}

TEST_F(InputBarTest, EmptySubmitStillReachesTheDelegateAndCollapses)
{
    keyboard(216);
    ASSERT_TRUE(tap(*bar_->sendButton()));
    settle();
    EXPECT_THAT(delegate_->contents, ElementsAre(""));
    EXPECT_EQ(bar_->scene(), LumoExamInputView::kFinished);
    EXPECT_FALSE(bar_->textView()->isEditing());
    // Once submitted, the scene is kFinished, so hiding the keyboard shrinks the bar to 0 instead
    // of leaving it at 170 as in kEditing.
    keyboard(0);
    EXPECT_DOUBLE_EQ(bar_->frame().height(), 0);
    EXPECT_EQ(maskCount(), 0u);

    // Typed text goes as it stands.
    keyboard(216);
    EXPECT_EQ(bar_->scene(), LumoExamInputView::kEditing) << "a keyboard appearing starts editing again";
    // type() names no view; it relies on the field having taken the focus when the keyboard was
    // reported.
    ASSERT_TRUE(type("我的观点"));
    ASSERT_TRUE(tap(*bar_->sendButton()));
    EXPECT_THAT(delegate_->contents, ElementsAre("", "我的观点"));
}

TEST_F(InputBarTest, KeepHeightSceneIgnoresTheKeyboardsHeight)
{
    // Must be set before the keyboard is reported, since a new bar is in kEditing and would grow
    // to 386. Unlike kFinished, this scene outlasts a keyboard appearing.
    bar_->setScene(LumoExamInputView::kKeepHeight);
    keyboard(216);
    EXPECT_EQ(bar_->scene(), LumoExamInputView::kKeepHeight);
    EXPECT_DOUBLE_EQ(bar_->frame().height(), 170);
    EXPECT_DOUBLE_EQ(bar_->frame().maxY(), hostHeight());
    EXPECT_FALSE(bar_->textView()->isEditing());
    EXPECT_EQ(maskCount(), 1u);

    ASSERT_TRUE(tap(*bar_->textView()));
    EXPECT_EQ(bar_->scene(), LumoExamInputView::kEditing) << "a tap into the field starts editing";
}

TEST_F(InputBarTest, HintShowsOnlyWhileTheFieldIsEmpty)
{
    bar_->setPlaceholderString("请输入你的观点...");
    EXPECT_EQ(bar_->placeholderLabel()->text(), "请输入你的观点...");
    // The hint is blanked in the label while the bar remembers the string, which is why it can
    // return after the deletion.
    ASSERT_TRUE(typeInto(*bar_->textView(), "好"));
    EXPECT_EQ(bar_->placeholderLabel()->text(), "");
    ASSERT_TRUE(deleteBackward());
    EXPECT_EQ(bar_->placeholderLabel()->text(), "请输入你的观点...");

    ASSERT_TRUE(type("已有"));
    bar_->setPlaceholderString("新的提示");
    EXPECT_EQ(bar_->placeholderLabel()->text(), "") << "set over text: nothing until cleared";
    // Deletion counts characters, not bytes: two steps empty the field of its two characters.
    ASSERT_TRUE(deleteBackward(2));
    EXPECT_EQ(bar_->placeholderLabel()->text(), "新的提示");
}

} // namespace
