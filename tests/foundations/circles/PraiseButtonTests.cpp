// The praise button of circle posts: both styles' look in both states, the hit animation on the
// clock and the centred placement of the footers.
#include "foundations/circles/LumoCirclesPraiseButton.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>

using namespace kit::testing;

namespace {

// Each test builds its buttons through a factory, puts them into the view of one screen 320 wide
// and compares titles, images and frames with literal or measured values. Layout is settled inside
// put(), so frames read afterwards are final. The running animation is looked up on the icon's
// layer by its key, and advance() moves the test clock past its end. Taps go through the same
// clock: the handler runs only once the loop has been given a turn.
constexpr graphics::Color kPraiseGrey = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kPraiseRed = graphics::Color::rgb(251, 71, 71);

// Icons of one colour each in a resource folder of the test, so that every state's picture can
// be told by name.
const std::map<std::string, graphics::Color> kPraiseIcons = {
    {"details_agree", graphics::Color::rgb(10, 0, 0)},
    {"details_agree_hl", graphics::Color::rgb(20, 0, 0)},
    {"details_reply_agree", graphics::Color::rgb(30, 0, 0)},
    {"details_reply_agree_pre", graphics::Color::rgb(40, 0, 0)},
};

class PraiseButtonTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The icons are registered before any test creates a button, so the pictures set at
        // creation can be matched by name against kPraiseIcons.
        usePictures(kPraiseIcons);
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_, {320, 568});
    }
    // Returns the button it was given, so a factory call can be wrapped directly. The screen's
    // view holds the button from here until removeFromSuperview().
    std::shared_ptr<LumoCirclesPraiseButton> put(std::shared_ptr<LumoCirclesPraiseButton> button)
    {
        screen_->view()->addSubview(button);
        settle();
        return button;
    }
    // Gives null when the icon's layer has no animation under this key. Look it up again after
    // moving the clock, since the animation may have ended by then.
    static const kit::LayerAnimation* hit(const kit::Button& button)
    {
        return button.imageView()->layer().animationForKey("SHOW");
    }

    std::shared_ptr<kit::ViewController> screen_;
};

TEST_F(PraiseButtonTest, BothStylesShowTheirTitlesColoursAndIconsInBothStates)
{
    struct Case {
        unsigned long style;
        bool praised;
        long number;
        std::string title;
        std::string normalImage;
        std::string highlightedImage;
    };
    // Praising swaps the two states: style 1 goes from details_agree with details_agree_hl on
    // touch to the reverse. Style 1 wraps the count, even 0, in "赞 (n)", while style 2 shows the
    // bare digits.
    const std::vector<Case> cases = {
        {1, false, 0, "赞 (0)", "details_agree", "details_agree_hl"},
        {1, true, 8, "赞 (8)", "details_agree_hl", "details_agree"},
        {2, false, 123, "123", "details_reply_agree", "details_reply_agree_pre"},
        {2, true, 7, "7", "details_reply_agree_pre", "details_reply_agree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + (c.praised ? ", praised" : ", not praised"));
        const auto button = put(LumoCirclesPraiseButton::initWithTargetType(c.style, c.praised, c.number));
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleColorForState(kit::ControlStates::Normal), c.praised ? kPraiseRed : kPraiseGrey);
        EXPECT_EQ(button->titleColorForState(kit::ControlStates::Highlighted), c.praised ? kPraiseGrey : kPraiseRed);
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), c.normalImage));
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Highlighted), c.highlightedImage));
        EXPECT_DOUBLE_EQ(button->titleLabel()->font().pointSize(), 12);
        EXPECT_EQ(hit(*button) != nullptr, c.praised) << "a praised button pops once at creation";

        const auto size = button->frame().size;
        if (c.style == 1) {
            // The height adds up from the icon's 46, a gap of 5 and a text line of 12, which is
            // 63.
            EXPECT_EQ(size, (kit::Size{46, 63}));
            EXPECT_EQ(button->imageView()->frame(), (kit::Rect{0, 0, 46, 46}));
            EXPECT_EQ(button->titleLabel()->frame(), (kit::Rect{0, 51, 46, 12}));
        } else {
            // The width depends on the digits, so it is measured with the button's own font size.
            // The extra 16 is the 12 wide icon plus 4, and the icon sits 4 below the top of 20,
            // centred on 10 like the text.
            const auto text = graphics::TextMeasurer::boundingSize(c.title, graphics::Font::system(12), {100, 0});
            EXPECT_DOUBLE_EQ(size.width, text.width + 16);
            EXPECT_DOUBLE_EQ(size.height, 20);
            EXPECT_EQ(button->imageView()->frame(), (kit::Rect{0, 4, 12, 12}));
            EXPECT_DOUBLE_EQ(button->titleLabel()->frame().maxX(), size.width) << "digits at the right edge";
            EXPECT_DOUBLE_EQ(button->titleLabel()->frame().midY(), 10);
        }
        // All cases share one screen, so each button leaves before the next arrives.
        button->removeFromSuperview();
    }
}

TEST_F(PraiseButtonTest, StyleTwoKeepsItsCreationWidthAndOtherStylesStayEmpty)
{
    const auto button = put(LumoCirclesPraiseButton::initWithTargetType(2, false, 5));
    // The width fitted to "5" is kept for comparison: setNumber() rewrites the title to six digits
    // but must not resize the button.
    const double width = button->frame().width();
    button->setNumber(123456);
    EXPECT_EQ(button->currentTitle(), "123456");
    EXPECT_DOUBLE_EQ(button->frame().width(), width);

    // A style other than 1 and 2 draws neither text nor icon, yet still stores the praised state
    // and the number it was given.
    const auto other = put(LumoCirclesPraiseButton::initWithTargetType(3, true, 9));
    EXPECT_EQ(other->currentTitle(), "");
    EXPECT_TRUE(other->currentImage().isNull());
    EXPECT_TRUE(other->isPraised());
    EXPECT_EQ(other->number(), 9);
}

TEST_F(PraiseButtonTest, OnlyACountChangeOfAPraisedButtonPlaysTheHitOnTheClock)
{
    const auto button = put(LumoCirclesPraiseButton::initWithTargetType(1, false, 3));
    EXPECT_EQ(hit(*button), nullptr);
    button->setNumber(4);
    EXPECT_EQ(hit(*button), nullptr) << "not praised";
    button->setIsPraised(true);
    EXPECT_EQ(hit(*button), nullptr) << "the state alone plays nothing";
    EXPECT_EQ(button->currentTitleColor(), kPraiseRed);

    // The count is already 4, so what starts the hit is the setNumber() call on a praised button,
    // not a different value.
    button->setNumber(4);
    const auto* animation = hit(*button);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->kind, kit::LayerAnimation::Kind::Keyframe);
    EXPECT_EQ(animation->keyPath, "transform.scale");
    // The icon starts at a tenth of its size, reaches full size and overshoots to 1.2, over key
    // times running from 0 to 1.
    EXPECT_THAT(animation->values, ::testing::ElementsAre(0.1, 1.0, 1.2));
    EXPECT_EQ(animation->keyTimes.front(), 0);
    EXPECT_EQ(animation->keyTimes.back(), 1);
    EXPECT_EQ(button->currentTitle(), "赞 (4)");

    // The extra 0.01 puts the clock clearly past the end instead of exactly on it.
    advance(animation->totalDuration() + 0.01);
    EXPECT_EQ(hit(*button), nullptr) << "over: the icon is at its own size again";
    EXPECT_EQ(button->imageView()->transform(), kit::Transform());
}

TEST_F(PraiseButtonTest, ShowCentresTheButtonAndReportsTapsFromTheRunLoop)
{
    LumoCirclesPraiseButton* tapped = nullptr;
    int taps = 0;
    // The handler captures both locals by reference, so they are declared before the button that
    // calls it.
    const auto button = LumoCirclesPraiseButtonShow::showPraiseButtonTargetType(
        1, false, 2, 10, 320, [&](LumoCirclesPraiseButton& b) {
            tapped = &b;
            ++taps;
        });
    // Checked before put(), so the placement comes from the factory alone: (320 - 46) / 2 = 137
    // across, and the 10 passed in becomes y.
    EXPECT_EQ(button->frame(), (kit::Rect{137, 10, 46, 63}));
    put(button);

    button->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 0) << "delivered later on the main loop";
    // Advancing by 0 gives the loop a turn without moving the time.
    advance(0);
    EXPECT_EQ(taps, 1);
    // Comparing addresses shows that the handler receives this very button.
    EXPECT_EQ(tapped, button.get());
    ASSERT_TRUE(tap(*button));
    advance(0);
    EXPECT_EQ(taps, 2);
}

} // namespace
