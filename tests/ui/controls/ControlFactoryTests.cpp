/*
 * Checks the helper functions that build controls, gesture recognisers, location managers, array
 * walks and small images. Most tests call a factory and compare the properties of what it returns,
 * with special attention to arguments left empty. Where a tap or typing is needed, the view is
 * first placed in a window by the fixture, and what the callbacks report is collected in a local
 * list, so that both count and order can be compared. Array walks deliver from the run loop, so
 * their results are read only after settle(). The image tests draw or request a picture and
 * compare single pixels at the places where a wrong rectangle would show.
 */
#include "ui/controls/NSObjectCreateControls.h"
#include "ui/controls/UIButtonSignals.h"
#include "ui/controls/UITextFieldSignals.h"
#include "ui/controls/UITextViewSignals.h"
#include "ui/data/NSArraySignals.h"
#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIImageFillColor.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

using namespace kit::testing;
using graphics::Color;
using graphics::Image;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives each test a fresh root controller in a window, for views that have to receive events.
class ControlFactoryTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<kit::ViewController>();
        show(root, {320, 568});
    }

    // The whole frame is passed in because factory-made views can start with an empty one, and a
    // view without an area cannot be hit. settle() lets the layout finish, so the caller may tap
    // or type at once.
    template <class T> std::shared_ptr<T> place(std::shared_ptr<T> view, kit::Rect frame)
    {
        view->setFrame(frame);
        root->view()->addSubview(view);
        settle();
        return view;
    }

    std::shared_ptr<kit::ViewController> root;
};

TEST_F(ControlFactoryTest, ButtonsAreClearClippingAndShowOnlyTheStatesTheyWereGiven)
{
    // Two flat colours, so that a pixel comparison tells which state's image is showing.
    const Image normal = Image::filled(Color::rgb(255, 0, 0));
    const Image highlighted = Image::filled(Color::rgb(0, 0, 255));

    // Missing titles become empty strings for both states, not absent titles.
    auto untitled = NSObjectCreateControls::createButtonBGImage(normal, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(untitled->buttonType(), kit::Button::Type::Custom);
    EXPECT_EQ(untitled->backgroundColor(), Color::clear());
    EXPECT_TRUE(untitled->clipsToBounds());
    EXPECT_EQ(untitled->frame(), kit::Rect());
    EXPECT_EQ(untitled->titleForState(kit::ControlStates::Normal), "");
    EXPECT_EQ(untitled->titleForState(kit::ControlStates::Highlighted), "");
    // With no highlighted image given, the button has to fall back to the normal one.
    untitled->setHighlighted(true);
    EXPECT_TRUE(untitled->currentBackgroundImage().samePixels(normal)) << "no background of its own when highlighted";

    auto both = NSObjectCreateControls::createButtonBGImage(normal, highlighted, "关注", "已关注");
    both->setHighlighted(true);
    EXPECT_TRUE(both->currentBackgroundImage().samePixels(highlighted));
    EXPECT_EQ(both->currentTitle(), "已关注");

    // By bundle names: both or nothing.
    auto one = NSObjectCreateControls::createButtonBackgroudImage("form_back", "", "a", std::nullopt);
    // The second name was empty, so the first image is left out too, although its own name was
    // given. The next button passes both names and gets its image.
    EXPECT_TRUE(one->backgroundImageForState(kit::ControlStates::Normal).isNull());
    auto named = NSObjectCreateControls::createButtonBackgroudImage("form_back", "form_close", "a", std::nullopt);
    EXPECT_TRUE(named->backgroundImageForState(kit::ControlStates::Normal).samePixels(LumoBundleImage::named("form_back")));

    // The target's method, while the target lives.
    struct Target {
        int taps = 0;
        void tapped(kit::Control&) { ++taps; }
    };
    // Held by a shared pointer so that the test can end the target's life while the button still
    // exists.
    auto target = std::make_shared<Target>();
    auto targeted = place(NSObjectCreateControls::createButtonTarger(target, &Target::tapped, normal, {}, "去学习", {}),
        {20, 100, 100, 40});
    tap(*targeted);
    EXPECT_EQ(target->taps, 1);
    // Drops the test's only reference. The tap that follows has no expectation of its own: it must
    // simply return without calling into a target that is gone.
    target.reset();
    tap(*targeted);
}

TEST_F(ControlFactoryTest, ImageViewsTakeTheirImagesOnlyInPairs)
{
    const Image a = Image::filled(Color::white());
    const Image b = Image::filled(Color::black());
    // The highlighted image is empty, so the normal one is not set either, while clipping and
    // content mode are still applied.
    auto single = NSObjectCreateControls::createImgWithImage(a, {}, true, kit::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(single->image().isNull());
    EXPECT_TRUE(single->clipsToBounds());
    EXPECT_EQ(single->contentMode(), kit::ContentMode::ScaleAspectFill);
    EXPECT_EQ(single->backgroundColor(), Color::clear());

    auto pair = NSObjectCreateControls::createImgWithImage(a, b, false, kit::ContentMode::ScaleAspectFit);
    EXPECT_TRUE(pair->image().samePixels(a));
    EXPECT_TRUE(pair->highlightedImage().samePixels(b));
    EXPECT_FALSE(pair->clipsToBounds());

    // The second name leads to no picture, which counts as a missing half: the image view stays
    // empty even though the first name was given.
    auto named = NSObjectCreateControls::createImageView("form_back", "no_such_picture", true, kit::ContentMode::Center);
    EXPECT_TRUE(named->image().isNull());
}

TEST_F(ControlFactoryTest, LabelsTakeTheirLookAndNewlineLabelsBreakByCharacters)
{
    const auto font = graphics::Font::system(14);
    auto label = NSObjectCreateControls::createLabelWithText(
        "课程", Color::rgb(51, 51, 51), Color::white(), font, kit::TextAlignment::Center);
    EXPECT_EQ(label->text(), "课程");
    EXPECT_EQ(label->textColor(), Color::rgb(51, 51, 51));
    EXPECT_EQ(label->backgroundColor(), Color::white());
    EXPECT_EQ(label->font(), font);
    EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
    // One line is the limit for a plain label. The newline label below answers 0, which means as
    // many lines as the text needs.
    EXPECT_EQ(label->numberOfLines(), 1);

    auto lines = NSObjectCreateControls::createNewlineLabelWithText(
        "课程", Color::black(), Color::clear(), font, kit::TextAlignment::Left);
    EXPECT_EQ(lines->numberOfLines(), 0);
    // Breaking between characters lets text without spaces, such as Chinese, fill each line.
    EXPECT_EQ(lines->lineBreakMode(), kit::LineBreakMode::CharWrap);
}

// The parameter is the screen size. No root view is needed, since the labels are only measured and
// never shown.
class AdaptiveLabelTest : public KitTest, public ::testing::WithParamInterface<kit::Size> {};

TEST_P(AdaptiveLabelTest, AdaptiveLabelsMeasureAgainstTheLimitsOrTheScreen)
{
    const kit::Size screen = GetParam();
    // Has to come before the labels are made, because a width limit of 0 is replaced by the
    // screen's width at that moment.
    kit::Screen::main().setSize(screen);
    const std::string text = "学习是一件需要坚持的事情，每天进步一点点，积少成多，终有所成。Learning never ends.";
    const auto font = graphics::Font::system(15);
    // Stands for no height limit when the expected size is measured, matching the height limit 0
    // passed to the factory.
    const double unlimited = std::numeric_limits<float>::max();

    auto wide = NSObjectCreateControls::createAdaptiveLabelWithLengthString(text, 0, {10, 20}, 15, 0);
    // The same text, font and width go through the measurer directly, so the label's frame must
    // equal this size exactly, placed at the origin that was passed.
    const kit::Size atScreen = graphics::TextMeasurer::boundingSize(text, font, {screen.width, unlimited});
    EXPECT_EQ(wide->frame(), kit::Rect({10, 20}, atScreen)) << "width limit 0 measures against the screen";
    EXPECT_LE(wide->frame().width(), screen.width);
    EXPECT_GT(wide->frame().height(), font.lineHeight()) << "the text wraps";
    EXPECT_EQ(wide->numberOfLines(), 0);
    EXPECT_EQ(wide->lineBreakMode(), kit::LineBreakMode::CharWrap);
    EXPECT_EQ(wide->font(), font);

    // 120 is narrower than either screen, so the same text needs more lines and the label must
    // come out taller than the first.
    auto narrow = NSObjectCreateControls::createAdaptiveLabelWithLengthString(text, 0, {0, 0}, 15, 120);
    EXPECT_LE(narrow->frame().width(), 120);
    EXPECT_GT(narrow->frame().height(), wide->frame().height());

    // The height limit is the second argument and the width limit the last. With 40 instead of 0
    // the frame may not grow past 40, however many lines the text would take.
    auto capped = NSObjectCreateControls::createAdaptiveLabelWithLengthString(text, 40, {0, 0}, 15, 120);
    EXPECT_LE(capped->frame().height(), 40) << "lines beyond the height limit are left out";
}

// Builds test names such as 320x568. The casts to int keep decimal points out, which are not
// allowed in test names.
INSTANTIATE_TEST_SUITE_P(Screens, AdaptiveLabelTest, ::testing::Values(kit::Size{320, 568}, kit::Size{375, 667}),
    [](const auto& entry) { return std::to_string(int(entry.param.width)) + "x" + std::to_string(int(entry.param.height)); });

TEST_F(ControlFactoryTest, TextInputsAndPlainViewsTakeTheirDefaults)
{
    const auto font = graphics::Font::system(13);
    // This factory takes a border colour and applies it. The text field factory below has no such
    // argument.
    auto view = NSObjectCreateControls::createTextViewWithBorderWidth(0.5, Color::rgb(229, 229, 229),
        kit::TextAlignment::Left, font, kit::ReturnKeyType::Send, Color::rgb(51, 51, 51), Color::white(),
        kit::KeyboardType::Default);
    EXPECT_EQ(view->layer().borderWidth(), 0.5);
    EXPECT_EQ(view->layer().borderColor(), Color::rgb(229, 229, 229));
    EXPECT_EQ(view->returnKeyType(), kit::ReturnKeyType::Send);
    EXPECT_EQ(view->font(), font);
    EXPECT_EQ(view->backgroundColor(), Color::white());

    auto field = NSObjectCreateControls::createTextFieldWithBorderWidth(1, kit::TextAlignment::Right,
        kit::ReturnKeyType::Search, Color::black(), Color::white(), font, kit::KeyboardType::NumberPad);
    EXPECT_EQ(field->layer().borderWidth(), 1);
    // The border has a width but a clear colour, so it takes effect on screen only once a caller
    // sets a colour.
    EXPECT_EQ(field->layer().borderColor(), Color::clear());
    EXPECT_EQ(field->textAlignment(), kit::TextAlignment::Right);
    EXPECT_EQ(field->keyboardType(), kit::KeyboardType::NumberPad);
    EXPECT_EQ(field->returnKeyType(), kit::ReturnKeyType::Search);
    EXPECT_EQ(field->autoresizingMask(), kit::Autoresizing::FlexibleWidth);

    // No colour means clear, and with the size left out the frame is empty. When a size is given,
    // as below, the view starts at the origin 0, 0.
    auto clear = NSObjectCreateControls::createViewWithBgColor(std::nullopt);
    EXPECT_EQ(clear->backgroundColor(), Color::clear());
    EXPECT_TRUE(clear->clipsToBounds());
    EXPECT_EQ(clear->frame(), kit::Rect());
    auto sized = NSObjectCreateControls::createViewWithBgColor(Color::rgb(238, 238, 238), {320, 10});
    EXPECT_EQ(sized->frame(), kit::Rect(0, 0, 320, 10));
    EXPECT_EQ(sized->backgroundColor(), Color::rgb(238, 238, 238));
}

TEST_F(ControlFactoryTest, LocationManagersAskForPermissionAndStartWhenTold)
{
    // Adds nothing of its own: the test looks at the manager and the source, not at what the
    // delegate receives.
    struct Delegate : devices::LocationManagerDelegate {};
    auto& source = devices::LocationSource::shared();
    // The source is shared by the whole process, so calls recorded earlier are cleared before the
    // managers are made. The reset at the end does the same for whatever test runs next.
    source.reset();
    auto delegate = std::make_shared<Delegate>();
    auto started = NSObjectCreateControls::createLocationManagerForDeleaget(
        delegate, devices::LocationAccuracy::kBestForNavigation, true);
    EXPECT_EQ(started->desiredAccuracy(), devices::LocationAccuracy::kBestForNavigation);
    EXPECT_EQ(started->distanceFilter(), devices::kDistanceFilterNone);
    EXPECT_TRUE(started->isUpdating());
    // Looks for this one name among the recorded calls, so further calls around it do not matter.
    EXPECT_THAT(source.calls().names(), Contains("requestWhenInUseAuthorization"));

    // With the last argument false the manager is returned without being started, and the caller
    // has to start it.
    auto idle = NSObjectCreateControls::createLocationManagerForDeleaget(delegate, 100, false);
    EXPECT_FALSE(idle->isUpdating());
    source.reset();
}

TEST_F(ControlFactoryTest, CollectionViewsAndFlowLayoutsTakeWhatIsPassed)
{
    using Direction = kit::CollectionViewFlowLayout::ScrollDirection;
    // Line spacing and item spacing differ (2 and 3), and so do the header and footer heights (10
    // and 46), so exchanged arguments would be noticed.
    const auto layout = NSObjectCreateControls::createFlowLayoutForSectionInset(
        {2, 2, 2, 2}, 2, 3, {104, 104}, {320, 10}, {320, 46}, Direction::Horizontal);
    EXPECT_EQ(layout.scrollDirection, Direction::Horizontal);
    EXPECT_EQ(layout.sectionInset, kit::EdgeInsets(2, 2, 2, 2));
    EXPECT_EQ(layout.minimumLineSpacing, 2);
    EXPECT_EQ(layout.minimumInteritemSpacing, 3);
    EXPECT_EQ(layout.itemSize, kit::Size(104, 104));
    EXPECT_EQ(layout.headerReferenceSize, kit::Size(320, 10));
    EXPECT_EQ(layout.footerReferenceSize, kit::Size(320, 46));

    // Both null pointers are accepted at creation. The five flags are told apart by position
    // alone, so a change to their order in the factory has to be matched in this call.
    auto view = NSObjectCreateControls::createCollectionViewForFrame(
        {0, 0, 320, 200}, layout, nullptr, nullptr, false, false, true, false, true);
    EXPECT_EQ(view->frame(), kit::Rect(0, 0, 320, 200));
    EXPECT_EQ(view->layout().itemSize, kit::Size(104, 104));
    EXPECT_FALSE(view->isScrollEnabled());
    EXPECT_FALSE(view->showsVerticalScrollIndicator());
    EXPECT_TRUE(view->showsHorizontalScrollIndicator());
    EXPECT_FALSE(view->bounces());
    EXPECT_TRUE(view->alwaysBounceVertical());
    EXPECT_EQ(view->backgroundColor(), Color::clear());
}

// The range is set before the value: a value set first would be cut to the default range 0 ... 1
// (50 of 0 ... 100 would show 1).
TEST_F(ControlFactoryTest, SlidersShowTheirValueWithinTheirRange)
{
    struct Case {
        float value, minimum, maximum, shown;
    };
    // The last two cases lie outside their range and are cut to the nearer end: 250 in 0 ... 100
    // shows 100, and -1 shows 0. The case of -5 in -10 ... 10 depends on the order of the setters,
    // as the default range would have cut it to 0.
    for (const Case& c : {Case{50, 0, 100, 50}, Case{0.5f, 0, 1, 0.5f}, Case{-5, -10, 10, -5}, Case{150, 100, 200, 150},
             Case{250, 0, 100, 100}, Case{-1, 0, 100, 0}}) {
        auto slider = NSObjectCreateControls::createSliderWithValue(c.value, c.minimum, c.maximum);
        EXPECT_EQ(slider->minimumValue(), c.minimum);
        EXPECT_EQ(slider->maximumValue(), c.maximum);
        EXPECT_EQ(slider->value(), c.shown) << c.value << " in " << c.minimum << " ... " << c.maximum;
    }
}

TEST_F(ControlFactoryTest, SignalFactoriesCallBackOnTapsAndTextChanges)
{
    // One list for all three controls, so the final comparison also checks that no control reports
    // out of turn or more often than expected.
    std::vector<std::string> log;
    auto button = place(UIButtonSignals::signal_createButtonForBackgroundImage(Image::filled(Color::white()), {},
                            "提交", std::nullopt, [&](kit::Button& b) { log.push_back("tap " + b.currentTitle()); }),
        {20, 80, 100, 40});
    EXPECT_EQ(button->backgroundColor(), Color::clear());
    EXPECT_TRUE(button->clipsToBounds());
    tap(*button);
    // A second tap must be logged like the first: the callback stays connected after it has fired.
    tap(*button);

    auto field = place(UITextFieldSignals::signal_createTextFieldForBorderWidth(0, kit::TextAlignment::Left,
                           kit::ReturnKeyType::Done, Color::black(), Color::white(), graphics::Font::system(14),
                           kit::KeyboardType::Default, [&](const std::string& text) { log.push_back("field " + text); }),
        {20, 140, 200, 30});
    EXPECT_EQ(field->autoresizingMask(), kit::Autoresizing::FlexibleWidth);
    // The text arrives one character at a time and each change reports the whole text, hence
    // "field a" and then "field ab". Nothing is logged for the empty text the field starts with.
    ASSERT_TRUE(typeInto(*field, "ab"));
    // Takes no view and goes to the one being edited, so it has to come before the typing into the
    // text view. It shortens "ab", which logs "field a" again.
    deleteBackward();

    auto view = place(UITextViewSignals::signal_createTextViewForBorderWidth(1, Color::rgb(255, 0, 0),
                          kit::TextAlignment::Left, graphics::Font::system(14), kit::ReturnKeyType::Default,
                          Color::black(), Color::white(), kit::KeyboardType::Default,
                          [&](const std::string& text) { log.push_back("view " + text); }),
        {20, 200, 200, 80});
    EXPECT_EQ(view->layer().borderWidth(), 1);
    EXPECT_EQ(view->layer().borderColor(), Color::clear()) << "the colour is taken, not drawn";
    ASSERT_TRUE(typeInto(*view, "好"));

    EXPECT_THAT(log, ElementsAre("tap 提交", "tap 提交", "field a", "field ab", "field a", "view 好"));
}

TEST_F(ControlFactoryTest, TapRecognisersCallTheirActionOrCallback)
{
    // A delegate with a switch, so that one recogniser can be tested both allowed and refused.
    struct Gate : kit::GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(kit::GestureRecognizer&) override { return allow; }
        bool allow = true;
    };
    struct Target {
        int taps = 0;
        void tapped(kit::GestureRecognizer&) { ++taps; }
    };
    auto gate = std::make_shared<Gate>();
    auto target = std::make_shared<Target>();
    auto area = place(std::make_shared<kit::View>(), {0, 100, 320, 200});
    std::vector<kit::TapGestureRecognizer*> callbacks;
    // The number of touches comes before the number of taps: 1, 2 asks for a double tap with one
    // finger.
    auto plain = NSObjectGestureRecognizer::addTapGestureRecognizerWithAction(&Target::tapped, target, 1, 2);
    EXPECT_EQ(plain->numberOfTapsRequired(), 2);
    EXPECT_EQ(plain->numberOfTouchesRequired(), 1);
    auto signalled = NSObjectGestureRecognizer::rad_addTapGestureRecognizerWithDelegate(
        gate, 1, 1, [&](kit::TapGestureRecognizer& r) { callbacks.push_back(&r); });
    area->addGestureRecognizer(signalled);
    tap(*area);
    tap(*area);
    // Each tap hands over the recogniser itself, the same object both times.
    EXPECT_THAT(callbacks, ElementsAre(signalled.get(), signalled.get()));
    // The recogniser is already attached, so this works only because the delegate is asked anew
    // for each tap.
    gate->allow = false;
    tap(*area);
    EXPECT_EQ(callbacks.size(), 2u) << "the delegate may veto";

    // Taken off first, so that the double tap is seen by the other recogniser alone.
    area->removeGestureRecognizer(signalled.get());
    area->addGestureRecognizer(plain);
    doubleTap(*area);
    // The two taps of a double tap make one call, not two.
    EXPECT_EQ(target->taps, 1);
    target.reset();
    doubleTap(*area); // the target is gone: nothing to call
}

TEST_F(ControlFactoryTest, AnArrayWalkSendsEachElementWithItsIndexThenCompletes)
{
    // An empty array gives no signal at all, not one that completes at once. Callers have to test
    // the result before subscribing, and must not wait for a completion in that case.
    EXPECT_FALSE(NSArraySignals::signal_traverseArray(std::vector<std::string>{}).has_value());

    auto walk = NSArraySignals::signal_traverseArray(std::vector<std::string>{"a", "b", "c"});
    ASSERT_TRUE(walk.has_value());
    std::vector<std::string> log;
    // The second handler is left empty, which is allowed. The list is captured by reference and
    // must live until settle() has delivered everything.
    walk->subscribe([&](const NSArraySignals::Entry<std::string>& e) { log.push_back(std::to_string(e.index) + ":" + e.element); },
        {}, [&] { log.push_back("completed"); });
    EXPECT_THAT(log, IsEmpty()) << "sent from the main run loop, after the caller's turn";
    settle();
    EXPECT_THAT(log, ElementsAre("0:a", "1:b", "2:c", "completed"));
}

// Each walk counts for itself: with one counter shared by all walks, a walk started while
// another runs would number its elements after the other's (or from where the other left it).
TEST_F(ControlFactoryTest, OverlappingArrayWalksEachNumberTheirElementsFromZero)
{
    // Walks of different lengths are subscribed before either has run, so their deliveries overlap
    // once the loop turns.
    auto recipients = NSArraySignals::signal_traverseArray(std::vector<int>{10, 20, 30});
    auto items = NSArraySignals::signal_traverseArray(std::vector<int>{7, 8});
    std::vector<long> first;
    std::vector<long> second;
    recipients->subscribe([&](const NSArraySignals::Entry<int>& e) { first.push_back(e.index); });
    items->subscribe([&](const NSArraySignals::Entry<int>& e) { second.push_back(e.index); });
    // A second subscription to the same walk, which must count from zero again or the condition
    // inside would never hold. On its first element only, it subscribes to the other walk from
    // within a delivery. That adds one more 0, 1 to the second list, and settle() has to carry out
    // this late work as well.
    recipients->subscribe([&](const NSArraySignals::Entry<int>& e) {
        if (e.index == 0)
            items->subscribe([&](const NSArraySignals::Entry<int>& inner) { second.push_back(inner.index); });
    });
    settle();
    EXPECT_THAT(first, ElementsAre(0, 1, 2));
    EXPECT_THAT(second, ElementsAre(0, 1, 0, 1));
}

TEST_F(ControlFactoryTest, FillImagesAndCropsWorkOnThePixelGrid)
{
    // A single pixel is enough for a fill, as it can be stretched to any size without changing its
    // look.
    const Image fill = UIImageFillColor::imageWithFillColor(Color::rgb(21, 139, 224));
    EXPECT_EQ(fill.pixelWidth(), 1);
    EXPECT_EQ(fill.pixelHeight(), 1);
    EXPECT_EQ(fill.pixelAt(0, 0), Color::rgb(21, 139, 224));

    // A 200 x 200 picture: four quadrants of their own colours.
    graphics::BitmapContext context({200, 200}, 1);
    const Color colours[4] = {Color::rgb(255, 0, 0), Color::rgb(0, 255, 0), Color::rgb(0, 0, 255), Color::white()};
    // i % 2 picks the column and the whole-number division i / 2 the row: i = 2 gives x = 0 and y
    // = 100, so blue lands at the bottom left.
    for (int i = 0; i < 4; ++i) {
        context.setFillColor(colours[i]);
        context.fillRect({double(i % 2) * 100, double(i / 2) * 100, 100, 100});
    }
    const Image picture = context.makeImage();

    struct Case {
        kit::Rect rect;
        kit::Rect expected; // in the picture
    };
    // Both functions cut a centred square with the rectangle's shorter side. For 200 x 100 the
    // side is 100 and x = (200 - 100) / 2 = 50. For 100 x 200 at 30, 30 the result starts at 0,
    // 50: the rectangle's own origin is not used. A square is cut as it is.
    for (const Case& c : {Case{{0, 0, 200, 100}, {50, 0, 100, 100}}, Case{{30, 30, 100, 200}, {0, 50, 100, 100}},
             Case{{0, 0, 80, 80}, {0, 0, 80, 80}}}) {
        for (const Image& part : {UIImageFillColor::getPartOfImage(picture, c.rect),
                 UIImageFillColor::getSubImage(picture, c.rect)}) {
            EXPECT_EQ(part.pixelWidth(), int(c.expected.width()));
            EXPECT_EQ(part.pixelHeight(), int(c.expected.height()));
            // The first and the last pixel are compared with the picture. In the first case they
            // come from 50, 0 and 149, 99, which are red and green, so a crop taken from one side
            // would show.
            EXPECT_EQ(part.pixelAt(0, 0), picture.pixelAt(int(c.expected.x()), int(c.expected.y())));
            EXPECT_EQ(part.pixelAt(part.pixelWidth() - 1, part.pixelHeight() - 1),
                picture.pixelAt(int(c.expected.maxX()) - 1, int(c.expected.maxY()) - 1));
        }
    }
    // Unlike the two functions above, this one takes the rectangle literally, origin included:
    // 150, 150 lies in the white quadrant and the width stays 40.
    const Image part = UIImageFillColor::getImage(picture, {150, 150, 40, 20});
    EXPECT_EQ(part.pixelWidth(), 40);
    EXPECT_EQ(part.pixelAt(0, 0), Color::white());
}

TEST_F(ControlFactoryTest, TheScannerBackgroundIsDimmedAroundAClearWindow)
{
    // The picture has the reference's size, and the window is given in the same coordinates as the
    // reference. Taking off its origin 10, 20 puts the window at 50, 100 to 250, 300 in the
    // picture.
    const Image mask = UIImageFillColor::drawQRCodeBackgroundImageWithReferenceRect({10, 20, 300, 400}, {60, 120, 200, 200}, 0.5);
    EXPECT_EQ(mask.pixelWidth(), 300);
    EXPECT_EQ(mask.pixelHeight(), 400);
    const Color dim = mask.pixelAt(5, 5);
    // The tolerance leaves room for rounding, since a stored channel moves in steps of about
    // 0.004.
    EXPECT_NEAR(dim.red, 0.27, 0.01);
    EXPECT_NEAR(dim.alpha, 0.5, 0.01);
    EXPECT_EQ(mask.pixelAt(55, 105).alpha, 0) << "the crop window, moved by the reference origin";
    EXPECT_EQ(mask.pixelAt(245, 295).alpha, 0);
    // Five pixels outside the window's far corner, as the two checks before lie five pixels inside
    // its corners. Had the window not been moved, it would reach to 260, 320 and this pixel would
    // be clear.
    EXPECT_GT(mask.pixelAt(255, 305).alpha, 0.4);
}

} // namespace
