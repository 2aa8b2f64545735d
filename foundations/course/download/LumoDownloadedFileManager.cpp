/*
 * Keeps the offline courses of the signed-in user as a list in memory, an index file that mirrors
 * it and a folder for each course. Calls on the list or on relative paths first pass
 * followSession, directly or through documentDirectory, which drops or reloads the list when the
 * user has changed; this ties them to the main thread. Relative paths are joined to the store by
 * inside, which refuses those that would leave it. Downloads are sealed into containers and opened
 * again into the course's files folder, which can be deleted after use.
 */
#include "foundations/course/download/LumoDownloadedFileManager.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/helpers/LumoMaskedText.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoInstallKey.h"

#include "platform/foundation/files/BackupExclusion.h"
#include "platform/foundation/files/DataCryptor.h"
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/files/ZipArchive.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/text/Hex.h"

#include <algorithm>
#include <system_error>

#ifndef LUMO_DOWNLOAD_PASSWORD
#error "LUMO_DOWNLOAD_PASSWORD must be set by the build"
#endif

namespace fs = std::filesystem;
using foundation::Value;

namespace {

// The password that sealed the containers of earlier versions, the same for every install:
// kept only to open those, masked so the binary does not hold it in plain form.
constexpr LumoMaskedText<sizeof(LUMO_DOWNLOAD_PASSWORD) - 1> kMaskedPassword(LUMO_DOWNLOAD_PASSWORD);

// New containers are sealed with this install's own random key, kept like the session key.
constexpr std::string_view kInstallKeyFileName = "LumoDownloadKey";

// The install key as a container password (its bytes in hexadecimal); "" when there is no key
// and none could be made.
std::string installPassword(bool create)
{
    // Sealing passes true and may make the key. Opening passes false, because a key made at that
    // moment could not open a container that already exists.
    const auto key = LumoInstallKey::key(kInstallKeyFileName, create);
    if (!key)
        return {};
    return foundation::hexString(key->bytes());
}

// Wipes the text when it goes.
struct WipedText {
    std::string text;
    ~WipedText() { std::fill(text.begin(), text.end(), '\0'); }
};

constexpr std::string_view kStoreFolderName = "Download";

foundation::FileWriter::Options ownerOnly()
{
    foundation::FileWriter::Options options;
    // Mode 0600 lets only the owning user read and write the file.
    options.mode = 0600;
    options.sync = false;
    return options;
}

// Accepts "a.zip" but not "", ".", ".." or "a/b". A NUL is refused because the system's file calls
// would end the name there and reach another file.
bool isSingleComponent(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

// The store folder of the user signed in now; nothing with nobody signed in.
std::optional<fs::path> sessionDirectory()
{
    const auto session = LoginResultInfo::sharedLoginResult();
    if (!session || !session->hasAccessToken() || session->userId.isNothing())
        return std::nullopt;
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->orgConfig || firstPage->orgConfig->id.isNothing())
        return std::nullopt;
    // The organisation is part of the name, so one user id in two organisations has two stores:
    // organisation 7 and user 42 give Download/7_42 in the library folder.
    const std::string name = firstPage->orgConfig->id.stringValue() + "_" + session->userId.stringValue();
    if (!isSingleComponent(name))
        return std::nullopt;
    return foundation::AppFolders::library() / kStoreFolderName / name;
}

// The folder joined with a relative path that stays inside it and names something in it.
std::optional<fs::path> inside(const fs::path& folder, std::string_view relative)
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path path(relative);
    // Joining a folder with an absolute path throws the folder away and keeps the absolute path,
    // so such a path has to be refused before the join.
    if (path.has_root_path())
        return std::nullopt;
    bool namesSomething = false;
    for (const auto& segment : path) {
        // A ".." is refused even where it would cancel out, as in "12/../13".
        if (segment == "..")
            return std::nullopt;
        // "." and "./" name the store folder itself. Without this test deleteFile would take them
        // and remove the whole store. The empty segment is what a trailing slash leaves, as in
        // "12/".
        namesSomething = namesSomething || (!segment.empty() && segment != ".");
    }
    if (!namesSomething)
        return std::nullopt;
    return (folder / path).lexically_normal();
}

// Writes a property list with a single key. False means that it could not be encoded or not be
// written.
bool writeDictionary(const fs::path& path, std::string_view key, Value value)
{
    Value dictionary{Value::Dictionary{}};
    dictionary.set(key, std::move(value));
    const auto bytes = foundation::PropertyList::encode(dictionary);
    return bytes && foundation::FileWriter::write(path, *bytes, ownerOnly()).written();
}

// A missing file, one that can't be read or decoded and one whose root is not a dictionary all
// give nothing, so callers need just one test.
std::optional<Value> readDictionary(const fs::path& path)
{
    const auto file = foundation::FileReader::read(path, foundation::PropertyList::kMaxReadSize);
    if (!file)
        return std::nullopt;
    auto value = foundation::PropertyList::decode(*file.bytes);
    if (!value || !value->dictionary())
        return std::nullopt;
    return value;
}

bool hasZipExtension(std::string_view path) { return LumoDownloadFileInfo::pathExtension(path) == "zip"; }

} // namespace

LumoDownloadedFileManager& LumoDownloadedFileManager::sharedManager()
{
    // Made once, on first use from any thread; kept for the run.
    static LumoDownloadedFileManager* manager = new LumoDownloadedFileManager();
    return *manager;
}

// The gate to the store. With nobody signed in it forgets both folder and list, so that one user's
// courses are not shown to the next and signing in again reads the index afresh. With the same
// user as before it only compares two paths, which makes it cheap enough to call everywhere.
bool LumoDownloadedFileManager::followSession()
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto directory = sessionDirectory();
    if (!directory) {
        loadedDirectory_.clear();
        downloadFileInfos_.clear();
        return false;
    }
    if (*directory != loadedDirectory_) {
        // Must be set before load, which comes back here through plistFilePath and
        // documentDirectory. The inner call then finds the paths equal and returns; otherwise the
        // two would call each other without end.
        loadedDirectory_ = *directory;
        load();
    }
    return true;
}

// Gives the store folder, making it on first use. symlink_status looks at the entry itself, so a
// link in the folder's place does not count as a folder and is removed, as a plain file would be.
// If the folder can't be made the path is still returned, and a later write reports the failure.
std::string LumoDownloadedFileManager::documentDirectory()
{
    if (!followSession())
        return {};
    const fs::path& directory = loadedDirectory_;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(directory, error)))
        return directory.string();
    if (fs::exists(fs::symlink_status(directory, error)) && !fs::remove(directory, error))
        return directory.string();
    // True only when a folder was really made, so the backup mark is set once and not on each
    // call.
    if (fs::create_directories(directory, error))
        addSkipBackupAttributeToItemAtPath(directory.string());
    return directory.string();
}

std::string LumoDownloadedFileManager::plistFilePath()
{
    const auto directory = documentDirectory();
    if (directory.empty())
        return {};
    const fs::path path = fs::path(directory) / kIndexFileName;
    std::error_code error;
    // A new store gets an index with an empty array, so load finds a valid file on the first run
    // too.
    if (!fs::exists(fs::symlink_status(path, error)))
        writeDictionary(path, kIndexKey, Value{Value::Array{}});
    return path.string();
}

std::string LumoDownloadedFileManager::filePathByFileName(std::string_view relativePath)
{
    const auto directory = documentDirectory();
    if (directory.empty())
        return {};
    const auto path = inside(directory, relativePath);
    if (!path)
        return {};
    std::error_code error;
    // Creates the folders above the file, so callers can write at once. Deleting goes through
    // inside instead and creates no course folder.
    fs::create_directories(path->parent_path(), error);
    return path->string();
}

std::string LumoDownloadedFileManager::incompletePathWithFileName(std::string_view name)
{
    // An empty name, which currentFileName gives when the index is outside the list, ends here
    // with "".
    if (!isSingleComponent(name))
        return {};
    const auto directory = documentDirectory();
    if (directory.empty())
        return {};
    return (fs::path(directory) / kIncompleteFolderName / std::string(name)).string();
}

// Rebuilds the list from the index. An index that can't be read leaves the list empty, while a
// single bad entry is skipped and the others are kept.
void LumoDownloadedFileManager::load()
{
    downloadFileInfos_.clear();
    // Saves and containers cut short by the end of an earlier run leave temporary files behind.
    foundation::FileWriter::removeLeftovers(loadedDirectory_);
    std::error_code error;
    for (auto it = fs::directory_iterator(loadedDirectory_, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code kind;
        // is_directory follows links, so the second test is needed to keep the clean-up out of
        // folders a link points to. The search goes one level down, to the course folders.
        if (it->is_directory(kind) && !it->is_symlink(kind))
            foundation::FileWriter::removeLeftovers(it->path());
    }
    const auto indexPath = plistFilePath();
    if (indexPath.empty())
        return;
    const auto index = readDictionary(indexPath);
    if (!index)
        return;
    const auto* items = (*index)[kIndexKey].array();
    if (!items)
        return;
    for (const auto& item : *items) {
        const auto* data = item.data();
        if (!data)
            continue;
        auto info = foundation::KeyedUnarchiver::unarchiveObject<LumoDownloadFileInfo>(*data);
        if (!info)
            continue;
        // No transfer survives the end of a run, so a record stored as downloading (2) comes back
        // as paused (3). Only the record in memory changes here; the index follows with the next
        // save.
        if (!info->isFinished())
            info->setIsPaused(true);
        // A course file that is missing or unreadable leaves courseDetailsInfo null but keeps the
        // record, so users of the list must expect null there.
        if (const auto coursePath = inside(loadedDirectory_, info->courseFilePathName())) {
            if (const auto course = readDictionary(*coursePath)) {
                if (const auto* archive = (*course)[kCourseKey].data())
                    info->courseDetailsInfo
                        = foundation::KeyedUnarchiver::unarchiveObject<LumoCourseDetailsInfo>(*archive);
            }
        }
        downloadFileInfos_.push_back(std::move(info));
    }
}

bool LumoDownloadedFileManager::save()
{
    LUMO_ASSERT_MAIN_THREAD();
    // Taken before the list is read: if the user has changed, this call swaps in that user's list,
    // so one user's records are never written to another's index.
    const auto indexPath = plistFilePath();
    if (indexPath.empty())
        return false;
    Value::Array items;
    items.reserve(downloadFileInfos_.size());
    for (const auto& info : downloadFileInfos_)
        items.emplace_back(foundation::KeyedArchiver::archivedData(Value(info)));
    return writeDictionary(indexPath, kIndexKey, Value{std::move(items)});
}

LumoDownloadedFileManager::List LumoDownloadedFileManager::downloadFileInfos()
{
    followSession();
    // The caller gets its own list and may add to or erase from the store while walking it, but
    // the records are the same objects, and a change to one is seen by both.
    return downloadFileInfos_;
}

bool LumoDownloadedFileManager::containsDownloadFile(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    followSession();
    // Compares pointers, not course ids: a second record made for the same course is not
    // contained.
    return fileInfo && std::find(downloadFileInfos_.begin(), downloadFileInfos_.end(), fileInfo) != downloadFileInfos_.end();
}

std::shared_ptr<LumoDownloadFileInfo> LumoDownloadedFileManager::downloadFileWithCourseId(
    const foundation::Number& courseId)
{
    if (courseId.isNothing() || !followSession())
        return nullptr;
    const auto found = std::find_if(downloadFileInfos_.begin(), downloadFileInfos_.end(),
        [&](const auto& info) { return info->courseId == courseId; });
    return found == downloadFileInfos_.end() ? nullptr : *found;
}

bool LumoDownloadedFileManager::isDownloadWithCourseId(const foundation::Number& courseId)
{
    return downloadFileWithCourseId(courseId) != nullptr;
}

void LumoDownloadedFileManager::addDownloadFile(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    // Keeps one record for a course id. A second one is dropped without a message and nothing is
    // saved.
    if (!fileInfo || !followSession() || isDownloadWithCourseId(fileInfo->courseId))
        return;
    downloadFileInfos_.push_back(fileInfo);
    save();
}

bool LumoDownloadedFileManager::writeData(std::string_view relativePath, std::span<const std::uint8_t> bytes)
{
    const auto path = filePathByFileName(relativePath);
    if (path.empty() || !foundation::FileWriter::write(path, bytes, ownerOnly()).written())
        return false;
    // The mark belongs to the file, so it is set after the write has put the file there. Failing
    // to set it does not make the write fail.
    addSkipBackupAttributeToItemAtPath(path);
    return true;
}

// Writes the file from which load restores courseDetailsInfo, under the same key. A record without
// details writes nothing and gives false.
bool LumoDownloadedFileManager::writeCourseFile(const LumoDownloadFileInfo& fileInfo)
{
    if (!fileInfo.courseDetailsInfo)
        return false;
    Value dictionary{Value::Dictionary{}};
    dictionary.set(kCourseKey, foundation::KeyedArchiver::archivedData(Value(fileInfo.courseDetailsInfo)));
    const auto bytes = foundation::PropertyList::encode(dictionary);
    return bytes && writeData(fileInfo.courseFilePathName(), *bytes);
}

// Removes the course's folder only. The record and the index stay, so callers that drop the course
// must do that themselves.
void LumoDownloadedFileManager::deleteDownloadFile(const LumoDownloadFileInfo& fileInfo)
{
    deleteFile(fileInfo.fileDirectory());
}

void LumoDownloadedFileManager::deleteDownloadFileWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    if (!fileInfo || !followSession())
        return;
    // Files go before the record. If the run ends between the two, the index still names the
    // course and it can be deleted again, whereas the other order would leave files that no record
    // names.
    deleteDownloadFile(*fileInfo);
    std::erase(downloadFileInfos_, fileInfo);
    save();
}

void LumoDownloadedFileManager::deleteAllFinishedDownloadFile()
{
    if (!followSession())
        return;
    // Runs backwards because erasing shifts only the records behind i, which are already done.
    // With finished, paused, finished it erases 2, keeps 1 and erases 0. For an empty list the
    // test fails at once, before i is used.
    for (std::size_t i = downloadFileInfos_.size(); i-- > 0;) {
        if (!downloadFileInfos_[i]->isFinished())
            continue;
        deleteDownloadFile(*downloadFileInfos_[i]);
        downloadFileInfos_.erase(downloadFileInfos_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    save();
}

void LumoDownloadedFileManager::deleteFile(std::string_view relativePath)
{
    const auto directory = documentDirectory();
    if (directory.empty())
        return;
    const auto path = inside(directory, relativePath);
    if (!path)
        return;
    std::error_code error;
    // A path that does not exist is no error, and other errors are dropped: callers are not told
    // whether the files are gone.
    fs::remove_all(*path, error);
}

void LumoDownloadedFileManager::deleteIncompleteWithFileInfo(const LumoDownloadFileInfo& fileInfo)
{
    // Only the file at downloadIndex can be partly loaded, so its name is the one looked up.
    const auto path = incompletePathWithFileName(fileInfo.currentFileName());
    if (path.empty())
        return;
    std::error_code error;
    fs::remove(path, error);
}

void LumoDownloadedFileManager::deleteIncompleteFileDirectory() { deleteFile(kIncompleteFolderName); }

LumoDownloadedFileManager::List LumoDownloadedFileManager::allUnfinishedDownloadFileInfos()
{
    List list;
    for (const auto& info : downloadFileInfos()) {
        if (!info->isFinished())
            list.push_back(info);
    }
    return list;
}

LumoDownloadedFileManager::List LumoDownloadedFileManager::allFinishedDownloadFileInfos()
{
    List list;
    for (const auto& info : downloadFileInfos()) {
        if (info->isFinished())
            list.push_back(info);
    }
    return list;
}

std::size_t LumoDownloadedFileManager::allDownloadFilesCount() { return downloadFileInfos().size(); }

std::size_t LumoDownloadedFileManager::allUnfinishedDownloadFilesCount()
{
    return allUnfinishedDownloadFileInfos().size();
}

std::size_t LumoDownloadedFileManager::allFinishedDownloadFilesCount() { return allFinishedDownloadFileInfos().size(); }

bool LumoDownloadedFileManager::encryptDownloadFile(std::string_view plainName, std::string_view encryptedRelativePath)
{
    const auto plain = filePathByFileName(plainName);
    const auto container = filePathByFileName(encryptedRelativePath);
    if (plain.empty() || container.empty())
        return false;
    // Nothing here removes the plain file after sealing.
    return encryptFileAtPath(plain, container);
}

bool LumoDownloadedFileManager::decryptDownloadFile(
    std::string_view encryptedRelativePath, std::string_view plainRelativePath)
{
    const auto container = filePathByFileName(encryptedRelativePath);
    const auto plain = filePathByFileName(plainRelativePath);
    if (container.empty() || plain.empty())
        return false;
    return decryptFileAtPath(container, plain);
}

bool LumoDownloadedFileManager::decryptDownloadFilesWithDownloadFileInfo(const LumoDownloadFileInfo& fileInfo)
{
    const auto count = std::min(fileInfo.downloadFileNames.size(), fileInfo.encryptedDownloadFileNames.size());
    for (std::size_t i = 0; i < fileInfo.downloadFileNames.size(); ++i) {
        // Names are paired by position, and a plain name without an encrypted partner counts as a
        // failure. With three plain names and two encrypted ones the third round fails, and the
        // two files already opened are removed with the folder. The result is all files or none; a
        // record without files gives true.
        const bool ok = i < count
            && decryptDownloadFile(fileInfo.fileSubPathWithFileName(fileInfo.encryptedDownloadFileNames[i]),
                fileInfo.decryptPathWithFileName(fileInfo.downloadFileNames[i]));
        if (!ok) {
            deleteDecryptedFilesWithDownloadFileInfo(fileInfo);
            return false;
        }
    }
    return true;
}

void LumoDownloadedFileManager::deleteDecryptedFilesWithDownloadFileInfo(const LumoDownloadFileInfo& fileInfo)
{
    deleteFile(fileInfo.decryptFilePath());
}

// Works on full paths and touches neither the list nor the session. The size test needs the error
// test after it, because file_size gives the largest number on failure and not 0.
bool LumoDownloadedFileManager::encryptFileAtPath(const fs::path& plain, const fs::path& container)
{
    std::error_code error;
    // An empty download is no course file.
    if (!fs::is_regular_file(plain, error) || fs::file_size(plain, error) == 0 || error)
        return false;
    fs::create_directories(container.parent_path(), error);
    const WipedText password{installPassword(true)};
    if (password.text.empty() || !foundation::DataCryptor::encryptFile(plain, container, password.text))
        return false;
    addSkipBackupAttributeToItemAtPath(container.string());
    return true;
}

bool LumoDownloadedFileManager::decryptFileAtPath(const fs::path& container, const fs::path& plain)
{
    std::error_code error;
    fs::create_directories(plain.parent_path(), error);
    // This install's key first; a container of an earlier version opens with the old password.
    bool opened = false;
    {
        // The block ends before the old password is tried, so the text of the install key is wiped
        // by then.
        const WipedText password{installPassword(false)};
        opened = !password.text.empty() && foundation::DataCryptor::decryptFile(container, plain, password.text);
    }
    if (!opened) {
        const auto password = kMaskedPassword.unmask();
        if (!foundation::DataCryptor::decryptFile(container, plain, password.text()))
            return false;
    }
    addSkipBackupAttributeToItemAtPath(plain.string());
    // A zip is unpacked beside itself, so its content lands in the course's files folder and goes
    // when that folder is deleted. A failed unpacking counts as a failed opening, although the
    // container itself opened.
    if (!hasZipExtension(plain.filename().string()))
        return true;
    return foundation::ZipArchive::unpack(plain, plain.parent_path());
}

bool LumoDownloadedFileManager::addSkipBackupAttributeToItemAtPath(const std::string& path)
{
    return foundation::BackupExclusion::exclude(path);
}
