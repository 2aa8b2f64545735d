// The answering screen's clock on the virtual clock: the countdown, time-up once for exams and
// practice (also after time in the background, while the page is dragged, and over an open
// confirmation or leave alert), the page on show submitted once, the time-up alert back after a
// failed submission, giving up a practice, and papers without a clock.
#include "tests/exam/AnswerScreenTest.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::IsEmpty;

namespace answertest {
namespace {

// Adds a view of the open alerts to the answering screen's fixture, since most checks here ask
// which alert is up after a span of virtual time.
class AnswerClock : public AnswerScreenTest {
protected:
    // Returns the tags of all visible alerts, not just the top one. Matching a single tag
    // therefore also proves that no other alert is left beneath it.
    std::vector<int> alertTags() const
    {
        std::vector<int> tags;
        for (const auto& shown : kit::AlertController::visibleAlerts())
            tags.push_back(shown->tag());
        return tags;
    }
};

TEST_F(AnswerClock, AnExamCountsDownAndTimesUpOnce)
{
    serve(paperOfChoices(2));
    open(paper(ExamInfo::kExam, 65));
    ASSERT_TRUE(screen().timeLabel());
    EXPECT_EQ(screen().timeLabel()->text(), "01:05");
    advance(5);
    EXPECT_EQ(screen().timeLabel()->text(), "01:00");
    EXPECT_EQ(screen().usedSeconds(), 5);
    // 5 + 59 = 64 of the 65 seconds are gone, so nothing may show yet; the next second is the one
    // that ends the exam.
    advance(59);
    EXPECT_THAT(alertTags(), IsEmpty());
    advance(1);
    EXPECT_EQ(screen().timeLabel()->text(), "00:00");
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kExamTimeUpTag));
    EXPECT_EQ(alert()->message(), "时间到啦，看看你的得分吧");
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitle(0), "确定");
    // Half a minute past the end must add no second alert. The timer is stopped and the label
    // stays where it was.
    advance(30);
    EXPECT_EQ(alertTags().size(), 1u) << "time-up comes once";
    EXPECT_FALSE(screen().timer()->isValid());
    EXPECT_EQ(screen().timeLabel()->text(), "00:00") << "never negative";
}

TEST_F(AnswerClock, APracticeAsksToSubmitOrStartOver)
{
    serve(paperOfChoices(2));
    open(paper(ExamInfo::kPractice, 10));
    EXPECT_FALSE(screen().timeLabel()) << "no countdown for practice";
    // The clock runs for a practice as well, although no label shows it.
    advance(10);
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kPracticeTimeUpTag));
    EXPECT_EQ(alert()->message(), "练习时间已结束，确认最终提交？");
    EXPECT_EQ(alert()->buttonTitle(0), "确定提交");
    EXPECT_EQ(alert()->buttonTitle(1), "重新练习");
    advance(20);
    EXPECT_EQ(alertTags().size(), 1u);
}

TEST_F(AnswerClock, TimeInTheBackgroundCounts)
{
    for (const unsigned long type : {ExamInfo::kExam, ExamInfo::kPractice}) {
        SCOPED_TRACE(type);
        // The alert and screen of the exam pass must be gone, or they would be counted in the
        // practice pass.
        resetKit();
        navigation_.reset();
        serve(paperOfChoices(2));
        open(paper(type, 30));
        // Twice the paper's time passes while no timer fires.
        foundation::Clock::advanceTo(foundation::Clock::monotonic() + 60);
        EXPECT_EQ(screen().usedSeconds(), 60);
        advance(1);
        EXPECT_EQ(alertTags().size(), 1u) << "once, at the first tick";
        advance(5);
        EXPECT_EQ(alertTags().size(), 1u);
    }
}

TEST_F(AnswerClock, TimeUpComesWhileThePageIsDragged)
{
    serve(paperOfChoices(2));
    open(paper(ExamInfo::kExam, 5));
    // While tracking, a timer meant only for the loop's default mode would not fire, and time-up
    // would wait for the finger to lift.
    foundation::RunLoop::main().beginTracking();
    advance(6);
    foundation::RunLoop::main().endTracking();
    EXPECT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kExamTimeUpTag));
}

TEST_F(AnswerClock, TimeUpReplacesTheLeaveAlert)
{
    serve(paperOfChoices(2));
    acceptSubmissions();
    open(paper(ExamInfo::kExam, 5));
    screen().clickBackBarButtonItem(*std::make_shared<kit::Button>());
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kLeaveTag));
    // The leave alert stays open as the time runs out. It must be taken down, not covered, so one
    // tag remains afterwards.
    advance(5);
    settle();
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kExamTimeUpTag));
    pressAlertButton("确定");
    waitForSubmission();
    const auto body = service.last(kSubmitPath).json();
    ASSERT_EQ(body["examQuestionParams"].size(), 1u) << "the page on show as it stands";
    // Nothing was chosen, yet the page is sent, with an empty list of options.
    EXPECT_EQ(body["examQuestionParams"][0]["optionIds"], Json::array());
}

TEST_F(AnswerClock, TimeUpOverTheConfirmationSendsTheLastPageOnce)
{
    serve(paperOfChoices(2));
    acceptSubmissions();
    open(paper(ExamInfo::kExam, 5));
    choose(0);
    next();
    choose(1);
    // On the last of the two pages, going on asks for confirmation, and both answers are already
    // given.
    next();
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kConfirmTag));
    advance(5);
    settle();
    ASSERT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kExamTimeUpTag));
    pressAlertButton("确定");
    waitForSubmission();
    const auto list = service.last(kSubmitPath).json()["examQuestionParams"];
    // Two entries and not three: time-up must not add the last page a second time.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["probId"], "201");
    EXPECT_EQ(list[1]["probId"], "202");
}

TEST_F(AnswerClock, AFailedTimeUpSubmissionBringsTheAlertBack)
{
    serve(paperOfChoices(3));
    // Every submission fails until acceptSubmissions() replaces this reply.
    service.on("*", kSubmitPath, testsupport::Reply::withStatus(500));
    open(paper(ExamInfo::kExam, 5));
    choose(0);
    next();
    choose(0); // page 1 on show, not committed
    advance(5);
    pressAlertButton("确定");
    waitForSubmission();
    EXPECT_THAT(alertTags(), ::testing::ElementsAre(ExamAnswerViewController::kExamTimeUpTag));
    // Two pages were sent but only page 0 counts as committed again. The choice on page 1 survives
    // in the store, under 202.
    EXPECT_EQ(screen().examAnswerInfos().size(), 1u) << "the time-up commit is withdrawn";
    EXPECT_TRUE(hasStoredAnswer(202));
    const auto first = service.last(kSubmitPath).json();
    EXPECT_EQ(first["examQuestionParams"].size(), 2u);

    advance(30);
    EXPECT_EQ(alertTags().size(), 1u);
    acceptSubmissions();
    pressAlertButton("确定");
    // The failed attempt counts too, so the retry is the second submission.
    waitForSubmission(2);
    // Had the first commit not been withdrawn, page 1 would now be listed twice.
    EXPECT_EQ(service.last(kSubmitPath).json(), first) << "the same pages, each once";
    EXPECT_TRUE(screen().isSubmitted());
}

TEST_F(AnswerClock, GivingUpAPracticeLeavesOneScreenAndSubmitsNothing)
{
    serve(paperOfChoices(2));
    acceptSubmissions();
    navigation_ = present(std::make_shared<kit::ViewController>());
    // With this extra screen the stack is three high once the paper is open. Giving up must leave
    // two, so it goes back one screen and not to the root.
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    open(paper(ExamInfo::kPractice, 5));
    choose(0);
    next();
    advance(5);
    pressAlertButton("重新练习");
    advance(1);
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_FALSE(screen().isAnswerVC);
    EXPECT_EQ(service.count(kSubmitPath), 0u);
    // Giving up the practice does not erase the stored choice.
    EXPECT_TRUE(hasStoredAnswer(201));
}

TEST_F(AnswerClock, SurveysAndPapersWithoutTimeHaveNoTimeUp)
{
    struct Case {
        unsigned long type;
        long long totalTime;
    };
    // Surveys, votes and assessments have 3 seconds here and are kept open for 10, so it is their
    // type that rules out time-up. For exams and practice a total of 0 does.
    for (const Case& c : {Case{ExamInfo::kSurvey, 3}, Case{ExamInfo::kVote, 3}, Case{ExamInfo::kAssessment, 3},
             Case{ExamInfo::kExam, 0}, Case{ExamInfo::kPractice, 0}}) {
        SCOPED_TRACE(c.type);
        resetKit();
        navigation_.reset();
        // Forgets the submission of the case before, which would otherwise satisfy the wait at the
        // end of this one.
        service.clearLog();
        serve(paperOfChoices(1));
        acceptSubmissions();
        open(paper(c.type, c.totalTime));
        EXPECT_FALSE(screen().timeLabel());
        advance(10);
        EXPECT_THAT(alertTags(), IsEmpty());
        choose(0);
        // The paper has one page, so this already leads to the confirmation.
        next();
        pressAlertButton("确定");
        waitForSubmission();
        EXPECT_TRUE(screen().isSubmitted()) << "answering goes on without a clock";
    }
}

} // namespace
} // namespace answertest
