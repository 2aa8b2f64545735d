/*
 * Connects the image picker to the photo library and the camera. Loading library items starts an
 * album enumeration that answers later, so the items, the addresses seen and the picker's
 * completion live in one shared Walk. The closing null group delivers the items, and a library
 * failure delivers an empty list through the same completion.
 */
#include "platform/devices/photos/DeviceImageSource.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <memory>
#include <set>

namespace devices {

void DeviceImageSource::install() { kit::ImagePickerController::setSource(std::make_shared<DeviceImageSource>()); }

bool DeviceImageSource::isSourceTypeAvailable(kit::ImagePickerSourceType type)
{
    return type != kit::ImagePickerSourceType::Camera || Camera::shared().isAvailable();
}

void DeviceImageSource::loadItems(
    kit::ImagePickerSourceType type, std::function<void(std::vector<kit::ImagePickerItem>)> completion)
{
    if (type == kit::ImagePickerSourceType::Camera) {
        // Answered before loadItems returns, unlike the library sources.
        completion({});
        return;
    }
    struct Walk {
        std::vector<kit::ImagePickerItem> items;
        std::set<std::string> seen;
        std::function<void(std::vector<kit::ImagePickerItem>)> completion;
    };
    // Shared because both callbacks below need the completion and only one of them will use it.
    auto walk = std::make_shared<Walk>();
    walk->completion = std::move(completion);
    const AssetsGroupTypes types =
        type == kit::ImagePickerSourceType::SavedPhotosAlbum ? AssetsGroupType::SavedPhotos : AssetsGroupType::All;
    PhotoLibrary::shared().enumerateGroupsWithTypes(
        types,
        [walk](const std::shared_ptr<AssetsGroup>& group, bool&) {
            if (!group) {
                walk->completion(std::move(walk->items));
                return;
            }
            group->enumerateAssetsUsingBlock([&](const std::shared_ptr<const Asset>& asset, std::size_t, bool&) {
                // insert().second is false for an address met before, so an asset filed in two
                // albums is listed once, at its first place.
                if (asset->type() == AssetType::Unknown || !walk->seen.insert(asset->address()).second)
                    return;
                // Both pictures are made here, so assets read from files are decoded during the
                // walk.
                walk->items.push_back({asset->address(),
                    asset->type() == AssetType::Video ? kit::MediaTypes::Movie : kit::MediaTypes::Image,
                    asset->thumbnail(), asset->fullScreenImage()});
            });
        },
        [walk](const MediaError&) { walk->completion({}); });
}

void DeviceImageSource::capturePicture(std::function<void(graphics::Image)> completion)
{
    Camera::shared().capturePhoto([completion = std::move(completion)](const graphics::Image& picture, const MediaError&) {
        completion(picture);
    });
}

} // namespace devices
