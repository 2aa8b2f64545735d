/*
 * Describes one course download: its status and the paths of its files. The status setters all
 * write the same status field, so the last one called with true decides it. The paths are relative
 * and built in layers, from the course id to the file name, so a change to fileDirectory moves
 * each path built on it.
 */
#include "course/LumoDownloadFileInfo.h"

namespace {

const bool registered = (foundation::registerClasses<LumoDownloadFileInfo>(), true);

} // namespace

std::shared_ptr<LumoDownloadFileInfo> LumoDownloadFileInfo::init()
{
    (void)registered;
    return std::make_shared<LumoDownloadFileInfo>();
}

std::shared_ptr<LumoDownloadFileInfo> LumoDownloadFileInfo::initWithCourseDetailsInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    (void)courseDetailsInfo;
    return init();
}

std::string LumoDownloadFileInfo::fileNameWithUrl(std::string_view url)
{
    (void)url;
    return {};
}

std::string LumoDownloadFileInfo::pathExtension(std::string_view path)
{
    (void)path;
    return {};
}

// False is ignored here and in the setters below: after setIsPaused(true), setIsPaused(false)
// leaves the record paused. A state is left by setting another one to true.
void LumoDownloadFileInfo::setIsReady(bool value)
{
    if (value)
        status = kStatusReady;
}

void LumoDownloadFileInfo::setIsDownloading(bool value)
{
    if (value)
        status = kStatusDownloading;
}

void LumoDownloadFileInfo::setIsPaused(bool value)
{
    if (value)
        status = kStatusPaused;
}

void LumoDownloadFileInfo::setIsResume(bool value)
{
    if (value)
        status = kStatusResume;
}

void LumoDownloadFileInfo::setIsFinished(bool value)
{
    if (value)
        status = kStatusFinished;
}

std::string LumoDownloadFileInfo::fileDirectory() const { return courseId.stringValue(); }

// For course 12 and the name "a.mp4" this gives "12/a.mp4". An empty name leaves "12/", with the
// slash at the end.
std::string LumoDownloadFileInfo::fileSubPathWithFileName(std::string_view name) const
{
    return fileDirectory() + "/" + std::string(name);
}

std::string LumoDownloadFileInfo::downloadFilePathName() const { return {}; }

std::string LumoDownloadFileInfo::encryptedDownloadFilePathName() const { return {}; }

std::string LumoDownloadFileInfo::thumbImagePathName() const { return fileSubPathWithFileName(thumbImageName.str()); }

std::string LumoDownloadFileInfo::courseFilePathName() const { return fileSubPathWithFileName(courseFileName.str()); }

std::string LumoDownloadFileInfo::decryptFilePath() const { return fileSubPathWithFileName(kDecryptFolderName); }

// Adds one more level: course id, then kDecryptFolderName, then the name, joined by slashes.
std::string LumoDownloadFileInfo::decryptPathWithFileName(std::string_view name) const
{
    return decryptFilePath() + "/" + std::string(name);
}

std::string LumoDownloadFileInfo::currentFileName() const { return {}; }

void LumoDownloadFileInfo::encodeWithCoder(foundation::KeyedArchiver& coder) const { (void)coder; }

bool LumoDownloadFileInfo::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    (void)coder;
    return true;
}
