// The course download store on a disk that is full or cannot be written: the index keeps its
// last saved records, a download whose container cannot be written pauses with one failure and
// leaves neither plain course content nor temporary files, and it finishes once there is room.
#include "tests/hardening/disk/DiskFault.h"

#include "tests/foundations/course/download/DownloadTest.h"

#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/kit/testing/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace downloadtest;
using disktest::DiskFault;
using disktest::kFaults;
using disktest::leftovers;
using testsupport::Reply;

// Course id to status, as the index on disk holds them; nothing when it cannot be read.
std::optional<std::map<long long, int>> indexOnDisk(const fs::path& folder)
{
    const auto text = contents(folder / "DownloadedCourses.plist");
    const auto index = foundation::PropertyList::decode(foundation::Bytes(text.begin(), text.end()));
    // An index that decodes but has no array of records counts as unreadable, so it is never taken
    // for an empty one.
    if (!index || !(*index)["downloadFiles"].array())
        return std::nullopt;
    std::map<long long, int> records;
    for (const auto& item : *(*index)["downloadFiles"].array()) {
        const auto* data = item.data();
        const auto record = data ? foundation::KeyedUnarchiver::unarchiveObject<LumoDownloadFileInfo>(*data) : nullptr;
        // One record that cannot be unarchived spoils the whole answer. A partly damaged index
        // therefore cannot pass for a shorter valid one.
        if (!record)
            return std::nullopt;
        // Records are keyed by course id, so two records for one course would show up as a single
        // entry.
        records[record->courseId.integerValue()] = record->status;
    }
    return records;
}

// Adds clean-up for what outlives a single test: the process-wide write hook and the shared
// download queue with its delegate.
class DownloadIndexFaultTest : public DownloadTest {
protected:
    void TearDown() override
    {
        // Comes before the cancellations, so that any write they make is no longer refused.
        foundation::FileWriter::setWriteHookForTesting({});
        for (const auto& info : store().downloadFileInfos())
            LumoDownloadingFileManager::sharedManager().cancelDownloadingCourse(info);
        LumoDownloadingFileManager::sharedManager().setDelegate(nullptr);
        DownloadTest::TearDown();
    }
};

TEST_F(DownloadIndexFaultTest, IndexKeepsItsLastSavedRecords)
{
    // Both faults run against the same store, so each round has to leave it empty for the next.
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        const auto first = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(5, "files/a.mp4"));
        store().addDownloadFile(first);
        // Taken before the fault starts. The comparison under the fault is against this whole map,
        // ids and statuses alike.
        const auto saved = indexOnDisk(folder());
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), 1U);
        {
            DiskFault disk(folder(), fault.error);
            // Changes the record in memory first, so a save that got through in spite of the fault
            // would show as a different status on disk.
            first->setIsPaused(true);
            EXPECT_FALSE(store().save()) << "a save that did not reach the disk does not say it did";
            store().addDownloadFile(LumoDownloadFileInfo::initWithCourseDetailsInfo(details(6, "files/b.mp4")));
            EXPECT_EQ(indexOnDisk(folder()), saved) << "the last saved index, whole";
            EXPECT_EQ(leftovers(folder()), std::vector<fs::path>{});
        }
        // One save writes everything that was refused: the pause of course 5 and the whole record
        // of course 6. The store must have kept both in memory.
        ASSERT_TRUE(store().save());
        const auto healed = indexOnDisk(folder());
        ASSERT_TRUE(healed);
        EXPECT_EQ(healed->size(), 2U);
        EXPECT_EQ(healed->at(5), LumoDownloadFileInfo::kStatusPaused);
        // Without these two deletions the next round would start with old records and fail its
        // check for exactly one.
        store().deleteDownloadFileWithFileInfo(store().downloadFileWithCourseId(5));
        store().deleteDownloadFileWithFileInfo(store().downloadFileWithCourseId(6));
    }
}

TEST_F(DownloadIndexFaultTest, DownloadOnAFullDiskPausesOnceAndFinishesWithRoom)
{
    auto& queue = LumoDownloadingFileManager::sharedManager();
    const auto listener = std::make_shared<Listener>();
    queue.setDelegate(listener);
    const std::string bytes = courseBytes(120000);
    service.on("GET", "files/lesson.mp4", Reply::bytes(bytes, "video/mp4"));
    // The download starts while the disk still works, so the fault meets a course that is already
    // queued and has its record.
    queue.downloadCourseDetailsInfo(details(5, "files/lesson.mp4"));
    const auto info = store().downloadFileWithCourseId(5);
    ASSERT_TRUE(info);
    {
        // The disk fills while the file is on its way: its container cannot be written.
        DiskFault disk(folder(), ENOSPC);
        ASSERT_TRUE(runUntil([&] { return !listener->failures.empty(); }, 10));
        // Gives a second failure or a late progress report time to arrive before the lists are
        // compared.
        kit::testing::settle();
        EXPECT_EQ(listener->failures, std::vector<long long>{5}) << "one failure";
        EXPECT_TRUE(info->isPaused());
        EXPECT_FALSE(info->isFinished());
        for (const auto& report : listener->reports)
            EXPECT_LT(report.progress, 1.0) << "never reported finished";
        EXPECT_FALSE(fs::exists(folder() / info->currentFileName())) << "no course content stays in the clear";
        EXPECT_EQ(leftovers(folder()), std::vector<fs::path>{});
    }
    // Resumes the same record object that was paused, outside the block above, because the fault
    // ends with that block.
    queue.resumeDownloadingCourse(info);
    ASSERT_TRUE(runUntil([&] { return info->isFinished(); }, 10));
    // The finished status has to be in the saved index as well, not just on the object in memory.
    EXPECT_EQ(indexOnDisk(folder())->at(5), LumoDownloadFileInfo::kStatusFinished);
    // Decrypts the stored container and compares it with the 120000 bytes served, so a container
    // that was cut short or mixed with the failed attempt would be caught.
    ASSERT_TRUE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_EQ(contents(folder() / info->decryptPathWithFileName(info->downloadFileNames[0])), bytes);
}

} // namespace
