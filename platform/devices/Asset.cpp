/*
 * Derives both pictures of an asset once, in the constructor, so the accessors only hand out
 * stored results. A null source gives a null thumbnail and is passed through as the full-screen
 * picture.
 */
#include "platform/devices/Asset.h"

#include <algorithm>

namespace devices {
namespace {

graphics::Image squareThumbnail(const graphics::Image& picture)
{
    if (picture.isNull())
        return {};
    const int w = picture.pixelWidth();
    const int h = picture.pixelHeight();
    const int side = std::min(w, h);
    // A 640 x 480 picture gives side 480 and a crop starting at x 80, y 0.
    const auto square = picture.cropped({double(w - side) / 2, double(h - side) / 2, double(side), double(side)});
    return square.resized({double(Asset::kThumbnailPixels), double(Asset::kThumbnailPixels)});
}

graphics::Image fullScreen(const graphics::Image& picture)
{
    const int longer = std::max(picture.pixelWidth(), picture.pixelHeight());
    if (picture.isNull() || longer <= Asset::kFullScreenPixels)
        return picture;
    // 4000 x 3000 gives 0.48, hence 1920 x 1440.
    const double factor = double(Asset::kFullScreenPixels) / longer;
    return picture.resized({picture.pixelWidth() * factor, picture.pixelHeight() * factor});
}

} // namespace

Asset::Asset(std::string address, AssetType type, const graphics::Image& picture, AssetOrientation orientation)
    : address_(std::move(address))
    , type_(type)
    , orientation_(orientation)
    , thumbnail_(squareThumbnail(picture))
    , fullScreen_(fullScreen(picture))
{
}

} // namespace devices
