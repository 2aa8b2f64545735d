#pragma once

// An album of the photo library as the library hands it out: its name, kind, persistent id and
// address, and its assets under a filter (all assets, photos only or videos only) in index order,
// oldest first.
//
// Each enumeration hands out new group objects, so a filter set by one caller does not change
// what another sees; groups of one album share its contents, and an asset added through one
// shows through all. Only albums the application created are editable. Main thread only.
#include "platform/devices/photos/Asset.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace devices {

namespace internal {
struct Album;
}

using AssetsGroupTypes = unsigned;
// Kinds of album, with the phone's bits; a mask of them selects albums.
namespace AssetsGroupType {
inline constexpr AssetsGroupTypes Library = 1 << 0;
inline constexpr AssetsGroupTypes Album = 1 << 1;
inline constexpr AssetsGroupTypes Event = 1 << 2;
inline constexpr AssetsGroupTypes Faces = 1 << 3;
inline constexpr AssetsGroupTypes SavedPhotos = 1 << 4;
inline constexpr AssetsGroupTypes PhotoStream = 1 << 5;
inline constexpr AssetsGroupTypes All = 63;
} // namespace AssetsGroupType

enum class AssetsFilter { AllAssets, AllPhotos, AllVideos };

class AssetsGroup {
public:
    // The asset, its index under the filter, and a flag that ends the walk when set.
    using AssetBlock = std::function<void(const std::shared_ptr<const Asset>& asset, std::size_t index, bool& stop)>;

    const std::string& name() const;
    AssetsGroupTypes type() const;
    const std::string& persistentId() const;
    const std::string& address() const;
    bool isEditable() const;
    // True when both show the same album.
    bool isSameAlbum(const AssetsGroup& other) const { return album_ == other.album_; }

    AssetsFilter assetsFilter() const { return filter_; }
    void setAssetsFilter(AssetsFilter filter) { filter_ = filter; }
    // Under the filter.
    std::size_t numberOfAssets() const;
    // Calls the block for each asset under the filter, in index order, at once.
    void enumerateAssetsUsingBlock(const AssetBlock& block) const;
    // The thumbnail of the newest asset under the filter (null when there is none).
    graphics::Image posterImage() const;

    // True when the album holds the asset, whatever the filter.
    bool containsAsset(const std::string& address) const;

    // Files a library asset into the album; false (and nothing changes) when the album is not
    // editable. Adding an asset that is there already changes nothing.
    bool addAsset(const std::shared_ptr<const Asset>& asset);

private:
    friend class PhotoLibrary;
    explicit AssetsGroup(std::shared_ptr<internal::Album> album) : album_(std::move(album)) {}
    bool passes(const Asset& asset) const;

    std::shared_ptr<internal::Album> album_;
    AssetsFilter filter_ = AssetsFilter::AllAssets;
};

} // namespace devices
