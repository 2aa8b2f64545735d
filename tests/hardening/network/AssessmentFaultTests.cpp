// An assessment answered and submitted while the service fails in every way: the screen stays
// on the last question with every choice kept, one message shows and no spinner, and submitting
// again sends the same answers and opens the result.
#include "tests/hardening/disk/DiskFault.h"
#include "tests/hardening/network/FaultTest.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "exam/results/ExamResultViewController.h"

#include "app/session/LoginResultInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

// Drives the assessment screen through taps against a fake service, once for each service fault
// and once for each disk fault. The shared fixture answers the list and start requests, opens the
// screen on a three-question paper, and supplies the steps for choosing, submitting and waiting.
// The tests must open the screen before choosing, and wait for a submission to end before reading
// the screen or the recorded bodies. The fake service's request log is the evidence of what was
// sent, and the navigation stack shows whether the result opened.
constexpr const char* kAssessmentStartPath = "/exam/startNewExam";
constexpr const char* kAssessmentSubmitPath = "/exam/submitExamWithQuestions";
constexpr const char* kAssessmentListPath = "/cpCpq/queryCpCpqList";
constexpr long long kAssessmentResultId = 7001;

// Every id derives from the question's number, so none repeats within its kind. For i = 2 the
// question is 102, its options are 1021 to 1023 and its row is 5102. All rows share one group and
// one exam result.
Json assessmentPaper(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        const long long id = 100 + i;
        Json options = Json::array();
        for (int o = 1; o <= 3; ++o)
            options.push_back(Json{{"id", id * 10 + o}, {"content", "选项" + std::to_string(o)}});
        const Json question{{"id", id}, {"questionTypeId", 1}, {"content", "题目" + std::to_string(id)},
            {"examQuestionOptionVos", options}};
        list.push_back(Json{{"id", id + 5000}, {"probId", id}, {"groupId", 900}, {"examResultId", kAssessmentResultId},
            {"examQuestionVo", question}});
    }
    return list;
}

// The reply is built once and returned by reference, so the faulted round and the retry are given
// the same accepted answer.
const Reply& assessmentSubmissionAccepted()
{
    static const Reply reply = Reply::json(Json{{"flag", true}, {"result", Json::object()}});
    return reply;
}

class AssessmentRoadTest : public faulttest::FaultTest {
protected:
    void SetUp() override
    {
        faulttest::FaultTest::SetUp();
        // The user and the organisation are in place before a test opens the screen.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        service.on("*", kAssessmentListPath, Reply::json(Json{{"flag", true}, {"result", Json::array()}}));
        service.on("*", kAssessmentStartPath, Reply::json(Json{{"flag", true}, {"result", assessmentPaper(3)}}));
    }

    void TearDown() override
    {
        // The screen and its navigation are released while the base fixture is still up; its own
        // TearDown comes last.
        screen_.reset();
        navigation_.reset();
        faulttest::FaultTest::TearDown();
    }

    // Pushes the screen over a blank root without animation, then waits up to 10 seconds for the
    // questions, since they come from the start request.
    void open()
    {
        navigation_ = present(std::make_shared<kit::ViewController>());
        screen_ = std::make_shared<LumoAssessmentDetailViewController>();
        screen_->pageId = foundation::Value(31);
        screen_->examId = foundation::Value(531);
        navigation_->pushViewController(screen_, false);
        kit::testing::settle();
        ASSERT_TRUE(runUntil([&] { return screen_->questionCount() > 0; }, 10)) << "no questions";
        kit::testing::settle();
    }

    // Taps an option of the question now showing, which is always read from the first cell.
    // Choosing moves the screen on only after kStepDelay, so the clock is advanced by that much;
    // pass false for step on the last question, where no next one is to be awaited.
    void choose(std::size_t option, bool step = true)
    {
        auto* cell = dynamic_cast<LumoAssessmentDetailCell*>(screen_->tableView()->cellForRow({0, 0}).get());
        ASSERT_TRUE(cell);
        const auto& buttons = cell->selectView()->btnArray();
        ASSERT_LT(option, buttons.size());
        ASSERT_TRUE(kit::testing::tap(*buttons[option]));
        kit::testing::settle();
        if (!step)
            return;
        advance(LumoAssessmentDetailViewController::kStepDelay);
        kit::testing::settle();
    }

    void submit()
    {
        for (auto* button : kit::testing::findAllOf<kit::Button>(screen_->tableView().get()))
            if (button->titleForState(kit::ControlStates::Normal) == "提交") {
                ASSERT_TRUE(kit::testing::tap(*button));
                kit::testing::settle();
                return;
            }
        FAIL() << "no submit button";
    }

    // The count is the total recorded on the submit path, earlier attempts included, not the
    // number of new ones. After the request arrives, the screen must also stop submitting, and the
    // clock then passes the HUD's fade so that a fading HUD is not taken for one that stays.
    void waitForSubmission(std::size_t count)
    {
        EXPECT_TRUE(service.waitForRequests(kAssessmentSubmitPath, count, 10));
        EXPECT_TRUE(runUntil([&] { return !screen_->isSubmitting(); }, 15)) << "the submission stays";
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);
    }

    std::vector<Json> submissionBodies() const
    {
        std::vector<Json> bodies;
        for (const auto& request : service.requests(kAssessmentSubmitPath))
            bodies.push_back(request.json());
        return bodies;
    }

    // Looks only at the top of the navigation stack, so it turns true once the result controller
    // has been put there.
    bool resultShows() const
    {
        return dynamic_cast<ExamResultViewController*>(navigation_->viewControllers().back().get()) != nullptr;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<LumoAssessmentDetailViewController> screen_;
};

class AssessmentFaultTest : public AssessmentRoadTest, public ::testing::WithParamInterface<ServiceFault> {};

TEST_P(AssessmentFaultTest, KeepsEveryChoiceAndTheRetrySubmitsTheSameOnes)
{
    const ServiceFault fault = GetParam();
    open();
    // The fault is set on the submit path alone, after the paper has loaded, so the questions
    // arrive normally.
    playFault(fault, "*", kAssessmentSubmitPath, assessmentSubmissionAccepted());
    choose(0);
    choose(1);
    choose(2, false);
    submit();
    waitForSubmission(1);

    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    // Some faults still deliver the whole answer. The submission then counts as accepted, the
    // result opens, and there is nothing to retry.
    if (testsupport::arrivesWhole(fault)) {
        advance(kit::ViewController::kTransitionDuration);
        EXPECT_TRUE(resultShows());
        return;
    }
    EXPECT_FALSE(resultShows());
    EXPECT_EQ(navigation_->viewControllers().back(), screen_) << "the screen stays";
    EXPECT_EQ(screen_->examAnswerInfos().size(), 3u) << "every choice kept";
    // The index counts from zero, so 2 is the third and last question.
    EXPECT_EQ(screen_->currentPageIndex(), 2);

    letMessagesGo();
    takeFaultBack("*", kAssessmentSubmitPath, assessmentSubmissionAccepted());
    // Taken before the retry, to compare bodies and to set the count to wait for: with one body
    // recorded, the wait is for two. Exactly one more may follow, so a retry that sends twice
    // fails.
    const auto first = submissionBodies();
    submit();
    waitForSubmission(first.size() + 1);
    const auto bodies = submissionBodies();
    ASSERT_EQ(bodies.size(), first.size() + 1);
    EXPECT_EQ(bodies.back()["examQuestionParams"].size(), 3u);
    // The log may hold no body from the faulted round, and then there is nothing to compare with.
    if (!first.empty()) {
        EXPECT_EQ(bodies.back(), first.front()) << "the same answers, once each";
    }
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_TRUE(resultShows());
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, AssessmentFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()),
    faulttest::faultName);

// A disk that is full or cannot be written: an assessment keeps its choices in memory only, so it
// is answered and submitted as on a sound disk, without a message.
class AssessmentDiskFaultTest : public AssessmentRoadTest, public ::testing::WithParamInterface<disktest::Fault> {};

TEST_P(AssessmentDiskFaultTest, IsAnsweredAndSubmitted)
{
    // Put in place before the screen opens, so loading, choosing and submitting all run on the
    // faulty disk; it lasts until the test ends.
    disktest::DiskFault disk(home(), GetParam().error);
    service.on("*", kAssessmentSubmitPath, assessmentSubmissionAccepted());
    open();
    choose(0);
    choose(1);
    choose(2, false);
    submit();
    waitForSubmission(1);
    ASSERT_EQ(submissionBodies().size(), 1u);
    EXPECT_EQ(submissionBodies().front()["examQuestionParams"].size(), 3u);
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_TRUE(resultShows());
    expectClearEnd(false);
    // An empty set means no message was shown, even where writes were refused; their number is
    // only recorded, not checked.
    EXPECT_EQ(shownTexts(), std::set<std::string>{});
    RecordProperty("refused writes", disk.refused());
}

INSTANTIATE_TEST_SUITE_P(Disks, AssessmentDiskFaultTest, ::testing::ValuesIn(disktest::kFaults), disktest::faultName);

} // namespace
