// The training-class record and its card: the record's readings and date texts (Shanghai, the
// calendar year in late December), the status at the time boundaries, and the card's stage tag
// colours, "审核中" marker and layout as tables.
#include "tests/training/ClassTest.h"

#include "training/LumoManageClassCell.h"
#include "training/LumoManageClassInfo.h"

#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

namespace classtest {
namespace {

using graphics::Color;

// 2025-12-29 08:00 and 2025-12-31 23:30 in Shanghai: in the week of the new year.
constexpr long long kLateDecemberMs = kNowMs - 3 * kDayMs;
// kNowMs is 2026-01-01 08:00 in Shanghai, so going back eight and a half hours lands on the
// evening before, and three days back on the 29th. Both days fall in the week that ISO counts to
// 2026.
constexpr long long kNewYearsEveMs = kNowMs - (8 * 60 + 30) * 60 * 1000;

class ClassRecordTest : public ClassTest {};

TEST_F(ClassRecordTest, ReadsTheClassWithCalendarYearShanghaiDates)
{
    // classJson fills in what isn't set here, such as the 40 and 12 checked for maxJoinNumber and
    // joinedNumber.
    Json record = classJson(31, "新员工训练营", 2, kLateDecemberMs, kNewYearsEveMs);
    record["description"] = "三周";
    record["titles"] = Json::array({"a"});
    record["inClassStartTime"] = kLateDecemberMs;
    // Present but null, unlike a missing key; the text made from it is checked below.
    record["inClassEndTime"] = nullptr;
    record["courses"] = Json::array({{{"id", 5}, {"classId", 31}, {"name", "安全"}, {"teacherName", "王"},
        {"teacherId", nullptr}}});
    record["teacherList"] = Json::array({{{"id", 8}, {"name", "李老师"}}});
    record["qcodeUrl"] = "qr.png";
    const auto info = LumoManageClassInfo::initWithDictionary(record);
    EXPECT_EQ(info->id.integerValue(), 31);
    EXPECT_EQ(info->name.str(), "新员工训练营");
    // Some fields go by another name than their key: "description" is read into desc, and a
    // course's "teacherName" into teacher.
    EXPECT_EQ(info->desc.str(), "三周");
    EXPECT_EQ(info->titles.json(), Json::array({"a"}));
    EXPECT_EQ(info->maxJoinNumber.integerValue(), 40);
    EXPECT_EQ(info->joinedNumber.integerValue(), 12);
    EXPECT_EQ(info->joinStatus, 2u);
    EXPECT_EQ(info->qrCodeImageUrl.str(), "qr.png");
    // A format that used the week-based year would print 2026/12/29 here.
    EXPECT_EQ(info->startTimeString.str(), "2025/12/29 08:00") << "the calendar year, in Shanghai";
    EXPECT_EQ(info->endTimeString.str(), "2025/12/31 23:30");
    // The in-class texts carry no year and no space between day and time.
    EXPECT_EQ(info->inClassStartTimeString.str(), "12月29日08:00");
    // Time 0 is 1970-01-01 00:00 UTC, which is 08:00 in Shanghai, eight hours ahead.
    EXPECT_EQ(info->inClassEndTimeString.str(), "01月01日08:00") << "null is time 0";
    ASSERT_EQ(info->courses.size(), 1u);
    EXPECT_EQ(info->courses[0]->teacher.str(), "王");
    EXPECT_EQ(info->courses[0]->classId.integerValue(), 31);
    // hasValue() is true, so a null number can't be told from a real 0 once it is read.
    EXPECT_TRUE(info->courses[0]->teacherId.hasValue()) << "a null number reads 0";
    ASSERT_EQ(info->teacherInfos.size(), 1u);
    EXPECT_EQ(info->teacherInfos[0]->name.str(), "李老师");
    // Both times lie before kNowMs, so updateStatus() would make this 2. Until it runs, the field
    // holds 0, which is also the value of a class that has not started.
    EXPECT_EQ(info->status, 0u) << "no status before updateStatus";

    // "courses" is null and "teacherList" is missing altogether; both must end as an empty list.
    const auto empty = LumoManageClassInfo::initWithDictionary(
        {{"className", nullptr}, {"address", nullptr}, {"courses", nullptr}, {"joinStatus", nullptr}});
    EXPECT_EQ(empty->name.str(), "");
    EXPECT_FALSE(empty->name.isNothing()) << "a null text becomes the empty text";
    EXPECT_TRUE(empty->courses.empty());
    EXPECT_TRUE(empty->teacherInfos.empty());
    EXPECT_EQ(empty->joinStatus, 0u);
    // joinStatus is unsigned, so a plain conversion of -1 would give a huge code instead of 0.
    EXPECT_EQ(LumoManageClassInfo::initWithDictionary({{"joinStatus", -1}})->joinStatus, 0u)
        << "a negative code is not joined";
}

TEST_F(ClassRecordTest, StatusAtTheTimeBoundaries)
{
    // The times are Json so that a case can pass a number, a text or null.
    struct Case {
        const char* name;
        Json start;
        Json end;
        unsigned long status;
    };
    // Both ends belong to the class: status is 1 while start <= now <= end, 0 before and 2 after.
    // Null times read as 0, long past, and so give 2. These cases are a millisecond apart and hold
    // only while the clock stands at kNowMs.
    const std::vector<Case> cases = {
        {"starts a millisecond from now", kNowMs + 1, kNowMs + kDayMs, 0},
        {"starts now", kNowMs, kNowMs + kDayMs, 1},
        {"ends now", kNowMs - kDayMs, kNowMs, 1},
        {"ended a millisecond ago", kNowMs - kDayMs, kNowMs - 1, 2},
        {"no times at all", nullptr, nullptr, 2},
        {"times as texts", std::to_string(kNowMs - 1), std::to_string(kNowMs + 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = LumoManageClassInfo::initWithDictionary({{"startTime", c.start}, {"endTime", c.end}});
        // Without this call the status stays 0, and the first case alone would pass.
        info->updateStatus();
        EXPECT_EQ(info->status, c.status);
    }
}

// The card is given no width, so these tests put a screen 375 wide up before building one.
class ClassCardTest : public ClassTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before show() can use it.
        ClassTest::SetUp();
        show(std::make_shared<kit::ViewController>(), {375, 667});
    }
};

TEST_F(ClassCardTest, StageTagColourAndMarkerAsATable)
{
    struct Case {
        const char* name;
        long long joinStatus;
        long long start;
        long long end;
        Color tag;
        bool marker;
    };
    // The colour follows the time status and the marker follows join code 1. The last case starts
    // and ends at kNowMs, which still counts as running, so it is orange like the second; its code
    // 7 brings no marker.
    const std::vector<Case> cases = {
        {"not started, not joined", 0, kNowMs + kDayMs, kNowMs + 2 * kDayMs, Color::rgb(19, 187, 63), false},
        {"running, waiting for review", 1, kNowMs - kDayMs, kNowMs + kDayMs, Color::rgb(255, 130, 0), true},
        {"ended, joined", 2, kNowMs - 2 * kDayMs, kNowMs - kDayMs, Color::rgb(153, 153, 153), false},
        {"an unknown join code", 7, kNowMs, kNowMs, Color::rgb(255, 130, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = LumoManageClassInfo::initWithDictionary(classJson(1, "班", c.joinStatus, c.start, c.end));
        // Comes before the card is built, since the card takes its colour from the status and the
        // record holds 0 until now.
        info->updateStatus();
        const auto cell = LumoManageClassCell::initWithClassInfo(*info, 1);
        // No stage is passed to classJson above, so this is its default.
        EXPECT_EQ(cell->stageLabel()->text(), "第一阶段");
        EXPECT_EQ(cell->stageLabel()->textColor(), c.tag);
        EXPECT_EQ(cell->stageLabel()->layer().borderColor(), c.tag);
        EXPECT_EQ(cell->waitingLabel() != nullptr, c.marker);
        // The marker lies inside the card and adds nothing to its height.
        EXPECT_EQ(cell->height(), 155);
    }
}

TEST_F(ClassCardTest, CardLayout)
{
    const auto info = LumoManageClassInfo::initWithDictionary(
        classJson(1, "新员工训练营", 1, kLateDecemberMs, kNewYearsEveMs, "第二阶段", "上海市浦东新区张江路"));
    info->updateStatus();
    const auto cell = LumoManageClassCell::initWithClassInfo(*info, 3);
    EXPECT_EQ(cell->frame(), (kit::Rect{0, 0, 375, 155}));
    EXPECT_EQ(cell->cardView()->frame(), (kit::Rect{0, 0, 375, 155}));
    EXPECT_EQ(cell->backgroundColor(), Color::rgb(238, 238, 238));
    EXPECT_EQ(cell->cardView()->backgroundColor(), Color::white());

    const auto& marker = cell->waitingLabel();
    // Asserted, because the reference is dereferenced from here on.
    ASSERT_NE(marker, nullptr);
    // Measured with the marker's own font size of 10, so the width follows the font. A text 30
    // wide would give a marker 43 wide that starts at 334 and ends at 377.
    const double textWidth = UILabelResize::measuredSize("审核中", UILabelResize::kUnboundedHeight,
        graphics::Font::system(10)).width;
    EXPECT_GT(textWidth, 0);
    EXPECT_EQ(marker->text(), "审核中");
    EXPECT_DOUBLE_EQ(marker->frame().width(), textWidth + 13);
    EXPECT_EQ(marker->frame().height(), 20);
    EXPECT_DOUBLE_EQ(marker->frame().x() + marker->frame().width(), 375 + 2) << "the right corners lie outside";
    EXPECT_EQ(marker->frame().y(), 0);
    EXPECT_EQ(marker->backgroundColor(), Color::rgb(221, 221, 221));
    EXPECT_EQ(marker->textColor(), Color::rgb(102, 102, 102));

    // 25 points above and below the picture and its height of 105 make up the card's 155.
    EXPECT_EQ(cell->coverView()->frame(), (kit::Rect{10, 25, 115, 105}));
    const auto& name = cell->nameLabel();
    // The column starts 13 points right of the picture, which ends at 125. Its width of 227 leaves
    // 10 points free at the right edge.
    EXPECT_EQ(name->frame().origin, (kit::Point{138, 25}));
    EXPECT_EQ(name->frame().width(), 375 - 148);
    EXPECT_EQ(name->textColor(), Color::rgb(51, 51, 51));
    // Label heights depend on the font, so each row below is checked against the real bottom of
    // the row above, with gaps of 9, 7, 4 and 4.
    const auto bottom = [](const kit::Label& label) { return label.frame().y() + label.frame().height(); };
    EXPECT_EQ(cell->stageLabel()->frame().origin, (kit::Point{138, bottom(*name) + 9}));
    EXPECT_EQ(cell->stageLabel()->frame().height(), 15);
    EXPECT_EQ(cell->startLabel()->text(), "开始：2025/12/29 08:00");
    EXPECT_EQ(cell->startLabel()->frame().y(), bottom(*cell->stageLabel()) + 7);
    EXPECT_EQ(cell->endLabel()->text(), "结束：2025/12/31 23:30");
    EXPECT_EQ(cell->endLabel()->frame().y(), bottom(*cell->startLabel()) + 4);
    EXPECT_EQ(cell->addressLabel()->text(), "地址：上海市浦东新区张江路");
    EXPECT_EQ(cell->addressLabel()->frame().y(), bottom(*cell->endLabel()) + 4);
    EXPECT_EQ(cell->addressLabel()->lineBreakMode(), graphics::LineBreakMode::TruncateTail);
    // The card's height is fixed and does not grow with its rows, so the last one must end inside
    // it.
    EXPECT_LE(bottom(*cell->addressLabel()), 155);

    // Times and stage are missing here as well. The address keeps its prefix with nothing behind
    // it.
    const auto blank = LumoManageClassCell::initWithClassInfo(
        *LumoManageClassInfo::initWithDictionary({{"address", nullptr}, {"className", nullptr}}), 2);
    EXPECT_EQ(blank->addressLabel()->text(), "地址：");
    EXPECT_EQ(blank->height(), 155) << "empty fields keep the card's height";
}

} // namespace
} // namespace classtest
