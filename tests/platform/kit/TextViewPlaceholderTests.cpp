// The placeholder of the multi-line text view: shown only while the text is empty and a
// placeholder is set, at the text's place, in its own colour, following typing and the font.
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextView.h"

// gmock before the using-directives: in a unity build a later file of the batch includes it, and
// kit::testing would make its `testing` ambiguous.
#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;

namespace {

class PlaceholderScreen : public ViewController {
public:
    void viewDidLoad() override
    {
        textView = std::make_shared<TextView>(Rect{10, 80, 300, 100});
        view()->addSubview(textView);
    }
    std::shared_ptr<TextView> textView;
};

class TextViewPlaceholderTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen_ = std::make_shared<PlaceholderScreen>();
        show(screen_);
    }

    // The label that shows the placeholder text, when it shows.
    Label* shownPlaceholder(const std::string& text)
    {
        return dynamic_cast<Label*>(findText(text, screen_->textView.get()));
    }

    std::shared_ptr<PlaceholderScreen> screen_;
};

TEST_F(TextViewPlaceholderTest, ShowsOnlyWhileTheTextIsEmpty)
{
    TextView& textView = *screen_->textView;
    EXPECT_FALSE(textView.isShowingPlaceholder()) << "no placeholder set";
    textView.setPlaceholder("写点什么");
    ASSERT_TRUE(textView.isShowingPlaceholder());
    ASSERT_NE(shownPlaceholder("写点什么"), nullptr);
    EXPECT_EQ(textView.text(), "") << "the placeholder is not the text";
    EXPECT_EQ(textView.displayedText(), "");

    ASSERT_TRUE(typeInto(textView, "好"));
    EXPECT_FALSE(textView.isShowingPlaceholder());
    EXPECT_EQ(shownPlaceholder("写点什么"), nullptr);
    ASSERT_TRUE(deleteBackward());
    EXPECT_TRUE(textView.isShowingPlaceholder()) << "back when the text is cleared";

    textView.setText("已有内容");
    textView.setPlaceholder("另一个提示");
    EXPECT_FALSE(textView.isShowingPlaceholder()) << "set over existing text: hidden until cleared";
    textView.setText("");
    EXPECT_NE(shownPlaceholder("另一个提示"), nullptr);
    textView.setPlaceholder("");
    EXPECT_FALSE(textView.isShowingPlaceholder()) << "an empty placeholder shows nothing";
}

TEST_F(TextViewPlaceholderTest, SitsWhereTheTextStartsInItsOwnLook)
{
    TextView& textView = *screen_->textView;
    textView.setFont(graphics::Font::system(15));
    textView.setPlaceholder("请输入");
    settle();
    Label* label = shownPlaceholder("请输入");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame().origin, (Point{textView.textContainerInset().left, textView.textContainerInset().top}));
    EXPECT_DOUBLE_EQ(label->frame().width(), 300 - textView.textContainerInset().left - textView.textContainerInset().right);
    EXPECT_EQ(label->font(), graphics::Font::system(15)) << "the text's font";
    EXPECT_EQ(label->textColor(), Color::white(0.7));
    textView.setPlaceholderColor(Color::rgb(153, 153, 153));
    EXPECT_EQ(label->textColor(), Color::rgb(153, 153, 153));
    textView.setFont(graphics::Font::system(18));
    EXPECT_EQ(label->font(), graphics::Font::system(18)) << "follows a later font";

    // A tap on the placeholder reaches the text view and starts editing.
    ASSERT_TRUE(tap(*label));
    EXPECT_TRUE(textView.isEditing());
}

} // namespace
