// The praise button of courses, comments and materials: one praise per user, the answer of the
// owner's request, the two layouts and the titles of the praise and reward formats.
#include "foundations/comment/LumoPraiseButton.h"

#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <string>

using namespace kit::testing;
using foundation::Json;

namespace {

// The tests play the owner of a praise button: they tap it, count the calls to its click method,
// and feed it the success or failure that a request would bring. The fixture gives each icon its
// own colour so that the picture on show can be recognised, and puts buttons on a real screen so
// that taps and layout behave as in use. A button takes no further taps between a tap and its
// answer, so a test must deliver one before tapping again. The rest covers the two layouts,
// unknown target types and subclassing.
const std::map<std::string, graphics::Color> kPraiseIcons = {
    {"details_agree", graphics::Color::rgb(10, 0, 0)},
    {"details_agree_hl", graphics::Color::rgb(20, 0, 0)},
    {"details_agree_pre", graphics::Color::rgb(30, 0, 0)},
    {"details_reply_agree", graphics::Color::rgb(40, 0, 0)},
    {"details_reply_agree_pre", graphics::Color::rgb(50, 0, 0)},
};

// What one target type must show before and after a praise, plus the message for a second try.
struct TargetCase {
    unsigned long type;
    const char* plainImage;
    const char* praisedImage;
    const char* praisedTitle; // after a praise from 4 to 12
    const char* alreadyPraised;
};

// Types 1 and 3 differ only in the message; type 2 has icons of its own and shows the bare count
// without the reward wording.
const TargetCase kTargets[] = {
    {1, "details_agree", "details_agree_hl", "打赏 (12)", "你已点赞过此课程"},
    {2, "details_reply_agree", "details_reply_agree_pre", "12", "你已点赞过此评论"},
    {3, "details_agree", "details_agree_hl", "打赏 (12)", "你已点赞过此资料"},
};

class PraiseButtonTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Registered before any button is made, since a button picks its icon when it is built.
        usePictures(kPraiseIcons);
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_, {375, 667});
    }
    // Builds a button at its own size and wires both callbacks to the fixture's records. Those
    // records are not reset here, so a test that loops clears what it wants to count afresh.
    std::shared_ptr<LumoPraiseButton> put(unsigned long type, bool praised, long number)
    {
        auto button = LumoPraiseButton::make(type, praised, number);
        button->setFrame({20, 100, button->frame().width(), button->frame().height()});
        button->clickMethod = [this](LumoPraiseButton&) { ++clicks_; };
        button->praiseComplete = [this](long count) { completed_.push_back(count); };
        screen_->view()->addSubview(button);
        settle();
        return button;
    }
    static bool hitPlays(const LumoPraiseButton& button)
    {
        // The success animation is recognised by its key on the icon's layer; no animation under
        // that key means it is not playing.
        return button.imageView()->layer().animationForKey("SHOW") != nullptr;
    }

    std::shared_ptr<kit::ViewController> screen_;
    int clicks_ = 0;
    // Counts handed to praiseComplete, in order.
    std::vector<long> completed_;
};

TEST_F(PraiseButtonTest, ATapWaitsForTheAnswerAndSuccessShowsThePraise)
{
    for (const auto& target : kTargets) {
        SCOPED_TRACE("target type " + std::to_string(target.type));
        clicks_ = 0;
        completed_.clear();
        auto button = put(target.type, false, 4);
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), target.plainImage));
        ASSERT_TRUE(tap(*button));
        EXPECT_EQ(clicks_, 1);
        EXPECT_FALSE(button->isUserInteractionEnabled());
        // The result is ignored because a button with interaction off need not take the tap; only
        // the click count matters.
        tap(*button);
        EXPECT_EQ(clicks_, 1) << "a second tap during the request does nothing";
        EXPECT_FALSE(hitPlays(*button));

        button->praiseSuccessWithJson(Json{{"flag", true}, {"result", 12}});
        EXPECT_TRUE(button->isUserInteractionEnabled());
        EXPECT_TRUE(button->isPraised());
        // The server's count wins: 4 becomes 12, not 5.
        EXPECT_EQ(button->number(), 12);
        EXPECT_EQ(button->currentTitle(), target.praisedTitle);
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), target.praisedImage));
        EXPECT_TRUE(hitPlays(*button));
        EXPECT_EQ(completed_, std::vector<long>{12});

        // A praised button still accepts the tap, but answers it with a message instead of calling
        // the click method.
        ASSERT_TRUE(tap(*button));
        EXPECT_EQ(clicks_, 1) << "a praised button sends nothing";
        EXPECT_THAT(overlayTexts(), testing::Contains(std::string(target.alreadyPraised)));
        button->removeFromSuperview();
        // Lets this round's message fade, so it neither covers the next button nor shows up among
        // its texts.
        advance(3);
    }
}

TEST_F(PraiseButtonTest, AnAnswerWithoutAPositiveCountAddsOne)
{
    // Zero, negative, absent and a null document all count as no usable result, so the button
    // falls back on its own number: 7 + 1 = 8.
    const Json answers[] = {Json{{"result", 0}}, Json{{"result", -3}}, Json{{"flag", true}}, Json(nullptr)};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.dump());
        completed_.clear();
        auto button = put(LumoPraiseButton::Comment, false, 7);
        tap(*button);
        button->praiseSuccessWithJson(answer);
        EXPECT_EQ(button->number(), 8);
        EXPECT_EQ(button->currentTitle(), "8");
        EXPECT_EQ(completed_, std::vector<long>{8});
    }
}

TEST_F(PraiseButtonTest, AFailureOnlyLetsTheUserTryAgain)
{
    for (const auto& target : kTargets) {
        SCOPED_TRACE("target type " + std::to_string(target.type));
        clicks_ = 0;
        auto button = put(target.type, false, 4);
        // Taken before the tap, so the comparison holds for each target's own title format.
        const auto title = button->currentTitle();
        tap(*button);
        button->praiseFailureWithError(net::Error{});
        EXPECT_TRUE(button->isUserInteractionEnabled());
        EXPECT_FALSE(button->isPraised());
        EXPECT_EQ(button->currentTitle(), title);
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), target.plainImage));
        EXPECT_TRUE(overlayTexts().empty()) << "the button shows no message of its own";
        tap(*button);
        EXPECT_EQ(clicks_, 2);
        // Never cleared in this loop, so one stray completion in any round fails the rest as well.
        EXPECT_TRUE(completed_.empty());
    }
}

TEST_F(PraiseButtonTest, TheCommentLayoutKeepsItsFirstWidth)
{
    auto button = put(LumoPraiseButton::Comment, false, 9);
    const auto font = graphics::Font::system(15);
    const double countWidth = UILabelResize::measuredSize("9", 100, font).width;
    // Icon 22, gap 3, the count, and 10 of margin on each side. A count 9 wide would give 54: the
    // title from 10 to 19, and the icon from 22 to 44.
    EXPECT_DOUBLE_EQ(button->frame().width(), 22 + 3 + countWidth + 20);
    EXPECT_DOUBLE_EQ(button->frame().height(), 44);
    EXPECT_EQ(button->imageView()->frame(), (kit::Rect{button->frame().width() - 32, 12, 22, 22}));
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().x(), 10);

    tap(*button);
    button->praiseSuccessWithJson(Json{{"result", 123456}});
    settle();
    // The width stays as measured for "9", although the title's own size is measured again for the
    // longer number.
    EXPECT_DOUBLE_EQ(button->frame().width(), 22 + 3 + countWidth + 20);
    EXPECT_EQ(button->titleLabelSize(), UILabelResize::measuredSize("123456", 100, font));
    EXPECT_EQ(button->currentTitle(), "123456");
}

TEST_F(PraiseButtonTest, AWideItemTitleWidensTheButtonAndCentresTheIcon)
{
    auto button = put(LumoPraiseButton::Course, false, 3);
    EXPECT_DOUBLE_EQ(button->frame().width(), 48) << "\"打赏 (3)\" fits";
    button->setDiscussDetailButtonType(1);
    EXPECT_EQ(button->currentTitle(), "赞 (3)");

    button->setNumber(1234567);
    // Measured the way the button is expected to do it, in a 12 point font with a limit of 500, so
    // the check does not depend on the font's actual metrics.
    const double wide = UILabelResize::measuredSize("赞 (1234567)", 500, graphics::Font::system(12)).width;
    ASSERT_GT(wide, 48);
    EXPECT_DOUBLE_EQ(button->frame().width(), wide);
    EXPECT_DOUBLE_EQ(button->titleLabelRect().width(), wide);
    // The icon keeps its 48 and the extra width is split evenly: a button 70 wide would place it
    // at x 11.
    EXPECT_DOUBLE_EQ(button->imageRect().x(), (wide - 48) / 2);
    EXPECT_DOUBLE_EQ(button->imageRect().width(), 48);

    button->setNumber(1);
    EXPECT_DOUBLE_EQ(button->frame().width(), wide) << "a narrower title changes nothing";

    // Going back to 0 leaves the old title standing until another setter rebuilds it, as
    // setStrReward does next, with its text in place of the count.
    button->setDiscussDetailButtonType(0);
    EXPECT_EQ(button->currentTitle(), "赞 (1)") << "only type 1 retitles at once";
    button->setStrReward("已打赏");
    EXPECT_EQ(button->currentTitle(), "打赏 (已打赏)");
}

TEST_F(PraiseButtonTest, OtherTargetsShowNothingAndSayNothing)
{
    // Type 7 is none of the known targets. It is made praised on purpose: even then a tap must
    // bring no message.
    auto button = put(7, true, 5);
    EXPECT_EQ(button->currentTitle(), "");
    EXPECT_TRUE(button->currentImage().isNull());
    EXPECT_TRUE(button->imageView()->frame().isEmpty());
    tap(*button);
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(overlayTexts().empty());
}

// A reward button as the coin feature makes it: its overrides run from the initializer and the
// success path.
class RewardLikeButton : public LumoPraiseButton {
public:
    // The base runs first, then the reward state follows the praise state, so the two agree after
    // every call.
    void setIsPraised(bool isPraised) override
    {
        LumoPraiseButton::setIsPraised(isPraised);
        setIsReward(isPraised);
        ++stateSets;
    }
    // Set during construction, so a count of 1 after make means the override ran once the object
    // was complete.
    int stateSets = 0;
};

TEST_F(PraiseButtonTest, SubclassOverridesRunFromTheInitializer)
{
    // A virtual call from a base constructor would not reach the override, so the initial state
    // has to be applied after construction for this count to be 1.
    auto button = LumoPraiseButton::make<RewardLikeButton>(LumoPraiseButton::Course, true, 2);
    EXPECT_EQ(button->stateSets, 1);
    EXPECT_TRUE(button->isReward());
    button->praiseSuccessWithJson(Json{{"result", 3}});
    // Success goes through the same setter exactly once more.
    EXPECT_EQ(button->stateSets, 2);
}

} // namespace
