#pragma once

// What the custom photo picker knows: the photos of its walk in order, each with its mark, and
// the full-screen pictures of the marked ones. The pictures are in tapping order until the first
// photo is unmarked; from then on they are rebuilt in grid order on every unmark, while a new mark
// is still appended. `maxSelected` is the number of pictures the caller already holds (not a
// maximum): together with the marked ones it may not pass ten.
#include "platform/devices/photos/Asset.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <memory>
#include <vector>

class OrvCustomPhotoModel {
public:
    struct Entry {
        bool marked = false;
        std::shared_ptr<const devices::Asset> asset;
    };

    OrvCustomPhotoModel() { setupWithALAssetType(0); }
    OrvCustomPhotoModel(unsigned assetType, long maxSelected) : maxSelected_(maxSelected)
    {
        setupWithALAssetType(assetType);
    }
    static std::shared_ptr<OrvCustomPhotoModel> initWithALAssetType(unsigned assetType, long maxSelected)
    {
        return std::make_shared<OrvCustomPhotoModel>(assetType, maxSelected);
    }

    const std::vector<Entry>& photos() const { return photos_; }
    const std::vector<graphics::Image>& fullScreenImages() const { return fullScreenImages_; }
    unsigned assetType() const { return assetType_; }
    long maxSelected() const { return maxSelected_; }

    // Fresh photos and pictures, for a walk of the type.
    void setupWithALAssetType(unsigned assetType);
    void photosAddObject(Entry entry) { photos_.push_back(std::move(entry)); }
    void photosRemoveAllObjects() { photos_.clear(); }
    // Records the new mark of the photo at the index and updates the pictures.
    void reloadDataForIsAddObject(bool isAdd, std::size_t index);

private:
    std::vector<Entry> photos_;
    std::vector<graphics::Image> fullScreenImages_;
    unsigned assetType_ = 0;
    long maxSelected_ = 0;
};
