#pragma once

// What the form screen and form submission tests share: the form of every field type as the
// service sends it (tests/task/data), the screen pushed over a root screen and loaded, the rows
// read back from the table, the location stand-in steered to a fix or a failure, the album
// stand-in holding pictures of known widths, and the upload route answering by picture width.
#include "tests/task/FeedbackTaskTesting.h"
#include "tests/task/TaskScreenTest.h"

#include "foundations/form/LumoMixTaskViewController.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"

#include "media/pickers/OrvCustomPhotoViewController.h"
#include "shell/LumoLocationManager.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/location/LocationSource.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/devices/reset/Devices.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/outside/MapLocationService.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formscreentest {

constexpr const char* kFormPath = "task/getTaskItemForm";
constexpr const char* kSavePath = "task/saveTaskItemForm";

// The rows of the form in tests/task/data/form-every-field.json.
enum FormRow : long {
    kNameRow = 0,    // 1, required, "人民广场店"
    kSummaryRow,     // 2
    kVisitorsRow,    // 13, "128"
    kRatingRow,      // 3, required, items 好 中 差, "好" chosen
    kProblemsRow,    // 4, items 陈列 价格 库存 卫生
    kCheckedRow,     // 5
    kShopPhotosRow,  // 8, two stored photos
    kArrivalRow,     // 11
    kShelfPhotosRow, // 8, none
    kUnknownRow,     // 99
    kDepartureRow,   // 11
    kRowCount
};

inline foundation::Json formFile(const std::string& name)
{
    std::ifstream in(std::string(TASK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return foundation::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The form of every field type, as answered.
inline foundation::Json everyFieldForm() { return formFile("form-every-field.json"); }

// Where the location stand-in puts the device, and what the geocoder names it.
constexpr devices::Coordinate kShop{31.2304, 121.4737};
constexpr const char* kShopName = "人民广场";

class FormScreenTest : public tasktest::TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        devices::resetAll();
        devices::DeviceImageSource::install();
        devices::LocationSource::shared().reset();
        devices::LocationSource::shared().setPlacemarks(kShop, {{kShopName, "上海市", kShop}});
        outside::MapLocationService::reset();
        LumoLocationManager::shareInstance().stopLocation();
        service.on("GET", kFormPath, [answers = answers_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answers->mutex);
            return testsupport::Reply::json(answers->load);
        });
        service.on("POST", kSavePath, [answers = answers_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answers->mutex);
            return testsupport::Reply::json(answers->save);
        });
        setForm(everyFieldForm());
        setSaveAnswer({{"flag", true}, {"code", 0}, {"msg", ""}});
    }

    void TearDown() override
    {
        LumoLocationManager::shareInstance().stopLocation();
        kit::ImagePickerController::setSource(nullptr);
        devices::resetAll();
        screen_.reset();
        ScreenTest::TearDown();
    }

    void setForm(foundation::Json answer)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->load = std::move(answer);
    }
    void setSaveAnswer(foundation::Json answer)
    {
        std::lock_guard lock(answers_->mutex);
        answers_->save = std::move(answer);
    }

    // The screen (made by `make`, else the form screen with ids 3013, 301, 902) pushed over a
    // root screen and loaded.
    template <class Screen = LumoMixTaskViewController>
    Screen& open(std::shared_ptr<Screen> screen = nullptr, kit::Size size = {375, 667})
    {
        root_ = std::make_shared<kit::ViewController>();
        navigation_ = present(root_, size);
        if (!screen)
            screen = std::dynamic_pointer_cast<Screen>(
                std::shared_ptr<LumoMixTaskViewController>(LumoMixTaskViewController::initWithItemById(3013, 301, 902)));
        screen_ = screen;
        screen_->submitSuccess = [this](LumoBaseMixTaskViewController& done) { succeeded.push_back(&done); };
        navigation_->pushViewController(screen_, false);
        kit::testing::settle();
        EXPECT_TRUE(settleUntil([this] { return screen_->form() != nullptr; })) << "the form loads";
        kit::testing::settle();
        return *screen;
    }

    kit::TableView& table() { return *screen_->tableView(); }
    MixTaskFieldJSONModel& field(long row) { return *screen_->containers()->at(std::size_t(row))->field; }
    MixTaskFieldJSONModel& cachedField(long row)
    {
        return *screen_->dataCache->result->containers->at(std::size_t(row))->field;
    }
    static kit::IndexPath fieldPath(long row) { return {LumoMixTaskViewController::kFieldSection, row}; }

    // The cell of a field row, scrolled into view.
    template <class Cell>
    Cell* cellOf(long row)
    {
        table().scrollToRow(fieldPath(row), kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        return dynamic_cast<Cell*>(table().cellForRow(fieldPath(row)).get());
    }

    // The photos of a row: addresses as they are, new images as "w<width>".
    std::vector<std::string> photos(long row) const
    {
        std::vector<std::string> shown;
        for (const auto& photo : screen_->imageCaches.at(std::size_t(row)))
            shown.push_back(std::holds_alternative<std::string>(photo)
                    ? std::get<std::string>(photo)
                    : "w" + std::to_string(std::get<graphics::Image>(photo).pixelWidth()));
        return shown;
    }
    static std::vector<std::string> texts(const foundation::JsonList& list)
    {
        std::vector<std::string> all;
        for (const auto& entry : list.json())
            all.push_back(MixTaskFieldJSONModel::entryText(entry));
        return all;
    }

    // Taps the photo row's add button and chooses an entry of the action sheet.
    bool chooseFromSheet(long row, const std::string& title)
    {
        auto* cell = cellOf<LumoTaskMediaTypeCell>(row);
        if (!cell || !kit::testing::tap(*cell->mediaView()->addImageButton()))
            return false;
        advance(1);
        if (!kit::testing::alert())
            return false;
        const bool pressed = kit::testing::pressAlertButton(title);
        advance(1);
        return pressed;
    }

    // A photo of the width taken with the camera stand-in for the row.
    bool takePhoto(long row, int width)
    {
        if (!chooseFromSheet(row, "拍照") || !kit::testing::imagePicker())
            return false;
        devices::Camera::shared().handIn(picture(width));
        const bool picked = kit::testing::pickImage();
        advance(1);
        return picked && !kit::testing::imagePicker();
    }

    // Fills the saved photos of the album stand-in with pictures of the widths, in order.
    void fillAlbum(const std::vector<int>& widths)
    {
        const auto root = home() / "library";
        std::filesystem::create_directories(root / "roll");
        std::ofstream(root / "albums.json") << R"([{"folder": "roll", "name": "相机胶卷", "type": 16}])";
        auto& library = devices::PhotoLibrary::shared();
        library.loadFixtures(root);
        library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        library.enumerateGroupsWithTypes(devices::AssetsGroupType::All,
            [&](const std::shared_ptr<devices::AssetsGroup>& group, bool&) {
                if (group)
                    for (int width : widths)
                        library.insertAsset(*group, devices::AssetType::Photo, picture(width));
            },
            nullptr);
        advance(0);
    }

    // Picks album photos (their indexes in the album) for the row through "相册".
    bool pickFromAlbum(long row, const std::vector<long>& indexes);

    // Starts the location service as a row's button does, then the device finds itself at
    // `where` (or fails when not given) and the geocoder answers.
    void tapLocationButton(long row)
    {
        auto* cell = cellOf<LumoMixTaskLocationCell>(row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(kit::testing::tap(*cell->locationButton()));
        kit::testing::settle();
    }
    void deviceFinds(devices::Coordinate where)
    {
        devices::Location fix;
        fix.coordinate = where;
        devices::LocationSource::shared().injectLocation(fix);
        settleFor(0.5);
    }
    void deviceFails()
    {
        devices::LocationSource::shared().injectError({devices::LocationErrorCode::kUnknown, "定位服务不可用"});
        settleFor(0.5);
    }
    void settleFor(double seconds)
    {
        advance(seconds);
        kit::testing::settle();
    }

    // Taps "提交" and waits until the submission's outcome has been handled.
    void submit()
    {
        ASSERT_TRUE(screen_->submitView());
        ASSERT_TRUE(kit::testing::tap(*screen_->submitView()->submitButton()));
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 15)) << "the loading overlay stays";
        kit::testing::settle();
    }

    std::vector<LumoBaseMixTaskViewController*> succeeded;
    std::shared_ptr<LumoMixTaskViewController> screen_;
    std::shared_ptr<kit::ViewController> root_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;

private:
    struct Answers {
        std::mutex mutex;
        foundation::Json load;
        foundation::Json save;
    };
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
};

inline bool FormScreenTest::pickFromAlbum(long row, const std::vector<long>& indexes)
{
    if (!chooseFromSheet(row, "相册"))
        return false;
    auto* presented = screen_->presentedViewController().get();
    auto* navigation = dynamic_cast<kit::NavigationController*>(presented);
    auto* picker = navigation ? dynamic_cast<OrvCustomPhotoViewController*>(navigation->topViewController().get()) : nullptr;
    if (!picker)
        return false;
    for (long index : indexes) {
        auto cell = picker->collectionView()->cellForItem(kit::IndexPath::forItem(index, 0));
        if (!cell || !kit::testing::tap(*cell))
            return false;
    }
    if (!kit::testing::tapText(OrvCustomPhotoViewController::kFinishTitle))
        return false;
    advance(1);
    return screen_->presentedViewController() == nullptr;
}

} // namespace formscreentest
