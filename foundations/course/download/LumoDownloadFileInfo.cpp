/*
 * Describes the download of one course: the names its files are stored under, its status, and the
 * relative paths made from them. The names are derived once from the course details, and the path
 * methods join them to a folder named by the course id. downloadIndex selects the current entry in
 * the plain and the encrypted name lists, which run parallel to the addresses and must stay in
 * step with them.
 */
#include "foundations/course/download/LumoDownloadFileInfo.h"

#include "app/helpers/NSStringMD5.h"
#include "ui/data/LumoSandglass.h"

namespace {

const bool lumoDownloadFileInfoRegistered = (foundation::registerClasses<LumoDownloadFileInfo>(), true);

// The leading hexadecimal digits of an address's MD5 in its store name.
constexpr std::size_t kNameDigits = 10;

// An index outside the list gives an empty string instead of undefined behaviour, and the path
// methods pass that on as an empty path.
template <typename List> std::string atIndex(const List& list, long long index)
{
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
        return {};
    return list[static_cast<std::size_t>(index)];
}

} // namespace

std::shared_ptr<LumoDownloadFileInfo> LumoDownloadFileInfo::init()
{
    (void)lumoDownloadFileInfoRegistered;
    return std::make_shared<LumoDownloadFileInfo>();
}

std::shared_ptr<LumoDownloadFileInfo> LumoDownloadFileInfo::initWithCourseDetailsInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    auto info = init();
    // Null details give a blank record, not a null pointer.
    if (!courseDetailsInfo)
        return info;
    // The mark is set on the shared details object, so its other holders see it too, even before a
    // transfer has begun.
    courseDetailsInfo->isDownloadedCourse = true;
    info->courseDetailsInfo = courseDetailsInfo;
    info->courseId = courseDetailsInfo->courseId;
    // There is at most one address. An empty one leaves all three lists empty, and the current
    // file paths then come out empty as well.
    if (!courseDetailsInfo->downloadUrl.empty())
        info->downloadFileUrls.push_back(courseDetailsInfo->downloadUrl.str());
    for (const auto& url : info->downloadFileUrls) {
        auto name = fileNameWithUrl(url);
        // The name is copied here before the next line moves it away; in the other order the
        // prefix would stand in front of a moved-from string.
        info->encryptedDownloadFileNames.push_back(std::string(kEncryptedPrefix) + name);
        info->downloadFileNames.push_back(std::move(name));
    }
    // A picture address ending in "b.png" gives "thumbnail.png"; one without an extension gives
    // "thumbnail." with the dot kept.
    info->thumbImageName = "thumbnail." + pathExtension(courseDetailsInfo->middleImageUrl.str());
    info->courseFileName = std::string(kCourseFileName);
    info->status = kStatusReady;
    info->startDownloadTimestamp = LumoSandglass::timestamp();
    return info;
}

std::string LumoDownloadFileInfo::pathExtension(std::string_view path)
{
    // The last path component, without trailing slashes.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // Cutting at the last slash first keeps dots in folder names out: "v1.2/file" has no
    // extension, while "v1/a.tar.gz" gives "gz".
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(path.substr(dot + 1));
    // A NUL would cut the name short wherever it reaches the file system.
    std::erase(extension, '\0');
    return extension;
}

std::string LumoDownloadFileInfo::fileNameWithUrl(std::string_view url)
{
    // An address ending in "a.mp4" gives ten digits and ".mp4", 14 characters in all. The same
    // address gives the same name each time, so a file can be found again from its address.
    return NSStringMD5::md5Lower(url).substr(0, kNameDigits) + "." + pathExtension(url);
}

// This setter and the four after it write to the one status field, so turning one on replaces the
// previous state. Passing false changes nothing; to leave a state, set another.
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

std::string LumoDownloadFileInfo::fileSubPathWithFileName(std::string_view name) const
{
    return fileDirectory() + "/" + std::string(name);
}

std::string LumoDownloadFileInfo::currentFileName() const { return atIndex(downloadFileNames, downloadIndex); }

std::string LumoDownloadFileInfo::downloadFilePathName() const
{
    const auto name = currentFileName();
    // Without a current file the path is empty; joining anyway would give the course folder itself
    // with a slash at its end.
    return name.empty() ? std::string() : fileSubPathWithFileName(name);
}

std::string LumoDownloadFileInfo::encryptedDownloadFilePathName() const
{
    const auto name = atIndex(encryptedDownloadFileNames, downloadIndex);
    return name.empty() ? std::string() : fileSubPathWithFileName(name);
}

std::string LumoDownloadFileInfo::thumbImagePathName() const { return fileSubPathWithFileName(thumbImageName.str()); }

std::string LumoDownloadFileInfo::courseFilePathName() const { return fileSubPathWithFileName(courseFileName.str()); }

std::string LumoDownloadFileInfo::decryptFilePath() const { return fileSubPathWithFileName(kDecryptFolderName); }

std::string LumoDownloadFileInfo::decryptPathWithFileName(std::string_view name) const
{
    // The result has three levels: course id, decrypt folder, file name.
    return decryptFilePath() + "/" + std::string(name);
}

void LumoDownloadFileInfo::encodeWithCoder(foundation::KeyedArchiver& coder) const
{
    // Writing and reading share kArchiveKeys, so a property left out of that table does not
    // survive being archived and restored.
    encodeProperties(coder, kArchiveKeys);
}

bool LumoDownloadFileInfo::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    if (!decodeProperties(coder, kArchiveKeys))
        return false;
    // Progress is kept in single precision.
    progress = static_cast<float>(progress);
    return true;
}
