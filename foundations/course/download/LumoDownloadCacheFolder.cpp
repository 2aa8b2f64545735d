#include "foundations/course/download/LumoDownloadCacheFolder.h"

#include "foundations/course/download/LumoDownloadedFileManager.h"

#include <system_error>

std::optional<std::filesystem::path> LumoDownloadCacheFolder::cacheFolder()
{
    // Taken from the session on every use, so a change of user never sends one user's
    // transfers into another's folder.
    const auto directory = LumoDownloadedFileManager::sharedManager().documentDirectory();
    if (directory.empty())
        return std::nullopt;
    const auto folder = std::filesystem::path(directory) / LumoDownloadedFileManager::kIncompleteFolderName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}
