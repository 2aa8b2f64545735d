/*
 * Runs each course as a chain of single-file operations, one at a time. downloadFileWithFileInfo
 * makes an operation and enters it in coursesInProgress_; when its bytes are complete it moves to
 * coursesInProcessing_, is encrypted on a background queue and returns to the main thread in
 * fileProcessed, which queues the next file or finishes the course. Both maps use the record's
 * fileDirectory() as key, and the record in the store holds the state that outlives an operation.
 * Handlers check the record again, since a course can be cancelled while work for it is still
 * under way.
 */
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "foundations/course/download/LumoDownloadCacheFolder.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Image.h"
#include "platform/net/Client.h"
#include "platform/net/Download.h"

#include <cmath>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The highest progress of a course whose last container is not written yet (the last single
// precision value below 1): a report of exactly 1 means the course can be opened.
const double kBeforeFinished = static_cast<double>(std::nextafter(1.0F, 0.0F));

} // namespace

// One file of one course: its transfer and where its bytes go.
struct LumoDownloadingFileManager::Operation {
    std::shared_ptr<LumoDownloadFileInfo> fileInfo;
    // Owned here, while its handlers point back to the operation weakly, so the two do not keep
    // each other alive.
    std::shared_ptr<net::Download> download;
    // Runs once the file has been processed.
    Success success;
    std::string key;
    // The file's position when the operation was made; fileProcessed compares it with the record's
    // downloadIndex to tell whether the result is still wanted.
    long long index = 0;
    // The store folder the file belongs to, the finished plain file, its container.
    fs::path directory;
    fs::path plain;
    fs::path container;
};

namespace {

// The queue of this run, made on first use; only endRunForTesting ends it.
std::mutex sharedMutex;
LumoDownloadingFileManager* sharedQueue = nullptr;

} // namespace

LumoDownloadingFileManager& LumoDownloadingFileManager::sharedManager()
{
    const std::lock_guard lock(sharedMutex);
    if (!sharedQueue) {
        sharedQueue = new LumoDownloadingFileManager();
        // Runs inside the lock, and std::mutex is not recursive: the restoring path has to use
        // this object's own members, as a call of sharedManager() from it would lock the mutex a
        // second time.
        sharedQueue->restoreUnfinished();
    }
    return *sharedQueue;
}

void LumoDownloadingFileManager::endRunForTesting()
{
    std::unique_ptr<LumoDownloadingFileManager> ended;
    {
        const std::lock_guard lock(sharedMutex);
        ended.reset(sharedQueue);
        sharedQueue = nullptr;
    }
    if (!ended)
        return;
    // As when a run ends: the transfers stop without a report, their temporary files stay. The
    // handlers hold their operations weakly, and the operations go with the queue.
    for (const auto& [key, operation] : ended->coursesInProgress_) {
        operation->download->pause();
        operation->download->cancel();
    }
}

const std::vector<std::string>& LumoDownloadingFileManager::acceptableContentTypes()
{
    static const std::vector<std::string> types{"audio/mp3", "video/mp4", "image/jpeg", "image/png",
        "application/octet-stream", "text/html", "application/x-zip-compressed"};
    return types;
}

LumoDownloadingFileManager::LumoDownloadingFileManager() = default;

LumoDownloadedFileManager& LumoDownloadingFileManager::downloadedFileManager()
{
    return LumoDownloadedFileManager::sharedManager();
}

void LumoDownloadingFileManager::restoreUnfinished()
{
    for (const auto& info : downloadedFileManager().allUnfinishedDownloadFileInfos()) {
        // A run that ended while the file was encrypted left it in the clear; nothing encrypts
        // before the queue is made, and resuming fetches the file again.
        const auto plain = info->currentFileName();
        if (!plain.empty())
            downloadedFileManager().deleteFile(plain);
        downloadFileWithFileInfo(info);
    }
}

// Finds the entry by key, then compares the record by address. A course deleted and queued again
// has the same key but a new record, and the old record must not reach the new transfer.
std::shared_ptr<LumoDownloadingFileManager::Operation> LumoDownloadingFileManager::operationOf(
    const LumoDownloadFileInfo& fileInfo) const
{
    const auto found = coursesInProgress_.find(fileInfo.fileDirectory());
    if (found == coursesInProgress_.end() || found->second->fileInfo.get() != &fileInfo)
        return nullptr;
    return found->second;
}

bool LumoDownloadingFileManager::isCourseInProgress(const foundation::Number& courseId) const
{
    const auto key = courseId.stringValue();
    return coursesInProgress_.contains(key) || coursesInProcessing_.contains(key);
}

void LumoDownloadingFileManager::reportProgress(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo, double progress)
{
    if (const auto listener = delegate())
        listener->setDownloadingProgress(progress, fileInfo);
}

void LumoDownloadingFileManager::reportFailure(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    if (const auto listener = delegate())
        listener->downloadingFaildWithFileInfo(fileInfo);
}

void LumoDownloadingFileManager::downloadCourseWithCourseId(const foundation::Number& courseId)
{
    LumoSharedRequestForCourse::GetCourseDetailsByCourseId(
        foundation::Value(courseId),
        [](const foundation::Json& answer) {
            const auto details = LumoCourseDetailsInfo::initWithDictionary(foundation::JsonReader(answer)["result"].json());
            sharedManager().downloadCourseDetailsInfo(details);
        },
        [](const net::Error&, bool) {});
}

// A refused course returns silently, with no report and no call of success. An accepted one enters
// the store before anything is requested, because the thumbnail handler and
// downloadFileWithFileInfo both ignore a record the store does not contain.
void LumoDownloadingFileManager::downloadCourseDetailsInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo, Success success)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& store = downloadedFileManager();
    if (!courseDetailsInfo || !courseDetailsInfo->isCanDownload() || courseDetailsInfo->courseId.isNothing()
        || store.documentDirectory().empty() || store.isDownloadWithCourseId(courseDetailsInfo->courseId))
        return;
    const auto fileInfo = LumoDownloadFileInfo::initWithCourseDetailsInfo(courseDetailsInfo);
    // Clears what an earlier download of the same course, no longer listed, may have left in the
    // folder before new files are written there.
    store.deleteFile(fileInfo->fileDirectory());
    store.addDownloadFile(fileInfo);

    if (!courseDetailsInfo->middleImageUrl.empty()) {
        // The picture's own address, as given.
        auto request = net::Request::get(courseDetailsInfo->middleImageUrl.str());
        request.timeout = kThumbnailTimeout;
        net::Client::shared().send(std::move(request), [fileInfo](const net::Response& response) {
            auto& owner = LumoDownloadedFileManager::sharedManager();
            // The course may have been cancelled while the picture was loading; writing it then
            // would bring back a file of a deleted course.
            if (!response.ok() || !owner.containsDownloadFile(fileInfo))
                return;
            const auto image = graphics::Image::decode(response.body);
            if (!image)
                return;
            owner.writeData(fileInfo->thumbImagePathName(), image.jpegData(1.0));
        });
    }
    store.writeCourseFile(*fileInfo);
    downloadFileWithFileInfo(fileInfo, std::move(success));
}

// Prepares one operation for the file at downloadIndex. A course present in either map, or gone
// from the store, is left alone, so repeated calls do not create a second transfer. A caller that
// wants the next file or another try must first take the old operation out of the maps.
void LumoDownloadingFileManager::downloadFileWithFileInfo(
    const std::shared_ptr<LumoDownloadFileInfo>& fileInfo, Success success)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (!fileInfo)
        return;
    const auto key = fileInfo->fileDirectory();
    auto& store = downloadedFileManager();
    if (coursesInProgress_.contains(key) || coursesInProcessing_.contains(key) || !store.containsDownloadFile(fileInfo))
        return;
    if (fileInfo->downloadFileUrls.empty()) {
        fileInfo->status = LumoDownloadFileInfo::kStatusFinished;
        fileInfo->progress = 1.0;
        fileInfo->downloadIndex += 1;
        fileInfo->finishedTimestamp = LumoSandglass::timestamp();
        reportProgress(fileInfo, 1.0);
        store.save();
        return;
    }
    const auto index = fileInfo->downloadIndex;
    const auto name = fileInfo->currentFileName();
    const auto partialName = store.incompletePathWithFileName(name);
    const auto plain = store.filePathByFileName(name);
    const auto container = store.filePathByFileName(fileInfo->encryptedDownloadFilePathName());
    // Valid positions run from 0 to the number of addresses minus 1: with three files, 3 is
    // refused.
    if (index < 0 || static_cast<unsigned long long>(index) >= fileInfo->downloadFileUrls.size() || partialName.empty()
        || plain.empty() || container.empty())
        return;
    const auto cache = LumoDownloadCacheFolder::cacheFolder();
    if (!cache) {
        // Nothing can be fetched without a temporary folder: the course waits, paused.
        if (!fileInfo->isPaused()) {
            fileInfo->setIsPaused(true);
            store.save();
        }
        return;
    }

    auto operation = std::make_shared<Operation>();
    operation->fileInfo = fileInfo;
    operation->success = std::move(success);
    operation->key = key;
    operation->index = index;
    operation->directory = store.documentDirectory();
    operation->plain = plain;
    operation->container = container;

    net::Download::Options options;
    options.request = net::Request::get(LumoCommonMethod::sourceUrlWithString(
        foundation::Value(fileInfo->downloadFileUrls[static_cast<std::size_t>(index)])));
    options.destination = plain;
    // The temporary file is named after the course file, so a new operation for the same file
    // points at the bytes an earlier one left there.
    options.partialFile = *cache / name;
    options.acceptedContentTypes = acceptableContentTypes();
    // The operation owns the transfer and the transfer owns these handlers, so a strong pointer
    // here would close a cycle. Once the operation is gone, lock() gives null and late reports end
    // there.
    std::weak_ptr<Operation> weak = operation;
    operation->download = net::Download::create(
        std::move(options),
        [weak](std::int64_t received, std::int64_t total) {
            if (const auto held = weak.lock())
                sharedManager().transferProgressed(held, received, total);
        },
        [weak](const net::Error& error) {
            const auto held = weak.lock();
            if (!held)
                return;
            if (error)
                sharedManager().transferFailed(held);
            else
                sharedManager().transferCompleted(held);
        });
    // Entered before start(), because transferProgressed ignores an operation that the map does
    // not hold.
    coursesInProgress_[key] = operation;
    // Otherwise the operation waits: resumeDownloadingCourse starts it for a paused record,
    // resumeAllDownloading after a suspension.
    if (!fileInfo->isPaused() && !suspended_)
        operation->download->start();
}

// Turns the bytes of one file into the progress of the whole course, with each file counting
// equally whatever its size. With four files, the third (index 2) at 30 of 60 bytes gives 0.5 x
// 0.25 + 2 x 0.25 = 0.625.
void LumoDownloadingFileManager::transferProgressed(
    const std::shared_ptr<Operation>& operation, long long received, long long total)
{
    const auto& fileInfo = operation->fileInfo;
    auto& store = downloadedFileManager();
    if (operationOf(*fileInfo) != operation || !store.containsDownloadFile(fileInfo))
        return;
    fileInfo->fileReceivedSize = received;
    const double share = 1.0 / static_cast<double>(fileInfo->downloadFileUrls.size());
    const float ratio = static_cast<float>(received) / static_cast<float>(total);
    double progress = static_cast<double>(ratio) * share + static_cast<double>(operation->index) * share;
    // A total of 0 makes the ratio infinite or not a number, and a negative total can push the sum
    // below 0; either result is replaced by 0.
    if (!std::isfinite(progress) || progress < 0)
        progress = 0;
    // Finished only once the last container is written.
    progress = std::min(progress, kBeforeFinished);
    fileInfo->progress = progress;
    // The first bytes move a ready or resuming record to downloading. A paused one is left as it
    // is, so a report arriving just after a pause does not undo it. Saving only on the change
    // avoids writing the index at every report.
    if (!fileInfo->isDownloading() && !fileInfo->isPaused()) {
        fileInfo->setIsDownloading(true);
        store.save();
    }
    // A fileSize below 1 means this file's size has not been counted yet. For files of 10 and 20
    // bytes allFileSize becomes 10 and then 30; after a pause fileSize is still set, so nothing is
    // added twice.
    if (fileInfo->fileSize < 1 && total > 0) {
        fileInfo->fileSize = total;
        fileInfo->allFileSize += total;
        store.save();
        LumoDownloadedFileManager::addSkipBackupAttributeToItemAtPath(
            operation->download->options().partialFile.string());
    }
    reportProgress(fileInfo, progress);
}

void LumoDownloadingFileManager::transferCompleted(const std::shared_ptr<Operation>& operation)
{
    // Compared with the operation itself, so that a different entry under the same key is not
    // removed.
    if (const auto found = coursesInProgress_.find(operation->key);
        found != coursesInProgress_.end() && found->second == operation)
        coursesInProgress_.erase(found);
    // Keeps downloadFileWithFileInfo from starting anything for the course, and isCourseInProgress
    // true, while the container is written.
    coursesInProcessing_[operation->key] = operation;
    // A new serial queue per finished file: it only encrypts, and hands the outcome back.
    foundation::DispatchQueue::serial(kProcessingQueueLabel)->async(
        [operation, plain = operation->plain, container = operation->container] {
            const bool encrypted = LumoDownloadedFileManager::encryptFileAtPath(plain, container);
            // The plain copy goes whether or not it was encrypted: no course content stays in
            // the clear.
            std::error_code error;
            fs::remove(plain, error);
            foundation::DispatchQueue::main().async(
                [operation, encrypted] { sharedManager().fileProcessed(operation, encrypted); });
        });
}

void LumoDownloadingFileManager::fileProcessed(const std::shared_ptr<Operation>& operation, bool encrypted)
{
    // Must come first: downloadFileWithFileInfo below returns at once for a key still in this map.
    if (const auto found = coursesInProcessing_.find(operation->key);
        found != coursesInProcessing_.end() && found->second == operation)
        coursesInProcessing_.erase(found);
    const auto& fileInfo = operation->fileInfo;
    auto& store = downloadedFileManager();
    if (!store.containsDownloadFile(fileInfo) || fileInfo->downloadIndex != operation->index) {
        // Cancelled meanwhile: its container goes with the rest of the course.
        if (store.documentDirectory() == operation->directory.string()) {
            std::error_code error;
            fs::remove(operation->container, error);
            // A directory is removed only when it is empty, so a course folder that still holds
            // something stays.
            fs::remove(operation->container.parent_path(), error);
        }
        return;
    }
    const auto count = static_cast<long long>(fileInfo->downloadFileUrls.size());
    if (!encrypted) {
        // The file must be fetched again: its part of the progress and sizes is cleared.
        fileInfo->setIsPaused(true);
        // Taken back because the next transfer counts the size again: if the total is 30 and this
        // file is 20 of it, 10 remain.
        if (fileInfo->fileSize > 0)
            fileInfo->allFileSize -= fileInfo->fileSize;
        fileInfo->fileSize = 0;
        fileInfo->fileReceivedSize = 0;
        fileInfo->progress = static_cast<float>(static_cast<double>(operation->index) / static_cast<double>(count));
        store.save();
        // The record is already paused, so this prepares the transfer without starting it. It
        // comes before the report, so a listener that resumes in answer finds an operation
        // waiting.
        downloadFileWithFileInfo(fileInfo);
        reportFailure(fileInfo);
        return;
    }
    if (operation->index < count - 1) {
        fileInfo->downloadIndex += 1;
        // Zero lets transferProgressed add the next file's size to allFileSize.
        fileInfo->fileSize = 0;
        store.save();
        // The callback is not passed on, so success runs for the first file only. A course paused
        // during the encryption gets its next transfer prepared but not started.
        downloadFileWithFileInfo(fileInfo);
    } else {
        finish(fileInfo);
    }
    if (operation->success)
        operation->success(fileInfo);
}

void LumoDownloadingFileManager::finish(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    fileInfo->setIsFinished(true);
    fileInfo->progress = 1.0;
    fileInfo->finishedTimestamp = LumoSandglass::timestamp();
    // Saved before the report, because a listener told of progress 1 may read the list of
    // unfinished courses again at once.
    downloadedFileManager().save();
    reportProgress(fileInfo, 1.0);
}

void LumoDownloadingFileManager::transferFailed(const std::shared_ptr<Operation>& operation)
{
    operation->download->cancel();
    // Removed before downloadFileWithFileInfo is called, which would otherwise take the course as
    // still in progress and return.
    if (const auto found = coursesInProgress_.find(operation->key);
        found != coursesInProgress_.end() && found->second == operation)
        coursesInProgress_.erase(found);
    const auto& fileInfo = operation->fileInfo;
    auto& store = downloadedFileManager();
    if (!store.containsDownloadFile(fileInfo))
        return;
    // Pausing first keeps the new operation from starting at once and perhaps failing again in a
    // loop.
    fileInfo->setIsPaused(true);
    store.save();
    // Prepared again, paused, to continue from the temporary file when resumed.
    downloadFileWithFileInfo(fileInfo);
    reportFailure(fileInfo);
}

void LumoDownloadingFileManager::pauseDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& store = downloadedFileManager();
    if (!fileInfo || fileInfo->isPaused() || !store.containsDownloadFile(fileInfo))
        return;
    fileInfo->setIsPaused(true);
    store.save();
    // While a file is being encrypted there is no operation to find and only the record changes;
    // the next file then waits because the record is paused.
    if (const auto operation = operationOf(*fileInfo))
        operation->download->pause();
}

void LumoDownloadingFileManager::resumeDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto& store = downloadedFileManager();
    // A finished course stays finished.
    if (!fileInfo || fileInfo->isFinished() || !store.containsDownloadFile(fileInfo))
        return;
    // The record stays in the resuming state until transferProgressed sees bytes arrive and sets
    // it to downloading.
    fileInfo->setIsResume(true);
    store.save();
    if (const auto operation = operationOf(*fileInfo)) {
        if (!suspended_)
            operation->download->start();
        return;
    }
    // A course restored for another user, or whose temporary folder was missing, gets its
    // operation now.
    downloadFileWithFileInfo(fileInfo);
}

// A course whose file is being encrypted has no operation here. Removing its record is enough,
// since fileProcessed then finds it missing and discards the container.
void LumoDownloadingFileManager::cancelDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (!fileInfo)
        return;
    if (const auto operation = operationOf(*fileInfo)) {
        // Paused first, a transfer is cancelled without a failure report.
        operation->download->pause();
        operation->download->cancel();
        coursesInProgress_.erase(operation->key);
    }
    auto& store = downloadedFileManager();
    store.deleteDownloadFileWithFileInfo(fileInfo);
    store.deleteIncompleteWithFileInfo(*fileInfo);
}

// Pauses the records themselves, so the courses stay paused until they are resumed;
// suspendAllDownloading stops only the transfers and leaves the statuses as they were.
void LumoDownloadingFileManager::pauseAllDownloadingCourse()
{
    for (const auto& fileInfo : downloadedFileManager().allUnfinishedDownloadFileInfos()) {
        if (!fileInfo->isPaused())
            pauseDownloadingCourse(fileInfo);
    }
}

void LumoDownloadingFileManager::suspendAllDownloading()
{
    if (coursesInProgress_.empty())
        return;
    for (const auto& [key, operation] : coursesInProgress_)
        operation->download->pause();
    // From here on downloadFileWithFileInfo and resumeDownloadingCourse leave transfers prepared
    // but not started.
    suspended_ = true;
}

void LumoDownloadingFileManager::resumeAllDownloading()
{
    if (coursesInProgress_.empty())
        return;
    suspended_ = false;
    for (const auto& [key, operation] : coursesInProgress_) {
        if (!operation->fileInfo->isPaused())
            operation->download->start();
    }
}
