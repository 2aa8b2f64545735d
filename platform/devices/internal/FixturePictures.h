#pragma once

// The picture files of a fixture folder: regular PNG, JPEG and GIF files directly in it, in
// file-name order. Links and other entries are skipped, so nothing outside the folder is read.
#include <filesystem>
#include <vector>

namespace devices::internal {

std::vector<std::filesystem::path> picturesIn(const std::filesystem::path& folder);

// The picture and video files (MP4, M4V and MOV) of a fixture folder, under the same rules, in
// file-name order; `video` tells which kind a file is by its extension.
struct MediaEntry {
    std::filesystem::path path;
    bool video = false;
};
std::vector<MediaEntry> mediaIn(const std::filesystem::path& folder);

} // namespace devices::internal
