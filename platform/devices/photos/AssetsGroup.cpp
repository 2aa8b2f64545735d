/*
 * Reads and extends an album held in a shared record, to which the group itself adds just a
 * filter. Counting, walking and the poster picture put assets through passes(), whereas the
 * address look-up and adding ignore the filter. Nothing is cached, so a count or poster scans the
 * album as it stands at the call.
 */
#include "platform/devices/photos/AssetsGroup.h"

#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/photos/internal/Album.h"

#include <algorithm>

namespace devices {

const std::string& AssetsGroup::name() const { return album_->name; }
AssetsGroupTypes AssetsGroup::type() const { return album_->type; }
const std::string& AssetsGroup::persistentId() const { return album_->persistentId; }
const std::string& AssetsGroup::address() const { return album_->address; }
bool AssetsGroup::isEditable() const { return album_->editable; }

bool AssetsGroup::passes(const Asset& asset) const
{
    switch (filter_) {
    case AssetsFilter::AllPhotos:
        return asset.type() == AssetType::Photo;
    case AssetsFilter::AllVideos:
        return asset.type() == AssetType::Video;
    case AssetsFilter::AllAssets:
        // Assets of type Unknown pass only here, since the other two filters demand an exact type.
        break;
    }
    return true;
}

std::size_t AssetsGroup::numberOfAssets() const
{
    return std::size_t(std::count_if(
        album_->assets.begin(), album_->assets.end(), [this](const auto& asset) { return passes(*asset); }));
}

void AssetsGroup::enumerateAssetsUsingBlock(const AssetBlock& block) const
{
    // A copy: the block may add assets to this album.
    const auto assets = album_->assets;
    std::size_t index = 0;
    bool stop = false;
    for (const auto& asset : assets) {
        if (!passes(*asset))
            continue;
        // The index counts assets that passed, not album positions: photo, video, photo under
        // AllPhotos gives 0 and 1.
        block(asset, index++, stop);
        if (stop)
            return;
    }
}

graphics::Image AssetsGroup::posterImage() const
{
    // New assets are appended, so the walk from the back meets the newest first.
    for (auto it = album_->assets.rbegin(); it != album_->assets.rend(); ++it)
        if (passes(**it))
            return (*it)->thumbnail();
    return {};
}

bool AssetsGroup::containsAsset(const std::string& address) const
{
    return std::any_of(album_->assets.begin(), album_->assets.end(),
        [&](const auto& asset) { return asset->address() == address; });
}

bool AssetsGroup::addAsset(const std::shared_ptr<const Asset>& asset)
{
    // Recorded before the checks, so refused additions show in calls() as well.
    PhotoLibrary::shared().record("addAsset " + album_->name);
    if (!album_->editable || !asset)
        return false;
    auto& assets = album_->assets;
    // Assets are compared by pointer, not by address, and a duplicate still answers true.
    if (std::find(assets.begin(), assets.end(), asset) == assets.end())
        assets.push_back(asset);
    return true;
}

} // namespace devices
