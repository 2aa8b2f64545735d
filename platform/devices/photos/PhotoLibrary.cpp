/*
 * Keeps albums, assets, permission and injected failures in one shared object and answers library
 * calls from them. An enumeration, look-up, write or album creation records itself, asks
 * failureFor whether it may go on, does its work at once and posts the answer to the main run
 * loop. The library has therefore already changed when such a call returns, while its block runs
 * in a later turn. New albums and assets come from the make methods, which draw ids from one
 * counter and register what they make.
 */
#include "platform/devices/photos/PhotoLibrary.h"

#include "platform/devices/internal/FixturePictures.h"
#include "platform/devices/media/MediaFile.h"
#include "platform/devices/photos/internal/Album.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/values/Json.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace devices {
namespace fs = std::filesystem;
namespace {

void later(foundation::Task task) { foundation::RunLoop::main().post(std::move(task)); }

// Pads to seven hex digits: prefix A with 26 gives A000001A. A full 32-bit number takes eight
// digits and still fits the buffer.
std::string hexId(char prefix, unsigned id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%c%07X", prefix, id);
    return buffer;
}

// A folder named by fixture data: one plain name, so it stays inside the fixture folder.
bool isPlainName(const std::string& name)
{
    // Both separators are refused on every platform. A NUL is refused because system calls that
    // take C strings would end the path there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// type & (type - 1) clears the lowest set bit, so it is 0 for a single bit: 16 & 15 is 0, but 24 &
// 23 is 16 and fails. The mask refuses bits beyond the six kinds.
bool isSingleKind(unsigned type) { return type != 0 && (type & AssetsGroupType::All) == type && (type & (type - 1)) == 0; }

// A text member of a fixture entry ("" when missing or not a text).
std::string textOf(const foundation::Json& entry, const char* key)
{
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A picture file by its first bytes; it is decoded only when its pictures are asked for.
bool holdsPicture(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint8_t head[16] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // gcount() limits the check to bytes really read, so a short file is not judged by the zero
    // padding, and one that cannot be opened offers no bytes.
    return graphics::Image::detectFormat({head, std::size_t(in.gcount())}) != graphics::ImageFormat::Unknown;
}

// A video file the media engine opens and finds a picture in.
bool holdsVideo(const fs::path& path)
{
    auto media = MediaFile::open(path.string());
    return media && media->hasVideo();
}

std::string operationName(PhotoLibrary::Operation operation)
{
    switch (operation) {
    case PhotoLibrary::Operation::Enumerate:
        return "enumerate";
    case PhotoLibrary::Operation::Lookup:
        return "lookup";
    case PhotoLibrary::Operation::Write:
        return "write";
    case PhotoLibrary::Operation::CreateAlbum:
        return "createAlbum";
    }
    return "unknown";
}

} // namespace

PhotoLibrary& PhotoLibrary::shared()
{
    static PhotoLibrary library;
    return library;
}

void PhotoLibrary::requestAuthorization(std::function<void(AuthorizationStatus)> completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    record("requestAuthorization");
    if (status_ == AuthorizationStatus::NotDetermined)
        status_ = requestAnswer_;
    // The status is copied now, so a change made before the task runs does not reach this
    // completion.
    later([status = status_, completion = std::move(completion)] {
        if (completion)
            completion(status);
    });
}

std::optional<MediaError> PhotoLibrary::failureFor(Operation operation)
{
    // calls() shows "prompt" right after the operation's own entry. With the default answer the
    // status is then settled, and later operations do not prompt again.
    if (status_ == AuthorizationStatus::NotDetermined) {
        record("prompt");
        status_ = requestAnswer_;
    }
    if (status_ == AuthorizationStatus::Restricted)
        return MediaError{MediaErrorCode::kAccessGloballyDenied, "access to the photo library is restricted"};
    if (status_ == AuthorizationStatus::Denied)
        return MediaError{MediaErrorCode::kAccessUserDenied, "the user denied access to the photo library"};
    // Reached only once the permission allows the operation, so an injected failure keeps waiting
    // while access is refused. Erasing it makes it strike once.
    if (auto it = failures_.find(operation); it != failures_.end()) {
        auto error = it->second;
        failures_.erase(it);
        return error;
    }
    return std::nullopt;
}

void PhotoLibrary::enumerateGroupsWithTypes(AssetsGroupTypes types, GroupBlock block, FailureBlock failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    record("enumerateGroups " + std::to_string(types));
    if (auto error = failureFor(Operation::Enumerate)) {
        later([error = *error, failure = std::move(failure)] {
            if (failure)
                failure(error);
        });
        return;
    }
    // A mask of 0 matches no album, and the block then gets just the closing null.
    std::vector<std::shared_ptr<internal::Album>> matching;
    for (const auto& album : albums_)
        if (album->type & types)
            matching.push_back(album);
    // The albums are chosen now, but their contents are read when the block runs: an album created
    // in between is missing, while an asset added in between shows.
    later([matching = std::move(matching), block = std::move(block)] {
        if (!block)
            return;
        bool stop = false;
        for (const auto& album : matching) {
            // Plain new, because the constructor is private and make_shared is no friend of the
            // class.
            block(std::shared_ptr<AssetsGroup>(new AssetsGroup(album)), stop);
            if (stop)
                return;
        }
        block(nullptr, stop);
    });
}

void PhotoLibrary::assetForURL(const std::string& address, AssetResultBlock result, FailureBlock failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    record("assetForURL " + address);
    if (auto error = failureFor(Operation::Lookup)) {
        later([error = *error, failure = std::move(failure)] {
            if (failure)
                failure(error);
        });
        return;
    }
    const auto it = assets_.find(address);
    // The task holds the asset found here, so a reset() before it runs does not change the answer.
    later([asset = it == assets_.end() ? nullptr : it->second, result = std::move(result)] {
        if (result)
            result(asset);
    });
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(
    const graphics::Image& image, AssetOrientation orientation, WriteBlock completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    record("writeImage " + std::to_string(int(orientation)));
    auto error = failureFor(Operation::Write);
    // A permission or injected error takes precedence over the null picture. An injected failure
    // is used up even when the picture is null.
    if (!error && image.isNull())
        error = MediaError{MediaErrorCode::kWriteInvalidData, "no picture to write"};
    std::string address;
    if (!error) {
        auto asset = makeAsset(AssetType::Photo, image, orientation);
        savedPhotos()->assets.push_back(asset);
        address = asset->address();
    }
    // On success value_or supplies a default MediaError, which stands for no error in a
    // WriteBlock.
    later([address = std::move(address), error = error.value_or(MediaError{}), completion = std::move(completion)] {
        if (completion)
            completion(address, error);
    });
}

void PhotoLibrary::addAssetsGroupAlbumWithName(const std::string& name, AlbumBlock result, FailureBlock failure)
{
    LUMO_ASSERT_MAIN_THREAD();
    record("addAlbum " + name);
    auto error = failureFor(Operation::CreateAlbum);
    if (!error && name.empty())
        error = MediaError{MediaErrorCode::kWriteInvalidData, "an album needs a name"};
    if (error) {
        later([error = *error, failure = std::move(failure)] {
            if (failure)
                failure(error);
        });
        return;
    }
    // The name is compared with albums of every kind, fixture albums included. A taken name is
    // reported through result, not through failure.
    const bool exists =
        std::any_of(albums_.begin(), albums_.end(), [&](const auto& album) { return album->name == name; });
    auto album = exists ? nullptr : makeAlbum(name, AssetsGroupType::Album, true);
    later([album = std::move(album), result = std::move(result)] {
        if (result)
            result(album ? std::shared_ptr<AssetsGroup>(new AssetsGroup(album)) : nullptr);
    });
}

std::size_t PhotoLibrary::loadFixtures(const fs::path& folder)
{
    record("loadFixtures");
    std::ifstream in(folder / "albums.json", std::ios::binary);
    if (!in)
        return 0;
    // The false turns parse exceptions off: malformed text gives a discarded value, which is no
    // array and so ends in 0.
    const auto index = foundation::Json::parse(in, nullptr, false);
    if (!index.is_array())
        return 0;
    std::size_t added = 0;
    for (const auto& entry : index) {
        if (!entry.is_object())
            continue;
        const std::string dir = textOf(entry, "folder");
        // A type that is missing, negative or not a number falls back to Album. An unsigned one
        // with no bit or several bits is kept here and makes isSingleKind drop the entry.
        const unsigned type = entry.contains("type") && entry["type"].is_number_unsigned()
            ? entry["type"].get<unsigned>()
            : AssetsGroupType::Album;
        std::error_code ec;
        // The name is tested first, so the disk is touched only for a plain one. symlink_status
        // does not follow links, so a link to a directory fails the test, and with ec a missing
        // folder is skipped instead of throwing.
        if (!isPlainName(dir) || !isSingleKind(type) || fs::symlink_status(folder / dir, ec).type() != fs::file_type::directory)
            continue;
        const std::string named = textOf(entry, "name");
        const std::string name = named.empty() ? dir : named;
        // The album is added and counted even when none of its files qualifies.
        auto album = makeAlbum(name, type, false);
        for (const auto& file : internal::mediaIn(folder / dir))
            if (file.video ? holdsVideo(file.path) : holdsPicture(file.path))
                album->assets.push_back(makeFileAsset(file.video ? AssetType::Video : AssetType::Photo, file.path));
        ++added;
    }
    return added;
}

void PhotoLibrary::failNext(Operation operation, MediaError error)
{
    record("failNext " + operationName(operation));
    // Replaces a failure still waiting for the same kind of operation; they do not queue up.
    failures_[operation] = std::move(error);
}

std::string PhotoLibrary::insertAsset(
    const AssetsGroup& group, AssetType type, const graphics::Image& picture, AssetOrientation orientation)
{
    // Bypasses failureFor and the editable flag and records no call, so filling an album neither
    // prompts nor uses up an injected failure.
    auto asset = makeAsset(type, picture, orientation);
    group.album_->assets.push_back(asset);
    return asset->address();
}

// Groups and assets handed out earlier stay alive through their shared pointers. Since ids start
// again at 1, a new asset can get the same address as one of those.
void PhotoLibrary::reset()
{
    status_ = AuthorizationStatus::NotDetermined;
    requestAnswer_ = AuthorizationStatus::Authorized;
    albums_.clear();
    assets_.clear();
    failures_.clear();
    calls_.clear();
    nextId_ = 1;
}

std::shared_ptr<internal::Album> PhotoLibrary::makeAlbum(std::string name, AssetsGroupTypes type, bool editable)
{
    auto album = std::make_shared<internal::Album>();
    album->name = std::move(name);
    album->type = type;
    // Albums and assets share the counter: a first album gets G0000001 and an asset made next gets
    // A0000002.
    album->persistentId = hexId('G', nextId_++);
    album->address = "assets-library://group/?id=" + album->persistentId;
    album->editable = editable;
    albums_.push_back(album);
    return album;
}

std::shared_ptr<const Asset> PhotoLibrary::makeAsset(
    AssetType type, const graphics::Image& picture, AssetOrientation orientation)
{
    std::shared_ptr<const Asset> asset(new Asset(newAssetAddress(type), type, picture, orientation));
    // This entry is what lets assetForURL find the asset, even if no album holds it.
    assets_[asset->address()] = asset;
    return asset;
}

std::shared_ptr<const Asset> PhotoLibrary::makeFileAsset(AssetType type, const fs::path& file)
{
    // Stores the path without decoding; the orientation stays at its default, Up.
    std::shared_ptr<const Asset> asset(new Asset(newAssetAddress(type), type, file));
    assets_[asset->address()] = asset;
    return asset;
}

std::string PhotoLibrary::newAssetAddress(AssetType type)
{
    // Type Unknown gets JPG like a photo. A photo with id 26 has an address ending in
    // "?id=A000001A&ext=JPG".
    const char* ext = type == AssetType::Video ? "MOV" : "JPG";
    return std::string("assets-library://asset/asset.") + ext + "?id=" + hexId('A', nextId_++) + "&ext=" + ext;
}

std::shared_ptr<internal::Album> PhotoLibrary::savedPhotos()
{
    // The first album of this kind wins, so a fixture's saved-photos album receives written
    // pictures under its own name.
    for (const auto& album : albums_)
        if (album->type == AssetsGroupType::SavedPhotos)
            return album;
    // Not editable, so AssetsGroup::addAsset refuses it; writes append to its assets directly.
    return makeAlbum(kSavedPhotosName, AssetsGroupType::SavedPhotos, false);
}

} // namespace devices
