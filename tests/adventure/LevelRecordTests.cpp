// The level-attempt records: the start and next-level answers, the loaded contents and the page
// sections cut from them, and the answers record of a question page with its wrapping setters.
#include "adventure/LumoAdvantureContentExamAnswerInfo.h"
#include "adventure/records/LumoAdvantureContentInfo.h"
#include "adventure/records/LumoAdvantureContentSectionInfo.h"
#include "adventure/records/LumoAdvantureNextQuestInfo.h"
#include "adventure/records/LumoAdvantureStartInfo.h"

#include "platform/foundation/values/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace advanturetest {
namespace {

using foundation::Json;

// Feeds hand-written service answers to the level-attempt records and compares the fields they end
// up with, mostly through tables of named cases. A thread through the tables is the difference
// between a key that is missing, which leaves a field absent, and a key sent as null, which gives
// an id of 0. Contents are built first and then cut into page sections, so a change in how a
// content reads its lists also shows in the section test. The last tests store answers through the
// record's setters and read them back with innerList.
TEST(LevelStartRecordTest, StartAnswersFillTheAttemptAndItsContents)
{
    struct Case {
        const char* name;
        Json answer;
        // Compared through toJson, so a null here means the answer had no such key, while 0 means
        // the key was there with a null value.
        Json attemptIds; // [gameInstId, questInstId] as sent on
        // The contentType of each start content in list order; its length is also the expected
        // number of contents.
        std::vector<unsigned long> kinds;
    };
    // Used twice: as the first entry of the "full" case and on its own below, where its single
    // fields are read.
    const Json content{{"questContentId", 31}, {"contentType", 2}, {"weight", 40}, {"required", true},
        {"contentId", 501}};
    const Case cases[] = {
        {"full", Json{{"gameInstId", 70}, {"questInstId", 80}, {"roundMinContentLs", {content, {{"contentType", 1}}}}},
            Json{70, 80}, {2, 1}},
        {"no contents", Json{{"gameInstId", 70}, {"questInstId", 80}}, Json{70, 80}, {}},
        {"null contents", Json{{"gameInstId", 70}, {"questInstId", 80}, {"roundMinContentLs", nullptr}}, Json{70, 80},
            {}},
        {"null ids", Json{{"gameInstId", nullptr}, {"questInstId", nullptr}, {"roundMinContentLs", Json::array()}},
            Json{0, 0}, {}},
        {"digit kinds", Json{{"roundMinContentLs", {{{"contentType", "5"}}, {{"contentType", "3"}}}}}, Json{nullptr, nullptr},
            {5, 3}},
        {"not a dictionary", Json("开始"), Json{nullptr, nullptr}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = LumoAdvantureStartInfo::initWithDictionary(c.answer);
        EXPECT_EQ(start->advantureInstanceId.toJson(), c.attemptIds[0]);
        EXPECT_EQ(start->stageInstanceId.toJson(), c.attemptIds[1]);
        // Stops here on a wrong count, because the loop below indexes the contents by the expected
        // length and would run past the end of a shorter list.
        ASSERT_EQ(start->startContentInfos.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(start->startContentInfos[i]->contentType, c.kinds[i]) << i;
    }

    const LumoAdvantureStartContentInfo entry(content);
    EXPECT_EQ(entry.stageContentId.integerValue(), 31);
    EXPECT_EQ(entry.contentId.integerValue(), 501);
    EXPECT_EQ(entry.weight.integerValue(), 40);
    EXPECT_TRUE(entry.isRequired);
    // Null ids must come out as a present 0, in contrast to the empty dictionary below, whose
    // contentId stays absent. The text "0" has to read as false.
    const LumoAdvantureStartContentInfo nulls(
        Json{{"questContentId", nullptr}, {"contentId", nullptr}, {"required", "0"}, {"contentType", nullptr}});
    EXPECT_EQ(nulls.stageContentId.toJson(), Json(0)) << "still sent on";
    EXPECT_EQ(nulls.contentId.toJson(), Json(0));
    EXPECT_FALSE(nulls.isRequired);
    EXPECT_EQ(nulls.contentType, 0u);
    EXPECT_TRUE(LumoAdvantureStartContentInfo(Json::object()).contentId.isAbsent());
}

TEST(LevelStartRecordTest, NextLevelAnswerAlwaysHasASummary)
{
    // The code, the flag and the level id arrive as text here: "200" must read as the number 200
    // and "true" as a boolean, while the id keeps its text form.
    const auto next = LumoAdvantureNextQuestInfo::initNextQuestInfoWithDictionary(
        Json{{"code", "200"}, {"flag", "true"}, {"result", {{"questId", "12"}, {"questName", "第二关"}}}});
    EXPECT_EQ(next->code, 200);
    EXPECT_TRUE(next->flag);
    ASSERT_TRUE(next->summaryInfo);
    EXPECT_EQ(next->summaryInfo->stageId.str(), "12");
    EXPECT_EQ(next->summaryInfo->stageName.str(), "第二关");

    // Three ways to have no next level: no result key, a null result, and an answer that is null
    // itself. The summary must exist in each, so that callers can read it without a null check.
    for (const Json& answer : {Json{{"flag", false}, {"code", 1}}, Json{{"flag", true}, {"result", nullptr}}, Json()}) {
        SCOPED_TRACE(answer.dump());
        const auto empty = LumoAdvantureNextQuestInfo::initNextQuestInfoWithDictionary(answer);
        ASSERT_TRUE(empty->summaryInfo) << "built from nothing";
        EXPECT_TRUE(empty->summaryInfo->stageId.isNothing());
        EXPECT_TRUE(empty->summaryInfo->summaryCourseInfos.empty());
    }
}

// Puts the same id on the entry and on its question, and ends the question text with it:
// paperEntry(2) has the text "题2", which lets a test check the order.
Json paperEntry(long long id)
{
    return Json{{"id", id}, {"examQuestionVo", {{"id", id}, {"questionTypeId", 1}, {"content", "题" + std::to_string(id)}}}};
}

TEST(LevelContentRecordTest, ContentAnswersAlwaysHaveTheirListsAndRecords)
{
    struct Case {
        const char* name;
        Json answer;
        unsigned long kind;
        std::size_t questions;
        std::size_t items;
        // Null here means the id must be absent. An id sent as null is expected as 0, which is why
        // the "null id" case holds Json(0).
        Json contentId;
        // Tells whether the course record should have an id; the record itself must exist either
        // way.
        bool courseId;
    };
    // The checks after the loop pick "paper" as cases[0] and "package" as cases[4], so inserting
    // or moving a case means changing those indexes too.
    const Case cases[] = {
        {"paper", Json{{"contentType", 2}, {"contentId", 501}, {"examPaperQuestionsVos", {paperEntry(1), paperEntry(2)}},
                       {"questExamInfo", {{"examName", "安全试卷"}, {"totalScore", 20.5}}}},
            2, 2, 0, Json(501), false},
        {"bare", Json{{"contentType", 2}}, 2, 0, 0, Json(), false},
        {"null lists", Json{{"contentType", "4"}, {"examPaperQuestionsVos", nullptr}, {"packageItemLs", nullptr}}, 4, 0, 0,
            Json(), false},
        {"null id", Json{{"contentType", 1}, {"contentId", nullptr}, {"course", {{"courseId", 9}, {"title", "课"}}}}, 1, 0,
            0, Json(0), true},
        {"package", Json{{"contentType", 5}, {"packageItemLs", {{{"packageId", 1}, {"objType", "2"}}, Json::object()}}}, 5,
            0, 2, Json(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = LumoAdvantureContentInfo::initWithDictionary(c.answer);
        EXPECT_EQ(content->contentType, c.kind);
        EXPECT_EQ(content->examPaperQuestionInfos.size(), c.questions);
        EXPECT_EQ(content->contentPackageInfos.size(), c.items);
        if (c.contentId.is_null())
            EXPECT_TRUE(content->contentId.isAbsent());
        else
            EXPECT_EQ(content->contentId.toJson(), c.contentId);
        ASSERT_TRUE(content->courseDetailsInfo);
        EXPECT_EQ(content->courseDetailsInfo->courseId.hasValue(), c.courseId);
        ASSERT_TRUE(content->questionExamInfo);
        // Neither package item in the table brings a course or questions, so both must still have
        // a course record without an id and an empty question list.
        for (const auto& item : content->contentPackageInfos) {
            ASSERT_TRUE(item->courseDetailsInfo);
            EXPECT_TRUE(item->courseDetailsInfo->courseId.isAbsent());
            EXPECT_TRUE(item->examPaperQuestionInfos.empty());
        }
    }

    const LumoAdvantureContentInfo paper(cases[0].answer);
    EXPECT_EQ(paper.questionExamInfo->examName.str(), "安全试卷");
    EXPECT_FLOAT_EQ(paper.questionExamInfo->totalScore.floatValue(), 20.5f);
    EXPECT_EQ(paper.examPaperQuestionInfos[1]->examQuestionInfo->content.str(), "题2") << "server order";
    const LumoAdvantureContentInfo package(cases[4].answer);
    EXPECT_EQ(package.contentPackageInfos[0]->objectType, 2);
    EXPECT_EQ(package.contentPackageInfos[0]->packageId.integerValue(), 1);

    // Runs through 0 to 7 so that both edges are covered: 2, 3 and 4 count as question contents, 1
    // and 5 do not.
    for (unsigned long kind = 0; kind < 8; ++kind)
        EXPECT_EQ(LumoAdvantureContentInfo::isQuestionContent(kind), kind >= 2 && kind <= 4) << kind;
}

TEST(LevelContentRecordTest, ContentsAreCutIntoPageSectionsByWhatTheyCarry)
{
    struct Case {
        const char* name;
        Json answer;
        // Runs parallel to rows: the section at position i must have kinds[i] and rows[i] rows.
        std::vector<unsigned long> kinds;
        std::vector<std::size_t> rows;
    };
    const Json course{{"courseId", 9}, {"title", "课程"}};
    // A plain paper keeps its own kind, here 3, but questions inside a package become a section of
    // kind 2. An item with both a course and questions gives the course section first, then one
    // section with two rows. A course without an id gives no section, so three items yield two.
    const Case cases[] = {
        {"course", Json{{"contentType", 1}, {"course", course}}, {1}, {1}},
        {"paper of kind 3", Json{{"contentType", 3}, {"examPaperQuestionsVos", {paperEntry(1), paperEntry(2)}}}, {3},
            {2}},
        {"package item with both",
            Json{{"contentType", 5},
                {"packageItemLs", {{{"course", course}, {"examPaperQuestionsVos", {paperEntry(1), paperEntry(2)}}}}}},
            {1, 2}, {1, 2}},
        {"package items of one kind each",
            Json{{"contentType", 5},
                {"packageItemLs",
                    {{{"examPaperQuestionsVos", {paperEntry(3)}}}, {{"course", course}},
                        {{"course", {{"title", "无编号"}}}}}}},
            {2, 1}, {1, 1}},
        {"package of empty items", Json{{"contentType", 5}, {"packageItemLs", {Json::object(), Json::object()}}}, {}, {}},
        {"unknown kind", Json{{"contentType", 7}, {"course", course}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sections
            = LumoAdvantureContentSectionInfo::sectionInfosOfContent(LumoAdvantureContentInfo(c.answer));
        ASSERT_EQ(sections.size(), c.kinds.size());
        for (std::size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i]->contentType, c.kinds[i]) << i;
            EXPECT_EQ(sections[i]->rowInfos.size(), c.rows[i]) << i;
            // A section starts without cells and with a zero start time; cutting the contents
            // fills in neither.
            EXPECT_TRUE(sections[i]->examCells.empty());
            EXPECT_EQ(sections[i]->startTimestamp, 0);
        }
    }
}

TEST(LevelAnswerRecordTest, FreshRecordHasFiveEmptyListsAndNoGroups)
{
    const LumoAdvantureContentExamAnswerInfo fresh;
    // Both checks are needed: the five lists must be present and empty, which is a different state
    // from suitIds below, which is absent.
    for (const auto* list : {&fresh.problemIds, &fresh.userOptionIds, &fresh.problemResults, &fresh.userOptionResults,
             &fresh.isCorrectResults}) {
        EXPECT_TRUE(list->hasValue());
        EXPECT_TRUE(list->empty());
    }
    EXPECT_TRUE(fresh.suitIds.isAbsent());
}

TEST(LevelAnswerRecordTest, WrappingSettersKeepOneDictionaryPerQuestionAndReplaceTheList)
{
    using Setter = void (LumoAdvantureContentExamAnswerInfo::*)(const Json&);
    // Member pointers let one loop body run against three setters that differ just in the list
    // they fill and the key they wrap with.
    struct Case {
        Setter set;
        foundation::JsonList LumoAdvantureContentExamAnswerInfo::*list;
        const char* key;
    };
    const Case cases[] = {
        {&LumoAdvantureContentExamAnswerInfo::setUserOptionIds, &LumoAdvantureContentExamAnswerInfo::userOptionIds,
            "optionIds"},
        {&LumoAdvantureContentExamAnswerInfo::setUserOptionResults,
            &LumoAdvantureContentExamAnswerInfo::userOptionResults, "optionResults"},
        {&LumoAdvantureContentExamAnswerInfo::setIsCorrectResults, &LumoAdvantureContentExamAnswerInfo::isCorrectResults,
            "optionIsCorrects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        LumoAdvantureContentExamAnswerInfo answers;
        (answers.*c.set)(Json{{7, 9}, Json::array()});
        // Two inner lists become two dictionaries, [{key: [7, 9]}, {key: []}]. The question
        // without a choice keeps its place, so positions still match the questions.
        EXPECT_EQ((answers.*c.list).json(), (Json{{{c.key, {7, 9}}}, {{c.key, Json::array()}}}));
        EXPECT_EQ(LumoAdvantureContentExamAnswerInfo::innerList(answers.*c.list, 0, c.key), Json({7, 9}));
        // The list has entries 0 and 1, so 2 is the first index past the end; it must give an
        // empty list rather than fail, as must an unknown key.
        EXPECT_EQ(LumoAdvantureContentExamAnswerInfo::innerList(answers.*c.list, 2, c.key), Json::array()) << "past end";
        EXPECT_EQ(LumoAdvantureContentExamAnswerInfo::innerList(answers.*c.list, 0, "other"), Json::array());

        (answers.*c.set)(Json::array({Json::array({1})}));
        EXPECT_EQ((answers.*c.list).json(), Json::array({Json{{c.key, Json::array({1})}}})) << "the whole list is replaced";
        (answers.*c.set)(Json("无"));
        // A value that is no list clears the former entries but leaves the list present, as in a
        // fresh record.
        EXPECT_TRUE((answers.*c.list).hasValue());
        EXPECT_TRUE((answers.*c.list).empty());
    }

    // These three setters take a ready list and wrap nothing, so what is read back must equal what
    // was passed in.
    LumoAdvantureContentExamAnswerInfo plain;
    plain.setProblemIds(foundation::JsonList(Json{3, 4}));
    plain.setProblemResults(foundation::JsonList(Json{"", "a@lu$mo@b"}));
    plain.setSuitIds(foundation::JsonList(Json{1}));
    EXPECT_EQ(plain.problemIds.json(), Json({3, 4}));
    EXPECT_EQ(plain.problemResults.json(), Json({"", "a@lu$mo@b"})) << "stored unchanged";
    EXPECT_EQ(plain.suitIds.json(), Json({1}));
}

} // namespace
} // namespace advanturetest
