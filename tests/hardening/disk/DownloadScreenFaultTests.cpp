// The offline download centre while the disk fills: the in-progress page shows one message for
// the course that could not be stored, no spinner stays, the row shows the course paused, and
// the course finishes from the same page once there is room.
#include "tests/hardening/disk/DiskFault.h"

#include "tests/ui/ScreenTest.h"

#include "app/session/LoginResultInfo.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/download/LumoDownloadingViewController.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using disktest::DiskFault;

// Runs the real download screens for user 42 in organisation 9 and empties the shared queue
// afterwards, since the queue outlives each test.
class DownloadScreenFaultTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        LoginResultInfo::sharedLoginResult()->accessToken = "token-42";
        chooseOrganisation(9);
        // Called after the user and the organisation are set, because the download folder is named
        // after both.
        LumoDownloadingFileManager::sharedManager();
    }
    void TearDown() override
    {
        foundation::FileWriter::setWriteHookForTesting({});
        auto& queue = LumoDownloadingFileManager::sharedManager();
        for (const auto& info : LumoDownloadedFileManager::sharedManager().downloadFileInfos())
            queue.cancelDownloadingCourse(info);
        // The queue is shared by the whole process, so it must not go on reporting to a delegate
        // from this test.
        queue.setDelegate(nullptr);
        ScreenTest::TearDown();
    }
    // Organisation 9 and user 42 give "9_42". If this differed from the folder the app writes to,
    // the fault would cover nothing and the wait for a message would run out.
    fs::path folder() const { return home() / "Library" / "Download" / "9_42"; }
};

TEST_F(DownloadScreenFaultTest, FullDiskShowsOneMessageAndThePausedRow)
{
    // The course is on its way when the centre opens; the disk is full when it arrives.
    std::string bytes(90000, 'v');
    // The delayed reply leaves time to open the page and see the row before the course arrives and
    // fails.
    service.on("GET", "files/course-3.mp4", testsupport::Reply::bytes(bytes, "video/mp4").after(1));
    auto details = LumoCourseDetailsInfo::initWithDictionary(
        {{"courseId", 3}, {"title", "离线课程3"}, {"resTypeId", 1}, {"downloadUrl", "files/course-3.mp4"}});
    // Already active when the course is queued, so the lookup below relies on the record held in
    // memory, not on anything written to this folder.
    DiskFault disk(folder(), ENOSPC);
    LumoDownloadingFileManager::sharedManager().downloadCourseDetailsInfo(details);
    const auto info = LumoDownloadedFileManager::sharedManager().downloadFileWithCourseId(3);
    ASSERT_TRUE(info);

    auto centre = std::make_shared<LumoDownloadMainViewController>();
    present(centre);
    centre->segmentedControl()->setSelectedSegmentIndex(1);
    // The event is sent by hand, as a tap on the segment would do. Index 1 is the in-progress
    // page, the same index used to fetch its controller below.
    centre->segmentedControl()->sendActions(kit::ControlEvent::ValueChanged);
    kit::testing::settle();
    auto page = std::dynamic_pointer_cast<LumoDownloadingViewController>(centre->viewControllers().at(1));
    ASSERT_TRUE(page);
    // Rows are counted once the page number has reached 1 and pending work has settled; before
    // that the table may still be empty.
    ASSERT_TRUE(runUntil([&] { return page->pageNumber() == 1; }));
    kit::testing::settle();
    ASSERT_EQ(page->tableView()->numberOfRows(0), 1);

    ASSERT_TRUE(runUntil([] { return !messages().empty(); }, 10));
    kit::testing::settle();
    // Compares the whole list, so a second message fails too. The expected text reads "network
    // request timed out".
    EXPECT_EQ(messages(), std::vector<std::string>{"网络请求超时"}) << "one message";
    EXPECT_EQ(spinners(), 0U);
    EXPECT_TRUE(info->isPaused());
    // Reads the status from the visible button as well as from the record, so a row that was not
    // refreshed after the pause is noticed.
    auto row = std::dynamic_pointer_cast<LumoDownloadGeneralCell>(page->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->downloadingButton()->status(), LumoDownloadFileInfo::kStatusPaused);
    // The first message has to be gone before the download resumes; otherwise the last check could
    // not tell it from a new one.
    advance(3); // the message goes
    EXPECT_TRUE(messages().empty());

    // Ends the fault while the object is still in scope. Its destructor calls heal() again, which
    // just repeats the same resets.
    disk.heal();
    LumoDownloadingFileManager::sharedManager().resumeDownloadingCourse(info);
    ASSERT_TRUE(runUntil([&] { return info->isFinished(); }, 10));
    kit::testing::settle();
    // The page is not reopened or reloaded by the test, so the open table must drop the row by
    // itself.
    EXPECT_EQ(page->tableView()->numberOfRows(0), 0) << "finished, it leaves the page";
    EXPECT_TRUE(messages().empty());
}

} // namespace
