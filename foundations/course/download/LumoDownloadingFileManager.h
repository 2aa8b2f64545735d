#pragma once

// The download queue of courses: accepts a course (by details or by id), makes its record in
// the store, saves the details and the thumbnail beside it, fetches its files one after another
// with resumable transfers, encrypts each finished file off the main thread, and offers pause,
// resume and cancel per course. One listener hears progress and failures.
//
// What it guarantees:
// - Every change of a record and every index save runs on the main thread; the per-file queue
//   "deal with the course" only encrypts and hands the result back.
// - A record is finished (status 5, progress 1 reported) only once its last container is
//   written, so a course listed as downloaded always opens.
// - A failed transfer or encryption pauses the course and the listener hears one failure; a
//   failed encryption also deletes the plain file and clears that file's progress, so resuming
//   fetches it again.
// - Without a temporary folder a course stays paused and nothing is queued.
// - "NotificationDownloadingFileSuccess" is posted on the main thread.
// All operations are for the main thread.
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileDelegate.h"

#include "platform/foundation/values/Number.h"
#include "platform/net/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoCourseDetailsInfo;

class LumoDownloadingFileManager {
public:
    using Success = std::function<void(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)>;

    static constexpr const char* NotificationDownloadingFileSuccess = "NotificationDownloadingFileSuccess";
    static constexpr const char* kProcessingQueueLabel = "deal with the course";
    static constexpr double kThumbnailTimeout = 60;

    // One per run: the first call makes it, under a lock, and restores the unfinished downloads
    // of the store, each paused.
    static LumoDownloadingFileManager& sharedManager();
    // Tests only, which stand for several runs in one process: ends this run's queue (its
    // transfers stop without a report and keep their temporary files), so that the next
    // sharedManager() makes a new one that restores the store's unfinished downloads as at the
    // start of a run. Main thread, with no finished file being encrypted.
    static void endRunForTesting();
    // The content types a course file may have.
    static const std::vector<std::string>& acceptableContentTypes();

    LumoDownloadedFileManager& downloadedFileManager();
    std::shared_ptr<LumoDownloadingFileDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoDownloadingFileDelegate>& delegate) { delegate_ = delegate; }

    // Requests the course's details and queues it; a failed request does nothing.
    void downloadCourseWithCourseId(const foundation::Number& courseId);
    // Queues the course unless it cannot be downloaded or is stored already; the callback runs
    // once, after the first file has been processed.
    void downloadCourseDetailsInfo(const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo, Success success = {});
    // Starts the record's current file, or prepares it paused when the record is paused.
    void downloadFileWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo, Success success = {});
    void pauseDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    void resumeDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    // Stops the transfer and removes the record, its folder and its temporary file; no failure
    // is reported.
    void cancelDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    void pauseAllDownloadingCourse();
    void suspendAllDownloading();
    void resumeAllDownloading();

    // The course has a transfer running or waiting paused.
    bool isCourseInProgress(const foundation::Number& courseId) const;

    LumoDownloadingFileManager(const LumoDownloadingFileManager&) = delete;
    LumoDownloadingFileManager& operator=(const LumoDownloadingFileManager&) = delete;

private:
    struct Operation;

    LumoDownloadingFileManager();
    void restoreUnfinished();
    void reportProgress(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo, double progress);
    void reportFailure(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    void transferProgressed(const std::shared_ptr<Operation>& operation, long long received, long long total);
    void transferCompleted(const std::shared_ptr<Operation>& operation);
    void transferFailed(const std::shared_ptr<Operation>& operation);
    void fileProcessed(const std::shared_ptr<Operation>& operation, bool encrypted);
    // Status 5, progress 1, the finishing time, reported and saved.
    void finish(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    // The course's own operation, or null when it has none (or another one).
    std::shared_ptr<Operation> operationOf(const LumoDownloadFileInfo& fileInfo) const;

    std::weak_ptr<LumoDownloadingFileDelegate> delegate_;
    // Course id (decimal text) to its transfer.
    std::map<std::string, std::shared_ptr<Operation>> coursesInProgress_;
    // Courses whose finished file is being encrypted; no transfer starts for them meanwhile.
    std::map<std::string, std::shared_ptr<Operation>> coursesInProcessing_;
    bool suspended_ = false;
};
