// Saving pictures into named albums: the album found, made or refused, and every failure ending
// in one completion without an asset.
#include "media/pickers/LumoPhotoAlbumManager.h"

#include "platform/devices/reset/Devices.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using devices::MediaError;
using devices::PhotoLibrary;
using ::testing::Contains;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

// A test's record of what its completion reported. A second call overwrites the asset and error,
// so `calls` is what reveals a completion that ran twice.
struct Outcome {
    int calls = 0;
    std::shared_ptr<const devices::Asset> asset;
    MediaError error;
};

// The albums a test starts with: the saved-photos album and "Trip" from the fixture folder
// (neither accepts assets), and "Made", an album the application created.
enum class Step { None, FailWrite, FailEnumerate, FailCreate, FailLookup, Deny };

// One row of the table: the album to save into, the fault to inject and the expected result.
// `createsAlbum` is about the attempt to create, so it is true even for a row where the creation
// itself fails.
struct Case {
    const char* label;
    std::string album;
    Step step;
    bool succeeds;
    int errorCode; // when failing
    bool createsAlbum;
};

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// `Case`. Without it, failures would print the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class PhotoAlbumManagerTest : public kit::testing::KitTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        const auto root = home() / "library";
        fs::create_directories(root / "roll");
        fs::create_directories(root / "trip");
        std::ofstream(root / "albums.json")
            << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}, {"folder": "trip", "name": "Trip", "type": 2}])";
        // Both folders are empty; only the two entries of albums.json count. A fatal failure here
        // makes googletest skip the test body, so no test runs against a half-built library.
        ASSERT_EQ(library().loadFixtures(root), 2u);
        library().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        library().addAssetsGroupAlbumWithName("Made", nullptr, nullptr);
        advance(0);
    }
    void TearDown() override
    {
        devices::resetAll();
        KitTest::TearDown();
    }

    static PhotoLibrary& library() { return PhotoLibrary::shared(); }

    // The addresses the named album holds (empty when there is no such album).
    std::vector<std::string> albumAddresses(const std::string& name)
    {
        // Names are compared exactly, and albums sharing a name would have their addresses joined.
        // The block can be handed a null group, hence the guard. With no failure block given, a
        // failed enumeration looks the same as an empty album.
        std::vector<std::string> addresses;
        library().enumerateGroupsWithTypes(
            devices::AssetsGroupType::All,
            [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
                if (group && group->name() == name)
                    group->enumerateAssetsUsingBlock(
                        [&](const auto& asset, std::size_t, bool&) { addresses.push_back(asset->address()); });
            },
            nullptr);
        // The blocks write into a local by reference, so they must have run before the vector is
        // returned.
        advance(0);
        return addresses;
    }

    std::shared_ptr<Outcome> save(const std::string& album)
    {
        // Shared with the completion by value, so a completion arriving after this method returns
        // still writes to live memory and the caller sees the raised count.
        auto outcome = std::make_shared<Outcome>();
        LumoPhotoAlbumManager::sharedManager().saveImage(
            graphics::Image::filled(graphics::Color::rgb(0, 0, 255), {32, 24}), album,
            [outcome](const auto& asset, const MediaError& error) {
                ++outcome->calls;
                outcome->asset = asset;
                outcome->error = error;
            });
        advance(0);
        return outcome;
    }
};

TEST_P(PhotoAlbumManagerTest, SavesIntoTheNamedAlbumOrReportsTheFailureOnce)
{
    const Case& c = GetParam();
    const MediaError injected{-42, "injected"};
    // The fault is set before the save starts. `failNext` is told which operation to fail, so one
    // table can stop the save at its write, lookup, enumeration or album creation.
    switch (c.step) {
    case Step::FailWrite:
        library().failNext(PhotoLibrary::Operation::Write, injected);
        break;
    case Step::FailEnumerate:
        library().failNext(PhotoLibrary::Operation::Enumerate, injected);
        break;
    case Step::FailCreate:
        library().failNext(PhotoLibrary::Operation::CreateAlbum, injected);
        break;
    case Step::FailLookup:
        library().failNext(PhotoLibrary::Operation::Lookup, injected);
        break;
    case Step::Deny:
        library().setAuthorizationStatus(devices::AuthorizationStatus::Denied);
        break;
    case Step::None:
        break;
    }
    // SetUp has already used the library, including adding "Made". Remembering the size of the log
    // lets the checks look just at calls made by the save.
    const auto before = library().calls().size();
    // Counts the direct children of the home folder. The "library" folder from SetUp is in both
    // counts, so the two must be equal.
    const auto homeEntries = std::distance(fs::directory_iterator(home()), fs::directory_iterator());

    const auto outcome = save(c.album);

    EXPECT_EQ(outcome->calls, 1);
    // A copy, because `albumAddresses` below makes library calls of its own. The cast gives the
    // iterator a signed offset.
    const std::vector<std::string> calls(library().calls().begin() + long(before), library().calls().end());
    // Attempts are counted, not albums: "CreationFails" expects one entry although no album
    // results, while "Made" and "Trip" expect none because they exist already.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "addAlbum " + c.album), c.createsAlbum ? 1 : 0);
    if (c.succeeds) {
        ASSERT_TRUE(outcome->asset);
        EXPECT_FALSE(outcome->error);
        library().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        EXPECT_THAT(albumAddresses(c.album), Contains(outcome->asset->address()));
        // A save into a named album must leave the picture in the saved-photos album as well; the
        // named album holds it in addition. For the "SavedPhotosName" row both checks read the
        // same album.
        EXPECT_THAT(albumAddresses(PhotoLibrary::kSavedPhotosName), Contains(outcome->asset->address()));
    } else {
        EXPECT_FALSE(outcome->asset);
        EXPECT_EQ(outcome->error.code, c.errorCode);
    }
    // The picture is written first and the album looked for afterwards, so these two rows must
    // stop before any search. "EnumerationFails" is left out because there the search is the step
    // that fails.
    if (c.step == Step::FailWrite || c.step == Step::Deny) {
        EXPECT_THAT(calls, Not(Contains("enumerateGroups 63"))) << "no album search after a failed write";
    }
    // Album names are labels only: nothing appears in the home folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home()), fs::directory_iterator()), homeEntries);
}

// Labels become part of the test names, so they must be unique and free of spaces and punctuation.
// "made" differs from the existing "Made" by case alone and therefore creates an album. "Trip" is
// found, so nothing is created, but it takes no assets and the save ends with `kRefusedCode`.
INSTANTIATE_TEST_SUITE_P(Albums, PhotoAlbumManagerTest,
    ::testing::Values(Case{"ExistingAlbum", "Made", Step::None, true, 0, false},
        Case{"NewAlbum", "New", Step::None, true, 0, true},
        Case{"NameLikeAPath", "../../outside", Step::None, true, 0, true},
        Case{"SavedPhotosName", PhotoLibrary::kSavedPhotosName, Step::None, true, 0, false},
        Case{"CaseSensitiveName", "made", Step::None, true, 0, true},
        Case{"AlbumRefusesTheAsset", "Trip", Step::None, false, LumoPhotoAlbumManager::kRefusedCode, false},
        Case{"WriteFails", "Made", Step::FailWrite, false, -42, false},
        Case{"AccessDenied", "Made", Step::Deny, false, devices::MediaErrorCode::kAccessUserDenied, false},
        Case{"EnumerationFails", "Made", Step::FailEnumerate, false, -42, false},
        Case{"CreationFails", "New", Step::FailCreate, false, -42, true},
        Case{"LookupFails", "Made", Step::FailLookup, false, -42, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(PhotoAlbumManagerTest, AddingASavedAssetTwiceKeepsOneCopyInTheAlbum)
{
    // This save already puts the asset into "Made", so the add by address that follows is the
    // second time the album receives it.
    const auto first = save("Made");
    ASSERT_TRUE(first->asset);
    int calls = 0;
    LumoPhotoAlbumManager::sharedManager().addAssetURL(first->asset->address(), "Made",
        [&](const auto& asset, const MediaError& error) {
            ++calls;
            // Compares pointers: the completion must hand back the same asset object the save
            // gave, not an equal copy.
            EXPECT_EQ(asset, first->asset);
            EXPECT_FALSE(error);
        });
    advance(0);
    EXPECT_EQ(calls, 1);
    // Comparing the whole list, rather than looking for the address in it, is what makes a
    // duplicate entry fail.
    EXPECT_EQ(albumAddresses("Made"), std::vector<std::string>{first->asset->address()});
}

TEST_F(PhotoAlbumManagerTest, UnknownAddressFailsWithoutMakingAnAlbum)
{
    Outcome outcome;
    // The album exists and accepts assets, so the address is the one thing that can go wrong here,
    // and the error must be `kNotFoundCode` rather than `kRefusedCode`.
    LumoPhotoAlbumManager::sharedManager().addAssetURL("assets-library://asset/none", "Made",
        [&](const auto& asset, const MediaError& error) {
            ++outcome.calls;
            outcome.asset = asset;
            outcome.error = error;
        });
    advance(0);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.asset);
    EXPECT_EQ(outcome.error.code, LumoPhotoAlbumManager::kNotFoundCode);
}

} // namespace
