// The activity, attached-activities and banner records read from service answers, the flow
// context and the activity code tables.
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/activity/LumoActivityManagerInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/time/TimeZone.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using foundation::Json;
using foundation::Number;
using foundation::Text;

// Builds activity, attached-activity and banner records from JSON answers and checks the fields
// they derive, then passes such records and plain ids to the factories of LumoActivityCompleteInfo
// and compares the flow context each origin yields. Time texts are checked under several device
// zones; that zone is set through a static call, so the fixture sets it again after each test. The
// closing tests need no record: they query the LumoActivityCodes tables with known codes, unknown
// codes and numbers just past the ends.
constexpr const char* kZones[] = {"Asia/Shanghai", "America/New_York", "UTC", "Pacific/Kiritimati"};

// 2001-09-09 09:46:40 in Shanghai.
constexpr long long kSeptember2001 = 1000000000000;
// 2024-12-31 23:30 in Shanghai (15:30 UTC, 10:30 in New York): the last day of a year whose
// week-based year is already the next.
constexpr long long kNewYearsEve2024 = 1735659000000;

class ActivityRecordsTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // Without this a later test would inherit the last zone of kZones. It runs before the base
        // class tears down.
        foundation::TimeZone::setDevice("");
        AppTest::TearDown();
    }
};

TEST_F(ActivityRecordsTest, TimeTextsAreChinaTimeWhateverTheDeviceZone)
{
    // The expected texts have no zone column: one set must hold for every device zone. Without a
    // time the value is 0, which is midnight UTC on 1 January 1970 and so 08:00 in Shanghai.
    struct Case {
        const char* what;
        Json answer;
        const char* endTime;
        const char* beginTime;
        const char* attendTime;
        const char* dateTime;
    } cases[] = {
        {"no times: the epoch in Shanghai", Json::object(), "01/01 08:00", "01/01 08:00", "1970/01/01 08:00",
            "1970-01-01 08:00"},
        {"null times read as nothing",
            {{"endTime", nullptr}, {"beginTime", nullptr}, {"attendTime", nullptr}, {"dateTime", nullptr}},
            "01/01 08:00", "01/01 08:00", "1970/01/01 08:00", "1970-01-01 08:00"},
        {"milliseconds are dropped, not rounded",
            {{"endTime", kSeptember2001 + 999}, {"beginTime", kSeptember2001}, {"attendTime", kSeptember2001 + 999},
                {"dateTime", kSeptember2001 + 500}},
            "09/09 09:46", "09/09 09:46", "2001/09/09 09:46", "2001-09-09 09:46"},
        {"late December keeps its calendar year",
            {{"endTime", kNewYearsEve2024}, {"beginTime", kNewYearsEve2024 - 86400000}, {"attendTime", kNewYearsEve2024},
                {"dateTime", kNewYearsEve2024}},
            "12/31 23:30", "12/30 23:30", "2024/12/31 23:30", "2024-12-31 23:30"},
        {"times given as digit texts", {{"attendTime", std::to_string(kSeptember2001)}}, "01/01 08:00",
            "01/01 08:00", "2001/09/09 09:46", "1970-01-01 08:00"},
    };
    // A text made in the device zone would fail here: 1000000000000 is 09:46 on 9 September in
    // Shanghai, but 21:46 on 8 September in New York and 01:46 in UTC.
    for (const char* zone : kZones) {
        // The zone is set before the record is built, because the time texts are fields of the
        // record.
        foundation::TimeZone::setDevice(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.what);
            const LumoActivityManagerItemInfo item(c.answer);
            // The end and begin texts leave out the year, the attend text has slashes and the date
            // text dashes, so the four fields need three different patterns.
            EXPECT_EQ(item.endTime, c.endTime);
            EXPECT_EQ(item.beginTime, c.beginTime);
            EXPECT_EQ(item.attendTime, c.attendTime);
            EXPECT_EQ(item.dateTime, c.dateTime);
        }
    }
}

TEST_F(ActivityRecordsTest, AnActivityTakesItsServerKeysAndEndsWithoutNulls)
{
    // The answer mixes numbers, digit texts and nulls, and leaves some keys out. activityObjId,
    // activityState, isPassed and type arrive as texts but are read as numbers.
    const Json answer = {{"activityId", 12}, {"activityName", "知识竞赛"}, {"activityImg", "http://x/a.png"},
        {"activityObjId", "345"}, {"activityUrl", "http://x/page"}, {"endTime", kSeptember2001},
        {"attendTime", 0}, {"activityType", "KC"}, {"activityState", "2"}, {"activitydesc", nullptr},
        {"activityStage", 1}, {"isPassed", "2"}, {"awardName", "一等奖"}, {"displayName", nullptr},
        {"awardResultId", 7}, {"awardId", 8}, {"productPrice", 9.5}, {"productName", "书"},
        {"productSmallImg", "http://x/p.png"}, {"awardType", 3}, {"type", "4"}, {"objectId", nullptr}};
    const auto item = LumoActivityManagerItemInfo::subjectInfoWithDictionary(answer);
    // Stops the test on a null record, since the checks below dereference it.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->activityId, Number(12));
    EXPECT_EQ(item->activityName, "知识竞赛");
    EXPECT_EQ(item->activityObjId.integerValue(), 345) << "a digit text reads as its number";
    EXPECT_EQ(item->endTimeNumber, Number(kSeptember2001)) << "the raw time is kept beside its text";
    EXPECT_EQ(item->attendTimeNumber, Number(0));
    // Two keys are easy to mix up: activityType fills `type`, while the key named type fills
    // `groupType`. The values KC and 4 show which one was read.
    EXPECT_EQ(item->type, "KC") << "the kind comes from activityType";
    EXPECT_EQ(item->activityState, 2u);
    EXPECT_EQ(item->activityStage, 1);
    EXPECT_EQ(item->isPassed, 2);
    EXPECT_EQ(item->lotteryType, 3) << "from awardType";
    EXPECT_EQ(item->groupType, 4) << "from type";
    // 9.5 has an exact binary form, so comparing with plain equality is sound here.
    EXPECT_EQ(item->productPrice.doubleValue(), 9.5);
    EXPECT_EQ(item->awardResultId, Number(7));
    EXPECT_EQ(item->awardId, Number(8));

    // Null and absent are kept apart from here on: a null text turns into the empty text and a
    // null number into 0, but a key that is not in the answer leaves its field absent.
    EXPECT_EQ(item->activitydesc, "") << "a null text becomes the empty text";
    EXPECT_EQ(item->displayName, "");
    EXPECT_EQ(item->objectId, Number(0)) << "a null number becomes 0";
    EXPECT_TRUE(item->awardImg.isAbsent()) << "an absent key stays absent";
    EXPECT_TRUE(item->productId.isAbsent());
    EXPECT_TRUE(item->dateTimeNumber.isAbsent()) << "the raw time stays absent though its text is made";
}

TEST_F(ActivityRecordsTest, AttachedActivitiesExistExactlyWhenTheKeyDoes)
{
    struct Case {
        const char* what;
        Json answer;
        // nullopt means that the record must hold no list at all, while 0 means a list that is
        // there but empty. A null under objActVoLs counts as the second.
        std::optional<std::size_t> count;
    } cases[] = {
        {"absent list", {{"enterObjType", "KC"}, {"enterObjId", 5}}, std::nullopt},
        {"null list", {{"enterObjType", "KC"}, {"enterObjId", 5}, {"objActVoLs", nullptr}}, 0},
        {"empty list", {{"enterObjType", "KC"}, {"enterObjId", 5}, {"objActVoLs", Json::array()}}, 0},
        {"two activities",
            {{"enterObjType", "KC"}, {"enterObjId", 5},
                {"objActVoLs",
                    Json::array({{{"activityId", 1}, {"activityType", "KS"}}, {{"activityId", 2}, {"activityType", "LINK"}}})}},
            2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = LumoActivityManagerInfo::subjectInfoWithDictionary(c.answer);
        EXPECT_EQ(info->activityEnterType, "KC");
        EXPECT_EQ(info->activityEnterId, Number(5));
        // Asserted rather than expected, because reading the size through an empty optional below
        // would be undefined behaviour.
        ASSERT_EQ(info->activityInfos.has_value(), c.count.has_value());
        if (c.count) {
            EXPECT_EQ(info->activityInfos->size(), *c.count);
        }
    }
    // Index 3 is the row with two activities, so a row inserted before it must move this index
    // too.
    const LumoActivityManagerInfo two(cases[3].answer);
    EXPECT_EQ((*two.activityInfos)[0]->activityId, Number(1)) << "answer order";
    EXPECT_EQ((*two.activityInfos)[0]->type, "KS");
    EXPECT_EQ((*two.activityInfos)[1]->type, "LINK");

    // An answer that is null as a whole gives no list, unlike an answer whose list is null, which
    // gives an empty one.
    const LumoActivityManagerInfo nothing(Json(nullptr));
    EXPECT_TRUE(nothing.activityEnterType.isAbsent());
    EXPECT_FALSE(nothing.activityInfos.has_value());
}

TEST_F(ActivityRecordsTest, ABannerTakesItsServerKeys)
{
    // The ids 31, 32 and 33 all differ, so a field filled from the wrong key would show. The
    // target comes from objType and objId, and objType is a digit text here.
    const LumoActivityInfo banner(Json{{"id", 31}, {"activityId", 32}, {"title", "春季活动"}, {"contents", nullptr},
        {"imageUrl", "http://x/b.png"}, {"objType", "4"}, {"objId", 33}, {"activityUrl", "http://x/act"},
        {"bigIcon", "http://x/long.png"}});
    EXPECT_EQ(banner.id, Number(31));
    EXPECT_EQ(banner.activityId, Number(32));
    EXPECT_EQ(banner.title, "春季活动");
    EXPECT_EQ(banner.contents, "");
    EXPECT_EQ(banner.imageUrl, "http://x/b.png");
    EXPECT_EQ(banner.targetType, LumoActivityCodes::kBannerActivity);
    EXPECT_EQ(banner.targetId, Number(33));
    EXPECT_EQ(banner.activityUrl, "http://x/act");
    EXPECT_EQ(banner.longImageUrl, "http://x/long.png") << "from bigIcon";

    const LumoActivityInfo bare(Json::object());
    // The target type falls back to 0 when its key is missing, whereas the image address stays
    // absent.
    EXPECT_EQ(bare.targetType, 0u);
    EXPECT_TRUE(bare.imageUrl.isAbsent());
    // 4294967297 is 2^32 + 1, so only the 1 is left in the low 32 bits.
    EXPECT_EQ(LumoActivityInfo(Json{{"objType", 4294967297LL}}).targetType, 1u) << "read as a 32-bit integer";
}

TEST_F(ActivityRecordsTest, AFreshFlowContextIsAnEmptyActivityFlow)
{
    const LumoActivityCompleteInfo context{};
    EXPECT_EQ(context.interfaceTargetype, LumoActivityCodes::kOriginActivity);
    EXPECT_EQ(context.taskDetailStateType, 0u);
    // Unset ids are absent rather than 0, so a context that was never filled can be told from one
    // that holds the number 0.
    EXPECT_TRUE(context.activityId.isAbsent());
    EXPECT_TRUE(context.activityId_NotResult.isAbsent());
    EXPECT_TRUE(context.taskItemId.isAbsent());
    EXPECT_TRUE(context.courseItemId.isAbsent());
    EXPECT_TRUE(context.resourceId.isAbsent());
    EXPECT_FALSE(context.manageClassDetailIsLearned);
}

TEST_F(ActivityRecordsTest, EachOriginFillsItsFlowContext)
{
    // The item and the banner share no id, so each expected number below points to a single
    // source.
    const LumoActivityManagerItemInfo item(Json{{"activityId", 11}, {"activityObjId", 22}});
    const LumoActivityInfo banner(Json{{"id", 33}, {"activityId", 44}});
    // `enterObject` is compared with activityId_NotResult and `content` with activityId. A list
    // row takes both from the item, 11 and 22. A banner puts its own id 33, not its activityId 44,
    // in the first place, and course details put the 55 passed in there. A link advert gives 77
    // and 66, other adverts 66 and 22. Task and class items have no enter object, written as
    // Number().
    struct Case {
        const char* origin;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        unsigned long long interfaceTargetype;
        Number enterObject;
        Number content;
    } cases[] = {
        {"activity list row", LumoActivityCompleteInfo::forActivityListRow(item), 0, 11, 22},
        {"course-page banner", LumoActivityCompleteInfo::forBanner(banner, item), 4, 33, 22},
        {"activity of course details", LumoActivityCompleteInfo::forCourseActivity(55, item), 0, 55, 22},
        {"advert, link activity", LumoActivityCompleteInfo::forAdvert(true, 66, 77, 22), 0, 77, 66},
        {"advert, other kinds", LumoActivityCompleteInfo::forAdvert(false, 66, 77, 22), 0, 66, 22},
        {"task item", LumoActivityCompleteInfo::forTaskItem(88, 99, 1), 1, Number(), 88},
        {"training-class item", LumoActivityCompleteInfo::forClassItem(12, 13, true), 2, Number(), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        EXPECT_EQ(c.context->interfaceTargetype, c.interfaceTargetype);
        EXPECT_EQ(c.context->activityId_NotResult, c.enterObject);
        EXPECT_EQ(c.context->activityId, c.content);
    }
    // Rows 5 and 6 are the task item and the class item; these indexes depend on the order of the
    // table.
    const auto task = cases[5].context;
    EXPECT_EQ(task->taskItemId, Number(99));
    EXPECT_EQ(task->taskDetailStateType, 1u);
    const auto lesson = cases[6].context;
    // A class item's first id is kept twice, as the content checked in the loop and as the
    // resource id.
    EXPECT_EQ(lesson->resourceId, Number(12));
    EXPECT_EQ(lesson->courseItemId, Number(13));
    EXPECT_TRUE(lesson->manageClassDetailIsLearned);
    EXPECT_NE(LumoActivityCompleteInfo::forActivityListRow(item), cases[0].context) << "a fresh context per opening";
}

TEST_F(ActivityRecordsTest, WhatAFinishedCourseReportsFollowsItsContext)
{
    // A task item reports done only from states 0 and 1; with 2 or 3 it has nothing left to
    // report. A class item writes history only while it is not yet learned. No row expects both,
    // and a plain activity expects neither.
    struct Case {
        const char* what;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        bool taskDone;
        bool classHistory;
    } cases[] = {
        {"task item not started", LumoActivityCompleteInfo::forTaskItem(1, 2, 0), true, false},
        {"task item begun", LumoActivityCompleteInfo::forTaskItem(1, 2, 1), true, false},
        {"task item done", LumoActivityCompleteInfo::forTaskItem(1, 2, 2), false, false},
        {"task item done late", LumoActivityCompleteInfo::forTaskItem(1, 2, 3), false, false},
        {"class item to learn", LumoActivityCompleteInfo::forClassItem(1, 2, false), false, true},
        {"class item learned", LumoActivityCompleteInfo::forClassItem(1, 2, true), false, false},
        {"activity", std::make_shared<LumoActivityCompleteInfo>(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.context->reportsTaskItemDone(), c.taskDone);
        EXPECT_EQ(c.context->writesClassHistory(), c.classHistory);
    }

    // The item is empty, so the 55 expected below can only come from the first argument.
    const auto context = LumoActivityCompleteInfo::forCourseActivity(55, LumoActivityManagerItemInfo(Json::object()));
    // Of the tags tried, 3, 4, 5 and 7 yield the context's own enter object, 55. The others yield
    // the 9 that the caller passes along with the tag.
    const std::pair<long long, Number> tags[] = {{0, 9}, {1, 9}, {2, 9}, {3, 55}, {4, 55}, {5, 55}, {7, 55}, {8, 9}};
    for (const auto& [tag, enterObject] : tags)
        EXPECT_EQ(context->enterObjectForOpeningTag(tag, 9), enterObject) << tag;
}

TEST_F(ActivityRecordsTest, TheKindTable)
{
    using Opening = LumoActivityCodes::Opening;
    // The kinds run from 0 to 10 without a gap, and each must map back to the same type text.
    struct Case {
        const char* type;
        long kind;
        Opening opening;
    } cases[] = {
        {"KS", 0, Opening::ExamOrResult},
        {"LX", 1, Opening::ExamOrResult},
        {"DY", 2, Opening::ExamOrSurveyResult},
        {"TP", 3, Opening::ExamOrSurveyResult},
        {"CP", 4, Opening::Nothing},
        {"KC", 5, Opening::CourseDetails},
        {"CJ", 6, Opening::Nothing},
        {"GG", 7, Opening::Nothing},
        {"LINK", 8, Opening::WebPage},
        {"LOGIN", 9, Opening::Nothing},
        {"HD", 10, Opening::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(LumoActivityCodes::kindOfType(c.type), c.kind);
        EXPECT_EQ(LumoActivityCodes::typeOfKind(c.kind), c.type);
        EXPECT_EQ(LumoActivityCodes::openingOfType(c.type), c.opening);
    }
    // Matching is exact: neither the lower-case kc nor LINK with a trailing space is accepted.
    for (const char* unknown : {"GQ", "", "kc", "LINK "}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(LumoActivityCodes::kindOfType(unknown), LumoCommonMethod::kNotFound);
        // Nothing is also the opening of known types such as CP, so this result alone does not
        // show that a type is unknown; kindOfType does.
        EXPECT_EQ(LumoActivityCodes::openingOfType(unknown), Opening::Nothing);
    }
    // 11 and -1 lie just outside the table on either side and must give the empty text.
    EXPECT_EQ(LumoActivityCodes::typeOfKind(11), "");
    EXPECT_EQ(LumoActivityCodes::typeOfKind(-1), "");
}

TEST_F(ActivityRecordsTest, EntryStageAndBannerTables)
{
    // Only 3 to 7 have a code; the numbers tried on either side of that range give the empty text.
    const std::pair<long long, const char*> entries[] = {
        {2, ""}, {3, "KC"}, {4, "ACTLIST"}, {5, "BANNER"}, {6, "LINK"}, {7, "GG"}, {8, ""}, {0, ""}};
    for (const auto& [number, code] : entries)
        EXPECT_EQ(LumoActivityCodes::enterObjTypeCode(number), code) << number;

    // A refusal of nullopt lets the activity open, which happens for stage 2 alone here. Stage 1
    // is refused as not started, and 0 and -1 get the same text as stage 3, that the activity is
    // over.
    const std::pair<long long, std::optional<std::string>> stages[] = {
        {1, "此活动未开始"}, {2, std::nullopt}, {3, "此活动已结束"}, {0, "此活动已结束"}, {-1, "此活动已结束"}};
    for (const auto& [stage, refusal] : stages)
        EXPECT_EQ(LumoActivityCodes::stageRefusal(stage), refusal) << stage;

    // Tries both ends of the accepted range: 1 and 5 open, while their neighbours 0 and 6 do not.
    // A banner without objType has target 0 and so is not a target.
    const std::pair<std::uint32_t, bool> targets[] = {{0, false}, {1, true}, {5, true}, {6, false}};
    for (const auto& [target, opens] : targets)
        EXPECT_EQ(LumoActivityCodes::isBannerTarget(target), opens) << target;
}

} // namespace
