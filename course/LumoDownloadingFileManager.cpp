/*
 * Gives the program one shared manager for running downloads, together with the content types it
 * lists as acceptable. Finished files belong to LumoDownloadedFileManager, reached here through
 * its own shared instance, so both managers' callers see the same object. No course is reported as
 * in progress.
 */
#include "course/LumoDownloadingFileManager.h"

// The class only declares this nested type; with the definition here, other sources can refer to
// it by pointer or reference but cannot see inside it.
struct LumoDownloadingFileManager::Operation {};

LumoDownloadingFileManager& LumoDownloadingFileManager::sharedManager()
{
    // Made on first use and never deleted, so references to it stay valid until the process ends.
    static LumoDownloadingFileManager* manager = new LumoDownloadingFileManager();
    return *manager;
}

const std::vector<std::string>& LumoDownloadingFileManager::acceptableContentTypes()
{
    // Built once; the returned reference stays valid for later calls. text/html is in the list, so
    // matching it does not prove that an answer is a media file.
    static const std::vector<std::string> types{"audio/mp3", "video/mp4", "image/jpeg", "image/png",
        "application/octet-stream", "text/html", "application/x-zip-compressed"};
    return types;
}

LumoDownloadingFileManager::LumoDownloadingFileManager() = default;

LumoDownloadedFileManager& LumoDownloadingFileManager::downloadedFileManager()
{
    return LumoDownloadedFileManager::sharedManager();
}

void LumoDownloadingFileManager::downloadCourseWithCourseId(const foundation::Number&) {}
void LumoDownloadingFileManager::downloadCourseDetailsInfo(const std::shared_ptr<LumoCourseDetailsInfo>&, Success) {}
void LumoDownloadingFileManager::downloadFileWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>&, Success) {}
void LumoDownloadingFileManager::pauseDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>&) {}
void LumoDownloadingFileManager::resumeDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>&) {}
void LumoDownloadingFileManager::cancelDownloadingCourse(const std::shared_ptr<LumoDownloadFileInfo>&) {}
void LumoDownloadingFileManager::pauseAllDownloadingCourse() {}
void LumoDownloadingFileManager::suspendAllDownloading() {}
void LumoDownloadingFileManager::resumeAllDownloading() {}
bool LumoDownloadingFileManager::isCourseInProgress(const foundation::Number&) const { return false; }
void LumoDownloadingFileManager::restoreUnfinished() {}
