// The course download queue over resumable transfers from the fake service: the statuses and
// progress of a record, the index on disk, interrupted and refused transfers, pause, resume and
// cancel, the encryption of finished files, and the download button's messages.
#include "tests/foundations/course/download/DownloadTest.h"

#include "foundations/course/download/LumoCourseDownloadButton.h"
#include "foundations/course/download/LumoDownloadCacheFolder.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace downloadtest;
using testsupport::RecordedRequest;
using testsupport::Reply;

// The path as the service knows it, relative to its base. The tests use it both as the course's
// address and as the key for answers and recorded requests.
constexpr const char* kFilePath = "files/lesson.mp4";

// The status of the course in the index on disk; 0 when it is not there.
int statusOnDisk(const fs::path& folder, long long courseId)
{
    // Reads the file and not the store, so that a change held only in memory does not pass for a
    // saved one. An index that is absent or unreadable gives 0 like a course that is not in it.
    const auto text = contents(folder / "DownloadedCourses.plist");
    const auto index = foundation::PropertyList::decode(foundation::Bytes(text.begin(), text.end()));
    if (!index || !(*index)["downloadFiles"].array())
        return 0;
    for (const auto& item : *(*index)["downloadFiles"].array()) {
        // Each entry is an archive of its own inside the property list, so the records are
        // unpacked one by one.
        const auto record = foundation::KeyedUnarchiver::unarchiveObject<LumoDownloadFileInfo>(*item.data());
        if (record && record->courseId.integerValue() == courseId)
            return record->status;
    }
    return 0;
}

class DownloadQueueFixture : public DownloadTest {
protected:
    // The queue is the process's one: what a case left running or paused goes with it.
    void TearDown() override
    {
        // A case may have ended signed out, and the store shows no records then. Signing in again
        // makes them visible so that they can be cancelled.
        signInAs(kUserId);
        for (const auto& info : store().downloadFileInfos())
            queue().cancelDownloadingCourse(info);
        // Lets the cancelled work finish while the folders still exist, before the base class
        // clears up.
        kit::testing::settle();
        DownloadTest::TearDown();
    }

    static LumoDownloadingFileManager& queue() { return LumoDownloadingFileManager::sharedManager(); }

    // Accepts course 5 with the file path of the service, and gives its record.
    std::shared_ptr<LumoDownloadFileInfo> accept(const std::string& path = kFilePath)
    {
        queue().downloadCourseDetailsInfo(details(5, path));
        // The store's own record, which the queue goes on updating. That is why the tests can
        // watch status and sizes on this pointer without fetching it again.
        auto info = store().downloadFileWithCourseId(5);
        EXPECT_TRUE(info);
        return info;
    }

    bool finished(const std::shared_ptr<LumoDownloadFileInfo>& info)
    {
        // Runs the loop while it waits, as the transfers need it to make progress. The result is
        // false if the record does not finish in time.
        return runUntil([&] { return info->isFinished(); });
    }

    // The encrypted file, which is what stays on disk. The index picks one of the record's files,
    // and the names lie at the same index in downloadFileNames.
    fs::path containerOf(const LumoDownloadFileInfo& info, std::size_t i = 0) const
    {
        return folder() / info.fileDirectory() / info.encryptedDownloadFileNames[i];
    }
    fs::path partialOf(const LumoDownloadFileInfo& info) const
    {
        // Holds the bytes received so far and lets a transfer resume. The name follows the
        // record's current file, so with several files the path changes as the queue moves on.
        return folder() / "Incomplete" / info.currentFileName();
    }
    // The plain bytes of the course's files, through the store.
    std::string decrypted(const LumoDownloadFileInfo& info, std::size_t i = 0)
    {
        // One call decrypts all files of the record, so a test may read the second plain file
        // directly after asking for the first. The text for a failure cannot equal any course
        // bytes, so the comparison then fails visibly.
        if (!store().decryptDownloadFilesWithDownloadFileInfo(info))
            return "(not decrypted)";
        return contents(folder() / info.decryptPathWithFileName(info.downloadFileNames[i]));
    }

    // Keeps the reports and failures for the tests. It is not attached here, because touching
    // queue() would already make the queue.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

class DownloadQueueTest : public DownloadQueueFixture {
protected:
    void SetUp() override
    {
        DownloadQueueFixture::SetUp();
        // This call makes the queue if there is none yet. The restart tests need records in the
        // store before that, so they derive from DownloadQueueFixture and not from this class.
        queue().setDelegate(listener);
    }
};

TEST_F(DownloadQueueTest, RecordRunsFromReadyToFinishedOnceItsContainerIsWritten)
{
    const std::string bytes = courseBytes(600000);
    service.on("GET", kFilePath, Reply::bytes(bytes, "video/mp4"));
    int diskStatusWhileDownloading = 0;
    bool containerWhenFinished = false;
    std::shared_ptr<LumoDownloadFileInfo> info;
    // Looks at the disk during the reports, since the order of steps cannot be seen afterwards.
    // The first report below 1 reads the saved status. The report of 1 checks that the container
    // is there and the plain file gone, so a listener told of the end can open the course.
    listener->onReport = [&](double progress, const std::shared_ptr<LumoDownloadFileInfo>& record) {
        if (progress < 1 && !diskStatusWhileDownloading)
            diskStatusWhileDownloading = statusOnDisk(folder(), 5);
        if (progress == 1.0)
            containerWhenFinished = fs::exists(containerOf(*record)) && !fs::exists(folder() / record->currentFileName());
    };
    info = accept();
    // Read before the loop has run, so the transfer cannot have begun: accepting a course saves it
    // as ready at once.
    EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusReady);
    EXPECT_EQ(statusOnDisk(folder(), 5), LumoDownloadFileInfo::kStatusReady);
    EXPECT_TRUE(queue().isCourseInProgress(5));

    ASSERT_TRUE(finished(info));
    // At least one report on the way and the final one. The loop below needs this, as it takes
    // size() - 1 and would not stop properly on an empty list.
    ASSERT_GE(listener->reports.size(), 2U);
    for (std::size_t i = 0; i + 1 < listener->reports.size(); ++i) {
        const auto& report = listener->reports[i];
        EXPECT_EQ(report.status, LumoDownloadFileInfo::kStatusDownloading);
        EXPECT_LT(report.progress, 1.0);
        // A value that survives the trip through float unchanged was computed as one.
        EXPECT_EQ(report.progress, static_cast<double>(static_cast<float>(report.progress))) << "single precision";
    }
    EXPECT_EQ(listener->reports.back().progress, 1.0);
    EXPECT_EQ(listener->reports.back().status, LumoDownloadFileInfo::kStatusFinished);
    EXPECT_EQ(diskStatusWhileDownloading, LumoDownloadFileInfo::kStatusDownloading);
    EXPECT_TRUE(containerWhenFinished);
    EXPECT_EQ(statusOnDisk(folder(), 5), LumoDownloadFileInfo::kStatusFinished);
    EXPECT_EQ(info->fileSize, 600000);
    EXPECT_EQ(info->allFileSize, 600000);
    EXPECT_GT(info->finishedTimestamp, 0);
    EXPECT_TRUE(listener->failures.empty());
    // A finished course leaves the queue but stays in the store.
    EXPECT_FALSE(queue().isCourseInProgress(5));
    EXPECT_FALSE(fs::exists(partialOf(*info)));
    EXPECT_EQ(decrypted(*info), bytes);
}

TEST_F(DownloadQueueTest, FilesOfARecordFollowOneAnother)
{
    service.on("GET", "files/a.mp4", Reply::bytes(courseBytes(1000), "video/mp4"));
    service.on("GET", "files/b.mp3", Reply::bytes(std::string(3000, 'b'), "audio/mp3"));
    // Built by hand, as the course details give a single address. The three lists belong together
    // by index, so each needs its entry for the second file.
    auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(5, "files/a.mp4"));
    info->downloadFileUrls.push_back("files/b.mp3");
    info->downloadFileNames.push_back(LumoDownloadFileInfo::fileNameWithUrl("files/b.mp3"));
    info->encryptedDownloadFileNames.push_back("entrypted_" + info->downloadFileNames.back());
    // The record goes into the store before the queue, so that the queue's saves and the store's
    // decryption find it.
    store().addDownloadFile(info);
    queue().downloadFileWithFileInfo(info);
    ASSERT_TRUE(finished(info));
    // The index of the last file, not the number of files.
    EXPECT_EQ(info->downloadIndex, 1);
    // The sum over the files, 1000 + 3000, while fileSize belongs to the current one.
    EXPECT_EQ(info->allFileSize, 4000);
    for (const auto& report : listener->reports) {
        if (report.progress < 1) {
            EXPECT_EQ(report.status, LumoDownloadFileInfo::kStatusDownloading);
        }
    }
    // The end of the first file must not be reported as 1, or a listener would take the course for
    // complete with half of it missing.
    EXPECT_EQ(std::count_if(listener->reports.begin(), listener->reports.end(),
                  [](const Listener::Report& r) { return r.progress == 1.0; }),
        1);
    EXPECT_EQ(decrypted(*info, 0), courseBytes(1000));
    EXPECT_EQ(contents(folder() / info->decryptPathWithFileName(info->downloadFileNames[1])), std::string(3000, 'b'));
}

TEST_F(DownloadQueueTest, WithoutALengthProgressStaysZeroUntilTheEnd)
{
    auto reply = Reply::bytes(courseBytes(300000), "application/octet-stream");
    // A chunked answer carries no length, so there is nothing to divide by and the progress cannot
    // be worked out.
    reply.chunked = true;
    service.on("GET", kFilePath, reply);
    const auto info = accept();
    ASSERT_TRUE(finished(info));
    ASSERT_FALSE(listener->reports.empty());
    for (std::size_t i = 0; i + 1 < listener->reports.size(); ++i)
        EXPECT_EQ(listener->reports[i].progress, 0.0);
    EXPECT_EQ(listener->reports.back().progress, 1.0);
    // Without a length the size stays unknown. The check accepts zero as well as a negative value
    // for that.
    EXPECT_LT(info->fileSize, 1);
    EXPECT_LT(info->allFileSize, 1);
    EXPECT_EQ(decrypted(*info), courseBytes(300000));
}

TEST_F(DownloadQueueTest, InterruptedTransferPausesOnceAndResumesWithARange)
{
    // Both cases ask for the same range and differ in the answer. If the service sends the whole
    // file, the 150000 bytes already kept must be thrown away: appending would give 550000 bytes
    // instead of 400000.
    struct Case {
        const char* name;
        bool rangesOnResume;
        std::string expectedRange;
    };
    const Case cases[] = {
        {"range answered", true, "bytes=150000-"},
        {"whole file answered", false, "bytes=150000-"},
    };
    const std::string bytes = courseBytes(400000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int attempts = 0;
        // The count of requests below is for this case alone.
        service.clearLog();
        // The first transfer breaks after 150000 of 400000 bytes. Later ones run to the end, with
        // or without support for ranges.
        service.on("GET", kFilePath, [&](const RecordedRequest&) {
            auto reply = Reply::bytes(bytes, "video/mp4");
            if (++attempts == 1)
                reply.breakAfter = 150000;
            else
                reply.acceptsRanges = c.rangesOnResume;
            return reply;
        });
        listener->failures.clear();
        const auto info = accept();
        ASSERT_TRUE(runUntil([&] { return !listener->failures.empty(); }));
        EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusPaused);
        EXPECT_EQ(statusOnDisk(folder(), 5), LumoDownloadFileInfo::kStatusPaused);
        // The received part survives the break, and its size is where the next request starts.
        EXPECT_EQ(fs::file_size(partialOf(*info)), 150000U);
        EXPECT_TRUE(queue().isCourseInProgress(5)) << "prepared again, paused";
        kit::testing::settle();
        // Checked after settling, so a second report of the same break would have arrived by now.
        EXPECT_EQ(listener->failures, std::vector<long long>{5});
        // One request: the queue does not try again by itself but waits for a resume.
        EXPECT_EQ(service.count("/" + std::string(kFilePath)), 1U);

        queue().resumeDownloadingCourse(info);
        // A status of its own between paused and downloading, seen here because the loop has not
        // run since the call.
        EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusResume);
        ASSERT_TRUE(finished(info));
        EXPECT_EQ(service.last(kFilePath).headers.value("Range"), c.expectedRange);
        EXPECT_EQ(listener->failures.size(), 1U);
        EXPECT_EQ(decrypted(*info), bytes);
        // Takes course 5 out again, so that the next case accepts it as new and starts without a
        // partial file.
        queue().cancelDownloadingCourse(info);
    }
}

TEST_F(DownloadQueueTest, AnswerOfAnotherTypeFails)
{
    // The transfer itself succeeds. It is the content type that makes the queue refuse it, as a
    // PDF is not what a course file may be.
    service.on("GET", kFilePath, Reply::bytes("%PDF", "application/pdf"));
    const auto info = accept();
    ASSERT_TRUE(runUntil([&] { return !listener->failures.empty(); }));
    EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusPaused);
    // Neither an encrypted nor a plain file may remain, or the refused answer could be opened as
    // the course.
    EXPECT_FALSE(fs::exists(containerOf(*info)));
    EXPECT_FALSE(fs::exists(folder() / info->currentFileName()));
}

TEST_F(DownloadQueueTest, CancelRemovesRecordFolderAndTemporaryFileWithoutAFailure)
{
    int attempts = 0;
    service.on("GET", kFilePath, [&](const RecordedRequest&) {
        auto reply = Reply::bytes(courseBytes(200000), "video/mp4");
        // The first transfer breaks half way, which leaves a temporary file for the cancel to
        // remove.
        reply.breakAfter = 100000;
        if (++attempts > 1)
            reply.delay = 30; // the second transfer is still running when cancelled
        return reply;
    });
    auto info = accept();
    ASSERT_TRUE(runUntil([&] { return !listener->failures.empty(); }));
    ASSERT_TRUE(fs::exists(partialOf(*info)));
    ASSERT_TRUE(fs::exists(folder() / "5" / "course.plist"));
    // The course is paused here. Cancel has to clear four places: the store, the course's folder,
    // the temporary file and the index on disk.
    queue().cancelDownloadingCourse(info);
    EXPECT_FALSE(store().isDownloadWithCourseId(5));
    EXPECT_FALSE(fs::exists(folder() / "5"));
    EXPECT_FALSE(fs::exists(partialOf(*info)));
    EXPECT_EQ(statusOnDisk(folder(), 5), 0);
    EXPECT_FALSE(queue().isCourseInProgress(5));

    // A running transfer.
    listener->failures.clear();
    info = accept();
    queue().resumeDownloadingCourse(info);
    // Waits until the service has the second request, so that the cancel meets a transfer that is
    // really under way.
    ASSERT_TRUE(service.waitForRequests(kFilePath, 2));
    queue().cancelDownloadingCourse(info);
    // Stopping the service would break any transfer the cancel had left running. Its failure would
    // then show in the listener after settling.
    service.stop();
    kit::testing::settle();
    EXPECT_TRUE(listener->failures.empty());
    EXPECT_FALSE(store().isDownloadWithCourseId(5));
    EXPECT_FALSE(fs::exists(folder() / "5"));
}

TEST_F(DownloadQueueTest, FailedEncryptionPausesClearsTheFileAndFetchesItAgain)
{
    const std::string bytes = courseBytes(50000);
    service.on("GET", kFilePath, Reply::bytes(bytes, "video/mp4"));
    const auto info = accept();
    // A folder where the container should go: the container cannot take its name.
    fs::create_directories(containerOf(*info) / "blocked");
    ASSERT_TRUE(runUntil([&] { return !listener->failures.empty(); }));
    EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusPaused);
    // Encryption failed after all bytes had arrived, so the record stood at its full size.
    // Everything goes back to zero, because the file has to be fetched anew.
    EXPECT_EQ(info->progress, 0.0);
    EXPECT_EQ(info->fileSize, 0);
    EXPECT_EQ(info->allFileSize, 0);
    EXPECT_EQ(info->fileReceivedSize, 0);
    EXPECT_EQ(statusOnDisk(folder(), 5), LumoDownloadFileInfo::kStatusPaused);
    EXPECT_FALSE(fs::exists(folder() / info->currentFileName())) << "no course content stays in the clear";
    // The bytes were complete but the course was not usable, so the end must not have been
    // reported.
    for (const auto& report : listener->reports)
        EXPECT_LT(report.progress, 1.0);

    // Removes the obstacle, so that the second attempt can succeed.
    fs::remove_all(containerOf(*info));
    service.clearLog();
    queue().resumeDownloadingCourse(info);
    ASSERT_TRUE(finished(info));
    // The temporary file was used up by the first attempt, so there is nothing to continue from
    // and no range is sent.
    EXPECT_EQ(service.last(kFilePath).headers.value("Range"), "") << "fetched again from the start";
    // 50000 and not 100000: the size of the failed attempt is not added again.
    EXPECT_EQ(info->allFileSize, 50000);
    EXPECT_EQ(decrypted(*info), bytes);
}

// The queue is made only once the store holds the records, as at the start of a run. The queue is
// the process's one, and a case before this one may have made it already: a restart ends it first.
class DownloadRestartTest : public DownloadQueueFixture {
protected:
    // Course 5 downloading with 120000 of its bytes in its temporary file and course 6 without
    // files, then a restart: both come back, 5 paused and waiting, 6 finished; 5 resumes from its
    // temporary file.
    void unfinishedCoursesComeBack()
    {
        const std::string bytes = courseBytes(300000);
        service.on("GET", kFilePath, Reply::bytes(bytes, "video/mp4"));
        auto record = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(5, kFilePath));
        // A run that ends during a transfer leaves this status in the index, although nothing is
        // running any more.
        record->status = LumoDownloadFileInfo::kStatusDownloading;
        // An empty address gives a record without files, so there is nothing to transfer.
        auto empty = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(6, ""));
        LumoDownloadedFileManager::sharedManager().addDownloadFile(record);
        LumoDownloadedFileManager::sharedManager().addDownloadFile(empty);
        // Placed where the queue keeps its partial files, with the first 120000 of the real bytes,
        // so that the joined file can be compared with the whole.
        put(partialOf(*record), bytes.substr(0, 120000));
        // As at the start of a run: the index read again, then the queue made.
        signOut();
        EXPECT_TRUE(store().downloadFileInfos().empty());
        // Reads the index again from disk, so the records that follow are new objects and the ones
        // made above are out of date.
        signInAs(kUserId);
        LumoDownloadingFileManager::endRunForTesting();
        const auto info = store().downloadFileWithCourseId(5);
        // Checked before queue() is called: the saved downloading status has already become paused
        // without the queue's help.
        ASSERT_EQ(info->status, LumoDownloadFileInfo::kStatusPaused);

        // The first call after the end of the run makes the new queue, which takes up the
        // unfinished records from the store.
        queue().setDelegate(listener);
        EXPECT_TRUE(queue().isCourseInProgress(5));
        EXPECT_EQ(store().downloadFileWithCourseId(6)->status, LumoDownloadFileInfo::kStatusFinished)
            << "a course without files is finished at once";
        kit::testing::settle();
        EXPECT_EQ(service.count("/" + std::string(kFilePath)), 0U) << "nothing transfers by itself";

        queue().resumeDownloadingCourse(info);
        ASSERT_TRUE(finished(info));
        // The range starts at the size of the temporary file, not at a number kept in the record.
        EXPECT_EQ(service.last(kFilePath).headers.value("Range"), "bytes=120000-");
        EXPECT_EQ(decrypted(*info), bytes);
    }
};

TEST_F(DownloadRestartTest, UnfinishedCoursesComeBackPausedAndResumeFromTheirTemporaryFile)
{
    unfinishedCoursesComeBack();
}

// As when the queue's cases run before this one in the same process.
TEST_F(DownloadRestartTest, UnfinishedCoursesComeBackAlsoWhenAnEarlierCaseMadeTheQueue)
{
    service.on("GET", kFilePath, Reply::bytes(courseBytes(1000), "video/mp4"));
    queue().setDelegate(listener);
    accept();
    ASSERT_TRUE(finished(store().downloadFileWithCourseId(5)));
    // Cancelled so that course 5 can be added again as an unfinished record.
    queue().cancelDownloadingCourse(store().downloadFileWithCourseId(5));
    kit::testing::settle();
    // The shared part expects no request before the resume, so the one made here must not be
    // counted.
    service.clearLog();
    unfinishedCoursesComeBack();
}

TEST_F(DownloadQueueTest, WithoutATemporaryFolderTheCourseWaitsPaused)
{
    service.on("GET", kFilePath, Reply::bytes("x", "video/mp4"));
    // A plain file with the folder's name keeps the folder from being created.
    put(folder() / "Incomplete", "a file where the folder should be");
    EXPECT_FALSE(LumoDownloadCacheFolder::cacheFolder());
    const auto info = accept();
    EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusPaused);
    // Unlike an interrupted course, which stays prepared in the queue, this one never got a
    // transfer. A resume therefore finds nothing to start and sends no request.
    EXPECT_FALSE(queue().isCourseInProgress(5));
    queue().resumeDownloadingCourse(info);
    kit::testing::settle();
    EXPECT_EQ(service.count("/" + std::string(kFilePath)), 0U);
}

TEST_F(DownloadQueueTest, ThumbnailIsKeptAsJpegBesideTheCourseDetails)
{
    service.on("GET", kFilePath, Reply::bytes("x", "video/mp4"));
    const auto png = graphics::Image::filled(graphics::Color::rgb(200, 10, 10), {8, 8}).pngData();
    service.on("GET", "pic/cover.png", Reply::bytes(std::string(png.begin(), png.end()), "image/png"));
    auto course = details(5, kFilePath);
    course->middleImageUrl = service.url("pic/cover.png");
    // Called directly and not through accept(), since the details need an image address.
    queue().downloadCourseDetailsInfo(course);
    const auto info = store().downloadFileWithCourseId(5);
    const fs::path thumbnail = folder() / "5" / "thumbnail.png";
    // The picture and the course file are fetched separately and may end in either order, so both
    // are awaited.
    ASSERT_TRUE(runUntil([&] { return fs::exists(thumbnail) && info->isFinished(); }));
    // The three bytes with which a JPEG begins. The source was a PNG and the file name still ends
    // in .png, so the content is what has to be checked.
    EXPECT_EQ(contents(thumbnail).substr(0, 3), "\xFF\xD8\xFF");
    const auto text = contents(folder() / "5" / "course.plist");
    const auto plist = foundation::PropertyList::decode(foundation::Bytes(text.begin(), text.end()));
    ASSERT_TRUE(plist && (*plist)["course"].data());
    const auto saved = foundation::KeyedUnarchiver::unarchiveObject<LumoCourseDetailsInfo>(*(*plist)["course"].data());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title.str(), "Course 5");
    // Set on the saved copy, so that details opened from disk can be told from ones fetched from
    // the service.
    EXPECT_TRUE(saved->isDownloadedCourse);
}

class DownloadButtonTest : public DownloadQueueTest {
protected:
    // Sends the button's action directly, so the button needs neither a frame nor a place on a
    // screen.
    static void tap(LumoCourseDownloadButton& button) { button.sendActions(kit::ControlEvent::TouchUpInside); }
    static std::vector<std::string> toasts() { return kit::testing::overlayTexts(); }
};

TEST_F(DownloadButtonTest, TapsAreRefusedOrQueuedWithTheirMessages)
{
    // The long delay keeps the queued course unfinished while the test runs.
    service.on("GET", kFilePath, Reply::bytes("x", "video/mp4").after(30));
    struct Case {
        const char* name;
        std::shared_ptr<LumoCourseDetailsInfo> course;
        std::string toast;
        // Whether the store holds the course before and after the tap.
        bool storedBefore;
        bool storedAfter;
    };
    // Puts course 1 in the store without the queue, so the first case finds it there before its
    // button is made.
    store().addDownloadFile(LumoDownloadFileInfo::initWithCourseDetailsInfo(details(1, kFilePath)));
    const Case cases[] = {
        {"stored already", details(1, kFilePath), "已经下载过该课程！", true, true},
        {"no address", details(2, ""), "下载地址错误", false, false},
        {"type not downloadable", details(3, kFilePath, LumoCourseDetailsInfo::kTypeWebLink),
            "暂不支持该课程类型的下载", false, false},
        {"queued", details(4, kFilePath), "成功添加到下载队列！", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto button = LumoCourseDownloadButton::initWithType(2, c.course);
        EXPECT_EQ(button->isDownloaded(), c.storedBefore);
        tap(*button);
        EXPECT_THAT(toasts(), ::testing::Contains(c.toast));
        EXPECT_EQ(store().isDownloadWithCourseId(c.course->courseId), c.storedAfter);
        // The button turns to downloaded as soon as the course is queued, not when its file has
        // arrived.
        EXPECT_EQ(button->isDownloaded(), c.storedAfter);
        advance(2);
    }

    // The limit counts finished and unfinished records alike.
    for (long long id = 100; store().allDownloadFilesCount() < 30; ++id) {
        auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(id, ""));
        // Courses 1 and 4 are stored already, so ids 100 to 127 fill up the 30. Odd ones are
        // finished and even ones paused, half of each.
        info->status = id % 2 ? LumoDownloadFileInfo::kStatusFinished : LumoDownloadFileInfo::kStatusPaused;
        store().addDownloadFile(info);
    }
    const auto button = LumoCourseDownloadButton::initWithType(0, details(50, kFilePath));
    tap(*button);
    EXPECT_THAT(toasts(), ::testing::Contains("最多只能下载30个课程，请删除一些下载的课程才能继续下载！"));
    EXPECT_FALSE(store().isDownloadWithCourseId(50));
    advance(2);
    // Leaves 29 records. The same button is tapped again, which shows that the limit is checked at
    // each tap and not when the button is made.
    store().deleteDownloadFileWithFileInfo(store().downloadFileWithCourseId(100));
    tap(*button);
    EXPECT_TRUE(store().isDownloadWithCourseId(50));
}

TEST_F(DownloadButtonTest, ButtonFetchesDetailsAndPostsOnTheMainThreadOnceTheFileIsProcessed)
{
    service.on("GET", kFilePath, Reply::bytes(courseBytes(1000), "video/mp4"));
    // The button knows only an id, so it has to ask for the details first. The address for the
    // transfer comes from this answer.
    service.on("*", "basicCourse/getCourseDetail",
        Reply::json({{"flag", true}, {"result", {{"courseId", 8}, {"resTypeId", 1}, {"downloadUrl", kFilePath}}}}));
    // One entry for each notification, so comparing with a single true checks both the thread and
    // that it was posted once.
    std::vector<bool> postedOnMain;
    const void* object = nullptr;
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoDownloadingFileManager::NotificationDownloadingFileSuccess, [&](const foundation::Notification& n) {
            postedOnMain.push_back(foundation::RunLoop::isMainThread());
            object = n.object.sender();
        });
    const auto button = LumoCourseDownloadButton::initWithType(1, foundation::Number(8));
    tap(*button);
    // Shown at once, while the details are still being fetched.
    EXPECT_THAT(toasts(), ::testing::Contains("准备下载中..."));
    ASSERT_TRUE(runUntil([&] { return !postedOnMain.empty(); }));
    EXPECT_EQ(postedOnMain, std::vector<bool>{true});
    const auto info = store().downloadFileWithCourseId(8);
    ASSERT_TRUE(info);
    // The notification carries the store's own record and not a copy, so an observer sees its
    // current status.
    EXPECT_EQ(object, info.get());
    EXPECT_TRUE(info->isFinished());
    EXPECT_TRUE(button->isDownloaded());
}

} // namespace
