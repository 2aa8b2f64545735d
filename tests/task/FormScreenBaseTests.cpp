// The form screen base on a small screen of its own (a photo row and a text row): the table over
// the hidden submit bar, the bar's tap and removal, the keyboard's resizing, the add-photo
// button (camera at once, or the action sheet with camera and album), the full-screen view of a
// thumbnail, the parallel uploads and their end with the screen, and the place-name hook.
#include "tests/task/FeedbackTaskTesting.h"
#include "tests/task/FormRowTesting.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/form/LumoBaseMixTaskViewController.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"

#include "ui/views/LumoImageViewGesture.h"

#include "media/pickers/OrvCustomPhotoViewController.h"

#include "app/session/LoginResultInfo.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/reset/Devices.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

namespace formscreenbasetest {
namespace {

using namespace formscreentest;
using testing::ElementsAre;
using testing::IsEmpty;

// A screen on the base: section 0 a text row, section 1 a photo row showing the photo list at
// its row number (0), as the base's album path reads it.
class ProbeScreen : public LumoBaseMixTaskViewController {
public:
    long numberOfSections(kit::TableView&) override { return 2; }
    long numberOfRows(kit::TableView&, long) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override
    {
        // Counts the rows built for measuring as well, because heightForRow comes through here.
        // Tests can therefore only ask whether the number grew, not by how much.
        ++builtRows;
        if (indexPath.section == 0) {
            auto cell = std::make_shared<LumoTaskConclusionCell>();
            cell->initWithTaskContainersType(1, formrowtest::fieldContainer("1", "标题"), false);
            return cell;
        }
        auto cell = std::make_shared<LumoTaskMediaTypeCell>();
        cell->initWithTaskContainersType(8, formrowtest::fieldContainer("8", "照片"), false);
        // shared_from_this needs the screen to be owned by a shared_ptr already, which the
        // fixture's make_shared sees to.
        cell->setDelegate(std::static_pointer_cast<ProbeScreen>(shared_from_this()));
        const auto row = std::size_t(indexPath.row);
        // The row number, not the section, picks the photo list. A row beyond the end of
        // imageCaches, such as row 0 while the cache is still empty, gets no photos instead of
        // reading past the end.
        cell->addMediaDatas(row < imageCaches.size() ? mediaObjectsOf(imageCaches[row]) : std::vector<LumoMediaObject>());
        return cell;
    }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override
    {
        // Builds a row just to measure it and then drops it: the cell sets its own height from its
        // content, so the height follows the photos in the cache.
        return cellForRow(table, indexPath)->frame().height();
    }
    void didSelectSubmitButton() override { ++submits; }
    // Exposed for the hook's test.
    using LumoBaseMixTaskViewController::setAddress;

    int submits = 0;
    int builtRows = 0;
};

class FormScreenBaseTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        devices::resetAll();
        devices::DeviceImageSource::install();
        screen_ = std::make_shared<ProbeScreen>();
        present(screen_);
        advance(1);
    }
    void TearDown() override
    {
        kit::ImagePickerController::setSource(nullptr);
        devices::resetAll();
        // The fixture lets go of its reference before the base teardown runs. In the test that has
        // already released the screen this does nothing.
        screen_.reset();
        ScreenTest::TearDown();
    }

    // Looks the row up afresh at each call and does not own it. A reload builds new cells, so a
    // pointer kept from before one may no longer be the row on screen.
    LumoTaskMediaTypeCell* photoCell() { return kit::testing::findOf<LumoTaskMediaTypeCell>(); }

    std::shared_ptr<ProbeScreen> screen_;
};

TEST_F(FormScreenBaseTest, BuildsTheTableOverAHiddenSubmitBar)
{
    const auto& table = *screen_->tableView();
    // Table and bar share the height below the top 64 points: 667 - 64 = 603, of which the bar
    // takes 53 and the table 550.
    EXPECT_EQ(table.frame(), (kit::Rect{0, 0, 375, 550}));
    EXPECT_EQ(table.separatorStyle(), kit::TableViewSeparatorStyle::None);
    const auto& bar = screen_->submitView();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->frame(), (kit::Rect{0, 550, 375, 53}));
    // Centred in the bar: (375 - 100) / 2 = 137.5 across, and (53 - 33) / 2 = 10 down.
    EXPECT_EQ(bar->submitButton()->frame(), (kit::Rect{137.5, 10, 100, 33}));
    EXPECT_EQ(bar->submitButton()->titleLabel()->text(), "提交");
    EXPECT_EQ(bar->submitButton()->layer().cornerRadius(), 5);
    EXPECT_THAT(screen_->imageCaches, IsEmpty());

    auto& tableView = *screen_->tableView();
    // The first section has no header. Later ones are set apart by a plain grey strip, here 10
    // points before section 1.
    EXPECT_EQ(screen_->heightForHeader(tableView, 0), 0);
    EXPECT_EQ(screen_->heightForHeader(tableView, 1), 10);
    EXPECT_FALSE(screen_->viewForHeader(tableView, 0));
    EXPECT_EQ(screen_->viewForHeader(tableView, 1)->backgroundColor(), graphics::Color::rgb(239, 239, 239));
}

TEST_F(FormScreenBaseTest, TheBarTellsTheScreenAndGoesForGoodWithHidden)
{
    // The bar starts hidden, so it has to be shown before its button can be tapped.
    screen_->submitView()->setHidden(false);
    ASSERT_TRUE(kit::testing::tap(*screen_->submitView()->submitButton()));
    EXPECT_EQ(screen_->submits, 1);

    // Passing false leaves both the bar and the table's height as they are.
    screen_->hidden(false);
    ASSERT_TRUE(screen_->submitView());
    EXPECT_EQ(screen_->tableView()->frame().height(), 550);

    // A copy of the pointer, so the bar can still be asked for its superview after the screen has
    // dropped it.
    auto bar = screen_->submitView();
    screen_->hidden(true);
    EXPECT_FALSE(screen_->submitView());
    EXPECT_EQ(bar->superview(), nullptr);
    // The table takes over the bar's 53 points: 550 + 53 = 603.
    EXPECT_EQ(screen_->tableView()->frame().height(), 603);
}

TEST_F(FormScreenBaseTest, TheKeyboardShrinksTheTableAndItsHideLeavesRoomForTheBar)
{
    // With the bar removed the table starts at 603, so the 550 expected at the end can only come
    // from the keyboard going away.
    screen_->hidden(true);
    auto* text = kit::testing::findOf<LumoTaskConclusionCell>();
    ASSERT_TRUE(text && text->textField());
    ASSERT_TRUE(kit::testing::typeInto(*text->textField(), "周报"));
    advance(1);
    EXPECT_EQ(screen_->keyBoardHeight(), 216);
    // 387 points: the screen's height less the keyboard and the 64 points at the top.
    EXPECT_EQ(screen_->tableView()->frame().height(), 667 - 216 - 64);

    // A tap elsewhere ends editing.
    ASSERT_TRUE(kit::testing::tap(*screen_->view(), {300, 600}));
    advance(1);
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
    // Room for the bar even though it is gone: the subclass restores its own height.
    EXPECT_EQ(screen_->tableView()->frame().height(), 667 - 117);
}

TEST_F(FormScreenBaseTest, InFeedbackModeTheAddButtonOpensTheCameraAtOnce)
{
    // Set after the screen is already showing, so the flag has to be read when the button is
    // tapped.
    screen_->isFeedbackTask = true;
    ASSERT_TRUE(kit::testing::tap(*photoCell()->mediaView()->addImageButton()));
    advance(1);
    EXPECT_TRUE(kit::testing::alerts().empty());
    ASSERT_TRUE(kit::testing::imagePicker());
    EXPECT_EQ(kit::testing::imagePicker()->sourceType(), kit::ImagePickerSourceType::Camera);
    // The screen notes which row asked for a photo: section 1, row 0, the photo row.
    EXPECT_EQ(screen_->indexPath(), (kit::IndexPath{1, 0}));
}

TEST_F(FormScreenBaseTest, OtherwiseAnActionSheetOffersCameraAndAlbum)
{
    ASSERT_TRUE(kit::testing::tap(*photoCell()->mediaView()->addImageButton()));
    advance(1);
    auto sheet = kit::testing::alert();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& action : sheet->actions())
        titles.push_back(action.title);
    // Only the set of entries is checked, not their order.
    EXPECT_THAT(titles, testing::UnorderedElementsAre("拍照", "相册", "取消"));
    ASSERT_TRUE(kit::testing::pressAlertButton("拍照"));
    advance(1);
    ASSERT_TRUE(kit::testing::imagePicker());
    EXPECT_EQ(screen_->indexPath(), (kit::IndexPath{1, 0}));
    ASSERT_TRUE(kit::testing::cancelImagePicker());
    advance(1);

    // The album counts the photos the named row already holds.
    screen_->imageCaches = {{std::string("http://img/1.jpg"), picture(40)}};
    std::vector<std::size_t> chosen;
    screen_->didChooseImages = [&](const std::vector<graphics::Image>& images) { chosen.push_back(images.size()); };
    ASSERT_TRUE(kit::testing::tap(*photoCell()->mediaView()->addImageButton()));
    advance(1);
    ASSERT_TRUE(kit::testing::pressAlertButton("相册"));
    advance(1);
    // The album is presented inside a navigation controller, as the first of its stack, so it is
    // reached through that controller.
    auto* navigation = dynamic_cast<kit::NavigationController*>(screen_->presentedViewController().get());
    ASSERT_TRUE(navigation);
    auto* album = dynamic_cast<OrvCustomPhotoViewController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(album);
    // Two photos are held in list 0, the one matching the row number, and two more may be chosen.
    EXPECT_EQ(album->viewModel()->maxSelected(), 2);
}

TEST_F(FormScreenBaseTest, AThumbnailsPictureOpensFullScreen)
{
    screen_->imageCaches = {{picture(40)}};
    // Changing the cache does not touch rows already built; the reload makes cellForRow read it
    // again. The photo row is looked up only after that.
    screen_->tableView()->reloadData();
    kit::testing::settle();
    const auto thumbnails = photoCell()->mediaView()->images();
    ASSERT_EQ(thumbnails.size(), 1u);
    ASSERT_TRUE(kit::testing::tap(*thumbnails.front(), {20, 40}));
    advance(1);
    EXPECT_TRUE(kit::testing::findOf<LumoImageViewGesture>(nullptr, false));
}

TEST_F(FormScreenBaseTest, UploadsEveryFileAtOnceAndCallsBackPerAnswer)
{
    Uploads uploads(service);
    // Answers are set by picture width: the picture 50 wide is refused at once, while 40 and 60
    // keep the default answer.
    uploads.set(50, {UploadReply::Failure, 0});
    std::vector<std::string> addresses;
    int failures = 0;
    const auto transfers = screen_->uploadFileToFiles(
        {picture(40), picture(50), picture(60)},
        [&](const foundation::Json& answer) { addresses.push_back(answer["result"]); },
        [&](const net::Error&) { ++failures; });
    EXPECT_EQ(transfers.size(), 3u);
    // The answers may come in any order, so the wait is for the total of 2 addresses and 1
    // failure.
    ASSERT_TRUE(runUntil([&] { return addresses.size() + std::size_t(failures) == 3; }, 10));
    EXPECT_EQ(addresses.size(), 2u);
    EXPECT_EQ(failures, 1);
    // Three requests for three files: the refused one has not been sent a second time.
    EXPECT_EQ(service.count(std::string("/") + kUploadPath), 3u);

    // Without files there is no transfer to report on, so no callbacks are needed.
    EXPECT_THAT(screen_->uploadFileToFiles({}, nullptr, nullptr), IsEmpty());
}

TEST_F(FormScreenBaseTest, UploadsStillRunningEndWithTheScreen)
{
    Uploads uploads(service);
    // The half-second delay keeps the answer outstanding while the screen is taken down.
    uploads.set(40, {UploadReply::Address, 0.5});
    int answers = 0;
    const auto transfers = screen_->uploadFileToFiles(
        {picture(40)}, [&](const foundation::Json&) { ++answers; }, [&](const net::Error&) { ++answers; });
    // The request has to have reached the service first; otherwise the test would cancel an upload
    // that had not started.
    ASSERT_TRUE(service.waitForRequests(kUploadPath));
    // Putting another controller in the window drops the window's hold on the screen. The
    // fixture's own reference, released below, has to go as well before the screen can be
    // destroyed.
    show(std::make_shared<kit::ViewController>());
    std::weak_ptr<ProbeScreen> gone = screen_;
    screen_.reset();
    kit::testing::settle();
    // The test still holds the transfers here, so this also shows that a transfer does not keep
    // its screen alive.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(transfers.front()->isCancelled());
    // Past the answer's delay: a request still out would keep the screen from rest.
    EXPECT_TRUE(uploads.waitForAnswered(1));
    kit::testing::settle();
    // Both callbacks count into the same number, so the cancelled upload must report neither an
    // answer nor an error.
    EXPECT_EQ(answers, 0);
}

TEST_F(FormScreenBaseTest, TheLocationHookNamesTheProvinceOnceAndStopsTheManager)
{
    auto& source = devices::LocationSource::shared();
    source.setAuthorizationStatus(devices::LocationAuthorizationStatus::AuthorizedWhenInUse);
    // Each placemark carries a place name and then the province; the second is what the screen's
    // address has to become.
    source.setPlacemarks({31.2, 121.5}, {{"陆家嘴", "上海市", {31.2, 121.5}}});
    source.setPlacemarks({39.9, 116.4}, {{"天安门", "北京市", {39.9, 116.4}}});
    // The test supplies the manager and makes the screen its delegate, so an injected fix travels
    // through the manager to the base's handling.
    screen_->lcationManager = devices::LocationManager::create();
    screen_->lcationManager->setDelegate(screen_);

    // An empty address reloads nothing; a non-empty one reloads the table.
    int built = screen_->builtRows;
    screen_->setAddress("");
    kit::testing::settle();
    EXPECT_EQ(screen_->builtRows, built);

    screen_->lcationManager->startUpdatingLocation();
    source.injectLocation({{31.2, 121.5}});
    advance(1);
    EXPECT_EQ(screen_->address(), "上海市");
    // The reload shows as further built rows, the measure that stayed still for the empty address
    // above.
    EXPECT_GT(screen_->builtRows, built);
    EXPECT_FALSE(screen_->lcationManager->isUpdating());

    // A later fix keeps the first name.
    screen_->lcationManager->startUpdatingLocation();
    source.injectLocation({{39.9, 116.4}});
    advance(1);
    EXPECT_EQ(screen_->address(), "上海市");
    // The screen holds the manager and the manager was given the screen, so the link back is cut
    // before teardown.
    screen_->lcationManager->setDelegate({});
}

} // namespace
} // namespace formscreenbasetest
