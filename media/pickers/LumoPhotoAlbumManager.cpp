/*
 * Runs a save as a chain of asynchronous library calls: write the picture, find or create the
 * album, look the asset up, add it. Each step starts from the callback of the one before, and an
 * error ends the chain early. The caller's completion travels along in a shared holder that every
 * success and failure branch empties through one helper, so whichever branch gets there first
 * delivers the result.
 */
#include "media/pickers/LumoPhotoAlbumManager.h"

#include "platform/devices/photos/AssetsGroup.h"
#include "platform/foundation/loop/ThreadCheck.h"

using devices::MediaError;

namespace {

// Calls the completion once; later calls do nothing.
void finish(const std::shared_ptr<LumoPhotoAlbumManager::CompletionBlock>& completion,
    const std::shared_ptr<const devices::Asset>& asset, const MediaError& error)
{
    // An empty completion from the caller also ends here, so passing none is allowed.
    if (!*completion)
        return;
    // The holder is emptied before the call, so a block that leads back here finds nothing to run.
    // The explicit null is needed because a moved-from std::function has an unspecified state.
    auto block = std::move(*completion);
    *completion = nullptr;
    block(asset, error);
}

} // namespace

LumoPhotoAlbumManager& LumoPhotoAlbumManager::sharedManager()
{
    // Lives until the process exits, which keeps the raw this captured by the library callbacks
    // valid.
    static LumoPhotoAlbumManager manager;
    return manager;
}

void LumoPhotoAlbumManager::saveImage(const graphics::Image& image, const std::string& albumName,
    CompletionBlock completion, devices::AssetOrientation orientation)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto once = std::make_shared<CompletionBlock>(std::move(completion));
    assetsLibrary().writeImageToSavedPhotosAlbum(
        image, orientation, [this, albumName, once](const std::string& address, const MediaError& error) {
            if (error) {
                finish(once, nullptr, error);
                return;
            }
            // Filing needs the address that the write produced, so it can only start here.
            addAssetURL(address, albumName, [once](const auto& asset, const MediaError& failure) {
                finish(once, asset, failure);
            });
        });
}

void LumoPhotoAlbumManager::addAssetURL(
    const std::string& address, const std::string& albumName, CompletionBlock completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto once = std::make_shared<CompletionBlock>(std::move(completion));
    // Shared because the callback runs once per group and may outlive this call. With albums A, B,
    // C and the name B, A is passed over, B sets the flag, and a later call, even the closing null
    // one, returns without creating a second B.
    auto found = std::make_shared<bool>(false);
    assetsLibrary().enumerateGroupsWithTypes(
        devices::AssetsGroupType::All,
        [this, address, albumName, once, found](const std::shared_ptr<devices::AssetsGroup>& group, bool& stop) {
            if (*found)
                return;
            if (group) {
                if (group->name() != albumName)
                    return;
                *found = true;
                stop = true;
                fileInto(group, address, once);
                return;
            }
            // The end of the enumeration without a match: make the album.
            stop = true;
            assetsLibrary().addAssetsGroupAlbumWithName(
                albumName,
                [this, address, once](const std::shared_ptr<devices::AssetsGroup>& created) {
                    // The look-up callback dereferences the group, so a null one must stop here.
                    if (!created) {
                        finish(once, nullptr, MediaError{kRefusedCode, "the album could not be created"});
                        return;
                    }
                    fileInto(created, address, once);
                },
                [once](const MediaError& error) { finish(once, nullptr, error); });
        },
        [once](const MediaError& error) { finish(once, nullptr, error); });
}

void LumoPhotoAlbumManager::fileInto(const std::shared_ptr<devices::AssetsGroup>& group, const std::string& address,
    const std::shared_ptr<CompletionBlock>& completion)
{
    // The callback holds the group by shared pointer, keeping it alive until the look-up answers.
    assetsLibrary().assetForURL(
        address,
        [group, completion](const std::shared_ptr<const devices::Asset>& asset) {
            if (!asset) {
                finish(completion, nullptr, MediaError{kNotFoundCode, "no asset at that address"});
                return;
            }
            // An album that holds the asset already needs no addition (the saved-photos album
            // after a write); any other refusal is a failure, not a success.
            if (!group->containsAsset(asset->address()) && !group->addAsset(asset)) {
                finish(completion, nullptr, MediaError{kRefusedCode, "the album does not accept the asset"});
                return;
            }
            finish(completion, asset, {});
        },
        [completion](const MediaError& error) { finish(completion, nullptr, error); });
}
