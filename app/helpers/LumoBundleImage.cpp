#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <mutex>
#include <string>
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
    return graphics::Image::fromFile(*path);
}

std::vector<std::string> LumoBundleImage::takeMissingNames()
{
    const std::lock_guard lock(missingMutex);
    return std::exchange(missingNames, {});
}
