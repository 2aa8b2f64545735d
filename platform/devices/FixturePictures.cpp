#include "platform/devices/internal/FixturePictures.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace devices::internal {
namespace fs = std::filesystem;

namespace {

bool isPicture(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

} // namespace

std::vector<fs::path> picturesIn(const fs::path& folder)
{
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.symlink_status(ec).type() == fs::file_type::regular && isPicture(entry.path()))
            pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

} // namespace devices::internal
