// Walking the photo library for a screen: which assets each type delivers, when the walk
// completes, and a refused library.
#include "media/UIViewControllerALAsset.h"

#include "platform/devices/Devices.h"
#include "platform/kit/AlertController.h"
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

class AssetWalkTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        const auto root = home() / "library";
        std::filesystem::create_directories(root / "roll");
        std::filesystem::create_directories(root / "trip");
        std::ofstream(root / "albums.json")
            << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}, {"folder": "trip", "name": "Trip", "type": 2}])";
        library().loadFixtures(root);
        library().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        // Saved photos: photo, video, photo, video (the last one a video); Trip: video, photo.
        library().enumerateGroupsWithTypes(devices::AssetsGroupType::All,
            [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
                if (!group)
                    return;
                const bool roll = group->type() == devices::AssetsGroupType::SavedPhotos;
                const std::vector<devices::AssetType> kinds = roll
                    ? std::vector{devices::AssetType::Photo, devices::AssetType::Video, devices::AssetType::Photo,
                          devices::AssetType::Video}
                    : std::vector{devices::AssetType::Video, devices::AssetType::Photo};
                for (auto kind : kinds)
                    names_[library().insertAsset(*group, kind, graphics::Image::filled(graphics::Color::white(), {8, 8}))] =
                        (roll ? "roll-" : "trip-") + std::to_string(names_.size());
            },
            nullptr);
        advance(0);
    }
    void TearDown() override
    {
        devices::resetAll();
        KitTest::TearDown();
    }
    static devices::PhotoLibrary& library() { return devices::PhotoLibrary::shared(); }

    struct Heard {
        std::vector<std::string> events;
        std::optional<devices::MediaError> failure;
    };
    Heard walk(unsigned type)
    {
        Heard heard;
        Walk::openPhotoLibraryWithALAssetType(
            type, [&](const auto& asset) { heard.events.push_back(names_[asset->address()]); },
            [&](const devices::MediaError& error) { heard.failure = error; },
            [&] { heard.events.push_back("done"); });
        advance(0);
        return heard;
    }

    std::map<std::string, std::string> names_;
};

TEST_F(AssetWalkTest, EachTypeDeliversItsAssetsAndCompletesPerAlbum)
{
    struct Row {
        unsigned type;
        std::vector<std::string> events;
    };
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
    EXPECT_EQ(Walk::shareInstanceGroups().size(), 2u) << "each album is kept once";
}

TEST_F(AssetWalkTest, ARefusedLibraryAlertsThenFails)
{
    library().setAuthorizationStatus(devices::AuthorizationStatus::Denied);
    const auto heard = walk(0);
    EXPECT_THAT(heard.events, IsEmpty());
    ASSERT_TRUE(heard.failure);
    EXPECT_EQ(heard.failure->code, devices::MediaErrorCode::kAccessUserDenied);
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), Walk::kRefusedText);
}

} // namespace
