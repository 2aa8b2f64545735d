/*
 * Exercises the shared photo library against small picture folders that each test writes under its
 * home directory. A test loads albums or sets an authorization status, starts an operation,
 * settles the main loop so that the callbacks run, and then checks what they recorded. Status,
 * albums, scripted failures and the call log live in the one shared library, so a test that sets
 * no status depends on starting out as not determined. The final test reaches the same albums
 * through the kit's image picker.
 */
#include "tests/platform/devices/DevicesTest.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/media/MediaFile.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>

using namespace devices;
using namespace devicestest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace fs = std::filesystem;

namespace {

// The original clip is only read: tests copy it into album folders and decode it again here to get
// the frame they expect. LUMO_MEDIA_DIR has to be defined for the build as something a std::string
// can be made from.
std::string clipFile() { return std::string(LUMO_MEDIA_DIR) + "/clip.mp4"; }

// What one enumeration delivered: album names in order, "<end>" for the call without an album.
struct Enumeration {
    // Stays empty when the enumeration fails, since a failure delivers neither albums nor the
    // closing call.
    std::vector<std::string> calls;
    // Holds only real albums, so after a complete run it is one shorter than calls.
    std::vector<std::shared_ptr<AssetsGroup>> groups;
    // Unset means the failure callback never ran, which differs from an error that arrived with
    // code 0.
    std::optional<MediaError> failure;
};

// Gives the tests a fixture library and turns its callback interface into plain return values. The
// helpers settle the main loop themselves, so other work pending on that loop also runs when one
// of them is called.
class PhotoLibraryTest : public DevicesTest {
protected:
    // The same object serves each test and helper, so a status or scripted failure set through one
    // call is seen by the next.
    PhotoLibrary& library() { return PhotoLibrary::shared(); }

    // Four albums: saved photos (red, green), "Trip" (blue), a photo stream (yellow, red, green)
    // and "family", named after its folder (green).
    void loadLibrary()
    {
        // The order of entries in albums.json, not the order in which the folders are written, is
        // what later enumerations are compared with.
        const auto root = home() / "library";
        writePictures(root / "roll", {kRed, kGreen});
        writePictures(root / "trip", {kBlue});
        writePictures(root / "stream", {kYellow, kRed, kGreen});
        writePictures(root / "family", {kGreen});
        // The types are single bits of the mask: 16 comes back as SavedPhotos and 2 as Album. The
        // last entry leaves out name and type, which yields the folder name and the Album type.
        writeText(root / "albums.json",
            R"([{"folder": "roll", "name": "相机胶卷", "type": 16}, {"folder": "trip", "name": "Trip", "type": 2},
                {"folder": "stream", "name": "Stream", "type": 32}, {"folder": "family"}])");
        // A failed ASSERT in a helper returns from the helper only. The calling test would carry
        // on, with the status below not set.
        ASSERT_EQ(library().loadFixtures(root), 4u);
        // With access already granted, enumerations run without asking first.
        library().setAuthorizationStatus(AuthorizationStatus::Authorized);
    }

    // Runs one enumeration to its end and returns what it delivered. It never sets the stop flag,
    // so the albums of the mask arrive followed by "<end>", or else the failure alone.
    Enumeration enumerate(AssetsGroupTypes types)
    {
        // Both callbacks share ownership of the result, so one that came after this function
        // returned would still write to live memory.
        auto result = std::make_shared<Enumeration>();
        library().enumerateGroupsWithTypes(
            types,
            [result](const std::shared_ptr<AssetsGroup>& group, bool&) {
                // A null group is the library's sign that no more albums follow, so it must be
                // tested before its name is read.
                result->calls.push_back(group ? group->name() : "<end>");
                if (group)
                    result->groups.push_back(group);
            },
            [result](const MediaError& error) { result->failure = error; });
        // Checked before the loop is settled: a library that answered inside the call would
        // already have filled the result and fail here.
        EXPECT_TRUE(result->calls.empty() && !result->failure) << "answers come later, on the main loop";
        kit::testing::settle();
        return *result;
    }

    // Enumerates afresh on each call and returns the first group of that name, or null if there is
    // none or access is denied. Callers that dereference the result directly need the album to
    // exist and the status to allow access.
    std::shared_ptr<AssetsGroup> album(AssetsGroupTypes types, const std::string& name)
    {
        for (const auto& group : enumerate(types).groups)
            if (group->name() == name)
                return group;
        return nullptr;
    }

    // Assets are delivered during the call, so nothing has to be settled. The index counts
    // delivered assets, not positions in the album: with a photo, a video and a photo filtered to
    // photos, the second photo must arrive as 1, not 2.
    static std::vector<std::shared_ptr<const Asset>> assetsOf(const AssetsGroup& group)
    {
        std::vector<std::shared_ptr<const Asset>> assets;
        group.enumerateAssetsUsingBlock([&](const auto& asset, std::size_t index, bool&) {
            EXPECT_EQ(index, assets.size());
            assets.push_back(asset);
        });
        return assets;
    }
};

// Walks the statuses through a request and then an enumeration. Only NotDetermined takes over the
// scripted answer; a status already decided survives the request unchanged.
TEST_F(PhotoLibraryTest, AuthorisationStatesAndTheRequest)
{
    struct Case {
        AuthorizationStatus status;
        AuthorizationStatus answer;
        AuthorizationStatus afterRequest;
        // 0 stands for an enumeration that reports no failure.
        int enumerationError;
    };
    // In the third row the answer would grant access, yet Restricted stays and the enumeration
    // fails with kAccessGloballyDenied. In the last row a Denied answer does not take away access
    // already given.
    const Case cases[] = {
        {AuthorizationStatus::NotDetermined, AuthorizationStatus::Authorized, AuthorizationStatus::Authorized, 0},
        {AuthorizationStatus::NotDetermined, AuthorizationStatus::Denied, AuthorizationStatus::Denied,
            MediaErrorCode::kAccessUserDenied},
        {AuthorizationStatus::Restricted, AuthorizationStatus::Authorized, AuthorizationStatus::Restricted,
            MediaErrorCode::kAccessGloballyDenied},
        {AuthorizationStatus::Denied, AuthorizationStatus::Authorized, AuthorizationStatus::Denied,
            MediaErrorCode::kAccessUserDenied},
        {AuthorizationStatus::Authorized, AuthorizationStatus::Denied, AuthorizationStatus::Authorized, 0},
    };
    for (const auto& c : cases) {
        // Packs both enum values into one number for the failure message; a status of 3 with an
        // answer of 1 would show as 31.
        SCOPED_TRACE(int(c.status) * 10 + int(c.answer));
        // Clears what the previous row left behind. It has to come before the two setters, or it
        // would undo them.
        library().reset();
        library().setAuthorizationStatus(c.status);
        library().setRequestAnswer(c.answer);
        // Captured by reference below, so the loop must be settled before this iteration ends.
        std::optional<AuthorizationStatus> heard;
        library().requestAuthorization([&](AuthorizationStatus status) { heard = status; });
        EXPECT_FALSE(heard);
        kit::testing::settle();
        EXPECT_EQ(heard, c.afterRequest);
        EXPECT_EQ(library().authorizationStatus(), c.afterRequest);
        // Runs after the request has been settled, so the status is decided by now and the outcome
        // depends on c.afterRequest alone.
        const auto result = enumerate(AssetsGroupType::All);
        EXPECT_EQ(result.failure ? result.failure->code : 0, c.enumerationError);
        if (c.enumerationError) {
            EXPECT_TRUE(result.calls.empty());
        }
    }
}

// No status is set here, so the enumeration itself has to trigger the question, wait for the
// answer and then fail with it.
TEST_F(PhotoLibraryTest, AnOperationWhileNotDeterminedAsksFirst)
{
    library().setRequestAnswer(AuthorizationStatus::Denied);
    const auto result = enumerate(AssetsGroupType::All);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->code, MediaErrorCode::kAccessUserDenied);
    EXPECT_EQ(library().authorizationStatus(), AuthorizationStatus::Denied);
    // The log shows the operation before the prompt it caused. The number is the requested mask:
    // 63 has the six lowest bits set.
    EXPECT_THAT(library().calls(), ElementsAre("enumerateGroups 63", "prompt"));
}

// Checks that the mask selects albums without changing their order, and that the closing call
// comes even when nothing matches.
TEST_F(PhotoLibraryTest, EnumeratesTheAlbumsOfTheMaskInOrderThenEndsWithoutAnAlbum)
{
    loadLibrary();
    struct Case {
        AssetsGroupTypes types;
        std::vector<std::string> calls;
    };
    // SavedPhotos and PhotoStream together pick the first and third fixture albums and skip "Trip"
    // between them. No fixture has the Event or Faces type, so that mask gives "<end>" alone.
    const Case cases[] = {
        {AssetsGroupType::All, {"相机胶卷", "Trip", "Stream", "family", "<end>"}},
        {AssetsGroupType::Album, {"Trip", "family", "<end>"}},
        {AssetsGroupType::SavedPhotos | AssetsGroupType::PhotoStream, {"相机胶卷", "Stream", "<end>"}},
        {AssetsGroupType::Event | AssetsGroupType::Faces, {"<end>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        const auto result = enumerate(c.types);
        EXPECT_FALSE(result.failure);
        EXPECT_THAT(result.calls, ElementsAreArray(c.calls));
    }

    const auto groups = enumerate(AssetsGroupType::All).groups;
    // Must hold before the fixed indexes below are used.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->type(), AssetsGroupType::SavedPhotos);
    EXPECT_EQ(groups[3]->type(), AssetsGroupType::Album);
    // In fixture order: two pictures in the roll, one in "Trip", three in the stream and one in
    // "family".
    const std::vector<std::size_t> counts = {2, 1, 3, 1};
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i]->numberOfAssets(), counts[i]) << groups[i]->name();

    // The stream's pictures in file order, each with a square thumbnail and its full picture.
    const auto stream = assetsOf(*groups[2]);
    ASSERT_EQ(stream.size(), 3u);
    const graphics::Color colors[] = {kYellow, kRed, kGreen};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(colorOf(stream[i]->fullScreenImage()), colors[i]);
        // The full picture keeps its 4:3 shape, while the thumbnail below is the same number of
        // pixels both ways.
        EXPECT_EQ(stream[i]->fullScreenImage().size(), (graphics::Size{40, 30}));
        EXPECT_EQ(stream[i]->thumbnail().pixelWidth(), Asset::kThumbnailPixels);
        EXPECT_EQ(stream[i]->thumbnail().pixelHeight(), Asset::kThumbnailPixels);
        EXPECT_EQ(colorOf(stream[i]->thumbnail()), colors[i]);
    }
    // The poster is the last picture, not the first: the stream is yellow, red, green.
    EXPECT_EQ(colorOf(groups[2]->posterImage()), kGreen);
}

// Stopping at the second of four albums must suppress both the remaining albums and the closing
// null call.
TEST_F(PhotoLibraryTest, AStopEndsTheEnumerationWithoutTheEmptyCall)
{
    loadLibrary();
    std::vector<std::string> calls;
    library().enumerateGroupsWithTypes(
        AssetsGroupType::All,
        [&](const std::shared_ptr<AssetsGroup>& group, bool& stop) {
            calls.push_back(group ? group->name() : "<end>");
            // The flag is written on each call and takes effect after the current one, so "Trip"
            // itself is still recorded. Testing group first keeps a closing call from
            // dereferencing null.
            stop = group && group->name() == "Trip";
        },
        {});
    kit::testing::settle();
    EXPECT_THAT(calls, ElementsAre("相机胶卷", "Trip"));
}

// A scripted failure replaces the whole answer of one operation, even though albums are loaded and
// access is granted.
TEST_F(PhotoLibraryTest, AFailingEnumerationCallsOnlyTheFailure)
{
    loadLibrary();
    library().failNext(PhotoLibrary::Operation::Enumerate, {MediaErrorCode::kDataUnavailable, "busy"});
    const auto failed = enumerate(AssetsGroupType::All);
    ASSERT_TRUE(failed.failure);
    EXPECT_EQ(failed.failure->code, MediaErrorCode::kDataUnavailable);
    EXPECT_EQ(failed.failure->message, "busy");
    EXPECT_TRUE(failed.calls.empty());
    // Only the next one fails.
    EXPECT_EQ(enumerate(AssetsGroupType::All).calls.size(), 5u);
}

// Of the ten entries in albums.json only the last may become an album. The others leave the root,
// pass through a link, or are malformed.
TEST_F(PhotoLibraryTest, FixtureAlbumsStayInsideTheirFolder)
{
    const auto root = home() / "library";
    writePictures(root / "good", {kRed});
    // A real folder with a real picture, so the entries pointing at it are refused for where it
    // lies and not because it is missing.
    writePictures(home() / "outside", {kBlue});
    fs::create_directory_symlink(home() / "outside", root / "link");
    // A linked picture inside an album folder is skipped too.
    fs::create_symlink(home() / "outside" / "0.png", root / "good" / "9.png");
    // A file with a picture's extension that does not decode is left out without costing the album
    // its other pictures.
    writeText(root / "good" / "broken.png", "not a picture");
    // "good/../../outside" starts inside the root but resolves to home()/outside. Type 3 sets two
    // bits where one type is expected, and 128 lies beyond the mask of 63. A numeric folder, a
    // bare string and a folder that does not exist are skipped as well.
    writeText(root / "albums.json",
        R"([{"folder": "../outside"}, {"folder": "good/../../outside"}, {"folder": "link"}, {"folder": ".."},
            {"folder": "good", "type": 3}, {"folder": "good", "type": 128}, {"folder": 7}, "good",
            {"folder": "missing"}, {"folder": "good", "name": "Good", "type": 2}])");
    // The return value counts the albums accepted, not the entries read.
    EXPECT_EQ(library().loadFixtures(root), 1u);
    // No status was set in this test, so the library asks first and this relies on its default
    // answer granting access.
    const auto groups = enumerate(AssetsGroupType::All).groups;
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->name(), "Good");
    const auto assets = assetsOf(*groups[0]);
    // The folder holds three entries by now, but the link and the broken file do not count, which
    // leaves the red picture.
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(colorOf(assets[0]->fullScreenImage()), kRed);

    // Unreadable JSON and a missing folder both answer 0 albums instead of throwing.
    writeText(root / "albums.json", "{not json");
    EXPECT_EQ(library().loadFixtures(root), 0u);
    EXPECT_EQ(library().loadFixtures(home() / "nowhere"), 0u);
}

// Follows one written picture from the write callback through the album to a lookup by address.
TEST_F(PhotoLibraryTest, AWrittenPictureIsFoundInSavedPhotosWithItsOrientation)
{
    loadLibrary();
    std::string address;
    std::optional<MediaError> error;
    library().writeImageToSavedPhotosAlbum(graphics::Image::filled(kBlue, {64, 48}), AssetOrientation::Right,
        [&](const std::string& a, const MediaError& e) {
            address = a;
            error = e;
        });
    // Still unset, because the callback waits for the main loop.
    EXPECT_FALSE(error);
    kit::testing::settle();
    ASSERT_TRUE(error);
    // The optional says whether the callback ran; the MediaError inside converts to false when the
    // write succeeded.
    EXPECT_FALSE(*error);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(address.rfind("assets-library://asset/", 0), 0u);

    // The library already has an album of the SavedPhotos type, so the picture goes there and no
    // second one is made.
    const auto roll = album(AssetsGroupType::SavedPhotos, "相机胶卷");
    ASSERT_TRUE(roll);
    const auto assets = assetsOf(*roll);
    // Two fixture pictures plus the written one, which is appended and so also becomes the poster.
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets.back()->address(), address);
    EXPECT_EQ(assets.back()->orientation(), AssetOrientation::Right);
    EXPECT_EQ(colorOf(assets.back()->fullScreenImage()), kBlue);
    EXPECT_EQ(colorOf(roll->posterImage()), kBlue);

    // The address resolves to the same asset; one the library did not make finds nothing.
    std::shared_ptr<const Asset> found;
    library().assetForURL(address, [&](const auto& asset) { found = asset; }, {});
    // Tells an answer without an asset apart from no answer at all, since both leave the pointer
    // null.
    bool unknownAnswered = false;
    std::shared_ptr<const Asset> unknown;
    // A path into the fixture folder is not an address, even though the library was loaded from
    // there. The result callback runs with null.
    library().assetForURL(home().string() + "/library/roll/0.png", [&](const auto& asset) {
        unknownAnswered = true;
        unknown = asset;
    }, {});
    kit::testing::settle();
    // Compares pointers: the lookup hands out the same asset object as the album.
    EXPECT_EQ(found, assets.back());
    EXPECT_TRUE(unknownAnswered);
    EXPECT_FALSE(unknown);
}

// Starts without fixtures, so the first write has to create the album. The two failing writes
// after it must leave no picture behind.
TEST_F(PhotoLibraryTest, WritingMakesTheSavedPhotosAlbumOrFails)
{
    library().setAuthorizationStatus(AuthorizationStatus::Authorized);
    std::vector<MediaError> errors;
    // Settles after each write, which keeps errors in the order of the calls.
    const auto write = [&] {
        library().writeImageToSavedPhotosAlbum(graphics::Image::filled(kRed), AssetOrientation::Up,
            [&](const std::string& address, const MediaError& error) {
                // An address is handed over exactly when there is no error.
                EXPECT_EQ(address.empty(), bool(error));
                errors.push_back(error);
            });
        kit::testing::settle();
    };
    write();
    const auto groups = enumerate(AssetsGroupType::All).groups;
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->name(), PhotoLibrary::kSavedPhotosName);
    EXPECT_EQ(groups[0]->type(), AssetsGroupType::SavedPhotos);

    // Used up by the next write, so the third failure comes from the Denied status and not from
    // this script.
    library().failNext(PhotoLibrary::Operation::Write, {MediaErrorCode::kWriteFailed, "disk full"});
    write();
    library().setAuthorizationStatus(AuthorizationStatus::Denied);
    write();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].code, 0);
    EXPECT_EQ(errors[1].code, MediaErrorCode::kWriteFailed);
    EXPECT_EQ(errors[2].code, MediaErrorCode::kAccessUserDenied);
    // Access must be back before the album is looked up, or album() would return null and the line
    // below would dereference it.
    library().setAuthorizationStatus(AuthorizationStatus::Authorized);
    EXPECT_EQ(album(AssetsGroupType::SavedPhotos, PhotoLibrary::kSavedPhotosName)->numberOfAssets(), 1u);
}

// Covers the three outcomes of creating an album: a new group, a null group for a name already
// taken, and a failure for an empty name or missing access.
TEST_F(PhotoLibraryTest, CreatesANamedAlbumOnceAndFilesAssetsIntoIt)
{
    loadLibrary();
    // Null answers are stored too, so its size counts answers and not albums.
    std::vector<std::shared_ptr<AssetsGroup>> created;
    std::vector<int> failures;
    const auto create = [&](const std::string& name) {
        library().addAssetsGroupAlbumWithName(
            name, [&](const std::shared_ptr<AssetsGroup>& group) { created.push_back(group); },
            [&](const MediaError& error) { failures.push_back(error.code); });
        kit::testing::settle();
    };
    create("学习");
    ASSERT_EQ(created.size(), 1u);
    ASSERT_TRUE(created[0]);
    EXPECT_EQ(created[0]->name(), "学习");
    EXPECT_EQ(created[0]->type(), AssetsGroupType::Album);
    EXPECT_TRUE(created[0]->isEditable());
    EXPECT_EQ(created[0]->address(), "assets-library://group/?id=" + created[0]->persistentId());

    // The same name again answers no album; so does the name of a fixture album.
    create("学习");
    create("Trip");
    ASSERT_EQ(created.size(), 3u);
    EXPECT_FALSE(created[1]);
    EXPECT_FALSE(created[2]);
    // The new album comes after the fixture albums and appears once, although it was asked for
    // twice.
    EXPECT_THAT(enumerate(AssetsGroupType::Album).calls, ElementsAre("Trip", "family", "学习", "<end>"));

    // Created albums take assets; fixture albums do not.
    const auto roll = assetsOf(*album(AssetsGroupType::SavedPhotos, "相机胶卷"));
    // Adding the same asset twice succeeds both times, but the album holds it once, as the count
    // of 1 below shows.
    EXPECT_TRUE(created[0]->addAsset(roll[0]));
    EXPECT_TRUE(created[0]->addAsset(roll[0]));
    EXPECT_FALSE(album(AssetsGroupType::Album, "Trip")->addAsset(roll[0]));
    // Fetched anew to show that the asset was filed in the album and not just in the group object
    // held in created.
    const auto study = album(AssetsGroupType::Album, "学习");
    EXPECT_EQ(study->numberOfAssets(), 1u);
    EXPECT_EQ(assetsOf(*study)[0], roll[0]);

    // An empty name goes to the failure callback, unlike a duplicate name, which is answered with
    // null.
    create("");
    library().setAuthorizationStatus(AuthorizationStatus::Restricted);
    create("Later");
    EXPECT_THAT(failures, ElementsAre(MediaErrorCode::kWriteInvalidData, MediaErrorCode::kAccessGloballyDenied));
    EXPECT_EQ(created.size(), 3u);
}

// One filter decides the count, the enumeration and the poster together, so the three are checked
// against the same row.
TEST_F(PhotoLibraryTest, FiltersCountAndIndexAssetsOfEachType)
{
    loadLibrary();
    auto trip = album(AssetsGroupType::Album, "Trip");
    // The two additions land behind the fixture's blue photo, giving blue photo, yellow video, red
    // photo.
    library().insertAsset(*trip, AssetType::Video, graphics::Image::filled(kYellow, {20, 20}));
    library().insertAsset(*trip, AssetType::Photo, graphics::Image::filled(kRed, {20, 20}));
    struct Case {
        AssetsFilter filter;
        std::vector<graphics::Color> colors;
        graphics::Color poster;
    };
    // With AllVideos the poster turns yellow even though the red photo is last in the album: it is
    // the last asset that passes the filter.
    const Case cases[] = {
        {AssetsFilter::AllAssets, {kBlue, kYellow, kRed}, kRed},
        {AssetsFilter::AllPhotos, {kBlue, kRed}, kRed},
        {AssetsFilter::AllVideos, {kYellow}, kYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.filter));
        // Replaces the filter of the previous row instead of narrowing it further.
        trip->setAssetsFilter(c.filter);
        EXPECT_EQ(trip->numberOfAssets(), c.colors.size());
        std::vector<graphics::Color> colors;
        for (const auto& asset : assetsOf(*trip))
            colors.push_back(colorOf(asset->fullScreenImage()));
        EXPECT_EQ(colors, c.colors);
        EXPECT_EQ(colorOf(trip->posterImage()), c.poster);
    }
    // A filter belongs to the group object handed out, not to the album.
    EXPECT_EQ(album(AssetsGroupType::Album, "Trip")->numberOfAssets(), 3u);
}

// Video files of a fixture album are video assets shown by their first frame; a file the media
// engine cannot open is skipped.
TEST_F(PhotoLibraryTest, FixtureVideosAreAssetsShownByTheirFirstFrame)
{
    const auto root = home() / "library";
    writePictures(root / "mixed", {kRed, kGreen});
    // Named to sort behind the two pictures. It also carries "clip" in its file name, which the
    // address check below looks for.
    fs::copy_file(clipFile(), root / "mixed" / "2-clip.mp4");
    writeText(root / "mixed" / "3-broken.mov", "not a video");
    writeText(root / "albums.json", R"([{"folder": "mixed", "name": "Mixed", "type": 16}])");
    ASSERT_EQ(library().loadFixtures(root), 1u);
    library().setAuthorizationStatus(AuthorizationStatus::Authorized);
    auto mixed = album(AssetsGroupType::SavedPhotos, "Mixed");
    ASSERT_TRUE(mixed);

    // Two pictures and the clip make three; the broken .mov counts under none of the filters.
    const std::pair<AssetsFilter, std::size_t> counts[] = {
        {AssetsFilter::AllAssets, 3}, {AssetsFilter::AllPhotos, 2}, {AssetsFilter::AllVideos, 1}};
    for (const auto& [filter, count] : counts) {
        mixed->setAssetsFilter(filter);
        EXPECT_EQ(mixed->numberOfAssets(), count) << int(filter);
    }
    // The loop ended with AllVideos in force on this group, so only the clip is left.
    const auto videos = assetsOf(*mixed);
    ASSERT_EQ(videos.size(), 1u);
    const auto& video = *videos[0];
    EXPECT_EQ(video.type(), AssetType::Video);
    // The address gives videos the .MOV ending even though the file copied in is an .mp4.
    EXPECT_NE(video.address().find(".MOV"), std::string::npos);
    EXPECT_EQ(video.address().find("clip"), std::string::npos) << "an address never names the file";
    // Decoded straight from the original file, independently of the library, to compare pixel by
    // pixel.
    const auto frame = MediaFile::open(clipFile())->frameAt(0);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(video.fullScreenImage().samePixels(frame));
    EXPECT_EQ(video.thumbnail().pixelWidth(), Asset::kThumbnailPixels);
    // The clip is the only asset passing the filter, so its thumbnail is the poster.
    EXPECT_TRUE(mixed->posterImage().samePixels(video.thumbnail()));
}

// Thumbnails are decoded once and kept: with the files gone the thumbnails stay, while the
// full-screen pictures, read each time, are gone too.
TEST_F(PhotoLibraryTest, ThumbnailsAreDecodedOnceAndKept)
{
    const auto root = home() / "library";
    writePictures(root / "mixed", {kRed});
    fs::copy_file(clipFile(), root / "mixed" / "1-clip.mp4");
    writeText(root / "albums.json", R"([{"folder": "mixed"}])");
    ASSERT_EQ(library().loadFixtures(root), 1u);
    library().setAuthorizationStatus(AuthorizationStatus::Authorized);
    const auto assets = assetsOf(*album(AssetsGroupType::Album, "mixed"));
    ASSERT_EQ(assets.size(), 2u);
    // Asking for the thumbnails now is what makes the library decode them; it has to happen before
    // the folder is removed.
    std::vector<graphics::Image> first;
    for (const auto& asset : assets)
        first.push_back(asset->thumbnail());
    EXPECT_EQ(colorOf(first[0]), kRed);
    EXPECT_FALSE(first[1].isNull());

    // The assets outlive their files, so from here on a picture can only come from memory.
    fs::remove_all(root / "mixed");
    for (std::size_t i = 0; i < assets.size(); ++i) {
        EXPECT_TRUE(assets[i]->thumbnail().samePixels(first[i])) << i;
        EXPECT_TRUE(assets[i]->fullScreenImage().isNull()) << i;
    }
}

// The device source feeds the kit's picker from the library: the saved-photos picker shows the
// saved photos and a pick hands over the full picture and an address the library resolves.
TEST_F(PhotoLibraryTest, ThePickerShowsTheLibraryThroughTheDeviceSource)
{
    loadLibrary();
    // Connects the kit's picker to the device library; the availability check and the pickers
    // below depend on it.
    DeviceImageSource::install();
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::PhotoLibrary));

    // Records each pick by value, so it can be inspected after the picker has called back.
    struct Delegate : kit::ImagePickerControllerDelegate {
        void didFinishPickingMedia(kit::ImagePickerController&, const kit::ImagePickerMediaInfo& info) override
        {
            picked.push_back(info);
        }
        std::vector<kit::ImagePickerMediaInfo> picked;
    };
    auto delegate = std::make_shared<Delegate>();
    auto screen = std::make_shared<kit::ViewController>();
    show(screen);
    auto picker = kit::ImagePickerController::create(kit::ImagePickerSourceType::SavedPhotosAlbum);
    ASSERT_TRUE(picker);
    picker->setDelegate(delegate);
    screen->presentViewController(picker, false);
    kit::testing::settle();
    // Only the two saved photos, although the library holds five more pictures in other albums.
    ASSERT_EQ(picker->items().size(), 2u);

    // The index counts from zero: item 0 is red and item 1 is green.
    ASSERT_TRUE(kit::testing::pickImage(1)) << kit::testing::dumpScreen();
    ASSERT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(colorOf(delegate->picked[0].originalImage), kGreen);
    std::shared_ptr<const Asset> found;
    library().assetForURL(delegate->picked[0].referenceURL, [&](const auto& asset) { found = asset; }, {});
    kit::testing::settle();
    ASSERT_TRUE(found);
    EXPECT_EQ(colorOf(found->fullScreenImage()), kGreen);

    // The whole library shows every picture once.
    auto all = kit::ImagePickerController::create(kit::ImagePickerSourceType::PhotoLibrary);
    // This picker is never presented, so its view and that of its first controller are loaded by
    // hand to make the items arrive.
    all->loadViewIfNeeded();
    all->viewControllers().front()->loadViewIfNeeded();
    kit::testing::settle();
    // Two from the roll, one from "Trip", three from the stream and one from "family" make seven.
    EXPECT_EQ(all->items().size(), 7u);
}

} // namespace
