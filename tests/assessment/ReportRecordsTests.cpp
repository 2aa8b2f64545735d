// Report records read from the service's answers: key spellings, integer readings, nesting,
// absent and null lists, and the full mark of a level scale.
#include "assessment/records/LumoAssessmentResultInfo.h"
#include "assessment/records/LumoNewAssessmentResultInfo.h"

#include "platform/foundation/values/Json.h"

#include <gtest/gtest.h>

namespace {

// Parses JSON literals into the newer and older report records and checks each reading, without a
// service or a screen. The literals mix numbers, numbers written as text, nulls and missing keys
// on purpose, because the records must turn all of these into usable values. Lists that are
// absent, null or of the wrong type have to come out empty, so that code using a record can loop
// over them without asking first.
foundation::Json parsed(const char* text)
{
    return foundation::Json::parse(text);
}

// The top level carries both "Id" and "id", and the 7 of "Id" must win over 99. Nested records are
// different: the exam result takes its Id from the lower-case "id". Of the two exam results only
// the first, for exam 40, is kept.
TEST(NewAssessmentReportRecords, NestedReportReadsEveryLevelAndKeepsOnlyTheFirstExamResult)
{
    const auto report = LumoNewAssessmentResultInfo::initWithDictionary(parsed(R"({
        "Id": 7, "id": 99, "cpqId": "12", "cpqName": "沟通", "score": "81", "avgScore": null, "comType": "2",
        "state": "3", "cpqLevelDesc": null,
        "cpCpqLevelItemVos": [{"id": 1, "name": "低", "maxScore": "59"}, {"id": 2, "name": "高", "maxScore": "100.5",
            "description": "顶", "modId": 4}],
        "cpCpqExamRelationResultVos": [
            {"id": 3, "cpqExamId": 40, "score": "81", "cpCpqModelResultVos": [
                {"id": 5, "cpqModelName": "表达", "score": "A", "cpqLevelItemId": 77, "state": null,
                 "cpCpqComResultVos": [{"id": 6, "cpqModelResultId": 5, "cpqComMark": "A", "score": "9",
                     "cpCpqLevelItemVos": [{"maxScore": "10"}]}]}]},
            {"id": 4, "cpqExamId": 41}]
    })"));
    EXPECT_EQ(report->Id.integerValue(), 7);
    EXPECT_EQ(report->assessmentId.integerValue(), 12);
    EXPECT_EQ(report->assessmentName, "沟通");
    EXPECT_EQ(report->comType, 2);
    EXPECT_EQ(report->state, 3);
    // Scores in this record are texts, so a null becomes an empty text, while a null state further
    // down becomes 0.
    EXPECT_EQ(report->avgScore, "");
    EXPECT_EQ(report->levelDesc, "");
    ASSERT_EQ(report->levelItems.size(), 2U);
    EXPECT_EQ(report->levelItems[1]->desc, "顶");
    EXPECT_EQ(report->levelItems[1]->modID.integerValue(), 4);
    // The marks are texts in the answer, 59 and 100.5; the scale's full mark is 100.5 with its
    // fraction kept.
    EXPECT_DOUBLE_EQ(LumoNewAssessmentLevelItemInfo::fullMarkOf(report->levelItems), 100.5);

    // Fatal, because the next line dereferences it.
    ASSERT_TRUE(report->assessmentExamResultInfo);
    const auto& exam = *report->assessmentExamResultInfo;
    EXPECT_EQ(exam.Id.integerValue(), 3);
    EXPECT_EQ(exam.examId.integerValue(), 40);
    EXPECT_TRUE(exam.levelItemInfos.empty());
    ASSERT_EQ(exam.modelResultInfos.size(), 1U);
    const auto& model = *exam.modelResultInfos[0];
    EXPECT_EQ(model.modelName, "表达");
    EXPECT_EQ(model.levelItemId.integerValue(), 77);
    EXPECT_EQ(model.state, 0);
    ASSERT_EQ(model.comResultInfos.size(), 1U);
    EXPECT_EQ(model.comResultInfos[0]->resultId.integerValue(), 5);
    EXPECT_EQ(model.comResultInfos[0]->comMark, "A");
    EXPECT_DOUBLE_EQ(LumoNewAssessmentLevelItemInfo::fullMarkOf(model.comResultInfos[0]->levelItemInfos), 10);
}

TEST(NewAssessmentReportRecords, MissingPiecesReadAsEmpty)
{
    struct Case {
        const char* json;
        bool hasExamResult;
    };
    // A text or an object where a list belongs counts as no list. An exam list with one empty
    // object still yields an exam result, whose own lists are empty; an empty list yields none.
    const Case cases[] = {
        {R"({"id": 9})", false},
        {R"({"cpCpqExamRelationResultVos": []})", false},
        {R"({"cpCpqExamRelationResultVos": null, "cpCpqLevelItemVos": null})", false},
        {R"({"cpCpqExamRelationResultVos": "x", "cpCpqLevelItemVos": {"a": 1}})", false},
        {R"({"cpCpqExamRelationResultVos": [{}], "cpCpqLevelItemVos": []})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto report = LumoNewAssessmentResultInfo::initWithDictionary(parsed(c.json));
        // Also holds for the case with "id": 9, since the lower-case key is not read at the top
        // level.
        EXPECT_EQ(report->Id.integerValue(), 0);
        EXPECT_EQ(bool(report->assessmentExamResultInfo), c.hasExamResult);
        EXPECT_TRUE(report->levelItems.empty());
        EXPECT_EQ(LumoNewAssessmentLevelItemInfo::fullMarkOf(report->levelItems), 0);
        if (report->assessmentExamResultInfo)
            EXPECT_TRUE(report->assessmentExamResultInfo->modelResultInfos.empty());
    }
}

// In the older record scores are integers, so "42" reads as 42 and a null average as 0. Null and
// missing texts are kept apart: a null description is an empty text that has a value, while a
// missing one is marked absent.
TEST(OlderAssessmentReportRecords, ReadsIntegersTextsAndAlwaysADefineRecord)
{
    const auto report = LumoAssessmentResultInfo::resultInfoWithDictionary(parsed(R"({
        "name": "职业准备度", "score": "42", "totalScore": 100, "avgScore": null,
        "examTestResultItemVos": [{"minScore": 0, "maxScore": "59", "description": null}],
        "examTestSuitResultVos": [
            {"name": "沟通", "score": 7, "totalScore": "10", "suitDesc": "说明",
             "capabilityResultDefineVo": {"id": 31, "name": "良", "description": null}},
            {"name": "协作"}]
    })"));
    EXPECT_EQ(report->reportName, "职业准备度");
    EXPECT_EQ(report->score, 42);
    EXPECT_EQ(report->totalScore, 100);
    EXPECT_EQ(report->avgScore, 0);
    ASSERT_EQ(report->resultItemInfo.size(), 1U);
    EXPECT_EQ(report->resultItemInfo[0]->maxScore, 59);
    EXPECT_TRUE(report->resultItemInfo[0]->descriptionStr.hasValue());
    EXPECT_EQ(report->resultItemInfo[0]->descriptionStr, "");
    ASSERT_EQ(report->suitResultInfo.size(), 2U);
    const auto& first = *report->suitResultInfo[0];
    EXPECT_EQ(first.totalScore, 10);
    EXPECT_EQ(first.resultDefineInfo->id.integerValue(), 31);
    EXPECT_EQ(first.resultDefineInfo->name, "良");
    EXPECT_EQ(first.resultDefineInfo->desc, "");
    const auto& second = *report->suitResultInfo[1];
    // The dimension has no define record in the answer, yet one is always made, with its id and
    // name unset. Readers can therefore follow the pointer without a null check but must allow for
    // the missing id.
    ASSERT_TRUE(second.resultDefineInfo);
    EXPECT_TRUE(second.resultDefineInfo->id.isNothing());
    EXPECT_TRUE(second.resultDefineInfo->name.isAbsent());
    EXPECT_TRUE(second.suitDescStr.isAbsent());

    const auto empty = LumoAssessmentResultInfo::resultInfoWithDictionary(parsed("{}"));
    EXPECT_TRUE(empty->suitResultInfo.empty());
    EXPECT_TRUE(empty->resultItemInfo.empty());
}

} // namespace
