#pragma once

// Walks the photo library for a screen and hands it the assets of one type, one by one. The
// asset type fixes the albums walked and their filter: photos (0) and any kind (2) walk the
// saved-photos album with all assets; videos (1, and any other value) walk every kind of album
// with videos only. Only assets whose type equals the asked one are delivered, so "any other
// value" delivers nothing. The completion runs when an album's last asset has been walked,
// whether or not that asset matched, so a walk of several albums completes once per album.
// A refused enumeration shows the alert kRefusedText, then the failure block gets the error.
//
// The walk also comes as a signal of the assets, ending at the first album's completion or
// failing with the library's error. Besides, the thumbnail of an album's last photo, and an
// asset's pictures by its address (an address that finds nothing fails like a refused lookup,
// so the block never gets a record without pictures).
//
// The library, the albums met during walks (each once) and the asset count of the album being
// walked are process-wide. Main thread only.
#include "platform/devices/MediaError.h"
#include "platform/devices/photos/AssetsGroup.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UIViewControllerALAsset {
public:
    using AssetBlock = std::function<void(const std::shared_ptr<const devices::Asset>& asset)>;
    using GroupBlock = std::function<void(const std::shared_ptr<devices::AssetsGroup>& group)>;
    using FailureBlock = std::function<void(const devices::MediaError& error)>;

    using AssetSignal = foundation::Signal<std::shared_ptr<const devices::Asset>, devices::MediaError>;
    // An asset's full-screen picture paired with its thumbnail.
    struct ImageDictionary {
        graphics::Image fullScreenImage;
        graphics::Image thumbnail;
    };
    using ImageDictionaryBlock = std::function<void(const ImageDictionary& images, long index)>;

    static constexpr const char* kRefusedText = "没有权限访问相册";

    static devices::PhotoLibrary& shareInstanceLibrary() { return devices::PhotoLibrary::shared(); }
    static std::vector<std::shared_ptr<devices::AssetsGroup>>& shareInstanceGroups();

    // The library's type of the asset type; none for values above 2.
    static std::optional<devices::AssetType> getALAssetType(unsigned assetType);
    static void getAllGroupForResultsBlock(
        devices::PhotoLibrary::GroupBlock groups, devices::PhotoLibrary::FailureBlock failure, unsigned assetType);
    // Hands the block each album that holds assets under the type's filter.
    static void enumerationResultsBlock(GroupBlock block, unsigned assetType, FailureBlock failure = {});
    static void openPhotoLibraryWithALAssetType(
        unsigned assetType, AssetBlock next, FailureBlock failure, std::function<void()> completion);
    // On subscription the walk for the screen (held weakly; a screen gone completes at once).
    static AssetSignal signal_openPhotoLibraryWithALAssetType(
        const std::shared_ptr<kit::ViewController>& screen, unsigned assetType);

    // Sets the album's filter to photos and hands the block the thumbnail of the last photo;
    // nothing when the album holds none.
    static void getLastImageByGroup(
        devices::AssetsGroup& group, const std::function<void(const graphics::Image& thumbnail)>& block);
    static void getAssetForURL(
        const std::string& address, long index, ImageDictionaryBlock block, FailureBlock failure);
};
