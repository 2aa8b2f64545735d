#pragma once

// The phone's photo library, as a stand-in held in memory: albums of six kinds holding photos
// and videos, the user's permission, writing a picture to the saved-photos album and creating
// albums. Every answer comes later, on the main run loop, as the phone's library answers.
//
// Tests fill it from a fixture folder (loadFixtures) and steer it: the permission and what a
// request for it answers, a failure injected into the next operation of a kind, assets of any
// type inserted into an album. Every call is recorded (calls()). reset() empties it.
//
// Permission: an operation while the permission is not determined first asks for it (as the
// phone's prompt does) and takes the request's answer; restricted or denied makes enumeration,
// look-up, writing and album creation fail with the phone's access errors.
//
// Safe forms: the fixture folder is only read. Its album folders must be plain names inside it
// (no separators, no "." or ".."); links and other odd entries are skipped. Asset addresses are
// opaque ids that the library made and resolves itself; an unknown address finds nothing and
// never becomes a path. Album names are only labels: nothing written here reaches the disk.
//
// Main thread only.
#include "platform/devices/AuthorizationStatus.h"
#include "platform/devices/MediaError.h"
#include "platform/devices/photos/Asset.h"
#include "platform/devices/photos/AssetsGroup.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devices {

class PhotoLibrary {
public:
    // Operations a test can make fail.
    enum class Operation { Enumerate, Lookup, Write, CreateAlbum };

    // Called once per album, then once with null at the end, unless `stop` was set.
    using GroupBlock = std::function<void(const std::shared_ptr<AssetsGroup>& group, bool& stop)>;
    using FailureBlock = std::function<void(const MediaError& error)>;
    // Null when the address names no asset of the library.
    using AssetResultBlock = std::function<void(const std::shared_ptr<const Asset>& asset)>;
    // The new asset's address and no error, or an empty address and the error.
    using WriteBlock = std::function<void(const std::string& address, const MediaError& error)>;
    // The new album, or null when an album of that name exists already.
    using AlbumBlock = std::function<void(const std::shared_ptr<AssetsGroup>& group)>;

    // Name of the saved-photos album the library makes when a picture is written and there is
    // none.
    static constexpr const char* kSavedPhotosName = "相机胶卷";

    static PhotoLibrary& shared();

    // --- Permission -----------------------------------------------------------------------------
    AuthorizationStatus authorizationStatus() const { return status_; }
    // While not determined, the status becomes the request answer; the completion gets the
    // status either way.
    void requestAuthorization(std::function<void(AuthorizationStatus)> completion);

    // --- Reading --------------------------------------------------------------------------------
    // The albums whose kind is in the mask, in library order (fixture order, then albums made
    // later), or the failure.
    void enumerateGroupsWithTypes(AssetsGroupTypes types, GroupBlock block, FailureBlock failure);
    void assetForURL(const std::string& address, AssetResultBlock result, FailureBlock failure);

    // --- Writing --------------------------------------------------------------------------------
    // Appends the picture, with its orientation, to the saved-photos album (made when missing).
    void writeImageToSavedPhotosAlbum(const graphics::Image& image, AssetOrientation orientation, WriteBlock completion);
    // A new editable album of kind Album. An empty name fails.
    void addAssetsGroupAlbumWithName(const std::string& name, AlbumBlock result, FailureBlock failure);

    // --- Set-up for tests -----------------------------------------------------------------------
    // Adds the albums of a fixture folder: its "albums.json" lists them in order, each as
    // {"folder": plain name, "name": album name (the folder's by default), "type": one kind bit
    // (Album by default)}; an album's assets are the PNG, JPEG and GIF pictures (photos) and the
    // MP4, M4V and MOV files (videos) of its folder in file-name order, skipping files that are
    // not pictures by their first bytes and videos the media engine cannot open. Pictures are
    // decoded when first asked for (see Asset). Answers the number of albums added.
    std::size_t loadFixtures(const std::filesystem::path& folder);
    void setAuthorizationStatus(AuthorizationStatus status) { status_ = status; }
    // What a request answers while the status is not determined (authorised unless set).
    void setRequestAnswer(AuthorizationStatus answer) { requestAnswer_ = answer; }
    // The next operation of the kind fails with the error.
    void failNext(Operation operation, MediaError error);
    // Appends an asset to the album the group shows, whatever the album's kind; its address.
    std::string insertAsset(const AssetsGroup& group, AssetType type, const graphics::Image& picture,
        AssetOrientation orientation = AssetOrientation::Up);
    // The calls made, oldest first ("enumerateGroups 16", "writeImage 3", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    // No albums, assets, calls or injected failures; not determined, answered with authorised.
    void reset();

private:
    friend class AssetsGroup;
    PhotoLibrary() = default;

    void record(std::string call) { calls_.push_back(std::move(call)); }
    // The failure due for an operation, after asking for the permission when not determined.
    std::optional<MediaError> failureFor(Operation operation);
    std::shared_ptr<internal::Album> makeAlbum(std::string name, AssetsGroupTypes type, bool editable);
    std::shared_ptr<const Asset> makeAsset(AssetType type, const graphics::Image& picture, AssetOrientation orientation);
    std::shared_ptr<const Asset> makeFileAsset(AssetType type, const std::filesystem::path& file);
    std::string newAssetAddress(AssetType type);
    std::shared_ptr<internal::Album> savedPhotos();

    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus requestAnswer_ = AuthorizationStatus::Authorized;
    std::vector<std::shared_ptr<internal::Album>> albums_;
    std::map<std::string, std::shared_ptr<const Asset>> assets_; // by address
    std::map<Operation, MediaError> failures_;
    std::vector<std::string> calls_;
    unsigned nextId_ = 1;
};

} // namespace devices
