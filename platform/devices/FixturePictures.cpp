/*
 * Lists the media files directly inside a folder, chosen by extension alone and sorted by path.
 * The contents are not opened here, so a listed file may still fail to decode.
 */
#include "platform/devices/internal/FixturePictures.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace devices::internal {
namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool isPicture(const fs::path& path)
{
    const auto ext = lowerExtension(path);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

bool isVideo(const fs::path& path)
{
    const auto ext = lowerExtension(path);
    return ext == ".mp4" || ext == ".m4v" || ext == ".mov";
}

} // namespace

std::vector<fs::path> picturesIn(const fs::path& folder)
{
    std::vector<fs::path> pictures;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list. symlink_status does
    // not follow links, so a link to a picture is left out.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.symlink_status(ec).type() == fs::file_type::regular && isPicture(entry.path()))
            pictures.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

std::vector<MediaEntry> mediaIn(const fs::path& folder)
{
    std::vector<MediaEntry> media;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.symlink_status(ec).type() != fs::file_type::regular)
            continue;
        // The two extension sets do not overlap, so the flag alone tells the kinds apart: "a.MOV"
        // gives true, "a.png" false.
        if (isPicture(entry.path()) || isVideo(entry.path()))
            media.push_back({entry.path(), isVideo(entry.path())});
    }
    std::sort(media.begin(), media.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return media;
}

} // namespace devices::internal
