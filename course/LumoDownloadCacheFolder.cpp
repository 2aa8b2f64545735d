/*
 * Reports no cache folder: the optional is empty, so callers must test it before use.
 */
#include "course/LumoDownloadCacheFolder.h"

std::optional<std::filesystem::path> LumoDownloadCacheFolder::cacheFolder() { return std::nullopt; }
