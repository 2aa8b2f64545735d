// The study-time recorder: which courses get a timer, one timer at most, no ticks while a list
// is dragged; and the learned step's reports (task, class, activity, read mark) with the
// notifications each answer posts, and what failures and a false flag leave unchanged.
#include "tests/api/RequestTest.h"

#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/records/LumoCourseReadState.h"
#include "foundations/course/viewers/UIViewControllerTimeRecord.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Course = UIViewControllerTimeRecord::CourseInfo;

// Course 12 of the resource type, read or not as its record says.
Course course(unsigned long long type, bool isReaded)
{
    // Each call builds a new record, so two calls with the same type give two objects that agree
    // only in their values. The id has to stay 12, because `isRead()` and the stubbed
    // markCourseReaded path both name course 12.
    auto info = std::make_shared<LumoCourseDetailsInfo>();
    info->courseId = 12;
    info->originResourceType = type;
    info->isReaded = isReaded;
    return info;
}

// Gives each test a signed-in user, a read-state table, success answers for the four report paths
// and a log of posted notifications. The tests share the service's request log and `posted`, so a
// test that loops over cases has to clear both between cases.
class TimeRecordTest : public apitest::RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        signIn();
        makeReadStateTable();
        for (const char* name : {NotificationSendReaded, NotificationRefreshTaskDetailState,
                 NotificationRefreshManageClassDetail, NotificationCourseActivityRefresh})
            foundation::NotificationCenter::defaultCenter().addObserver(name, [this](const foundation::Notification& n) {
                // Names are kept in order of arrival, repeats included, so a notification posted
                // twice shows up as an extra entry.
                posted.push_back(n.name);
                // Holds because the tests construct their recorders with `this`, the fixture, in
                // the place of the screen.
                if (n.name == NotificationSendReaded) {
                    EXPECT_EQ(n.object.sender(), this) << "the screen is the object";
                }
                // The number is fixed here for the whole fixture, so a context that leads to a
                // task report has to use task item 71.
                if (n.name == NotificationRefreshTaskDetailState) {
                    EXPECT_EQ(n.userInfo, (Json{{"taskItemId", 71}}));
                }
            });
        // Every report succeeds unless a test registers another answer for the same path, as the
        // read mark test does.
        for (const char* path : {"task/finishTaskItem", "classes/writeUserCourseHistory",
                 "activityManage/finishActivity", "basicCourse/12/markCourseReaded"})
            service.on("*", path, testsupport::Reply::json({{"flag", true}}));
    }

    static void makeReadStateTable() { NSObjectDB::createTableUniqueIdent<LumoCourseReadState>(std::to_string(kUserId)); }
    // The lookup's result is converted to bool, so an empty result counts as not read. It asks the
    // database and says nothing about the record's own `isReaded`.
    static bool isRead() { return LumoCourseReadState::getIdxWithCourseId(12); }
    // Drops the whole table, not just its rows. Followed by `makeReadStateTable()` it gives an
    // empty table; left alone it makes the next insert fail.
    static void forgetReadCourses() { NSObjectDB::dropTableWithUnique<LumoCourseReadState>(std::to_string(kUserId)); }

    // Runs the learned step and waits for every answer it asked for.
    void learn(UIViewControllerTimeRecord& recorder, const Course& course,
        std::shared_ptr<LumoActivityCompleteInfo> context, unsigned long actType, unsigned long tag)
    {
        // Without this, `paths()` and `service.last()` would also see the requests of earlier
        // cases.
        service.clearLog();
        // The fixed 88 is the activity id, which comes back as `activityId` in the activity
        // reports. The returned transfers are what the wait below watches.
        const auto sent = recorder.haveLearnedCourseWithCourseInfo(course, std::move(context), actType, tag, 88);
        // A failed transfer also has to count as finished, or the error cases would time out here.
        // An empty list passes at once.
        EXPECT_TRUE(runUntil([&] {
            for (const auto& transfer : sent)
                if (!transfer->isFinished())
                    return false;
            return true;
        }));
        // A finished transfer may leave work on the loop, so the loop is settled before the caller
        // looks at notifications and the table.
        kit::testing::settle();
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        // One leading slash is cut, so "/task/finishTaskItem" and "task/finishTaskItem" compare as
        // equal.
        for (const auto& request : service.requests())
            out.push_back(request.path.substr(request.path.starts_with("/") ? 1 : 0));
        return out;
    }

    std::vector<std::string> posted;
};

TEST_F(TimeRecordTest, OnlyTimedCoursesRunOneTimerThatPausesWhileAListIsDragged)
{
    int ticks = 0;
    UIViewControllerTimeRecord recorder(this);
    recorder.onCourseTypeForIncTime = [&] { ++ticks; };
    // Task item 71 of course 12 in state 0. This test only checks that the context is stored and
    // never runs the learned step, so nothing is reported.
    auto context = LumoActivityCompleteInfo::forTaskItem(12, 71, 0);

    // The last three arguments are the activity type, the back tag and the activity id. They
    // differ from one another (5, 1, 88) so that a swap would show in the checks below.
    recorder.startRecordCourseReadedWithCourseInfo(course(1, false), context, 5, 1, 88);
    EXPECT_FALSE(recorder.timerPureText) << "a video course runs no timer";
    EXPECT_EQ(recorder.activityCompleteInfo, context) << "its context is still stored";
    EXPECT_EQ(recorder.actType, 5u);
    EXPECT_EQ(recorder.lumoExamBackTypeTag, 1u);
    EXPECT_EQ(recorder.activityId, Number(88));
    // 10 lies just above the highest timed type; 9, used next, is that highest type.
    recorder.startRecordCourseReadedWithCourseInfo(course(10, false), context, 0, 1, 88);
    EXPECT_FALSE(recorder.timerPureText) << "nor does a type outside 1 to 9";

    recorder.startRecordCourseReadedWithCourseInfo(course(9, false), context, 0, 1, 88);
    // Holds on to the first timer, since the recorder's field points to another one after the
    // second start.
    auto first = recorder.timerPureText;
    recorder.startRecordCourseReadedWithCourseInfo(course(9, false), context, 0, 1, 88);
    ASSERT_TRUE(recorder.timerPureText);
    EXPECT_FALSE(first->isValid()) << "starting again stops the first timer";
    // Had the first timer kept running beside the second, three seconds would give 6 ticks.
    advance(3);
    EXPECT_EQ(ticks, 3) << "one tick a second, not two";

    // The content is ten times as high as the view, which leaves plenty of room for the drag.
    auto list = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 375, 600});
    list->setContentSize({375, 6000});
    auto screen = std::make_shared<kit::ViewController>();
    // The list needs a shown screen around it before a drag can be played on it.
    show(screen);
    screen->view()->addSubview(list);
    // Taken right before the drag, because the timer is still running while the screen is set up.
    const int before = ticks;
    kit::testing::dragAtVelocity(*list, {100, 500}, {0, -300}, 128); // two seconds of dragging
    EXPECT_EQ(ticks, before) << "no study time while the list is dragged";
    // Lets the list come to rest after the finger lifts. This can take time in which the timer
    // already ticks, which is why the check below asks for at least two more ticks and not exactly
    // two.
    kit::testing::settle();
    advance(2);
    EXPECT_GE(ticks, before + 2) << "ticks resume when the list rests";

    recorder.stopRecordCourseForIncTime();
    EXPECT_FALSE(recorder.timerPureText);
    const int stopped = ticks;
    advance(3);
    EXPECT_EQ(ticks, stopped);

    {
        // The inner block ends the recorder's life with its timer running and no call to stop. Its
        // callback adds to the same `ticks`, so a timer that outlived it would push the count
        // above `stopped`.
        UIViewControllerTimeRecord gone(this);
        gone.onCourseTypeForIncTime = [&] { ++ticks; };
        gone.startRecordCourseReadedWithCourseInfo(course(2, false), context, 0, 1, 88);
    }
    advance(3);
    EXPECT_EQ(ticks, stopped) << "a recorder that goes stops its timer";
}

// Runs the learned step once per row and checks the requests, their fields, the notifications and
// the stored read state together.
TEST_F(TimeRecordTest, TheLearnedStepReportsWhatItsContextSays)
{
    using Context = std::shared_ptr<LumoActivityCompleteInfo>;
    // 500 is the row's own id, chosen to differ from activity 88 and course 12. Tags 3 and 4 send
    // it as `enterObjId`, while tag 0 sends the course id.
    const auto activityRow = [] {
        auto context = std::make_shared<LumoActivityCompleteInfo>();
        context->activityId_NotResult = 500;
        return context;
    };
    struct Case {
        const char* name;
        Course course;
        Context context;
        unsigned long actType;
        unsigned long tag;
        // The report goes first and the read mark last, because `paths.front()` picks the request
        // whose fields are checked. A single entry means that only the read mark is sent.
        std::vector<std::string> paths;
        std::map<std::string, std::string> reported; // the finished activity's form, or the report's query
        std::vector<std::string> posted;
    };
    const std::string mark = "basicCourse/12/markCourseReaded";
    // A task in state 0 or 1 is reported and one in state 2 is not; a class item is reported only
    // when not yet learned. The last row has an open task plus the activity type and tag of the
    // row before it, yet sends no report because its course is already read. The read mark goes
    // out in every row.
    const std::vector<Case> cases = {
        {"task state 0", course(2, false), LumoActivityCompleteInfo::forTaskItem(12, 71, 0), 0, 1,
            {"task/finishTaskItem", mark}, {{"taskItemId", "71"}, {"userId", "42"}},
            {NotificationRefreshTaskDetailState, NotificationSendReaded}},
        {"task state 1", course(2, false), LumoActivityCompleteInfo::forTaskItem(12, 71, 1), 0, 1,
            {"task/finishTaskItem", mark}, {{"taskItemId", "71"}, {"userId", "42"}},
            {NotificationRefreshTaskDetailState, NotificationSendReaded}},
        {"task state 2", course(2, false), LumoActivityCompleteInfo::forTaskItem(12, 71, 2), 0, 1, {mark}, {},
            {NotificationSendReaded}},
        {"class item not learned", course(2, false), LumoActivityCompleteInfo::forClassItem(30, 31, false), 0, 2,
            {"classes/writeUserCourseHistory", mark},
            {{"userId", "42"}, {"courseItemId", "31"}, {"instId", "30"}, {"state", "2"}, {"result", ""}},
            {NotificationRefreshManageClassDetail, NotificationSendReaded}},
        {"class item learned", course(2, false), LumoActivityCompleteInfo::forClassItem(30, 31, true), 0, 2, {mark}, {},
            {NotificationSendReaded}},
        {"activity, tag 0", course(2, false), activityRow(), 5, 0, {"activityManage/finishActivity", mark},
            {{"activityId", "88"}, {"enterObjType", ""}, {"enterObjId", "12"}, {"actResultFlag", "1"}},
            {NotificationSendReaded}},
        {"activity, tag 3", course(2, false), activityRow(), 5, 3, {"activityManage/finishActivity", mark},
            {{"activityId", "88"}, {"enterObjType", "KC"}, {"enterObjId", "500"}, {"actResultFlag", "1"}},
            {NotificationSendReaded}},
        {"activity, tag 4", course(2, false), activityRow(), 5, 4, {"activityManage/finishActivity", mark},
            {{"activityId", "88"}, {"enterObjType", "ACTLIST"}, {"enterObjId", "500"}, {"actResultFlag", "1"}},
            {NotificationCourseActivityRefresh, NotificationSendReaded}},
        {"read course", course(2, true), LumoActivityCompleteInfo::forTaskItem(12, 71, 0), 5, 4, {mark}, {},
            {NotificationSendReaded}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table. A row left by the case before would make
        // `isRead()` true in advance and change which notification the read mark posts.
        forgetReadCourses();
        makeReadStateTable();
        posted.clear();
        // Read before the step runs, as the recorder gets the same shared record and could change
        // it.
        const bool loadedAsRead = c.course->isReaded;
        UIViewControllerTimeRecord recorder(this);
        learn(recorder, c.course, c.context, c.actType, c.tag);

        auto sentPaths = paths();
        // Both lists are sorted because the order in which the requests go out is not part of the
        // check.
        std::sort(sentPaths.begin(), sentPaths.end());
        auto expected = c.paths;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sentPaths, expected);
        if (c.paths.size() > 1) {
            const auto report = service.last(c.paths.front());
            // A POST report carries its fields as a form in the body, any other in the query.
            auto fields = apitest::decodedQuery(report.method == "POST" ? report.body : report.query);
            // Only the listed fields are compared. Looking up an absent key yields an empty
            // string, so an expected "" holds whether the field is sent empty or left out.
            for (const auto& [key, value] : c.reported)
                EXPECT_EQ(fields[key], value) << key;
            if (c.paths.front() == "activityManage/finishActivity") {
                EXPECT_FALSE(fields.contains("actResultId"));
            }
        }
        const auto read = service.last(mark);
        EXPECT_EQ(read.method, "POST");
        EXPECT_EQ(read.json(), Json::object());
        // Compared as a whole map, so here an additional query field would fail the test.
        EXPECT_EQ(apitest::decodedQuery(read.query), (std::map<std::string, std::string>{{"userId", "42"}, {"orgId", "9"}}));
        // The report and the read mark are answered separately, so their notifications may come in
        // either order.
        EXPECT_THAT(posted, ::testing::UnorderedElementsAreArray(c.posted));
        EXPECT_TRUE(isRead());
        EXPECT_EQ(c.course->isReaded, loadedAsRead) << "the record stays as loaded";
    }
}

// Sends the read mark alone, with a different answer or table state in each case, and checks that
// a notification goes out only when the course is in the read state afterwards.
TEST_F(TimeRecordTest, TheReadMarkPostsOnlyWhatItStored)
{
    struct Case {
        const char* name;
        testsupport::Reply answer;
        // `alreadyRead` stores the course before the step; `insertWorks` set to false leaves the
        // table dropped.
        bool alreadyRead;
        bool insertWorks;
        std::vector<std::string> posted;
        bool storedAfter;
    };
    // With the course already stored, success posts the class refresh and not the sent-read
    // notification. The other four cases post nothing and store nothing, whether the answer or the
    // insert is what fails.
    const std::vector<Case> cases = {
        {"already in the read state", testsupport::Reply::json({{"flag", true}}), true, true,
            {NotificationRefreshManageClassDetail}, true},
        // Signed in, but the user's table was never made.
        {"the insert fails", testsupport::Reply::json({{"flag", true}}), false, false, {}, false},
        {"flag false", testsupport::Reply::json({{"flag", false}, {"msg", "no"}}), false, true, {}, false},
        {"server error", testsupport::Reply::withStatus(500), false, true, {}, false},
        {"bad JSON", testsupport::Reply::text("{not json"), false, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("*", "basicCourse/12/markCourseReaded", c.answer);
        forgetReadCourses();
        if (c.insertWorks)
            makeReadStateTable();
        // Used here to store course 12, so it has to follow the creation of the table.
        if (c.alreadyRead)
            LumoCourseReadState::isReadedStateCourseId(12);
        // Cleared after the preparation, so that nothing posted by storing the course is counted.
        posted.clear();
        UIViewControllerTimeRecord recorder(this);
        // A read course with no context leaves the read mark as the only request, so whatever is
        // posted comes from its answer.
        learn(recorder, course(2, true), nullptr, 0, 0);
        EXPECT_THAT(posted, ElementsAreArray(c.posted));
        EXPECT_EQ(isRead(), c.storedAfter);
        kit::testing::settle();
        advance(5); // let any message go
    }
}

} // namespace
