/*
 * Makes the two picture sizes an asset hands out. An asset built from a picture scales both in its
 * constructor and keeps them. One built from a file stores just the path and decodes on demand,
 * and an empty file_ tells the two kinds apart.
 */
#include "platform/devices/photos/Asset.h"

#include "platform/devices/media/MediaFile.h"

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
    // The surplus of the longer side is cut equally from both ends: 400x300 gives side 300 and a
    // crop at x 50, y 0.
    const auto square = picture.cropped({double(w - side) / 2, double(h - side) / 2, double(side), double(side)});
    return square.resized({double(Asset::kThumbnailPixels), double(Asset::kThumbnailPixels)});
}

graphics::Image fullScreen(const graphics::Image& picture)
{
    const int longer = std::max(picture.pixelWidth(), picture.pixelHeight());
    if (picture.isNull() || longer <= Asset::kFullScreenPixels)
        return picture;
    // Without the cast the integer division would give 0. 3840x2160 gets factor 0.5 and becomes
    // 1920x1080.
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

Asset::Asset(std::string address, AssetType type, std::filesystem::path file)
    : address_(std::move(address))
    , type_(type)
    , file_(std::move(file))
{
}

graphics::Image Asset::decodeFile() const
{
    if (type_ != AssetType::Video)
        return graphics::Image::fromFile(file_);
    auto media = MediaFile::open(file_.string());
    return media ? media->frameAt(0) : graphics::Image();
}

graphics::Image Asset::thumbnail() const
{
    std::lock_guard lock(mutex_);
    // The lock is held through the decode, so threads asking together decode once. A null result
    // is kept too and not tried again.
    if (!thumbnail_)
        thumbnail_ = squareThumbnail(decodeFile());
    return *thumbnail_;
}

graphics::Image Asset::fullScreenImage() const
{
    if (file_.empty())
        return fullScreen_;
    return fullScreen(decodeFile());
}

} // namespace devices
