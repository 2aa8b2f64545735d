#pragma once

// The picture files of a fixture folder: regular PNG, JPEG and GIF files directly in it, in
// file-name order. Links and other entries are skipped, so nothing outside the folder is read.
#include <filesystem>
#include <vector>

namespace devices::internal {

std::vector<std::filesystem::path> picturesIn(const std::filesystem::path& folder);

} // namespace devices::internal
