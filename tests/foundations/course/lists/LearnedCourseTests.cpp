// The studied-course record (its day text in Asia/Shanghai) and its row.
#include "foundations/course/lists/LumoLearnedCourseCell.h"
#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "ui/views/LumoLineView.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using foundation::Json;
using foundation::Number;

// Checks that a learned-course record built from JSON turns its read time into a Shanghai calendar
// day, and that the row built from such a record lays out its views by screen width. Records are
// made from Json directly or through the static factory, then passed to the cell's factory, and
// the expectations read back labels and frames. The device time zone and the main screen size are
// shared state outside the record, so each is set before the object that depends on it is built.
class LearnedCourseTest : public kit::testing::KitTest { };

TEST_F(LearnedCourseTest, TheStudyDayIsTheShanghaiCalendarDay)
{
    // The device zone must not matter.
    foundation::TimeZone::setDevice("America/New_York");
    struct Case {
        const char* what;
        long long milliseconds;
        const char* day;
    };
    // The month is written without padding and the day with two digits. The third moment is 01:00
    // on 1 January 2017 at +08:00 but still noon on 31 December in New York, so using the device
    // zone would give the wrong year. 31 December 2018 is a Monday in ISO week 1 of 2019, so a
    // week-based year would print 2019.
    const Case cases[] = {
        {"one-digit month, two-digit day", 1473004800000LL, "2016年9月05日"}, // 2016-09-05 00:00 +08:00
        {"the last minute of a year", 1483199940000LL, "2016年12月31日"}, // 2016-12-31 23:59 +08:00
        {"already the next day in Shanghai", 1483203600000LL, "2017年1月01日"}, // 2016-12-31 17:00 UTC
        {"31 December in a week of the next year", 1546228800000LL, "2018年12月31日"},
        {"the first day of 1970", 0, "1970年1月01日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LumoLearnedCourseInfo learned(
            Json{{"courseId", 5}, {"readTime", c.milliseconds}, {"courseVo", {{"courseId", 5}, {"title", "课"}}}});
        EXPECT_EQ(learned.readTime, c.day);
        EXPECT_EQ(learned.readTimeStamp, Number(c.milliseconds));
    }
    // The zone outlives the records, so it is set again once the loop ends. EXPECT failures do not
    // leave the test, so a mismatch above still reaches this line.
    foundation::TimeZone::setDevice("");
}

TEST_F(LearnedCourseTest, TheRecordKeepsItsCourseAndNulls)
{
    const auto learned = LumoLearnedCourseInfo::initDictionary(Json::parse(
        R"({"courseId": 5, "readTime": 1473004800000, "courseVo": {"courseId": 5, "title": "课", "columnName": "精品"}})"));
    EXPECT_EQ(learned->courseId, Number(5));
    ASSERT_TRUE(learned->courseInfo);
    EXPECT_EQ(learned->courseInfo->title, "课");
    EXPECT_EQ(learned->courseInfo->columnName, "精品");

    // No null replacement on the record itself.
    const LumoLearnedCourseInfo nulls(Json::parse(R"({"courseId": null})"));
    // A null id stays null instead of becoming 0. The nested course exists even without a courseVo
    // key, so its fields can be read, and they are absent.
    EXPECT_TRUE(nulls.courseId.isNull());
    ASSERT_TRUE(nulls.courseInfo);
    EXPECT_TRUE(nulls.courseInfo->title.isAbsent());
}

TEST_F(LearnedCourseTest, TheRowLayout)
{
    struct Case {
        double width;
        const char* column;
        const char* competency;
    };
    const Case cases[] = {{320, "精品", "沟通"}, {375, "", ""}, {375, "百宝箱", "协作"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.column);
        kit::Screen::main().setSize({c.width, 667});
        Json course = {{"courseId", 5}, {"title", "课程标题"}, {"columnName", c.column}, {"smallIcon", ""}};
        // Without a competency the key is left out altogether, so the middle case also checks that
        // the subtitle falls back to empty text.
        if (*c.competency)
            course["compyVoLs"] = Json::array({{{"competencyName", c.competency}}});
        const LumoLearnedCourseInfo learned(Json{{"courseId", 5}, {"readTime", 0}, {"courseVo", course}});
        const auto cell = LumoLearnedCourseCell::initWithLearnedCourseInfo(learned);

        EXPECT_EQ(LumoLearnedCourseCell::height(), 76);
        EXPECT_EQ(cell->frame(), kit::Rect(0, 0, c.width, 76));
        EXPECT_EQ(cell->courseImageView()->frame(), kit::Rect(15, 8, 60, 60));
        // The title starts at 90 and ends 15 short of the right edge: at width 320 it is 215 wide
        // and ends at 305.
        EXPECT_EQ(cell->titleLabel()->frame(), kit::Rect(90, 15, c.width - 105, 20));
        EXPECT_EQ(cell->titleLabel()->text(), "课程标题");
        EXPECT_EQ(cell->titleLabel()->textColor(), graphics::Color::rgb(51, 51, 51));

        const auto tag = cell->columnLabel()->frame();
        EXPECT_EQ(tag.origin, kit::Point(90, 50));
        // Both sides are booleans: the tag has zero width exactly when the column name is empty.
        EXPECT_EQ(tag.width() == 0, *c.column == 0);
        // The subtitle follows the tag after a gap of 15 and still ends 15 from the right edge.
        // With an empty tag at width 375 it starts at 105, is 255 wide and ends at 360.
        EXPECT_EQ(cell->subtitled()->frame(), kit::Rect(90 + tag.width() + 15, 50, c.width - 120 - tag.width(), 15));
        EXPECT_EQ(cell->subtitled()->text(), c.competency);
        EXPECT_EQ(cell->subtitled()->textColor(), graphics::Color::rgb(153, 153, 153));

        // The separator is found by its type among the content view's subviews, and the assertion
        // below guards the dereference.
        std::shared_ptr<LumoLineView> line;
        for (const auto& view : cell->contentView()->subviews())
            if (auto found = std::dynamic_pointer_cast<LumoLineView>(view))
                line = found;
        ASSERT_TRUE(line);
        EXPECT_EQ(line->frame(), kit::Rect(0, 75.2, c.width, 0.5));
    }
}

} // namespace
