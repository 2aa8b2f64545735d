/*
 * Gives the program one shared manager for downloaded files. The list it holds is handed out by
 * downloadFileInfos, while lookups by course find nothing, counts are zero and file operations
 * report false. Callers therefore have to handle the null, empty and false answers.
 */
#include "course/LumoDownloadedFileManager.h"

LumoDownloadedFileManager& LumoDownloadedFileManager::sharedManager()
{
    // Created on the first call, and the language makes that initialisation happen once even with
    // several threads. The object is never deleted, so it can still be used while other static
    // objects are being destroyed at exit.
    static LumoDownloadedFileManager* manager = new LumoDownloadedFileManager();
    return *manager;
}

// This and the next three answer with an empty string whatever the name, so test the result before
// joining it to a path or opening it.
std::string LumoDownloadedFileManager::documentDirectory() { return {}; }
std::string LumoDownloadedFileManager::plistFilePath() { return {}; }
std::string LumoDownloadedFileManager::filePathByFileName(std::string_view) { return {}; }
std::string LumoDownloadedFileManager::incompletePathWithFileName(std::string_view) { return {}; }
// Returns the held list as a List value, not a reference to the member.
LumoDownloadedFileManager::List LumoDownloadedFileManager::downloadFileInfos() { return downloadFileInfos_; }
// Null stands for no record of that course; check it before reading any field.
std::shared_ptr<LumoDownloadFileInfo> LumoDownloadedFileManager::downloadFileWithCourseId(const foundation::Number&)
{
    return nullptr;
}
bool LumoDownloadedFileManager::isDownloadWithCourseId(const foundation::Number&) { return false; }
void LumoDownloadedFileManager::addDownloadFile(const std::shared_ptr<LumoDownloadFileInfo>&) {}
void LumoDownloadedFileManager::save() {}
void LumoDownloadedFileManager::deleteDownloadFile(const LumoDownloadFileInfo&) {}
void LumoDownloadedFileManager::deleteDownloadFileWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>&) {}
void LumoDownloadedFileManager::deleteAllFinishedDownloadFile() {}
void LumoDownloadedFileManager::deleteFile(std::string_view) {}
void LumoDownloadedFileManager::deleteIncompleteWithFileInfo(const LumoDownloadFileInfo&) {}
void LumoDownloadedFileManager::deleteIncompleteFileDirectory() {}
LumoDownloadedFileManager::List LumoDownloadedFileManager::allUnfinishedDownloadFileInfos() { return {}; }
LumoDownloadedFileManager::List LumoDownloadedFileManager::allFinishedDownloadFileInfos() { return {}; }
std::size_t LumoDownloadedFileManager::allDownloadFilesCount() { return 0; }
std::size_t LumoDownloadedFileManager::allUnfinishedDownloadFilesCount() { return 0; }
std::size_t LumoDownloadedFileManager::allFinishedDownloadFilesCount() { return 0; }
// False tells the caller that no output was written, so the destination must not be opened on the
// strength of this call. The same goes for the other encrypt and decrypt calls.
bool LumoDownloadedFileManager::encryptDownloadFile(std::string_view, std::string_view) { return false; }
bool LumoDownloadedFileManager::decryptDownloadFile(std::string_view, std::string_view) { return false; }
bool LumoDownloadedFileManager::decryptDownloadFilesWithDownloadFileInfo(const LumoDownloadFileInfo&) { return false; }
void LumoDownloadedFileManager::deleteDecryptedFilesWithDownloadFileInfo(const LumoDownloadFileInfo&) {}
bool LumoDownloadedFileManager::encryptFileAtPath(const std::filesystem::path&, const std::filesystem::path&)
{
    return false;
}
bool LumoDownloadedFileManager::decryptFileAtPath(const std::filesystem::path&, const std::filesystem::path&)
{
    return false;
}
bool LumoDownloadedFileManager::addSkipBackupAttributeToItemAtPath(const std::string&) { return false; }
bool LumoDownloadedFileManager::followSession() { return false; }
void LumoDownloadedFileManager::load() {}
