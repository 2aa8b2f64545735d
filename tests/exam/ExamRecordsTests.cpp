// Paper, question, option and result records read from the service's answers: values kept as sent
// (null apart from absent), integer and real readings, the type-name tables, derived fields, and
// the null replacement that covers only a class's own fields.
#include "foundations/exam/records/Exam.h"
#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamPracticeInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"
#include "foundations/exam/records/QuestionInfo.h"

#include "tests/support/AppTest.h"

#include "platform/foundation/time/TimeZone.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::Text;
using foundation::Value;

// 2023-11-14 22:13:20 UTC: 06:13:20 on the 15th in Shanghai, 17:13 on the 14th in New York.
constexpr long long kNovember2023 = 1700000000000;

class ExamRecordsTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // Some tests move the device zone to New York or UTC. Resetting it here keeps that from
        // changing the time texts of later tests.
        foundation::TimeZone::setDevice("");
        AppTest::TearDown();
    }
};

TEST_F(ExamRecordsTest, ValuesKeepNullApartFromAbsent)
{
    // Each value is sent under both id and paperId, so the two fields are held to the same
    // reading.
    struct Case {
        const char* what;
        Json sent;
        Value expected;
    } cases[] = {
        {"a number as sent", 42, Value(42)},
        {"a text as sent", "42", Value("42")},
        {"null stays null in an activity (inherited field)", nullptr, Value::null()},
        {"a list is no value", Json::array({1}), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto activity = ExamInfo::activityExamInfoWithDictionary({{"id", c.sent}, {"paperId", c.sent}});
        EXPECT_EQ(activity->id, c.expected);
        EXPECT_EQ(activity->paperId, c.expected);
    }
    // An absent key leaves the field unset, which is a different state from a null that was sent:
    // hasNullId reports only the latter.
    const auto absent = ExamInfo::activityExamInfoWithDictionary(Json::object());
    EXPECT_TRUE(absent->id.isNothing());
    EXPECT_FALSE(absent->hasNullId()) << "an absent id is not refused";
    EXPECT_TRUE(ExamInfo::activityExamInfoWithDictionary({{"id", nullptr}})->hasNullId());
}

TEST_F(ExamRecordsTest, ActivityReadsItsKeysAndKeepsInheritedNulls)
{
    // A device zone far from China makes a mix-up visible: the begin time would read 14日17:13:20
    // instead of 15日06:13:20.
    foundation::TimeZone::setDevice("America/New_York");
    // The values mix kinds on purpose: text where a number is read, a number where text is read, a
    // fraction for an integer and nulls. Several keys change name on the way in, such as
    // description to desc, needRandomOption to orderType and endTime to endTimestamp.
    const auto activity = ExamInfo::activityExamInfoWithDictionary(Json::parse(R"({
        "id": 88, "paperId": "301", "name": null, "description": "期末", "type": "3abc", "needRandomOption": 2,
        "totalTime": 300, "totalScore": 100, "passScore": 60, "finishedUserCount": 12, "userJoinedCount": 2,
        "beginTime": 1700000000000, "endTime": null, "state": 2, "analFlag": 2, "analSymbol": "1",
        "analScore": 80.9, "location": 7})"));
    EXPECT_EQ(activity->type, ExamInfo::kSurvey) << "a text reads as its leading number";
    EXPECT_EQ(activity->typeName, "调研");
    EXPECT_EQ(activity->orderType, ExamInfo::kRandomOrder);
    EXPECT_TRUE(activity->name.isNull()) << "inherited fields are not replaced";
    // The raw null is kept, yet the text derived from it below is formatted as time 0: midnight
    // UTC on 1 January 1970, which is 08:00 in China.
    EXPECT_TRUE(activity->endTimestamp.isNull());
    EXPECT_EQ(activity->desc, "期末");
    EXPECT_EQ(activity->location, "7") << "a text field takes a number's text";
    EXPECT_EQ(activity->totalTime, Value(300));
    EXPECT_EQ(activity->beginTimeString, "11月15日06:13:20") << "China time whatever the device zone";
    EXPECT_EQ(activity->endTimeString, "01月01日08:00:00");
    EXPECT_TRUE(activity->isFinished);
    EXPECT_EQ(activity->analFlag, 2);
    EXPECT_EQ(activity->analSymbol, 1);
    EXPECT_EQ(activity->analScore, 80) << "integers are truncated";

    // Finished means state 2, sent as a number or as text; 1 and null both leave the activity
    // unfinished.
    const struct {
        Json state;
        bool finished;
    } states[] = {{2, true}, {"2", true}, {1, false}, {nullptr, false}};
    for (const auto& s : states)
        EXPECT_EQ(ExamInfo::activityExamInfoWithDictionary({{"state", s.state}})->isFinished, s.finished) << s.state;
}

TEST_F(ExamRecordsTest, PaperTypesAndOptionOrder)
{
    // Codes 1 to 5 have a name. Others keep their code but get an empty name, and -1 wraps to the
    // largest unsigned long because the type is unsigned. Json() stands for a key that is not
    // sent.
    const struct {
        Json type;
        unsigned long code;
        const char* name;
    } types[] = {{Json(), 0, ""}, {1, 1, "考试"}, {2, 2, "练习"}, {3, 3, "调研"}, {4, 4, "投票"}, {"5", 5, "测评"},
        {6, 6, ""}, {-1, static_cast<unsigned long>(-1), ""}};
    for (const auto& t : types) {
        Json paper = Json::object();
        // A null in the table leaves the key out, so this row tests an absent type and not a null
        // one.
        if (!t.type.is_null())
            paper["type"] = t.type;
        const auto info = ExamInfo::initWithDictionary(paper);
        EXPECT_EQ(info->type, t.code) << t.type;
        EXPECT_EQ(info->typeName, t.name) << t.type;
    }
    // The order code is taken over as sent, and an absent key gives 0, the same as a sent 0.
    const struct {
        Json sent;
        unsigned long orderType;
    } orders[] = {{2, 2}, {1, 1}, {0, 0}, {Json(), 0}};
    for (const auto& o : orders) {
        Json paper = Json::object();
        if (!o.sent.is_null())
            paper["needRandomOption"] = o.sent;
        EXPECT_EQ(ExamInfo::initWithDictionary(paper)->orderType, o.orderType) << o.sent;
    }
}

TEST_F(ExamRecordsTest, PracticeReplacesOnlyItsOwnNulls)
{
    // A practice has its own keys for two fields: limitTime fills totalTime and parentPaper fills
    // parentPaperId. The total score is sent as text and must stay text.
    const auto practice = ExamInfo::practiceExamInfoWithDictionary(Json::parse(R"({
        "id": 5, "name": null, "description": "练一练", "limitTime": 600, "parentPaper": null, "type": 2,
        "totalScore": "100", "passScore": 60})"));
    EXPECT_EQ(practice->typeName, "练习");
    EXPECT_EQ(practice->totalTime, Value(600));
    EXPECT_EQ(practice->totalScore, Value("100"));
    EXPECT_EQ(practice->parentPaperId, Value(0)) << "its own field's null becomes 0";
    EXPECT_TRUE(practice->name.isNull()) << "an inherited field keeps its null";
    // The registered base is what separates inherited fields from own ones: name belongs to
    // ExamInfo and keeps its null, parentPaperId belongs to the practice and gets 0.
    EXPECT_EQ(foundation::classOf<ExamPracticeInfo>().superclass(), &foundation::classOf<ExamInfo>());
}

TEST_F(ExamRecordsTest, PaperEntryWithQuestionOptionsAndSuite)
{
    // One entry with all its parts: the question with four options and a sub-question, and a suite
    // with two questions. The options vary in correct, result and content so that each reading
    // rule has a case that meets it and one that does not.
    const auto entry = ExamPaperQuestionInfo::initWithDictionary(Json::parse(R"({
        "id": 1, "paperId": 301, "groupId": 9, "probId": 77, "examResultId": 5001,
        "examQuestionVo": {"id": 77, "name": null, "questionTypeId": "2", "quesType": 5, "url": "/a.mp3",
            "audioTime": 12, "content": "选出正确的", "description": "解析", "refrence": "x@lu$mo@y", "score": 5,
            "userScore": 5.5, "result": null, "inOrder": 2, "limitSelectCount": 3, "limitSelect": 2, "eqrState": 1,
            "examQuestionOptionVos": [
                {"id": 701, "probId": 77, "type": 1, "content": "甲", "correct": 1, "result": "", "percent": 0.1,
                 "absPercent": 25.04, "answerCount": 3},
                {"id": 702, "type": 2, "remark": "/p.png", "correct": "1", "result": "12"},
                {"id": 703, "correct": 2, "content": null},
                {"id": 704, "correct": 0}],
            "examQuestionVos": [{"id": 78}]},
        "examQuestionSuitVo": {"id": 3, "name": "一组", "type": 7, "examQuestionVos": [{"id": 1}, {"id": 2}]}})"));
    EXPECT_EQ(entry->problemId, Value(77));
    EXPECT_EQ(entry->examResultId, Value(5001));
    const auto& question = *entry->examQuestionInfo;
    EXPECT_EQ(question.name, "") << "a question's own null becomes empty text";
    EXPECT_EQ(question.result, "");
    // The type is sent as the text "2" and still reads as a number, which then selects the type
    // name.
    EXPECT_EQ(question.type, ExamQuestionInfo::kMultiple);
    EXPECT_EQ(question.typeName, "多选题");
    EXPECT_EQ(question.examType, ExamQuestionInfo::kAudioMaterial);
    EXPECT_EQ(question.desc, "解析");
    EXPECT_EQ(question.refrence, "x@lu$mo@y");
    EXPECT_EQ(question.blinkType, ExamQuestionInfo::kBlanksInOrder);
    EXPECT_EQ(question.limitCount, 3u);
    EXPECT_EQ(question.limitSelect, 2u);
    EXPECT_EQ(question.eqrState, Value(1));
    // The user score of 5.5 loses its fraction before the comparison, so it equals the score of 5.
    EXPECT_TRUE(question.isCorrectAnswer()) << "integer readings 5 and 5";
    // Sub-questions are read by the same record class from the nested examQuestionVos list.
    ASSERT_EQ(question.subExamQuestionInfos.size(), 1u);
    EXPECT_EQ(question.subExamQuestionInfos[0]->id, Value(78));

    const auto& options = question.examQuestionOptionInfos;
    ASSERT_EQ(options.size(), 4u);
    // Only the value 1 marks a right option, as a number (701) or as text (702). The 2 of option
    // 703 does not count, so this is not a test for non-zero.
    const bool correct[] = {true, true, false, false};
    // Selection comes from the option's own result and not from correct: 702 carries "12" and is
    // selected, while 703 and 704 have no result and are not.
    const bool selected[] = {false, true, false, false};
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i]->isCorrect, correct[i]) << i;
        EXPECT_EQ(options[i]->isSelected, selected[i]) << i;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(options[0]->percent), 0.1f);
    // 25.04 has no exact binary form, so the single-precision value widened to double differs from
    // the double 25.04. Comparing with the plain double literal would fail.
    EXPECT_DOUBLE_EQ(options[0]->absPercent, static_cast<double>(25.04f)) << "read in single precision";
    EXPECT_EQ(options[0]->answerCount, Value(3));
    EXPECT_EQ(options[2]->content, "");

    // The option list reads the records through its interfaces.
    const LumoExamOptionReading& picture = *options[1];
    // Option type 2 is a picture, and its address travels in the remark, not in the content.
    EXPECT_EQ(picture.optionType(), LumoExamOptionReading::kImageOptionType);
    EXPECT_EQ(picture.optionRemark(), "/p.png");
    EXPECT_EQ(static_cast<const LumoExamOptionReading&>(*options[0]).optionContent(), "甲");
    const LumoExamQuestionReading& reading = question;
    // The question's interface must give the same type and limits as the fields checked above: 2,
    // 2 and 3.
    EXPECT_EQ(reading.questionType(), 2u);
    EXPECT_EQ(reading.questionLimitSelect(), 2u);
    EXPECT_EQ(reading.questionLimitCount(), 3u);

    const auto& suit = *entry->examQuestionSuitInfo;
    // The suite keeps its type as text, so the number 7 arrives as "7".
    EXPECT_EQ(suit.type, "7");
    // The list itself may be missing, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(suit.examQuestionInfos);
    EXPECT_EQ(suit.examQuestionInfos->size(), 2u);
}

TEST_F(ExamRecordsTest, MissingPartsOfAnEntry)
{
    // An empty dictionary still yields both the question and the suite, so code that reads an
    // entry can reach into either without a null check. Only the suite's inner list can be
    // missing.
    const auto bare = ExamPaperQuestionInfo::initWithDictionary(Json::object());
    ASSERT_TRUE(bare->examQuestionInfo) << "always built";
    EXPECT_EQ(bare->examQuestionInfo->type, 0u);
    // Type 0, the reading of an absent type, has a name of its own that says the type is wrong; it
    // is not left empty as in a paper.
    EXPECT_EQ(bare->examQuestionInfo->typeName, "题型有误");
    EXPECT_TRUE(bare->examQuestionInfo->examQuestionOptionInfos.empty());
    EXPECT_TRUE(bare->examQuestionInfo->subExamQuestionInfos.empty());
    ASSERT_TRUE(bare->examQuestionSuitInfo);
    EXPECT_FALSE(bare->examQuestionSuitInfo->examQuestionInfos) << "no list at all";

    // An empty array and a null both read as no list, the same as an absent key, so a reader has
    // to test for the list before asking its size.
    const auto emptySuite = ExamQuestionSuitInfo::initWithDictionary({{"examQuestionVos", Json::array()}});
    EXPECT_FALSE(emptySuite->examQuestionInfos);
    const auto nullSuite = ExamQuestionSuitInfo::initWithDictionary({{"examQuestionVos", nullptr}});
    EXPECT_FALSE(nullSuite->examQuestionInfos);

    EXPECT_TRUE(ExamPaperQuestionInfo::listWithArray(Json::object()).empty());
    // An element that is no dictionary still produces a record. Positions in the list therefore
    // stay equal to the positions in the answer.
    EXPECT_EQ(ExamPaperQuestionInfo::listWithArray(Json::array({Json::object(), 1})).size(), 2u);
}

TEST_F(ExamRecordsTest, QuestionTypeNamesAndCorrectness)
{
    // Indexed by type id: 1 to 6 have names, while 0, 7 and 8 share the fallback. Negative ids
    // fall back too, as checked after the loop.
    const char* names[] = {"题型有误", "单选题", "多选题", "判断题", "问答题", "主观题", "填空题", "题型有误", "题型有误"};
    for (unsigned long type = 0; type < std::size(names); ++type)
        EXPECT_EQ(ExamQuestionInfo::initWithDictionary({{"questionTypeId", type}})->typeName, names[type]) << type;
    EXPECT_EQ(ExamQuestionInfo::initWithDictionary({{"questionTypeId", -3}})->typeName, "题型有误");

    // Correct means that the integer readings of both scores are equal and a user score was sent.
    // With only a userScore of 0 the absent score reads 0 and the two match; with neither key the
    // answer is wrong, although both would read 0.
    const struct {
        Json question;
        bool correct;
    } cases[] = {
        {{{"score", 5}, {"userScore", 5.5}}, true},
        {{{"score", 5}, {"userScore", 0}}, false},
        {{{"score", "5"}, {"userScore", 5}}, true},
        {{{"score", 5}}, false},
        {Json::object(), false},
        {{{"userScore", 0}}, true},
        {{{"score", 5}, {"userScore", nullptr}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamQuestionInfo::initWithDictionary(c.question)->isCorrectAnswer(), c.correct) << c.question;
}

TEST_F(ExamRecordsTest, ResultRecord)
{
    // The submit time is text and lies 60000 ms after the start, so both kinds of timestamp are
    // read and the formatted times differ by one minute.
    const auto result = ExamResultInfo::initWithDictionary(Json::parse(R"({
        "id": 9, "examId": 88, "score": 85.5, "usedTime": 120, "passed": true, "startTime": 1700000000000,
        "submitTime": "1700000060000", "currentState": null, "analFlag": 2, "analScore": 60,
        "finishedUserCount": 40})"));
    EXPECT_EQ(result->score, Value(85.5));
    EXPECT_TRUE(result->isPassed);
    EXPECT_EQ(result->startTimestring, "11月15日06:13:20");
    EXPECT_EQ(result->submitTimestring, "11月15日06:14:20");
    EXPECT_EQ(result->currentState, "") << "its own nulls are replaced";
    // The two analSymbol checks must stay apart: an absent key leaves the field unset, whereas a
    // sent null is replaced by 0 because the field is the record's own.
    EXPECT_TRUE(result->analSymbol.isNothing()) << "absent stays unset: analysis always open";
    EXPECT_EQ(ExamResultInfo::initWithDictionary({{"analSymbol", nullptr}})->analSymbol, Value(0))
        << "null reads 0: analysis never open";

    // Non-zero numbers count as passed, so 2 does too, unlike an option's correct flag. Json() is
    // really sent as null here; the key is not left out.
    const struct {
        Json passed;
        bool isPassed;
    } passes[] = {{true, true}, {1, true}, {2, true}, {0, false}, {false, false}, {Json(), false}};
    for (const auto& p : passes)
        EXPECT_EQ(ExamResultInfo::initWithDictionary({{"passed", p.passed}})->isPassed, p.isPassed) << p.passed;
}

TEST_F(ExamRecordsTest, OlderPaperRow)
{
    // Unlike the activity and result records, this older one formats times in the device zone, so
    // New York shows up in the expected start time.
    foundation::TimeZone::setDevice("America/New_York");
    Exam exam;
    // Parsing fills an existing object instead of creating one. Here name becomes topic,
    // highestScore becomes score and result holds the list of questions.
    exam.parseDataFromDictionary(Json::parse(R"({
        "id": 3, "name": "安全知识", "highestScore": 90, "doneRetry": 2, "startTime": 1700000000000,
        "endTime": "17000", "examType": 3, "flag": 1, "abouts": "说明", "lastSeconds": 125,
        "result": [{"type": 1, "title": "题一", "questionTypeId": 1, "rightAnswer": "B", "analysis": "因为",
                    "options": [{"opt": "甲", "selected": false}, {"opt": "乙"}]},
                   {"id": 12, "title": "题二", "questionTypeId": 2,
                    "choices": [{"id": 1, "content": "a", "correct": 0}, {"id": 2, "content": "b", "correct": 1,
                                 "userSelected": true}, {"id": 3, "content": "c", "correct": 1, "rate": 0.5}]}]})"));
    EXPECT_EQ(exam.examID, Value(3));
    EXPECT_EQ(exam.topic, "安全知识");
    EXPECT_EQ(exam.score, Value(90));
    // The first ten digits turn 1700000000000 milliseconds into 1700000000 seconds. The "17000"
    // sent as end time has five characters and is not converted at all.
    EXPECT_EQ(exam.startTime, "11月14日17:13") << "first ten digits, device zone";
    EXPECT_TRUE(exam.endTime.isNothing()) << "shorter than ten characters stays unset";
    // 125 seconds are 2 x 60 + 5. Both numbers are padded with a space to two places, hence the
    // leading space and the double one in the middle.
    EXPECT_EQ(exam.lastSeconds, " 2 分  5 秒");
    ASSERT_EQ(exam.questions.size(), 2u);

    // The first form sends options and a ready rightAnswer, which is taken as it is. In each
    // option opt is renamed to option, and a selected that was not sent is not added.
    const auto& answerForm = *exam.questions[0];
    EXPECT_TRUE(answerForm.questionId.isNothing()) << "the answer form has no question id";
    EXPECT_EQ(answerForm.rightAnswer, "B");
    EXPECT_EQ(answerForm.options.json(),
        Json::parse(R"([{"option": "甲", "selected": false}, {"option": "乙"}])"));

    const auto& choiceForm = *exam.questions[1];
    EXPECT_EQ(choiceForm.questionId, Value(12));
    // The second form has no ready answer, so letters are derived from the positions of the right
    // choices: index 1 gives B, index 2 gives C.
    EXPECT_EQ(choiceForm.rightAnswer, "BC");
    // Each choice is rewritten: content becomes option and correct becomes selected. userSelected
    // and rate are carried over just for the choices that sent them.
    EXPECT_EQ(choiceForm.options.json(), Json::parse(R"([{"id": 1, "option": "a", "selected": 0},
        {"id": 2, "option": "b", "selected": 1, "userSelected": true},
        {"id": 3, "option": "c", "selected": 1, "rate": 0.5}])"));

    Exam bare;
    bare.parseDataFromDictionary(Json::object());
    EXPECT_TRUE(bare.startTime.isNothing());
    EXPECT_TRUE(bare.lastSeconds.isNothing());
    EXPECT_TRUE(bare.questions.empty());

    QuestionInfo noneRight;
    // The text "1" does not count here, although it does for the options of the newer question
    // record. Sharing one reading between the two would change this result.
    noneRight.parseDataFromDictionary({{"choices", Json::array({{{"correct", 0}}, {{"correct", "1"}}})}});
    EXPECT_EQ(noneRight.rightAnswer, "") << "only the number 1 marks a right choice";

    QuestionInfo many;
    Json choices = Json::array();
    // Only the last two of 28 choices are right. Index 25 is Z, so 26 becomes AA and 27 becomes
    // AB, joined without a separator.
    for (int i = 0; i < 28; ++i)
        choices.push_back({{"correct", i >= 26 ? 1 : 0}});
    many.parseDataFromDictionary({{"choices", choices}});
    EXPECT_EQ(many.rightAnswer, "AAAB") << "letters go on past Z";
}

TEST_F(ExamRecordsTest, OlderPaperResultAndAnalysis)
{
    Exam exam;
    // Starts with one old question so that the later analysis can show whether it replaces the
    // list or adds to it.
    exam.parseDataFromDictionary({{"result", Json::array({{{"title", "旧"}}})}});
    // The message is percent-encoded UTF-8 with a plus for a space. After decoding, the space at
    // its end is trimmed while the inner one stays.
    exam.parseResultDataFromDictionary(
        {{"message", "%E5%BE%88%E5%A5%BD+%E7%BB%A7%E7%BB%AD "}, {"score", 70}, {"doneRetry", 3}, {"highestScore", 95}});
    EXPECT_EQ(exam.lastMessage, "很好 继续");
    // The score of this attempt goes to lastScore, while score takes the highest one, so the two
    // must not be swapped.
    EXPECT_EQ(exam.lastScore, Value(70));
    EXPECT_EQ(exam.score, Value(95));
    exam.parseAnalysisDataFromDictionary({{"questions", Json::array({{{"title", "新一"}}, {{"title", "新二"}}})}});
    // Two questions and not three: the analysis replaced the old list.
    ASSERT_EQ(exam.questions.size(), 2u);
    EXPECT_EQ(exam.questions[1]->title, "新二");
    foundation::TimeZone::setDevice("UTC");
    // The conversion itself takes seconds and has no minimum length: a single 0 is formatted,
    // although parsing leaves short times unset. Month and day are not padded, unlike in the
    // activity's times.
    EXPECT_EQ(Exam::ConversionTimeWithTimestamp(Value(0)), "1月1日00:00");
    EXPECT_EQ(Exam::ConversionTimeWithTimestamp(Value("1700000000")), "11月14日22:13");
}

} // namespace
