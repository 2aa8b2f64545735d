// The rows of the competency search: the body-row height rule, the child buttons' places and
// rectangles, the order in which a body row asks its delegate, and the collapsible layout's
// section header and competency cell.
#include "foundations/course/search/LumoNewSearchCompetencyCell.h"
#include "foundations/course/search/LumoSearchCompetencyCell.h"
#include "foundations/course/search/LumoSearchCompetencyInfoButton.h"
#include "foundations/course/search/LumoSearchSectionHeaderView.h"

#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Builds cells from made-up competencies and checks their geometry and the calls that taps send to
// a delegate. competencyWithChildren supplies the records: one parent with the wanted number of
// children, numbered from 100. Cells, headers and buttons are used directly, without a table, and
// taps are sent as control actions. The expected positions are worked out from a screen 375 points
// wide, which the fixture sets before each test.
std::shared_ptr<LumoSearchCompetencyInfo> competencyWithChildren(int count)
{
    Json children = Json::array();
    for (int i = 0; i < count; ++i)
        children.push_back({{"competencyId", 100 + i}, {"competencyName", "子能力" + std::to_string(i)}});
    return LumoSearchCompetencyInfo::initWithDictionary(
        {{"competencyId", 7}, {"competencyName", "沟通能力"}, {"subCompetency4SearchLs", children}});
}

class CompetencyCellTest : public kit::testing::KitTest {
protected:
    // The base set-up runs first and the size is set after it, before a test builds a cell;
    // expected values such as 375 / 2 + 27 depend on this width.
    void SetUp() override
    {
        KitTest::SetUp();
        kit::Screen::main().setSize({375, 667});
    }
};

TEST_F(CompetencyCellTest, TheBodyRowIsFiftyOnePointsPerPairPlusSixteen)
{
    // Two children share a line, and an odd one takes a line of its own. Five children need three
    // lines, so 3 * 51 + 16 = 169. No children give 0 and not the bare 16, so the row takes up no
    // height.
    const struct {
        int children;
        double height;
    } cases[] = {{0, 0}, {1, 67}, {2, 67}, {3, 118}, {4, 118}, {5, 169}, {10, 271}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        EXPECT_EQ(LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(
                      competencyWithChildren(c.children)->subCompetencyInfos),
            c.height);
    }
}

TEST_F(CompetencyCellTest, ChildButtonsStandInTwoColumnsAndLayOutIconAndTitle)
{
    const auto competency = competencyWithChildren(5);
    const auto cell = LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyBodyCell>(
        kit::TableViewCellStyle::Default, "body", competency, kit::IndexPath{3, 1});
    const auto buttons = cell->childButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(cell->infoButtons().empty());
    // Each line lies 51 points below the one before: 14, 65 and 116. Five buttons fill two lines
    // and the left half of a third.
    const double ys[] = {14, 14, 65, 65, 116};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& button = *buttons[i];
        // The tag is the child's position in the parent's list, so the tap test below can expect
        // index 2 from the third button.
        EXPECT_EQ(button.tag(), static_cast<int>(i));
        // Even positions go to the left column at 27, odd ones to the right column at 187.5 + 27 =
        // 214.5.
        EXPECT_EQ(button.frame().minX(), i % 2 == 0 ? 27 : 375.0 / 2 + 27);
        EXPECT_EQ(button.frame().minY(), ys[i]);
        EXPECT_EQ(button.frame().height(), 39);
        const double titleWidth = button.titleLabelFrame().width();
        EXPECT_GT(titleWidth, 0);
        // The title starts at 40, behind the icon, and 6 points stay free after it, which makes
        // the 46 added to its width.
        EXPECT_EQ(button.frame().width(), titleWidth + 46);
        EXPECT_EQ(button.imageFrame(), kit::Rect(7, 8, 23, 23));
        EXPECT_EQ(button.titleLabelFrame(), kit::Rect(40, 8, titleWidth, 23));
        // The content rectangle passed in has no influence: a rectangle of 1 by 1 still gives the
        // stored title and icon places.
        EXPECT_EQ(button.titleRectForContentRect(kit::Rect(0, 0, 1, 1)), button.titleLabelFrame());
        EXPECT_EQ(button.imageRectForContentRect(kit::Rect(0, 0, 1, 1)), button.imageFrame());
        EXPECT_EQ(button.comptencyInfo(), competency->subCompetencyInfos[i]);
        EXPECT_EQ(button.titleForState(kit::ControlStates::Normal), "子能力" + std::to_string(i));
        EXPECT_FALSE(button.backgroundImageForState(kit::ControlStates::Highlighted).isNull());
    }
    // A long name is cut to its column.
    auto longName = competencyWithChildren(1);
    // The name is replaced before the cell is built. Eighty wide letters would need far more than
    // the limit of (375 - 150) / 2 = 112.5 points.
    longName->subCompetencyInfos[0]->competencyName = std::string(80, 'W');
    const auto wide = LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyBodyCell>(
        kit::TableViewCellStyle::Default, "body", longName);
    EXPECT_LE(wide->childButtons()[0]->titleLabelFrame().width(), (375.0 - 150) / 2);

    // Each of the eight numbers rebuilds its rectangle.
    auto& button = *buttons[0];
    // Two numbers of each rectangle are changed and the other two must survive: the icon goes from
    // (7, 8, 23, 23) to (1, 8, 23, 30), and the title keeps its x of 40 and its height of 23.
    button.setImageX(1);
    button.setImageHeight(30);
    button.setTitleY(2);
    button.setTitleWidth(50);
    EXPECT_EQ(button.imageFrame(), kit::Rect(1, 8, 23, 30));
    EXPECT_EQ(button.titleLabelFrame(), kit::Rect(40, 2, 50, 23));
}

TEST_F(CompetencyCellTest, AChildTapAsksTheFirstOperationTheDelegateAnswers)
{
    // The three flags decide which operations the delegate claims to answer, and each operation
    // writes a line with its own prefix, so the log shows which one was called and with what.
    struct Recorder : LumoNewSearchCompetencyCellDelegate {
        bool first = false;
        bool second = false;
        bool third = false;
        std::vector<std::string> calls;
        bool answersCompetencyInfoIndex() const override { return first; }
        bool answersIndexPathIndex() const override { return second; }
        bool answersCompetencyInfoIndexObject() const override { return third; }
        void delegateWithCompetencyInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info, long index) override
        {
            calls.push_back("info " + info->competencyName.str() + " " + std::to_string(index));
        }
        void delegateWithIndexPath(const kit::IndexPath& path, long index) override
        {
            calls.push_back("path " + std::to_string(path.section) + " " + std::to_string(index));
        }
        void delegateWithCompetencyInfo(
            const std::shared_ptr<LumoSearchCompetencyInfo>& info, long index, LumoNewSearchCompetencyCell&) override
        {
            calls.push_back("object " + info->competencyName.str() + " " + std::to_string(index));
        }
    };
    // The cell asks for the info operation first, then the index path, then the one that also
    // passes the cell. Only the first one answered is called, even when all three are, and with
    // none answered the tap has no effect.
    const struct {
        bool first, second, third;
        const char* call;
    } cases[] = {
        {true, true, true, "info 子能力2 2"},
        {false, true, true, "path 4 2"},
        {false, false, true, "object 子能力2 2"},
        {false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call ? c.call : "none");
        // Section 4 and button 2 differ on purpose, so "path 4 2" shows that neither number is
        // taken for the other.
        const auto cell = LumoNewSearchCompetencyCell::initWithStyle<LumoNewSearchCompetencyBodyCell>(
            kit::TableViewCellStyle::Default, "body", competencyWithChildren(3), kit::IndexPath{4, 1});
        auto recorder = std::make_shared<Recorder>();
        recorder->first = c.first;
        recorder->second = c.second;
        recorder->third = c.third;
        cell->setDelegate(recorder);
        cell->childButtons()[2]->sendActions(kit::ControlEvent::TouchUpInside);
        if (c.call)
            EXPECT_EQ(recorder->calls, std::vector<std::string>{c.call});
        else
            EXPECT_TRUE(recorder->calls.empty());
    }
}

TEST_F(CompetencyCellTest, TheTitleRowSitsBetweenItsBarAndArrow)
{
    const auto cell = LumoNewSearchCompetencyCell::initWithSize<LumoNewSearchCompetencyTitleCell>(
        {375, 39}, competencyWithChildren(0));
    // The frames below are read only after layout has run, without waiting for a display pass.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->titleLabel()->text(), "沟通能力");
    EXPECT_EQ(cell->titleLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
    // The bar is centred in the row: (39 - 14) / 2 = 12.5. It ends at 10, and the title begins 8
    // points further on, at 18.
    EXPECT_EQ(cell->themeBar()->frame(), kit::Rect(8, 12.5, 2, 14));
    const auto arrow = cell->arrowView()->frame();
    EXPECT_EQ(arrow.maxX(), 375 - 23);
    EXPECT_EQ(arrow.midY(), 19.5);
    EXPECT_EQ(cell->titleLabel()->frame().minX(), 18);
    EXPECT_EQ(cell->titleLabel()->frame().maxX(), arrow.minX() - 23);
    EXPECT_EQ(cell->titleLabel()->frame().minY(), 5);
    // The line is 0.3 points thick, lies inside the bottom edge of the row, and is inset by 8 on
    // both sides.
    EXPECT_EQ(cell->bottomLine()->frame(), kit::Rect(8, 39 - 0.3, 375 - 16, 0.3));
}

TEST_F(CompetencyCellTest, TheCollapsibleLayoutsHeaderAndCell)
{
    auto category = LumoSearchCompetencyCategoryInfo::initWithDictionary({{"id", 1}, {"name", "通用能力"}});
    int taps = 0;
    // Both fold states go through the same checks, so the header's size and the place of the fold
    // view do not depend on whether the section is open.
    for (const bool expanded : {true, false}) {
        category->isExpand = expanded;
        auto header = LumoSearchSectionHeaderView::initSearchSectionHeaderViewWithCompetencyCategoryInfo(category);
        header->clickSectionViewCallback = [&](LumoSearchSectionHeaderView&) { ++taps; };
        EXPECT_EQ(header->frame(), kit::Rect(0, 0, 375, 34));
        EXPECT_EQ(header->nameLabel()->text(), "通用能力");
        // The fold view ends 14 points before the right edge and is centred in the 34-point
        // header: (34 - 17) / 2 = 8.5.
        EXPECT_EQ(header->foldView()->frame(), kit::Rect(375 - 14 - 17, 8.5, 17, 17));
        header->coverButton()->sendActions(kit::ControlEvent::TouchUpInside);
    }
    EXPECT_EQ(taps, 2);

    struct Recorder : LumoSearchCompetencyCellDelegate {
        std::vector<int> tags;
        void didClickSearchCompetencyCellButton(kit::Button& button, const std::shared_ptr<LumoSearchCompetencyInfo>& info) override
        {
            // A tap on a child button also hands over the parent competency; only the button's tag
            // tells which child was meant.
            EXPECT_EQ(info->competencyName, "沟通能力");
            tags.push_back(button.tag());
        }
    };
    // Without children the cell ends where the title button ends: 15 + 32 = 47.
    EXPECT_EQ(LumoSearchCompetencyCell::initWithCompetencyInfo(competencyWithChildren(0))->cellHeight(), 47);
    const auto cell = LumoSearchCompetencyCell::initWithCompetencyInfo(competencyWithChildren(4));
    // Three children fit on a line, so four need two lines. The first starts at 55, the second 44
    // points lower, and the last button is 36 high, which gives 135.
    EXPECT_EQ(cell->cellHeight(), 55 + 44 + 36);
    ASSERT_EQ(cell->childButtons().size(), 4u);
    // Three buttons and four gaps of 8 points fill the width, hence the 32 taken off, and each
    // button is about 114.33 wide.
    const double width = (375.0 - 32) / 3;
    // Frames go through centre and bounds: compare to the last bits.
    const auto near = [](const kit::Rect& a, const kit::Rect& b) {
        EXPECT_NEAR(a.minX(), b.minX(), 1e-9);
        EXPECT_NEAR(a.minY(), b.minY(), 1e-9);
        EXPECT_NEAR(a.width(), b.width(), 1e-9);
        EXPECT_NEAR(a.height(), b.height(), 1e-9);
    };
    near(cell->childButtons()[1]->frame(), kit::Rect(8 + width + 8, 55, width, 36));
    // The fourth child wraps to the left edge of the second line, at 55 + 44 = 99.
    near(cell->childButtons()[3]->frame(), kit::Rect(8, 99, width, 36));
    EXPECT_EQ(cell->titleButton()->frame(), kit::Rect(0, 15, 375, 32));
    auto recorder = std::make_shared<Recorder>();
    cell->setDelegate(recorder);
    cell->titleButton()->sendActions(kit::ControlEvent::TouchUpInside);
    cell->childButtons()[2]->sendActions(kit::ControlEvent::TouchUpInside);
    // The title button carries tag -1, which no child can have because their tags count up from 0.
    EXPECT_EQ(recorder->tags, (std::vector<int>{-1, 2}));
}

} // namespace
