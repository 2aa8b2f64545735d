// Scoring and submission of the answering screen against the fake service: the submission's
// address and body for one question of each type, the local result, the report by origin with
// its notification, the result screen's record, the table dropped only after an accepted
// submission, every kind of failed submission retried with the same body, and a failed report
// retried alone.
#include "tests/exam/AnswerScreenTest.h"

#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "media/players/LumoCourseControlView.h"

#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace answertest {
namespace {

// Addresses of the report that follows an accepted paper; the paper itself goes to kSubmitPath.
// The origin selects one: 0, 3 and 4 use the activity address, 1 the task address and 2 the class
// address.
constexpr const char* kSubmissionActivityPath = "/activityManage/finishActivity";
constexpr const char* kSubmissionTaskPath = "/task/finishTaskItem";
constexpr const char* kSubmissionClassPath = "/classes/writeUserCourseHistory";

// A test first calls openedFrom, then sets up the service's replies, then opens the screen, which
// receives the prepared origin records through configure. Submission has two steps: the paper goes
// out after the confirmation, and once it is accepted the report for the origin follows, with the
// result screen after that.
class AnswerSubmission : public AnswerScreenTest {
protected:
    void configure(ExamAnswerViewController& screen) override
    {
        screen.activityCompleteInfo = complete_;
        screen.activityManaInfo = item_;
    }

    // Origin and activity item of the next opened screen.
    void openedFrom(unsigned long long origin, bool withItem = true)
    {
        // New records for every call, so a screen opened earlier in a loop does not share the
        // values of the next one.
        complete_ = std::make_shared<LumoActivityCompleteInfo>();
        complete_->interfaceTargetype = origin;
        // Every id is a different number, so a value found in a request tells which field it came
        // from: 77 is sent as enterObjId, 61 as taskItemId, 62 as courseItemId, 63 as instId and
        // 41 as activityId.
        complete_->activityId_NotResult = foundation::Number(77);
        complete_->taskItemId = foundation::Number(61);
        complete_->courseItemId = foundation::Number(62);
        complete_->resourceId = foundation::Number(63);
        // Drops the item of an earlier call, otherwise withItem = false would still hand over the
        // old one.
        item_.reset();
        if (withItem) {
            item_ = std::make_shared<LumoActivityManagerItemInfo>();
            item_->activityId = foundation::Number(41);
        }
    }

    // Answers every page, waiting two seconds on each, and confirms.
    void answerEachTypeAndConfirm()
    {
        const std::size_t count = screen().questionViews().size();
        for (std::size_t i = 0; i < count; ++i) {
            answerRight();
            // The clock is moved before the page is committed, and usedTime counts from the start
            // of the paper, so six pages carry 2, 4, 6, 8, 10 and 12.
            advance(2);
            next();
        }
        // The step past the last page asks for confirmation instead of sending at once.
        ASSERT_TRUE(alert());
        pressAlertButton("确定");
    }

    // Notifications of the reports, by name.
    std::vector<foundation::Notification> observed;
    void observeReports()
    {
        // Listens to all the report notifications, so finding exactly one also shows that none of
        // the others was posted. Call it once per test: a second call would record each
        // notification twice.
        for (const char* name : {NotificationCourseDetailsRefresh, NotificationCourseActivityRefresh,
                 NotificationRefreshTaskDetailState, NotificationRefreshManageClassDetail})
            foundation::NotificationCenter::defaultCenter().addObserver(
                name, [this](const foundation::Notification& n) { observed.push_back(n); });
    }

    std::shared_ptr<LumoActivityCompleteInfo> complete_;
    std::shared_ptr<LumoActivityManagerItemInfo> item_;
};

// The expected entry of one question. The question id travels as text, the other numbers as
// numbers, and both option lists are the same for an untouched answer.
Json submissionGolden(long long probId, long long usedTime, int type, const std::string& probResult, Json optionIds)
{
    return Json{{"examResultId", kResultId}, {"usedTime", usedTime}, {"probId", std::to_string(probId)},
        {"groupId", 900}, {"probResult", probResult}, {"questionTypeId", type}, {"optionIds", optionIds},
        {"optionResults", optionIds}};
}

// Covers the whole path with one page of each type: choices send option ids, type 4 its text, type
// 5 nothing, and type 6 its blanks joined by @lu$mo@.
TEST_F(AnswerSubmission, OneQuestionOfEachTypeGoesOutInPageOrder)
{
    openedFrom(LumoActivityCodes::kOriginActivity);
    serve(paperOfEachType());
    acceptSubmissions();
    service.on("*", kSubmissionActivityPath, testsupport::Reply::json(Json{{"flag", true}}));
    open(paper(ExamInfo::kExam, 600), 4);
    answerEachTypeAndConfirm();
    waitForSubmission();

    const auto request = service.last(kSubmitPath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.param("examResultId"), "5501");
    EXPECT_EQ(request.param("operType"), "1");
    // The entries form an array, so the comparison also fixes the page order. The third argument
    // is not used per page but the running time: 2 up to 12.
    const Json expected{{"examQuestionParams",
        Json::array({submissionGolden(101, 2, 1, "", Json::array({11})), submissionGolden(102, 4, 2, "", Json::array({21, 23})),
            submissionGolden(103, 6, 3, "", Json::array({31})), submissionGolden(104, 8, 4, "我的回答", Json::array()),
            submissionGolden(105, 10, 5, "", Json::array()), submissionGolden(106, 12, 6, "ab@lu$mo@c", Json::array())})}};
    EXPECT_EQ(request.json(), expected) << request.json().dump();

    // 2 + 3 + 1 + 1 of 10 right on a paper of 100.
    EXPECT_EQ(screen().localTotalScore(), 70);
    // The result screen comes only after the report has been answered, hence the wait instead of a
    // direct check.
    ASSERT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
    const auto& record = resultScreen()->context.examResultInfo;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score.integerValue(), 70);
    // Six pages of two seconds each; the time of the whole paper equals that of the last entry.
    EXPECT_EQ(record->usedTime.integerValue(), 12);
    EXPECT_TRUE(record->isPassed);
    EXPECT_EQ(record->id.integerValue(), kResultId);
    EXPECT_EQ(resultScreen()->context.lumoExamBackTypeTag, 4u);
    EXPECT_FALSE(hasStoredAnswer(101)) << "the table goes after an accepted submission";
    EXPECT_FALSE(hasStoredAnswer(106));
}

// The origin chooses the address, while the tag chooses enterObjType and can also change the
// notification. The first case and the advert share origin 0 and differ only in their tags, 3 and
// 7: one sends KC and refreshes the course details, the other sends GG and notifies nobody.
TEST_F(AnswerSubmission, ReportsByOriginAndTheirNotifications)
{
    struct Case {
        const char* name;
        unsigned long long origin;
        unsigned long tag;
        const char* path;
        std::vector<std::string> bodyOrQuery;
        // Null means that no notification may be posted.
        const char* notification;
        Json userInfo;
    };
    const std::vector<Case> cases{
        {"activity from course details", 0, 3, kSubmissionActivityPath,
            {"activityId=41", "enterObjType=KC", "actResultId=5501", "enterObjId=77", "actResultFlag=1"},
            NotificationCourseDetailsRefresh, Json()},
        {"activity list", 3, 4, kSubmissionActivityPath, {"enterObjType=ACTLIST"}, NotificationCourseActivityRefresh,
            Json{{"activityId", 41}}},
        {"banner", 4, 5, kSubmissionActivityPath, {"enterObjType=BANNER"}, NotificationCourseActivityRefresh,
            Json{{"activityId", 41}}},
        {"advert", 0, 7, kSubmissionActivityPath, {"enterObjType=GG"}, nullptr, Json()},
        {"task item", 1, 1, kSubmissionTaskPath, {"taskItemId=61", "userId=7"}, NotificationRefreshTaskDetailState,
            Json{{"taskItemId", 61}}},
        {"training class", 2, 2, kSubmissionClassPath, {"courseItemId=62", "instId=63", "state=2"},
            NotificationRefreshManageClassDetail, Json()},
    };
    // Once, ahead of the loop, as the observers stay registered from case to case.
    observeReports();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old screen, the request log and the recorded notifications all go before the next
        // case, so that the last request and the single notification belong to this case alone.
        resetKit();
        navigation_.reset();
        service.clearLog();
        observed.clear();
        openedFrom(c.origin);
        serve(paperOfChoices(2, 5));
        acceptSubmissions();
        service.on("*", c.path, testsupport::Reply::json(Json{{"flag", true}}));
        open(paper(ExamInfo::kExam), c.tag);
        answerAllAndSubmit();
        pressAlertButton("确定");
        waitForSubmission();
        ASSERT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
        const auto report = service.last(c.path);
        // The reports may carry their parameters in the body or in the query, so both are searched
        // as one text.
        const std::string sent = report.body + "&" + report.query;
        for (const auto& part : c.bodyOrQuery)
            EXPECT_THAT(sent, HasSubstr(part));
        if (c.notification) {
            // Stops here on a wrong count, because the next lines read the first element.
            ASSERT_EQ(observed.size(), 1u);
            EXPECT_EQ(observed[0].name, c.notification);
            EXPECT_EQ(observed[0].userInfo, c.userInfo);
        } else {
            EXPECT_THAT(observed, IsEmpty());
        }
    }
}

// Without an activity item there is no activity id to report, so the screen goes straight on to
// the result.
TEST_F(AnswerSubmission, AnActivityOriginWithoutActivitySkipsTheReport)
{
    openedFrom(LumoActivityCodes::kOriginActivity, false);
    serve(paperOfChoices(1));
    acceptSubmissions();
    open(paper(ExamInfo::kExam));
    answerAllAndSubmit();
    pressAlertButton("确定");
    waitForSubmission();
    EXPECT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
    // Counted after the result screen is up, by which time a report would already have been sent.
    EXPECT_EQ(service.count(kSubmissionActivityPath), 0u);
}

// Each case breaks the submission in its own way, checks that nothing is lost, repairs the
// connection and submits again. A failure has to leave the answers, the table and the clock in a
// state from which the same paper can be sent.
TEST_F(AnswerSubmission, EveryFailedSubmissionKeepsTheTableAndTheRetrySendsTheSameBody)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        // False when the attempt ends before any request leaves, so there is none to wait for.
        bool sends;
    };
    const std::vector<Case> cases{
        {"flag false", [this] { acceptSubmissions(Json{{"flag", false}, {"msg", "不行"}}); }, true},
        {"no flag", [this] { acceptSubmissions(Json{{"result", 1}}); }, true},
        {"bad JSON",
            [this] { service.on("*", kSubmitPath, testsupport::Reply::text("{flag: tr", "application/json")); },
            true},
        {"time-out",
            [this] {
                // The reply takes 3 seconds against a limit of 0.5, so the request runs out first.
                core().setTimeoutInterval(0.5);
                service.on("*", kSubmitPath, testsupport::Reply::json(Json{{"flag", true}}).after(3));
            },
            true},
        {"cut connection",
            [this] {
                // The body is padded well past the 10 bytes after which the connection breaks, so
                // the cut falls inside it.
                auto reply = testsupport::Reply::json(Json{{"flag", true}, {"result", std::string(200, 'x')}});
                reply.breakAfter = 10;
                service.on("*", kSubmitPath, reply);
            },
            true},
        {"no network", [] { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetKit();
        navigation_.reset();
        service.clearLog();
        // Reachability and the time-out are shared between screens, so what the previous case
        // changed is put back here.
        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        openedFrom(LumoActivityCodes::kOriginTask);
        serve(paperOfChoices(3));
        service.on("*", kSubmissionTaskPath, testsupport::Reply::json(Json{{"flag", true}}));
        open(paper(ExamInfo::kExam, 600));
        // Broken only after opening, since the paper has to load over a working connection first.
        c.breakIt();
        answerAllAndSubmit();
        pressAlertButton("确定");
        if (c.sends)
            waitForSubmission();
        else
            ASSERT_TRUE(runUntil([&] { return !screen().isSubmitting(); }, 10));
        settle();
        advance(kit::ProgressHUD::kFadeDuration);

        EXPECT_FALSE(screen().isSubmitted());
        // Three pages were committed and the last one is taken back, because the user is still on
        // it and will commit it again. Its row in the table stays, as the check for 203 shows.
        EXPECT_EQ(screen().examAnswerInfos().size(), 2u) << "only the last page's commit is withdrawn";
        EXPECT_TRUE(hasStoredAnswer(201));
        EXPECT_TRUE(hasStoredAnswer(203));
        // Still two controllers, so no result screen was pushed.
        EXPECT_EQ(navigation_->viewControllers().size(), 2u);
        EXPECT_EQ(screen().timer()->isValid(), true) << "the clock goes on";
        // This reply carries no message of its own, so the general text is shown.
        if (std::string(c.name) == "no flag") {
            EXPECT_THAT(messages(), ::testing::Contains("提交失败"));
        }

        net::Reachability::shared().useProbe();
        core().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        // The messages are closed at once (a toast covers the screen while it shows), so the
        // clock stands and the retry carries the same times.
        for (kit::ProgressHUD* hud : overlays())
            hud->hide(false);
        settle();
        acceptSubmissions();
        // Taken before the retry, so it holds the failed attempt, or nothing in the case without a
        // network.
        const auto first = submissionBodies();
        // Commits the last page again, which brings the entries from two back to three, and asks
        // for confirmation once more.
        next();
        pressAlertButton("确定");
        waitForSubmission(first.size() + 1);
        const auto bodies = submissionBodies();
        ASSERT_EQ(bodies.size(), first.size() + 1);
        // Equality covers usedTime as well, so it would fail if the clock had run between the
        // attempts or a page had been added twice.
        if (!first.empty()) {
            EXPECT_EQ(bodies.back(), first.front()) << "every page exactly once";
        }
        EXPECT_EQ(bodies.back()["examQuestionParams"].size(), 3u);
        EXPECT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
        EXPECT_FALSE(hasStoredAnswer(201));
    }
}

// The paper and its report can fail separately. Once the paper is accepted the screen counts as
// submitted, and a further press must repeat only the report.
TEST_F(AnswerSubmission, AfterAFailedReportSubmitSendsOnlyTheReport)
{
    for (const unsigned long long origin : {0ull, 1ull, 2ull}) {
        SCOPED_TRACE(origin);
        resetKit();
        navigation_.reset();
        service.clearLog();
        openedFrom(origin);
        const char* path = origin == 0 ? kSubmissionActivityPath : origin == 1 ? kSubmissionTaskPath : kSubmissionClassPath;
        serve(paperOfChoices(2));
        acceptSubmissions();
        // The paper is accepted, but the report gets an error.
        service.on("*", path, testsupport::Reply::withStatus(500));
        open(paper(ExamInfo::kExam, 600), 4);
        answerAllAndSubmit();
        pressAlertButton("确定");
        waitForSubmission();
        EXPECT_TRUE(service.waitForRequests(path, 1, 10));
        // Waits until the screen is idle again, as a press during a running submission is ignored.
        ASSERT_TRUE(runUntil([&] { return !screen().isSubmitting() && spinners() == 0; }, 10));
        settle();
        EXPECT_THAT(messages(), ::testing::Contains("提交失败"));
        EXPECT_TRUE(screen().isSubmitted());
        EXPECT_EQ(resultScreen(), nullptr);
        // Both pages stay, unlike after a failed paper, where the last one is withdrawn. The table
        // is already gone, because it depends on the paper and not on the report.
        EXPECT_EQ(screen().examAnswerInfos().size(), 2u) << "nothing withdrawn after the paper is in";
        EXPECT_FALSE(hasStoredAnswer(201));
        EXPECT_EQ(screen().nextButton()->currentTitle(), "提交");

        service.on("*", path, testsupport::Reply::json(Json{{"flag", true}}));
        // Gives the message time to disappear, since it covers the screen while it shows.
        advance(4);
        // No confirmation is pressed this time: the button leads directly to the report.
        next();
        // The count includes the failed report, so the retry is the second request.
        EXPECT_TRUE(service.waitForRequests(path, 2, 10));
        EXPECT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 10));
        EXPECT_EQ(service.count(kSubmitPath), 1u) << "the paper is not sent again";
    }
}

// Four questions make each right answer worth 25 points. The first option is right and the second
// wrong, so the score goes 25, 0 on going back, and stays 0 after the new answer.
TEST_F(AnswerSubmission, GoingBackOverARightPageTakesItsScoreBack)
{
    openedFrom(LumoActivityCodes::kOriginTask);
    serve(paperOfChoices(4, 1));
    open(paper(ExamInfo::kExam));
    choose(0);
    next();
    EXPECT_EQ(screen().localTotalScore(), 25);
    previous();
    EXPECT_EQ(screen().localTotalScore(), 0);
    choose(1);
    next();
    EXPECT_EQ(screen().localTotalScore(), 0) << "the new, wrong answer";
    // Going back withdraws the page's entry and the new commit adds one, so the list holds a
    // single entry with option 12 and not both answers.
    EXPECT_EQ(screen().examAnswerInfos().size(), 1u);
    EXPECT_EQ(screen().examAnswerInfos()[0]["optionIds"], Json::array({12}));
    auto stored = LumoExamContentAnswerInfo::clickAnswerParaNumber(foundation::Value(201), foundation::Value(kPaperId));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->optionIds);
    EXPECT_EQ(stored->optionIds->at(0).integerValue(), 12) << "one row, the later answer";
}

// A reply held back for 1.5 seconds leaves a window in which every other action is tried, and its
// failure then shows how the screen recovers.
TEST_F(AnswerSubmission, WhileASubmissionRunsNothingElseDoesAndItsTimeIsNotCounted)
{
    openedFrom(LumoActivityCodes::kOriginTask);
    serve(paperOfChoices(2));
    service.on("*", kSubmitPath, testsupport::Reply::withStatus(500).after(1.5));
    int audioStops = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCourseControlView::kStopNotification, [&audioStops](const foundation::Notification&) { ++audioStops; });
    open(paper(ExamInfo::kExam, 600));
    choose(0);
    next();
    choose(0);
    // The first page took no time, so the clock stands at 7 when the paper is sent.
    advance(7);
    next();
    pressAlertButton("确定");
    // The stop is posted on confirming, before any reply has come.
    EXPECT_EQ(audioStops, 1) << "every audio bar stops";
    ASSERT_TRUE(screen().isSubmitting());
    const long before = screen().usedSeconds();
    EXPECT_EQ(before, 7);

    advance(20);
    EXPECT_EQ(screen().usedSeconds(), before) << "paused while the submission runs";
    // The handlers are called directly rather than by touch, so their own check is tested and not
    // just an overlay that catches the touches. Unchecked, they could commit the page again, open
    // an alert or send a second paper.
    screen().clickNextButton(*screen().nextButton());
    screen().clickBackBarButtonItem(*std::make_shared<kit::Button>());
    screen().alertViewClickedButtonAtIndex(ExamAnswerViewController::kConfirmTag, 0);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(screen().examAnswerInfos().size(), 2u);

    waitForSubmission();
    EXPECT_EQ(service.count(kSubmitPath), 1u) << "one submission at a time";
    // The 20 seconds of waiting are not added afterwards either; counting goes on from 7, which
    // makes 10 after three more seconds.
    EXPECT_EQ(screen().usedSeconds(), before);
    advance(3);
    EXPECT_EQ(screen().usedSeconds(), before + 3) << "the clock resumes after the failure";
}

} // namespace
} // namespace answertest
