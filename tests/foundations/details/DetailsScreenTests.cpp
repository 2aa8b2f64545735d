// The course details screen against the fake service: what it asks for and in which order, the
// related courses, the coin dialog, study time and the learned rules, the lottery codes, leaving,
// the reports for a course already learned, the offline copy and the failures it survives.
#include "tests/foundations/details/DetailsTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/details/LumoCourseDetailsCell.h"
#include "foundations/details/LumoCourseDetailsViewController.h"

#include "api/LumoNetworkRequest.h"
#include "app/common/LumoScreenMakers.h"
#include "foundations/activity/LumoCourseActivityOpener.h"
#include "shell/AppDelegateManager.h"
#include "storage/Database.h"
#include "ui/controls/CheckBox.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using foundation::Json;
using testsupport::Reply;
using ScreenCourseType = LumoCourseDetailsInfo;

// Tests script the service, open the details screen through its maker on top of an empty root, and
// drive it by its callbacks, buttons and notifications. The details answer leads to the activities
// request, and the header counts as ready once its activity views match the model; most checks
// start from there. Study time then grows in one-second ticks, and passing a limit sends the
// learned report and the lottery request. The fixture supplies default answers, which a test
// replaces by scripting the same path again, and its teardown resets the state shared across the
// process.
constexpr long long kScreenCourseId = 77;
constexpr const char* kScreenDetailsPath = "basicCourse/getCourseDetail";
constexpr const char* kScreenActivitiesPath = "activityManage/getActivityOfObject";
constexpr const char* kScreenCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kScreenSpendPath = "virtualCoin/spendCoin4Object";
constexpr const char* kScreenLotteryPath = "awardActivityManage/getAwardOfObject";
// The course id is part of this path, so it has to change together with kScreenCourseId.
constexpr const char* kScreenReadPath = "basicCourse/77/markCourseReaded";
constexpr const char* kScreenFinishTaskPath = "task/finishTaskItem";
constexpr const char* kScreenClassHistoryPath = "classes/writeUserCourseHistory";
constexpr const char* kScreenFinishActivityPath = "activityManage/finishActivity";

// Builds the course as the details answer carries it, always with related courses 801 and 802.
Json screenCourse(unsigned long long type, const Json& extra = Json::object())
{
    Json course = {{"courseId", kScreenCourseId}, {"title", "沟通的艺术"}, {"resTypeId", type},
        {"columnName", "职场"}, {"description", "学会倾听与表达。"}, {"resUrl", "http://media.invalid/c77"},
        {"recommendCourseList",
            Json::array({{{"courseId", 801}, {"title", "相关一"}}, {{"courseId", 802}, {"title", "相关二"}}})}};
    // The text type alone gets a body to read.
    if (type == ScreenCourseType::kTypeText)
        course["contents"] = "第一段：沟通从倾听开始。第二段：表达要清楚，先说结论，再说理由。";
    // Extra values go in last and therefore win: passing courseId 78 replaces the 77 set above.
    for (const auto& [key, value] : extra.items())
        course[key] = value;
    return course;
}

// Ids start at 501, so the view at index 1 is activity 502. The count decides how many views the
// header must end up with.
Json screenActivities(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"activityId", 500 + i}, {"activityName", "活动" + std::to_string(i)}, {"activityStage", 2}});
    return {{"flag", true}, {"result", {{"enterObjId", kScreenCourseId}, {"enterObjType", "KC"}, {"objActVoLs", list}}}};
}

// The fixture gives each test a screen in its own navigation stack and helpers that wait for a
// settled state. Opener, alerts and network status are shared by the process, so they are reset on
// the way out.
class DetailsScreenTest : public detailstest::DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        AppDelegateManager::shareInstance().setupDB();
        // The opener is static, so each test starts without one and installs its own if it needs
        // it.
        LumoCourseActivityOpener::setOpener({});
        // The dialog texts expected further down contain this coin name.
        LumoConfig::sharedConfig().firstPageConfig()->orgConfig->coinName = "金币";
        // The defaults mean no comments, two activities, no lottery and reports that succeed.
        // Scripting a path again replaces its default.
        service.on("GET", kScreenCommentsPath, Reply::json({{"flag", true}, {"totalCount", 0}, {"result", Json::array()}}));
        service.on("GET", kScreenActivitiesPath, Reply::json(screenActivities(2)));
        service.on("GET", kScreenLotteryPath, Reply::json({{"flag", true}, {"result", nullptr}}));
        service.on("POST", kScreenReadPath, Reply::json({{"flag", true}}));
        service.on("GET", kScreenFinishTaskPath, Reply::json({{"flag", true}}));
        service.on("GET", kScreenClassHistoryPath, Reply::json({{"flag", true}}));
        service.on("POST", kScreenFinishActivityPath, Reply::json({{"flag", true}}));
    }
    void TearDown() override
    {
        // The opener a test installs refers to that test's local variables, so it must not outlive
        // the test.
        LumoCourseActivityOpener::setOpener({});
        // Some tests end with an alert still open. Left there, it would be found by shownAlert in
        // the next test.
        kit::AlertController::dismissAll();
        settle();
        // Undoes a forced offline status, which the offline test leaves set.
        net::Reachability::shared().useProbe();
        storage::Database::closeIdleConnections();
        DetailsTest::TearDown();
    }
    static void settle() { kit::testing::settle(); }

    // The screen pushed over a root screen, as a list opens it; the details answer `course`.
    std::shared_ptr<LumoCourseDetailsViewController> push(const Json& course, unsigned long tag = 3,
        const std::function<void(LumoCourseDetailsViewController&)>& prepare = {})
    {
        // The answer belongs to the path, not to one course: after a second push a repeated
        // request from the first screen would get the new course too.
        service.on("GET", kScreenDetailsPath, Reply::json({{"flag", true}, {"result", course}}));
        return pushScreen(tag, prepare);
    }
    // Opens the screen without scripting the details, for tests that arrange the answer or its
    // absence themselves. The prepare step runs before the push, so callbacks and the activity
    // context are in place when loading starts. Each call makes a new stack, and onTop then refers
    // to that one.
    std::shared_ptr<LumoCourseDetailsViewController> pushScreen(
        unsigned long tag = 3, const std::function<void(LumoCourseDetailsViewController&)>& prepare = {})
    {
        auto screen = std::dynamic_pointer_cast<LumoCourseDetailsViewController>(LumoScreenMakers::makeScreen(
            "LumoCourseDetailsViewController", {{"courseId", kScreenCourseId}, {"lumoExamBackTypeTag", tag}}));
        // An EXPECT does not end the function, so the null case needs its own return before the
        // screen is used.
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        if (prepare)
            prepare(*screen);
        // The empty root gives the screen somewhere to go back to.
        navigation_ = present(std::make_shared<kit::ViewController>());
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Runs until the header is built from the details and the activities (or their failure).
    bool waitForHeader(LumoCourseDetailsViewController& screen, std::size_t activityRequests = 1)
    {
        // The request total matters after a refresh: the old header already matches its model, so
        // a caller passes 2 to wait for the second load. When the activities fail both sizes are 0
        // and the wait can still end.
        const bool built = runUntil([&] {
            return screen.headerCell() && service.count(kScreenActivitiesPath) >= activityRequests
                && screen.headerCell()->activityViews().size() == screen.courseDetailsInfo()->activityInfos.size();
        });
        settle();
        return built;
    }
    // Goes second by second instead of in one jump, so the number given equals the number of timer
    // ticks, as in tick(3) leading to a timer index of 3.
    void tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            advance(1.0);
        settle();
    }
    bool onTop(const std::shared_ptr<kit::ViewController>& screen) const
    {
        return navigation_->topViewController() == screen;
    }
    // Calls the back button's handler with a throwaway button, then gives leaving a second to
    // finish. A study timer that is still running gets that second as well.
    void tapBack(LumoCourseDetailsViewController& screen)
    {
        kit::Button button;
        screen.clickBackBarButtonItem(button);
        settle();
        advance(1);
    }
    // Takes the last of the visible alerts, or null when none is shown, so it also serves to check
    // that no question was asked.
    static std::shared_ptr<kit::AlertController> shownAlert()
    {
        const auto alerts = kit::AlertController::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Finds the first request whose path contains the text. A missing one gives the log's size,
    // which is not less than a valid index, so an order check fails when the request expected
    // first was never sent.
    static std::size_t indexOf(const std::vector<testsupport::RecordedRequest>& log, std::string_view path)
    {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].path.find(path) != std::string::npos)
                return i;
        return log.size();
    }

    // Holds the stack of the latest push; an earlier screen can no longer be on top of it.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// --- Loading -----------------------------------------------------------------------------------------

TEST_F(DetailsScreenTest, AsksForCommentsAndDetailsThenActivitiesAndPutsRelatedCoursesOnTop)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));
    // The comments load on their own, apart from the header, so they need a separate wait before
    // the log is read.
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenCommentsPath) > 0; }));

    // One copy of the log serves both lookups, so the two positions are comparable.
    const auto log = service.requests();
    EXPECT_LT(indexOf(log, kScreenDetailsPath), indexOf(log, kScreenActivitiesPath)) << "activities only after the details";
    EXPECT_EQ(service.last(kScreenDetailsPath).param("courseId"), "77");
    EXPECT_EQ(service.last(kScreenActivitiesPath).param("enterObjId"), "77");
    EXPECT_EQ(service.last(kScreenActivitiesPath).param("enterObjType"), "KC");
    // The base screen in the comment tests starts with order 1; this screen starts with 2.
    EXPECT_EQ(service.last(kScreenCommentsPath).param("commentType"), "2") << "hottest first";

    EXPECT_EQ(screen->navigationItem().title(), "课程详情");
    ASSERT_FALSE(screen->sectionInfos().empty());
    // The related courses must come ahead of the comments section.
    EXPECT_EQ(screen->sectionInfos().front()->sectionType, LumoBaseCommentSectionInfo::RelatedItems);
    EXPECT_EQ(screen->sectionInfos().front()->title, "相关课程");
    EXPECT_EQ(screen->relateCourseInfos().size(), 2u);
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerCell());
    EXPECT_EQ(screen->headerCell()->activityViews().size(), 2u);

    // A related row opens that course's details, as a list does.
    screen->didSelectRow(*screen->tableView(), {0, 1});
    settle();
    // Row 1 of section 0 is the second related course, 802. The new screen also inherits the tag 3
    // this one was opened with.
    auto related = std::dynamic_pointer_cast<LumoCourseDetailsViewController>(navigation_->topViewController());
    ASSERT_TRUE(related);
    EXPECT_EQ(related->courseId().longLongValue(), 802);
    EXPECT_EQ(related->lumoExamBackTypeTag, 3u);
}

TEST_F(DetailsScreenTest, SwipeBackIsOffWhileTheScreenShows)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));
    advance(1);
    // The gesture belongs to the navigation controller, so the screen has to give it back when
    // another one covers it, as checked next.
    EXPECT_FALSE(navigation_->interactivePopGestureRecognizer()->isEnabled());
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    EXPECT_TRUE(navigation_->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(DetailsScreenTest, TheRefreshNotificationReloadsTheActivitiesUntilTheScreenIsLeft)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));
    // Three activities instead of two make the reloaded header distinguishable from the first one.
    service.on("GET", kScreenActivitiesPath, Reply::json(screenActivities(3)));
    foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
    // The second request is the one the notification caused.
    ASSERT_TRUE(waitForHeader(*screen, 2));
    EXPECT_EQ(screen->headerCell()->activityViews().size(), 3u);

    // After leaving, the same notification must go unheard, so the total stays at the first load
    // plus one refresh.
    screen->back();
    settle();
    foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
    settle();
    EXPECT_EQ(service.count(kScreenActivitiesPath), 2u);
}

TEST_F(DetailsScreenTest, AnActivityTapOpensThroughTheInstalledOpener)
{
    // The tap at index 1 asks for the details of activity 502 before anything can open.
    service.on("GET", "activityManage/getActivityDetail",
        Reply::json({{"flag", true}, {"result", {{"activityId", 502}, {"activityName", "活动2"}}}}));
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));

    // Without an opener the details arrive and nothing opens.
    screen->headerCell()->tapActivity(1);
    // The request goes out even without an opener; what must not happen is a change of the top
    // screen.
    ASSERT_TRUE(runUntil([&] { return service.count("activityManage/getActivityDetail") == 1; }));
    settle();
    EXPECT_TRUE(onTop(screen));

    // Zero means the opener has not run yet, which the wait below relies on.
    long long opened = 0;
    LumoCourseActivityOpener::setOpener([&](const std::shared_ptr<kit::ViewController>& from,
                                            const std::shared_ptr<LumoActivityManagerInfo>& all,
                                            const std::shared_ptr<LumoActivityManagerItemInfo>& activity,
                                            const foundation::Number& courseId) {
        EXPECT_EQ(from, screen);
        // Compares pointers: the opener gets the screen's own activity object, not a copy.
        EXPECT_EQ(all, screen->activityManagerInfo());
        EXPECT_EQ(courseId.longLongValue(), kScreenCourseId);
        opened = activity->activityId.longLongValue();
    });
    screen->headerCell()->tapActivity(1);
    ASSERT_TRUE(runUntil([&] { return opened != 0; }));
    EXPECT_EQ(opened, 502);
}

// --- Coins -------------------------------------------------------------------------------------------

TEST_F(DetailsScreenTest, APaidCourseAsksForCoinsWithThePriceFormattedAsTheServiceWants)
{
    struct Case {
        const char* flag;
        const char* price;
        bool asks;
        const char* shown;
    };
    // The price is rounded to a whole number and padded to two places: 5 becomes a blank and 5,
    // while 12.6 becomes 13. A zero price, or a flag other than PNCR, asks nothing.
    const Case cases[] = {
        {"PNCR", "5", true, "此课程需要花费 5个金币，是否继续观看？"},
        {"PNCR", "12.6", true, "此课程需要花费13个金币，是否继续观看？"},
        {"PNCR", "0", false, ""},
        {"FREE", "5", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.price);
        auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"courseShowFlag", c.flag}, {"price2Str", c.price}}));
        ASSERT_TRUE(waitForHeader(*screen));
        // Stops the test on a mismatch, since the lines below use the dialog whenever one is
        // expected.
        ASSERT_EQ(screen->deleteView() != nullptr, c.asks);
        if (c.asks) {
            EXPECT_EQ(screen->deleteView()->descrptionString(), c.shown);
            EXPECT_EQ(screen->deleteView()->titleLabel()->text(), "提示");
            EXPECT_TRUE(screen->deleteView()->superview());
            screen->deleteView()->dismiss();
        }
        // The header wait counts activity requests from the log, so each round starts from an
        // empty one.
        service.clearLog();
    }
}

TEST_F(DetailsScreenTest, NotEnoughCoinsLeavesOnlyTheWayOut)
{
    // The flag says success although the payment was refused, so the screen has to read the result
    // as well.
    service.on("POST", kScreenSpendPath, Reply::json({{"flag", 1}, {"result", "NO_ENOUGH_MONEY"}}));
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"courseShowFlag", "PNCR"}, {"price2Str", "5"}}));
    ASSERT_TRUE(waitForHeader(*screen));
    auto dialog = screen->deleteView();
    ASSERT_TRUE(dialog);
    dialog->pressAlertButton(*dialog->okButton());
    EXPECT_THAT(messages(), ::testing::Contains("正在加载中..."));
    // Waits for the text to change instead of for the request, which is logged before its answer
    // is handled.
    ASSERT_TRUE(runUntil([&] { return dialog->descrptionString() != "此课程需要花费 5个金币，是否继续观看？"; }));
    settle();

    const auto body = service.last(kScreenSpendPath).json();
    EXPECT_EQ(body["objType"], "GMKC");
    // The reader converts the value, so the id may be sent as a number or as text; the coin amount
    // is read in the same way.
    EXPECT_EQ(foundation::JsonReader(body)["objId"].stringValue(), "77");
    EXPECT_EQ(body["objName"], "沟通的艺术");
    EXPECT_EQ(foundation::JsonReader(body)["coinNums"].doubleValue(), 5.0);

    EXPECT_EQ(dialog->descrptionString(), "亲，金币不够了，赶紧去兑换啦！");
    // The same dialog is reworked instead of replaced: the paying button goes and the other one
    // takes its room.
    EXPECT_FALSE(dialog->okButton() && dialog->okButton()->superview());
    ASSERT_TRUE(dialog->cancelButton());
    // One button across the panel, 15 points in from each side.
    EXPECT_DOUBLE_EQ(dialog->cancelButton()->frame().width(), dialog->alertView()->frame().width() - 30);
    EXPECT_EQ(dialog->cancelButton()->currentTitle(), "确定");
    EXPECT_FALSE(screen->progressHUD());

    // The one button left leaves the course.
    dialog->pressAlertButton(*dialog->cancelButton());
    settle();
    advance(1);
    EXPECT_FALSE(onTop(screen));
    EXPECT_FALSE(dialog->superview());
}

TEST_F(DetailsScreenTest, AnAnswerWithoutSuccessOrAFailureKeepsTheDialogForAnotherTry)
{
    service.on("POST", kScreenSpendPath, Reply::json({{"flag", 0}}));
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"courseShowFlag", "PNCR"}, {"price2Str", "5"}}));
    ASSERT_TRUE(waitForHeader(*screen));
    auto dialog = screen->deleteView();
    ASSERT_TRUE(dialog);
    dialog->pressAlertButton(*dialog->okButton());
    // Both conditions are needed. The request is logged while the overlay is still up, and the
    // overlay's removal shows that the answer was handled.
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenSpendPath) == 1 && !screen->progressHUD(); }));
    settle();
    EXPECT_TRUE(dialog->superview());
    EXPECT_TRUE(dialog->okButton() && dialog->okButton()->superview());
    EXPECT_TRUE(dialog->cancelButton());

    // Kept for comparison: a failed payment must not alter the question.
    const std::string before = dialog->descrptionString();
    service.on("POST", kScreenSpendPath, Reply::withStatus(500));
    dialog->pressAlertButton(*dialog->okButton());
    // The log was not cleared, so the second try brings the total to 2.
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenSpendPath) == 2 && !screen->progressHUD(); }));
    settle();
    EXPECT_TRUE(dialog->superview());
    EXPECT_EQ(dialog->descrptionString(), before);
    EXPECT_TRUE(onTop(screen));
}

TEST_F(DetailsScreenTest, ATextCourseCountsAtOnceAPaidOneOnlyAfterPayment)
{
    auto free = push(screenCourse(ScreenCourseType::kTypeText));
    ASSERT_TRUE(waitForHeader(*free));
    // A text course starts its timer as soon as it is loaded, without a tap on the header.
    EXPECT_TRUE(free->isStudyTimerRunning());
    tick(3);
    EXPECT_EQ(free->timerIndex(), 3);

    service.on("POST", kScreenSpendPath, Reply::json({{"flag", 1}, {"result", "OK"}}));
    auto paid = push(screenCourse(ScreenCourseType::kTypeText, {{"courseShowFlag", "PNCR"}, {"price2Str", "2"}}));
    ASSERT_TRUE(waitForHeader(*paid));
    // With a price set the timer must wait: two ticks pass and the index stays 0.
    EXPECT_FALSE(paid->isStudyTimerRunning());
    tick(2);
    EXPECT_EQ(paid->timerIndex(), 0);
    auto dialog = paid->deleteView();
    dialog->pressAlertButton(*dialog->okButton());
    // The dialog goes away once the payment is accepted, and the timer then starts without another
    // tap.
    ASSERT_TRUE(runUntil([&] { return !dialog->superview(); }));
    EXPECT_TRUE(paid->isStudyTimerRunning());
    EXPECT_TRUE(onTop(paid));
}

TEST_F(DetailsScreenTest, CancellingThePaymentStopsTheTimerAndLeaves)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeText, {{"courseShowFlag", "PNCR"}, {"price2Str", "2"}}));
    ASSERT_TRUE(waitForHeader(*screen));
    // Started by hand, because an unpaid course does not start the timer and cancelling would have
    // nothing to stop.
    screen->timeRecord().startRecordCourseReadedWithCourseInfo(screen->courseDetailsInfo(), nullptr, 0, 3, {});
    ASSERT_TRUE(screen->isStudyTimerRunning());
    auto dialog = screen->deleteView();
    dialog->pressAlertButton(*dialog->cancelButton());
    settle();
    advance(1);
    EXPECT_FALSE(screen->isStudyTimerRunning());
    EXPECT_FALSE(onTop(screen));
    EXPECT_FALSE(dialog->superview());
}

// --- Study time and learning -------------------------------------------------------------------------

TEST_F(DetailsScreenTest, ACourseOfTypesTwoToEightIsLearnedAfterFifteenTicksOnce)
{
    for (const auto type : {ScreenCourseType::kTypeImage, ScreenCourseType::kTypeWebLink, ScreenCourseType::kTypeText}) {
        SCOPED_TRACE(type);
        service.clearLog();
        auto screen = push(screenCourse(type));
        ASSERT_TRUE(waitForHeader(*screen));
        // Text starts counting by itself. The other types start when the header picture is opened,
        // so its callback is called here.
        if (type != ScreenCourseType::kTypeText)
            screen->headerCell()->clickCourseDetailsImageCallback(nullptr, false);
        ASSERT_TRUE(screen->isStudyTimerRunning());
        // One tick short of the limit: neither the learned report nor the lottery request may have
        // gone out.
        tick(14);
        EXPECT_EQ(service.count(kScreenReadPath), 0u);
        EXPECT_EQ(service.count(kScreenLotteryPath), 0u);
        tick(1);
        ASSERT_TRUE(runUntil([&] { return service.count(kScreenReadPath) == 1 && service.count(kScreenLotteryPath) == 1; }));
        // The clock runs on after the limit: 14 + 1 + 20 ticks give a total of 35, while the
        // report stays at one.
        tick(20);
        EXPECT_EQ(service.count(kScreenReadPath), 1u);
        EXPECT_DOUBLE_EQ(screen->TotalTime(), 35);
        // Leaves this round's screen before the next type is pushed and the log is cleared.
        screen->back();
        settle();
    }
}

TEST_F(DetailsScreenTest, AnAudioIsLearnedPastHalfItsLengthOnce)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeAudio));
    ASSERT_TRUE(waitForHeader(*screen));
    ASSERT_TRUE(screen->headerCell()->clickCourseDetailsTimeCallback);
    // The callback passes on the length of 20 s, so half is 10 s.
    screen->headerCell()->clickCourseDetailsTimeCallback(20);
    EXPECT_DOUBLE_EQ(screen->videoTime(), 20);
    ASSERT_TRUE(screen->isStudyTimerRunning());
    // Ten ticks are exactly half and do not count as past it; the eleventh does.
    tick(10);
    EXPECT_FALSE(screen->isVideoBeyond());
    tick(1);
    EXPECT_TRUE(screen->isVideoBeyond());
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenReadPath) == 1; }));
    // This brings the total to 26 ticks, beyond both the whole length and the fifteen ticks other
    // types need, and still no second report may follow.
    tick(15);
    EXPECT_EQ(service.count(kScreenReadPath), 1u);
}

TEST_F(DetailsScreenTest, AVideoIsLearnedWhenPlaybackPassesHalfWithoutTheTimer)
{
    int called = 0;
    // The callback is installed before the push, so no early call can be missed.
    auto screen = push(screenCourse(ScreenCourseType::kTypeVideo), 3,
        [&](LumoCourseDetailsViewController& details) { details.courseReadedCallBack = [&] { ++called; }; });
    ASSERT_TRUE(waitForHeader(*screen));
    // The length callback is left unset for a video, which reports through its player instead.
    EXPECT_FALSE(screen->headerCell()->clickCourseDetailsTimeCallback);
    // The 42 becomes the study time directly, without a timer, and this single call sets off the
    // report, the lottery request and the callback.
    screen->headerCell()->videoViewDidClickCallBack(42);
    EXPECT_DOUBLE_EQ(screen->TotalTime(), 42);
    EXPECT_FALSE(screen->isStudyTimerRunning());
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenReadPath) == 1 && service.count(kScreenLotteryPath) == 1; }));
    EXPECT_EQ(called, 1);
}

TEST_F(DetailsScreenTest, TheLotteryCodeAndObjectFollowTheOpeningTag)
{
    struct Case {
        unsigned long tag;
        const char* code;
        const char* object;
    };
    // Tags 3 and 5 send KC and tags 0 and 1 send KS, all with the course id. Tags 4 and 7 send HD
    // with an activity id, but from different fields of the context: 601 is activityId_NotResult,
    // 602 is activityId. Unequal values show which field was used.
    const Case cases[] = {{3, "KC", "77"}, {5, "KC", "77"}, {4, "HD", "601"}, {7, "HD", "602"}, {0, "KS", "77"},
        {1, "KS", "77"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        service.clearLog();
        int called = 0;
        // A course already learned asks for the lottery right after loading, so no ticks are
        // needed.
        auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"hasReaded", true}}), c.tag,
            [&](LumoCourseDetailsViewController& details) {
                auto context = std::make_shared<LumoActivityCompleteInfo>();
                context->activityId_NotResult = 601;
                context->activityId = 602;
                details.activityCompleteInfo = context;
                details.courseReadedCallBack = [&] { ++called; };
            });
        ASSERT_TRUE(runUntil([&] { return service.count(kScreenLotteryPath) == 1; }));
        EXPECT_EQ(service.last(kScreenLotteryPath).param("enterObjType"), c.code);
        EXPECT_EQ(service.last(kScreenLotteryPath).param("enterObjId"), c.object);
        EXPECT_EQ(called, 1);
        // Lets this round's activities request arrive before the next round clears the log.
        ASSERT_TRUE(waitForHeader(*screen));
    }
}

// --- A course learned before -------------------------------------------------------------------------

TEST_F(DetailsScreenTest, ACourseLearnedBeforeReportsToItsTaskItemOncePerScreen)
{
    struct Case {
        unsigned long long state;
        std::size_t finished;
    };
    // States 0 and 1 lead to one report, state 2 to none.
    for (const auto& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.state);
        service.clearLog();
        int readNotes = 0;
        // The observer counts into a variable of this round, so it is removed by its token before
        // the round ends.
        const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
            NotificationSendReaded, [&](const foundation::Notification&) { ++readNotes; });
        auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"hasReaded", true}}), 1,
            [&](LumoCourseDetailsViewController& details) {
                // The 901 given here must come back as taskItemId in the report.
                details.activityCompleteInfo = LumoActivityCompleteInfo::forTaskItem(77, 901, c.state);
            });
        ASSERT_TRUE(waitForHeader(*screen));
        // The header is built again on every refresh; the reports are not sent again.
        foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
        // The second activities request proves that the header was refreshed, which is when a
        // repeated report would appear.
        ASSERT_TRUE(waitForHeader(*screen, 2));
        advance(1);
        // For state 2 this holds at once, as any count is at least 0. The second stepped before it
        // and the settling after it leave time for an unwanted report to show.
        runUntil([&] { return service.count(kScreenFinishTaskPath) >= c.finished; }, 2);
        settle();
        EXPECT_EQ(service.count(kScreenFinishTaskPath), c.finished);
        if (c.finished) {
            EXPECT_EQ(service.last(kScreenFinishTaskPath).param("taskItemId"), "901");
        }
        // The notification goes out in all three states, once each, even where no report is sent
        // to the task.
        EXPECT_EQ(readNotes, 1);
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    }
}

TEST_F(DetailsScreenTest, ACourseLearnedBeforeWritesItsClassHistoryAndActivityOnce)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage, {{"hasReaded", true}}), 4,
        [&](LumoCourseDetailsViewController& details) {
            // Learned before in the class too: the history is written all the same.
            details.activityCompleteInfo = LumoActivityCompleteInfo::forClassItem(77, 902, true);
            // The activity values are set beside the class item, so one loading has to produce two
            // separate reports.
            details.actType = 5;
            details.activityId = 503;
        });
    ASSERT_TRUE(waitForHeader(*screen));
    foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
    ASSERT_TRUE(waitForHeader(*screen, 2));
    ASSERT_TRUE(runUntil([&] { return service.count(kScreenClassHistoryPath) == 1 && service.count(kScreenFinishActivityPath) == 1; }));
    // Gives a duplicate report time to appear before the counts are checked.
    advance(1);
    settle();
    EXPECT_EQ(service.count(kScreenClassHistoryPath), 1u);
    EXPECT_EQ(service.count(kScreenFinishActivityPath), 1u);
    EXPECT_EQ(service.last(kScreenClassHistoryPath).param("courseItemId"), "902");
}

// --- Leaving -----------------------------------------------------------------------------------------

TEST_F(DetailsScreenTest, LeavingEarlyAsksLeavingAfterFifteenTicksOrWhenReadDoesNot)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));
    // An image course counts study time after its picture is opened.
    screen->headerCell()->clickCourseDetailsImageCallback(nullptr, false);
    // One tick short of fifteen, so going back must still ask.
    tick(14);
    tapBack(*screen);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 1);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "掐指一算你还没学完，确定退出吗?");
    EXPECT_EQ(alert->buttonTitle(0), "确定");
    EXPECT_EQ(alert->buttonTitle(1), "取消");
    // The do-not-remind box sits in the alert's accessory view, not among its buttons.
    auto boxes = kit::testing::findAllOf<CheckBox>(alert->accessoryView().get(), false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->tag(), 100);
    EXPECT_EQ(boxes.front()->currentTitle(), "暂不提醒");
    // Button 1 cancels and button 0 confirms, here and in the tests below.
    alert->pressButton(1);
    settle();
    EXPECT_TRUE(onTop(screen)) << "取消 stays";

    // With this tick the count is at least fifteen, and going back no longer asks.
    tick(1);
    tapBack(*screen);
    EXPECT_FALSE(shownAlert());
    EXPECT_FALSE(onTop(screen));
    // Leaving has to stop the timer as well, or study time would go on growing.
    EXPECT_FALSE(screen->isStudyTimerRunning());

    // No ticks at all here: having been read before is enough to skip the question.
    auto read = push(screenCourse(ScreenCourseType::kTypeImage, {{"hasReaded", true}}));
    ASSERT_TRUE(waitForHeader(*read));
    tapBack(*read);
    EXPECT_FALSE(shownAlert());
    EXPECT_FALSE(onTop(read));
}

TEST_F(DetailsScreenTest, DoNotRemindSilencesTheQuestionForADayForEveryCourse)
{
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*screen));
    tapBack(*screen);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    auto box = kit::testing::findAllOf<CheckBox>(alert->accessoryView().get(), false).front();
    // Ticking the box marks the screen as selected; confirming the alert then makes the choice
    // last.
    box->changeSelectStatus(*box);
    EXPECT_TRUE(screen->isSelected());
    alert->pressButton(0);
    settle();
    advance(1);
    EXPECT_FALSE(onTop(screen));

    // Another course, within the day: no question.
    auto other = push(screenCourse(ScreenCourseType::kTypeWebLink, {{"courseId", 78}}));
    ASSERT_TRUE(waitForHeader(*other));
    tapBack(*other);
    // The details name course 78 here, so the silence is not tied to the course it was chosen on.
    EXPECT_FALSE(shownAlert());
    EXPECT_FALSE(onTop(other));

    // A day later it asks again; 确定 without the tick keeps asking.
    advance(86400);
    // 86400 s are 24 hours, and with the seconds already stepped since the choice the day is over.
    auto later = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*later));
    tapBack(*later);
    ASSERT_TRUE(shownAlert());
    // Each screen starts with the box unticked; the earlier choice does not carry over.
    EXPECT_FALSE(later->isSelected());
    shownAlert()->pressButton(0);
    settle();
    advance(1);
    EXPECT_FALSE(onTop(later));
    // Opened directly after a confirmation without the tick, so the question must return although
    // hardly any time has passed.
    auto again = push(screenCourse(ScreenCourseType::kTypeImage));
    ASSERT_TRUE(waitForHeader(*again));
    tapBack(*again);
    EXPECT_TRUE(shownAlert());
}

// --- Offline and failures ----------------------------------------------------------------------------

TEST_F(DetailsScreenTest, WithoutNetworkTheHeaderIsBuiltFromTheOfflineCopy)
{
    // The copy has the same shape as a service answer and is filed under the course id as text. It
    // must be stored before the screen opens.
    AppDelegateManager::insertJSONDataWithJson(Json{{"flag", true}, {"result", screenCourse(ScreenCourseType::kTypeImage)}},
        1, "FUN_OFFLINE", "77", "", "1700000000000");
    // Teardown puts the real probe back.
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    // No details answer is scripted, so the header can come only from the stored copy.
    auto screen = pushScreen();
    ASSERT_TRUE(runUntil([&] { return screen->headerCell() != nullptr; }));
    settle();
    EXPECT_EQ(screen->headerCell()->titleLabel()->text(), "沟通的艺术");
    // The stored course does contain two related courses; offline they are left out, and the
    // activities are not asked for.
    EXPECT_TRUE(screen->relateCourseInfos().empty());
    EXPECT_EQ(service.count(kScreenActivitiesPath), 0u);
    EXPECT_FALSE(screen->deleteView());
}

TEST_F(DetailsScreenTest, FailuresLeaveAUsableScreen)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The time-out's answer waits here until the client has given up on it.
    testsupport::AnswerGate slowGate;
    // Each entry arranges its answer when its round begins. Done while the table is built, the
    // later answers for the same path would replace the earlier ones.
    const Case cases[] = {
        {"failure envelope",
            [this] {
                service.on("GET", kScreenDetailsPath, Reply::json({{"flag", false}, {"msg", "课程不存在"}}));
            }},
        {"server error", [this] { service.on("GET", kScreenDetailsPath, Reply::withStatus(500)); }},
        {"result not a course",
            [this] {
                service.on("GET", kScreenDetailsPath, Reply::json({{"flag", true}, {"result", "x"}}));
            }},
        {"time-out",
            [this, &slowGate] {
                // Shortened so that the client gives up quickly; the end of the round restores the
                // usual limit.
                LumoNetworkRequest::networkManager().setTimeoutInterval(0.5);
                auto slow = Reply::json({{"flag", true}, {"result", screenCourse(ScreenCourseType::kTypeImage)}});
                service.on("GET", kScreenDetailsPath, slowGate.hold(slow));
            }},
        {"no network, no copy",
            [] { net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        c.arrange();
        auto screen = pushScreen();
        // Offline the details request is not expected, so there is nothing to wait for.
        if (net::Reachability::shared().isReachable()) {
            EXPECT_TRUE(runUntil([&] { return service.count(kScreenDetailsPath) > 0; }));
        }
        // The name is a plain character pointer; turning one side into a string compares the text
        // and not the addresses.
        if (c.name == std::string("time-out")) {
            // The order matters: the client must give up first, and the held answer is released
            // afterwards, so it arrives too late to build a header.
            uitest::waitForTimeOut();
            slowGate.release();
        }
        settle();
        // The activities depend on the details, so without them neither a header nor an activities
        // request may appear.
        EXPECT_FALSE(screen->headerCell());
        EXPECT_EQ(service.count(kScreenActivitiesPath), 0u);
        // Still usable: the refresh and leaving work. The refresh asks for the activities; its
        // request is let in before the next case clears the log.
        foundation::NotificationCenter::defaultCenter().post(NotificationCourseDetailsRefresh);
        settle();
        if (net::Reachability::shared().isReachable())
            runUntil([&] { return service.count(kScreenActivitiesPath) > 0; }, 5);
        tapBack(*screen);
        // The question about leaving may or may not be shown at this point; if it is, confirming
        // it completes the exit.
        if (auto alert = shownAlert())
            alert->pressButton(0);
        settle();
        advance(1);
        EXPECT_FALSE(onTop(screen));
        // Status and time limit are shared by the process, so both are restored before the next
        // round, which would otherwise run under this one's conditions.
        net::Reachability::shared().useProbe();
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
    }
}

TEST_F(DetailsScreenTest, FailingActivitiesLeaveAHeaderWithoutThem)
{
    // Replaces the two activities scripted by the fixture.
    service.on("GET", kScreenActivitiesPath, Reply::withStatus(500));
    auto screen = push(screenCourse(ScreenCourseType::kTypeImage));
    // A failed activities request must not hold back the header, which appears with an empty
    // activity list.
    ASSERT_TRUE(runUntil([&] { return screen->headerCell() != nullptr; }));
    settle();
    EXPECT_TRUE(screen->headerCell()->activityViews().empty());
}

TEST_F(DetailsScreenTest, TheMakerNeedsACourseIdAndKeepsTheTag)
{
    // Without a course id the maker returns null instead of a screen.
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoCourseDetailsViewController", Json::object()));
    // The id is given as text here and as a number in pushScreen; the maker takes both.
    auto screen = std::dynamic_pointer_cast<LumoCourseDetailsViewController>(LumoScreenMakers::makeScreen(
        "LumoCourseDetailsViewController", {{"courseId", "78"}, {"lumoExamBackTypeTag", 8}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->courseId().longLongValue(), 78);
    EXPECT_EQ(screen->lumoExamBackTypeTag, 8u);
}

// --- Pictures ----------------------------------------------------------------------------------------

TEST_F(DetailsScreenTest, ThePictures)
{
    // The variable chooses the folder for the pictures; when it is unset they go to the test's
    // home folder.
    const char* where = std::getenv("LUMO_COURSE_PNG_DIR");
    const fs::path out = where ? fs::path(where) : home();
    struct Shot {
        unsigned long long type;
        const char* file;
        Json extra;
    };
    // The last entry adds a price, so its picture shows the coin dialog over the screen.
    const Shot shots[] = {
        {ScreenCourseType::kTypeVideo, "course-details-video-375x667.png", Json::object()},
        {ScreenCourseType::kTypeAudio, "course-details-audio-375x667.png", Json::object()},
        {ScreenCourseType::kTypeText, "course-details-text-375x667.png", Json::object()},
        {ScreenCourseType::kTypeImage, "course-details-coin-dialog-375x667.png",
            Json{{"courseShowFlag", "PNCR"}, {"price2Str", "5"}}},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        auto screen = push(screenCourse(shot.type, shot.extra));
        ASSERT_TRUE(waitForHeader(*screen));
        // Makes sure the activities are in the header before the picture is taken.
        EXPECT_EQ(screen->headerCell()->activityViews().size(), 2u);
        advance(1);
        ASSERT_TRUE(kit::testing::snapshot(out / shot.file));
        // Only the priced course has a dialog; it is closed before the screen is left for the next
        // shot.
        if (screen->deleteView())
            screen->deleteView()->dismiss();
        screen->back();
        settle();
    }
}

} // namespace
