// The answer circles and the answer analysis: the blank rule shared with scoring, the circles
// card's rows, heights, positions and colours (local answers read at the record's position,
// service records by score), taps and delegates, the analysis screen reading the same list,
// scrolling once to the tapped question, its audio bars, and its pictures.
#include "tests/adventure/LevelPlayTest.h"

#include "adventure/play/LumoAdvantureAnalysisViewController.h"
#include "adventure/play/LumoAdvantureResultCell.h"
#include "adventure/records/LumoAdvantureBlankAnswerRule.h"
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Label.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace advanturetest {
namespace {

using foundation::Json;
using Mark = LumoAdvantureResultCell::Mark;

// Builds one entry of examPaperQuestionsVo: the id stands both on the wrapper and on the inner
// examQuestionVo, which carries the type and a numbered default text.
Json paperQuestion(long long id, int type, Json extra = Json::object())
{
    Json q{{"id", id}, {"questionTypeId", type}, {"content", std::to_string(id) + "、题目内容"}};
    // Extras are copied last, so a key given by a test replaces the default. For example, passing
    // "content" swaps the numbered text for one with a blank in it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        q[it.key()] = it.value();
    return Json{{"id", id}, {"examQuestionVo", q}};
}

// A paper of count questions of one type, with ids from 1 and 2 points scored out of 2. With no
// local answers these marks make a choice question green, so a test that wants another colour must
// change the record. A count of 0 gives an empty array, not a missing one.
std::shared_ptr<LumoAnswerAnalysisInfo> record(std::size_t count, int type = 1)
{
    Json questions = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        questions.push_back(paperQuestion(static_cast<long long>(i + 1), type, {{"score", 2}, {"userScore", 2}}));
    return LumoAnswerAnalysisInfo::initWithDictionary(Json{{"examName", "消防安全知识"}, {"examPaperQuestionsVo", questions}});
}

TEST(LevelBlankRuleTest, BlanksMatchTheReferenceByTheOrderMode)
{
    // blinkType is the order mode: the rows expect 2 to compare blank by blank, while 0 and 1
    // accept the parts in any order.
    struct Case {
        const char* answer;
        const char* refrence;
        unsigned long blinkType;
        bool correct;
    };
    // "@lu$mo@" separates the blanks. In mode 1 the answer 红, 红 fails against 红, 绿 because the
    // first 红 uses up the only matching part. A trailing separator leaves an empty second blank,
    // which matches nothing. A single 红 passes while a third part fails, so extra blanks count
    // against the answer but absent ones do not. Two empty strings are not a match, and a trailing
    // space is significant.
    const Case cases[] = {
        {"红@lu$mo@绿", "红@lu$mo@绿", 2, true},
        {"绿@lu$mo@红", "红@lu$mo@绿", 2, false},
        {"绿@lu$mo@红", "红@lu$mo@绿", 1, true},
        {"绿@lu$mo@红", "红@lu$mo@绿", 0, true},
        {"红@lu$mo@红", "红@lu$mo@绿", 1, false}, // one reference part answers one blank only
        {"红@lu$mo@", "红@lu$mo@绿", 1, false},
        {"红", "红@lu$mo@绿", 1, true},
        {"红@lu$mo@绿@lu$mo@蓝", "红@lu$mo@绿", 1, false},
        {"", "", 1, false},
        {"", "", 2, false},
        {"红 ", "红", 2, false},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the rows share one assertion.
        SCOPED_TRACE(testing::Message() << c.answer << " / " << c.refrence << " / " << c.blinkType);
        EXPECT_EQ(LumoAdvantureBlankAnswerRule::isCorrect(c.answer, c.refrence, c.blinkType), c.correct);
    }
}

TEST(LevelCirclesTest, MarksFollowTheAnswersAndTheQuestionType)
{
    // Three right options and one wrong one, so a full multiple-choice answer needs three true
    // entries in isCorrect.
    const Json multipleOptions
        = Json::array({Json{{"id", 1}, {"correct", 1}}, Json{{"id", 2}, {"correct", 1}}, Json{{"id", 3}, {"correct", 1}},
            Json{{"id", 4}, {"correct", 0}}});
    struct Case {
        const char* name;
        Json question;
        bool local;
        Json answer;
        Mark mark;
    };
    // isCorrect entries may be a bool, a number or text, and an empty list counts as wrong. For
    // multiple choice, two trues out of three right options are red, and three trues with one
    // false beside them are red too. Types 4 and 5 stay grey even at 5 of 5, so the type is looked
    // at before the score. Service rows compare userScore with score, and the text "2" equals the
    // number 2. A local question with a null answer is red, as is type 7 even with a right answer.
    const Case cases[] = {
        {"single right", {{"questionTypeId", 1}}, true, Json{{"isCorrect", {1}}}, Mark::Green},
        {"single wrong", {{"questionTypeId", 1}}, true, Json{{"isCorrect", {false}}}, Mark::Red},
        {"single unanswered", {{"questionTypeId", 1}}, true, Json{{"isCorrect", Json::array()}}, Mark::Red},
        {"judge right as text", {{"questionTypeId", 3}}, true, Json{{"isCorrect", {"1"}}}, Mark::Green},
        {"multiple, one right option missing", {{"questionTypeId", 2}, {"examQuestionOptionVos", multipleOptions}}, true,
            Json{{"isCorrect", {true, true}}}, Mark::Red},
        {"multiple, all right", {{"questionTypeId", 2}, {"examQuestionOptionVos", multipleOptions}}, true,
            Json{{"isCorrect", {true, true, true}}}, Mark::Green},
        {"multiple, one wrong", {{"questionTypeId", 2}, {"examQuestionOptionVos", multipleOptions}}, true,
            Json{{"isCorrect", {true, false, true, true}}}, Mark::Red},
        {"fill-in swapped, any order", {{"questionTypeId", 6}, {"refrence", "红@lu$mo@绿"}, {"inOrder", 1}}, true,
            Json{{"probResult", "绿@lu$mo@红"}}, Mark::Green},
        {"fill-in swapped, in order", {{"questionTypeId", 6}, {"refrence", "红@lu$mo@绿"}, {"inOrder", 2}}, true,
            Json{{"probResult", "绿@lu$mo@红"}}, Mark::Red},
        {"fill-in repeated", {{"questionTypeId", 6}, {"refrence", "红@lu$mo@绿"}}, true,
            Json{{"probResult", "红@lu$mo@红"}}, Mark::Red},
        {"subjective, local", {{"questionTypeId", 5}}, true, Json{{"probResult", "观点"}}, Mark::Grey},
        {"subjective, service", {{"questionTypeId", 5}, {"score", 5}, {"userScore", 5}}, false, nullptr, Mark::Grey},
        {"written, service", {{"questionTypeId", 4}}, false, nullptr, Mark::Grey},
        {"unknown type", {{"questionTypeId", 7}}, true, Json{{"isCorrect", {1}}}, Mark::Red},
        {"missing answer", {{"questionTypeId", 1}}, true, nullptr, Mark::Red},
        {"service, full score", {{"questionTypeId", 6}, {"score", 2}, {"userScore", "2"}}, false, nullptr, Mark::Green},
        {"service, part score", {{"questionTypeId", 2}, {"score", 2}, {"userScore", 1}}, false, nullptr, Mark::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExamQuestionInfo question(c.question);
        EXPECT_EQ(LumoAdvantureResultCell::markOfQuestion(question, c.local, c.answer), c.mark);
    }
    // The three colours are pinned to exact values here; the card tests compare marks only.
    EXPECT_EQ(LumoAdvantureResultCell::colorOfMark(Mark::Green), graphics::Color::rgb(94, 193, 52));
    EXPECT_EQ(LumoAdvantureResultCell::colorOfMark(Mark::Red), graphics::Color::rgb(255, 45, 46));
    EXPECT_EQ(LumoAdvantureResultCell::colorOfMark(Mark::Grey), graphics::Color::rgb(204, 204, 204));
}

TEST(LevelCirclesTest, LocalAnswersAreReadAndMarkedAtTheRecordsPosition)
{
    // Option 7 is right and option 8 is wrong. The two lists set below choose different ones, so
    // the result shows which list was read.
    auto info = LumoAnswerAnalysisInfo::initWithDictionary(Json{{"examName", "卷"},
        {"examPaperQuestionsVo",
            {paperQuestion(1, 1, {{"examQuestionOptionVos", {{{"id", 7}, {"correct", 1}}, {{"id", 8}, {"correct", 0}}}}}),
                paperQuestion(2, 4)}}});
    EXPECT_FALSE(info->hasLocalAnswers());
    EXPECT_TRUE(info->userLocalAnswers.isAbsent()) << "service records carry none";
    // The outer index is the record's position and the inner one is the question. The first list
    // is one answer short on purpose, so that asking it for question 1 has to yield null.
    info->userLocalAnswers = foundation::JsonList(Json{Json::array({Json{{"optionIds", {8}}, {"isCorrect", {false}}}}),
        Json::array({Json{{"optionIds", {7}}, {"isCorrect", {true}}}, Json{{"probResult", "第二份"}}})});
    EXPECT_EQ(info->localAnswerAt(1, 1), (Json{{"probResult", "第二份"}}));
    EXPECT_TRUE(info->localAnswerAt(0, 1).is_null()) << "a shorter list";
    EXPECT_TRUE(info->localAnswerAt(2, 0).is_null()) << "no such list";

    // A reference into the record, so the checks below see what markChosenOptions writes in place.
    const auto& options = info->examPaperQuestionInfos[0]->examQuestionInfo->examQuestionOptionInfos;
    // The missing position goes first, while the results are still empty; after a real marking
    // this check could not tell "wrote nothing" from "left the old marks".
    info->markChosenOptions(5);
    EXPECT_TRUE(options[0]->result.empty() && options[1]->result.empty()) << "a missing list marks nothing";
    // List 1 chose option 7, so that option's result becomes its own id as text and option 8 stays
    // empty. List 0 would have marked option 8 instead.
    info->markChosenOptions(1);
    EXPECT_EQ(options[0]->result.str(), "7");
    EXPECT_TRUE(options[1]->result.empty());
}

class LevelCirclesCardTest : public LevelPlayTest {
protected:
    // A recording delegate. The click method records even when answers_ is false, so an empty tags
    // list proves that the cell asked answersDidClickAnswerAnalysisButton first and did not call
    // on.
    struct Taps : LumoAdvantureResultCellDelegate {
        explicit Taps(bool answers) : answers_(answers) { }
        bool answersDidClickAnswerAnalysisButton() const override { return answers_; }
        void didClickAnswerAnalysisButton(
            kit::Button& button, const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo) override
        {
            tags.push_back(button.tag());
            records.push_back(answerAnalysisInfo);
        }
        bool answers_;
        std::vector<int> tags;
        std::vector<std::shared_ptr<LumoAnswerAnalysisInfo>> records;
    };
};

TEST_F(LevelCirclesCardTest, RowsHeightsAndPositionsAt320Points)
{
    // Five circles of 35 take 175 of the 320 points, and the rest is split into six gaps: 145 / 6
    // = 24.17.
    const double gap = (320.0 - 175) / 6;
    EXPECT_NEAR(gap, 24.17, 0.005);
    struct Case {
        std::size_t questions;
        double height;
        std::size_t rows;
    };
    // Five circles fill a row. The first row gives 141 and each further one adds 70, so 6
    // questions need 211 and 11 need 281. An empty paper keeps 123 for the title and the legend,
    // which is not 70 less than one row.
    const Case cases[] = {{0, 123, 0}, {1, 141, 1}, {5, 141, 1}, {6, 211, 2}, {10, 211, 2}, {11, 281, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        const auto info = record(c.questions);
        EXPECT_EQ(LumoAdvantureResultCell::cellHeightWithAnswerAnalysisInfo(*info), c.height);
        const auto cell = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(info, {0, 0});
        lay(cell);
        EXPECT_EQ(cell->frame().height(), c.height);
        ASSERT_EQ(cell->pointButtons().size(), c.questions);
        EXPECT_EQ(cell->titleLabel()->text(), "消防安全知识");
        EXPECT_EQ(cell->titleLabel()->frame().origin, (kit::Point{12, 19}));
        ASSERT_TRUE(cell->legendLabel());
        EXPECT_EQ(cell->legendLabel()->text(), LumoAdvantureResultCell::kLegendText);
        // The title starts at y 19, so its bottom is its measured height plus 19.
        const double titleBottom = cell->titleLabel()->frame().height() + 19;
        // Top of the last row of circles: 55 for one row, 125 for two, 195 for three. The zero
        // case must be split off, because rows is unsigned and 0 - 1 would wrap to a huge number
        // before the cast.
        const double lastTop = c.questions ? 55 + 70 * static_cast<double>(c.rows - 1) : 0;
        // The title's height can be fractional, and the legend is expected on a whole point, cut
        // down rather than rounded.
        EXPECT_EQ(cell->legendLabel()->frame().y(), std::trunc(titleBottom + lastTop + 18));
        EXPECT_NEAR(cell->legendLabel()->frame().midX(), 160, 1e-9);
        for (std::size_t s = 0; s < c.questions; ++s) {
            const auto& button = *cell->pointButtons()[s];
            EXPECT_EQ(button.tag(), static_cast<int>(s));
            EXPECT_EQ(button.currentTitle(), std::to_string(s + 1));
            // The step is gap + 30, five less than a full gap plus a circle, and the row starts 10
            // further in. The fifth circle then starts at 34.17 + 4 * 54.17 = 250.83 and ends at
            // 285.83, which leaves the same 34.17 on the right as on the left.
            EXPECT_NEAR(button.frame().x(), gap + 10 + (gap + 30) * static_cast<double>(s % 5), 1e-9);
            EXPECT_EQ(button.frame().y(), 55 + 70 * static_cast<double>(s / 5));
            EXPECT_EQ(button.frame().size, (kit::Size{35, 35}));
            // Half of 35 in whole numbers, not 17.5.
            EXPECT_EQ(button.layer().cornerRadius(), 17);
        }
    }

    const auto six = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(record(6), {0, 0});
    lay(six);
    // The dump rounds to two decimals, so it pins the positions as plain numbers, apart from the
    // formula above. Circle 6 returns to the first column, 70 lower.
    const std::string dumped = kit::testing::dump(*six);
    SCOPED_TRACE(dumped);
    EXPECT_THAT(dumped, testing::HasSubstr("(34.17,55,35,35) \"1\""));
    EXPECT_THAT(dumped, testing::HasSubstr("(250.83,55,35,35) \"5\""));
    EXPECT_THAT(dumped, testing::HasSubstr("(34.17,125,35,35) \"6\""));
    EXPECT_THAT(dumped, testing::HasSubstr("(0,0,320,0.5)")) << "the top line";
}

TEST_F(LevelCirclesCardTest, TheCardReadsTheListAtItsRow)
{
    auto info = record(3, 1);
    // The third question becomes a subjective one, to show that its grey does not depend on which
    // list is read, or on there being an answer at all.
    info->examPaperQuestionInfos[2] = ExamPaperQuestionInfo::initWithDictionary(paperQuestion(3, 5));
    info->userLocalAnswers = foundation::JsonList(
        Json{Json::array({Json{{"isCorrect", {false}}}, Json{{"isCorrect", {false}}}}),
            Json::array({Json{{"isCorrect", {1}}}, Json{{"isCorrect", {0}}}, Json{{"probResult", "x"}}})});
    struct Case {
        long row;
        std::vector<Mark> marks;
    };
    // The row of the index path selects the list. Row 0 has two wrong answers and none for the
    // third question. Row 4 has no list, and the choice questions turn red although their
    // userScore is full: once a record has local answers, a missing one does not fall back to the
    // score.
    const Case cases[] = {
        {0, {Mark::Red, Mark::Red, Mark::Grey}},
        {1, {Mark::Green, Mark::Red, Mark::Grey}},
        {4, {Mark::Red, Mark::Red, Mark::Grey}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(LumoAdvantureResultCell::initWithAnswerAnalysisInfo(info, {0, c.row})->marks(), c.marks);
    }
    // Without local answers the same questions are judged by score.
    EXPECT_EQ(LumoAdvantureResultCell::initWithAnswerAnalysisInfo(record(2), {0, 3})->marks(),
        (std::vector<Mark>{Mark::Green, Mark::Green}));
}

TEST_F(LevelCirclesCardTest, TapsReachOnlyADelegateThatTakesThem)
{
    const auto info = record(6);
    const auto cell = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(info, {0, 0});
    lay(cell);
    // The tap has to reach the button and be harmless while the cell has nobody to tell.
    ASSERT_TRUE(kit::testing::tap(*cell->pointButtons()[3])) << "no delegate";

    auto silent = std::make_shared<Taps>(false);
    cell->setDelegate(silent);
    ASSERT_TRUE(kit::testing::tap(*cell->pointButtons()[3]));
    EXPECT_TRUE(silent->tags.empty());

    auto listening = std::make_shared<Taps>(true);
    cell->setDelegate(listening);
    // Tapped out of order, so the tags must come from the buttons themselves and not from a
    // running count. Tags start at 0, one below the number shown on the circle.
    ASSERT_TRUE(kit::testing::tap(*cell->pointButtons()[5]));
    ASSERT_TRUE(kit::testing::tap(*cell->pointButtons()[0]));
    EXPECT_EQ(listening->tags, (std::vector<int>{5, 0}));
    ASSERT_EQ(listening->records.size(), 2u);
    // Compares the pointers: the delegate gets the very record the card was built from, not a
    // copy.
    EXPECT_EQ(listening->records[0], info);

    // Drops the test's own reference, so a weakly held delegate is gone by the next tap. The
    // recorded tags have to be read before this.
    listening.reset();
    EXPECT_TRUE(kit::testing::tap(*cell->pointButtons()[1])) << "the delegate is held weakly";
}

TEST_F(LevelCirclesCardTest, PictureOfTheCircles)
{
    auto info = record(7, 1);
    // Gives the picture all three colours over two rows: circle 4 is grey by its type, circles 6
    // and 7 have 0 and 1 of 2 points and are red, and the other four are green.
    info->examPaperQuestionInfos[3] = ExamPaperQuestionInfo::initWithDictionary(paperQuestion(4, 5));
    info->examPaperQuestionInfos[5]->examQuestionInfo->userScore = foundation::Value(0);
    info->examPaperQuestionInfos[6]->examQuestionInfo->userScore = foundation::Value(1);
    const auto cell = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(info, {0, 0});
    UIViewFrame::setY(*cell, 20);
    lay(cell);
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "level-circles.png"));
}

class LevelAnalysisScreenTest : public LevelPlayTest {
protected:
    void TearDown() override
    {
        // The fixture's member would otherwise live until after the base class has torn down, so
        // the screen is let go first.
        screen.reset();
        LevelPlayTest::TearDown();
    }

    // The screen pushed above the host, settled.
    LumoAdvantureAnalysisViewController& open(const std::shared_ptr<LumoAnswerAnalysisInfo>& info, std::size_t position,
        long index = 0)
    {
        // Replaces the screen of an earlier call, so after a second open the checks must read
        // screen or the newly returned reference.
        screen = LumoAdvantureAnalysisViewController::initWithAnswerAnalysisInfo(info, position);
        // The index is set before the push, so that the first display already knows which question
        // to scroll to.
        screen->setIndex(index);
        navigation->pushViewController(screen, false);
        // Settled on both sides of the clock step, so work queued by the push and work that the
        // step sets off are both done before the checks.
        kit::testing::settle();
        advance(1);
        kit::testing::settle();
        return *screen;
    }

    // Held here so that a test can release the screen itself and watch what its end sets off.
    std::shared_ptr<LumoAdvantureAnalysisViewController> screen;
};

TEST_F(LevelAnalysisScreenTest, ShowsEveryQuestionWithTheAnswerOfTheRecordsList)
{
    auto info = LumoAnswerAnalysisInfo::initWithDictionary(Json{{"examName", "消防安全知识"},
        {"examPaperQuestionsVo",
            {paperQuestion(1, 4, {{"result", "服务器的回答"}, {"description", "通风、检测、监护。"}}),
                paperQuestion(2, 6, {{"content", "使用 $spaces$ 灭火器"}, {"refrence", "干粉"}}),
                paperQuestion(3, 1,
                    {{"examQuestionOptionVos", {{{"id", 7}, {"content", "报警"}, {"correct", 1}, {"result", "7"}}}}})}}});
    // The second list has answers for only two of the three questions. The radio of the third can
    // therefore only come from the option's own result "7".
    info->userLocalAnswers = foundation::JsonList(Json{Json::array({Json{{"probResult", "第一份"}}}),
        Json::array({Json{{"probResult", "第二份的回答"}}, Json{{"probResult", "二氧化碳"}}})});

    auto& analysis = open(info, 1);
    EXPECT_EQ(analysis.title(), "答案解析");
    ASSERT_EQ(analysis.examCells().size(), 3u);
    EXPECT_EQ(analysis.examPaperQuestionInfos().size(), 3u);
    EXPECT_EQ(analysis.tableView()->numberOfRows(0), 3);
    for (long i = 0; i < 3; ++i) {
        const auto& cell = *analysis.examCells()[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell.examCellType(), LumoAdvantureContentExamCell::kAnalysisMode);
        // A table row is 10 points taller than the cell's content.
        EXPECT_EQ(analysis.tableView()->rectForRow({0, i}).height(), cell.viewHeight() + 10);
    }
    EXPECT_EQ(analysis.examCells()[0]->TextView()->text(), "第二份的回答") << "the list at the record's position";
    EXPECT_EQ(blankTexts(*analysis.examCells()[1]), (std::vector<std::string>{"二氧化碳"}));
    EXPECT_TRUE(analysis.examCells()[2]->radioButtonView()->radios()[0].selected);

    EXPECT_EQ(analysis.headerView()->frame(), (kit::Rect{0, 0, 320, 34}));
    EXPECT_TRUE(kit::testing::findText("消防安全知识", analysis.headerView().get()));
    EXPECT_EQ(analysis.tableView()->frame().y(), analysis.headerView()->frame().maxY());
    EXPECT_EQ(analysis.tableView()->tableFooterView()->frame().height(), 10);
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "level-analysis.png"));

    // A position without a list (or a record from the service) shows the question's own answers.
    open(info, 7);
    // Shows the fallbacks: the written question displays its own "result", the blank displays
    // "refrence". It also shows that opening the same record at position 1 did not overwrite them
    // with local answers.
    EXPECT_EQ(screen->examCells()[0]->TextView()->text(), "服务器的回答");
    EXPECT_EQ(blankTexts(*screen->examCells()[1]), (std::vector<std::string>{"干粉"}));
}

TEST_F(LevelAnalysisScreenTest, ScrollsOnceToTheTappedQuestion)
{
    // Nine written questions, so that there is enough content for row 6 to reach the top.
    auto info = record(9, 4);
    auto& analysis = open(info, 0, 6);
    auto& table = *analysis.tableView();
    EXPECT_TRUE(analysis.isScrolled());
    EXPECT_NEAR(table.contentOffset().y, table.rectForRow({0, 6}).y(), 0.5);
    // Guards the check above, which would also hold if both values were 0 because nothing had been
    // laid out or scrolled.
    EXPECT_GT(table.contentOffset().y, 0);

    // The user scrolls back; a later reload leaves that alone.
    table.setContentOffset({0, 40}, false);
    // Runs the load again with the index still at 6. A second scroll would bring the offset back
    // to that row, so the 40 below proves that the jump is not repeated.
    analysis.requestForTheFirstTime();
    kit::testing::settle();
    advance(1);
    kit::testing::settle();
    EXPECT_EQ(table.contentOffset().y, 40);

    // A row past the end scrolls nowhere.
    auto& past = open(record(2, 4), 0, 9);
    // The one scroll counts as used even though row 9 does not exist in a list of two, so a later
    // load has nothing left to do.
    EXPECT_TRUE(past.isScrolled());
    EXPECT_EQ(past.tableView()->contentOffset().y, 0);
}

TEST_F(LevelAnalysisScreenTest, TheLastQuestionTappedStandsWholeRightUnderThePapersName)
{
    // The list's end does not stop the last question lower down with the one before it cut by
    // the band of the paper's name: the tapped question starts the visible list.
    auto& analysis = open(record(9, 4), 0, 8);
    auto& table = *analysis.tableView();
    // A scroll view normally stops at content height less visible height, which leaves a last row
    // shorter than the table below its top. Equality here needs the offset to go as far as the row
    // itself.
    EXPECT_NEAR(table.contentOffset().y, table.rectForRow({0, 8}).y(), 0.5);
    // The table starts where the band ends, so a row at the content offset stands directly below
    // the name and not behind it.
    EXPECT_EQ(table.frame().y(), analysis.headerView()->frame().maxY());
}

TEST_F(LevelAnalysisScreenTest, OneAudioBarPlaysAtATimeAndLeavingStopsThem)
{
    Json questions = Json::array();
    // The questions are written ones that also carry a quesType, a url and an audioTime, which
    // gives their cells an audio bar. The url points at the local machine, so the test does not
    // depend on the network.
    for (long long i = 1; i <= 3; ++i)
        questions.push_back(paperQuestion(i, 4, {{"quesType", 5}, {"url", "http://127.0.0.1:1/a.mp3"}, {"audioTime", 30}}));
    auto info = LumoAnswerAnalysisInfo::initWithDictionary(Json{{"examName", "听力"}, {"examPaperQuestionsVo", questions}});
    // Built without being pushed: the cells and their bars exist straight after init, and the test
    // stays the only owner of the screen, which the release below relies on.
    screen = LumoAdvantureAnalysisViewController::initWithAnswerAnalysisInfo(info, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& bar = screen->examCells()[i]->controlView();
        ASSERT_TRUE(bar);
        // The bar's index is the question's row, and its clicks come back to the screen as
        // delegate.
        EXPECT_EQ(bar->index(), static_cast<long>(i));
        EXPECT_EQ(bar->delegate(), screen);
        EXPECT_FALSE(bar->isControlEnable());
    }
    // The third bar is marked as playing by hand, then a click on the first is passed to the
    // screen. The other bar must stop, and the clicked one, whose control is not enabled, does not
    // count as playing either.
    screen->examCells()[2]->controlView()->setIsPlaying(true);
    screen->clickWithCourseControlView(*screen->examCells()[0]->controlView(), 0);
    for (const auto& cell : screen->examCells())
        EXPECT_FALSE(cell->controlView()->isPlaying());

    // The observer is added after the click, so stops sent during that step are not counted.
    int stops = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCourseControlView::kStopNotification, [&stops](const foundation::Notification&) { ++stops; });
    // Releasing the last reference destroys the screen, and that has to post the stop. It would
    // not happen if the bars held their delegate strongly.
    screen.reset();
    // Removed before stops goes out of scope, because the observer writes to it by reference.
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // One notification serves all three bars; it is not sent once per cell.
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace advanturetest
