// Text committed by an input method into a text field: it goes in although the delegate refuses
// every typed change, and is then reported as typing is (editing-changed, the text-did-change
// notification), so that watchers of the text can still correct it.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Refuses every change it is asked about and remembers the replacements.
class RefusingDelegate : public TextFieldDelegate {
public:
    bool textFieldShouldChangeCharacters(TextField&, graphics::Range, const std::string& replacement) override
    {
        asked.push_back(replacement);
        return false;
    }
    std::vector<std::string> asked;
};

class MarkedTextTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root_ = std::make_shared<ViewController>();
        show(root_, {320, 568});
        field_ = std::make_shared<TextField>(Rect{10, 80, 300, 30});
        field_->setDelegate(delegate_);
        root_->view()->addSubview(field_);
        field_->addAction(ControlEvent::EditingChanged, [this](Control&) { changes_.push_back(field_->text()); });
        foundation::NotificationCenter::defaultCenter().addObserver(
            TextField::TextDidChangeNotification,
            [this](const foundation::Notification&) { notified_.push_back(field_->text()); }, field_);
        settle();
    }

    std::shared_ptr<ViewController> root_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<RefusingDelegate> delegate_ = std::make_shared<RefusingDelegate>();
    std::vector<std::string> changes_;
    std::vector<std::string> notified_;
};

TEST_F(MarkedTextTest, CommitSkipsTheEditCheckAndIsReportedLikeTyping)
{
    ASSERT_TRUE(typeInto(*field_, "1"));
    EXPECT_EQ(field_->text(), "") << "typing asks the delegate, which refuses";
    EXPECT_THAT(delegate_->asked, ElementsAre("1"));

    ASSERT_TRUE(commitMarkedText("元"));
    EXPECT_EQ(field_->text(), "元");
    EXPECT_THAT(delegate_->asked, ElementsAre("1")) << "a commit is not asked about";
    EXPECT_THAT(changes_, ElementsAre("元"));
    EXPECT_THAT(notified_, ElementsAre("元"));

    ASSERT_TRUE(commitMarkedText("钱"));
    EXPECT_EQ(field_->text(), "元钱") << "a commit goes in at the end, where the caret is";
    EXPECT_THAT(notified_, ElementsAre("元", "元钱"));
}

TEST_F(MarkedTextTest, NothingToCommitOrNoFocusChangesNothing)
{
    EXPECT_FALSE(commitMarkedText("元")) << "no field has the focus";
    ASSERT_TRUE(typeInto(*field_, ""));
    ASSERT_TRUE(commitMarkedText(""));
    EXPECT_EQ(field_->text(), "");
    EXPECT_THAT(changes_, IsEmpty());
    EXPECT_THAT(notified_, IsEmpty());
}

} // namespace
