// The radio-button group and the coin reward screen: linking a group both ways, radio and
// check-box selection, the icon placement rule, and the reward screen's layout and choices.
#include "foundations/details/LumoCourseRewardViewController.h"
#include "foundations/details/LumoSingleSelectButton.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"

#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using RadioButtons = LumoSingleSelectButton::Buttons;

// Turns a button list into titles in list order, so a comparison checks both the members and their
// sequence. A null entry becomes "none", which makes a dead member show up as a readable mismatch
// instead of a crash.
std::vector<std::string> radioTitles(const RadioButtons& buttons)
{
    std::vector<std::string> names;
    for (const auto& button : buttons)
        names.push_back(button ? button->currentTitle() : "none");
    return names;
}

// Three buttons on one page, linked by a single call made on a_. The tests drive them through taps
// and setters, then compare the three flags together.
class SingleSelectTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The flag belongs to the class, not to a button, so it outlives a test. It is cleared
        // before the buttons are made and linked, so a value left by an earlier test cannot affect
        // the linking.
        LumoSingleSelectButton::groupModifing(false);
        host_ = std::make_shared<kit::ViewController>();
        show(host_, {320, 480});
        for (int index = 0; index < 3; ++index) {
            // The tops are 10, 60 and 110 with a height of 40, which leaves 10 points between
            // neighbours, so a tap on one button cannot land on another.
            auto button = std::make_shared<LumoSingleSelectButton>(kit::Rect{10, 10 + 50.0 * index, 200, 40});
            button->setTitle("选项" + std::to_string(index));
            host_->view()->addSubview(button);
            group_.push_back(button);
        }
        a_ = group_[0];
        b_ = group_[1];
        c_ = group_[2];
        // The other two buttons are never given a list themselves. What b_ and c_ know about the
        // group comes from this one call.
        a_->setOtherButtons({b_, c_});
        kit::testing::settle();
    }

    // The order is fixed as a_, b_, c_, whatever order a member keeps its own list in.
    std::vector<bool> selection() const { return {a_->isSelected(), b_->isSelected(), c_->isSelected()}; }

    std::shared_ptr<kit::ViewController> host_;
    RadioButtons group_;
    std::shared_ptr<LumoSingleSelectButton> a_, b_, c_;
};

TEST_F(SingleSelectTest, OneCallLinksTheWholeGroupAndATapSelectsOnlyThatMember)
{
    // The lists differ in order as well as content. a_ keeps what it was given; b_ and c_ hold the
    // rest of that list with a_ at the end: {b, c} without b, then a, gives 选项2, 选项0 for b_.
    EXPECT_EQ(radioTitles(a_->otherButtons()), (std::vector<std::string>{"选项1", "选项2"}));
    EXPECT_EQ(radioTitles(b_->otherButtons()), (std::vector<std::string>{"选项2", "选项0"}));
    EXPECT_EQ(radioTitles(c_->otherButtons()), (std::vector<std::string>{"选项1", "选项0"}));
    // Linking must leave the class-wide flag down, because it is shared by all groups.
    EXPECT_FALSE(LumoSingleSelectButton::isGroupModifing());

    // Gives the tap on b_ something to clear; without it the test would pass even if the tap left
    // the others alone.
    a_->setSelected(true);
    ASSERT_TRUE(kit::testing::tap(*b_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(a_->selectedButton(), b_) << "any member answers for the group";
    EXPECT_EQ(c_->selectedButton(), b_);

    // A selected radio button stays selected when tapped again.
    ASSERT_TRUE(kit::testing::tap(*b_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));

    ASSERT_TRUE(kit::testing::tap(*c_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(radioTitles(a_->selectedButtons()), (std::vector<std::string>{"选项2"}));

    // Radio mode takes the flag as it is.
    c_->setSelected(false);
    // Clearing the selected member in code picks no replacement, so the group may end up with
    // nothing selected and selectedButton() answers null.
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(a_->selectedButton(), nullptr);
}

TEST_F(SingleSelectTest, CheckBoxModeSpreadsToTheGroupAndEveryMemberToggles)
{
    // Set on one member, read back on all three: the mode belongs to the group, though it is
    // stored and asked for per button.
    a_->setMultipleSelectionEnabled(true);
    for (const auto& button : group_)
        EXPECT_TRUE(button->multipleSelectionEnabled()) << button->currentTitle();
    EXPECT_FALSE(LumoSingleSelectButton::isGroupModifing());

    ASSERT_TRUE(kit::testing::tap(*b_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    ASSERT_TRUE(kit::testing::tap(*b_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false})) << "the second tap clears it";

    ASSERT_TRUE(kit::testing::tap(*c_));
    ASSERT_TRUE(kit::testing::tap(*a_));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, true})) << "no member clears another";
    // With check boxes there is no single answer, so selectedButton() is null from any member
    // asked here, even though two are selected. Callers have to use selectedButtons() in this
    // mode.
    EXPECT_EQ(a_->selectedButton(), nullptr);
    EXPECT_EQ(c_->selectedButton(), nullptr);
    EXPECT_EQ(radioTitles(a_->selectedButtons()), (std::vector<std::string>{"选项0", "选项2"}));
    // The asked member comes first, then the rest in the order of its own list. For c_ that list
    // is 选项1, 选项0, and 选项1 is not selected, which leaves 选项2, 选项0.
    EXPECT_EQ(radioTitles(c_->selectedButtons()), (std::vector<std::string>{"选项2", "选项0"})) << "itself first";

    // Back to radio mode from another member: the whole group follows.
    c_->setMultipleSelectionEnabled(false);
    EXPECT_FALSE(a_->multipleSelectionEnabled());
    // a_ and c_ were both selected before the mode changed, so this result needs both of them
    // cleared, not just one.
    ASSERT_TRUE(kit::testing::tap(*b_));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
}

TEST_F(SingleSelectTest, TheGroupDoesNotKeepItselfAlive)
{
    // A weak pointer watches the button without becoming one more owner, which would defeat the
    // test.
    std::weak_ptr<LumoSingleSelectButton> gone = b_;
    // The page, group_ and b_ each hold the button, so all three must let go before it can expire.
    // If the members' lists held strong references, it would stay alive here.
    b_->removeFromSuperview();
    group_.erase(group_.begin() + 1);
    b_.reset();
    EXPECT_TRUE(gone.expired());
    // A vanished member is left out of the list and not returned as null, which radioTitles would
    // have shown as "none".
    EXPECT_EQ(radioTitles(a_->otherButtons()), (std::vector<std::string>{"选项2"}));
    // The tap makes c_ go through a group that has lost a member, which must work without touching
    // the dead one.
    ASSERT_TRUE(kit::testing::tap(*c_));
    EXPECT_FALSE(a_->isSelected());
}

TEST_F(SingleSelectTest, DrawingPlacesIconAndTitleByTheSideAndTheGap)
{
    constexpr double kWidth = 200;
    constexpr double kIcon = 20;
    // A margin of 0 stands for the default gap of 5, not for no gap. On the left, the gap is
    // simply the title's left inset. On the right, the icon moves by 200 - 20 = 180, the title
    // moves back over the icon's 20, and its right inset is gap plus icon: 5 + 20 = 25, or 12 + 20
    // = 32.
    struct Case {
        bool onRight;
        double margin;
        kit::EdgeInsets image;
        kit::EdgeInsets title;
    } cases[] = {
        {false, 0, {}, {0, 5, 0, 0}},
        {false, 12, {}, {0, 12, 0, 0}},
        {true, 0, {0, kWidth - kIcon, 0, 0}, {0, -kIcon, 0, 5 + kIcon}},
        {true, 12, {0, kWidth - kIcon, 0, 0}, {0, -kIcon, 0, 12 + kIcon}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.onRight) + " " + std::to_string(c.margin));
        // Placed at 200, below the three group buttons, which end at 150.
        auto button = std::make_shared<LumoSingleSelectButton>(kit::Rect{0, 200, kWidth, 40});
        button->setIcon(graphics::Image::filled(graphics::Color::rgb(200, 0, 0), {kIcon, kIcon}));
        button->setIconSelected(graphics::Image::filled(graphics::Color::rgb(0, 200, 0), {kIcon, kIcon}));
        button->setTitle("5金币");
        button->setIconOnRight(c.onRight);
        button->setMarginWidth(c.margin);
        host_->view()->addSubview(button);
        kit::testing::settle();
        // The snapshot forces the button to draw. The insets are read only after it, since the
        // placement under test is the one in force once the button has been drawn.
        ASSERT_TRUE(kit::testing::snapshot(home() / "radio.png"));
        EXPECT_EQ(button->imageEdgeInsets(), c.image);
        EXPECT_EQ(button->titleEdgeInsets(), c.title);
        button->removeFromSuperview();
    }
}

TEST_F(SingleSelectTest, IconsFollowTheSelection)
{
    const auto off = graphics::Image::filled(graphics::Color::rgb(200, 0, 0), {20, 20});
    const auto on = graphics::Image::filled(graphics::Color::rgb(0, 200, 0), {20, 20});
    a_->setIcon(off);
    a_->setIconSelected(on);
    EXPECT_TRUE(a_->currentImage().samePixels(off));
    a_->setSelected(true);
    EXPECT_TRUE(a_->currentImage().samePixels(on));
    // Pressing a selected button combines two states. Both must resolve to the selected icon, or
    // the button would show another picture while held down.
    EXPECT_TRUE(a_->imageForState(kit::ControlStates::Selected | kit::ControlStates::Highlighted).samePixels(on));
}

// --- The reward screen ----------------------------------------------------------------------

class CourseRewardTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        LumoSingleSelectButton::groupModifing(false);
        // The configuration is a process-wide singleton, so each test starts without a first page
        // and sets one itself if it needs it.
        LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    }
    void TearDown() override
    {
        // Cleared again before the base class tears down, so a theme set here does not reach later
        // tests.
        LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
        KitTest::TearDown();
    }
    // Makes a new screen on every call, so a test can open it repeatedly with another size or
    // theme and see a fresh layout.
    std::shared_ptr<LumoCourseRewardViewController> open(kit::Size size)
    {
        auto screen = std::make_shared<LumoCourseRewardViewController>();
        show(screen, size);
        return screen;
    }
};

TEST_F(CourseRewardTest, LaysOutTheAmountsUnderTheQuestionAndTheConfirmUnderThem)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        auto screen = open({width, 667});
        EXPECT_EQ(screen->title(), "青岚讲堂人气榜");
        EXPECT_EQ(screen->view()->backgroundColor(), graphics::Color::white());
        auto* question = kit::testing::findText("你认为该课程该打赏多少金币？");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->frame().x(), 15);
        EXPECT_EQ(question->frame().y(), 15);
        EXPECT_EQ(question->frame().width(), width - 30);
        EXPECT_GT(question->frame().height(), 0);

        // The question's height depends on the font, so the expected top is computed from the
        // measured frame. A height of 20.3 would give floor(50.3) + 1 + 15 = 66.
        const double firstTop = std::floor(question->frame().height() + 30) + 1 + 15;
        const auto& amounts = screen->amountButtons();
        ASSERT_EQ(amounts.size(), 5u);
        const char* names[] = {"5金币", "8金币", "10金币", "12金币", "14金币"};
        for (std::size_t index = 0; index < amounts.size(); ++index) {
            SCOPED_TRACE(index);
            const auto& amount = *amounts[index];
            EXPECT_EQ(amount.currentTitle(), names[index]);
            // The step of 45 is the button height of 40 plus a gap of 5. The side margins are 20,
            // so a width of 320 leaves 280.
            EXPECT_EQ(amount.frame(), (kit::Rect{20, firstTop + 45.0 * static_cast<double>(index), width - 40, 40}));
            EXPECT_EQ(amount.contentHorizontalAlignment(), kit::ContentHorizontalAlignment::Left);
            EXPECT_EQ(amount.currentTitleColor(), graphics::Color::black());
        }
        // The screen keeps a sixth button that ties the five amounts together. Its zero size keeps
        // it out of sight and out of reach of taps, while it still answers for the group.
        EXPECT_EQ(radioTitles(screen->groupButton()->otherButtons()), radioTitles(amounts));
        EXPECT_EQ(screen->groupButton()->frame().size, (kit::Size{0, 0}));

        const auto& sure = *screen->confirmButton();
        EXPECT_EQ(sure.currentTitle(), "确实");
        // Half of the width of 150 is 75, so this centres the button: on a 320 screen it starts at
        // 85.
        EXPECT_EQ(sure.frame(), (kit::Rect{width / 2 - 75, amounts.back()->frame().maxY() + 20, 150, 45}));
        EXPECT_EQ(sure.layer().cornerRadius(), 5);
        EXPECT_TRUE(sure.clipsToBounds());
    }
}

TEST_F(CourseRewardTest, TheConfirmButtonTakesTheThemeColour)
{
    // The first case has a first page but no theme in it, so the screen must fall back to the
    // local colour; the second takes the colour from the server's text.
    struct Case {
        const char* serverTheme;
        graphics::Color colour;
    } cases[] = {
        {nullptr, graphics::Color::rgb(0x15, 0x8b, 0xe0)},
        {"#336699", graphics::Color::rgb(0x33, 0x66, 0x99)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverTheme ? c.serverTheme : "local");
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        if (c.serverTheme)
            firstPage->themeConfig = std::make_shared<LumoThemeConfig>(foundation::Json{{"themeValue", c.serverTheme}});
        // Set before the screen is opened, so that the theme is already in place when the confirm
        // button gets its colour.
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
        auto screen = open({375, 667});
        const auto colour = screen->confirmButton()->backgroundColor();
        // The channels are floating point numbers, so they are compared with a tolerance, not for
        // exact equality.
        EXPECT_NEAR(colour.red, c.colour.red, 1e-6);
        EXPECT_NEAR(colour.green, c.colour.green, 1e-6);
        EXPECT_NEAR(colour.blue, c.colour.blue, 1e-6);
    }
}

TEST_F(CourseRewardTest, OneAmountAtATimeAndConfirmChangesNothing)
{
    auto screen = open({375, 667});
    const auto& amounts = screen->amountButtons();
    ASSERT_TRUE(kit::testing::tapText("8金币"));
    ASSERT_TRUE(kit::testing::tapText("12金币"));
    std::vector<bool> selected;
    for (const auto& amount : amounts)
        selected.push_back(amount->isSelected());
    EXPECT_EQ(selected, (std::vector<bool>{false, false, false, true, false}));
    // The hidden group button was never tapped, yet it finds the selected amount, which is how the
    // screen can read the choice.
    EXPECT_EQ(screen->groupButton()->selectedButton(), amounts[3]);

    // Confirming keeps both the choice and the screen: nothing is deselected, and no other
    // controller comes to the top.
    ASSERT_TRUE(kit::testing::tapText("确实"));
    EXPECT_EQ(screen->groupButton()->selectedButton(), amounts[3]);
    EXPECT_EQ(kit::testing::topViewController(), screen.get());
}

} // namespace
