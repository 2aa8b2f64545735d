#pragma once

// Saves a picture into the photo library and files it into a named album, creating the album
// when the library has none of that name. One shared manager for the process; it keeps no state
// besides the library it works on.
//
// Guarantees: the completion runs exactly once per operation, on the main run loop: with the
// asset and no error on success, with no asset and the library's error on any failure (write,
// enumeration, creation, look-up, or an album that refuses the asset). An album that holds the
// asset already (the saved-photos album after a write) counts as success. Album names are only
// compared and handed to the library as labels; no path is ever built from them. A picture
// written before a later step failed stays in the saved-photos album.
#include "platform/devices/MediaError.h"
#include "platform/devices/photos/Asset.h"
#include "platform/devices/photos/PhotoLibrary.h"

#include <functional>
#include <memory>
#include <string>

class LumoPhotoAlbumManager {
public:
    using CompletionBlock =
        std::function<void(const std::shared_ptr<const devices::Asset>& asset, const devices::MediaError& error)>;

    // The error when an album refuses an asset or a look-up finds nothing.
    static constexpr int kRefusedCode = devices::MediaErrorCode::kWriteFailed;
    static constexpr int kNotFoundCode = devices::MediaErrorCode::kDataUnavailable;

    static LumoPhotoAlbumManager& sharedManager();

    devices::PhotoLibrary& assetsLibrary() { return devices::PhotoLibrary::shared(); }

    // Writes the picture with its orientation to the saved-photos album, then files it into the
    // album of that name.
    void saveImage(const graphics::Image& image, const std::string& albumName, CompletionBlock completion,
        devices::AssetOrientation orientation = devices::AssetOrientation::Up);
    // Files a saved asset into the first album whose name equals albumName (plain, case-sensitive
    // text), creating the album when there is none.
    void addAssetURL(const std::string& address, const std::string& albumName, CompletionBlock completion);

private:
    LumoPhotoAlbumManager() = default;
    // Looks the address up and files the asset into the group.
    void fileInto(const std::shared_ptr<devices::AssetsGroup>& group, const std::string& address,
        const std::shared_ptr<CompletionBlock>& completion);
};
