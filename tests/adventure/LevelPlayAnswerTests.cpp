// The answer side of the level play screen: the checks of a page, the scoring rules, the exam
// submission and level-result save as the service receives them, the answer tables, going back,
// the failures of submitting, and pictures of a question page of every type.
#include "tests/adventure/LevelPlayScreenTest.h"

#include "foundations/exam/records/LumoExamContentAnswerInfo.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/kit/overlays/AlertController.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace levelplay {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// A question page followed by a course page, so the page is not the last.
std::vector<Json> questionsThenCourse(Json entries, double totalScore = 10, long long contentId = 12)
{
    // questionContent sets questContentInstId to ten times the content id, so the default 12 gives
    // the 120 that the golden save expects. The course keeps id 13, so the questions need another
    // id.
    return {questionContent(contentId, std::move(entries), totalScore), courseContent(13, course(301, 7, "课后阅读"))};
}

// Runs one table of answers through a fresh screen per row. A refused answer must show its
// message, send no exam and stay on page 0; an accepted one must reach the save and page 1 without
// a message.
TEST_F(LevelPlayScreenTest, APageIsCheckedQuestionByQuestionBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(const LumoAdvantureContentExamCell&)> answer;
        const char* message; // null: accepted and sent
    };
    // The "500 units" row captures this string by reference, so it has to be declared before the
    // table and outlive the loop.
    const std::string units500(500, 'a');
    // The two length rows pin the limit from both sides: 500 units pass and 501 fail. The last
    // row's text has only 500 characters, but its final one takes two UTF-16 units (499 + 2 =
    // 501), so a count of characters would wrongly accept it.
    const std::vector<Case> cases{
        {"no option", 1, [](const auto&) {}, "请先选择答题选项！"},
        {"one of a multiple choice", 2, [](const auto& c) { choose(c, {0}); }, "多选题至少要选择两选项！"},
        {"two of a multiple choice", 2, [](const auto& c) { choose(c, {0, 2}); }, nullptr},
        {"judge", 3, [](const auto& c) { choose(c, {1}); }, nullptr},
        {"empty text", 4, [](const auto&) {}, "作答内容不能为空"},
        {"empty subjective text", 5, [](const auto&) {}, "作答内容不能为空"},
        {"500 units", 4, [&units500](const auto& c) { type(c, units500); }, nullptr},
        // 499 letters and one character outside the basic plane: 501 UTF-16 units.
        {"501 units", 5, [](const auto& c) { type(c, std::string(499, 'a') + "𠀀"); }, "作答字数最多500个"},
        {"all blanks empty", 6, [](const auto&) {}, "作答内容不能为空"},
        {"one blank filled", 6, [](const auto& c) { fill(c, {"", "断电"}); }, nullptr},
    };
    long long contentId = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts from sent() run since the last clearing. Without this the zero expected for a
        // refused row would include the exams of accepted rows before it, and waitForSaves would
        // be met by an old save.
        service.clearLog();
        // A content of its own, so no answer of an earlier case is restored.
        setLevel(questionsThenCourse(Json::array({entry(question(1, c.type, 10))}), 10, ++contentId));
        auto screen = open();
        auto card = cell(*screen, 0);
        ASSERT_TRUE(card);
        c.answer(*card);
        tapNext(*screen);
        kit::testing::settle();
        if (c.message) {
            EXPECT_THAT(messages(), Contains(c.message));
            EXPECT_EQ(sent(kExamPath), 0u);
            EXPECT_EQ(screen->currentPageIndex(), 0);
        } else {
            // The page moves on only after the save's answer, so the index is read once that round
            // trip is over.
            waitForSaves();
            EXPECT_THAT(messages(), IsEmpty());
            EXPECT_EQ(screen->currentPageIndex(), 1);
        }
        // Lets this row's message run out, so that messages() in the next row does not still find
        // it.
        advance(UIViewControllerAlertMessage::kMessageDuration + 1);
    }
}

// Calls the static scoring functions directly, without a screen or the service. Each question
// counts as 1 or 0; there is no part credit for a multiple choice or for blanks.
TEST_F(LevelPlayScreenTest, ScoringRulesByQuestionType)
{
    // Question id 1 gives the options the ids 11, 12 and 13. Option 11 is the right one for types
    // 1 and 3; for type 2 both 11 and 12 are right and 13 is wrong.
    const auto q = [](int type, Json extra = Json::object()) {
        return ExamQuestionInfo::initWithDictionary(question(1, type, 10, std::move(extra)));
    };
    using N = std::vector<foundation::Number>;
    // The chosen values are option ids, unlike the zero-based positions that choose() takes in the
    // screen tests.
    struct Case {
        const char* name;
        std::shared_ptr<ExamQuestionInfo> question;
        N chosen;
        std::string text;
        int correct;
    };
    // The blanks are compared with the reference "干粉@lu$mo@断电". With inOrder 2 the reversed text
    // fails, with inOrder 1 it passes. The row with one part twice shows that finding each given
    // part in the reference is not enough: "干粉" may be matched only once.
    const std::vector<Case> cases{
        {"single right", q(1), N{11}, "", 1},
        {"single wrong", q(1), N{12}, "", 0},
        {"judge right", q(3), N{11}, "", 1},
        {"judge wrong", q(3), N{12}, "", 0},
        {"multiple: both right ones", q(2), N{11, 12}, "", 1},
        {"multiple: a right and a wrong one", q(2), N{11, 13}, "", 0},
        {"multiple: all three", q(2), N{11, 12, 13}, "", 0},
        {"text is never scored", q(4), N{}, "干粉", 0},
        {"blanks in order, same order", q(6, {{"inOrder", 2}}), N{}, "干粉@lu$mo@断电", 1},
        {"blanks in order, reversed", q(6, {{"inOrder", 2}}), N{}, "断电@lu$mo@干粉", 0},
        {"blanks unordered, reversed", q(6, {{"inOrder", 1}}), N{}, "断电@lu$mo@干粉", 1},
        {"blanks unordered, one part twice", q(6, {{"inOrder", 1}}), N{}, "干粉@lu$mo@干粉", 0},
        {"blanks unordered, empty", q(6, {{"inOrder", 1}}), N{}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Screen::correctCountOf(*c.question, c.chosen, c.text), c.correct);
    }

    // The page's score on the content's scale, halves to the even neighbour.
    EXPECT_EQ(Screen::localScoreOf(75, 100, 10), 8);
    // 65 of 100 on a scale of 10 is 6.5, which goes to the even 6, while 7.5 above goes to 8.
    // Rounding halves up would give 7 here.
    EXPECT_EQ(Screen::localScoreOf(65, 100, 10), 6);
    // Scaling by the full 10.9 would give 2.725 and round to 3. The expected 2 fits a total cut to
    // 10 first: 25 of 100 is then 2.5, and the even neighbour is 2.
    EXPECT_EQ(Screen::localScoreOf(25, 100, 10.9), 2);
    EXPECT_EQ(Screen::localScoreOf(0, 100, 10), 0);
}

// Every type answered on one page: the submission and the save as the service gets them.
TEST_F(LevelPlayScreenTest, TheSubmissionAndTheSaveCarryTheGoldenBodies)
{
    // All six entries share one examResultId and carry 10 points each, so the page is one section
    // worth 60 points, saved on the content's total of 10.
    setLevel(questionsThenCourse(Json::array({entry(question(1, 1, 10), "9001"), entry(question(2, 2, 10), "9001"),
        entry(question(3, 3, 10), "9001"), entry(question(4, 4, 10), "9001"), entry(question(5, 5, 10), "9001"),
        entry(question(6, 6, 10), "9001")})));
    auto screen = open();
    choose(*cell(*screen, 0), {0});
    choose(*cell(*screen, 1), {0, 1});
    // Position 1 of question 3 is option 32, the wrong one; it gives the single false in the
    // golden body.
    choose(*cell(*screen, 2), {1});
    type(*cell(*screen, 3), "先通风，再检测");
    type(*cell(*screen, 4), "人人讲安全");
    // The blanks are filled in the reverse of the reference order. The question carries no inOrder
    // here, and the save below still counts it as right.
    fill(*cell(*screen, 5), {"断电", "干粉"});
    // The golden body expects usedTime 3 after these 2.2 seconds: the time is sent in whole
    // seconds and is not cut down to 2.
    advance(2.2);
    tapNext(*screen);
    waitForSaves();

    const auto exam = service.last(kExamPath);
    EXPECT_EQ(exam.param("examResultId"), "9001");
    EXPECT_EQ(exam.param("operType"), "6") << "the type of the section's last question";
    // Builds one expected answer. The body has examResultId as a number and probId as a string,
    // while the request parameter and the save carry the result id as a string. The chosen ids
    // appear under three keys, and isCorrect runs parallel to them.
    const auto answer = [](int id, int type, const std::string& text, Json options, Json corrects) {
        return Json{{"examResultId", 9001}, {"usedTime", 3}, {"probId", std::to_string(id)}, {"groupId", 5},
            {"probResult", text}, {"questionTypeId", type}, {"optionIds", options}, {"optionResults", options},
            {"isCorrect", corrects}, {"userAnswer", options}};
    };
    // Questions with text have empty option lists and put their answer in probResult, where the
    // blanks are joined by "@lu$mo@" in the order of the fields, not of the reference.
    const Json golden = {{"examQuestionParams",
        Json::array({answer(1, 1, "", Json::array({11}), Json::array({true})),
            answer(2, 2, "", Json::array({21, 22}), Json::array({true, true})),
            answer(3, 3, "", Json::array({32}), Json::array({false})), answer(4, 4, "先通风，再检测", Json::array(), Json::array()),
            answer(5, 5, "人人讲安全", Json::array(), Json::array()),
            answer(6, 6, "断电@lu$mo@干粉", Json::array(), Json::array())})}};
    EXPECT_EQ(exam.json(), golden) << exam.json().dump(1);

    // Right: the single, the multiple and the blanks (any order): 30 of 60 on a paper of 10.
    const auto save = service.last(kSavePath);
    // The user id is the 42 set in SetUp. It travels as a request parameter and is absent from the
    // body compared next.
    EXPECT_EQ(save.param("userId"), "42");
    EXPECT_EQ(save.json(), Json({{"examResultId", "9001"}, {"questId", 30}, {"questContentInstId", 120}, {"currScore", 5},
                               {"currCorrectNum", 3}}))
        << save.json().dump();
    EXPECT_EQ(screen->currentPageIndex(), 1);
    // The screen keeps one list per submitted section, so the section's answers sit inside an
    // outer array of one.
    EXPECT_EQ(screen->examAnswerInfos(), Json::array({golden["examQuestionParams"]}));
}

TEST_F(LevelPlayScreenTest, ThreeRightOfFourQuartersOnAPaperOfTenSaveEight)
{
    // The first round answers three of four right: 75 of 100 on a paper of 10 is 7.5, saved as 8.
    // The second answers all wrong and must still send a save, with 0 for both values.
    for (const bool anyRight : {true, false}) {
        SCOPED_TRACE(anyRight);
        service.clearLog();
        Json entries = Json::array();
        for (int id = 1; id <= 4; ++id)
            entries.push_back(entry(question(id, 1, 25), "9002"));
        // Each round has its own content id, so the stored choices of the first are not restored
        // into the second.
        setLevel(questionsThenCourse(entries, 10, anyRight ? 2001 : 2002));
        auto screen = open();
        // Position 0 is the right option of a single choice. Row 3 picks position 1 in both
        // rounds, so it is always wrong.
        for (std::size_t row = 0; row < 4; ++row)
            choose(*cell(*screen, row), {anyRight && row < 3 ? 0L : 1L});
        tapNext(*screen);
        waitForSaves();
        const auto save = service.last(kSavePath).json();
        EXPECT_EQ(save["currScore"], anyRight ? 8 : 0);
        EXPECT_EQ(save["currCorrectNum"], anyRight ? 3 : 0);
    }
}

// Answers are kept per question in the content's table, come back in the next attempt's cards,
// and the table goes when the level ends.
TEST_F(LevelPlayScreenTest, AnswerTablesAreWrittenRestoredAndDroppedAtTheEnd)
{
    // The text question lives in content 12, the key under which answersOfPaper finds its rows
    // below. Its text is never scored, yet the page is saved like the others.
    setLevel(questionsThenCourse(Json::array({entry(question(1, 4, 10), "9003")})));
    auto screen = open();
    type(*cell(*screen, 0), "第一次的回答");
    tapNext(*screen);
    waitForSaves();
    ASSERT_EQ(screen->currentPageIndex(), 1);
    // Back and forward again with a new answer: still one row, now the new answer, and one list.
    tapPrevious(*screen);
    kit::testing::settle();
    EXPECT_EQ(screen->examAnswerInfos(), Json::array()) << "the page returned to drops its lists";
    type(*cell(*screen, 0), "改过的回答");
    tapNext(*screen);
    // The log is not cleared in this test, so the count adds up: this is the second save, and the
    // one after reopening is the third.
    waitForSaves(2);
    auto rows = LumoExamContentAnswerInfo::answersOfPaper(12);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].probResult.str(), "改过的回答");
    EXPECT_EQ(screen->examAnswerInfos().size(), 1u);

    // Leaving keeps the table; the next attempt's card shows the answer.
    screen->clickBackBarButtonItem(*screen->nextButton());
    // at(0) throws when no alert is shown, so the test fails here if going back did not ask first.
    // Button 1 is the one that leaves the level.
    kit::AlertController::visibleAlerts().at(0)->pressButton(1);
    advance(1);
    // Drops the old screen before the new one is built, so the text found in the new card comes
    // from the table and not from a card still in use.
    screen.reset();
    screen = open();
    EXPECT_EQ(cell(*screen, 0)->TextView()->text(), "改过的回答");

    // Nothing is typed before this tap: the restored text alone has to pass the check for empty
    // answers.
    tapNext(*screen);
    waitForSaves(3);
    tapNext(*screen); // "提交" on the course page
    kit::testing::settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(LumoExamContentAnswerInfo::answersOfPaper(12).empty()) << "dropped at the end of the level";
    EXPECT_EQ(results[0].userSelectAnswers.size(), 1u);
}

// "上一页" drops only the lists of the page returned to: none for a page without questions.
TEST_F(LevelPlayScreenTest, GoingBackDropsOnlyTheListsOfThePageReturnedTo)
{
    // Question, course, question: going back from the third page first reaches a page without
    // lists, then the page whose list must go.
    setLevel({questionContent(12, Json::array({entry(question(1, 3, 10), "9004")})),
        courseContent(13, course(301, 7, "中场阅读")), questionContent(14, Json::array({entry(question(2, 3, 10), "9005")}))});
    auto screen = open();
    choose(*cell(*screen, 0), {0});
    tapNext(*screen);
    waitForSaves();
    tapNext(*screen);
    kit::testing::settle();
    ASSERT_EQ(screen->currentPageIndex(), 2);
    ASSERT_EQ(screen->examAnswerInfos().size(), 1u);
    tapPrevious(*screen);
    kit::testing::settle();
    EXPECT_EQ(screen->examAnswerInfos().size(), 1u) << "the course page had no lists";
    tapPrevious(*screen);
    kit::testing::settle();
    EXPECT_EQ(screen->examAnswerInfos().size(), 0u);
    // The judge answer is still chosen on the page returned to, so the page submits again without
    // a new choice and its list comes back.
    tapNext(*screen);
    waitForSaves(2);
    EXPECT_EQ(screen->examAnswerInfos().size(), 1u);
}

// A failed submission or save keeps the page; the next tap repeats only what failed.
TEST_F(LevelPlayScreenTest, FailedSubmissionsKeepThePageAndRetryOnlyWhatFailed)
{
    // The two counts are totals over the first tap and the retry. A failed exam stops before the
    // save, giving 2 exams and 1 save; a failed save leaves the accepted exam alone, giving 1 and
    // 2.
    struct Case {
        const char* name;
        Reply exam;
        Reply save;
        std::size_t examsAfterRetry;
        std::size_t savesAfterRetry;
        bool timesOut = false;
    };
    const auto ok = Reply::json({{"flag", true}, {"result", Json::object()}});
    // Both a bad status and an answer without "flag" count as failures of the exam. The timed-out
    // row answers correctly, but after 3 seconds against a limit of 0.5.
    const std::vector<Case> cases{
        {"exam refused", Reply::withStatus(500), ok, 2, 1},
        {"exam without flag", Reply::json({{"result", Json::object()}}), ok, 2, 1},
        {"exam timed out", Reply(ok).after(3), ok, 2, 1, true},
        {"save refused", ok, Reply::json({{"flag", false}, {"msg", "保存失败"}}), 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case that times out waits less than the client's own time: on a busy machine a
        // sound answer may take longer than the short one.
        core().setTimeoutInterval(c.timesOut ? 0.5 : LumoNetworkRequest::kTimeoutInterval);
        service.clearLog();
        setExamReply(c.exam);
        setSaveReply(c.save);
        setLevel(questionsThenCourse(Json::array({entry(question(1, 1, 10), "9006")})));
        auto screen = open();
        choose(*cell(*screen, 0), {0});
        tapNext(*screen);
        // waitForSaves would not do here, since three of the four rows send no save on the first
        // tap. The end of the submitting overlay marks the failure instead.
        EXPECT_TRUE(runUntil([&] { return sent(kExamPath) == 1 && spinners() == 0; }, 10));
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration + 4);
        EXPECT_EQ(screen->currentPageIndex(), 0) << "the page stays";
        EXPECT_TRUE(results.empty()) << "the level does not end";
        // The scores must stay at 0 even when the exam was accepted and only the save was refused;
        // otherwise the retry could count the page twice.
        EXPECT_EQ(screen->currentScore(), 0);
        EXPECT_EQ(screen->localTotalScore(), 0);
        EXPECT_EQ(spinners(), 0u);

        setExamReply(ok);
        setSaveReply(ok);
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        // The choice is not made again: the page kept it, and the retry works from that.
        tapNext(*screen);
        EXPECT_TRUE(runUntil([&] { return screen->currentPageIndex() == 1; }, 10)) << "the retry moves on";
        kit::testing::settle();
        EXPECT_EQ(sent(kExamPath), c.examsAfterRetry);
        EXPECT_EQ(sent(kSavePath), c.savesAfterRetry);
        EXPECT_EQ(screen->examAnswerInfos().size(), 1u) << "the lists are not appended twice";
        advance(UIViewControllerAlertMessage::kMessageDuration + 1);
    }
}

// A package page submits each question section on its own, scored against its own questions,
// and a question content without questions sends nothing.
TEST_F(LevelPlayScreenTest, EachSectionOfAPackageIsSubmittedAndSavedWithItsOwnScore)
{
    // The package has no questExamInfo and so no total score to scale to. The saves below
    // therefore expect the plain points of the right answers, 10 and 30.
    const Json package = {{"contentType", 5}, {"contentId", 13}, {"questContentInstId", 130},
        {"packageItemLs",
            Json::array({{{"course", course(302, 7, "应急疏散")}},
                {{"examPaperQuestionsVos", Json::array({entry(question(1, 1, 10), "9201"), entry(question(2, 1, 20), "9201")})}},
                {{"examPaperQuestionsVos", Json::array({entry(question(3, 3, 30), "9202")})}}})}};
    setLevel({questionContent(12, Json::array()), package, courseContent(14, course(303, 7, "总结"))});
    auto screen = open();
    tapNext(*screen);
    kit::testing::settle();
    EXPECT_EQ(screen->currentPageIndex(), 1) << "a content without questions moves on at once";
    EXPECT_EQ(sent(kExamPath), 0u);

    // Section 0 is the course, so the questions are in sections 1 and 2, the last argument given
    // to cell().
    ASSERT_EQ(screen->currentSectionInfos().size(), 3u);
    choose(*cell(*screen, 0, 1), {0}); // right, 10 points
    choose(*cell(*screen, 1, 1), {1}); // wrong
    choose(*cell(*screen, 0, 2), {0}); // right, 30 points
    tapNext(*screen);
    waitForSaves(2);
    EXPECT_EQ(screen->currentPageIndex(), 2);

    auto exams = service.requests(kExamPath);
    ASSERT_EQ(exams.size(), 2u);
    // The test does not rely on which section's exam arrives first; sorting by examResultId puts
    // "9201" before "9202".
    std::sort(exams.begin(), exams.end(), [](const auto& a, const auto& b) { return a.param("examResultId") < b.param("examResultId"); });
    EXPECT_EQ(exams[0].json()["examQuestionParams"].size(), 2u);
    EXPECT_EQ(exams[1].json()["examQuestionParams"].size(), 1u);
    EXPECT_EQ(exams[1].param("operType"), "3");

    std::map<std::string, Json> saves;
    for (const auto& save : service.requests(kSavePath))
        saves[save.json()["examResultId"].get<std::string>()] = save.json();
    // Keying by examResultId makes the size prove that the two saves belong to different sections.
    // It also has to hold before the lookups, as operator[] would add an empty entry for a missing
    // key.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves["9201"]["currScore"], 10);
    EXPECT_EQ(saves["9201"]["currCorrectNum"], 1);
    EXPECT_EQ(saves["9202"]["currScore"], 30);
    EXPECT_EQ(saves["9202"]["currCorrectNum"], 1);
    EXPECT_EQ(saves["9202"]["questContentInstId"], 130);
}

// One picture of a question page per question type, answered.
TEST_F(LevelPlayScreenTest, QuestionPagesOfEveryTypeAsPictures)
{
    std::vector<Json> contents;
    // Each page has two questions so that the picture shows one answered and one open card. For
    // type 6 the second is a single choice instead of more blanks.
    for (int kind = 1; kind <= 6; ++kind)
        contents.push_back(questionContent(20 + kind, Json::array({entry(question(kind, kind, 10), "9100"),
                                                          entry(question(kind + 10, kind == 6 ? 1 : kind, 10), "9100")})));
    setLevel(contents);
    auto screen = open({375, 667});
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        // Stops the test when a page did not move on, since the later pictures would then show the
        // wrong type under their file names.
        ASSERT_EQ(screen->currentPageIndex(), kind - 1);
        auto card = cell(*screen, 0);
        auto second = cell(*screen, 1);
        switch (kind) {
        case 1:
        case 3:
            choose(*card, {0});
            break;
        case 2:
            choose(*card, {0, 1});
            break;
        case 4:
        case 5:
            kind == 4 ? LevelPlayScreenTest::type(*card, "先通风，再检测气体浓度，最后佩戴防护用品进入。")
                      : LevelPlayScreenTest::type(*card, "安全是一种习惯，每个人都要从小事做起。");
            break;
        default:
            fill(*card, {"干粉", "断电"});
            break;
        }
        kit::testing::settle();
        EXPECT_TRUE(kit::testing::keepSnapshot(home() / ("level-play-type-" + std::to_string(kind) + ".png")));
        // The second card is answered only after the picture. It has to be, because the page is
        // checked question by question and one open card would hold it back.
        if (kind == 6) {
            choose(*second, {0});
        } else if (kind == 4 || kind == 5) {
            LevelPlayScreenTest::type(*second, "已作答");
        } else if (kind == 2) {
            choose(*second, {0, 1});
        } else {
            choose(*second, {0});
        }
        // Page 6 is the last, so it is left unsubmitted for the check of its button title. The
        // saves add up over the pages, one each, which is why the page number serves as the count.
        if (kind < 6) {
            tapNext(*screen);
            waitForSaves(std::size_t(kind));
        }
    }
    EXPECT_EQ(screen->nextButton()->currentTitle(), "提交");
}

} // namespace
} // namespace levelplay
