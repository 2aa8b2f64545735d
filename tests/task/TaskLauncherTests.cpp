// The task item launcher against the fake service: the screen each object type opens (checked
// by class) with its ids, context and back-type tag, as a table; the two exam requests; "数据出错"
// for a null exam id and for an absent or empty result list; request failures; the loading mask
// over the whole navigation controller; and a caller that goes while a request runs.
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/task/TaskScreenTest.h"

#include "foundations/activity/UIViewControllerTaskBusiness.h"

#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "exam/results/ExamResultViewController.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/details/LumoCourseDetailsViewController.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"
#include "foundations/form/LumoMixTaskViewController.h"
#include "task/LumoFeedbackTaskViewController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <gmock/gmock.h>

namespace tasktest {
namespace {

using Launcher = UIViewControllerTaskBusiness;

// An exam opening asks here first; the result list below is asked for only when the item is
// completed and the activity came back with an id.
constexpr const char* kLauncherActivityPath = "exam/findExamActivityById";
constexpr const char* kLauncherResultsPath = "exam/findExamResultVos";

// The id is a Json rather than a number so that a test can pass nullptr and get an activity whose
// id is null. The type stays 1 whatever type the launcher was called with, and the result request
// is expected to carry that 1.
Json launcherExamActivity(Json id) { return {{"id", std::move(id)}, {"name", "安全知识考试"}, {"type", 1}}; }

// Ids and scores count up from 500 and 60, so three results have the ids 500, 501 and 502 and a
// check can tell which of them the launcher picked.
Json launcherExamResults(int count)
{
    // Starts as an explicit array so that a count of 0 still gives an empty list and not a null.
    Json results = Json::array();
    for (int k = 0; k < count; ++k)
        results.push_back({{"id", 500 + k}, {"score", 60 + k}});
    return results;
}

// The caller is the root of the navigation stack, so the stack's size tells the outcome: 1 means
// nothing was opened, 2 means the launcher pushed a screen. Tests that launch more than once have
// to return to size 1 in between.
class TaskLauncherTest : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        caller_ = std::make_shared<kit::ViewController>();
        navigation_ = present(caller_, {375, 667});
    }

    // Runs the launcher with fixed ids: 71 for the object and the course, 3013 for the task item,
    // 301 for the task. The distinct numbers let a check see which id reached which property. The
    // tests drop the returned opening and the screen is still expected, so holding it is not a
    // condition for the push.
    std::shared_ptr<Launcher::Opening> launch(long type, bool completed, unsigned long backTag = 1,
        std::shared_ptr<LumoActivityCompleteInfo> context = nullptr)
    {
        if (!context)
            context = LumoActivityCompleteInfo::forTaskItem(71, 3013, completed ? 2 : 1);
        // Kept before the call so that the checks can compare pointers: the opened screen must
        // hold this very context object, not an equal one.
        context_ = context;
        return Launcher::clickInplementExaminationWithType(*caller_, type, completed, 71, context, 71, 3013, backTag,
            301, [this](long value, const std::shared_ptr<kit::ViewController>& screen) {
                // Only the reported value is recorded; a test that expects exactly one report has
                // to clear the list before it launches.
                completions.push_back(value);
                (void)screen;
            });
    }

    // The screen on top once the opening settled, or null when none was pushed.
    std::shared_ptr<kit::ViewController> opened()
    {
        // Settling comes first so that a push still under way is counted before the stack is read.
        kit::testing::settle();
        if (navigation_->viewControllers().size() < 2)
            return nullptr;
        return navigation_->viewControllers().back();
    }

    // Runs the loop until the service got a request to the path (the result request starts
    // from the activity answer's step on the main thread).
    bool askedFor(const char* path) { return runUntil([&] { return service.count(path) > 0; }, 10); }

    // Searches from the navigation controller's view, because the mask is laid over that view and
    // not over the caller's own.
    bool masked() { return navigation_->view()->viewWithTag(Launcher::kMaskTag) != nullptr; }

    // Puts the stack back to the caller alone between table rows. The clock is then moved on and
    // the loop settled again, so that timed work of the screen just left runs out before the next
    // row starts.
    void backToCaller()
    {
        navigation_->popToRootViewController(false);
        kit::testing::settle();
        advance(5);
        kit::testing::settle();
    }

    std::shared_ptr<kit::ViewController> caller_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<LumoActivityCompleteInfo> context_;
    std::vector<long> completions;
};

TEST_F(TaskLauncherTest, EachTypeOpensItsScreenWithContextAndBackTag)
{
    // Both answers serve the whole table. With three results the last id is 502, which the
    // completed exam rows look for.
    service.on("GET", kLauncherActivityPath, testsupport::Reply::json({{"flag", true}, {"result", launcherExamActivity(71)}}));
    service.on("GET", kLauncherResultsPath, testsupport::Reply::json({{"flag", true}, {"result", launcherExamResults(3)}}));
    struct Case {
        const char* name;
        long type;
        bool completed;
        unsigned long backTag;
        // Takes the row's back tag as an argument; the course and level checks leave it unnamed
        // because they do not depend on it.
        std::function<void(const std::shared_ptr<kit::ViewController>&, unsigned long backTag)> check;
    };
    // A failed ASSERT inside these lambdas leaves only the lambda, so the loop still goes back to
    // the caller and runs the next row. The row "course learned, from a class" passes tag 2 and
    // must still read 3.
    const auto course = [this](const std::shared_ptr<kit::ViewController>& screen, unsigned long) {
        auto details = std::dynamic_pointer_cast<LumoCourseDetailsViewController>(screen);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->courseId().integerValue(), 71);
        EXPECT_EQ(details->lumoExamBackTypeTag, 3u) << "course screens always get 3";
        EXPECT_EQ(details->activityCompleteInfo, context_);
    };
    // Types 2 to 5 share this screen while not completed. The exam info is built from the activity
    // answer, so it is checked for null before its id is read.
    const auto exam = [this](const std::shared_ptr<kit::ViewController>& screen, unsigned long backTag) {
        auto detail = std::dynamic_pointer_cast<ExamDetailViewController>(screen);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(detail->examInfo, nullptr);
        EXPECT_EQ(detail->examInfo->id.integerValue(), 71);
        EXPECT_EQ(detail->lumoExamBackTypeTag, backTag);
        EXPECT_EQ(detail->activityCompleteInfo, context_);
    };
    // A completed exam needs both answers: the exam info comes from the activity request, the
    // result info from the last entry of the result list.
    const auto examResult = [this](const std::shared_ptr<kit::ViewController>& screen, unsigned long backTag) {
        auto result = std::dynamic_pointer_cast<ExamResultViewController>(screen);
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->examInfo, nullptr);
        EXPECT_EQ(result->examInfo->id.integerValue(), 71);
        ASSERT_NE(result->examResultInfo, nullptr);
        EXPECT_EQ(result->examResultInfo->id.integerValue(), 502) << "the last of the results";
        EXPECT_EQ(result->lumoExamBackTypeTag, backTag);
        EXPECT_EQ(result->activityCompleteInfo, context_);
    };
    // The launcher has one object id to give, and for a level it is the stage id. The other id
    // must stay unset rather than repeat 71.
    const auto summary = [this](const std::shared_ptr<kit::ViewController>& screen, unsigned long) {
        auto level = std::dynamic_pointer_cast<LumoAdvantureSummaryViewController>(screen);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->advantureId().isNothing());
        EXPECT_EQ(level->stageId().integerValue(), 71);
        EXPECT_EQ(level->activityCompleteInfo, context_);
    };
    const auto levelResult = [this](const std::shared_ptr<kit::ViewController>& screen, unsigned long) {
        auto level = std::dynamic_pointer_cast<LumoAdvantureResultViewController>(screen);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->advantureId().isNothing());
        EXPECT_EQ(level->stageId().integerValue(), 71);
        EXPECT_EQ(level->activityCompleteInfo, context_);
    };
    // Columns are type, completed, back tag and check. The same type leads to different classes by
    // the completed flag: type 2 opens the exam detail when false and the exam result when true,
    // type 8 the summary or the level result.
    const std::vector<Case> cases = {
        {"course", 1, false, 1, course},
        {"course learned, from a class", 1, true, 2, course},
        {"exam", 2, false, 1, exam},
        {"practice from a class", 3, false, 2, exam},
        {"survey", 4, false, 1, exam},
        {"vote", 5, false, 1, exam},
        {"exam done", 2, true, 1, examResult},
        {"vote done from a class", 5, true, 2, examResult},
        {"level", 8, false, 1, summary},
        {"level passed", 8, true, 1, levelResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request counts below are per row. Without this the level rows, which expect no
        // activity request, would still see those of the exam rows before them.
        service.clearLog();
        launch(c.type, c.completed, c.backTag);
        // Only the exam types go to the service before their screen opens; courses and levels are
        // pushed from the ids alone.
        const bool fetches = c.type >= 2 && c.type <= 5;
        if (fetches)
            ASSERT_TRUE(askedFor(c.completed ? kLauncherResultsPath : kLauncherActivityPath));
        // Relies on the stack being back at 1 when the row began; a screen left from the row
        // before would satisfy this wait at once or push the size to 3.
        ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
        c.check(opened(), c.backTag);
        EXPECT_FALSE(masked());
        if (fetches) {
            EXPECT_EQ(service.last(kLauncherActivityPath).param("activityId"), "71");
            if (c.completed) {
                // The four parameters have different sources: the exam's id, the type from the
                // activity answer (1, although the row launched with 2 or 5), a state of 2, and
                // the signed-in user 7.
                const auto request = service.last(kLauncherResultsPath);
                EXPECT_EQ(request.param("id"), "71");
                EXPECT_EQ(request.param("type"), "1");
                EXPECT_EQ(request.param("state"), "2");
                EXPECT_EQ(request.param("userId"), "7");
            } else {
                EXPECT_EQ(service.count(kLauncherResultsPath), 0u);
            }
        } else {
            EXPECT_EQ(service.count(kLauncherActivityPath), 0u);
        }
        backToCaller();
    }
    // None of these types reports through the completion; that is left to the feedback and form
    // screens.
    EXPECT_TRUE(completions.empty());
}

// Both screens report 12, the form as well although its own type is 13. A caller therefore cannot
// tell the two apart by the value.
TEST_F(TaskLauncherTest, FeedbackAndFormTasksReportASubmissionAsTwelve)
{
    struct Case {
        const char* name;
        long type;
        bool completed;
    };
    const std::vector<Case> cases = {{"feedback", 12, false}, {"feedback done", 12, true}, {"form", 13, false},
        {"form done", 13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check below wants exactly one report, so reports of the row before must not remain.
        completions.clear();
        launch(c.type, c.completed);
        // Read straight after the launch without settling: the launcher itself asks the service
        // for nothing here, so no mask may be left when it returns.
        EXPECT_FALSE(masked());
        // The shared base class is enough to reach submitSuccess; the branches below cast further
        // to read the ids.
        auto screen = std::dynamic_pointer_cast<LumoBaseMixTaskViewController>(opened());
        ASSERT_NE(screen, nullptr);
        if (c.type == 12) {
            auto feedback = std::dynamic_pointer_cast<LumoFeedbackTaskViewController>(screen);
            ASSERT_NE(feedback, nullptr);
            EXPECT_EQ(feedback->itemById().integerValue(), 3013);
            EXPECT_EQ(feedback->taskId().integerValue(), 301);
        } else {
            auto form = std::dynamic_pointer_cast<LumoMixTaskViewController>(screen);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->itemById().integerValue(), 3013);
            EXPECT_EQ(form->taskId().integerValue(), 301);
            EXPECT_EQ(form->objId().integerValue(), 71) << "the form's object is the course id argument";
        }
        // The screen's own load is answered before it goes.
        ASSERT_TRUE(askedFor(c.type == 12 ? "task/getTaskItemById" : "task/getTaskItemForm"));
        drain();
        ASSERT_TRUE(screen->submitSuccess);
        // Stands in for the user's submission by calling the hook the launcher set on the screen.
        screen->submitSuccess(*screen);
        EXPECT_THAT(completions, testing::ElementsAre(12));
        // Drops the test's own reference first, so that it does not keep the screen alive once it
        // is popped.
        screen.reset();
        backToCaller();
    }

    // Without a completion a submission reports nothing and breaks nothing.
    Launcher::clickInplementExaminationWithType(
        *caller_, 13, false, 71, LumoActivityCompleteInfo::forTaskItem(71, 3013, 1), 71, 3013, 1, 301, {});
    auto form = std::dynamic_pointer_cast<LumoBaseMixTaskViewController>(opened());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(runUntil([&] { return service.count("task/getTaskItemForm") > 1; }, 10));
    drain();
    // The hook is called without a check, so the launcher has to set it even when it was given an
    // empty completion, and has to test that completion before calling it.
    form->submitSuccess(*form);
}

TEST_F(TaskLauncherTest, OtherTypesOnlyFlashTheMask)
{
    // These values lie between and beyond the handled types 1 to 5, 8, 12 and 13. The mask must
    // already be gone when the call returns, since no answer will come later to remove it.
    for (const long type : {0L, 6L, 7L, 9L, 99L}) {
        SCOPED_TRACE(type);
        launch(type, false);
        EXPECT_FALSE(masked());
        EXPECT_EQ(opened(), nullptr);
    }
    drain();
    // The log is not cleared between the rows, so this one check covers all five types, after any
    // request still on its way has been let through.
    EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(TaskLauncherTest, WrongExamDataShowsDataError)
{
    struct Case {
        const char* name;
        Json activity;
        // Null here means that the row must stop after the activity answer; the loop then
        // registers no result answer and expects no result request.
        Json results;
        bool completed;
    };
    // A null exam id ends both the open and the completed case before the second request. With a
    // good id, a missing list and an empty one must end alike, because neither has a last result
    // to show.
    const std::vector<Case> cases = {
        {"null exam id", {{"flag", true}, {"result", launcherExamActivity(nullptr)}}, nullptr, false},
        {"null exam id, completed", {{"flag", true}, {"result", launcherExamActivity(nullptr)}}, nullptr, true},
        {"no result list", {{"flag", true}, {"result", launcherExamActivity(71)}}, {{"flag", true}}, true},
        {"an empty result list", {{"flag", true}, {"result", launcherExamActivity(71)}}, {{"flag", true}, {"result", Json::array()}},
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        service.on("GET", kLauncherActivityPath, testsupport::Reply::json(c.activity));
        if (!c.results.is_null())
            service.on("GET", kLauncherResultsPath, testsupport::Reply::json(c.results));
        launch(2, c.completed);
        // Waits for the last request the row should make; the mask is up until that one is
        // answered, so its going marks the end of the opening.
        ASSERT_TRUE(askedFor(c.results.is_null() ? kLauncherActivityPath : kLauncherResultsPath));
        ASSERT_TRUE(settleUntil([&] { return !masked(); }));
        drain();
        EXPECT_EQ(opened(), nullptr);
        EXPECT_THAT(messages(), testing::Contains("数据出错"));
        if (c.results.is_null())
            EXPECT_EQ(service.count(kLauncherResultsPath), 0u);
        // Moves the clock on so that this row's message does not linger and satisfy the next row's
        // check.
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(TaskLauncherTest, AFailedRequestOnlyTakesTheMaskAway)
{
    // False lets the first request fail; true lets the activity through and fails the result list,
    // so the mask must also go when the second step breaks.
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        service.clearLog();
        if (completed) {
            // Has to be registered again because the row before left the activity path answering
            // 500.
            service.on("GET", kLauncherActivityPath, testsupport::Reply::json({{"flag", true}, {"result", launcherExamActivity(71)}}));
            service.on("GET", kLauncherResultsPath, testsupport::Reply::withStatus(500));
        } else {
            service.on("GET", kLauncherActivityPath, testsupport::Reply::withStatus(500));
        }
        launch(3, completed);
        ASSERT_TRUE(askedFor(completed ? kLauncherResultsPath : kLauncherActivityPath));
        ASSERT_TRUE(settleUntil([&] { return !masked(); }));
        drain();
        EXPECT_EQ(opened(), nullptr);
        // The data error text is kept for answers that arrived but cannot be used; a failed
        // request must not show it.
        EXPECT_THAT(messages(), testing::Not(testing::Contains("数据出错")));
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(TaskLauncherTest, TheMaskCoversTheWholeNavigationControllerWhileTheExamLoads)
{
    // Holds the answer until the gate opens. Without it the exam could be loaded and the mask gone
    // before the checks below look at it.
    testsupport::AnswerGate gate;
    service.on("GET", kLauncherActivityPath, gate.hold(testsupport::Reply::json({{"flag", true}, {"result", launcherExamActivity(71)}})));
    launch(2, false);
    kit::testing::settle();
    // A plain pointer into the view tree, usable only while the mask is shown; after the gate
    // opens the test asks masked() instead.
    auto* mask = navigation_->view()->viewWithTag(Launcher::kMaskTag);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->superview(), navigation_->view().get()) << "over the bar as well";
    // The last subview lies on top, so nothing of the navigation controller is drawn over the
    // mask.
    EXPECT_EQ(navigation_->view()->subviews().back().get(), mask);
    EXPECT_EQ(mask->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_EQ(mask->backgroundColor(), graphics::Color::white(0, 0.5));
    auto* indicator = Launcher::indicatorView(*caller_);
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(indicator->style(), kit::ActivityIndicator::Style::White);
    // Centred in the whole 375 by 667 area, not in the part below the bar: the origin is 171.5,
    // 317.5.
    EXPECT_EQ(indicator->frame(), (kit::Rect{(375 - 32) / 2.0, (667 - 32) / 2.0, 32, 32}));
    EXPECT_EQ(navigation_->view()->hitTest({200, 20}), mask) << "the bar takes no tap";

    gate.open();
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    EXPECT_FALSE(masked());
}

TEST_F(TaskLauncherTest, ACallerThatGoesOpensNothingAndLeavesNoMask)
{
    testsupport::AnswerGate gate;
    service.on("GET", kLauncherActivityPath, gate.hold(testsupport::Reply::json({{"flag", true}, {"result", launcherExamActivity(71)}})));
    // A second controller is needed because the fixture's caller is the root and cannot be popped.
    // The launcher is called directly for the same reason, as launch() passes the fixture's
    // caller.
    auto next = std::make_shared<kit::ViewController>();
    navigation_->pushViewController(next, false);
    kit::testing::settle();
    auto opening = Launcher::clickInplementExaminationWithType(
        *next, 2, false, 71, LumoActivityCompleteInfo::forTaskItem(71, 3013, 1), 71, 3013, 1, 301, {});
    ASSERT_TRUE(masked());
    navigation_->popViewController(false);
    // With the pop and this reset the stack and the test have both let go of the caller while its
    // request is still held.
    next.reset();
    kit::testing::settle();
    // Cancelling must work after the caller has left: the mask sits on the navigation controller,
    // which lives on, and would otherwise keep blocking it.
    opening->cancel();
    EXPECT_FALSE(masked());
    // The late answer arrives only now, after the cancel, and must not push an exam screen onto
    // the remaining root.
    gate.open();
    drain();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

} // namespace
} // namespace tasktest
