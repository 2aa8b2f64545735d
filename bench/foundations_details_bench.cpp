// The header cell of a text course at 375x667: a 3,000-character body, a title, a description, a
// remark and five activity rows, the cell built from its record and drawn into a context of the
// screen's size, against laying out the same texts in the same fonts and widths with the graphics
// layer alone and drawing them at the same places. The goal: the cell at most 2x the bare text work.
#include "foundations/details/LumoCourseDetailsActivityView.h"
#include "foundations/details/LumoCourseDetailsCell.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/kit/Screen.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Compares building and drawing a whole course header cell with placing the same texts by hand.
// The constants below feed both sides: detailsCourse puts them into a record for the cell, and the
// bare-text benchmark lays them out directly, stepping a running y down the page. Fonts and the
// margin come from the cell classes where those offer them, while the gaps between texts are
// written as plain numbers. A change to the cell's layout or to the record's texts therefore has
// to be followed in the bare-text loop, or the two stop doing comparable work.
const kit::Size kDetailsScreen{375, 667};
constexpr double kDetailsMargin = LumoBaseCourseDetailsCell::kMargin;
constexpr double kDetailsBodySize = 16;

const std::string kDetailsTitle = "门店安全运营手册：从开店检查到闭店复盘的每日要点";
const std::string kDetailsDesc = "课程简介：把门店一天里的安全要点按时间顺序讲清楚，附检查清单和常见问题的处理办法。";
const std::string kDetailsRemark = "讲得很实在，检查清单可以直接拿去用，适合新店长和值班主管反复看。";
const std::array<std::pair<const char*, const char*>, 5> kDetailsActivities{{
    {"KS", "门店安全知识测验"},
    {"TP", "你最常遇到的隐患投票"},
    {"DY", "学习满意度调研"},
    {"CJ", "学完抽奖"},
    {"LINK", "安全检查表下载"},
}};

// 3,000 characters of Chinese prose in paragraphs of 300.
std::string detailsBody()
{
    const std::string sentence = "开店前先检查消防通道是否畅通，灭火器压力是否在绿区，电源插座有无破损，"; // 36
    std::string body;
    int characters = 0;
    while (characters < 3000) {
        body += sentence;
        characters += 36;
        if (characters % 300 == 0 && characters < 3000) {
            body += "\n";
            ++characters;
        }
    }
    return body;
}

std::shared_ptr<LumoCourseDetailsInfo> detailsCourse()
{
    foundation::Json activities = foundation::Json::array();
    // Runs over the five entries of kDetailsActivities, giving ids 500 to 504; only the first
    // activity is marked as passed. The bound is a literal, so it has to follow the size of the
    // array.
    for (int i = 0; i < 5; ++i)
        activities.push_back({{"activityId", 500 + i}, {"activityType", kDetailsActivities[i].first},
            {"activityName", kDetailsActivities[i].second}, {"isPassed", i == 0 ? 1 : 0}});
    // The bare-text benchmark repeats three of these values as literals: the column name, the
    // competency name and the date. The pubTime of 1764900000000 ms is 02:00 UTC on 2025-12-05,
    // the date drawn there.
    auto info = LumoCourseDetailsInfo::initWithDictionary({{"courseId", 3001}, {"title", kDetailsTitle},
        {"contents", detailsBody()}, {"columnName", "必修"}, {"resTypeId", 7}, {"resTypeName", "文本"},
        {"description", kDetailsDesc}, {"courseComment", kDetailsRemark}, {"pubTime", 1764900000000LL},
        {"appraiseNum", 12}, {"commentNum", 3},
        {"compyVoLs", foundation::Json::array({{{"competencyId", 1}, {"competencyName", "安全意识"}}})}});
    for (const auto& item : activities)
        info->activityInfos.push_back(LumoActivityManagerItemInfo::subjectInfoWithDictionary(item));
    return info;
}

void CourseDetailsCellBuiltDrawn(benchmark::State& state)
{
    // The resource folder and the screen size are process-wide settings, so they are in place
    // before the first cell is built.
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kDetailsScreen);
    const auto info = detailsCourse();
    graphics::BitmapContext context(kDetailsScreen, 2);
    double height = 0;
    for (auto _ : state) {
        // A new cell each time, so construction and text layout are timed as well as drawing; only
        // the record is shared between iterations.
        const auto cell = LumoCourseDetailsCell::initWithCourseDetailsInfo(info);
        cell->layoutIfNeeded();
        context.clearRect({{0, 0}, kDetailsScreen});
        cell->render(context);
        height = cell->height();
    }
    // The height left by the last iteration must reach the 667 of the screen. A shorter cell would
    // mean little text was laid out, and its time would look better than it should.
    if (info->content.str().empty() || height < kDetailsScreen.height)
        state.SkipWithError("the course body is missing");
    state.counters["height"] = height;
}
BENCHMARK(CourseDetailsCellBuiltDrawn)->Unit(benchmark::kMillisecond);

// Draws a laid-out text at (x, y); answers its height.
double detailsDrawText(graphics::BitmapContext& context, const graphics::TextLayout& text, double x, double y)
{
    context.drawText(text, {x, y});
    return text.size().height;
}

// Lays out every text anew in each iteration, as the cell benchmark does by making a new cell.
// Texts that fall below the bottom edge of the context are still laid out and passed to drawText.
void CourseDetailsTextsLaidOutAlone(benchmark::State& state)
{
    const double width = kDetailsScreen.width;
    const double textWidth = width - 2 * kDetailsMargin;
    const auto title = LumoBaseCourseDetailsCell::bodyFont(21);
    const auto body = LumoBaseCourseDetailsCell::bodyFont(kDetailsBodySize);
    const auto small = graphics::Font::system(12);
    const auto rowFont = graphics::Font::system(LumoCourseDetailsActivityView::kTitleFontSize);
    const std::string content = detailsBody();
    graphics::TextAttributes justified;
    justified.font = body;
    graphics::ParagraphStyle paragraph;
    paragraph.alignment = graphics::TextAlignment::Justified;
    justified.paragraphStyle = paragraph;
    graphics::BitmapContext context(kDetailsScreen, 2);
    for (auto _ : state) {
        context.clearRect({{0, 0}, kDetailsScreen});
        double y = kDetailsMargin;
        // The right side reads y before the addition, so the title is drawn at the old y and the
        // next row starts 12 below its end.
        y += detailsDrawText(context, graphics::TextLayout(kDetailsTitle, title, {.width = textWidth}), 16, y) + 12;
        detailsDrawText(context, graphics::TextLayout("必修", small), 21, y + 4);
        detailsDrawText(context, graphics::TextLayout("安全意识", small), 70, y + 4);
        detailsDrawText(context, graphics::TextLayout("2025-12-05", small), width - 80, y + 4);
        y += 22 + 12 + 18.5;
        y += detailsDrawText(context, graphics::TextLayout(kDetailsDesc, body, {.width = textWidth}), 16, y) + 18;
        // Leaves an empty block in the proportion 240 to 339 without drawing anything; a text
        // width of 339 would give a height of 240, plus the gap of 18.
        y += textWidth * 240 / 339 + 18;
        // Justified alignment is a paragraph attribute, so the body goes through an
        // AttributedString, built inside the loop and timed with the layout.
        const graphics::TextLayout text(graphics::AttributedString(content, justified), {.width = width - 30});
        y += detailsDrawText(context, text, 15, y) + 24;
        detailsDrawText(context, graphics::TextLayout("课程点评", graphics::Font::system(14)), 38, y + 13);
        // The 84 is 44 above the remark and 40 below it: with y at 100 and a remark 50 high, the
        // text runs from 144 to 194 and y moves on to 234.
        y += detailsDrawText(context, graphics::TextLayout(kDetailsRemark, body, {.width = textWidth - 32}), 32, y + 44)
            + 84;
        for (const auto& [type, name] : kDetailsActivities) {
            detailsDrawText(context, graphics::TextLayout(LumoCourseDetailsActivityView::nameOfType(type), small), 20,
                y + 10);
            // The name starts at 75 and may be 300 wide, which ends exactly at the right edge of
            // 375.
            detailsDrawText(context, graphics::TextLayout(name, rowFont, {.width = width - 60}), 75, y + 9);
            y += 45;
        }
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(CourseDetailsTextsLaidOutAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
