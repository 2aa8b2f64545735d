// The ranked course row: badges by index, the trailing item by style, the week-old "new" tag to
// the second, the read title, the price in coins and the competency's place.
#include "foundations/course/lists/LumoCourseCommentView.h"
#include "foundations/course/lists/LumoThemeCourseCell.h"
#include "foundations/course/records/LumoCourseReadState.h"

#include "app/session/LoginResultInfo.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/process/Clock.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using foundation::Json;

// Checks what the ranked course row shows for a given course, index and style: badge, trailing
// time or count, new tag, title colour, price and label positions. Each test builds its course
// through one helper that merges a few changed fields into fixed defaults, then makes a cell and
// inspects its views, where a null view means the item is not shown. The signed-in user is shared
// state that the read-title test sets and the teardown clears. The expected right edges depend on
// the 375-wide window shown during setup.
class ThemeCourseCellTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<kit::ViewController>(), {375, 667});
    }
    // Clears the shared user id before the base teardown, so the id 42 set by the read-title test
    // does not reach later tests.
    void TearDown() override
    {
        LoginResultInfo::sharedLoginResult()->userId = foundation::Number();
        KitTest::TearDown();
    }
    static std::shared_ptr<LumoCourseInfo> course(const Json& fields)
    {
        // The three counts differ on purpose, so a style that picked the wrong one would show a
        // different number.
        Json dictionary = {{"courseId", 12}, {"title", "沟通"}, {"commentNum", 5}, {"favoriteNum", 6},
            {"appraiseNum", 7}, {"columnName", "职场"}};
        // Fields given by the caller replace defaults of the same name. Anything that is not an
        // object is skipped, which leaves the defaults as they are.
        if (fields.is_object())
            dictionary.update(fields);
        return LumoCourseInfo::initWithDictionary(dictionary);
    }
    // Milliseconds of a moment that many seconds ago.
    static long long secondsAgo(double seconds)
    {
        // Rounds rather than truncates, so a floating-point product just under a whole millisecond
        // does not lose one.
        return static_cast<long long>(std::llround((foundation::Clock::now() - seconds) * 1000));
    }
};

TEST_F(ThemeCourseCellTest, BadgesByIndexAndTrailingItemsByStyle)
{
    struct Badge {
        long index;
        const char* number;
    };
    // The index counts from zero and the badge from one, so index 3 shows "4".
    for (const Badge& b : {Badge{0, "1"}, Badge{1, "2"}, Badge{2, "3"}, Badge{3, "4"}}) {
        auto cell = LumoThemeCourseCell::initWithCourseInfo(course({}), b.index, 1);
        ASSERT_TRUE(cell->badgeView()) << b.index;
        EXPECT_EQ(cell->badgeLabel()->text(), b.number);
        EXPECT_EQ(cell->badgeView()->frame(), kit::Rect(0, 0, 32, 22.5));
        EXPECT_FALSE(cell->badgeView()->image().isNull());
    }
    EXPECT_FALSE(LumoThemeCourseCell::initWithCourseInfo(course({}))->badgeView()) << "no rank";

    struct Style {
        unsigned long style;
        const char* count; // null: the relative time
    };
    // Style 0 shows the relative time instead of a count, and styles 1 to 3 show the comment,
    // favourite and appraise numbers 5, 6 and 7. The unknown style 9 still gets a count view, with
    // "0" and no image.
    for (const Style& s : {Style{0, nullptr}, Style{1, "5"}, Style{2, "6"}, Style{3, "7"}, Style{9, "0"}}) {
        auto cell = LumoThemeCourseCell::initWithCourseInfo(course({}), 0, s.style);
        if (!s.count) {
            ASSERT_TRUE(cell->timeLabel());
            EXPECT_FALSE(cell->countView());
            // The time label and the count view share one right edge, 10 short of the 375-wide
            // window.
            EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().maxX(), 365);
            continue;
        }
        ASSERT_TRUE(cell->countView()) << s.style;
        EXPECT_EQ(cell->countView()->label()->text(), s.count);
        EXPECT_DOUBLE_EQ(cell->countView()->frame().maxX(), 365);
        EXPECT_EQ(cell->countView()->imageView()->image().isNull(), s.style == 9) << s.style;
    }
}

TEST_F(ThemeCourseCellTest, TheNewTagLastsExactlyAWeekAndOnlyForStyleZero)
{
    struct Case {
        Json fields;
        unsigned long style;
        bool tagged;
    };
    // A week is 7 × 86400 = 604800 seconds. An age of exactly that still carries the tag, and one
    // second more loses it. The ten-second-old courses show that other styles have no tag however
    // recent the course is.
    const Case cases[] = {
        {{{"pubTime", secondsAgo(604800)}}, 0, true},
        {{{"pubTime", secondsAgo(604801)}}, 0, false},
        {{{"pubTime", secondsAgo(10)}}, 1, false},
        {{{"pubTime", secondsAgo(10)}}, 2, false},
        {{{"pubTime", secondsAgo(10)}}, 3, false},
        {Json::object(), 0, true}, // no time at all counts as new
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump() + " style " + std::to_string(c.style));
        auto cell = LumoThemeCourseCell::initWithCourseInfo(course(c.fields), -1, c.style);
        EXPECT_EQ(bool(cell->newTagView()), c.tagged);
        // The tag is a view of its own, so a tagged title begins with seven spaces, while an
        // untagged one is the bare title.
        EXPECT_EQ(cell->titleLabel()->text(), c.tagged ? "       沟通" : "沟通");
        if (c.tagged) {
            EXPECT_EQ(cell->newTagView()->frame().origin, kit::Point(110, 19.5));
        }
    }
}

TEST_F(ThemeCourseCellTest, ReadTitlesPricesAndTheCompetencyPlace)
{
    LoginResultInfo::sharedLoginResult()->userId = 42;
    NSObjectDB::createTableUniqueIdent<LumoCourseReadState>("42");
    // Must come before the row is built, and needs the user id and that user's table set up above.
    // Nothing else in this test concerns the read state of course 12, so the grey title below
    // rests on it. Course 13 is not passed here and keeps the dark colour.
    ASSERT_TRUE(LumoCourseReadState::isReadedStateCourseId(12));
    auto read = LumoThemeCourseCell::initWithCourseInfo(course({}), -1, 0);
    EXPECT_EQ(read->titleLabel()->textColor(), graphics::Color::rgb(170, 170, 170));
    ASSERT_TRUE(read->newTagView()) << "grey with the tag too";
    EXPECT_EQ(LumoThemeCourseCell::initWithCourseInfo(course({{"courseId", 13}}))->titleLabel()->textColor(),
        graphics::Color::rgb(51, 51, 51));

    auto paid = LumoThemeCourseCell::initWithCourseInfo(course({{"price2Str", "2.6"}}), 0, 1);
    ASSERT_TRUE(paid->priceView());
    // The price text "2.6" is shown as the whole number 3, not cut down to 2.
    EXPECT_EQ(paid->priceView()->label()->text(), "3");
    // The price sits 5 after the competency label, so it moves with both labels before it.
    EXPECT_DOUBLE_EQ(paid->priceView()->frame().x(),
        paid->competencyLabel()->frame().x() + paid->competencyLabel()->frame().width() + 5);
    // A price of "0" creates no price view at all, rather than one showing 0.
    EXPECT_FALSE(LumoThemeCourseCell::initWithCourseInfo(course({{"price2Str", "0"}}), 0, 1)->priceView());

    const double columnWidth = paid->columnLabel()->frame().width();
    // Makes sure the column label really takes up room, so the sum below tests the shift.
    ASSERT_GT(columnWidth, 0);
    EXPECT_DOUBLE_EQ(paid->competencyLabel()->frame().x(), 110 + columnWidth + 10);
    EXPECT_DOUBLE_EQ(paid->columnLabel()->frame().maxY(), 75);
    auto noColumn = LumoThemeCourseCell::initWithCourseInfo(course({{"columnName", ""}}), 0, 1);
    // With no column name both its width and the gap of 10 disappear, and the competency starts at
    // 110.
    EXPECT_DOUBLE_EQ(noColumn->competencyLabel()->frame().x(), 110);
    EXPECT_DOUBLE_EQ(noColumn->frame().height(), 88);
}

} // namespace
