// The older survey and vote screens: the survey detail's titles, cards and start, and the vote
// detail's rows of question views above the confirm bar.
#include "exam/lists/LumoVoteDetailViewController.h"
#include "exam/lists/SurveyDetailViewController.h"
#include "exam/results/SurveyResultViewController.h"

#include "foundations/exam/records/Exam.h"

#include "ui/views/LumoLineView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/TableView.h"
#include "tests/exam/AnswerScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

using foundation::Json;

// The confirm test counts requests to this path to show that the result screen it opens asks for
// no questions.
constexpr const char* kDetailQuestionsPath = "/exam/findLatestQuestionsByActivityId";

// An absent type leaves examType untouched instead of storing a number, so the titles test can
// tell "no type" from a type that is merely not 3.
std::shared_ptr<Exam> olderRecord(std::optional<long long> examType)
{
    auto record = std::make_shared<Exam>();
    record->topic = foundation::Text("员工满意度调查");
    record->startTime = foundation::Text("3月1日09:00");
    record->endTime = foundation::Text("3月8日18:00");
    record->abouts = foundation::Text("请如实填写，结果匿名统计。");
    if (examType)
        record->examType = foundation::Value(*examType);
    return record;
}

class SurveyDetailTest : public answertest::AnswerScreenTest {
protected:
    // The plain root is presented on the first call and reused afterwards, so a test may open
    // several screens on one stack. The record is set before the push, so it is in place whenever
    // the view loads.
    std::shared_ptr<SurveyDetailViewController> openDetail(std::shared_ptr<Exam> record)
    {
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>());
        auto screen = std::make_shared<SurveyDetailViewController>();
        screen->surveyDetail = std::move(record);
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }

    // Works like openDetail, but the paper goes in through the factory. A null paper is a valid
    // argument and stands for a vote that has none.
    std::shared_ptr<LumoVoteDetailViewController> openVote(std::shared_ptr<ExamInfo> info)
    {
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>());
        auto screen = LumoVoteDetailViewController::initWithExamInfo(std::move(info));
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }
};

TEST_F(SurveyDetailTest, TitlesFollowTheRecordType)
{
    struct Case {
        std::optional<long long> type;
        const char* title;
        const char* start;
    };
    // Type 3 alone gets the survey wording. Types 4 and 1 and a record without a type all get the
    // vote wording, so vote is the fallback and not a match on 4.
    for (const Case& c : {Case{3, "调研详情", "开始调研"}, Case{4, "投票详情", "开始投票"},
             Case{1, "投票详情", "开始投票"}, Case{std::nullopt, "投票详情", "开始投票"}}) {
        // Three cases share one title, so the type is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(c.title + std::string(c.type ? std::to_string(*c.type) : "absent"));
        auto screen = openDetail(olderRecord(c.type));
        EXPECT_EQ(screen->title(), c.title);
        ASSERT_TRUE(screen->startButton());
        EXPECT_EQ(screen->startButton()->titleForState(kit::ControlStates::Normal).value_or(""), c.start);
        // Popping returns the stack to its root, so the next case does not pile its screen on this
        // one.
        navigation_->popViewController(false);
        settle();
    }
}

TEST_F(SurveyDetailTest, CardsAndStartButtonAreLaidOutFromTheTexts)
{
    const double width = 375;
    // The content width is the 375 of the screen less 10 on either side; the cards below are
    // expected at exactly this width.
    const double c = 355;
    auto screen = openDetail(olderRecord(3));
    auto& table = *screen->tableView();
    EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(239, 239, 239));
    ASSERT_EQ(table.numberOfRows(0), 1);

    const auto& detail = *screen->detailView();
    const auto* topic = dynamic_cast<kit::Label*>(findText("员工满意度调查", &detail));
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->frame().origin, (kit::Point{10, 10}));
    EXPECT_EQ(topic->textColor(), graphics::Color::rgb(64, 64, 64));
    // The height of a text depends on the font, so it is read from the label and the positions
    // below are built on it instead of being fixed numbers.
    const double topicHeight = topic->frame().height();
    const auto* time = dynamic_cast<kit::Label*>(findText("3月1日09:00～3月8日18:00", &detail));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->frame(), (kit::Rect{30, topicHeight + 15, 200, 21}));
    // The time label starts 15 below the topic height and is 21 high, so it ends at topicHeight +
    // 36; the head card closes 5 lower, which gives 41.
    const double headHeight = topicHeight + 41;

    const auto* heading = findText("详情描述", &detail);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->frame(), (kit::Rect{10, 10, c - 20, 33}));
    // The card has no text of its own to search for, so it is reached as the parent of its
    // heading. The frames of heading and text are therefore relative to the card.
    const kit::View* descriptionCard = heading->superview();
    const auto* about = dynamic_cast<kit::Label*>(findText("请如实填写，结果匿名统计。", &detail));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->frame().origin, (kit::Point{10, 63.5}));
    // The text starts at 63.5 and the card ends 20 below it, hence 83.5 plus the text height. The
    // card itself begins 18 below the head card.
    EXPECT_EQ(descriptionCard->frame(), (kit::Rect{0, headHeight + 18, c, 83.5 + about->frame().height()}));

    // The 40 is the 18 between the two cards plus 22 left under the second one.
    const double detailHeight = headHeight + descriptionCard->frame().height() + 40;
    EXPECT_EQ(detail.frame(), (kit::Rect{10, 20, c, detailHeight}));
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 0}).height(), detailHeight + 100);
    // The button is centred: (375 - 188) / 2 puts its left edge at 93.5. Its top follows the
    // detail height, so longer texts push it down.
    EXPECT_EQ(screen->startButton()->frame(), (kit::Rect{(width - 188) / 2, detailHeight + 24, 188, 42}));
    EXPECT_TRUE(screen->startButton()->titleLabel()->font().isBold());
}

TEST_F(SurveyDetailTest, StartOpensTheAnsweringScreenWhichFailsWithoutAPaper)
{
    // An answer is prepared although none should be fetched: the count of zero at the end then
    // shows that the start fails before any request goes out.
    service.on("*", answertest::kStartPath, testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array()}}));
    auto screen = openDetail(olderRecord(3));
    ASSERT_TRUE(tap(*screen->startButton()));
    settle();
    auto* answer = dynamic_cast<ExamAnswerViewController*>(navigation_->viewControllers().back().get());
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isAnswerVC);
    // The older screen has only an Exam record and hands over no ExamInfo, and this is what makes
    // the answering screen give up.
    EXPECT_EQ(answer->examInfo, nullptr);
    EXPECT_TRUE(runUntil([&] { return answer->hasFailedToStart(); }, 5));
    EXPECT_EQ(service.count(answertest::kStartPath), 0U);
}

TEST_F(SurveyDetailTest, VoteDetailMakesOneQuestionViewPerEntryAboveTheConfirmBar)
{
    serve(answertest::paperOfChoices(3));
    auto screen = openVote(paper(ExamInfo::kVote));
    // The question views are built after the answer to the request has arrived, so the test waits
    // for them and not just for the push.
    ASSERT_TRUE(runUntil([&] { return screen->questionViews.size() == 3; }, 10));
    settle();
    EXPECT_EQ(screen->title(), "投票");
    const auto request = service.lastRequest(answertest::kStartPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->param("id"), std::to_string(answertest::kPaperId));
    EXPECT_EQ(request->param("type"), "1");

    auto& table = *screen->tableView();
    ASSERT_EQ(table.numberOfRows(0), 3);
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto& questionView = screen->questionViews[static_cast<std::size_t>(row)];
        EXPECT_EQ(questionView->questionViewType(), ExamQuestionView::kAnsweringMode);
        // The row takes its height from the question view, so a view that grows without the table
        // following would be cut off or overlap the next row.
        EXPECT_DOUBLE_EQ(table.rectForRow({0, row}).height(), questionView->viewHeight());
    }
    // The search runs under the table, which proves that a question is really shown in a row and
    // not merely held in questionViews.
    EXPECT_TRUE(findText("题目202", &table));

    const auto& bar = *screen->bottomView();
    // The bar runs from y 555 to 603, flush with the bottom of the view, and the table checked
    // last ends at 555, so the bar covers no row.
    EXPECT_EQ(bar.frame(), (kit::Rect{0, 667 - 64 - 48, 375, 48}));
    EXPECT_EQ(bar.frame().maxY(), 667 - 64);
    const auto* line = findOf<LumoLineView>(&bar);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame(), (kit::Rect{0, 0, 375, 0.5}));
    // The divisor is 2.0 because 245 / 2 in integers would give 122 and not the expected 122.5.
    // Vertically, 9 + 30 + 9 fills the 48 of the bar.
    EXPECT_EQ(screen->commitButton()->frame(), (kit::Rect{(375 - 130) / 2.0, 9, 130, 30}));
    EXPECT_EQ(screen->commitButton()->titleForState(kit::ControlStates::Normal).value_or(""), "确认投票");
    EXPECT_DOUBLE_EQ(table.frame().maxY(), bar.frame().y());
}

TEST_F(SurveyDetailTest, VoteDetailWithoutQuestionsShowsAnEmptyListAndConfirmOpensTheResult)
{
    serve(Json::array());
    auto screen = openVote(paper(ExamInfo::kVote));
    // With no questions there is no view to wait for, so the arrival of the request is the signal
    // that loading is under way.
    ASSERT_TRUE(service.waitForRequests(answertest::kStartPath, 1, 10));
    settle();
    EXPECT_TRUE(screen->questionViews.empty());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);

    ASSERT_TRUE(tap(*screen->commitButton()));
    settle();
    auto* result = dynamic_cast<SurveyResultViewController*>(navigation_->viewControllers().back().get());
    ASSERT_TRUE(result);
    kit::testing::settle();
    EXPECT_EQ(service.count(kDetailQuestionsPath), 0U);
}

TEST_F(SurveyDetailTest, RefusedOrMissingVotePaperMakesNoRows)
{
    // The refused answer still carries two questions. No rows may come of them, which shows that
    // the flag decides and not the presence of a result.
    service.on("*", answertest::kStartPath,
        testsupport::Reply::json(Json{{"flag", false}, {"result", answertest::paperOfChoices(2)}}));
    auto screen = openVote(paper(ExamInfo::kVote));
    ASSERT_TRUE(service.waitForRequests(answertest::kStartPath, 1, 10));
    settle();
    EXPECT_TRUE(screen->questionViews.empty());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);

    // Without a paper nothing is started.
    navigation_->popViewController(false);
    auto bare = openVote(nullptr);
    kit::testing::settle();
    // The count runs over the whole test: the one request belongs to the first screen, so the
    // screen without a paper added none.
    EXPECT_EQ(service.count(answertest::kStartPath), 1U);
    EXPECT_EQ(bare->tableView()->numberOfRows(0), 0);
}

} // namespace
