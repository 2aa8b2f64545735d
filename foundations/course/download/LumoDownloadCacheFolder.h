#pragma once

// The temporary folder of course file transfers: {store folder}/Incomplete of the user signed in
// now, created with its parents on every use. Nothing when nobody is signed in or the folder
// cannot be made.
#include <filesystem>
#include <optional>

class LumoDownloadCacheFolder {
public:
    static std::optional<std::filesystem::path> cacheFolder();
};
