// The assessment answering screen against the fake service: the start and the flattened
// questions, the progress and the rows after a choice, the navigation row, one answer per
// question across going back, the submission's address and body, the result screen and its
// return to the home, the leave alert, failed starts and submissions with their retry, and a
// screen gone before its answer. Ends with the PNG of a question.
#include "assessment/answering/LumoAssessmentDetailViewController.h"

#include "exam/results/ExamResultViewController.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "api/LumoNetworkRequest.h"
#include "app/session/LoginResultInfo.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/ui/ScreenTest.h"
#include "ui/views/LumoProgressView.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using foundation::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr const char* kAnsweringStartPath = "/exam/startNewExam";
constexpr const char* kAnsweringSubmitPath = "/exam/submitExamWithQuestions";
constexpr const char* kAnsweringListPath = "/cpCpq/queryCpCpqList";
// The ids differ so that a mix-up shows. The start asks for the paper, 531; the submission's
// address carries the assessment, 31, while its body names the result, 7001.
constexpr long long kAnsweringAssessmentId = 31;
constexpr long long kAnsweringPaperId = 531;
constexpr long long kAnsweringResultId = 7001;

// A single-choice question with `count` options, ids id * 10 + 1 onwards.
Json answeringQuestion(long long id, int count = 3, const std::string& content = "")
{
    // For question 101 the options are 1011, 1012 and 1013, so an option id in a submission tells
    // which question and which button it came from.
    Json options = Json::array();
    for (int i = 1; i <= count; ++i)
        options.push_back(Json{{"id", id * 10 + i}, {"content", "选项" + std::to_string(i)}});
    return Json{{"id", id}, {"questionTypeId", 1}, {"content", content.empty() ? "题目" + std::to_string(id) : content},
        {"examQuestionOptionVos", options}};
}

Json answeringEntry(const Json& question, long long groupId = 900)
{
    return Json{{"id", question["id"].get<long long>() + 5000}, {"probId", question["id"]}, {"groupId", groupId},
        {"examResultId", kAnsweringResultId}, {"examQuestionVo", question}};
}

// A suite is one entry for several questions: it has no probId, and the questions sit in
// examQuestionSuitVo. The screen has to carry the group id over to the questions it flattens out,
// which the expected answer for question 201 with group 77 checks.
Json answeringSuiteEntry(const Json& questions, long long groupId)
{
    return Json{{"id", 9000 + groupId}, {"groupId", groupId}, {"examResultId", kAnsweringResultId},
        {"examQuestionSuitVo", Json{{"id", groupId}, {"name", "维度"}, {"examQuestionVos", questions}}}};
}

// `count` single questions, 101 onwards.
Json answeringPaper(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(answeringEntry(answeringQuestion(100 + i)));
    return list;
}

// The answer expected in a submission's body. probId and probResult are the question id as text
// while the option ids stay numbers, so a change of type shows as a difference. usedTime is the
// clock's reading at the choice, not the time spent on one question.
Json answerGolden(long long questionId, long long usedTime, long long optionId, long long groupId = 900)
{
    return Json{{"examResultId", kAnsweringResultId}, {"usedTime", usedTime}, {"probId", std::to_string(questionId)},
        {"groupId", groupId}, {"probResult", std::to_string(questionId)}, {"questionTypeId", 1},
        {"optionIds", Json::array({optionId})}, {"optionResults", Json::array({optionId})}};
}

// A home the result screen returns to when the real one is not linked in.
class AnsweringHomeStandIn : public kit::ViewController, public foundation::Object {
public:
    LUMO_OBJECT_NAMED(AnsweringHomeStandIn, "LumoAssessmentHomeListViewController")
};

// Drives one answering screen as a user would. serve() and acceptSubmissions() set the service's
// answers, open() builds the screen and pushes it, and choose(), chooseAndStep() and tapButton()
// press what its table shows. Tests move the clock with advance(), so they decide when the pause
// after a choice ends, while waitForStart() and waitForSubmission() wait for the service's answers
// to be handled.
class AnsweringTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        // The service and core() come from the base, so it is set up before they are used. User 42
        // and organisation 9 are the values the start's request is checked for.
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        service.on("*", kAnsweringListPath, testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array()}}));
    }

    void TearDown() override
    {
        // Lets the alert, the screen and its navigation go while the base's service still stands.
        // The failure tests change reachability and the request time-out, so both are put back
        // here, even when a test stopped at an ASSERT.
        kit::AlertController::dismissAll();
        screen_.reset();
        navigation_.reset();
        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        ScreenTest::TearDown();
    }

    void serve(const Json& entries)
    {
        service.on("*", kAnsweringStartPath, testsupport::Reply::json(Json{{"flag", true}, {"result", entries}}));
    }

    void acceptSubmissions(const Json& reply = Json{{"flag", true}, {"result", Json::object()}})
    {
        service.on("*", kAnsweringSubmitPath, testsupport::Reply::json(reply));
    }

    // The screen pushed above `below` (a plain root by default); waits for the start's answer.
    LumoAssessmentDetailViewController& open(bool waitForQuestions = true,
        foundation::Value examId = foundation::Value(kAnsweringPaperId),
        std::shared_ptr<kit::ViewController> below = nullptr)
    {
        // A second open() in one test reuses the navigation and pushes above what is still there.
        // The looping tests reset navigation_ to begin with a bare root.
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>());
        if (below) {
            navigation_->pushViewController(below, false);
            kit::testing::settle();
        }
        screen_ = std::make_shared<LumoAssessmentDetailViewController>();
        // Both ids are set before the push, because the start is requested once the screen is
        // shown and carries examId as its id.
        screen_->pageId = foundation::Value(kAnsweringAssessmentId);
        screen_->examId = std::move(examId);
        navigation_->pushViewController(screen_, false);
        kit::testing::settle();
        // Pass false where the start brings no question; the wait would otherwise run to its limit
        // and fail the test.
        if (waitForQuestions) {
            EXPECT_TRUE(runUntil([&] { return screen_->questionCount() > 0; }, 10)) << "no questions";
        }
        kit::testing::settle();
        return *screen_;
    }

    // Waits for the start's answer to be handled (the indicator stops).
    void waitForStart()
    {
        EXPECT_TRUE(runUntil([&] { return !screen_->activityIndicatorView()->isAnimating(); }, 15));
        kit::testing::settle();
    }

    LumoAssessmentDetailCell* shownCell()
    {
        // Row 0 holds the question and row 1, when there is one, the navigation buttons. The
        // result is null when row 0 has no such cell.
        return dynamic_cast<LumoAssessmentDetailCell*>(screen_->tableView()->cellForRow({0, 0}).get());
    }
    long long shownQuestionId()
    {
        auto* cell = shownCell();
        return cell && cell->questionModel() ? cell->questionModel()->id.integerValue() : -1;
    }

    // Taps the option of the question row on show.
    void choose(std::size_t option)
    {
        auto* cell = shownCell();
        ASSERT_TRUE(cell);
        // Options count from 0: choose(1) on question 101 presses the button of option 1012. A
        // failing ASSERT ends this helper but not the test that called it.
        const auto& buttons = cell->selectView()->btnArray();
        ASSERT_LT(option, buttons.size());
        ASSERT_TRUE(kit::testing::tap(*buttons[option]));
        kit::testing::settle();
    }
    // Chooses and lets the next question's rows come.
    void chooseAndStep(std::size_t option)
    {
        choose(option);
        // Moves the clock past the pause after which the screen swaps its rows. On the last
        // question no further rows follow, so tests use choose() there.
        advance(LumoAssessmentDetailViewController::kStepDelay);
        kit::testing::settle();
    }

    kit::Button* button(const std::string& title)
    {
        // Searches the table alone, so a button elsewhere with the same title is not found. Null
        // means that the rows do not offer the button, which several tests check.
        for (auto* found : kit::testing::findAllOf<kit::Button>(screen_->tableView().get()))
            if (found->titleForState(kit::ControlStates::Normal) == title)
                return found;
        return nullptr;
    }
    void tapButton(const std::string& title)
    {
        auto* found = button(title);
        ASSERT_TRUE(found) << title;
        ASSERT_TRUE(kit::testing::tap(*found)) << title;
        kit::testing::settle();
    }

    std::string progressText() const { return screen_->pageLabel()->text(); }

    void waitForSubmission(std::size_t count = 1)
    {
        // The count is the total since the log was last cleared, so a retry waits for one more
        // than was already sent. A request reaches the service before the screen has handled the
        // answer, hence the second wait on isSubmitting(). The final advance gives the overlay
        // time to fade.
        EXPECT_TRUE(service.waitForRequests(kAnsweringSubmitPath, count, 10));
        EXPECT_TRUE(runUntil([&] { return !screen_->isSubmitting(); }, 15)) << "the submission stays";
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);
    }

    std::vector<Json> submissionBodies() const
    {
        std::vector<Json> bodies;
        for (const auto& request : service.requests(kAnsweringSubmitPath))
            bodies.push_back(request.json());
        return bodies;
    }

    ExamResultViewController* resultScreen() const
    {
        // Null while another screen is on top, so the same call also checks that the result screen
        // did not open.
        return dynamic_cast<ExamResultViewController*>(navigation_->viewControllers().back().get());
    }

    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    // This reference keeps the screen alive after it is popped, so a test can still question it. A
    // test of its release has to reset the pointer first.
    std::shared_ptr<LumoAssessmentDetailViewController> screen_;
};

// --- Start and progress ----------------------------------------------------------------------

TEST_F(AnsweringTest, StartsThePaperAndShowsItsQuestionsOneByOneWithSuitesFlattened)
{
    // Three entries give four questions: 101, then 201 and 202 from the suite, then 301.
    serve(Json::array({answeringEntry(answeringQuestion(101)),
        answeringSuiteEntry(Json::array({answeringQuestion(201), answeringQuestion(202)}), 77),
        answeringEntry(answeringQuestion(301))}));
    auto& screen = open();

    const auto request = service.last(kAnsweringStartPath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.param("id"), "531");
    EXPECT_EQ(request.param("type"), "1");
    EXPECT_EQ(request.param("userId"), "42");
    EXPECT_EQ(request.param("orgId"), "9");

    EXPECT_EQ(screen.title(), "测评详情");
    std::vector<long long> ids;
    for (const auto& question : screen.questionArray())
        ids.push_back(question->id.integerValue());
    EXPECT_THAT(ids, ElementsAre(101, 201, 202, 301));
    EXPECT_EQ(progressText(), "进度 1/4");
    EXPECT_DOUBLE_EQ(screen.testProgress()->progress(), 0.25);
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 1) << "no navigation row on the first question";
    EXPECT_EQ(shownQuestionId(), 101);
    EXPECT_EQ(screen.headerView()->frame(), (kit::Rect{0, 0, 375, 49}));
    EXPECT_EQ(screen.tableView()->frame().y(), 49);
    EXPECT_EQ(screen.testProgress()->frame().maxX(), 375 - 15);
    EXPECT_EQ(screen.testProgress()->trackImageView()->frame().width(), screen.testProgress()->frame().width());
    EXPECT_EQ(screen.testProgress()->frame().height(), 15);
    ASSERT_TRUE(screen.examTimer());
    EXPECT_EQ(screen.examTimer()->modes(), foundation::TimerModes::Common) << "the clock counts while dragging";
}

TEST_F(AnsweringTest, AChoiceMovesTheProgressAtOnceAndTheRowsAfterThePause)
{
    serve(answeringPaper(3));
    auto& screen = open();
    choose(1);
    EXPECT_EQ(progressText(), "进度 2/3");
    EXPECT_NEAR(screen.testProgress()->progress(), 2.0 / 3.0, 1e-9);
    EXPECT_EQ(shownQuestionId(), 101) << "the rows wait 0.3 s";

    // A tap in the pause is no answer, neither to the question shown nor to the next one.
    choose(2);
    // The page index is already 1 while the row still belongs to question 101. A second tap that
    // was accepted could overwrite the first choice or be stored for question 102; the two
    // chosenOption checks rule out both.
    EXPECT_EQ(screen.currentPageIndex(), 1);
    EXPECT_EQ(screen.chosenOption(0), 1);
    EXPECT_EQ(screen.chosenOption(1), std::nullopt);
    EXPECT_TRUE(shownCell()->selectView()->btnArray()[1]->isSelected()) << "the row keeps the real choice";
    EXPECT_FALSE(shownCell()->selectView()->btnArray()[2]->isSelected());

    // Scrolls away from the top first; an offset that was 0 all along would prove nothing about
    // the step.
    screen.tableView()->setContentOffset({0, 120});
    advance(LumoAssessmentDetailViewController::kStepDelay);
    kit::testing::settle();
    EXPECT_EQ(shownQuestionId(), 102);
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 2);
    EXPECT_EQ(screen.tableView()->contentOffset().y, 0) << "scrolled to the top";
    EXPECT_TRUE(button("上一题"));
    EXPECT_FALSE(button("提交"));
    EXPECT_EQ(button("上一题")->frame(), (kit::Rect{10, 10, 375 - 20, 44}));

    chooseAndStep(0);
    EXPECT_EQ(progressText(), "进度 3/3");
    ASSERT_TRUE(button("上一题"));
    ASSERT_TRUE(button("提交"));
    EXPECT_EQ(button("上一题")->frame(), (kit::Rect{10, 10, 375.0 / 2 - 20, 44}));
    // The two buttons share the width: each is 187.5 - 20 = 167.5 wide, the left one from 10 to
    // 177.5 and the right one from 197.5 to 365.
    EXPECT_EQ(button("提交")->frame(), (kit::Rect{375.0 / 2 + 10, 10, 375.0 / 2 - 20, 44}));
    EXPECT_EQ(screen.heightForRow(*screen.tableView(), {0, 1}), 64.0);
}

// --- Submission ---------------------------------------------------------------------------------

TEST_F(AnsweringTest, SubmitsOneAnswerPerQuestionInOrderAndOpensTheResultThatReturnsHome)
{
    serve(Json::array({answeringEntry(answeringQuestion(101)),
        answeringSuiteEntry(Json::array({answeringQuestion(201)}), 77), answeringEntry(answeringQuestion(301))}));
    // The submission waits at the gate until the second tap has been tried.
    testsupport::AnswerGate gate;
    service.on("*", kAnsweringSubmitPath, gate.hold(testsupport::Reply::json(Json{{"flag", true}, {"result", Json::object()}})));
    // The home the result screen returns to: the real one when linked in.
    std::shared_ptr<kit::ViewController> homeScreen;
    if (const auto* cls = foundation::Class::named("LumoAssessmentHomeListViewController"))
        homeScreen = std::dynamic_pointer_cast<kit::ViewController>(cls->create());
    if (!homeScreen)
        homeScreen = std::make_shared<AnsweringHomeStandIn>();
    auto& screen = open(true, foundation::Value(kAnsweringPaperId), homeScreen);

    // The clock runs to 2, then 0.3 for the step and 1.7 of dragging make 4, then 0.3 and 1.7
    // again make 6. The three choices fall at 2, 4 and 6, the usedTime values of the expected
    // body: a running total, not a time per question.
    advance(2);
    chooseAndStep(0);
    // Time spent dragging counts.
    foundation::RunLoop::main().beginTracking();
    // A timer of the default mode alone would not fire during tracking, and question 201 would
    // then report less than 4.
    advance(1.7);
    foundation::RunLoop::main().endTracking();
    chooseAndStep(2);
    advance(1.7);
    choose(1);
    EXPECT_TRUE(screen.hasSelectedLastPage());
    advance(5);
    EXPECT_EQ(screen.seconds(), 6) << "the clock stands after the last choice";

    tapButton("提交");
    EXPECT_THAT(messages(), Contains("正在提交答案..."));
    // The overlay takes the taps; the button's action again still sends nothing more.
    ASSERT_TRUE(button("提交"));
    // Calls the action directly, since the overlay would swallow a tap and hide whether the screen
    // itself refuses a second submission. The gate is still shut, so the first one is under way.
    screen.commitButtonClick(*button("提交"));
    gate.open();
    waitForSubmission();
    EXPECT_EQ(service.requests(kAnsweringSubmitPath).size(), 1u) << "one submission at a time";

    const auto request = service.last(kAnsweringSubmitPath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.param("examResultId"), "31") << "the assessment id";
    EXPECT_EQ(request.param("operType"), "1");
    // The option ids follow from the taps: index 0 of 101 is 1011, index 2 of 201 is 2013 and
    // index 1 of 301 is 3012. Single questions have group 900, the suite's question has 77.
    const Json expected{{"examQuestionParams",
        Json::array({answerGolden(101, 2, 1011), answerGolden(201, 4, 2013, 77), answerGolden(301, 6, 3012)})}};
    EXPECT_EQ(request.json(), expected) << request.json().dump();

    advance(kit::ViewController::kTransitionDuration);
    auto* result = resultScreen();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->examInfo);
    EXPECT_EQ(result->examInfo->type, 5u);
    EXPECT_EQ(result->examInfo->typeName.str(), "测评");
    EXPECT_EQ(result->examInfo->id.integerValue(), kAnsweringAssessmentId);
    EXPECT_EQ(result->examInfo->paperId.integerValue(), kAnsweringPaperId);
    EXPECT_EQ(result->lumoExamBackTypeTag, 8u);
    const auto stack = navigation_->viewControllers();
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[2].get(), &screen) << "the answering screen stays below";

    result->clickBackBarButtonItem(*std::make_shared<kit::Button>(kit::Rect{}));
    advance(kit::ViewController::kTransitionDuration);
    kit::testing::settle();
    // The way back skips the answering screen, although that lies directly below the result on the
    // stack.
    EXPECT_EQ(navigation_->viewControllers().back(), homeScreen) << "back returns to the assessment home";
}

TEST_F(AnsweringTest, EachQuestionKeepsItsOwnAnswerAcrossGoingBack)
{
    serve(answeringPaper(3));
    acceptSubmissions();
    auto& screen = open();
    chooseAndStep(0);
    chooseAndStep(1);
    choose(2);
    ASSERT_EQ(screen.currentPageIndex(), 2);

    // Back to question 2: its earlier choice shows; choosing again replaces its answer.
    tapButton("上一题");
    // Going back takes effect at once; there is no pause as after a choice.
    EXPECT_EQ(progressText(), "进度 2/3");
    EXPECT_EQ(shownQuestionId(), 102);
    EXPECT_TRUE(shownCell()->selectView()->btnArray()[1]->isSelected());
    chooseAndStep(0);
    EXPECT_EQ(shownQuestionId(), 103);
    EXPECT_TRUE(shownCell()->selectView()->btnArray()[2]->isSelected());
    EXPECT_TRUE(screen.hasSelectedLastPage()) << "the last question keeps its own choice";

    // Back to question 1 and forward again without a new choice on the last one.
    tapButton("上一题");
    tapButton("上一题");
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 1);
    chooseAndStep(2);
    chooseAndStep(0);
    EXPECT_EQ(screen.examAnswerInfos().size(), 3u);

    tapButton("提交");
    waitForSubmission();
    const auto body = service.last(kAnsweringSubmitPath).json()["examQuestionParams"];
    ASSERT_EQ(body.size(), 3u);
    std::vector<long long> options;
    for (const auto& answer : body)
        options.push_back(answer["optionIds"][0].get<long long>());
    // 1013 and 1021 took the place of the first choices 1011 and 1022, while 1033 was not touched
    // again. Adding an answer instead of replacing it would have given more than three entries.
    EXPECT_THAT(options, ElementsAre(1013, 1021, 1033)) << body.dump();
}

TEST_F(AnsweringTest, SubmitBeforeAChoiceOnTheLastQuestionAsksForOne)
{
    serve(answeringPaper(2));
    acceptSubmissions();
    open();
    chooseAndStep(0);
    // Question 1 has its answer, so a check for some answer at all would let this through; it is
    // the last question's own choice that counts.
    tapButton("提交");
    EXPECT_THAT(messages(), Contains("请选择答案"));
    kit::testing::settle();
    EXPECT_THAT(service.requests(kAnsweringSubmitPath), IsEmpty());
}

TEST_F(AnsweringTest, AOneQuestionPaperOffersSubmitWithItsQuestion)
{
    serve(answeringPaper(1));
    acceptSubmissions();
    auto& screen = open();
    EXPECT_EQ(progressText(), "进度 1/1");
    // The question is first and last at once. It gets a navigation row, unlike the first question
    // of a longer paper, because the submission has to start from here.
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 2);
    EXPECT_FALSE(button("上一题"));
    ASSERT_TRUE(button("提交"));
    EXPECT_EQ(button("提交")->frame(), (kit::Rect{10, 10, 375 - 20, 44}));
    choose(1);
    keepSnapshot("assessment-one-question.png");
    tapButton("提交");
    waitForSubmission();
    const auto body = service.last(kAnsweringSubmitPath).json()["examQuestionParams"];
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0]["optionIds"], Json::array({1012}));
}

TEST_F(AnsweringTest, APaperWithoutQuestionsShowsAnEmptyList)
{
    serve(Json::array());
    auto& screen = open(false);
    waitForStart();
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 0);
    EXPECT_EQ(progressText(), "进度 0/0");
    // 0 of 0 has no value as a division, so an empty paper is expected to show a plain 0.
    EXPECT_EQ(screen.testProgress()->progress(), 0);
    EXPECT_FALSE(button("提交"));
    EXPECT_FALSE(screen.examTimer());
}

// --- Leaving ------------------------------------------------------------------------------------

TEST_F(AnsweringTest, TheLeaveAlertKeepsEverythingOnCancelAndPopsOnConfirm)
{
    serve(answeringPaper(3));
    auto& screen = open();
    chooseAndStep(1);
    screen.clickBackBarButtonItem(*std::make_shared<kit::Button>(kit::Rect{}));
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "您确定要放弃本次测评？");
    ASSERT_TRUE(kit::testing::pressAlertButton("取消"));
    kit::testing::settle();
    EXPECT_EQ(navigation_->viewControllers().back(), screen_);
    EXPECT_EQ(screen.examAnswerInfos().size(), 1u);
    EXPECT_EQ(screen.currentPageIndex(), 1);

    screen.clickBackBarButtonItem(*std::make_shared<kit::Button>(kit::Rect{}));
    ASSERT_TRUE(kit::testing::pressAlertButton("确定"));
    advance(kit::ViewController::kTransitionDuration);
    kit::testing::settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
    EXPECT_FALSE(screen.examTimer()) << "the clock stops";
    EXPECT_THAT(service.requests(kAnsweringSubmitPath), IsEmpty());
}

// --- Failures -----------------------------------------------------------------------------------

TEST_F(AnsweringTest, AFailedStartLeavesNoQuestionAndNoMessageOfItsOwn)
{
    // breakIt sets the fault up; sends tells whether the request reaches the service at all, which
    // it does not without a network.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        bool sends;
    };
    const std::vector<Case> cases{
        {"flag false", [this] {
             service.on("*", kAnsweringStartPath, testsupport::Reply::json(Json{{"flag", false}, {"msg", "试卷已关闭"}}));
         }, true},
        {"time-out", [this] {
             core().setTimeoutInterval(0.5);
             service.on("*", kAnsweringStartPath, testsupport::Reply::json(Json{{"flag", true}}).after(3));
         }, true},
        {"bad JSON", [this] {
             service.on("*", kAnsweringStartPath, testsupport::Reply::text("{flag: tr", "application/json"));
         }, true},
        {"no network", [] { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts afresh, with a new navigation, an empty request log and the usual
        // reachability and time-out. This has to come before breakIt, or it would undo the fault
        // just set.
        kit::testing::resetKit();
        navigation_.reset();
        service.clearLog();
        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        c.breakIt();
        auto& screen = open(false);
        if (c.sends) {
            EXPECT_TRUE(service.waitForRequests(kAnsweringStartPath, 1, 10));
        }
        waitForStart();
        kit::testing::settle();
        EXPECT_EQ(screen.questionCount(), 0);
        EXPECT_EQ(screen.tableView()->numberOfRows(0), 0);
        EXPECT_EQ(progressText(), "进度 0/0");
        EXPECT_FALSE(screen.examTimer());
        EXPECT_THAT(messages(), Not(Contains("提交失败")));
        EXPECT_THAT(messages(), Not(Contains("请选择答案")));
        EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the screen stays";
    }
}

TEST_F(AnsweringTest, WithoutAPaperNothingIsSentAndTheStartFails)
{
    serve(answeringPaper(2));
    auto& screen = open(false, foundation::Value());
    waitForStart();
    kit::testing::settle();
    EXPECT_THAT(service.requests(kAnsweringStartPath), IsEmpty());
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(screen.activityIndicatorView()->isAnimating());
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(AnsweringTest, AFailedSubmissionKeepsEveryAnswerAndTheRetrySendsTheSameOnes)
{
    // As for the failed start, with ownMessage added: whether the screen itself says "提交失败". In
    // this table that holds for the answer that parses but has no flag; the other faults must
    // leave the message out.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        bool sends;
        bool ownMessage;
    };
    const std::vector<Case> cases{
        {"flag false", [this] { acceptSubmissions(Json{{"flag", false}, {"msg", "不行"}}); }, true, false},
        {"no flag", [this] { acceptSubmissions(Json{{"result", 1}}); }, true, true},
        {"bad JSON", [this] {
             service.on("*", kAnsweringSubmitPath, testsupport::Reply::text("{flag: tr", "application/json"));
         }, true, false},
        {"time-out", [this] {
             core().setTimeoutInterval(0.5);
             service.on("*", kAnsweringSubmitPath, testsupport::Reply::json(Json{{"flag", true}}).after(3));
         }, true, false},
        {"server error", [this] { service.on("*", kAnsweringSubmitPath, testsupport::Reply::withStatus(500)); }, true,
            false},
        {"no network", [] { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::testing::resetKit();
        navigation_.reset();
        service.clearLog();
        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        serve(answeringPaper(3));
        auto& screen = open();
        // The fault comes after open(), since the start needs a working service and network to
        // bring the three questions.
        c.breakIt();
        chooseAndStep(0);
        chooseAndStep(1);
        choose(2);
        tapButton("提交");
        if (c.sends)
            waitForSubmission();
        else
            ASSERT_TRUE(runUntil([&] { return !screen.isSubmitting(); }, 10));
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);

        EXPECT_FALSE(resultScreen());
        EXPECT_EQ(navigation_->viewControllers().back(), screen_);
        EXPECT_EQ(screen.examAnswerInfos().size(), 3u);
        EXPECT_EQ(screen.currentPageIndex(), 2);
        EXPECT_THAT(messages(), Not(Contains("正在提交答案...")));
        if (c.ownMessage) {
            EXPECT_THAT(messages(), Contains("提交失败"));
        } else {
            EXPECT_THAT(messages(), Not(Contains("提交失败")));
        }

        // An overlay left by the failure would take the tap meant for the button below it.
        for (kit::ProgressHUD* hud : kit::testing::overlays())
            hud->hide(false);
        kit::testing::settle();
        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        acceptSubmissions();
        // Holds one body after a fault that reached the service and none without a network. The
        // retry must add exactly one, hence first.size() + 1.
        const auto first = submissionBodies();
        tapButton("提交");
        waitForSubmission(first.size() + 1);
        const auto bodies = submissionBodies();
        ASSERT_EQ(bodies.size(), first.size() + 1);
        EXPECT_EQ(bodies.back()["examQuestionParams"].size(), 3u);
        if (!first.empty()) {
            // Whole bodies are compared, usedTime included. They can be equal because the clock
            // stands after the last choice, however long the failure took.
            EXPECT_EQ(bodies.back(), first.front()) << "the same answers, once each";
        }
        advance(kit::ViewController::kTransitionDuration);
        EXPECT_TRUE(resultScreen());
    }
}

TEST_F(AnsweringTest, AScreenGoneBeforeItsAnswerIsNotCalledBack)
{
    testsupport::AnswerGate started;
    service.on("*", kAnsweringStartPath, started.hold(testsupport::Reply::json(Json{{"flag", true}, {"result", answeringPaper(2)}})));
    open(false);
    // The request must be under way before the screen goes, or there would be no late answer to
    // test.
    ASSERT_TRUE(service.waitForRequests(kAnsweringStartPath, 1, 10));
    // Watches the screen without keeping it alive. The navigation and the fixture hold the
    // references that are dropped next.
    std::weak_ptr<LumoAssessmentDetailViewController> weak = screen_;
    navigation_->popViewController(false);
    screen_.reset();
    // The cancelled load lets its screen go on the main loop.
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
    // The held answer is released once the screen is destroyed, so a callback still bound to it
    // would run now.
    started.open();
    kit::testing::settle();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);

    // A submission whose screen went is not followed by the result screen.
    serve(answeringPaper(1));
    testsupport::AnswerGate submitted;
    service.on("*", kAnsweringSubmitPath, submitted.hold(testsupport::Reply::json(Json{{"flag", true}})));
    // Pushes a new screen on the navigation of the first half, where the root is left. A result
    // screen opened by the late answer would make the final count 2 instead of 1.
    open();
    choose(0);
    tapButton("提交");
    ASSERT_TRUE(service.waitForRequests(kAnsweringSubmitPath, 1, 10));
    weak = screen_;
    for (kit::ProgressHUD* hud : kit::testing::overlays())
        hud->hide(false);
    navigation_->popViewController(false);
    screen_.reset();
    // The cancelled load lets its screen go on the main loop.
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
    submitted.open();
    kit::testing::settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// --- Picture --------------------------------------------------------------------------------------

TEST_F(AnsweringTest, PictureOfAQuestion)
{
    // Written out rather than made by answeringQuestion, whose short texts would not show how long
    // options are laid out.
    const Json question{{"id", 401}, {"questionTypeId", 1},
        {"content", "在团队中遇到意见分歧时，您通常会如何处理？"},
        {"examQuestionOptionVos",
            Json::array({Json{{"id", 4011}, {"content", "坚持自己的观点，直到说服其他成员"}},
                Json{{"id", 4012}, {"content", "先倾听各方意见，再寻找大家都能接受的方案"}},
                Json{{"id", 4013}, {"content", "交由团队负责人决定"}},
                Json{{"id", 4014}, {"content", "暂时搁置分歧，先推进其他工作，等合适的时机再讨论"}}})}};
    // Places the question third of five, so it is neither first nor last and has a navigation row.
    serve(Json::array({answeringEntry(answeringQuestion(101)), answeringEntry(answeringQuestion(102)),
        answeringEntry(question), answeringEntry(answeringQuestion(103)), answeringEntry(answeringQuestion(104))}));
    auto& screen = open();
    chooseAndStep(0);
    chooseAndStep(2);
    choose(1);
    EXPECT_EQ(progressText(), "进度 4/5");
    // Goes back while the pause after the choice still runs. The progress had moved on to 4 and
    // returns to 3 with the choice kept, so the picture shows a question already answered.
    tapButton("上一题");
    ASSERT_EQ(shownQuestionId(), 401);
    EXPECT_EQ(progressText(), "进度 3/5");
    EXPECT_TRUE(shownCell()->selectView()->btnArray()[1]->isSelected());
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 2);
    keepSnapshot("assessment-question.png");
}

} // namespace
