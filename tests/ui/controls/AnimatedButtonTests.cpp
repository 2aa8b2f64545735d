// Buttons with fixed image and title layouts and the hit animation.
#include "ui/controls/LumoCustomBaseButton.h"
#include "ui/controls/LumoFantasyButton.h"
#include "ui/controls/LumoFavoriteButton.h"
#include "ui/controls/LumoImageTextButton.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit::testing;

namespace {

// Two button classes are held to this colour: the normal title of a fantasy button, and both title
// states of a thumb-up button whose Property names no title colour.
constexpr graphics::Color kGrey102 = graphics::Color::rgb(102, 102, 102);

class ButtonScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

// A share button whose class answers another size.
class WideFantasyButton : public LumoFantasyButton {
public:
    // Only the size goes to the base class. The base must derive both rectangles from it, which
    // the 60 x 80 expectations in the first test prove.
    WideFantasyButton() : LumoFantasyButton(kit::Size{60, 80}) {}
};

class AnimatedButtonTest : public KitTest {
protected:
    // The screen goes into a 320 x 568 window, so that buttons added later are laid out and can be
    // tapped.
    void SetUp() override
    {
        KitTest::SetUp();
        screen_ = std::make_shared<ButtonScreen>();
        show(screen_, {320, 568});
    }
    // Moves the button but keeps the size it already has, so a class that picks its own size in
    // its constructor is tested with it. A button without a size of its own needs a setFrame()
    // before it is tapped. The concrete type is kept in the result, so tests can go on calling the
    // subclass's methods.
    template <class B>
    std::shared_ptr<B> put(std::shared_ptr<B> button, kit::Point origin = {40, 100})
    {
        button->setFrame({origin, button->frame().size});
        screen_->view()->addSubview(button);
        settle();
        return button;
    }
    // Null when no animation runs under the key. The pointer refers to the layer's own animation,
    // so read what is needed from it before advancing the clock past its end.
    static const kit::LayerAnimation* hit(const kit::Button& button)
    {
        return button.imageView()->layer().animationForKey("SHOW");
    }

    std::shared_ptr<ButtonScreen> screen_;
};

// The image is a square as wide as the button's built-in size, and the title is a 12 point strip
// along its bottom edge: for 48 x 65 the title starts at 65 - 12 = 53.
TEST_F(AnimatedButtonTest, FantasyButtonKeepsItsRectanglesWhateverItsFrame)
{
    auto button = put(std::make_shared<LumoFantasyButton>());
    EXPECT_EQ(LumoFantasyButton::height(), 65);
    EXPECT_EQ(button->frame().size, kit::Size(48, 65));
    EXPECT_EQ(button->imageRect(), kit::Rect(0, 0, 48, 48));
    EXPECT_EQ(button->titleLabelRect(), kit::Rect(0, 53, 48, 12));
    EXPECT_EQ(button->titleLabel()->font(), graphics::Font::system(12));
    EXPECT_EQ(button->titleColorForState(kit::ControlStates::Normal), kGrey102);
    EXPECT_EQ(button->titleColorForState(kit::ControlStates::Highlighted), graphics::Color::rgb(153, 153, 153));

    button->setTitle("分享");
    button->setImage(LumoBundleImage::named("details_favorite"));
    // A frame of another size must not stretch anything: the rectangles come from the size given
    // at construction, not from the current bounds.
    button->setFrame({10, 10, 90, 120});
    settle();
    EXPECT_EQ(button->imageView()->frame(), kit::Rect(0, 0, 48, 48));
    EXPECT_EQ(button->titleLabel()->frame(), kit::Rect(0, 53, 48, 12));

    // This one is never added to a view, as the rectangles can be asked for without a layout. The
    // title starts at 80 - 12 = 68, so the gap under the image grows from 5 to 8.
    WideFantasyButton wide;
    EXPECT_EQ(wide.frame().size, kit::Size(60, 80));
    EXPECT_EQ(wide.imageRect(), kit::Rect(0, 0, 60, 60));
    EXPECT_EQ(wide.titleLabelRect(), kit::Rect(0, 68, 60, 12));
}

TEST_F(AnimatedButtonTest, FavouriteToggleReturnsToItsGreyLook)
{
    // The argument is only handed back by type(). Title, images and size are already in place
    // after construction, before any call to setIsFavorite().
    auto button = put(std::make_shared<LumoFavoriteButton>(3));
    EXPECT_EQ(button->type(), 3u);
    EXPECT_FALSE(button->isFavorite());
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "收藏");
    EXPECT_EQ(button->frame().size, kit::Size(48, 65));
    EXPECT_TRUE(button->imageForState(kit::ControlStates::Highlighted)
                    .samePixels(LumoBundleImage::named("details_favorite_pre")));

    button->setIsFavorite(true);
    EXPECT_TRUE(button->currentImage().samePixels(LumoBundleImage::named("details_favorite_hl")));
    EXPECT_EQ(button->currentTitleColor(), graphics::Color::rgb(255, 186, 38));
    // Going back has to restore both the image and the title colour; checking only one would miss
    // a half-undone state.
    button->setIsFavorite(false);
    EXPECT_TRUE(button->currentImage().samePixels(LumoBundleImage::named("details_favorite")));
    EXPECT_EQ(button->currentTitleColor(), kGrey102);
    // Guards the comparisons above: if both names gave the same picture, they would pass whichever
    // image the button showed.
    EXPECT_FALSE(LumoBundleImage::named("details_favorite").samePixels(LumoBundleImage::named("details_favorite_hl")));
}

TEST_F(AnimatedButtonTest, HitAnimationScalesTheImageUnderShow)
{
    auto button = put(std::make_shared<LumoFavoriteButton>());
    button->animationForHit();
    // Looked up again at the end rather than reused, because the layer has dropped the animation
    // by then.
    const auto* animation = hit(*button);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->kind, kit::LayerAnimation::Kind::Keyframe);
    EXPECT_EQ(animation->keyPath, "transform.scale");
    EXPECT_THAT(animation->values, ::testing::ElementsAre(0.1, 1.0, 1.2));
    EXPECT_THAT(animation->keyTimes, ::testing::ElementsAre(0, 0.5, 0.8, 1));
    EXPECT_EQ(animation->calculationMode, "linear");
    // Compared with a default-constructed animation instead of a number, so the test holds if the
    // platform's default changes.
    EXPECT_EQ(animation->duration, kit::LayerAnimation{}.duration) << "the default duration";
    EXPECT_EQ(button->imageView()->layer().animationKeys().size(), 1u);
    // The small extra step puts the clock just past the end, so the check does not depend on what
    // happens at the exact last moment.
    advance(animation->duration + 0.01);
    EXPECT_EQ(hit(*button), nullptr) << "gone when over";
}

TEST_F(AnimatedButtonTest, ThumbUpTapsRestartTheHitAnimation)
{
    auto button = put(std::make_shared<LumoImageTextButton>());
    // The tap needs an area to land on, so the size is set here instead of relying on what the
    // constructor left.
    button->setFrame({40, 100, 80, 30});
    button->setIsPraised(false);
    button->setNumber("12");
    settle();
    ASSERT_TRUE(tap(*button));
    ASSERT_NE(hit(*button), nullptr);
    // Copied out, since the animation it is read from may be gone after the clock moves.
    const double duration = hit(*button)->duration;
    // Two steps of 0.6 add up to 1.2 durations after the first tap but only 0.6 after the second.
    // An animation that was not restarted would have ended by the check that follows them.
    advance(duration * 0.6);
    ASSERT_TRUE(tap(*button));
    advance(duration * 0.6);
    EXPECT_NE(hit(*button), nullptr) << "the second tap started it again";
    advance(duration);
    EXPECT_EQ(hit(*button), nullptr);
}

TEST_F(AnimatedButtonTest, ThumbUpCountAndPraiseImage)
{
    LumoImageTextButton button;
    EXPECT_EQ(button.imgTextDistance(), 5);
    button.setNumber("12");
    // The stored number and the shown title part ways here: number() answers the empty string
    // while the title stays "12" in both states.
    button.setNumber("");
    EXPECT_EQ(button.number(), "");
    EXPECT_EQ(button.currentTitle(), "12") << "an empty count keeps the old one on screen";
    EXPECT_EQ(button.titleForState(kit::ControlStates::Highlighted), "12");
    button.setIsPraised(true);
    EXPECT_TRUE(button.currentImage().samePixels(LumoBundleImage::named("ThumbUp2")));
    button.setIsPraised(false);
    EXPECT_TRUE(button.currentImage().samePixels(LumoBundleImage::named("ThumbUp")));
}

TEST_F(AnimatedButtonTest, ImageTextLayouts)
{
    const graphics::Font font = graphics::Font::system(13);
    const graphics::Size text = graphics::TextMeasurer::boundingSize("128", font, {0, 0});
    const graphics::Size image = LumoBundleImage::named("ThumbUp").size();
    // Without a real image every expected offset below would be built on a width of zero and prove
    // little.
    ASSERT_GT(image.width, 0);
    // Differs from the default distance of 5, so a layout that ignored setImgTextDistance() would
    // fail.
    const double d = 6;
    struct Case {
        unsigned long long alignment;
        kit::Point centreOffset; // of the image from the button's centre
        kit::EdgeInsets titleInsets;
    };
    // Alignment 0 puts the image below the title, 2 above it, and 3 only shifts the title right by
    // the distance. With a text height of 16, the image's centre moves by (16 + 6) / 2 = 11 from
    // the middle, down for 0 and up for 2. The left inset of minus the image width takes back the
    // room the image holds beside the title.
    const std::vector<Case> cases{
        {0, {0, (text.height + d) / 2}, {-(image.height + d), -image.width, 0, 0}},
        {2, {0, -(text.height + d) / 2}, {image.height + d, -image.width, 0, 0}},
        {3, {}, {0, d, 0, 0}},
    };
    for (const Case& c : cases) {
        auto button = std::make_shared<LumoImageTextButton>();
        button->setFrame({0, 0, 100, 60});
        button->titleLabel()->setFont(font);
        button->setImgTextDistance(d);
        button->setIsPraised(false);
        button->setNumber("128");
        // Called after font, distance, image and title are set, because the insets are worked out
        // from their sizes.
        button->setButtonTitleWithImageAlignment(c.alignment);
        button->layoutIfNeeded();
        EXPECT_EQ(button->titleEdgeInsets(), c.titleInsets) << c.alignment;
        // For alignment 3 only the title insets are checked; its centreOffset is left empty and
        // not used.
        if (c.alignment < 3) {
            // 50 and 30 are the centre of the 100 x 60 button; half the image size leads from
            // there to the frame's corner.
            EXPECT_EQ(button->imageView()->frame(),
                kit::Rect(50 + c.centreOffset.x - image.width / 2, 30 + c.centreOffset.y - image.height / 2,
                    image.width, image.height))
                << c.alignment;
        }
    }

    // Title left of the image: the title moves by the image's place at the time of the call.
    auto button = std::make_shared<LumoImageTextButton>();
    button->setFrame({0, 0, 100, 60});
    button->titleLabel()->setFont(font);
    button->setIsPraised(false);
    button->setNumber("128");
    // The image must have its place before the alignment is chosen, as the title inset is computed
    // from it. The x read next is kept because the later layout moves the image.
    button->layoutIfNeeded();
    const double x = button->imageView()->frame().x();
    button->setButtonTitleWithImageAlignment(1);
    // The 5 is the default distance, which this button never changes. With x = 30, a text width of
    // 24 and an image width of 14 the left inset is 30 - 5 - 24 - 28 = -27.
    EXPECT_EQ(button->titleEdgeInsets(), kit::EdgeInsets(0, x - 5 - text.width - 2 * image.width, 0, 0));
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame().midX(), 50 + (text.width + 5) / 2);
    button->setButtonTitleWithImageAlignment(4);
    EXPECT_EQ(button->titleEdgeInsets(), kit::EdgeInsets(0, x - 5 - text.width - 2 * image.width, 0, 0))
        << "an unknown arrangement changes nothing";
}

TEST_F(AnimatedButtonTest, ShownThumbUpButtonAppliesItsProperties)
{
    // The callbacks hold these two by reference, so they are declared before the buttons and
    // outlive them.
    int praised = 0;
    std::vector<LumoImageTextButton*> selected;
    LumoImageTextButton::Property plain;
    plain.isPraised = true;
    plain.number = 7;
    auto bare = LumoImageTextButton::showImageTextButtonByProperty(
        plain, [&] { ++praised; }, [&](LumoImageTextButton& b) { selected.push_back(&b); });
    EXPECT_TRUE(bare->isPraised());
    EXPECT_TRUE(bare->currentImage().isNull()) << "without an image entry the praise image is cleared";
    EXPECT_EQ(bare->currentTitle(), "7");
    EXPECT_EQ(bare->titleColorForState(kit::ControlStates::Normal), kGrey102);
    EXPECT_EQ(bare->titleColorForState(kit::ControlStates::Highlighted), kGrey102);

    LumoImageTextButton::Property full;
    full.imgTextDistance = 8;
    full.font = graphics::Font::system(10);
    full.titleColor = graphics::Color::rgb(255, 0, 0);
    full.image = LumoBundleImage::named("ThumbUp2");
    full.alignment = 2;
    full.number = 3;
    auto button = put(LumoImageTextButton::showImageTextButtonByProperty(
        full, [&] { ++praised; }, [&](LumoImageTextButton& b) { selected.push_back(&b); }));
    // Set after put(), because the height decides the check below: the image's middle must lie
    // above 30, half of 60.
    button->setFrame({40, 100, 80, 60});
    settle();
    EXPECT_EQ(button->imgTextDistance(), 8);
    EXPECT_EQ(button->buttonTitleWithImageAlignment(), 2u);
    EXPECT_EQ(button->titleLabel()->font(), graphics::Font::system(10));
    EXPECT_EQ(button->titleColorForState(kit::ControlStates::Highlighted), graphics::Color::rgb(255, 0, 0));
    EXPECT_TRUE(button->currentImage().samePixels(LumoBundleImage::named("ThumbUp2")));
    EXPECT_LT(button->imageView()->frame().midY(), 30) << "the image above the title";

    ASSERT_TRUE(tap(*button));
    settle();
    EXPECT_THAT(selected, ::testing::ElementsAre(button.get()));
    EXPECT_NE(hit(*button), nullptr);
    EXPECT_EQ(praised, 0) << "the button never praises by itself";
    // The first call fetches the stored callback and the second runs it. Whoever handles the tap
    // has to do this.
    button->praiseSuccess()();
    EXPECT_EQ(praised, 1);
}

TEST_F(AnimatedButtonTest, CustomButtonRectanglesOfWidthZeroAreThePlatforms)
{
    LumoCustomBaseButton::Property property;
    property.normalImage = LumoBundleImage::named("ThumbUp");
    property.title = "定位";
    property.normalTitleColor = graphics::Color::rgb(0, 0, 255);
    std::vector<LumoCustomBaseButton*> taps;
    // The image rectangle has width zero and the title rectangle does not, so one falls back to
    // the platform's layout while the other is used as given.
    auto button = put(LumoCustomBaseButton::showCustomButtonForFrame({20, 200, 200, 40}, {0, 0, 0, 0},
                          {30, 10, 80, 20}, property, [&](LumoCustomBaseButton& b) { taps.push_back(&b); }),
        {20, 200});
    EXPECT_EQ(button->titleLabel()->frame(), kit::Rect(30, 10, 80, 20));
    // The qualified call skips the subclass's override and asks the platform's button directly,
    // which gives the value to compare with.
    EXPECT_EQ(button->imageView()->frame(), button->kit::Button::imageRectForContentRect(button->bounds()))
        << "the image where the platform puts it";
    EXPECT_EQ(button->titleLabel()->textAlignment(), kit::TextAlignment::Center);
    EXPECT_EQ(button->titleForState(kit::ControlStates::Highlighted), "定位");
    EXPECT_EQ(button->titleColorForState(kit::ControlStates::Normal), graphics::Color::rgb(0, 0, 255));
    ASSERT_TRUE(tap(*button));
    settle();
    EXPECT_THAT(taps, ::testing::ElementsAre(button.get()));

    // The roles are swapped on the same button, which shows that the choice is made at each layout
    // and not fixed at creation.
    button->setImageRect({5, 5, 30, 30});
    button->setTitleRect({});
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), kit::Rect(5, 5, 30, 30));
    EXPECT_EQ(button->titleLabel()->frame(), button->kit::Button::titleRectForContentRect(button->bounds()));

    LumoCustomBaseButton::Property emptyTitle;
    emptyTitle.title = "";
    auto untitled = LumoCustomBaseButton::showCustomButtonForFrame({0, 0, 50, 50}, {}, {}, emptyTitle, nullptr);
    // No title at all is expected here, which is different from a title that is an empty string.
    EXPECT_FALSE(untitled->titleForState(kit::ControlStates::Normal)) << "an empty title is not set";
}

} // namespace
