// The studied-courses list: days merged across pages, newest day first by date, "今天" in
// Shanghai's date, the total line, empty pages, what a tap opens, and failures.
#include "tests/personal/PersonalListsTest.h"

#include "personal/study/LearnedCourseViewController.h"

#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/Label.h"

namespace {

using namespace personaltest;

// Serves both to register the answers and to look up the request the list sent.
constexpr const char* kStudiedPath = "personalCenter/myStudyHistoryByDay";
// A day in milliseconds, the unit of the read times: 24 × 3600 × 1000.
constexpr long long kDay = 86400000LL;

// Noon in Shanghai of a date (UTC+8).
long long shanghaiNoon(int year, int month, int day)
{
    // Days from 1970-01-01 (civil from days, Howard Hinnant's algorithm).
    const int y = year - (month <= 2);
    // Years are counted from March, so January and February belong to the year before. An era is
    // 400 such years, and the shift by 399 makes the division round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // The day within a year that starts on 1 March, which puts a leap day last. For 3 October the
    // month index is 7, giving 1073 / 5 = 214, plus 3 - 1, so 216.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves the origin to 1970. For 1 January 1970 the era is 4
    // and doe is 135080, so 584388 + 135080 - 719468 = 0.
    const long long days = era * 146097LL + doe - 719468;
    // Noon at UTC+8 is 04:00 UTC, hence four hours. Noon keeps the moment well away from either
    // midnight.
    return days * kDay + 4 * 3600000LL;
}

Json studied(int courseId, long long readTime)
{
    return {{"courseId", courseId}, {"readTime", readTime},
        {"courseVo", {{"courseId", courseId}, {"title", "课程" + std::to_string(courseId)}}}};
}

// The size is the service's total and is independent of the number of records on the page, which
// lets the tests tell the two apart.
Json answer(Json records, int size) { return {{"flag", true}, {"result", std::move(records)}, {"size", size}}; }

class StudiedCoursesTest : public PersonalListsTest {
protected:
    // The day texts of the groups in the order the list holds them, so one comparison checks both
    // grouping and sorting.
    static std::vector<std::string> days(const LearnedCourseViewController& list)
    {
        std::vector<std::string> labels;
        for (const auto& group : list.learnedCourseDataSources())
            labels.push_back(group->readTime.str());
        return labels;
    }
};

TEST_F(StudiedCoursesTest, DaysMergeAcrossPagesAndOrderByDate)
{
    // The records arrive oldest first, so the expected order can only come from the list's own
    // sorting.
    auto list = openList<LearnedCourseViewController>(kStudiedPath,
        answer(Json::array({studied(1, shanghaiNoon(2016, 9, 5)), studied(2, shanghaiNoon(2016, 10, 3)),
                   studied(3, shanghaiNoon(2016, 12, 20)), studied(4, shanghaiNoon(2017, 1, 2))}),
            30));
    auto query = apitest::decodedQuery(service.last(kStudiedPath).query);
    EXPECT_EQ(query.at("userId"), "42");
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_EQ(list->title(), "已学课程");
    // Newest first: January 2017, then December, October and September 2016 (text order would put
    // "2016年9月" after "2016年12月" and "2016年10月").
    EXPECT_EQ(days(*list), (std::vector<std::string>{"2017年1月02日", "2016年12月20日", "2016年10月03日", "2016年9月05日"}));

    // The further page brings a second record for 3 October, an hour after the first, and one with
    // read time 0. Its total of 99 differs from 30 to show that it is ignored.
    reload(*list, kStudiedPath,
        Reply::json(answer(Json::array({studied(5, shanghaiNoon(2016, 10, 3) + 3600000), studied(6, 0)}), 99)), true);
    auto& table = *list->tableView();
    ASSERT_EQ(list->numberOfSections(table), 5);
    // October is third, after January 2017 and December 2016.
    const auto& october = list->learnedCourseDataSources()[2];
    ASSERT_EQ(october->learnedCourseInfos.size(), 2u);
    EXPECT_EQ(october->learnedCourseInfos[0]->courseId, foundation::Number(2)) << "page 1's records first";
    EXPECT_EQ(october->learnedCourseInfos[1]->courseId, foundation::Number(5));
    EXPECT_EQ(days(*list).back(), "1970年1月01日") << "no study time is the last group";
    EXPECT_EQ(list->allcount(), foundation::Number(30)) << "only a first page sets the total";
    // Six records fall on five different days.
    EXPECT_EQ(list->learnedSet().size(), 5u);
}

TEST_F(StudiedCoursesTest, TodayFollowsShanghaisDateWhateverTheDeviceZone)
{
    const long long now = LumoSandglass::timestamp();
    // Honolulu is at UTC-10 and Kiritimati at UTC+14, a full day apart, so at any moment at least
    // one of them has a date other than Shanghai's.
    for (const char* zone : {"Pacific/Honolulu", "Pacific/Kiritimati", "Asia/Shanghai"}) {
        SCOPED_TRACE(zone);
        foundation::TimeZone::setDevice(zone);
        const std::string today = LumoLearnedCourseInfo::dayTextWithMilliseconds(double(now));
        EXPECT_EQ(LearnedCourseViewController::headerText(today), "今天");
        const std::string yesterday = LumoLearnedCourseInfo::dayTextWithMilliseconds(double(now - kDay));
        // The header drops the year: four digits and "年", which takes three bytes in UTF-8, make
        // the seven bytes skipped.
        EXPECT_EQ(LearnedCourseViewController::headerText(yesterday), yesterday.substr(7));
    }
    EXPECT_EQ(LearnedCourseViewController::headerText("2016年9月05日"), "9月05日");
}

TEST_F(StudiedCoursesTest, TheTotalLineAndTheDayHeaders)
{
    auto list = openList<LearnedCourseViewController>(
        kStudiedPath, answer(Json::array({studied(1, LumoSandglass::timestamp())}), 125));
    ASSERT_TRUE(list->totalLabel());
    ASSERT_TRUE(list->totalLabel()->attributedText());
    const auto& total = *list->totalLabel()->attributedText();
    EXPECT_EQ(total.string(), "共学习了 125 门课程");
    // The indices count characters, not bytes. "125" occupies 5 to 7, so the cases probe both ends
    // of the number and the spaces on either side, where a range wrong by one would show.
    struct Case {
        std::size_t index;
        double size;
        graphics::Color color;
    } cases[] = {{0, 16, LearnedCourseViewController::kTextColor}, {4, 16, LearnedCourseViewController::kTextColor},
        {5, 17, LumoKitStyle::themeColor()}, {7, 17, LumoKitStyle::themeColor()},
        {8, 16, LearnedCourseViewController::kTextColor}, {11, 16, LearnedCourseViewController::kTextColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto attributes = total.attributesAt(c.index);
        ASSERT_TRUE(attributes.font);
        EXPECT_DOUBLE_EQ(attributes.font->pointSize(), c.size);
        EXPECT_EQ(attributes.foregroundColor, c.color);
    }
    auto& table = *list->tableView();
    EXPECT_DOUBLE_EQ(*list->heightForHeader(table, 0), 35);
    auto header = list->viewForHeader(table, 0);
    const auto labels = kit::testing::findAllOf<kit::Label>(header.get(), false);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text(), "今天") << "studied at " << list->learnedCourseDataSources()[0]->readTime.str();
    EXPECT_DOUBLE_EQ(*list->heightForRow(table, {0, 0}), 76);
}

TEST_F(StudiedCoursesTest, EmptyPagesAndATap)
{
    // The recorder is installed before the tap, so the details screen's arguments are collected in
    // made.
    auto& made = recordMaker("LumoCourseDetailsViewController");
    auto list = openList<LearnedCourseViewController>(kStudiedPath, answer(Json::array(), 7));
    auto& table = *list->tableView();
    EXPECT_EQ(list->numberOfSections(table), 0);
    EXPECT_FALSE(list->noContentImageView()->isHidden());
    // The total line follows the size in the answer even when the page has no records.
    EXPECT_EQ(list->totalLabel()->attributedText()->string(), "共学习了 7 门课程");

    // A first page with one record gives the list a group, which the empty further page after it
    // must not remove.
    reload(*list, kStudiedPath, Reply::json(answer(Json::array({studied(9, shanghaiNoon(2020, 2, 29))}), 8)));
    reload(*list, kStudiedPath, Reply::json(answer(Json::array(), 8)), true);
    EXPECT_EQ(list->numberOfSections(table), 1) << "an empty further page keeps the groups";
    list->didSelectRow(table, {0, 0});
    // The screen is requested as a result of the selection, so pending work is run before the
    // recorded arguments are counted.
    settleAll();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]["courseId"], 9);
    EXPECT_EQ(made[0]["lumoExamBackTypeTag"], 3);

    // The lambda reads the section count anew whenever it is called, so it reflects the list's
    // state at that moment.
    checkFailures(*list, kStudiedPath, answer(Json::array(), 1), [&] { return list->numberOfSections(table); });
}

} // namespace
