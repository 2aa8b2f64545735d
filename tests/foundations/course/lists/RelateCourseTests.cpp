// The related-course row and record.
#include "foundations/course/lists/LumoRelateCourseCell.h"
#include "foundations/course/records/LumoRelateCourseInfo.h"

#include "ui/views/LumoLineView.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using foundation::Json;
using foundation::Number;

// Checks the related-course row, its delegate callback and the related-course record. The row is
// built from a plain LumoCourseInfo rather than from the related record, which is tested
// separately by its keys. Layout is checked at two screen widths, with the main screen resized
// before each cell is made because the expected frames follow that width. The callback test drives
// the same cell type without a delegate first and then with one.
class RelateCourseTest : public kit::testing::KitTest { };

TEST_F(RelateCourseTest, TheRowLayout)
{
    struct Case {
        double width;
        const char* column;
        std::string title;
    };
    // The three rows cover a narrow screen, an empty column name that must free the tag's room,
    // and sixty wide letters that would wrap if the title allowed more than one line.
    const Case cases[] = {
        {320, "精品", "短标题"},
        {375, "", "短标题"},
        {375, "百宝箱", std::string(60, 'W')}, // a long title stays on one line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.column);
        kit::Screen::main().setSize({c.width, 667});
        const LumoCourseInfo course(Json{{"courseId", 5}, {"title", c.title}, {"columnName", c.column},
            {"minDescription", "一句话简介"}, {"smallIcon", ""}});
        const auto cell = LumoRelateCourseCell::initWithRelateCourseInfo(course);

        EXPECT_EQ(cell->frame(), kit::Rect(0, 0, c.width, 70));
        EXPECT_EQ(LumoRelateCourseCell::height(), 70);
        EXPECT_TRUE(cell->clipsToBounds());
        EXPECT_EQ(cell->backgroundColor(), graphics::Color::rgb(250, 250, 250));
        EXPECT_EQ(cell->iconView()->frame(), kit::Rect(16, 10, 66, 47));
        EXPECT_FALSE(cell->iconView()->image().isNull()) << "the placeholder";
        // Starting at 92 with a width of c.width - 108, the title ends 16 from the right edge: 212
        // wide on a 320 screen, ending at 304.
        EXPECT_EQ(cell->titleLabel()->frame(), kit::Rect(92, 15, c.width - 108, 16));
        EXPECT_EQ(cell->titleLabel()->numberOfLines(), 1);
        EXPECT_EQ(cell->titleLabel()->text(), c.title);

        const auto tag = cell->columnLabel()->frame();
        EXPECT_EQ(tag.minX(), 92);
        // The description is 15 high from 44.5, so its middle is also 52 and the two stay centred
        // on one line.
        EXPECT_EQ(tag.midY(), 52);
        // The gap of 10 counts only when there is a tag. With no column name the description moves
        // back to 92, in line with the title.
        const double descX = *c.column ? 92 + tag.width() + 10 : 92;
        if (!*c.column) {
            EXPECT_EQ(tag.width(), 0);
        }
        EXPECT_EQ(cell->descLabel()->frame(), kit::Rect(descX, 44.5, c.width - descX - 15, 15));
        EXPECT_EQ(cell->descLabel()->text(), "一句话简介");
        EXPECT_EQ(cell->descLabel()->textColor(), graphics::Color::rgb(139, 139, 139));

        std::shared_ptr<LumoLineView> line;
        for (const auto& view : cell->contentView()->subviews())
            if (auto found = std::dynamic_pointer_cast<LumoLineView>(view))
                line = found;
        ASSERT_TRUE(line);
        // The line is inset by 16 on the left, runs to the right edge, and ends exactly at the
        // row's height: 69.5 + 0.5 = 70.
        EXPECT_EQ(line->frame(), kit::Rect(16, 69.5, c.width - 16, 0.5));
    }
}

TEST_F(RelateCourseTest, TheMoreButtonReachesTheDelegate)
{
    // Keeps the address of each sender, so the test can check both how many calls arrived and that
    // the very same view was passed on.
    struct Recorder : LumoRelateCourseCellDelegate {
        void clickLumoRelateCourseCellMoreButton(kit::View& sender) override { senders.push_back(&sender); }
        std::vector<kit::View*> senders;
    };
    const auto cell = LumoRelateCourseCell::initWithRelateCourseInfo(LumoCourseInfo(Json{{"courseId", 1}}));
    kit::View sender;
    cell->clickMoreButton(sender); // no delegate: nothing happens
    auto recorder = std::make_shared<Recorder>();
    cell->setDelegate(recorder);
    cell->clickMoreButton(sender);
    // Exactly one entry is expected: the click made before the delegate was set is dropped, not
    // kept for later delivery.
    EXPECT_EQ(recorder->senders, std::vector<kit::View*>{&sender});
    EXPECT_EQ(LumoRelateCourseCell::maxShowsCellCount(), 3);
    EXPECT_EQ(LumoRelateCourseCell::heightForMoreCell(), 80);
}

TEST_F(RelateCourseTest, TheRecordTakesItsKeys)
{
    const auto info = LumoRelateCourseInfo::initWithDictionary(
        Json::parse(R"({"courseId": 5, "title": null, "smallIcon": "s.png", "description": "描述"})"));
    EXPECT_EQ(info->courseId, Number(5));
    // A null title is read as empty text, and the JSON key "description" ends up in desc.
    EXPECT_EQ(info->title, "");
    EXPECT_EQ(info->smallIcon, "s.png");
    EXPECT_EQ(info->desc, "描述");
}

} // namespace
