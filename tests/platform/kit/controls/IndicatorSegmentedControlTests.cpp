/*
 * Checks a three-section segmented control: where its stripe and box lie, what a tap reports, when
 * a selection animates and how titles take their attributes. The fixture puts the control in a
 * shown screen and sends both of its reports, the ValueChanged action and the index block, to one
 * log, so that their order can be compared. Taps go through the driver by title text, while
 * geometry is read from the control's own frames. Tests about animation clear the animator's
 * history before the tap they look at.
 */
#include "platform/kit/Animation.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;
using Style = IndicatorSegmentedControl::SelectionStyle;
using Location = IndicatorSegmentedControl::SelectionIndicatorLocation;

namespace {

class IndicatorSegmentedControlTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root, {320, 568});
        control = std::make_shared<IndicatorSegmentedControl>(std::vector<std::string>{"One", "Two", "Three"});
        // 300 points over three sections gives 100 points each, and the height of 44 sets where a
        // stripe at the bottom starts. The expected frames below rest on these numbers.
        control->setFrame({0, 100, 300, 44});
        control->addAction(ControlEvent::ValueChanged, [this](Control&) { log.push_back("changed"); });
        control->setIndexChangeBlock([this](long index) { log.push_back("index " + std::to_string(index)); });
        root->view()->addSubview(control);
        // Lays the control out now, so a test can read title labels and frames at once.
        control->layoutIfNeeded();
    }

    // Looks for a frame animation on a direct subview of the control, since the moving indicator
    // parts are its children. The history holds views weakly, so an entry whose view is gone is
    // passed over.
    bool frameAnimated() const
    {
        for (const auto& animation : Animator::history()) {
            const auto view = animation.view.lock();
            if (animation.property == "frame" && view && view->superview() == control.get())
                return true;
        }
        return false;
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<IndicatorSegmentedControl> control;
    std::vector<std::string> log;
};

TEST_F(IndicatorSegmentedControlTest, IndicatorFollowsStyleAndLocation)
{
    struct Case {
        Style style;
        Location location;
        double height;
        Rect stripe;
        Rect box;
    };
    // The text stripe is as wide as the title itself, which depends on the font, so the width is
    // measured and not written down.
    const double textWidth = control->titleLabel(1)->sizeThatFits({}).width;
    // Section 1 runs from x 100 to 200 with its centre at 150. A stripe at the bottom starts at 44
    // minus its height: 40 for 4, 41 for 3, 42 for 2. A title 30 wide would give a text stripe
    // from 135 to 165. Location None or height 0 gives an empty stripe, and only the Box style
    // gives a box.
    const Case cases[] = {
        {Style::FullWidthStripe, Location::Down, 4, {100, 40, 100, 4}, {}},
        {Style::FullWidthStripe, Location::Up, 4, {100, 0, 100, 4}, {}},
        {Style::TextWidthStripe, Location::Down, 3, {150 - textWidth / 2, 41, textWidth, 3}, {}},
        {Style::Box, Location::Down, 2, {100, 42, 100, 2}, {100, 0, 100, 44}},
        // The slide container's look: a box and no stripe.
        {Style::Box, Location::None, 0, {}, {100, 0, 100, 44}},
        {Style::FullWidthStripe, Location::None, 4, {}, {}},
        {Style::FullWidthStripe, Location::Down, 0, {}, {}},
    };
    // The middle section is used because its x is not 0, so a frame that ignored the index would
    // not match.
    control->setSelectedSegmentIndex(1);
    for (const Case& c : cases) {
        control->setSelectionStyle(c.style);
        control->setSelectionIndicatorLocation(c.location);
        control->setSelectionIndicatorHeight(c.height);
        EXPECT_EQ(control->selectionIndicatorFrame(), c.stripe) << int(c.style) << "/" << int(c.location);
        EXPECT_EQ(control->selectionIndicatorBoxFrame(), c.box) << int(c.style) << "/" << int(c.location);
    }
    // Valid indices are 0 to 2; an index outside them becomes NoSegment instead of being kept.
    control->setSelectedSegmentIndex(7);
    EXPECT_EQ(control->selectedSegmentIndex(), IndicatorSegmentedControl::NoSegment);
    EXPECT_TRUE(control->selectionIndicatorFrame().isEmpty());
}

TEST_F(IndicatorSegmentedControlTest, BoxAppearsOnceTheControlGetsItsHeight)
{
    // Style, colour and index are all set while the control has no height, so the box has to come
    // from the later layout and not from the setters.
    control->setFrame({0, 0, 300, 0});
    control->setSelectionStyle(Style::Box);
    control->setSelectionIndicatorColor(Color::white());
    control->setSelectedSegmentIndex(0);
    control->layoutIfNeeded();
    EXPECT_TRUE(control->selectionIndicatorBoxFrame().isEmpty());

    control->setFrame({0, 0, 300, 44});
    control->layoutIfNeeded();
    EXPECT_EQ(control->selectionIndicatorBoxFrame(), Rect(0, 0, 100, 44));
    const auto& parts = control->subviews();
    // The frame getter alone would not prove that a view is drawn, so this looks for a visible
    // subview with the box's frame. Its colour is the indicator colour at 0.2 alpha, the box
    // opacity when none is set.
    const bool boxShown = std::any_of(parts.begin(), parts.end(), [](const auto& v) {
        return !v->isHidden() && v->frame() == Rect(0, 0, 100, 44) && v->backgroundColor() == Color::white().withAlpha(0.2);
    });
    EXPECT_TRUE(boxShown) << dump(*control);
}

TEST_F(IndicatorSegmentedControlTest, TapsSelectAndReportOnceEach)
{
    control->setSelectedSegmentIndex(0);
    EXPECT_THAT(log, ::testing::IsEmpty()) << "an index set in code reports nothing";

    tap(*findText("Three"));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    // One tap gives both reports, the ValueChanged action first and the index block after it.
    EXPECT_THAT(log, ElementsAre("changed", "index 2"));

    tap(*findText("Three"));
    EXPECT_THAT(log, ElementsAre("changed", "index 2")) << "the selected section again";
}

TEST_F(IndicatorSegmentedControlTest, UserSelectionAnimatesOnlyWhenAsked)
{
    control->setSelectionStyle(Style::FullWidthStripe);
    control->setSelectionIndicatorLocation(Location::Down);
    control->setSelectedSegmentIndex(0);

    control->setShouldAnimateUserSelection(false);
    // Clears the history so that frameAnimated sees only what the next tap starts.
    Animator::reset();
    tap(*findText("Two"));
    EXPECT_FALSE(frameAnimated());
    // No height is set here, so the stripe has the control's default height of 5 and starts at 44
    // - 5 = 39.
    EXPECT_EQ(control->selectionIndicatorFrame(), Rect(100, 39, 100, 5));

    control->setShouldAnimateUserSelection(true);
    Animator::reset();
    tap(*findText("Three"));
    EXPECT_TRUE(frameAnimated());
    // Moves the clock past the whole selection animation before the final frame is read.
    advance(IndicatorSegmentedControl::kSelectionDuration);
    EXPECT_EQ(control->selectionIndicatorFrame(), Rect(200, 39, 100, 5));
}

TEST_F(IndicatorSegmentedControlTest, TitlesTakeTheAttributesOfTheirState)
{
    control->setTitleTextAttributes({graphics::Font::system(16), Color::white()}, ControlStates::Normal);
    // No font is given for the selected state, only a colour, so the font has to come from the
    // normal attributes.
    control->setTitleTextAttributes({std::nullopt, Color::rgb(255, 0, 0)}, ControlStates::Selected);
    control->setSelectedSegmentIndex(1);

    EXPECT_EQ(control->titleLabel(0)->textColor(), Color::white());
    EXPECT_EQ(control->titleLabel(1)->textColor(), Color::rgb(255, 0, 0));
    EXPECT_EQ(control->titleLabel(1)->font(), graphics::Font::system(16)) << "the normal font fills in";
    EXPECT_EQ(control->titleLabel(2)->frame(), Rect(200, 0, 100, 44));

    // With two titles index 1 still exists and stays selected; with one title it does not, and the
    // selection becomes NoSegment.
    control->setSectionTitles({"A", "B"});
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    control->setSectionTitles({"A"});
    EXPECT_EQ(control->selectedSegmentIndex(), IndicatorSegmentedControl::NoSegment);
}

} // namespace
