// The multi-image picker over a folder library of the test's own: its window, albums and grid,
// choosing up to the limit (also with look-ups still running or failing), the camera cell,
// switching albums and the two ways out.
#include "media/pickers/LumoImagePickerController.h"

#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/reset/Devices.h"
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace kit::testing;
using devices::PhotoLibrary;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

// Picture i of each folder gets colour i, so a pixel tells a picture's place. The newest of the
// five saved photos has colour 4, and the newer of Trip's two has colour 1.
const graphics::Color kColors[] = {graphics::Color::rgb(255, 0, 0), graphics::Color::rgb(0, 255, 0),
    graphics::Color::rgb(0, 0, 255), graphics::Color::rgb(255, 255, 0), graphics::Color::rgb(0, 255, 255)};

// Records each hand-over as one entry, with the source flag at the same position in the second
// list. No entry means that the delegate was not called, which is how a cancel is told from
// finishing with nothing.
class Receiver : public LumoImagePickerControllerDelegate {
public:
    void imagePickerController(LumoImagePickerController&, const std::vector<std::shared_ptr<LumoAssets>>& assets,
        bool isSource) override
    {
        results.push_back(assets);
        sources.push_back(isSource);
    }
    std::vector<std::vector<std::shared_ptr<LumoAssets>>> results;
    std::vector<bool> sources;
};

// Runs the picker in its own window above an ordinary app window, on albums made from small
// coloured files. A test loads the library first, then calls open(), and reaches cells through the
// item number, where 0 is the camera and 1 the newest asset. Waiting is explicit: advance(0) lets
// answers in, while longer advances cover screen changes.
class MultiImagePickerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
        // Installed after the reset, and again after the resets in tests that loop over cases, so
        // that camera pictures come from the simulated device.
        devices::DeviceImageSource::install();
        // The app's window is up before the picker's, so there is a key window to return to when
        // the picker closes.
        appWindow_ = show(std::make_shared<kit::ViewController>());
    }
    void TearDown() override
    {
        // The source is removed and the picker and its window are released before the devices are
        // reset and the base class tears down.
        kit::ImagePickerController::setSource(nullptr);
        picker_.reset();
        pickerWindow_.reset();
        devices::resetAll();
        KitTest::TearDown();
    }

    static PhotoLibrary& library() { return PhotoLibrary::shared(); }

    // Albums in library order: "Trip" (an album, 2 photos), "Empty" (an album without assets),
    // the saved photos (5 photos), the photo stream (1 photo).
    void loadLibrary()
    {
        // Some tests call this again after a reset; existing folders are accepted and albums.json
        // is written over.
        const auto root = home() / "library";
        writePictures(root / "trip", 2);
        fs::create_directories(root / "empty");
        writePictures(root / "roll", 5);
        writePictures(root / "stream", 1);
        // Entries without a type count as ordinary albums: Trip is later found by asking for the
        // Album type. The file lists Trip first, so the order that the picker shows has to come
        // from the kinds and not from this list.
        std::ofstream(root / "albums.json") << R"([{"folder": "trip", "name": "Trip"}, {"folder": "empty"},
            {"folder": "roll", "name": "相机胶卷", "type": 16}, {"folder": "stream", "name": "Stream", "type": 32}])";
        // The empty album is counted here too; leaving it out is up to the screens.
        ASSERT_EQ(library().loadFixtures(root), 4u);
        library().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    }
    static void writePictures(const fs::path& folder, int count)
    {
        fs::create_directories(folder);
        // The count may not exceed the five colours. Files are numbered from 0, and the highest
        // number ends up as the newest picture.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(graphics::Image::filled(kColors[i], {40, 30}).writePng(folder / (std::to_string(i) + ".png")));
    }

    // Opens the picker with the limit and the caller's held items, and lets the albums load.
    void open(int limit = 6, int held = 0)
    {
        picker_ = std::make_shared<LumoImagePickerController>();
        picker_->setDelegate(receiver_);
        // The limit is a string on the picker. It and the held items are set before the window is
        // shown, and their sum with the choices is what the limit tests measure.
        picker_->maximumNumberOfSelection = std::to_string(limit);
        picker_->selectedCountArray.assign(std::size_t(held), foundation::Value(std::string("held")));
        pickerWindow_ = LumoImagePickerController::showInOwnWindow(picker_);
        advance(1);
    }

    // The grid cell of an item (0 is the camera cell).
    LumoAssetsViewCell* cell(long item)
    {
        // The grid is absent until albums have loaded, and stays absent when loading fails, so
        // null is a normal answer. The pointer is not owned, so callers fetch the cell afresh
        // instead of keeping it.
        auto grid = picker_->collectionView();
        return grid ? dynamic_cast<LumoAssetsViewCell*>(grid->cellForItem(kit::IndexPath::forItem(item, 0)).get())
                    : nullptr;
    }
    // Taps the check mark of an item (the driver lets earlier answers in first).
    void check(long item)
    {
        auto* c = cell(item);
        ASSERT_TRUE(c);
        ASSERT_TRUE(tap(*c->checkButton()));
    }
    // The same tap at once, before any look-up has answered.
    void quickCheck(long item)
    {
        auto* c = cell(item);
        ASSERT_TRUE(c);
        // Calls the cell's handler directly, because a tap through the driver would let pending
        // look-ups answer first.
        c->photoDidChecked();
    }
    // Reads "完成(n)", where n includes the held items, or plain "完成" when the count is zero.
    std::string finishTitle() { return picker_->finishButton()->currentTitle(); }
    std::vector<std::string> recordAddresses()
    {
        std::vector<std::string> addresses;
        for (const auto& record : picker_->selectedAssetArray())
            addresses.push_back(record->assetPropertyURL);
        return addresses;
    }

    std::shared_ptr<kit::Window> appWindow_;
    // Held by the fixture so that results can still be read after the picker has closed.
    std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
    std::shared_ptr<LumoImagePickerController> picker_;
    std::shared_ptr<kit::Window> pickerWindow_;
};

TEST_F(MultiImagePickerTest, ShowsTheFirstAlbumOfTheKindOrderInItsOwnWindow)
{
    loadLibrary();
    // The enumeration answers later and writes to a local by reference, so the lambda advances
    // before it returns the album.
    auto trip = [&] {
        std::shared_ptr<devices::AssetsGroup> found;
        library().enumerateGroupsWithTypes(devices::AssetsGroupType::Album,
            [&](const auto& group, bool&) { if (group && group->name() == "Trip") found = group; }, {});
        advance(0);
        return found;
    }();
    // Added before the picker opens, so it is part of Trip's first load: two photos and, as the
    // newest, one video.
    library().insertAsset(*trip, devices::AssetType::Video, graphics::Image::filled(kColors[4], {20, 20}));
    open();

    EXPECT_EQ(pickerWindow_->windowLevel(), 234);
    EXPECT_TRUE(pickerWindow_->isKeyWindow());
    // Saved photos, photo stream, then albums; the empty album is left out.
    std::vector<std::string> names;
    for (const auto& group : picker_->assetsGroups())
        names.push_back(group->name());
    EXPECT_THAT(names, ElementsAre("相机胶卷", "Stream", "Trip"));
    EXPECT_EQ(picker_->title(), "相机胶卷");
    EXPECT_THAT(overlayTexts(), IsEmpty());

    // Newest first, after the camera cell.
    ASSERT_TRUE(picker_->collectionView());
    // Five saved photos plus the camera cell.
    EXPECT_EQ(picker_->collectionView()->numberOfItems(0), 6);
    ASSERT_TRUE(cell(0) && cell(1));
    // The camera cell carries no asset, so code that walks the grid must not expect one in item 0.
    EXPECT_FALSE(cell(0)->asset());
    EXPECT_TRUE(cell(0)->photoButton() && !cell(0)->photoButton()->isHidden());
    EXPECT_EQ(cell(1)->img().pixelAt(75, 75), kColors[4]);
    const double side = (375.0 - 8) / 3;
    EXPECT_EQ(picker_->collectionView()->frameForItem(kit::IndexPath::forItem(1, 0))->size, (kit::Size{side, side}));
    // Counts the album's assets, not the grid's items: the camera cell is left out.
    EXPECT_EQ(picker_->footerText(), "5张照片 0个视频");

    // The album list shows the same albums; a row shows its album and comes back.
    ASSERT_TRUE(tapText("切换图库"));
    advance(1);
    auto* list = dynamic_cast<LumoPhotoAlbumsViewController*>(topViewController(pickerWindow_.get()));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->tableView()->numberOfRows(0), 3);
    ASSERT_TRUE(tapText("Trip"));
    advance(1);
    // Returns to the same picker object, which now shows the chosen album, rather than to a new
    // one.
    EXPECT_EQ(topViewController(pickerWindow_.get()), picker_.get());
    EXPECT_EQ(picker_->title(), "Trip");
    // The camera cell, one video and two photos.
    EXPECT_EQ(picker_->collectionView()->numberOfItems(0), 4);
    EXPECT_EQ(picker_->footerText(), "2张照片 1个视频");
    // The video (newest) carries the play mark over its frame; the photos do not.
    ASSERT_TRUE(cell(1) && cell(2));
    EXPECT_FALSE(cell(1)->videoMark()->isHidden());
    EXPECT_EQ(cell(1)->videoMark()->frame(), cell(1)->imageView()->bounds());
    EXPECT_TRUE(cell(2)->videoMark()->isHidden());
}

// Titles and records after each tap on an item's check mark; a tap either lets the look-ups
// answer after it or comes at once, before earlier look-ups answered.
TEST_F(MultiImagePickerTest, TheLimitCountsHeldItemsRecordsAndRunningLookUps)
{
    // Each tap is an item with a flag telling whether look-ups may answer before the title is
    // read. The titles are taken after each tap, the toasts and records once at the end.
    struct Case {
        const char* label;
        int limit;
        int held;
        std::vector<std::pair<long, bool>> taps; // item, settle after
        std::vector<std::string> titles;         // after each tap
        std::vector<const char*> toasts;
        std::size_t records;
    };
    // With four held and a limit of six, two taps give 5 and 6, and the third is refused with a
    // message while the title stays at 6. The quick row must give the same titles, so running
    // look-ups already count. In the row that drops a choice early, the late answer must not add a
    // record.
    const Case cases[] = {
        {"two of six with four held, settled", 6, 4, {{1, true}, {2, true}, {3, true}}, {"完成(5)", "完成(6)", "完成(6)"},
            {"最多选择6张照片"}, 2},
        {"quick taps never pass the limit", 6, 4, {{1, false}, {2, false}, {3, false}},
            {"完成(5)", "完成(6)", "完成(6)"}, {"最多选择6张照片"}, 2},
        {"one chosen and dropped", 6, 0, {{1, true}, {1, true}}, {"完成(1)", "完成"}, {}, 0},
        {"a choice dropped before its look-up answered", 6, 0, {{1, false}, {1, false}}, {"完成(1)", "完成"}, {}, 0},
        {"two chosen, one dropped", 6, 0, {{1, true}, {2, true}, {1, true}}, {"完成(1)", "完成(2)", "完成(1)"}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from fresh albums, and the image source has to be installed again after
        // the reset.
        devices::resetAll();
        devices::DeviceImageSource::install();
        loadLibrary();
        open(c.limit, c.held);
        std::vector<std::string> titles;
        for (const auto& [item, settle] : c.taps) {
            if (settle) {
                check(item);
                advance(0);
            } else {
                quickCheck(item);
            }
            // For quick taps this is read while the look-ups still run, so it shows the count
            // before a record exists.
            titles.push_back(finishTitle());
        }
        // Lets the look-ups of quick taps answer; the records below are counted only after that.
        advance(0);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(overlayTexts(), std::vector<std::string>(c.toasts.begin(), c.toasts.end()));
        EXPECT_EQ(picker_->selectedAssetArray().size(), c.records);
        for (const auto& record : picker_->selectedAssetArray())
            EXPECT_FALSE(record->photo.isNull());
        const auto addresses = recordAddresses();
        // A set drops repeats, so equal sizes mean that no asset was recorded twice.
        EXPECT_EQ(std::set<std::string>(addresses.begin(), addresses.end()).size(), addresses.size());
        picker_->cancelPhotoSelect();
        // Gives the closing window and any limit message time to go, so the next case sees only
        // its own overlays.
        advance(5);
    }
}

TEST_F(MultiImagePickerTest, AFailedLookUpAddsNoRecordAndUnmarksTheCell)
{
    loadLibrary();
    open();
    // Armed after the albums have loaded, so that it meets the look-up started by the tap below.
    library().failNext(PhotoLibrary::Operation::Lookup, {devices::MediaErrorCode::kDataUnavailable, "gone"});
    quickCheck(2);
    EXPECT_TRUE(cell(2)->isSelected()) << "marked while the look-up runs";
    // The choice is marked and counted as soon as it is tapped; the failure then has to undo the
    // cell, its button and the title together.
    EXPECT_EQ(finishTitle(), "完成(1)");
    advance(0);
    EXPECT_THAT(picker_->selectedAssetArray(), IsEmpty());
    EXPECT_FALSE(cell(2)->isSelected());
    EXPECT_FALSE(cell(2)->checkButton()->isSelected());
    EXPECT_EQ(finishTitle(), "完成");
    // The next look-up works again.
    check(2);
    advance(0);
    EXPECT_EQ(picker_->selectedAssetArray().size(), 1u);
    EXPECT_TRUE(cell(2)->isSelected());
}

TEST_F(MultiImagePickerTest, AFailedAlbumEnumerationEndsTheLoadingWithoutAGrid)
{
    loadLibrary();
    // Armed before opening, as the enumeration starts with the picker.
    library().failNext(PhotoLibrary::Operation::Enumerate, {devices::MediaErrorCode::kDataUnavailable, "busy"});
    open();
    // The loading flag must be cleared on failure as well, or the picker would count as loading
    // for good.
    EXPECT_FALSE(picker_->isLoadingAssetsGroups());
    EXPECT_THAT(picker_->assetsGroups(), IsEmpty());
    EXPECT_FALSE(picker_->collectionView());

    // Without permission the same.
    devices::resetAll();
    loadLibrary();
    // Set after loadLibrary(), which itself ends by authorizing the library.
    library().setAuthorizationStatus(devices::AuthorizationStatus::Denied);
    open();
    EXPECT_FALSE(picker_->isLoadingAssetsGroups());
    EXPECT_FALSE(picker_->collectionView());
}

TEST_F(MultiImagePickerTest, TheCameraCellAtTheLimitShowsTheLimitAndOpensNothing)
{
    loadLibrary();
    // The camera is made available so that the limit is the reason why nothing opens.
    devices::Camera::shared().setAvailable(true);
    // One held item and one choice fill the limit of two before the camera is tapped.
    open(2, 1);
    check(1);
    advance(0);
    ASSERT_TRUE(tap(*cell(0)->photoButton()));
    advance(1);
    EXPECT_THAT(overlayTexts(), ElementsAre("最多选择2张照片"));
    EXPECT_FALSE(imagePicker());
}

TEST_F(MultiImagePickerTest, ACameraPictureIsSavedIntoTheShownAlbumAddedAndEndsThePicker)
{
    loadLibrary();
    devices::Camera::shared().setAvailable(true);
    // Needs both an available camera and permission, or the camera screen asserted below would not
    // be a fair expectation.
    devices::Camera::shared().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    open();
    check(1);
    advance(0);
    ASSERT_TRUE(tap(*cell(0)->photoButton()));
    advance(1);
    ASSERT_TRUE(imagePicker());
    // The picture is placed in the simulated camera first; pickImage() then confirms it on the
    // camera screen.
    devices::Camera::shared().handIn(graphics::Image::filled(graphics::Color::rgb(9, 99, 199), {40, 40}));
    ASSERT_TRUE(pickImage());
    advance(1);

    ASSERT_EQ(receiver_->results.size(), 1u);
    const auto& records = receiver_->results[0];
    // The photo checked earlier comes first and the camera picture is appended, which is why index
    // 1 is examined below.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]->photo.pixelAt(20, 20), graphics::Color::rgb(9, 99, 199));
    EXPECT_EQ(records[1]->groupPropertyID, picker_->selectAssetsGroup()->persistentId());
    // The new record's address must lead to an asset saved in the shown album, not just to a
    // picture held in memory.
    EXPECT_TRUE(picker_->selectAssetsGroup()->containsAsset(records[1]->assetPropertyURL));
    EXPECT_TRUE(appWindow_->isKeyWindow());
    EXPECT_TRUE(pickerWindow_->isHidden());
}

TEST_F(MultiImagePickerTest, FinishingHandsOverTheRecordsAndCancelNothing)
{
    struct Case {
        const char* label;
        std::vector<long> chosen;
        const char* button;
        int results; // delegate calls
    };
    // Choosing 3 before 1 shows that records come in tapping order and not in grid order.
    // Finishing with nothing still calls the delegate once, with an empty list.
    const Case cases[] = {
        {"finish with nothing", {}, "完成", 1},
        {"finish with two", {3, 1}, "完成(2)", 1},
        {"cancel", {2}, "取消", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        devices::resetAll();
        devices::DeviceImageSource::install();
        loadLibrary();
        // Replaced before open(), which hands the current receiver to the new picker.
        receiver_ = std::make_shared<Receiver>();
        open();
        std::vector<std::string> chosen;
        for (long item : c.chosen) {
            check(item);
            advance(0);
            // The address is read from the cell while the picker is still up, to be compared with
            // the handed records later.
            chosen.push_back(cell(item)->assetAddress());
        }
        ASSERT_TRUE(tapText(c.button));
        advance(1);
        ASSERT_EQ(int(receiver_->results.size()), c.results);
        // After a cancel there is no first result to index.
        if (c.results) {
            std::vector<std::string> handed;
            for (const auto& record : receiver_->results[0]) {
                handed.push_back(record->assetPropertyURL);
                EXPECT_EQ(record->groupPropertyURL, picker_->selectAssetsGroup()->address());
            }
            EXPECT_EQ(handed, chosen);
            EXPECT_THAT(receiver_->sources, ElementsAre(false));
        }
        EXPECT_TRUE(appWindow_->isKeyWindow());
        EXPECT_EQ(kit::Application::shared().keyWindow(), appWindow_);
        EXPECT_TRUE(pickerWindow_->isHidden());
        // The hidden window also lets go of its root screen, so the closed picker is not kept
        // alive by it.
        EXPECT_FALSE(pickerWindow_->rootViewController());
    }
}

// Made plainly, the album list reads the albums holding assets itself, in kind order, and a
// row's 80-point cell shows the poster and the name.
TEST_F(MultiImagePickerTest, ThePlainAlbumListLoadsItsOwnAlbums)
{
    loadLibrary();
    // Made without a picker and without albums handed in, so the names below come from the list's
    // own enumeration.
    auto list = std::make_shared<LumoPhotoAlbumsViewController>();
    show(list);
    advance(1);
    std::vector<std::string> names;
    for (const auto& group : list->assetsGroups())
        names.push_back(group->name());
    EXPECT_THAT(names, ElementsAre("相机胶卷", "Stream", "Trip"));
    EXPECT_EQ(list->title(), "切换图库");
    auto& table = *list->tableView();
    ASSERT_EQ(table.numberOfRows(0), 3);
    // Section 0, row 2 is the third album in kind order, Trip, although the library lists it
    // first.
    auto row = list->cellForRow(table, kit::IndexPath{0, 2});
    EXPECT_EQ(row->textLabel()->text(), "Trip");
    // Trip's pictures have colours 0 and 1, and the later one is the newest.
    EXPECT_EQ(row->imageView()->image().pixelAt(75, 75), kColors[1]) << "the newest picture as poster";
    EXPECT_EQ(list->heightForRow(table, kit::IndexPath{0, 2}), 80);
}

TEST(LumoAssetsArchive, KeepsTheThreeKeysAndNotThePicture)
{
    auto record = std::make_shared<LumoAssets>();
    record->groupPropertyID = "G1";
    record->groupPropertyURL = "assets-library://group/?id=G1";
    record->assetPropertyURL = "assets-library://asset/asset.JPG?id=A2&ext=JPG";
    // A real picture is set before archiving, so a null picture after the round trip shows that it
    // was left out and not that it was missing from the start.
    record->photo = graphics::Image::filled(graphics::Color::white(), {4, 4});
    const auto data = foundation::KeyedArchiver::archivedData(foundation::Value(record));
    auto restored = foundation::KeyedUnarchiver::unarchiveObject<LumoAssets>(data);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->groupPropertyID, "G1");
    EXPECT_EQ(restored->groupPropertyURL, record->groupPropertyURL);
    EXPECT_EQ(restored->assetPropertyURL, record->assetPropertyURL);
    EXPECT_TRUE(restored->photo.isNull());
    // The thumbnail is null as well, so a restored record has to be given its picture again
    // through its address.
    EXPECT_TRUE(restored->thumbImage().isNull());
}

} // namespace
