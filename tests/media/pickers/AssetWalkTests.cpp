// Walking the photo library for a screen: which assets each type delivers, when the walk
// completes, and a refused library.
#include "media/pickers/UIViewControllerALAsset.h"

#include "platform/devices/reset/Devices.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Walk = UIViewControllerALAsset;

namespace {

// Sets up a library with two albums, notes the address of each inserted asset under a readable
// name, and lets the tests compare what a walk reports with those names. The library is one shared
// object, so the devices are reset both before and after a test; otherwise albums and the
// authorization status would carry over.
class AssetWalkTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        const auto root = home() / "library";
        std::filesystem::create_directories(root / "roll");
        std::filesystem::create_directories(root / "trip");
        // The type 16 must read back as SavedPhotos, because the enumeration below picks the asset
        // kinds and the name prefix by that type.
        std::ofstream(root / "albums.json")
            << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}, {"folder": "trip", "name": "Trip", "type": 2}])";
        library().loadFixtures(root);
        library().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        // Saved photos: photo, video, photo, video (the last one a video); Trip: video, photo.
        library().enumerateGroupsWithTypes(devices::AssetsGroupType::All,
            [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
                // The enumeration also calls back with a null group, which carries no album and
                // would be dereferenced below.
                if (!group)
                    return;
                const bool roll = group->type() == devices::AssetsGroupType::SavedPhotos;
                const std::vector<devices::AssetType> kinds = roll
                    ? std::vector{devices::AssetType::Photo, devices::AssetType::Video, devices::AssetType::Photo,
                          devices::AssetType::Video}
                    : std::vector{devices::AssetType::Video, devices::AssetType::Photo};
                // The right side of the assignment is evaluated before the map gains its new key,
                // so numbering starts at 0 and runs on across albums: roll-0 to roll-3, then
                // trip-4 and trip-5. The expected rows rely on the roll being enumerated first.
                for (auto kind : kinds)
                    names_[library().insertAsset(*group, kind, graphics::Image::filled(graphics::Color::white(), {8, 8}))] =
                        (roll ? "roll-" : "trip-") + std::to_string(names_.size());
            },
            nullptr);
        // Lets the enumeration answer before the test body runs; until then names_ is empty.
        advance(0);
    }
    void TearDown() override
    {
        devices::resetAll();
        KitTest::TearDown();
    }
    static devices::PhotoLibrary& library() { return devices::PhotoLibrary::shared(); }

    // Asset names and "done" share one list, so a single comparison checks the order of deliveries
    // and completions as well as their number. The failure stays empty unless the failure callback
    // ran.
    struct Heard {
        std::vector<std::string> events;
        std::optional<devices::MediaError> failure;
    };
    Heard walk(unsigned type)
    {
        Heard heard;
        // The callbacks hold the local result by reference, so the walk has to finish within the
        // advance below, before the function returns. An address that was never inserted gives an
        // empty name, which shows up as a mismatch in the events.
        Walk::openPhotoLibraryWithALAssetType(
            type, [&](const auto& asset) { heard.events.push_back(names_[asset->address()]); },
            [&](const devices::MediaError& error) { heard.failure = error; },
            [&] { heard.events.push_back("done"); });
        advance(0);
        return heard;
    }

    // From asset address to a name such as "roll-2", filled during SetUp and read by the
    // callbacks.
    std::map<std::string, std::string> names_;
};

TEST_F(AssetWalkTest, EachTypeDeliversItsAssetsAndCompletesPerAlbum)
{
    struct Row {
        unsigned type;
        std::vector<std::string> events;
    };
    // Type 1 skips the photos roll-0, roll-2 and trip-5, leaving roll-1, roll-3 and trip-4. Type 7
    // completes twice, as type 1 does, but without delivering an asset.
    const Row rows[] = {
        // Photos: saved photos only; the final video is not delivered, yet completes the walk.
        {0, {"roll-0", "roll-2", "done"}},
        // Videos: every kind of album under the video filter, one completion per album.
        {1, {"roll-1", "roll-3", "done", "trip-4", "done"}},
        // Any kind asks for the unknown type: the saved-photos walk delivers nothing but completes.
        {2, {"done"}},
        {7, {"done", "done"}},
    };
    for (const auto& row : rows) {
        const auto heard = walk(row.type);
        EXPECT_EQ(heard.events, row.events) << "type " << row.type;
        EXPECT_FALSE(heard.failure);
    }
    // The four walks complete 1 + 2 + 1 + 2 = 6 times over the same two albums, so a list that
    // took an album again on each visit would hold more than 2.
    EXPECT_EQ(Walk::shareInstanceGroups().size(), 2u) << "each album is kept once";
}

TEST_F(AssetWalkTest, ARefusedLibraryAlertsThenFails)
{
    // Replaces the Authorized status from SetUp; the albums and their assets are still there, so
    // the empty events come from the refusal and not from an empty library.
    library().setAuthorizationStatus(devices::AuthorizationStatus::Denied);
    const auto heard = walk(0);
    EXPECT_THAT(heard.events, IsEmpty());
    ASSERT_TRUE(heard.failure);
    EXPECT_EQ(heard.failure->code, devices::MediaErrorCode::kAccessUserDenied);
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), Walk::kRefusedText);
}

TEST_F(AssetWalkTest, SignalEndsWithTheFirstAlbumOrFailsWithTheError)
{
    // Held for the whole loop, since a screen that has gone ends the signal without a walk, as the
    // last part of this test shows.
    auto screen = std::make_shared<kit::ViewController>();
    struct Row {
        unsigned type;
        devices::AuthorizationStatus access;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {0, devices::AuthorizationStatus::Authorized, {"roll-0", "roll-2", "completed"}},
        // Videos walk two albums; the signal stops at the first one's completion.
        {1, devices::AuthorizationStatus::Authorized, {"roll-1", "roll-3", "completed"}},
        {0, devices::AuthorizationStatus::Denied, {"error -3311"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        library().setAuthorizationStatus(row.access);
        // Declared before the subscription and so destroyed after it, because the callbacks write
        // into it by reference.
        std::vector<std::string> events;
        auto subscription = Walk::signal_openPhotoLibraryWithALAssetType(screen, row.type)
                                .subscribe([&](const auto& asset) { events.push_back(names_[asset->address()]); },
                                    [&](const devices::MediaError& e) { events.push_back("error " + std::to_string(e.code)); },
                                    [&] { events.push_back("completed"); });
        advance(0);
        EXPECT_EQ(events, row.events);
    }

    std::vector<std::string> events;
    auto gone = std::make_shared<kit::ViewController>();
    auto signal = Walk::signal_openPhotoLibraryWithALAssetType(gone, 0);
    // The signal was made while the screen lived, so this shows that it does not keep the screen
    // alive. The last row left the library Denied: a walk that did run here would end in an error,
    // not in a completion.
    gone.reset();
    auto subscription = signal.subscribe([&](const auto&) { events.push_back("asset"); }, {}, [&] { events.push_back("completed"); });
    advance(0);
    EXPECT_THAT(events, ElementsAre("completed")) << "a screen that went walks nothing";
}

TEST_F(AssetWalkTest, LastPhotoThumbnailAndPicturesByAddress)
{
    std::map<std::string, std::shared_ptr<devices::AssetsGroup>> albums;
    library().enumerateGroupsWithTypes(devices::AssetsGroupType::All,
        [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
            if (group)
                albums[group->name()] = group;
        },
        nullptr);
    advance(0);
    // Looking up a missing name in the map would yield a null album, which the next lines
    // dereference.
    ASSERT_EQ(albums.size(), 2u);
    const auto red = graphics::Image::filled(graphics::Color::rgb(255, 0, 0), {8, 8});
    // Trip now holds video, white photo, red photo, and then the white video added next. Red
    // therefore tells the last photo both from the older photo and from the final video.
    const auto redAddress = library().insertAsset(*albums["Trip"], devices::AssetType::Photo, red);
    library().insertAsset(*albums["Trip"], devices::AssetType::Video, graphics::Image::filled(graphics::Color::white(), {8, 8}));

    // The last photo, past a final video.
    std::vector<graphics::Color> thumbnails;
    // Checked without an advance, so the callback has to run before the call returns.
    Walk::getLastImageByGroup(*albums["Trip"], [&](const graphics::Image& image) { thumbnails.push_back(image.pixelAt(0, 0)); });
    EXPECT_THAT(thumbnails, ElementsAre(graphics::Color::rgb(255, 0, 0)));
    // The call leaves the photo filter set on the caller's own group object, which matters to code
    // that goes on using that group.
    EXPECT_EQ(albums["Trip"]->assetsFilter(), devices::AssetsFilter::AllPhotos);

    // An album without photos hands nothing.
    std::shared_ptr<devices::AssetsGroup> videosOnly;
    library().addAssetsGroupAlbumWithName("Clips", [&](const auto& group) { videosOnly = group; }, nullptr);
    advance(0);
    ASSERT_TRUE(videosOnly);
    library().insertAsset(*videosOnly, devices::AssetType::Video, red);
    Walk::getLastImageByGroup(*videosOnly, [&](const graphics::Image&) { thumbnails.push_back(graphics::Color::white()); });
    // Still the one red thumbnail from Trip; a callback for the video-only album would have made
    // it two.
    EXPECT_EQ(thumbnails.size(), 1u);

    struct Row {
        const char* label;
        std::string address;
        bool refuse;
        const char* heard;
    };
    // The 7 is the index passed into the call and handed back with the pictures. The refused row
    // uses the address that the first row found, so its failure comes from the injected error
    // alone.
    const Row rows[] = {
        {"found", redAddress, false, "pictures 7"},
        {"unknown address", "nowhere", false, "failure -3310"},
        {"refused lookup", redAddress, true, "failure -3311"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        if (row.refuse)
            library().failNext(devices::PhotoLibrary::Operation::Lookup,
                devices::MediaError{devices::MediaErrorCode::kAccessUserDenied, "denied"});
        std::string heard;
        Walk::getAssetForURL(
            row.address, 7,
            [&](const Walk::ImageDictionary& images, long index) {
                // The null checks come first, so no pixel is read from a missing thumbnail.
                const bool isRed = !images.fullScreenImage.isNull() && !images.thumbnail.isNull()
                    && images.thumbnail.pixelAt(0, 0) == graphics::Color::rgb(255, 0, 0);
                heard = (isRed ? "pictures " : "other pictures ") + std::to_string(index);
            },
            [&](const devices::MediaError& e) { heard = "failure " + std::to_string(e.code); });
        advance(0);
        EXPECT_EQ(heard, row.heard);
        auto alert = kit::testing::alert();
        // Compares two truths: the refusal alert is up exactly when the row expects a failure, so
        // an unknown address alerts just as a refused look-up does.
        EXPECT_EQ(alert && alert->message() == Walk::kRefusedText, std::string(row.heard).starts_with("failure"));
        // The alert is dismissed and given time to leave, or the next row would find it still
        // showing.
        if (alert)
            kit::testing::pressAlertButton(0);
        advance(1);
    }
}

} // namespace
