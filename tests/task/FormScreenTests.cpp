// The form screen against the fake service: one row per field type, edits stored in the form,
// choices in the order of the offered items, photos by camera and album up to ten, the location
// of the tapped field, a timed-out form read-only, and the mended cases (a read-only choice field,
// a failed fix, text being typed during a reload, deleted photos and their pick markers, a fix
// that another screen asked for).
#include "tests/task/FormScreenTesting.h"
#include "tests/ui/FocusRounds.h"

#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskChangeTypeViewController.h"
#include "foundations/form/LumoMixTaskDescriptionCell.h"
#include "foundations/form/LumoMixTaskReverseGeocoding.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "foundations/form/LumoTaskOverviewCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/kit/Screen.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gmock/gmock.h>

#include <typeinfo>

namespace formscreentest {
namespace {

using foundation::Json;
using testing::ElementsAre;
using testing::IsEmpty;

using FormScreenTests = FormScreenTest;

TEST_F(FormScreenTests, LoadsTheItemsFormAndShowsOneRowPerFieldType)
{
    auto& screen = open();
    const auto request = service.last(std::string("/") + kFormPath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.param("taskItemId"), "3013");
    EXPECT_EQ(request.param("taskId"), "301");
    EXPECT_EQ(request.param("objId"), "902");
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("orgId"), "9");
    EXPECT_EQ(screen.title(), "混合任务详情");
    ASSERT_TRUE(screen.submitView());
    EXPECT_FALSE(screen.submitView()->isHidden());

    // Section 0 opens with the overview cell, section 1 holds the description, and section 2 has
    // one row for each container of the form. The row constants used throughout these tests are
    // therefore rows of section 2.
    ASSERT_EQ(table().numberOfSections(), 3);
    EXPECT_EQ(table().numberOfRows(0), 2);
    EXPECT_EQ(table().numberOfRows(1), 1);
    ASSERT_EQ(table().numberOfRows(2), kRowCount);
    EXPECT_EQ(table().rectForHeader(1).size.height, 10);
    EXPECT_EQ(table().rectForHeader(2).size.height, 0);
    EXPECT_EQ(table().rectForRow({1, 0}).size.height, 44);
    EXPECT_TRUE(dynamic_cast<LumoTaskOverviewCell*>(table().cellForRow({0, 0}).get()));
    EXPECT_TRUE(dynamic_cast<LumoMixTaskDescriptionCell*>(table().cellForRow({1, 0}).get()));

    struct Case {
        long row;
        // A type_info cannot be copied, so the case keeps a reference. The object that typeid
        // names lives until the program ends, which makes the reference valid for the whole loop.
        const std::type_info& cell;
    };
    const Case cases[] = {
        {kNameRow, typeid(LumoTaskConclusionCell)},
        {kSummaryRow, typeid(LumoTaskConclusionCell)},
        {kVisitorsRow, typeid(LumoTaskConclusionCell)},
        {kRatingRow, typeid(LumoMixTaskChangeTypeCell)},
        {kProblemsRow, typeid(LumoMixTaskChangeTypeCell)},
        {kCheckedRow, typeid(LumoMixTaskChangeTypeCell)},
        {kShopPhotosRow, typeid(LumoTaskMediaTypeCell)},
        {kArrivalRow, typeid(LumoMixTaskLocationCell)},
        {kShelfPhotosRow, typeid(LumoTaskMediaTypeCell)},
        {kUnknownRow, typeid(kit::TableViewCell)},
        {kDepartureRow, typeid(LumoMixTaskLocationCell)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* cell = cellOf<kit::TableViewCell>(c.row);
        ASSERT_TRUE(cell);
        // typeid on the dereferenced pointer gives the exact class of the cell, where a
        // dynamic_cast would also accept subclasses. This matters for the row of unknown type:
        // each special cell would pass as a kit::TableViewCell, but the row must hold the plain
        // one.
        EXPECT_EQ(typeid(*cell), c.cell);
        // Every row is as high as its cell made itself.
        EXPECT_EQ(table().rectForRow(fieldPath(c.row)).size.height, cell->frame().size.height);
    }
    EXPECT_EQ(table().rectForRow(fieldPath(kUnknownRow)).size.height, 44);
    // Stored photos are the photo rows' lists; every other row has an empty one.
    ASSERT_EQ(screen.imageCaches.size(), std::size_t(kRowCount));
    EXPECT_THAT(photos(kShopPhotosRow), ElementsAre("/files/stored-1.jpg", "/files/stored-2.jpg"));
    EXPECT_THAT(photos(kNameRow), IsEmpty());
    EXPECT_EQ(cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow)->mediaView()->images().size(), 2u);
}

TEST_F(FormScreenTests, TypedTextsAreStoredInTheirFields)
{
    auto& screen = open();
    struct Case {
        long row;
        std::string typed;
        std::string stored;
    };
    // Typing adds to the end of what the field already holds. The visitors row starts with 128, so
    // typing 5 stores 1285, and the name row keeps 人民广场店 in front of the new text. The summary row
    // starts empty, so its stored text equals the typed one.
    const Case cases[] = {
        {kSummaryRow, "货架整齐", "货架整齐"},
        {kNameRow, "，南京东路店", "人民广场店，南京东路店"},
        {kVisitorsRow, "5", "1285"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* cell = cellOf<LumoTaskConclusionCell>(c.row);
        ASSERT_TRUE(cell);
        // A conclusion cell edits either in a text field or in a text view, and a null textField()
        // means the latter. Both branches are cast to kit::View* because the conditional operator
        // needs one common type.
        kit::View* input = cell->textField() ? static_cast<kit::View*>(cell->textField()->textField().get())
                                             : static_cast<kit::View*>(cell->textView().get());
        ASSERT_TRUE(input);
        ASSERT_TRUE(kit::testing::typeInto(*input, c.typed));
        // While a row is edited the screen's indexPath names it. This is checked before editing
        // ends, with the focus still in the row.
        EXPECT_EQ(screen.indexPath(), fieldPath(c.row));
        screen.inputEndEditing();
        kit::testing::settle();
        EXPECT_EQ(field(c.row).defaultValue.str(), c.stored);
    }
    // A task form keeps its title whatever row 0 holds.
    EXPECT_FALSE(screen.form()->taskItemObjName.hasValue());
}

TEST_F(FormScreenTests, TheTextRowsTakeTheFocusAgainAfterEveryWayOfLeavingThem)
{
    auto& screen = open();
    std::vector<uitest::FocusInput> inputs;
    for (const long row : {kNameRow, kSummaryRow, kVisitorsRow}) {
        auto* cell = cellOf<LumoTaskConclusionCell>(row);
        ASSERT_TRUE(cell);
        kit::View* input = cell->textField() ? static_cast<kit::View*>(cell->textField()->textField().get())
                                             : static_cast<kit::View*>(cell->textView().get());
        // The label carries the row number, so a failed round tells which of the three inputs did
        // not take the focus.
        inputs.push_back({"row " + std::to_string(row), input, input});
    }
    // Collecting the inputs went down to the visitors row. The rounds start with the name row at
    // the top, placed without animation so that one settle is enough.
    table().scrollToRow(fieldPath(kNameRow), kit::TableViewScrollPosition::Top, false);
    kit::testing::settle();
    uitest::expectFocusEveryTime(inputs, {{"the screen's end of editing", [&] { screen.inputEndEditing(); }}});
}

TEST_F(FormScreenTests, ThePickersChoiceIsStoredInTheOrderOfTheItems)
{
    open();
    auto* cell = cellOf<LumoMixTaskChangeTypeCell>(kProblemsRow);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::testing::tap(*cell));
    advance(1);
    // The cast gives null when the tap pushed nothing or pushed another kind of screen, and the
    // assertion below then stops the test before the picker is used.
    auto* picker = dynamic_cast<LumoMixTaskChangeTypeViewController*>(navigation_->topViewController().get());
    ASSERT_TRUE(picker);
    // The picker carries the path of the row that opened it, which is how its choice finds the
    // right field on the way back.
    EXPECT_EQ(picker->indexPath(), fieldPath(kProblemsRow));
    // 卫生 is tapped first but stands last among the offered items. The stored list below is 陈列, 库存,
    // 卫生, so the order of the taps leaves no trace in the form or in the row's label.
    for (const char* item : {"卫生", "陈列", "库存"})
        ASSERT_TRUE(kit::testing::tapText(item)) << item;
    ASSERT_TRUE(kit::testing::tapText("保存"));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), screen_);
    EXPECT_THAT(texts(field(kProblemsRow).selectedItems), ElementsAre("陈列", "库存", "卫生"));
    EXPECT_EQ(cellOf<LumoMixTaskChangeTypeCell>(kProblemsRow)->contentLabel()->text(), "陈列,库存,卫生");
}

TEST_F(FormScreenTests, AReadOnlyChoiceFieldOpensNoPicker)
{
    auto form = everyFieldForm();
    // The flag is changed in the service's answer, before open(), because the screen builds its
    // rows from the form it loads.
    form["result"]["containers"][kRatingRow]["field"]["readonly"] = "1";
    setForm(form);
    open();
    // The tap itself has to land. The test is about a row that receives the touch and still opens
    // nothing, not about a row that cannot be reached.
    ASSERT_TRUE(kit::testing::tap(*cellOf<LumoMixTaskChangeTypeCell>(kRatingRow)));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), screen_);
    // Its neighbour still opens.
    ASSERT_TRUE(kit::testing::tap(*cellOf<LumoMixTaskChangeTypeCell>(kProblemsRow)));
    advance(1);
    EXPECT_NE(navigation_->topViewController(), screen_);
}

TEST_F(FormScreenTests, PhotosComeFromTheCameraAndTheAlbumUpToTen)
{
    // Each number is a picture's width, and the fake names show it: album index 0 is the picture
    // of width 31 and appears as w31, index 2 as w33.
    fillAlbum({31, 32, 33, 34, 35, 36, 37, 38});
    auto& screen = open();
    ASSERT_TRUE(takePhoto(kShopPhotosRow, 20));
    EXPECT_THAT(photos(kShopPhotosRow), ElementsAre("/files/stored-1.jpg", "/files/stored-2.jpg", "w20"));
    // The field's cache gets one marker for each new photo and none for stored ones. After one
    // camera photo the row shows three pictures, but the cache has one entry.
    EXPECT_THAT(texts(field(kShopPhotosRow).selectedItemsCache), ElementsAre(""));
    EXPECT_EQ(cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow)->mediaView()->images().size(), 3u);

    ASSERT_TRUE(pickFromAlbum(kShopPhotosRow, {0, 2}));
    EXPECT_THAT(photos(kShopPhotosRow),
        ElementsAre("/files/stored-1.jpg", "/files/stored-2.jpg", "w20", "w31", "w33"));
    // One camera photo and two from the album make three markers; the two stored photos still have
    // none.
    EXPECT_EQ(texts(field(kShopPhotosRow).selectedItemsCache).size(), 3u);
    // The stored addresses of the form are untouched until the submission.
    EXPECT_THAT(texts(field(kShopPhotosRow).selectedItems), ElementsAre("/files/stored-1.jpg", "/files/stored-2.jpg"));

    // The album refuses to pass ten; five more reach the limit, and then the row refuses at once.
    ASSERT_TRUE(pickFromAlbum(kShopPhotosRow, {1, 3, 4, 5, 6}));
    ASSERT_EQ(photos(kShopPhotosRow).size(), 10u);
    // Waits until a message from the picking would be gone, because a showing message takes the
    // touches and the tap on the add button would not arrive.
    settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);
    auto* cell = cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow);
    ASSERT_TRUE(kit::testing::tap(*cell->mediaView()->addImageButton()));
    advance(0.5);
    EXPECT_FALSE(kit::testing::alert()) << "no action sheet";
    EXPECT_THAT(messages(), ElementsAre("最多只能选择十张照片"));
    // The other photo row is apart.
    EXPECT_THAT(photos(kShelfPhotosRow), IsEmpty());
    EXPECT_EQ(screen.imageCaches.size(), std::size_t(kRowCount));
}

TEST_F(FormScreenTests, DeletingAStoredPhotoForgetsItAndANewOneTakesItsPickMarker)
{
    auto& screen = open();
    ASSERT_TRUE(takePhoto(kShopPhotosRow, 20));
    ASSERT_TRUE(takePhoto(kShopPhotosRow, 21));
    ASSERT_EQ(texts(field(kShopPhotosRow).selectedItemsCache).size(), 2u);

    // The cell and its thumbnails are fetched anew on each call, since a deletion changes the
    // strip. An ASSERT inside the lambda leaves the lambda and not the test, so the checks after
    // each call still run.
    auto deleteThumbnail = [&](std::size_t index) {
        auto* cell = cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow);
        ASSERT_TRUE(cell);
        auto thumbnails = cell->mediaView()->images();
        ASSERT_LT(index, thumbnails.size());
        // The delete mark sits in the thumbnail's top right corner.
        ASSERT_TRUE(kit::testing::tap(*thumbnails[index], {LumoTaskMediaTypeCell::kStripHeight - 3, 3}));
        settleFor(1);
    };
    // (With four photos the strip has scrolled its first thumbnail partly out of view.)
    deleteThumbnail(1);
    // Index 1 was a stored photo. Its address has to go from three places, the row's photo list,
    // the form's field and the cached copy of the form, while the two markers of the new photos
    // stay.
    EXPECT_THAT(photos(kShopPhotosRow), ElementsAre("/files/stored-1.jpg", "w20", "w21"));
    EXPECT_THAT(texts(field(kShopPhotosRow).selectedItems), ElementsAre("/files/stored-1.jpg"));
    EXPECT_THAT(texts(cachedField(kShopPhotosRow).selectedItems), ElementsAre("/files/stored-1.jpg"));
    EXPECT_EQ(texts(field(kShopPhotosRow).selectedItemsCache).size(), 2u);

    // The list has moved up, so the same index now means w20, a new photo. This time a marker goes
    // and the stored addresses stay: two markers become one.
    deleteThumbnail(1);
    EXPECT_THAT(photos(kShopPhotosRow), ElementsAre("/files/stored-1.jpg", "w21"));
    EXPECT_THAT(texts(field(kShopPhotosRow).selectedItems), ElementsAre("/files/stored-1.jpg"));
    EXPECT_EQ(texts(field(kShopPhotosRow).selectedItemsCache).size(), 1u);
    EXPECT_EQ(cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow)->mediaView()->images().size(), 2u);
    EXPECT_EQ(screen.imageCaches.size(), std::size_t(kRowCount));
}

TEST_F(FormScreenTests, AFixGoesIntoTheLocationFieldWhoseButtonWasTapped)
{
    auto& screen = open();
    tapLocationButton(kDepartureRow);
    // The tap notes the row in locationPath, and the fix that arrives later is written to that
    // row. The arrival field comes earlier in the form, so a screen that took the first location
    // field would fail here.
    EXPECT_EQ(screen.locationPath(), fieldPath(kDepartureRow));
    deviceFinds(kShop);
    EXPECT_EQ(field(kDepartureRow).defaultValue.str(), kShopName);
    EXPECT_EQ(field(kArrivalRow).defaultValue.str(), "");
    EXPECT_EQ(cellOf<LumoMixTaskLocationCell>(kDepartureRow)->address(), kShopName);
    // One fix is enough: once the address is in the field the location service has stopped.
    EXPECT_FALSE(LumoLocationManager::shareInstance().locService()->isLocating());
}

TEST_F(FormScreenTests, WithoutAButtonTheFirstLocationFieldTakesTheFix)
{
    auto& screen = open();
    // Started directly, without a button, so no row is noted in locationPath and the screen has to
    // choose one. Arrival stands before departure among the rows and gets the fix.
    screen.startLocationService();
    settleFor(0.2);
    deviceFinds(kShop);
    EXPECT_EQ(field(kArrivalRow).defaultValue.str(), kShopName);
    EXPECT_EQ(field(kDepartureRow).defaultValue.str(), "");
}

TEST_F(FormScreenTests, AnInstalledGeocodingNamesTheFixAndANamelessPlaceWritesNothing)
{
    auto& screen = open();
    std::vector<double> asked;
    // The closure refers to the local list `asked`, so it must not stay installed after this test.
    // Passing nullptr further down removes it and also brings back the default naming for the
    // second half.
    LumoMixTaskReverseGeocoding::setGeocoding([&](const outside::UserLocation& fix) {
        asked.push_back(fix.location ? fix.location->coordinate.latitude : 0);
        return LumoMixTaskReverseGeocoding::NameSignal::just("工作台打卡点");
    });
    screen.startLocationService();
    settleFor(0.2);
    deviceFinds(kShop);
    // A list with a single entry proves two things: the geocoding was asked once, and it was given
    // the coordinates of the fix.
    EXPECT_THAT(asked, ElementsAre(kShop.latitude));
    EXPECT_EQ(field(kArrivalRow).defaultValue.str(), "工作台打卡点");
    LumoMixTaskReverseGeocoding::setGeocoding(nullptr);

    // By default a place the geocoder cannot name leaves the field as it was.
    tapLocationButton(kDepartureRow);
    deviceFinds({1, 2});
    EXPECT_EQ(field(kDepartureRow).defaultValue.str(), "");
}

TEST_F(FormScreenTests, AFailedFixShowsInTheRowButIsNotStored)
{
    auto form = everyFieldForm();
    // The field starts with a text, so that a failure which wrote its message or cleared the field
    // would be noticed.
    form["result"]["containers"][kDepartureRow]["field"]["defaultValue"] = "南京东路";
    setForm(form);
    open();
    tapLocationButton(kDepartureRow);
    deviceFails();
    // The row and the form differ on purpose here: the message is display only, and a submission
    // at this moment would carry the old address.
    EXPECT_EQ(cellOf<LumoMixTaskLocationCell>(kDepartureRow)->address(), "定位失败！请稍后再试！");
    EXPECT_EQ(field(kDepartureRow).defaultValue.str(), "南京东路");
    // The service keeps trying; the fix that follows replaces the message.
    deviceFinds(kShop);
    EXPECT_EQ(field(kDepartureRow).defaultValue.str(), kShopName);
    EXPECT_EQ(cellOf<LumoMixTaskLocationCell>(kDepartureRow)->address(), kShopName);
}

TEST_F(FormScreenTests, AFixReachesOnlyTheScreenThatAskedForIt)
{
    auto& first = open();
    // A second form screen over the first asks for a fix; the first one stays as it was.
    auto second = LumoMixTaskViewController::initWithItemById(3014, 301, 903);
    navigation_->pushViewController(second, false);
    // The fix needs a location field to go to, so the second screen must have its form before its
    // location service starts.
    ASSERT_TRUE(settleUntil([&] { return second->form() != nullptr; }));
    second->startLocationService();
    settleFor(0.2);
    deviceFinds(kShop);
    // Both screens are read through their own containers, as two forms with the same rows are
    // loaded at once.
    EXPECT_EQ(second->containers()->at(kArrivalRow)->field->defaultValue.str(), kShopName);
    EXPECT_EQ(first.containers()->at(kArrivalRow)->field->defaultValue.str(), "");
    EXPECT_EQ(first.containers()->at(kDepartureRow)->field->defaultValue.str(), "");
}

TEST_F(FormScreenTests, AFormWithoutLocationFieldsIgnoresFixes)
{
    auto form = everyFieldForm();
    auto& containers = form["result"]["containers"];
    // Departure is removed first because it is the later row. Erasing arrival first would move
    // departure up by one, and its constant would then point at another container.
    containers.erase(kDepartureRow);
    containers.erase(kArrivalRow);
    setForm(form);
    auto& screen = open();
    // The whole form is compared as JSON, so a fix or a failure message written into a field of
    // any type would show up.
    const Json before = screen.form()->containersToDictionarys();
    screen.startLocationService();
    settleFor(0.2);
    deviceFinds(kShop);
    deviceFails();
    EXPECT_EQ(screen.form()->containersToDictionarys(), before);
}

TEST_F(FormScreenTests, AReloadKeepsTheTextBeingTyped)
{
    auto& screen = open();
    auto* cell = cellOf<LumoTaskConclusionCell>(kNameRow);
    ASSERT_TRUE(cell);
    // Editing is not ended after this, so the field still has the focus when the fix arrives.
    ASSERT_TRUE(kit::testing::typeInto(*cell->textField()->textField(), "（新）"));
    // A fix for a screen without a button reloads the whole table while the field has the focus.
    screen.startLocationService();
    settleFor(0.2);
    deviceFinds(kShop);
    EXPECT_EQ(field(kArrivalRow).defaultValue.str(), kShopName);
    // The typed text is already in the form although nothing has ended the editing. The rebuilt
    // row can therefore show it again instead of the text that was loaded.
    EXPECT_EQ(field(kNameRow).defaultValue.str(), "人民广场店（新）");
    // The cell is looked up again because the reload may have replaced it; the earlier pointer
    // must not be used from here on.
    auto* rebuilt = cellOf<LumoTaskConclusionCell>(kNameRow);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->textField()->textField()->text(), "人民广场店（新）");
}

TEST_F(FormScreenTests, ATimedOutFormIsReadOnlyWithoutTheSubmitBar)
{
    auto form = everyFieldForm();
    // The end lies one millisecond before the tests' fixed present, the smallest step that makes
    // the form timed out.
    form["result"]["endTime"] = tasktest::kNowMs - 1;
    setForm(form);
    auto& screen = open();
    // A missing bar, a hidden one and one that is out of sight are equally acceptable; what counts
    // is that the user cannot submit.
    EXPECT_TRUE(!screen.submitView() || screen.submitView()->isHidden() || !kit::testing::isVisible(*screen.submitView()));
    EXPECT_EQ(table().frame().size.height, kit::Screen::main().size().height - 64);
    ASSERT_TRUE(kit::testing::tap(*cellOf<LumoMixTaskChangeTypeCell>(kRatingRow)));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), screen_);
    auto* location = cellOf<LumoMixTaskLocationCell>(kArrivalRow);
    ASSERT_TRUE(location);
    // The result of the tap is ignored, since a read-only row may or may not take the touch. The
    // proof is the empty locationPath below.
    kit::testing::tap(*location->locationButton());
    settleFor(0.2);
    EXPECT_FALSE(screen.locationPath());
    auto* photosCell = cellOf<LumoTaskMediaTypeCell>(kShopPhotosRow);
    ASSERT_TRUE(photosCell);
    EXPECT_TRUE(photosCell->isCompleted());
    // The add button may be absent or merely invisible. The null check comes first, so the pointer
    // is not followed when there is no button.
    EXPECT_FALSE(photosCell->mediaView()->addImageButton() && kit::testing::isVisible(*photosCell->mediaView()->addImageButton()));
    auto* text = cellOf<LumoTaskConclusionCell>(kNameRow);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly() || text->isCompleted());
}

TEST_F(FormScreenTests, AFormAsAPicture)
{
    LumoBundleImage::takeMissingNames();
    auto form = everyFieldForm();
    // Gives the arrival row an address, so that the picture shows a filled location row beside the
    // empty departure row.
    form["result"]["containers"][kArrivalRow]["field"]["defaultValue"] = "上海市黄浦区人民大道 100 号";
    setForm(form);
    open();
    settleFor(1);
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "form-task.png"));
}

} // namespace
} // namespace formscreentest
