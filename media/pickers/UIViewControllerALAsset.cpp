/*
 * Walks the photo library's albums and hands out their assets, either through callbacks or as a
 * signal. A request passes from openPhotoLibraryWithALAssetType through enumerationResultsBlock to
 * getAllGroupForResultsBlock, and the albums come back the same way, filtered and remembered in a
 * shared list. The end of an album is recognised by comparing the asset index with walkedCount, a
 * single variable shared by all walks, so walks must not overlap.
 */
#include "media/pickers/UIViewControllerALAsset.h"

#include "ui/alerts/UIViewControllerAlertMessage.h"

#include <algorithm>

namespace {

// The asset count of the album being walked; 0 between walks.
std::size_t walkedCount = 0;

// Types 0 and 2 read the saved-photos album with all assets; 1 and any other number read the
// videos of all albums.
bool walksVideos(unsigned assetType) { return assetType != 0 && assetType != 2; }

} // namespace

std::vector<std::shared_ptr<devices::AssetsGroup>>& UIViewControllerALAsset::shareInstanceGroups()
{
    static std::vector<std::shared_ptr<devices::AssetsGroup>> groups;
    return groups;
}

// An unlisted number gives no type, and the walk then passes on no asset.
std::optional<devices::AssetType> UIViewControllerALAsset::getALAssetType(unsigned assetType)
{
    switch (assetType) {
    case 0:
        return devices::AssetType::Photo;
    case 1:
        return devices::AssetType::Video;
    case 2:
        return devices::AssetType::Unknown;
    default:
        return std::nullopt;
    }
}

void UIViewControllerALAsset::getAllGroupForResultsBlock(
    devices::PhotoLibrary::GroupBlock groups, devices::PhotoLibrary::FailureBlock failure, unsigned assetType)
{
    shareInstanceLibrary().enumerateGroupsWithTypes(
        walksVideos(assetType) ? devices::AssetsGroupType::All : devices::AssetsGroupType::SavedPhotos,
        std::move(groups), std::move(failure));
}

void UIViewControllerALAsset::enumerationResultsBlock(GroupBlock block, unsigned assetType, FailureBlock failure)
{
    getAllGroupForResultsBlock(
        [block = std::move(block), assetType](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
            if (!group)
                return;
            // The filter is set before the assets are counted, so that walkedCount is the number
            // of assets the enumeration will visit.
            group->setAssetsFilter(walksVideos(assetType) ? devices::AssetsFilter::AllVideos : devices::AssetsFilter::AllAssets);
            auto& known = shareInstanceGroups();
            // Later walks meet the same albums again; the comparison keeps each one in the shared
            // list once.
            if (std::none_of(known.begin(), known.end(), [&](const auto& g) { return g->isSameAlbum(*group); }))
                known.push_back(group);
            if (group->numberOfAssets() > 0) {
                // Must be stored before the block runs, since the block enumerates the assets and
                // checks against it.
                walkedCount = group->numberOfAssets();
                if (block)
                    block(group);
            }
        },
        [failure = std::move(failure)](const devices::MediaError& error) {
            UIViewControllerAlertMessage::alertMessage(kRefusedText);
            if (failure)
                failure(error);
        },
        assetType);
}

void UIViewControllerALAsset::openPhotoLibraryWithALAssetType(
    unsigned assetType, AssetBlock next, FailureBlock failure, std::function<void()> completion)
{
    const auto wanted = getALAssetType(assetType);
    enumerationResultsBlock(
        [wanted, next = std::move(next), completion = std::move(completion)](
            const std::shared_ptr<devices::AssetsGroup>& group) {
            group->enumerateAssetsUsingBlock([&](const auto& asset, std::size_t index, bool&) {
                if (wanted && asset->type() == *wanted && next)
                    next(asset);
                // Unwanted assets count too, so the end is noticed even when the last asset is of
                // another type: with three assets, index 2 gives 3.
                if (index + 1 == walkedCount) {
                    // Cleared before the completion runs, so a walk started from there keeps the
                    // count it sets.
                    walkedCount = 0;
                    if (completion)
                        completion();
                }
            });
        },
        assetType, std::move(failure));
}

UIViewControllerALAsset::AssetSignal UIViewControllerALAsset::signal_openPhotoLibraryWithALAssetType(
    const std::shared_ptr<kit::ViewController>& screen, unsigned assetType)
{
    return AssetSignal::create([weak = std::weak_ptr<kit::ViewController>(screen), assetType](
                                   const AssetSignal::SubscriberPtr& subscriber) {
        // The screen serves only as a sign of life: if it is gone at subscription, the signal
        // completes empty and the library isn't read.
        if (weak.expired()) {
            subscriber->sendCompleted();
            return;
        }
        openPhotoLibraryWithALAssetType(
            assetType, [subscriber](const std::shared_ptr<const devices::Asset>& asset) { subscriber->sendNext(asset); },
            [subscriber](const devices::MediaError& error) { subscriber->sendError(error); },
            [subscriber] { subscriber->sendCompleted(); });
    });
}

void UIViewControllerALAsset::getLastImageByGroup(
    devices::AssetsGroup& group, const std::function<void(const graphics::Image& thumbnail)>& block)
{
    // This filter stays on the group afterwards, so its later counts and enumerations cover photos
    // only.
    group.setAssetsFilter(devices::AssetsFilter::AllPhotos);
    std::shared_ptr<const devices::Asset> last;
    // Each asset overwrites the one before, leaving the last in enumeration order; an album
    // without photos never calls the block.
    group.enumerateAssetsUsingBlock([&](const auto& asset, std::size_t, bool&) { last = asset; });
    if (last && block)
        block(last->thumbnail());
}

void UIViewControllerALAsset::getAssetForURL(
    const std::string& address, long index, ImageDictionaryBlock block, FailureBlock failure)
{
    // Used both for a library error and for an address without an asset, so the failure block is
    // copied into it and each case shows the alert first.
    auto fail = [failure](const devices::MediaError& error) {
        UIViewControllerAlertMessage::alertMessage(kRefusedText);
        if (failure)
            failure(error);
    };
    shareInstanceLibrary().assetForURL(
        address,
        [block = std::move(block), index, fail](const std::shared_ptr<const devices::Asset>& asset) {
            if (!asset)
                return fail(devices::MediaError{devices::MediaErrorCode::kDataUnavailable, "no asset at the address"});
            // The index comes back unchanged, so a caller with several requests can tell which one
            // was answered.
            if (block)
                block({asset->fullScreenImage(), asset->thumbnail()}, index);
        },
        fail);
}
