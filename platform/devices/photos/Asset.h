#pragma once

// One item of the photo library: a photo or a video (shown by its poster picture), with the
// pictures the library hands out for it (a square thumbnail and a full-screen picture), the
// orientation it was saved with and its address.
//
// The address is an opaque text made by the library ("assets-library://asset/..."); only the
// library resolves it (PhotoLibrary::assetForURL). It never names a file: assets read from a
// fixture folder keep their file to themselves. Assets are made by the library alone and never
// change what they show, so they may be shared freely (from any thread).
//
// An asset read from a file decodes it when a picture is first asked for: a photo's picture, or
// a video's first frame through the media engine. The thumbnail is then kept, so walking an
// album again costs no decoding; the full-screen picture of such an asset is decoded on each
// call (a whole album of them would not fit in memory). A file that no longer decodes gives null
// pictures.
#include "platform/graphics/Image.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
    graphics::Image thumbnail() const;
    graphics::Image fullScreenImage() const;

private:
    friend class PhotoLibrary;
    Asset(std::string address, AssetType type, const graphics::Image& picture, AssetOrientation orientation);
    Asset(std::string address, AssetType type, std::filesystem::path file);

    // The picture of the file: the photo, or the video's first frame.
    graphics::Image decodeFile() const;

    std::string address_;
    AssetType type_;
    AssetOrientation orientation_ = AssetOrientation::Up;
    std::filesystem::path file_; // empty for pictures held in memory
    mutable std::mutex mutex_;
    mutable std::optional<graphics::Image> thumbnail_;
    graphics::Image fullScreen_; // of pictures held in memory
};

} // namespace devices
