// The plain course row: the description cut, the price, the place of the competency, the read
// title colour and the picking row's select button, at the two common screen widths.
#include "foundations/course/lists/LumoCourseCell.h"
#include "foundations/course/lists/LumoCourseCommentView.h"
#include "foundations/course/records/LumoCourseReadState.h"

#include "app/session/LoginResultInfo.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

namespace {

using foundation::Json;

// Builds rows for one made-up course on a screen of a chosen width; the tests then read texts and
// frames from the finished cell.
class CourseCellTest : public kit::testing::KitTest {
protected:
    void TearDown() override
    {
        // The session is shared between tests, so the user set by the read-state test must not
        // reach the next one.
        LoginResultInfo::sharedLoginResult()->userId = foundation::Number();
        KitTest::TearDown();
    }
    std::shared_ptr<LumoCourseCell> row(const Json& fields, double width, unsigned long type = 0)
    {
        // The cell is given no width of its own, so the screen must have its size before the cell
        // is made.
        show(std::make_shared<kit::ViewController>(), {width, 667});
        Json course = {{"courseId", 12}, {"title", "管理沟通"}, {"commentNum", 7}};
        // The given fields replace or extend the base course; a value that is not an object, as
        // for a row without extras, leaves it unchanged.
        if (fields.is_object())
            course.update(fields);
        return LumoCourseCell::initWithCourseInfo(LumoCourseInfo::initWithDictionary(course), type);
    }
};

TEST_F(CourseCellTest, TheDescriptionIsCutAfterTwoAndAHalfLines)
{
    std::string forty;
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8, so cuts are counted
    // with the UTF-16 helper and not with std::string positions.
    for (int i = 0; i < 40; ++i)
        forty += "字";
    const std::string shortFirstLine = "短文\n" + forty; // 43 characters, a break at 2
    struct Case {
        double width;
        std::string desc;
        std::string shown;
    };
    // The limit is two and a half lines of n characters, rounded down: 17 gives 42 and 13 gives
    // 32. An early break uses up a line, so the cut moves forward. Without a break, 43 characters
    // at width 375 lose one and gain dots, while 42 stay whole.
    const Case cases[] = {
        // w 225.5, n 17, limit 42: cut after 2 + 42 - 17 + 1 = 28.
        {375, shortFirstLine, foundation::utf16SubstringTo(shortFirstLine, 28) + "..."},
        // w 170.5, n 13, limit 32: cut after 2 + 32 - 13 + 1 = 22.
        {320, shortFirstLine, foundation::utf16SubstringTo(shortFirstLine, 22) + "..."},
        // No break: cut at the limit; shorter texts stay whole.
        {375, forty + "尾巴尾", foundation::utf16SubstringTo(forty, 40) + "尾巴..."},
        {375, forty + "尾巴", forty + "尾巴"},
        {320, forty, foundation::utf16SubstringTo(forty, 32) + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto cell = row({{"description", c.desc}}, c.width);
        EXPECT_EQ(cell->descriptionLabel()->text(), c.shown);
        // 139.5 is the thumbnail's left edge 10, its width 119.5 and a gap of 10. The label's
        // width also leaves 10 free on the right, which makes 149.5.
        EXPECT_DOUBLE_EQ(cell->descriptionLabel()->frame().x(), 139.5);
        EXPECT_DOUBLE_EQ(cell->descriptionLabel()->frame().width(), c.width - 149.5);
        EXPECT_DOUBLE_EQ(cell->frame().height(), 150);
    }
    EXPECT_EQ(row({}, 375)->descriptionLabel()->text(), "") << "no description";

    // Lines are 4.5 apart: two lines stand 4.5 higher than the same lines set plainly.
    auto twoLines = row({{"description", "第一行\n第二行"}}, 375)->descriptionLabel();
    // A plain label with the same font, text and width gives the height without extra spacing. Two
    // lines have one gap between them, so the row's label must be taller by exactly one spacing.
    kit::Label plain;
    plain.setFont(twoLines->font());
    plain.setNumberOfLines(3);
    plain.setText(twoLines->text());
    const double plainHeight = plain.sizeThatFits({225.5, 1000}).height;
    EXPECT_DOUBLE_EQ(twoLines->frame().height(), plainHeight + LumoCourseCell::kDescriptionLineSpacing);
    ASSERT_TRUE(twoLines->attributedText());
    EXPECT_EQ(twoLines->attributedText()->string(), "第一行\n第二行");
}

TEST_F(CourseCellTest, PriceCompetencyAndCountSitOnTheThumbnailsBottomLine)
{
    // The extra braces make a list holding one object, the form in which a course carries its
    // competencies.
    const Json competency = {{"compyVoLs", {{{"competencyName", "领导力"}}}}};
    for (double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        // A price of "0" counts as free, so no price view is made at all.
        auto free = row({{"price2Str", "0"}, {"compyVoLs", competency["compyVoLs"]}}, width);
        EXPECT_FALSE(free->priceView()) << "no price for a free course";
        EXPECT_DOUBLE_EQ(free->competencyLabel()->frame().x(), 139.5) << "no column tag";
        EXPECT_EQ(free->competencyLabel()->text(), "领导力");
        const auto count = free->commentView()->frame();
        EXPECT_DOUBLE_EQ(count.maxX(), width - 10);
        // The count hangs 3 points below the lower edge of the thumbnail.
        EXPECT_DOUBLE_EQ(count.maxY(), free->thumbnailView()->frame().maxY() + 3);
        EXPECT_EQ(free->commentView()->label()->text(), "7");
        EXPECT_DOUBLE_EQ(free->thumbnailView()->frame().x(), 10);
        EXPECT_DOUBLE_EQ(free->thumbnailView()->frame().width(), 119.5);

        auto paid = row({{"price2Str", "30"}, {"columnName", "职场"}, {"compyVoLs", competency["compyVoLs"]}}, width);
        ASSERT_TRUE(paid->priceView());
        EXPECT_EQ(paid->priceView()->label()->text(), "30");
        const double columnWidth = paid->columnLabel()->frame().width();
        // Makes sure the column tag really takes up space, so that the shifted position below
        // means something.
        ASSERT_GT(columnWidth, 0);
        EXPECT_DOUBLE_EQ(paid->competencyLabel()->frame().x(), 139.5 + columnWidth + 10);
        // The tags form a chain with gaps of 10: column, competency, price. Each starts where the
        // one before ends, so a wider column name pushes both others to the right.
        EXPECT_DOUBLE_EQ(paid->priceView()->frame().x(), paid->competencyLabel()->frame().maxX() + 10);
        // The title gives up the width of the time label and 30 points of fixed space.
        EXPECT_DOUBLE_EQ(paid->titleLabel()->frame().width(), width - 30 - paid->timeLabel()->frame().width());
        EXPECT_DOUBLE_EQ(paid->timeLabel()->frame().maxX(), width - 10);
    }
}

TEST_F(CourseCellTest, ReadTitlesAreGreyAndPickingRowsCarryTheirMark)
{
    LoginResultInfo::sharedLoginResult()->userId = 42;
    // The table's name matches the user id set above; the read state is kept per user.
    NSObjectDB::createTableUniqueIdent<LumoCourseReadState>("42");
    EXPECT_EQ(row({}, 375)->titleLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
    // The first row still had the dark title, yet course 12 now counts as read although the test
    // never marks it. The grey title below depends on this order.
    ASSERT_TRUE(LumoCourseReadState::isReadedStateCourseId(12));

    auto picking = row({}, 375, 1);
    EXPECT_EQ(picking->titleLabel()->textColor(), graphics::Color::rgb(170, 170, 170));
    ASSERT_TRUE(picking->selectedButton());
    EXPECT_FALSE(picking->timeLabel());
    EXPECT_EQ(picking->selectedButton()->frame().size, kit::Size(20, 20));
    EXPECT_DOUBLE_EQ(picking->selectedButton()->frame().maxX(), 365);
    // A picking row has no time label, so only the fixed 30 points come off and the title is 345
    // wide.
    EXPECT_DOUBLE_EQ(picking->titleLabel()->frame().width(), 375 - 30);
    EXPECT_FALSE(picking->selectedButton()->isSelected());
    picking->info()->isSelected = true;
    // Setting the same object again has to refresh the button, because the flag was changed on the
    // info directly.
    picking->setInfo(picking->info());
    EXPECT_TRUE(picking->selectedButton()->isSelected());

    struct Picker : LumoCourseCellDelegate {
        std::vector<std::shared_ptr<LumoCourseInfo>> asked;
        void courseCellWithInfo(const std::shared_ptr<LumoCourseInfo>& info) override { asked.push_back(info); }
    };
    // Held in a local variable so that the delegate is still alive when the button is tapped.
    auto picker = std::make_shared<Picker>();
    picking->delegate = picker;
    picking->selectedButton()->sendActions(kit::ControlEvent::TouchUpInside);
    ASSERT_EQ(picker->asked.size(), 1u);
    // Compares pointers: the delegate receives the row's own info object, not a copy.
    EXPECT_EQ(picker->asked.front(), picking->info());
}

} // namespace
