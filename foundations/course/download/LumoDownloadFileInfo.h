#pragma once

// One downloaded (or downloading) course in the offline store: the course id, the addresses of
// its files and the names they get in the store folder, where the download stands (index of the
// current file, status, progress, sizes) and when it started and finished. Kept in the store's
// index as a keyed archive; the course details it was made from are stored next to the files and
// never inside the archive.
//
// Every path a record gives is relative to the store folder. File names made from addresses are
// single path components: ten hexadecimal digits of the address's MD5, a full stop and the
// address's extension, which never holds a slash, so no name is "." or "..".
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LumoDownloadFileInfo : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(LumoDownloadFileInfo)
public:
    // Values of `status`.
    static constexpr int kStatusReady = 1;
    static constexpr int kStatusDownloading = 2;
    static constexpr int kStatusPaused = 3;
    static constexpr int kStatusResume = 4;
    static constexpr int kStatusFinished = 5;

    static constexpr std::string_view kEncryptedPrefix = "entrypted_";
    static constexpr std::string_view kCourseFileName = "course.plist";
    static constexpr std::string_view kDecryptFolderName = "files";
    // The archive's keys, in order.
    static constexpr std::array<std::string_view, 14> kArchiveKeys{"courseId", "thumbImageName", "courseFileName",
        "downloadFileUrls", "downloadFileNames", "encryptedDownloadFileNames", "downloadIndex", "status", "progress",
        "fileSize", "allFileSize", "fileReceivedSize", "startDownloadTimestamp", "finishedTimestamp"};

    // Not archived: read from {courseId}/course.plist when the store loads.
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    foundation::Number courseId;
    foundation::Text thumbImageName;
    foundation::Text courseFileName;
    std::vector<std::string> downloadFileUrls;
    std::vector<std::string> downloadFileNames;
    std::vector<std::string> encryptedDownloadFileNames;
    long long downloadIndex = 0;
    int status = 0;
    double progress = 0;
    long long fileSize = 0;
    long long allFileSize = 0;
    long long fileReceivedSize = 0;
    // Milliseconds since 1970.
    long long startDownloadTimestamp = 0;
    long long finishedTimestamp = 0;

    LumoDownloadFileInfo() = default;
    // An empty record.
    static std::shared_ptr<LumoDownloadFileInfo> init();
    // A ready record for the course; marks the given details as a downloaded course.
    static std::shared_ptr<LumoDownloadFileInfo> initWithCourseDetailsInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo);

    // The store name of a file address: ten lower-case hexadecimal digits of the MD5 of its
    // UTF-8 bytes, ".", and its path extension.
    static std::string fileNameWithUrl(std::string_view url);
    // The text after the last full stop of the last path component; "" when there is none.
    static std::string pathExtension(std::string_view path);

    bool isReady() const { return status == kStatusReady; }
    bool isDownloading() const { return status == kStatusDownloading; }
    bool isPaused() const { return status == kStatusPaused; }
    bool isResume() const { return status == kStatusResume; }
    bool isFinished() const { return status == kStatusFinished; }
    // Each sets its status when given true; false changes nothing.
    void setIsReady(bool value);
    void setIsDownloading(bool value);
    void setIsPaused(bool value);
    void setIsResume(bool value);
    void setIsFinished(bool value);

    // The course id as decimal text.
    std::string fileDirectory() const;
    // {courseId}/{name}.
    std::string fileSubPathWithFileName(std::string_view name) const;
    // The plain and the encrypted name at downloadIndex, under the course folder; "" when the
    // index is outside the lists.
    std::string downloadFilePathName() const;
    std::string encryptedDownloadFilePathName() const;
    std::string thumbImagePathName() const;
    std::string courseFilePathName() const;
    // {courseId}/files and {courseId}/files/{name}.
    std::string decryptFilePath() const;
    std::string decryptPathWithFileName(std::string_view name) const;
    // The plain name at downloadIndex; "" when the index is outside the list.
    std::string currentFileName() const;

    void encodeWithCoder(foundation::KeyedArchiver& coder) const override;
    bool initWithCoder(const foundation::KeyedUnarchiver& coder) override;
};
BOOST_DESCRIBE_STRUCT(LumoDownloadFileInfo, (foundation::Object),
    (courseId, thumbImageName, courseFileName, downloadFileUrls, downloadFileNames, encryptedDownloadFileNames,
        downloadIndex, status, progress, fileSize, allFileSize, fileReceivedSize, startDownloadTimestamp,
        finishedTimestamp))
