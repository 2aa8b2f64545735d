// A course list and a course's details while the service fails in every way. The list keeps its
// rows and the courses picked on them when a further page fails, shows one message and no
// spinner, and the next pull brings the page. The details screen shows one message and no
// spinner, can be left, and opens whole the next time.
#include "tests/api/RequestTest.h"
#include "tests/foundations/details/DetailsTest.h"
#include "tests/hardening/disk/DiskFault.h"
#include "tests/hardening/network/FaultTest.h"

#include "foundations/course/lists/LumoBaseCourseViewController.h"
#include "foundations/details/LumoCourseDetailsCell.h"
#include "foundations/details/LumoCourseDetailsViewController.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoScreenMakers.h"
#include "foundations/activity/LumoCourseActivityOpener.h"
#include "shell/AppDelegateManager.h"
#include "storage/Database.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <atomic>

namespace {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

// The paths are shared between the answers set on the service and the counts and queries read back
// from it, so both sides have to use the same constant.
constexpr const char* kCourseListPath = "basicCourse/getCourseLs";
constexpr const char* kCourseDetailsPath = "basicCourse/getCourseDetail";
constexpr const char* kCourseActivitiesPath = "activityManage/getActivityOfObject";
constexpr const char* kCourseCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kCourseLotteryPath = "awardActivityManage/getAwardOfObject";
constexpr long long kFaultCourseId = 77;

// The course catalogue in a picking list.
class FaultCatalogue : public LumoBaseCourseViewController {
public:
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        // queryPage supplies the page number and the two callbacks; the lambda only passes them on
        // to the course list request, so paging stays with the base class.
        queryPage(isLoadMore, [](std::int64_t page, PageSuccess success, PageFailure failure) {
            LumoSharedRequestForCourse::GetCourseListWithPageNumber(page, std::move(success), std::move(failure));
        });
    }
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override
    {
        // The base class takes in the answer before the counter moves, so a test that sees handled
        // change finds courseInfos already updated.
        LumoBaseCourseViewController::parseResultWithJson(json, isLoadMore);
        ++handled;
    }
    void failureResultIsLoadMore(bool isLoadMore) override
    {
        // A failed page is counted just like a parsed one, which lets loadMore wait for either
        // ending without knowing which fault is being played.
        LumoBaseCourseViewController::failureResultIsLoadMore(isLoadMore);
        ++handled;
    }
    // Number of answers handled so far, good or bad. It includes the first page, so a waiter
    // compares it with an earlier reading and not with a fixed value.
    std::atomic<int> handled = 0;
};

// Builds a page of count courses with consecutive ids starting at first: coursePage(11, 10) holds
// courses 11 to 20, which do not overlap the first page from coursePage(1, 10).
Reply coursePage(int first, int count)
{
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    return Reply::json(Json{{"flag", true}, {"result", rows}});
}

// Common ground of the service fault and disk fault tests on the list: a signed-in user with an
// organisation, a way to open the list with a pick, and a way to ask for a further page.
class CourseListRoadTest : public faulttest::FaultTest {
protected:
    void SetUp() override
    {
        faulttest::FaultTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
    }

    // The catalogue on its first page of ten, the second course picked; null when it does not get there.
    std::shared_ptr<FaultCatalogue> openListWithAPick()
    {
        service.on("GET", kCourseListPath, coursePage(1, 10));
        auto list = std::make_shared<FaultCatalogue>();
        list->courseCellType = 1;
        present(list);
        waitForAnswers(kCourseListPath);
        if (!runUntil([&] { return list->courseInfos.size() == 10; }))
            return nullptr;
        // Index 1 is the course with id 2. Picking a row other than the first makes a pick that
        // slips to another row show up when the same index is checked again later.
        list->courseCellWithInfo(list->courseInfos[1]);
        return list->intSelectCount() == 1 ? list : nullptr;
    }

    // Asks for the next page and runs until the list has handled its answer.
    void loadMore(FaultCatalogue& list, int requests)
    {
        // Read before the reload is started; read afterwards, it could already include the new
        // answer and the wait below would run out.
        const int before = list.handled;
        list.reloadTableViewDataSourceIsLoadMore(true);
        // The number is a running total for the path, first page included: the second page is
        // request 2 and the retry after a fault is request 3.
        EXPECT_TRUE(service.waitForRequests(kCourseListPath, static_cast<std::size_t>(requests)));
        // The wait goes by the counter and not by the number of rows, because a page that fails
        // leaves the rows at 10.
        EXPECT_TRUE(runUntil([&] { return list.handled != before; }, 10)) << "the page is not handled";
        kit::testing::settle();
    }
};

class CourseListFaultTest : public CourseListRoadTest, public ::testing::WithParamInterface<ServiceFault> {};

TEST_P(CourseListFaultTest, KeepsTheRowsAndThePickedCoursesAndTheNextPullBringsThePage)
{
    const ServiceFault fault = GetParam();
    auto list = openListWithAPick();
    ASSERT_TRUE(list);

    // The fault is set only after the first page has arrived, so it hits the second page and the
    // list has rows and a pick to lose.
    playFault(fault, "GET", kCourseListPath, coursePage(11, 10));
    loadMore(*list, 2);
    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    EXPECT_TRUE(list->courseInfos[1]->isSelected) << "the pick stays";
    EXPECT_EQ(list->intSelectCount(), 1);
    // Some faults still deliver the answer in full. The page is then simply appended, 10 + 10 = 20
    // rows, and there is nothing left to retry.
    if (testsupport::arrivesWhole(fault)) {
        EXPECT_EQ(list->courseInfos.size(), 20u);
        return;
    }
    EXPECT_EQ(list->courseInfos.size(), 10u) << "the rows stay";

    letMessagesGo();
    takeFaultBack("GET", kCourseListPath, coursePage(11, 10));
    loadMore(*list, 3);
    EXPECT_EQ(list->courseInfos.size(), 20u);
    // The failed attempt must not move the page number on. If it did, the retry would ask for page
    // 3 and courses 11 to 20 would be skipped.
    EXPECT_EQ(apitest::decodedQuery(service.last(kCourseListPath).query).at("pageNum"), "2");
    EXPECT_TRUE(list->courseInfos[1]->isSelected);
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, CourseListFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()),
    faulttest::faultName);

// A disk that is full or cannot be written: the list keeps nothing on disk, so its pages arrive
// and its picks hold as on a sound disk, without a message.
class CourseListDiskFaultTest : public CourseListRoadTest, public ::testing::WithParamInterface<disktest::Fault> {};

TEST_P(CourseListDiskFaultTest, PagesArriveAndPicksHold)
{
    // Set up before the list opens, so the first page, the pick and the second page all run on the
    // faulty disk; it lasts until the end of the test.
    disktest::DiskFault disk(home(), GetParam().error);
    auto list = openListWithAPick();
    ASSERT_TRUE(list);
    // Takes the place of the first page's answer on the same path, so the next request gets
    // courses 11 to 20.
    service.on("GET", kCourseListPath, coursePage(11, 10));
    loadMore(*list, 2);
    EXPECT_EQ(list->courseInfos.size(), 20u);
    EXPECT_TRUE(list->courseInfos[1]->isSelected);
    EXPECT_EQ(list->intSelectCount(), 1);
    expectClearEnd(false);
    EXPECT_EQ(shownTexts(), std::set<std::string>{});
    RecordProperty("refused writes", disk.refused());
}

INSTANTIATE_TEST_SUITE_P(Disks, CourseListDiskFaultTest, ::testing::ValuesIn(disktest::kFaults), disktest::faultName);

// Built once and handed out by reference, so the faulty round, the retry and the disk test work
// from the same answer, and the title checked at the end is the one set here.
const Reply& courseDetailsAnswer()
{
    static const Reply reply = Reply::json(Json{{"flag", true},
        {"result", {{"courseId", kFaultCourseId}, {"title", "沟通的艺术"}, {"resTypeId", LumoCourseDetailsInfo::kTypeImage},
                       {"columnName", "职场"}, {"description", "学会倾听与表达。"}, {"resUrl", "http://media.invalid/c77"}}}});
    return reply;
}

class CourseDetailsRoadTest : public faulttest::FaultTestOver<detailstest::DetailsTest> {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the database, the opener and the answers below are set on
        // top of it.
        FaultTestOver::SetUp();
        AppDelegateManager::shareInstance().setupDB();
        LumoCourseActivityOpener::setOpener({});
        // Comments, activities and lottery get sound, empty answers, so that the details request
        // is the one that meets the fault and a message can be traced to it.
        service.on("GET", kCourseCommentsPath, Reply::json({{"flag", true}, {"totalCount", 0}, {"result", Json::array()}}));
        service.on("GET", kCourseActivitiesPath, Reply::json({{"flag", true}, {"result", Json::object()}}));
        service.on("GET", kCourseLotteryPath, Reply::json({{"flag", true}, {"result", nullptr}}));
    }

    void TearDown() override
    {
        // Pending work is settled before the idle database connections are closed, and the base
        // fixture goes last, the reverse of SetUp.
        kit::testing::settle();
        storage::Database::closeIdleConnections();
        FaultTestOver::TearDown();
    }

    // Makes the screen by its name and pushes it without animation. navigation_ must be set
    // beforehand. The result is null when the maker yields nothing or another type, so callers
    // assert on it before use.
    std::shared_ptr<LumoCourseDetailsViewController> pushDetails()
    {
        auto screen = std::dynamic_pointer_cast<LumoCourseDetailsViewController>(LumoScreenMakers::makeScreen(
            "LumoCourseDetailsViewController", {{"courseId", kFaultCourseId}, {"lumoExamBackTypeTag", 3}}));
        EXPECT_TRUE(screen);
        if (screen) {
            navigation_->pushViewController(screen, false);
            kit::testing::settle();
        }
        return screen;
    }

    // Goes back the way the user does. The back button may bring up an alert instead of leaving at
    // once; the last visible alert is then answered with its button 0. Without an alert that step
    // is skipped.
    void leave(LumoCourseDetailsViewController& screen)
    {
        kit::Button button;
        screen.clickBackBarButtonItem(button);
        kit::testing::settle();
        advance(1);
        if (const auto alerts = kit::AlertController::visibleAlerts(); !alerts.empty())
            alerts.back()->pressButton(0);
        kit::testing::settle();
        advance(1);
    }

    // Set by each test from present() before the first pushDetails; its top controller later tells
    // whether the screen was left.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

class CourseDetailsFaultTest : public CourseDetailsRoadTest, public ::testing::WithParamInterface<ServiceFault> {};

TEST_P(CourseDetailsFaultTest, ShowsOneMessageCanBeLeftAndOpensWholeTheNextTime)
{
    const ServiceFault fault = GetParam();
    // A plain controller sits at the bottom of the stack, so the details screen has something to
    // go back to.
    navigation_ = present(std::make_shared<kit::ViewController>());
    playFault(fault, "GET", kCourseDetailsPath, courseDetailsAnswer());
    auto screen = pushDetails();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(service.waitForRequests(kCourseDetailsPath));
    // The details arrive whole, or the road ends in its message.
    runUntil([&] { return screen->headerCell() != nullptr || !shownTexts().empty(); }, testsupport::kFaultTimeout * 6 + 2);
    kit::testing::settle();
    const auto seen = expectOneClearMessage(fault);
    RecordProperty("message", seen);
    if (testsupport::arrivesWhole(fault)) {
        EXPECT_TRUE(screen->headerCell());
        return;
    }
    EXPECT_FALSE(screen->headerCell());

    letMessagesGo();
    leave(*screen);
    // screen still owns the old controller here, so the comparison is between two live objects and
    // a reused address cannot confuse it.
    EXPECT_NE(navigation_->topViewController(), screen) << "the screen can be left";
    takeFaultBack("GET", kCourseDetailsPath, courseDetailsAnswer());
    // A second, newly made screen, so a filled header has to come from its own load and not from
    // leftovers of the first.
    auto again = pushDetails();
    ASSERT_TRUE(again);
    EXPECT_TRUE(runUntil([&] { return again->headerCell() != nullptr; }, 10));
    kit::testing::settle();
    EXPECT_EQ(again->headerCell()->titleLabel()->text(), "沟通的艺术");
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, CourseDetailsFaultTest, ::testing::ValuesIn(testsupport::allServiceFaults()),
    faulttest::faultName);

// A disk that is full or cannot be written: the details open whole, without a message, can be
// left, and open again once the disk has room.
class CourseDetailsDiskFaultTest : public CourseDetailsRoadTest, public ::testing::WithParamInterface<disktest::Fault> {};

TEST_P(CourseDetailsDiskFaultTest, OpenWholeAndCanBeLeft)
{
    service.on("GET", kCourseDetailsPath, courseDetailsAnswer());
    navigation_ = present(std::make_shared<kit::ViewController>());
    {
        // The inner block bounds the fault: opening, reading and leaving happen on the faulty
        // disk, and the fault object is gone before the screen is opened again below.
        disktest::DiskFault disk(home(), GetParam().error);
        auto screen = pushDetails();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(runUntil([&] { return screen->headerCell() != nullptr; }, 10));
        kit::testing::settle();
        EXPECT_EQ(screen->headerCell()->titleLabel()->text(), "沟通的艺术");
        expectClearEnd(false);
        EXPECT_EQ(shownTexts(), std::set<std::string>{});
        leave(*screen);
        EXPECT_NE(navigation_->topViewController(), screen) << "the screen can be left";
        // Read while the fault object still exists. The number goes into the test report and is
        // not asserted on.
        RecordProperty("refused writes", disk.refused());
    }
    auto again = pushDetails();
    ASSERT_TRUE(again);
    EXPECT_TRUE(runUntil([&] { return again->headerCell() != nullptr; }, 10));
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Disks, CourseDetailsDiskFaultTest, ::testing::ValuesIn(disktest::kFaults), disktest::faultName);

} // namespace
