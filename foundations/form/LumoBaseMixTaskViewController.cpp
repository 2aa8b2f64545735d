/*
 * Runs the common part of a form screen: a table of field rows above a submit bar, the keyboard's
 * effect on the table height, and the photo, upload and location steps. viewDidLoad builds the
 * bar, the tap that ends editing and the keyboard observers. A photo tap leads to the camera or
 * the album, whose pictures reach didChooseImages, and uploads are kept in transfers_ so they can
 * be cancelled together. Callbacks that may outlive the screen hold it weakly and do nothing once
 * it is gone.
 */
#include "foundations/form/LumoBaseMixTaskViewController.h"

#include "ui/alerts/UIActionSheetSignals.h"
#include "ui/views/NSObjectGestureRecognizer.h"
#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIViewFrame.h"

#include "media/pickers/OrvCustomPhotoViewController.h"
#include "media/pickers/UIViewControllerDevice.h"

#include "api/LumoCirclesRequestManager.h"

#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringJson.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Touch.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

namespace {

double lumoMixTaskScreenHeight() { return kit::Screen::main().size().height; }

} // namespace

LumoBaseMixTaskViewController::LumoBaseMixTaskViewController() = default;

// The notification centre keeps the observer blocks until their tokens are removed, and uploads
// still running are cancelled with the screen.
LumoBaseMixTaskViewController::~LumoBaseMixTaskViewController()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto token : keyboardTokens_)
        center.removeObserver(token);
    cancelTransfers();
}

// Replaces the earlier submitSuccess; a hand-over without `submitted` clears it, so no old
// callback stays behind.
void LumoBaseMixTaskViewController::takeFlow(const LumoFlowHandOver& handOver)
{
    if (!handOver.submitted) {
        submitSuccess = nullptr;
        return;
    }
    submitSuccess = [submitted = handOver.submitted](LumoBaseMixTaskViewController& screen) { submitted(screen); };
}

// Needs a screen already owned by a shared_ptr: in the constructor shared_from_this would throw,
// which is why delegates and observers are set up in viewDidLoad.
std::shared_ptr<LumoBaseMixTaskViewController> LumoBaseMixTaskViewController::self()
{
    return std::static_pointer_cast<LumoBaseMixTaskViewController>(shared_from_this());
}

// --- Photos ---------------------------------------------------------------------------------

bool LumoBaseMixTaskViewController::isSameImage(const LumoTaskImage& image, const LumoMediaObject& item)
{
    // Addresses match by their text, and an address never matches a picture.
    if (const auto* address = std::get_if<std::string>(&image)) {
        const auto* other = std::get_if<std::string>(&item);
        return other && *other == *address;
    }
    const auto* picture = std::get_if<graphics::Image>(&image);
    const auto* other = std::get_if<graphics::Image>(&item);
    // Pictures match by shared implementation, not by pixels: a copy of the same Image matches,
    // one decoded again from the same file does not. A null picture matches nothing, not even
    // another null one.
    return picture && other && !picture->isNull() && picture->impl() == other->impl();
}

bool LumoBaseMixTaskViewController::isSameImage(const LumoTaskImage& a, const LumoTaskImage& b)
{
    // Wraps b as a media object so that both overloads follow one rule.
    return std::visit([&a](const auto& item) { return isSameImage(a, LumoMediaObject(item)); }, b);
}

// Keeps order and count, so an index into the result is also an index into `images`.
std::vector<LumoMediaObject> LumoBaseMixTaskViewController::mediaObjectsOf(const LumoTaskImages& images)
{
    std::vector<LumoMediaObject> items;
    items.reserve(images.size());
    for (const auto& image : images)
        std::visit([&items](const auto& item) { items.emplace_back(item); }, image);
    return items;
}

// Addresses are skipped, so positions can shift: {address, P, Q} gives {P, Q}, and index 0 of the
// result is index 1 of the source.
std::vector<graphics::Image> LumoBaseMixTaskViewController::newImagesOf(const LumoTaskImages& images)
{
    std::vector<graphics::Image> found;
    for (const auto& image : images)
        if (const auto* picture = std::get_if<graphics::Image>(&image))
            found.push_back(*picture);
    return found;
}

// --- Life cycle and table -------------------------------------------------------------------

void LumoBaseMixTaskViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    imageCaches.clear();
    imageCaches.reserve(kMaxImages);
    view()->setBackgroundColor(graphics::Color::white());

    const auto& table = tableView();
    table->setTableFooterView(std::make_shared<kit::View>(kit::Rect{}));

    const double tableWidth = UIViewFrame::width(*table);
    const double tableHeight = UIViewFrame::height(*table);
    // The bar takes the last kHeight points of the table's old area and the table is then cut to
    // end where the bar starts. Both heights come from the size measured before the cut. The bar
    // starts hidden, but its room is kept.
    submitView_ = LumoSubmitTaskView::initWithFrame(
        {0, tableHeight - LumoSubmitTaskView::kHeight, tableWidth, LumoSubmitTaskView::kHeight});
    submitView_->setDelegate(self());
    submitView_->setHidden(true);
    view()->addSubview(submitView_);
    table->setFrame({0, 0, tableWidth, tableHeight - LumoSubmitTaskView::kHeight});
    selectStyleNone(true);

    auto tap = NSObjectGestureRecognizer::addTapGestureRecognizerWithAction(
        &LumoBaseMixTaskViewController::keyboardHide, self(), 1, 1);
    // Without the delegate gestureRecognizerShouldReceiveTouch would not be asked, and a tap
    // inside a text field would end its editing.
    tap->setDelegate(self());
    tap->setCancelsTouchesInView(true);
    view()->addGestureRecognizer(tap);

    // The picker dismisses itself on cancel.
    UIViewControllerDevice::setImagePickerControllerDidCancel(*this, [](kit::ImagePickerController&) {});
    addKeyboardObservers();
}

void LumoBaseMixTaskViewController::addKeyboardObservers()
{
    // A strong reference in these blocks would keep the screen alive, and the destructor that
    // removes them would never run.
    std::weak_ptr<LumoBaseMixTaskViewController> weak = self();
    auto& center = foundation::NotificationCenter::defaultCenter();
    keyboardTokens_.push_back(center.addObserver(
        kit::Keyboard::WillShowNotification, [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillShow(notification);
        }));
    keyboardTokens_.push_back(center.addObserver(
        kit::Keyboard::WillHideNotification, [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillHide(notification);
        }));
}

void LumoBaseMixTaskViewController::queryDataSourceIsLoadMore(bool)
{
    // Off the main thread no strong reference is made here: the screen must not end there.
    auto start = [weak = weak_from_this()] {
        // Held until the block ends, as the raw pointer below is valid only while `alive` is.
        const auto alive = weak.lock();
        if (!alive)
            return;
        auto* screen = static_cast<LumoBaseMixTaskViewController*>(alive.get());
        const auto& indicator = screen->activityIndicatorView();
        // A load that begins while the indicator already turns leaves it alone.
        if (indicator && !indicator->isAnimating())
            indicator->startAnimating();
    };
    // The first load asks from the list base's queue; the indicator is a view.
    if (foundation::RunLoop::isMainThread())
        start();
    else
        foundation::DispatchQueue::main().async(std::move(start));
}

std::shared_ptr<kit::View> LumoBaseMixTaskViewController::viewForHeader(kit::TableView&, long section)
{
    // The first section has no band and height 0, so gaps appear only between sections: three
    // sections show two.
    if (section == 0)
        return nullptr;
    auto band = std::make_shared<kit::View>(kit::Rect{});
    band->setBackgroundColor(kSectionGapColor);
    return band;
}

std::optional<double> LumoBaseMixTaskViewController::heightForHeader(kit::TableView&, long section)
{
    return section == 0 ? 0 : kSectionGap;
}

bool LumoBaseMixTaskViewController::gestureRecognizerShouldReceiveTouch(
    kit::GestureRecognizer&, const kit::Touch& touch)
{
    // A touch can land on a view inside the text control, so the whole chain of superviews is
    // searched. Refusing the touch leaves it to the control and keeps the keyboard up.
    for (const kit::View* view = touch.view(); view; view = view->superview())
        if (dynamic_cast<const kit::TextView*>(view) || dynamic_cast<const kit::TextField*>(view))
            return false;
    return true;
}

void LumoBaseMixTaskViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
}

// --- Bar and keyboard -----------------------------------------------------------------------

void LumoBaseMixTaskViewController::hidden(bool hide)
{
    // hidden(false) does nothing: a bar taken away by hidden(true) is not brought back here.
    if (!hide)
        return;
    // The pointer is reset as well, so a second call only sets the height again. Code that uses
    // submitView_ must allow for null.
    if (submitView_) {
        submitView_->removeFromSuperview();
        submitView_.reset();
    }
    // The table gets the bar's room too: only kBarsHeight comes off the screen height.
    if (const auto& table = tableView())
        UIViewFrame::setHeight(*table, lumoMixTaskScreenHeight() - kBarsHeight);
}

void LumoBaseMixTaskViewController::inputEndEditing()
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void LumoBaseMixTaskViewController::keyboardHide(kit::GestureRecognizer&) { inputEndEditing(); }

void LumoBaseMixTaskViewController::setTablesHeight(double height)
{
    // Looks at direct subviews only; a table nested deeper keeps its height.
    for (const auto& subview : view()->subviews())
        if (auto* table = dynamic_cast<kit::TableView*>(subview.get()))
            UIViewFrame::setHeight(*table, height);
}

void LumoBaseMixTaskViewController::keyboardWillShow(const foundation::Notification& notification)
{
    if (!isViewLoaded())
        return;
    const auto info = kit::Keyboard::Info::from(notification);
    // The frame is converted into the view's coordinates before its height is taken.
    keyBoardHeight_ = view()->convertRectFrom(info.frameEnd, nullptr).size.height;
    // On a screen 667 high with a keyboard of 216 the table gets 451 less kBarsHeight. The submit
    // bar is not subtracted, as the keyboard rises over the bottom of the screen.
    setTablesHeight(lumoMixTaskScreenHeight() - keyBoardHeight_ - kBarsHeight);
}

void LumoBaseMixTaskViewController::keyboardWillHide(const foundation::Notification& notification)
{
    if (!isViewLoaded())
        return;
    const auto info = kit::Keyboard::Info::from(notification);
    // Takes the height of the keyboard's end frame, so do not read keyBoardHeight_ as zero while
    // the keyboard is away.
    keyBoardHeight_ = view()->convertRectFrom(info.frameEnd, nullptr).size.height;
    // Room for the bar, also when it was removed: such screens restore their height themselves.
    setTablesHeight(lumoMixTaskScreenHeight() - kBarsHeight - LumoSubmitTaskView::kHeight);
}

void LumoBaseMixTaskViewController::scrollToRowAtIndexPath(const kit::IndexPath& indexPath)
{
    if (const auto& table = tableView())
        table->scrollToRow(indexPath, kit::TableViewScrollPosition::Bottom, true);
}

// --- Photo row ------------------------------------------------------------------------------

void LumoBaseMixTaskViewController::selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell)
{
    // Ends editing first, so the keyboard is not left up under the sheet or the camera.
    inputEndEditing();
    // Feedback tasks take photos with the camera only and never see the sheet.
    if (isFeedbackTask) {
        openSystemDeviceByType(UIViewControllerDevice::Camera, cell);
        return;
    }
    std::weak_ptr<LumoBaseMixTaskViewController> weak = self();
    std::weak_ptr<LumoTaskMediaTypeCell> weakCell
        = std::static_pointer_cast<LumoTaskMediaTypeCell>(cell.shared_from_this());
    UIActionSheetSignals::showSheetNextBlock(
        [weak, weakCell](long index) {
            // The user may answer long after the sheet appeared, so screen and cell are both
            // looked up again. Any index other than 0 and 1, such as a cancel, does nothing.
            auto screen = weak.lock();
            if (!screen)
                return;
            if (index == 0) {
                if (auto alive = weakCell.lock())
                    screen->openSystemDeviceByType(UIViewControllerDevice::Camera, *alive);
            } else if (index == 1) {
                // The album counts the photos of the row the subclass named before calling here.
                const auto& row = screen->indexPath();
                const auto& caches = screen->imageCaches;
                // The row must be set, not negative and within imageCaches, else the count is 0.
                // With three photos held at row 2 the album opens with 3 already counted.
                const long held = row && row->row >= 0 && std::size_t(row->row) < caches.size()
                    ? long(caches[std::size_t(row->row)].size())
                    : 0;
                screen->openCustomSystemResourcesByNewSelectedNumber(held);
            }
        },
        view().get(), std::string(), nullptr, LumoLocalizedString::localized(kCancelTitle),
        LumoLocalizedString::localized(kCameraTitle), {LumoLocalizedString::localized(kAlbumTitle)});
}

// The device argument is ignored: the camera is opened whatever the caller passes.
void LumoBaseMixTaskViewController::openSystemDeviceByType(unsigned, LumoTaskMediaTypeCell& cell)
{
    std::weak_ptr<LumoBaseMixTaskViewController> weak = self();
    std::weak_ptr<LumoTaskMediaTypeCell> weakCell
        = std::static_pointer_cast<LumoTaskMediaTypeCell>(cell.shared_from_this());
    UIViewControllerDevice::openSystemResourcesForDeviceType(self(), UIViewControllerDevice::Camera, [weak, weakCell] {
        auto screen = weak.lock();
        auto alive = weakCell.lock();
        if (!screen || !alive || !screen->tableView())
            return;
        // The row is looked up when the callback runs, so rows moved in the meantime still give
        // the cell's present place. A cell no longer in the table leaves indexPath unchanged.
        if (auto row = screen->tableView()->indexPathForCell(*alive))
            screen->setIndexPath(*row);
    });
}

void LumoBaseMixTaskViewController::openCustomSystemResourcesByNewSelectedNumber(long selectedNumber)
{
    std::weak_ptr<LumoBaseMixTaskViewController> weak = self();
    OrvCustomPhotoViewController::signal_openAssetPhotoResourcesLibraryWithAssetType(
        0, selectedNumber,
        [weak](const std::shared_ptr<kit::NavigationController>& navigation) {
            if (auto screen = weak.lock())
                screen->presentViewController(navigation, true);
        },
        [weak](const OrvCustomPhotoViewController::Images& images) {
            auto screen = weak.lock();
            // didChooseImages is read only when the pictures arrive, so a handler set or replaced
            // after the album opened is the one called.
            if (screen && screen->didChooseImages)
                screen->didChooseImages(images);
        });
}

// Only redraws the cell's row: imageCaches is not changed here, so the photo must already be gone
// from the data when the row is rebuilt.
void LumoBaseMixTaskViewController::cancelImageForTaskImageView(LumoMixTaskShowImageView&, LumoTaskMediaTypeCell& cell)
{
    const auto& table = tableView();
    if (!table)
        return;
    if (auto row = table->indexPathForCell(cell))
        table->reloadRows({*row}, kit::TableViewRowAnimation::None);
}

void LumoBaseMixTaskViewController::selectImageForTaskImageView(LumoMixTaskShowImageView& imageView)
{
    if (const auto& content = imageView.contentImageView())
        UIImageViewClickAction::showImageInWindow(*content);
}

// Starts one transfer per file without waiting for the one before. The callbacks run once per
// file, not once for the batch: three files can give two successes and one failure. The returned
// transfers are in the order of `files`, but answers may come in another order.
std::vector<LumoBaseMixTaskViewController::Transfer> LumoBaseMixTaskViewController::uploadFileToFiles(
    const std::vector<graphics::Image>& files, UploadSuccess success, UploadFailure failure)
{
    std::vector<Transfer> started;
    started.reserve(files.size());
    for (const auto& file : files) {
        auto transfer = LumoCirclesRequestManager::UploadFileWithFile(
            file,
            [success](const foundation::Json& answer) {
                // An answer that does not resolve to a JSON object still counts as a success and
                // arrives as null, so the callback must check what it gets.
                if (success)
                    success(NSStringJson::resolveToJsonObject(answer).value_or(foundation::Json()));
            },
            [failure](const net::Error& error, bool) {
                if (failure)
                    failure(error);
            });
        // Keeps a copy for cancelTransfers before the local one is moved into the result; the
        // other order would keep an emptied transfer.
        keepTransfer(transfer);
        started.push_back(std::move(transfer));
    }
    return started;
}

// --- Requests -------------------------------------------------------------------------------

void LumoBaseMixTaskViewController::keepTransfer(Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoBaseMixTaskViewController::cancelTransfers()
{
    transfers_.cancelAll();
}

// --- Location hook --------------------------------------------------------------------------

void LumoBaseMixTaskViewController::didUpdateLocations(
    devices::LocationManager& manager, const std::vector<devices::Location>& locations)
{
    if (!locations.empty()) {
        std::weak_ptr<LumoBaseMixTaskViewController> weak = self();
        geocoder_.reverseGeocodeLocation(
            locations.front(), [weak](const std::vector<devices::Placemark>& placemarks, const devices::Error&) {
                auto screen = weak.lock();
                // The first name found stays: an address that is already set, also one set while
                // the lookup ran, is not overwritten.
                if (!screen || placemarks.empty() || !screen->address().empty())
                    return;
                screen->setAddress(placemarks.front().administrativeArea);
            });
    }
    // Stops after the first update, even an empty one, so each start of the manager serves one
    // lookup at most.
    manager.stopUpdatingLocation();
}

// A failure leaves the address as it was and does not stop the manager.
void LumoBaseMixTaskViewController::didFailWithError(devices::LocationManager&, const devices::Error&) {}

void LumoBaseMixTaskViewController::setAddress(const std::string& address)
{
    // Stored before the hook runs, so rows rebuilt by the reload already read the new address.
    address_ = address;
    observeAddressChange(address_);
}

void LumoBaseMixTaskViewController::observeAddressChange(const std::string& address)
{
    // Clearing the address does not reload, so rows on screen keep their old text until something
    // else rebuilds them.
    if (!address.empty() && tableView())
        tableView()->reloadData();
}
