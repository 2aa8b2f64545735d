// An exam answered and submitted while the service fails in every way: the screen stays on the
// last page with its answers kept in the answer table, the clock goes on, one message shows and
// no spinner, and submitting again sends the same answers and opens the result.
#include "tests/exam/AnswerScreenTest.h"
#include "tests/hardening/network/FaultTest.h"

namespace {

using answertest::kSubmitPath;
using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

const Reply& examSubmissionAccepted()
{
    static const Reply reply = Reply::json(Json{{"flag", true}, {"result", Json::object()}});
    return reply;
}

class ExamFaultTest : public faulttest::FaultTestOver<answertest::AnswerScreenTest>,
                      public ::testing::WithParamInterface<ServiceFault> { };

TEST_P(ExamFaultTest, KeepsEveryAnswerAndTheRetrySubmitsTheSameOnes)
{
    const ServiceFault fault = GetParam();
    serve(answertest::paperOfChoices(3));
    open(paper(ExamInfo::kExam, 600));
    playFault(fault, "*", kSubmitPath, examSubmissionAccepted());
    answerAllAndSubmit();
    kit::testing::pressAlertButton("确定");
    waitForSubmission();

    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    if (testsupport::arrivesWhole(fault)) {
        EXPECT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
        return;
    }
    EXPECT_FALSE(screen().isSubmitted());
    EXPECT_EQ(navigation_->viewControllers().back(), screen_) << "the screen stays";
    EXPECT_TRUE(hasStoredAnswer(201));
    EXPECT_TRUE(hasStoredAnswer(203));
    EXPECT_TRUE(screen().timer()->isValid()) << "the clock goes on";

    // The toasts are closed at once, so the clock stands and the retry carries the same times.
    for (kit::ProgressHUD* hud : kit::testing::overlays())
        hud->hide(false);
    kit::testing::settle();
    takeFaultBack("*", kSubmitPath, examSubmissionAccepted());
    const auto first = submissionBodies();
    next();
    kit::testing::pressAlertButton("确定");
    waitForSubmission(first.size() + 1);
    const auto bodies = submissionBodies();
    ASSERT_EQ(bodies.size(), first.size() + 1);
    EXPECT_EQ(bodies.back()["examQuestionParams"].size(), 3u);
    if (!first.empty()) {
        EXPECT_EQ(bodies.back(), first.front()) << "the same answers, once each";
    }
    EXPECT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ExamFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()), faulttest::faultName);

} // namespace
