// The download centre and its pages, the batch list and their shared pieces, against the store,
// the queue and the fake service: footers, sizes, row buttons, pausing and starting, deleting,
// the queue's reports (a report for a course the page does not list changes nothing) and the
// batch list's limit.
#include "tests/login/LoginTest.h"

#include "foundations/course/download/LumoBatchDownloadViewController.h"
#include "foundations/course/download/LumoCourseDownloadButton.h"
#include "foundations/course/download/LumoDownloadControlButton.h"
#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadedViewController.h"
#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/download/LumoDownloadingViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/CircularProgressView.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using foundation::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using kit::testing::alert;
using kit::testing::pressAlertButton;
using kit::testing::settle;
using kit::testing::tap;

constexpr int kReady = LumoDownloadFileInfo::kStatusReady;
constexpr int kDownloading = LumoDownloadFileInfo::kStatusDownloading;
constexpr int kPaused = LumoDownloadFileInfo::kStatusPaused;
constexpr int kResume = LumoDownloadFileInfo::kStatusResume;
constexpr int kFinished = LumoDownloadFileInfo::kStatusFinished;

// Most tests here follow one path: put records in the store, open a container that shows the
// pages, act on them through taps or queue reports, then read both the store and the rows. The
// store and the queue are shared instances reached through sharedManager(), so what a page does to
// them is visible to the test without asking the page.
class DownloadScreensTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the signed-in user and organisation follow, so they are
        // in place before the queue is made and before a test stores a record.
        LoginTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        LoginResultInfo::sharedLoginResult()->accessToken = "token-42";
        chooseOrganisation(9);
        // Made before any record is stored, the queue restores nothing: records keep the
        // states a test gives them.
        LumoDownloadingFileManager::sharedManager();
    }

    static LumoDownloadedFileManager& store() { return LumoDownloadedFileManager::sharedManager(); }

    // A stored record of a course in a state. Its one file is served slowly, so a resumed course
    // waits for its first bytes.
    std::shared_ptr<LumoDownloadFileInfo> stored(int courseId, int status, double progress = 0, long long size = 0)
    {
        // The same path goes into the service's route and into the course's downloadUrl, so a
        // transfer started for this record finds its answer. The course id in it keeps the files
        // of different courses apart.
        const std::string url = "files/course-" + std::to_string(courseId) + ".mp4";
        service.on("GET", url, testsupport::Reply::bytes("video", "video/mp4").after(30));
        auto details = LumoCourseDetailsInfo::initWithDictionary({{"courseId", courseId},
            {"title", "离线课程" + std::to_string(courseId)}, {"columnName", "职场"}, {"resTypeId", 1},
            {"downloadUrl", url}});
        auto record = LumoDownloadFileInfo::initWithCourseDetailsInfo(details);
        // State, progress and size are put on the record before it is added, so the store receives
        // it complete. The pointer is returned for tests that change the record later and then
        // report it, as a running transfer would.
        record->status = status;
        record->progress = progress;
        record->allFileSize = size;
        store().addDownloadFile(record);
        return record;
    }

    // The download centre in a navigation stack, on the page of the index.
    std::shared_ptr<LumoDownloadMainViewController> openCentre(long page = 0)
    {
        auto centre = std::make_shared<LumoDownloadMainViewController>();
        present(centre);
        if (page != 0) {
            // Choosing a segment takes two steps, the index first and the event second, so that
            // whoever handles ValueChanged reads the new index.
            centre->segmentedControl()->setSelectedSegmentIndex(page);
            centre->segmentedControl()->sendActions(kit::ControlEvent::ValueChanged);
        }
        // The switch comes before the wait, so the wait is for the page that the test asked for
        // and not for the one the centre opens on.
        waitForFirstLoad(*centre);
        return centre;
    }
    // Shows a page of the centre and lets its first load end, so it does not reload under a tap.
    void showPage(LumoDownloadMainViewController& centre, long page)
    {
        centre.gotoPageIndex(page);
        waitForFirstLoad(centre);
    }
    // It settles, waits for the page number to become 1, then settles again to run the answer
    // still queued on the main loop; the idle spinner confirms the end. A page that is already
    // loaded passes straight through. The function must return void because it uses ASSERT_TRUE,
    // and a failure there leaves just this helper: the calling test carries on.
    void waitForFirstLoad(const LumoDownloadMainViewController& centre)
    {
        settle();
        auto page = std::dynamic_pointer_cast<RefreshTableViewController>(centre.currentViewController());
        ASSERT_TRUE(page);
        // The page number is set once the page's answer is queued on the main loop.
        EXPECT_TRUE(runUntil([&] { return page->pageNumber() == 1; }));
        settle();
        EXPECT_FALSE(page->activityIndicatorView()->isAnimating());
    }
    static std::shared_ptr<LumoDownloadedViewController> downloadedPage(const LumoDownloadMainViewController& centre)
    {
        // The centre holds its pages in a fixed order, finished courses at 0 and courses in
        // progress at 1. Both can be fetched whichever one is showing. The cast gives null if the
        // order changes.
        return std::dynamic_pointer_cast<LumoDownloadedViewController>(centre.viewControllers().at(0));
    }
    static std::shared_ptr<LumoDownloadingViewController> inProgressPage(const LumoDownloadMainViewController& centre)
    {
        return std::dynamic_pointer_cast<LumoDownloadingViewController>(centre.viewControllers().at(1));
    }
    // Asks the table for the cell each time, so a call made after a redraw reads the row as it is
    // now. Taking the base page type lets it serve the download pages and the batch list alike.
    // The result is null for another kind of cell, and callers use it unchecked, so the index must
    // be a row that exists.
    static std::shared_ptr<LumoDownloadGeneralCell> row(RefreshTableViewController& page, long index)
    {
        return std::dynamic_pointer_cast<LumoDownloadGeneralCell>(page.tableView()->cellForRow({0, index}));
    }
    // One status for each stored record, finished ones included, in the store's order. Compared
    // with ElementsAre it checks the number of records and their order as well as their states.
    static std::vector<int> statuses()
    {
        std::vector<int> result;
        for (const auto& record : store().downloadFileInfos())
            result.push_back(record->status);
        return result;
    }
};

TEST_F(DownloadScreensTest, SizesReadInTheLargestUnitThatFits)
{
    struct Case {
        std::int64_t size;
        const char* text;
    };
    // A size moves to the next unit when it is above 1024, not at 1024. So 1024 stays "1024.0B",
    // while 1025 / 1024 = 1.0009 gives "1.0K". 5000000 / 1024 = 4882.8 is still too large, and
    // dividing again gives 4.77, shown as "4.8M". 1024 * 1024 * 1024 stops at "1024.0M" by the
    // same rule.
    for (const Case& c : {Case{1, "1.0B"}, Case{1024, "1024.0B"}, Case{1025, "1.0K"}, Case{5000000, "4.8M"},
             Case{1024LL * 1024 * 1024, "1024.0M"}, Case{3LL * 1024 * 1024 * 1024, "3.0G"}}) {
        auto cell = LumoDownloadGeneralCell::initWithTitle("课程", "", "");
        cell->setFileSizeLabelTextWithFileSize(c.size);
        EXPECT_EQ(cell->fileSizeLabel()->text(), c.text) << c.size;
        // A size below 1 (not known yet) keeps what the row shows.
        cell->setFileSizeLabelTextWithFileSize(0);
        cell->setFileSizeLabelTextWithFileSize(-1);
        EXPECT_EQ(cell->fileSizeLabel()->text(), c.text);
    }
}

TEST_F(DownloadScreensTest, TheRowButtonShowsTheIconOrThePercentageOfTheStatus)
{
    struct Case {
        int status;
        bool icon;
        bool percentage;
        graphics::Color fill;
    };
    // Ready, paused and resuming show an icon, and downloading alone shows the percentage and its
    // own fill colour. Finished shows neither, and 7, which is none of the named statuses here,
    // gets the same plain look.
    for (const Case& c : {Case{kReady, true, false, LumoDownloadingButton::kIdleFillColor},
             Case{kDownloading, false, true, LumoDownloadingButton::kDownloadingFillColor},
             Case{kPaused, true, false, LumoDownloadingButton::kIdleFillColor},
             Case{kResume, true, false, LumoDownloadingButton::kIdleFillColor},
             Case{kFinished, false, false, LumoDownloadingButton::kIdleFillColor},
             Case{7, false, false, LumoDownloadingButton::kIdleFillColor}}) {
        auto button = LumoDownloadingButton::initWithStatus(kReady);
        // Progress is set before the status so that the checks below can tell whether a change of
        // status disturbs it.
        button->setProgress(0.999);
        button->setStatus(c.status);
        EXPECT_EQ(!button->statusImageView()->isHidden(), c.icon) << c.status;
        EXPECT_EQ(!button->progressLabel()->isHidden(), c.percentage) << c.status;
        EXPECT_EQ(button->pieProgressView()->fillColor(), c.fill) << c.status;
        EXPECT_EQ(button->pieProgressView()->progress(), 0.999) << "the status keeps the progress";
        // 0.999 * 100 = 99.9 is cut to 99 and not rounded up, so a course short of its end does
        // not read "100%". The text is checked for every status, including those whose label is
        // hidden.
        EXPECT_EQ(button->progressLabel()->text(), "99%");
    }
}

TEST_F(DownloadScreensTest, AFooterButtonThatCannotBeTouchedLooksDisabledAndKeepsItsTitleForUnknownTypes)
{
    LumoDownloadControlButton button(LumoDownloadControlButton::PauseAll);
    EXPECT_EQ(button.nameLabel()->text(), "全部暂停");
    // One call switches touch, background, border and title colour together; the checks after
    // setCanTouch(true) below expect all four to change back.
    button.setCanTouch(false);
    EXPECT_FALSE(button.isUserInteractionEnabled());
    EXPECT_EQ(button.backgroundColor(), graphics::Color::white());
    EXPECT_EQ(button.layer().borderWidth(), 1);
    EXPECT_EQ(button.nameLabel()->textColor(), graphics::Color::rgb(153, 153, 153));
    // The type can change while the button is disabled. 9 matches no type, so the title stays at
    // the one StartAll gave it and does not go back to the first.
    button.setType(LumoDownloadControlButton::StartAll);
    button.setType(9);
    EXPECT_EQ(button.nameLabel()->text(), "全部开始");
    button.setCanTouch(true);
    EXPECT_TRUE(button.isUserInteractionEnabled());
    EXPECT_EQ(button.backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_EQ(button.layer().borderWidth(), 0);
    EXPECT_EQ(button.nameLabel()->textColor(), graphics::Color::white());
}

TEST_F(DownloadScreensTest, TheCentreIsMadeByNameAndEmptyPagesDisableTheirButtons)
{
    // The centre can be reached by its class name in two ways, the class registry and the screen
    // makers, and both must give the real type. The instance from the registry is dropped; the one
    // from the screen makers is presented.
    const foundation::Class* cls = foundation::Class::named("LumoDownloadMainViewController");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoDownloadMainViewController>(cls->create()));
    auto centre = std::dynamic_pointer_cast<LumoDownloadMainViewController>(
        LumoScreenMakers::makeScreen("LumoDownloadMainViewController", Json::object()));
    ASSERT_TRUE(centre);
    present(centre);
    waitForFirstLoad(*centre);
    EXPECT_EQ(centre->title(), "离线下载");
    EXPECT_THAT(centre->segmentedItems(), ElementsAre("已下载", "下载中"));
    EXPECT_EQ(centre->currentViewController(), centre->viewControllers()[0]);
    EXPECT_EQ(centre->currentViewController()->view()->frame().y(), 58);

    auto downloaded = downloadedPage(*centre);
    // The label shows the finished courses over the limit of 30.
    EXPECT_EQ(downloaded->downloadedLabel()->text(), "已下:0/30");
    EXPECT_FALSE(downloaded->allDeleteButton()->canTouch());
    EXPECT_EQ(downloaded->tableView()->numberOfRows(0), 0);
    // An empty page says so: the no-content picture with its line under it, inside the table.
    ASSERT_TRUE(downloaded->emptyLabel());
    EXPECT_FALSE(downloaded->noContentImageView()->isHidden());
    EXPECT_FALSE(downloaded->emptyLabel()->isHidden());
    EXPECT_EQ(downloaded->emptyLabel()->text(), "暂无任何内容");
    // The line must start below the picture and end within the table's height, otherwise it would
    // overlap the picture or be cut off.
    EXPECT_GT(downloaded->emptyLabel()->frame().minY(), downloaded->noContentImageView()->frame().maxY());
    EXPECT_LE(downloaded->emptyLabel()->frame().maxY(), downloaded->tableView()->bounds().height());

    showPage(*centre, 1);
    auto inProgress = inProgressPage(*centre);
    EXPECT_EQ(centre->currentViewController(), inProgress);
    EXPECT_EQ(centre->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(downloaded->view()->superview(), nullptr) << "one page in view at a time";
    EXPECT_NE(kit::testing::findText("温馨提示：最多只能同时下载30个"), nullptr);
    EXPECT_EQ(inProgress->allPauseButton()->nameLabel()->text(), "全部开始");
    EXPECT_FALSE(inProgress->allPauseButton()->canTouch());
    EXPECT_FALSE(inProgress->allDeleteButton()->canTouch());
    EXPECT_FALSE(inProgress->emptyLabel()->isHidden());
    // The queue reports to one delegate, so a page takes that place when it is shown. Without the
    // handover, reports would go on to a page that is out of view.
    EXPECT_EQ(LumoDownloadingFileManager::sharedManager().delegate(), inProgress) << "the shown page listens";

    // With two pages, 2 is the first index past the end and -1 the first before the start. Both
    // are tried from page 1, so falling back to page 0 would show as a failure too.
    centre->gotoPageIndex(2);
    centre->gotoPageIndex(-1);
    EXPECT_EQ(centre->currentViewController(), inProgress) << "pages it does not have are ignored";
}

TEST_F(DownloadScreensTest, TheDownloadedPageListsFinishedCoursesOpensThemAndDeletesThem)
{
    // The paused course is stored between the two finished ones, so row 1 has to be course 3: the
    // page filters by status and does not simply take the records by position.
    stored(1, kFinished, 1, 1025);
    stored(2, kPaused, 0.3);
    stored(3, kFinished, 1, 5000000);
    Json opened;
    LumoScreenMakers::setScreenMaker(LumoDownloadedViewController::kOfflineCourseClassName, [&opened](const Json& arguments) {
        opened = arguments;
        return std::make_shared<kit::ViewController>();
    });
    auto centre = openCentre();
    auto page = downloadedPage(*centre);
    ASSERT_EQ(page->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(page->downloadedLabel()->text(), "已下:2/30");
    EXPECT_TRUE(page->allDeleteButton()->canTouch());
    EXPECT_TRUE(page->noContentImageView()->isHidden());
    EXPECT_TRUE(page->emptyLabel()->isHidden());
    EXPECT_EQ(row(*page, 0)->titleLabel()->text(), "离线课程1");
    EXPECT_EQ(row(*page, 0)->fileSizeLabel()->text(), "1.0K");
    EXPECT_EQ(row(*page, 1)->fileSizeLabel()->text(), "4.8M");

    ASSERT_TRUE(kit::testing::tapText("离线课程3"));
    // Lets the push run before the stack is read; 2 is the centre and the opened course.
    advance(1);
    EXPECT_EQ(opened, (Json{{"courseId", 3}}));
    EXPECT_EQ(centre->navigationController()->viewControllers().size(), 2u);
    // Goes back without animation and settles, so the list is in front again for the swipe.
    centre->navigationController()->popViewController(false);
    settle();

    // A swipe deletes one course with its folder.
    ASSERT_TRUE(kit::testing::deleteRowBySwiping(*page->tableView(), {0, 0}));
    EXPECT_FALSE(store().isDownloadWithCourseId(foundation::Number(1)));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(page->downloadedLabel()->text(), "已下:1/30");

    // Delete all asks first; "取消" keeps everything.
    ASSERT_TRUE(tap(*page->allDeleteButton()));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), "确定要删除所有已下载的课程吗？");
    ASSERT_TRUE(pressAlertButton("取消"));
    settle();
    // The two are course 3, finished, and course 2, paused. The count is over the whole store, not
    // just this page's rows.
    EXPECT_EQ(store().allDownloadFilesCount(), 2u);
    ASSERT_TRUE(tap(*page->allDeleteButton()));
    ASSERT_TRUE(pressAlertButton("确定"));
    settle();
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(page->downloadedLabel()->text(), "已下:0/30");
    EXPECT_FALSE(page->allDeleteButton()->canTouch());
    EXPECT_THAT(statuses(), ElementsAre(kPaused)) << "courses in progress stay";
}

TEST_F(DownloadScreensTest, RowButtonsAndThePauseAllButtonPauseAndResume)
{
    // A record can say downloading with no transfer behind it, because the queue was made in SetUp
    // before it was stored. The three different states show which of them each button changes.
    stored(1, kDownloading, 0.2);
    stored(2, kPaused, 0.5);
    stored(3, kReady);
    auto centre = openCentre(1);
    auto page = inProgressPage(*centre);
    ASSERT_EQ(page->tableView()->numberOfRows(0), 3);
    // The tag is 2 on row 1, so it agrees with the course's id and not with the row index.
    EXPECT_EQ(row(*page, 1)->downloadingButton()->tag(), 2);
    EXPECT_EQ(row(*page, 1)->downloadingButton()->status(), kPaused);
    // The footer offers to pause while some listed course is not paused, as with downloading and
    // ready here. Once all three are paused it offers to start, and after the resume it offers to
    // pause again. The title therefore follows the records, not the last tap.
    EXPECT_EQ(page->allPauseButton()->nameLabel()->text(), "全部暂停");
    EXPECT_TRUE(page->allPauseButton()->canTouch());

    ASSERT_TRUE(tap(*row(*page, 0)->downloadingButton()));
    // The row button changes its own course and no other: course 3 is still ready, which leaves
    // something for the pause-all button to do.
    EXPECT_THAT(statuses(), ElementsAre(kPaused, kPaused, kReady));
    EXPECT_EQ(row(*page, 0)->downloadingButton()->status(), kPaused) << "the rows are redrawn";

    ASSERT_TRUE(tap(*page->allPauseButton()));
    EXPECT_THAT(statuses(), ElementsAre(kPaused, kPaused, kPaused));
    EXPECT_EQ(page->allPauseButton()->nameLabel()->text(), "全部开始");

    ASSERT_TRUE(tap(*page->allPauseButton()));
    EXPECT_THAT(statuses(), ElementsAre(kResume, kResume, kResume));
    EXPECT_EQ(page->allPauseButton()->nameLabel()->text(), "全部暂停");

    // While a resume is pending both refuse.
    ASSERT_TRUE(tap(*row(*page, 1)->downloadingButton()));
    advance(3); // the toast goes
    ASSERT_TRUE(tap(*page->allPauseButton()));
    EXPECT_THAT(statuses(), ElementsAre(kResume, kResume, kResume));
    EXPECT_THAT(messages(), Contains("请等待操作完成"));
}

TEST_F(DownloadScreensTest, ReportsMoveTheRowOfTheirCourseOnly)
{
    stored(1, kReady);
    auto record = stored(2, kResume, 0.1);
    auto centre = openCentre(1);
    auto page = inProgressPage(*centre);
    // The test takes the delegate from the queue and calls it directly, standing in for the queue,
    // so each report comes at a known moment.
    auto listener = LumoDownloadingFileManager::sharedManager().delegate();
    ASSERT_EQ(listener, page);

    // The new status goes on the record before the report: the call carries the progress and the
    // record, and the row is expected to show both, from resuming at 0.1 to downloading at "50%".
    record->status = kDownloading;
    listener->setDownloadingProgress(0.5, record);
    auto button = row(*page, 1)->downloadingButton();
    EXPECT_EQ(button->status(), kDownloading);
    EXPECT_EQ(button->progressLabel()->text(), "50%");
    EXPECT_EQ(row(*page, 0)->downloadingButton()->progress(), 0) << "the other row stays";

    // A course this page does not list (finished, or another user's) moves no row.
    auto elsewhere = LumoDownloadFileInfo::initWithCourseDetailsInfo(
        LumoCourseDetailsInfo::initWithDictionary({{"courseId", 77}, {"resTypeId", 1}}));
    listener->setDownloadingProgress(0.9, elsewhere);
    EXPECT_EQ(row(*page, 0)->downloadingButton()->progress(), 0);
    EXPECT_EQ(row(*page, 1)->downloadingButton()->progress(), 0.5);
    EXPECT_EQ(row(*page, 0)->downloadingButton()->status(), kReady);

    listener->downloadingFaildWithFileInfo(record);
    EXPECT_THAT(messages(), Contains("网络请求超时"));

    // A course that finishes leaves this page and shows on the other one.
    record->status = kFinished;
    record->progress = 1;
    listener->setDownloadingProgress(1, record);
    EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
    showPage(*centre, 0);
    auto downloaded = downloadedPage(*centre);
    // Showing the other page also moves the queue's reports to it.
    EXPECT_EQ(LumoDownloadingFileManager::sharedManager().delegate(), downloaded);
    ASSERT_EQ(downloaded->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(row(*downloaded, 0)->titleLabel()->text(), "离线课程2");
}

TEST_F(DownloadScreensTest, InProgressCoursesAreCancelledBySwipeOrAllAtOnce)
{
    stored(1, kPaused);
    stored(2, kPaused);
    stored(3, kPaused);
    // The finished course is not listed here, and its survival at the end shows that deleting all
    // in this page leaves it alone.
    stored(4, kFinished, 1);
    auto centre = openCentre(1);
    auto page = inProgressPage(*centre);
    // Rows 0, 1 and 2 are courses 1, 2 and 3, so this swipe hits the middle one and leaves a row
    // on each side of it.
    ASSERT_TRUE(kit::testing::deleteRowBySwiping(*page->tableView(), {0, 1}));
    EXPECT_FALSE(store().isDownloadWithCourseId(foundation::Number(2)));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 2);

    ASSERT_TRUE(tap(*page->allDeleteButton()));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "温馨提示");
    EXPECT_EQ(alert()->message(), "确定要删除所有下载中的课程吗？");
    ASSERT_TRUE(pressAlertButton("取消"));
    settle();
    // Courses 1 and 3 in progress plus the finished course 4.
    EXPECT_EQ(store().allDownloadFilesCount(), 3u);
    ASSERT_TRUE(tap(*page->allDeleteButton()));
    ASSERT_TRUE(pressAlertButton("确定"));
    settle();
    EXPECT_THAT(statuses(), ElementsAre(kFinished));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(page->allDeleteButton()->canTouch());
    // With no rows left the footer looks as it does on a page opened empty: the start title, and
    // nothing to delete.
    EXPECT_EQ(page->allPauseButton()->nameLabel()->text(), "全部开始");
}

// Adds the batch list to the same store and queue. The order of the container's pages matters,
// because the tests expect the list to move to page 1 for cleaning up and to page 2 once courses
// are queued.
class BatchDownloadTest : public DownloadScreensTest {
protected:
    // The batch list as the first page of a container whose pages 1 and 2 are the download pages.
    std::shared_ptr<LumoSegmentedPageViewController> openBatch(const Json& courses)
    {
        // Both answers are set before the container is presented, since the list is requested once
        // its page shows.
        service.on("GET", "basicCourse/getCourseLs", testsupport::Reply::json({{"flag", true}, {"result", courses}}));
        // Details without a download address: the queue finishes such a course at once.
        service.on("GET", "basicCourse/getCourseDetail", [](const net::testing::RecordedRequest& request) {
            // The answer repeats the id from the request, so one handler serves every course and
            // each stored record keeps its own id.
            return testsupport::Reply::json({{"flag", true},
                {"result", {{"courseId", std::stoi(request.param("courseId"))}, {"title", "课程"}, {"resTypeId", 1}}}});
        });
        auto container = std::make_shared<LumoSegmentedPageViewController>();
        container->setViewControllerConfigs(Json::array({LumoPageFactory::pageConfig("LumoBatchDownloadViewController", "批量下载", "P1"),
            LumoPageFactory::pageConfig("LumoDownloadedViewController", "已下载", "P2"),
            LumoPageFactory::pageConfig("LumoDownloadingViewController", "下载中", "P3")}));
        present(container);
        batch = std::dynamic_pointer_cast<LumoBatchDownloadViewController>(container->viewControllers().at(0));
        EXPECT_TRUE(service.waitForRequests("basicCourse/getCourseLs"));
        // The request arriving is not enough, as its answer still has to fill the page. The footer
        // coming out of hiding is the sign that it has.
        EXPECT_TRUE(runUntil([&] { return !batch->footerView()->isHidden(); }));
        settle();
        return container;
    }
    // Rows with consecutive ids, so courses(1, 6) gives 1 to 6. The ids decide whether a row
    // counts as stored already, so tests store others from 100 up to keep clear of them.
    static Json courses(int first, int count, int type = 1)
    {
        Json rows = Json::array();
        for (int id = first; id < first + count; ++id)
            rows.push_back({{"courseId", id}, {"title", "新课" + std::to_string(id)}, {"resTypeId", type}});
        return rows;
    }
    // The index of the container's page that shows, after its page change has run.
    long shownPage(const LumoSegmentedPageViewController& container)
    {
        advance(1);
        const auto& pages = container.viewControllers();
        // A page that is not in the container gives the number of pages, here 3, which matches
        // none of the expected indexes.
        return static_cast<long>(std::find(pages.begin(), pages.end(), container.currentViewController()) - pages.begin());
    }
    // Set by openBatch(), and null until then.
    std::shared_ptr<LumoBatchDownloadViewController> batch;
};

TEST_F(BatchDownloadTest, TheListShowsItsCountAndIconsOnlyOnDownloadableRows)
{
    Json rows = courses(1, 2);
    // Type 6 gets no download icon but still counts in the heading, which reads 3.
    rows.push_back({{"courseId", 3}, {"title", "网页课"}, {"resTypeId", 6}});
    auto container = openBatch(rows);
    EXPECT_NE(kit::testing::findText("最新课程（3）"), nullptr);
    EXPECT_NE(kit::testing::findOf<LumoCourseDownloadButton>(row(*batch, 0).get()), nullptr);
    EXPECT_EQ(kit::testing::findOf<LumoCourseDownloadButton>(row(*batch, 2).get()), nullptr);
    EXPECT_TRUE(batch->allDownloadButton()->canTouch());
    EXPECT_EQ(shownPage(*container), 0);
}

TEST_F(BatchDownloadTest, TheLimitIsCheckedBeforeAnythingIsQueued)
{
    // Ids 100 to 124 make 25 stored courses. With the 6 new ones listed, the total would be 31,
    // one over the limit of 30.
    for (int id = 100; id < 125; ++id)
        stored(id, kFinished, 1);
    auto container = openBatch(courses(1, 6));
    ASSERT_TRUE(tap(*batch->allDownloadButton()));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), "离线课程的数量不能超过30个，请清理后继续下载。");
    EXPECT_EQ(alert()->tag(), LumoBatchDownloadViewController::kLimitAlertTag);
    ASSERT_TRUE(pressAlertButton("取消"));
    settle();
    EXPECT_EQ(shownPage(*container), 0);
    // Cancelling keeps the button usable, so a second tap brings the same alert for its other
    // answer.
    ASSERT_TRUE(tap(*batch->allDownloadButton()));
    ASSERT_TRUE(pressAlertButton("现在清理"));
    settle();
    EXPECT_EQ(shownPage(*container), 1) << "the page for cleaning up";
    // Queueing a course asks for its details, so no such request means that none was started, not
    // even the five that would have fitted.
    EXPECT_EQ(service.count("basicCourse/getCourseDetail"), 0u) << "nothing queued";
    EXPECT_EQ(store().allDownloadFilesCount(), 25u);
}

TEST_F(BatchDownloadTest, FiveNewCoursesBesideTwentyFiveStoredAreAllQueued)
{
    // 25 courses, plus course 1, minus course 100, leaves 25 stored. Of the 6 listed, course 1 is
    // among them, so 5 are new and 25 + 5 = 30 just meets the limit. Counting all 6 would give 31
    // and raise the alert.
    for (int id = 100; id < 125; ++id)
        stored(id, kFinished, 1);
    stored(1, kFinished, 1); // listed, already stored
    store().deleteDownloadFileWithFileInfo(store().downloadFileWithCourseId(foundation::Number(100)));
    auto container = openBatch(courses(1, 6));
    ASSERT_TRUE(tap(*batch->allDownloadButton()));
    EXPECT_FALSE(alert());
    // Every listed course goes to the queue, which passes over the one it holds.
    EXPECT_TRUE(service.waitForRequests("basicCourse/getCourseDetail", 6));
    // The details come back one by one through the main loop, so the count is waited for and not
    // read at once.
    EXPECT_TRUE(runUntil([] { return store().allDownloadFilesCount() == 30; }));
    EXPECT_FALSE(batch->allDownloadButton()->canTouch());
    EXPECT_EQ(shownPage(*container), 2) << "the page of courses in progress";

    // Everything listed is stored now.
    EXPECT_TRUE(batch->isAllCoursesDownloaded());
    // Called directly because the button is disabled by now and a tap would not reach it.
    batch->clickAllDownloadButton();
    EXPECT_THAT(messages(), Contains("所有课程都已下载"));
}

// Pictures of both pages with courses in progress at 375x667, for a look by eye; written to
// $LUMO_COURSE_PNG_DIR when set.
TEST_F(DownloadScreensTest, ThePictures)
{
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the pictures go to the test's home folder, so the test runs the same
    // way in both cases.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    // By the size rule these read "50.0M" and, for 1536000 / 1024 / 1024 = 1.46, "1.5M". The last
    // course has no size yet, so the pictures include a row with an unknown size.
    stored(1, kFinished, 1, 52428800);
    stored(2, kFinished, 1, 1536000);
    stored(3, kDownloading, 0.42, 73400320);
    stored(4, kPaused, 0.18, 20971520);
    stored(5, kReady);
    auto centre = openCentre(0);
    // What is checked is that the picture could be made, not how it looks; that is left to the
    // eye.
    ASSERT_TRUE(kit::testing::snapshot(out / "download-done-375x667.png"));
    showPage(*centre, 1);
    ASSERT_TRUE(kit::testing::snapshot(out / "download-progress-375x667.png"));
}

} // namespace
