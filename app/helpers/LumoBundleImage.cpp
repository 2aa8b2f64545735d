#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Screen.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isPlainName(std::string_view name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos
        && name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool hasScaleSuffix(std::string_view name)
{
    return name.size() > 3 && name[name.size() - 3] == '@' && name.back() == 'x'
        && (name[name.size() - 2] == '2' || name[name.size() - 2] == '3');
}

std::vector<std::string> candidates(std::string_view name)
{
    // "btn_top.png" names the picture "btn_top", at any scale.
    constexpr std::string_view png = ".png";
    if (name.size() > png.size() && name.ends_with(png))
        name.remove_suffix(png.size());
    const std::string base(name);
    if (hasScaleSuffix(name))
        return {base + ".png", base + ".jpg"};
    const int screenScale = kit::Screen::main().scale() >= 3 ? 3 : 2;
    const int otherScale = screenScale == 3 ? 2 : 3;
    return {base + "@" + std::to_string(screenScale) + "x.png", base + "@" + std::to_string(otherScale) + "x.png",
        base + ".png", base + ".jpg"};
}

// Pictures are named on any thread (lists lay out off the main thread).
std::mutex missingMutex;
std::vector<std::string> missingNames;

void noteMissing(std::string_view name)
{
    const std::lock_guard lock(missingMutex);
    if (std::find(missingNames.begin(), missingNames.end(), name) == missingNames.end())
        missingNames.emplace_back(name);
}

// Decoded pictures by file, shared by every caller on any thread (an image shares its pixels and
// never changes). The file's identity, size and times go with its picture, so a file replaced or
// rewritten is read again; a changed resource folder or screen scale resolves to other paths.
struct BundleImageFile {
    struct stat status {};
    graphics::Image image;

    bool describes(const struct stat& now) const
    {
        return status.st_ino == now.st_ino && status.st_dev == now.st_dev && status.st_size == now.st_size
            && status.st_mtim.tv_sec == now.st_mtim.tv_sec && status.st_mtim.tv_nsec == now.st_mtim.tv_nsec
            && status.st_ctim.tv_sec == now.st_ctim.tv_sec && status.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
    }
};

std::mutex bundleImageMutex;
std::unordered_map<std::string, BundleImageFile> bundleImages;

graphics::Image decodedBundleImage(const fs::path& path)
{
    const std::string key = path.string();
    struct stat now {};
    if (::stat(key.c_str(), &now) != 0)
        return graphics::Image::fromFile(path);
    {
        const std::lock_guard lock(bundleImageMutex);
        const auto found = bundleImages.find(key);
        if (found != bundleImages.end() && found->second.describes(now))
            return found->second.image;
    }
    // Decoded outside the lock: two threads may both decode a new picture; either result serves.
    graphics::Image image = graphics::Image::fromFile(path);
    if (image.isNull())
        return image;
    const std::lock_guard lock(bundleImageMutex);
    bundleImages.insert_or_assign(key, BundleImageFile{now, image});
    return image;
}

} // namespace

std::optional<fs::path> LumoBundleImage::pathForName(std::string_view name)
{
    if (!isPlainName(name))
        return std::nullopt;
    const fs::path folder = foundation::AppFolders::resources() / kFolderName;
    std::error_code error;
    for (const auto& file : candidates(name)) {
        fs::path path = folder / file;
        if (fs::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

graphics::Image LumoBundleImage::named(std::string_view name)
{
    const auto path = pathForName(name);
    if (!path) {
        noteMissing(name);
        return graphics::Image();
    }
    return decodedBundleImage(*path);
}

std::vector<std::string> LumoBundleImage::takeMissingNames()
{
    const std::lock_guard lock(missingMutex);
    return std::exchange(missingNames, {});
}
