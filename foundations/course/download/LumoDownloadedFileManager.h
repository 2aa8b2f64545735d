#pragma once

// The on-device store of downloaded courses: one folder per signed-in user and organisation,
// {home}/Library/Download/{orgId}_{userId}, holding the index "DownloadedCourses.plist" (the
// records, in order), a folder per course with its details, thumbnail and one encrypted container
// per file, and the temporary folder "Incomplete" of transfers in progress. The folder and every
// file written into it are excluded from backup.
//
// What it guarantees:
// - The store follows the session: before anything is listed or written, the index and the
//   temporary folder of the user signed in now are in use; with nobody signed in nothing is
//   listed and nothing is written.
// - Every path it builds stays inside the store folder: a relative path that is absolute or has
//   a ".." segment gives no path, and nothing is read, written or deleted for it.
// - A container is written through a temporary file and renamed; a decrypted file appears only
//   after the container's HMAC matched. Failures answer false; nothing is thrown or shown.
// - New containers are sealed with this install's own random key (kept owner-only beside the
//   settings store, like the session key), so a container copied from one install opens on no
//   other. Containers of earlier versions, sealed with the password every install shared, keep
//   opening.
// - Records are unfinished or finished; loading pauses every unfinished one. At most one record
//   per course id.
// All operations are for the main thread; encryption and decryption of single files may run on
// any thread through the path-based class operations.
//
// Signed in means: the session has an access token and a user id, and the first-page
// configuration an organisation id.
#include "foundations/course/download/LumoDownloadFileInfo.h"

#include "platform/foundation/values/Number.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class LumoDownloadedFileManager {
public:
    using List = std::vector<std::shared_ptr<LumoDownloadFileInfo>>;

    static constexpr std::string_view kIndexFileName = "DownloadedCourses.plist";
    static constexpr std::string_view kIndexKey = "downloadFiles";
    static constexpr std::string_view kCourseKey = "course";
    static constexpr std::string_view kIncompleteFolderName = "Incomplete";
    static constexpr long kMaxDownloadNumber = 30;
    static constexpr long kMaxDownloadingNumber = 30;

    static LumoDownloadedFileManager& sharedManager();

    // The most records the store accepts, and the number shown in the in-progress hint.
    static long maxDownloadNumber() { return kMaxDownloadNumber; }
    static long maxDownloadingNumber() { return kMaxDownloadingNumber; }

    // The store folder of the session, created when missing; "" with nobody signed in.
    std::string documentDirectory();
    // The index file, written empty first when missing; "" with nobody signed in.
    std::string plistFilePath();
    // The store folder joined with the relative path, its containing folder created; "" when
    // the path would leave the store folder or nobody is signed in.
    std::string filePathByFileName(std::string_view relativePath);
    // {store folder}/Incomplete/{name}; "" when the name is not a single path component.
    std::string incompletePathWithFileName(std::string_view name);

    // The records in index order.
    List downloadFileInfos();
    std::shared_ptr<LumoDownloadFileInfo> downloadFileWithCourseId(const foundation::Number& courseId);
    bool isDownloadWithCourseId(const foundation::Number& courseId);
    // The record itself (not only its course) is in the signed-in user's list.
    bool containsDownloadFile(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    // Appends the record and saves, unless the course is stored already.
    void addDownloadFile(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    // Writes the whole index; false when it could not be written (the file keeps the last saved
    // index, and the next save writes the records as they are then).
    bool save();

    // Writes the bytes to the relative path through a temporary file and marks the file excluded
    // from backup; false when the path would leave the store folder or the write fails.
    bool writeData(std::string_view relativePath, std::span<const std::uint8_t> bytes);
    // Writes {courseId}/course.plist with the record's course details.
    bool writeCourseFile(const LumoDownloadFileInfo& fileInfo);

    // Removes the course folder only.
    void deleteDownloadFile(const LumoDownloadFileInfo& fileInfo);
    // Removes the course folder and the record, and saves.
    void deleteDownloadFileWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo);
    // Removes every finished record with its folder, and saves.
    void deleteAllFinishedDownloadFile();
    // Removes the file or folder at the relative path; nothing when there is none.
    void deleteFile(std::string_view relativePath);
    // Removes Incomplete/{plain name at downloadIndex}.
    void deleteIncompleteWithFileInfo(const LumoDownloadFileInfo& fileInfo);
    void deleteIncompleteFileDirectory();

    List allUnfinishedDownloadFileInfos();
    List allFinishedDownloadFileInfos();
    std::size_t allDownloadFilesCount();
    std::size_t allUnfinishedDownloadFilesCount();
    std::size_t allFinishedDownloadFilesCount();

    // Encrypts {store}/{plain name} into {store}/{encrypted relative path}; the plain file stays.
    bool encryptDownloadFile(std::string_view plainName, std::string_view encryptedRelativePath);
    // Decrypts a container into the plain relative path; a ".zip" file is then unpacked beside it.
    bool decryptDownloadFile(std::string_view encryptedRelativePath, std::string_view plainRelativePath);
    // Decrypts every file of the record into {courseId}/files; at the first failure the folder is
    // removed and the answer is false.
    bool decryptDownloadFilesWithDownloadFileInfo(const LumoDownloadFileInfo& fileInfo);
    void deleteDecryptedFilesWithDownloadFileInfo(const LumoDownloadFileInfo& fileInfo);

    // The same work on absolute paths, for any thread.
    static bool encryptFileAtPath(const std::filesystem::path& plain, const std::filesystem::path& container);
    static bool decryptFileAtPath(const std::filesystem::path& container, const std::filesystem::path& plain);

    // Marks the file or folder excluded from backup.
    static bool addSkipBackupAttributeToItemAtPath(const std::string& path);

    LumoDownloadedFileManager(const LumoDownloadedFileManager&) = delete;
    LumoDownloadedFileManager& operator=(const LumoDownloadedFileManager&) = delete;

private:
    LumoDownloadedFileManager() = default;
    // Loads the index of the session's folder when it is not the one in use; false with nobody
    // signed in.
    bool followSession();
    void load();

    std::filesystem::path loadedDirectory_;
    List downloadFileInfos_;
};
