#pragma once

// One item of the photo library: a photo or a video (shown by its poster picture), with the
// pictures the library hands out for it (a square thumbnail and a full-screen picture), the
// orientation it was saved with and its address.
//
// The address is an opaque text made by the library ("assets-library://asset/..."); only the
// library resolves it (PhotoLibrary::assetForURL). It never names a file: assets read from a
// fixture folder do not carry their file names. Assets are made by the library alone and never
// change, so they may be shared freely.
#include "platform/graphics/Image.h"

#include <memory>
#include <string>

namespace devices {

enum class AssetType { Photo = 0, Video = 1, Unknown = 2 };

// The phone's orientation numbers of a saved picture.
enum class AssetOrientation { Up = 0, Down = 1, Left = 2, Right = 3, UpMirrored = 4, DownMirrored = 5,
    LeftMirrored = 6, RightMirrored = 7 };

class Asset {
public:
    // A thumbnail is a centred square of the picture at this many pixels a side; a full-screen
    // picture fits into a square of kFullScreenPixels (smaller pictures stay as they are).
    static constexpr int kThumbnailPixels = 150;
    static constexpr int kFullScreenPixels = 1920;

    const std::string& address() const { return address_; }
    AssetType type() const { return type_; }
    AssetOrientation orientation() const { return orientation_; }
    const graphics::Image& thumbnail() const { return thumbnail_; }
    const graphics::Image& fullScreenImage() const { return fullScreen_; }

private:
    friend class PhotoLibrary;
    Asset(std::string address, AssetType type, const graphics::Image& picture, AssetOrientation orientation);

    std::string address_;
    AssetType type_;
    AssetOrientation orientation_;
    graphics::Image thumbnail_;
    graphics::Image fullScreen_;
};

} // namespace devices
