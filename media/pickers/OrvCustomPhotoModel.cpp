/*
 * Keeps the picker's photos and, beside them, the full-screen pictures of the marked ones.
 */
#include "media/pickers/OrvCustomPhotoModel.h"

namespace {
constexpr std::size_t kInitialCapacity = 10;
} // namespace

void OrvCustomPhotoModel::setupWithALAssetType(unsigned assetType)
{
    photos_ = {};
    photos_.reserve(kInitialCapacity);
    fullScreenImages_ = {};
    fullScreenImages_.reserve(kInitialCapacity);
    assetType_ = assetType;
}

// An index past the end is ignored. Tapping photos 7, 2 and 5 gives pictures in that order;
// unmarking 2 rebuilds them as 5, 7.
void OrvCustomPhotoModel::reloadDataForIsAddObject(bool isAdd, std::size_t index)
{
    if (index >= photos_.size())
        return;
    Entry& entry = photos_[index];
    entry.marked = isAdd;
    if (isAdd) {
        if (entry.asset)
            fullScreenImages_.push_back(entry.asset->fullScreenImage());
        return;
    }
    fullScreenImages_.clear();
    for (const Entry& each : photos_)
        if (each.marked && each.asset)
            fullScreenImages_.push_back(each.asset->fullScreenImage());
}
