// The circles action sheet: its rows and panel, the red button, the slide in and out, and when
// each tap reaches the delegate.
#include "foundations/circles/LumoCirclesActionSheet.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

// Builds the circles action sheet in a 320 by 568 window and follows it from construction through
// the slide in, a tap and the slide out. The fixture's make() leaves the sheet in the window but
// hidden, and shown() also calls show() and runs the slide to its end, so a tap meets the panel at
// rest. SheetReports records what reaches the delegate and when. Animation time moves only through
// advance(), which is how the tests tell a report made during a slide from one made after it.
constexpr kit::Size kSheetScreen{320, 568};
constexpr graphics::Color kSheetGrey51 = graphics::Color::rgb(51, 51, 51);

// Each report with whether the sheet was still in the window when it came.
class SheetReports : public LumoCircelsActionSheetDelegate {
public:
    struct Report {
        long index;
        bool sheetInWindow;
    };
    void actionSheet(LumoCirclesActionSheet& sheet, long index) override
    {
        // The window has to be read inside the callback, because the sheet leaves it when the
        // slide out ends and a later look could not tell the two orders apart.
        reports.push_back({index, sheet.window() != nullptr});
    }
    std::vector<Report> reports;
};

class ActionSheetTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The sheet places itself in the key window when it is built, so a window must be up
        // before any test calls make().
        show(std::make_shared<kit::ViewController>(), kSheetScreen);
        delegate_ = std::make_shared<SheetReports>();
    }

    std::shared_ptr<LumoCirclesActionSheet> make(const std::optional<std::string>& title = std::nullopt,
        std::vector<std::string> titles = {"编辑", "删除"}, int red = 1)
    {
        auto sheet = LumoCirclesActionSheet::initWithTitle(title, std::move(titles), red, delegate_);
        settle();
        return sheet;
    }
    std::shared_ptr<LumoCirclesActionSheet> shown()
    {
        auto sheet = make();
        sheet->show();
        // Without this step the slide in would still be running when the test taps.
        advance(LumoCirclesActionSheet::kAnimationDuration);
        return sheet;
    }
    // Finds a button of the panel by tag: the rows carry 100 plus their index and the cancel
    // button carries the number of rows, so with two rows the tags are 100, 101 and 2. Gives null
    // when no tag matches, which callers must check before use.
    static kit::Button* button(const LumoCirclesActionSheet& sheet, int tag)
    {
        for (auto* b : findAllOf<kit::Button>(sheet.bottomView().get(), false))
            if (b->tag() == tag)
                return b;
        return nullptr;
    }

    std::shared_ptr<SheetReports> delegate_;
};

TEST_F(ActionSheetTest, RowsPanelAndRedButtonFollowTitleAndButtonCount)
{
    struct Case {
        std::optional<std::string> title;
        std::vector<std::string> titles;
        int red;
        double panelHeight;
    };
    // Each height is 46 for a title, 46 per button, a gap of 9 and 46 for cancel. Two buttons
    // without a title give 92 + 9 + 46 = 147, a title makes that 193, and a title with no buttons
    // gives 46 + 9 + 46 = 101. The red indexes -1 and 5 lie outside their rows, so there every row
    // must stay grey.
    const std::vector<Case> cases = {
        {std::nullopt, {"编辑", "删除"}, 1, 147},
        {"标题", {"编辑", "删除"}, 1, 193},
        {std::nullopt, {"撤回", "删除"}, -1, 147},
        {std::nullopt, {"共享", "删除", "举报"}, 5, 193},
        {"标题", {}, 0, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.value_or("no title") + ", " + std::to_string(c.titles.size()) + " buttons");
        const auto sheet = make(c.title, c.titles, c.red);
        ASSERT_EQ(sheet->superview(), window_.get()) << "in the key window";
        EXPECT_EQ(sheet->frame(), (kit::Rect{0, 0, 320, 568}));
        EXPECT_EQ(sheet->darkView()->frame(), (kit::Rect{0, 0, 320, 568}));
        EXPECT_DOUBLE_EQ(sheet->darkView()->alpha(), 0) << "hidden until shown";
        EXPECT_EQ(sheet->bottomView()->frame(), (kit::Rect{0, 568, 320, c.panelHeight})) << "just below the screen";
        EXPECT_EQ(sheet->bottomView()->backgroundColor(), graphics::Color::rgb(238, 238, 238));

        const double top = c.title ? 46 : 0;
        const kit::Label* title = nullptr;
        // Looks at direct children of the panel only, so a label nested inside a button is not
        // mistaken for the title.
        for (const auto& sub : sheet->bottomView()->subviews())
            if (const auto* label = dynamic_cast<const kit::Label*>(sub.get()))
                title = label;
        EXPECT_EQ(title != nullptr, c.title.has_value());
        if (c.title) {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), *c.title);
            EXPECT_EQ(title->frame(), (kit::Rect{0, 0, 320, 46}));
        }

        std::vector<double> separatorTops;
        // Separators have no tag to search for, so they are recognised by their height of 0.5.
        for (const auto& sub : sheet->bottomView()->subviews())
            if (sub->frame().height() == 0.5)
                separatorTops.push_back(sub->frame().y());
        std::vector<double> buttonTops;
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            const auto* row = button(*sheet, 100 + static_cast<int>(i));
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->currentTitle(), c.titles[i]);
            EXPECT_EQ(row->frame(), (kit::Rect{0, top + 46 * static_cast<double>(i), 320, 46}));
            EXPECT_EQ(row->currentTitleColor(),
                static_cast<int>(i) == c.red ? graphics::Color::rgb(254, 60, 46) : kSheetGrey51);
            buttonTops.push_back(row->frame().y());
        }
        // Compares the lists in order, so a missing, extra or misplaced separator fails, and with
        // no buttons both must be empty.
        EXPECT_EQ(separatorTops, buttonTops) << "one separator on each button's top edge";

        const auto* cancel = button(*sheet, static_cast<int>(c.titles.size()));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->currentTitle(), "取消");
        EXPECT_EQ(cancel->frame(), (kit::Rect{0, top + 46 * static_cast<double>(c.titles.size()) + 9, 320, 46}));
        sheet->removeFromSuperview();
    }
}

TEST_F(ActionSheetTest, ShowSlidesThePanelUpOverHalfDarkness)
{
    const auto sheet = make();
    sheet->show();
    // No time has passed since show(), yet alpha and frame already hold their final values; the
    // movement itself is visible only in the running animations checked below.
    EXPECT_DOUBLE_EQ(sheet->darkView()->alpha(), 0.5);
    EXPECT_TRUE(sheet->darkView()->isUserInteractionEnabled());
    EXPECT_EQ(sheet->bottomView()->frame(), (kit::Rect{0, 568 - 147, 320, 147}));
    const auto running = kit::Animator::running();
    ASSERT_FALSE(running.empty());
    for (const auto& animation : running) {
        EXPECT_DOUBLE_EQ(animation.duration, 0.3);
        EXPECT_EQ(kit::curveOf(animation.options), kit::AnimationCurve::EaseOut);
    }
    advance(0.3);
    EXPECT_TRUE(kit::Animator::running().empty());
    EXPECT_TRUE(isVisible(*button(*sheet, 100)));
}

TEST_F(ActionSheetTest, AButtonReportsItsTagAtOnceAndCancelReportsTheCountAfterTheSlide)
{
    auto sheet = shown();
    // This is the second row, so its index 1 becomes the reported 101.
    ASSERT_TRUE(tapText("删除"));
    ASSERT_EQ(delegate_->reports.size(), 1u) << "reported while the sheet slides away";
    EXPECT_EQ(delegate_->reports[0].index, 101);
    EXPECT_TRUE(delegate_->reports[0].sheetInWindow);
    EXPECT_EQ(sheet->bottomView()->frame().y(), 568) << "sliding out";
    advance(0.3);
    EXPECT_EQ(sheet->window(), nullptr) << "gone after the slide";
    EXPECT_EQ(delegate_->reports.size(), 1u);

    delegate_->reports.clear();
    sheet = shown();
    ASSERT_TRUE(tapText("取消"));
    EXPECT_TRUE(delegate_->reports.empty()) << "nothing before the slide ends";
    // Stops just short of the 0.3 second slide; the next step brings the total to 0.31 and so
    // crosses its end.
    advance(0.29);
    EXPECT_TRUE(delegate_->reports.empty());
    advance(0.02);
    ASSERT_EQ(delegate_->reports.size(), 1u);
    EXPECT_EQ(delegate_->reports[0].index, 2) << "the number of buttons";
    EXPECT_FALSE(delegate_->reports[0].sheetInWindow) << "removed first";
}

TEST_F(ActionSheetTest, ATapOnTheDarkLayerClosesWithoutAReport)
{
    const auto sheet = shown();
    // The shown panel starts at 568 - 147 = 421, so a point at height 100 lies on the dark layer
    // above it.
    tapAt({160, 100});
    advance(0.3);
    EXPECT_EQ(sheet->window(), nullptr);
    EXPECT_TRUE(delegate_->reports.empty());
}

TEST_F(ActionSheetTest, NoReportWithoutAnAnsweringDelegate)
{
    struct Silent : SheetReports {
        // The delegate is alive here but declines the call, so the sheet has to ask this before it
        // reports.
        bool answersActionSheet() const override { return false; }
    };
    auto silent = std::make_shared<Silent>();
    auto sheet = LumoCirclesActionSheet::initWithTitle(std::nullopt, {"编辑", "删除"}, 1, silent);
    sheet->show();
    advance(0.3);
    ASSERT_TRUE(tapText("编辑"));
    advance(0.3);
    EXPECT_TRUE(silent->reports.empty());

    // A delegate that is gone is skipped as well.
    sheet = LumoCirclesActionSheet::initWithTitle(std::nullopt, {"编辑"}, 0, std::make_shared<SheetReports>());
    sheet->show();
    advance(0.3);
    // Cancel is the report that comes after the slide, so this also shows that the sheet still
    // removes itself when there is nobody left to tell.
    ASSERT_TRUE(tapText("取消"));
    advance(0.3);
    EXPECT_EQ(sheet->window(), nullptr);
}

} // namespace
