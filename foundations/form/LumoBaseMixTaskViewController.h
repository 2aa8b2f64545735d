#pragma once

// The base of the screens on which a task or report form is filled in (the form screen, the
// feedback task screen and the workbench's report screens). It shows nothing of its own: it
// gives them a table over a hidden submit bar, keyboard handling that keeps the edited row in
// view, the photo row's add button (camera, or an action sheet with camera and album), the
// full-screen view of a thumbnail, parallel photo uploads and a small place-name hook. What to
// load, how to show it and what to submit are the subclasses' business.
//
// A subclass calls the base's viewDidLoad first, then sets its modes and picker handlers; its
// queryDataSourceIsLoadMore calls the base first (the indicator) and then starts its request,
// handing the request's transfer to keepTransfer so it ends with the screen. A subclass that
// removes photos or limits their number overrides the photo operations and calls the base last.
//
// What it guarantees:
// - Every request the screen started (loads, uploads, submissions kept with keepTransfer) is
//   cancelled when the screen goes; no callback of it runs afterwards.
// - The submit bar stays hidden until a subclass shows it; hidden(true) removes it for good.
// - Main thread only, but for queryDataSourceIsLoadMore of the first load (the list base's
//   queue) and uploadFileToFiles, which may be called from an upload queue's worker; both only
//   start requests there.
#include "foundations/activity/LumoFlowScreen.h"
#include "foundations/form/LumoSubmitTaskView.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "media/sharing/LumoMediaObject.h"

#include "platform/devices/location/Geocoder.h"
#include "platform/devices/location/LocationManager.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Json.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/lists/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One photo of a photo row: the address of a photo the service already stores, or an image
// picked on the device and not uploaded yet.
using LumoTaskImage = std::variant<std::string, graphics::Image>;
// The photos of one photo row, in display order.
using LumoTaskImages = std::vector<LumoTaskImage>;

class LumoBaseMixTaskViewController : public RefreshTableViewController,
                                      public LumoSubmitTaskViewDelegate,
                                      public LumoTaskMediaTypeCellDelegate,
                                      public kit::GestureRecognizerDelegate,
                                      public devices::LocationManagerDelegate,
                                      public LumoFlowScreen {
    LUMO_OBJECT_WITH_BASE(LumoBaseMixTaskViewController, "LumoBaseMixTaskViewController", RefreshTableViewController)
public:
    // The most photos a photo row holds.
    static constexpr std::size_t kMaxImages = 10;
    // The band above every section but the first.
    static constexpr double kSectionGap = 10;
    static constexpr graphics::Color kSectionGapColor = graphics::Color::rgb(239, 239, 239);
    // Action sheet of the add-photo button.
    static constexpr const char* kCameraTitle = "拍照";
    static constexpr const char* kAlbumTitle = "相册";
    static constexpr const char* kCancelTitle = "取消";

    using Transfer = LumoNetworkRequest::Transfer;
    using SubmitSuccess = std::function<void(LumoBaseMixTaskViewController& screen)>;
    using DidChooseImages = std::function<void(const std::vector<graphics::Image>& images)>;
    using UploadSuccess = std::function<void(const foundation::Json& answer)>;
    using UploadFailure = std::function<void(const net::Error& error)>;

    LumoBaseMixTaskViewController();
    ~LumoBaseMixTaskViewController() override;

    // --- State ----------------------------------------------------------------------------------

    // The screen's photos, one list per field row (the form screen keeps one for every row, at
    // the row's number); the feedback task screen keeps its single photo list as the only entry.
    // Made empty in viewDidLoad.
    std::vector<LumoTaskImages> imageCaches;
    // Called by a subclass with the screen after a successful submission; set by the opener.
    SubmitSuccess submitSuccess;
    // Opened by class name: a submission calls the hand-over's callback.
    void takeFlow(const LumoFlowHandOver& handOver) override;
    // The album picker's selection; set by subclasses.
    DidChooseImages didChooseImages;
    // YES: the add-photo button opens the camera at once, without the action sheet.
    bool isFeedbackTask = false;
    // A location manager a subclass may make with the screen as its delegate; the base never
    // makes one.
    std::shared_ptr<devices::LocationManager> lcationManager;

    // The field row the user works in (typing, picking photos); kept until another replaces it.
    const std::optional<kit::IndexPath>& indexPath() const { return indexPath_; }
    void setIndexPath(std::optional<kit::IndexPath> indexPath) { indexPath_ = indexPath; }
    // The place the location hook found (a province or state); empty until then.
    const std::string& address() const { return address_; }
    // The submit bar; null after hidden(true).
    const std::shared_ptr<LumoSubmitTaskView>& submitView() const { return submitView_; }
    // The keyboard's end-frame height at its last show or hide.
    double keyBoardHeight() const { return keyBoardHeight_; }

    // --- Photos -----------------------------------------------------------------------------

    // Two photos are the same when both are the same address, or the same image object.
    static bool isSameImage(const LumoTaskImage& image, const LumoMediaObject& item);
    static bool isSameImage(const LumoTaskImage& a, const LumoTaskImage& b);
    // What a photo cell shows for a list: the same entries as media items.
    static std::vector<LumoMediaObject> mediaObjectsOf(const LumoTaskImages& images);
    // The entries of a list that are new images, in order.
    static std::vector<graphics::Image> newImagesOf(const LumoTaskImages& images);

    // --- Life cycle and table ---------------------------------------------------------------

    void viewDidLoad() override;
    // Starts the centred indicator unless it spins already; requests nothing.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // The keyboard's tap leaves touches on text inputs to them, so a tap there focuses the input
    // (as the phone's own text inputs win over a tap recogniser). Subclasses that keep more
    // touches from it call this first.
    bool gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch) override;

    // --- Operations subclasses override or call -----------------------------------------------

    // YES removes the submit bar for good and gives the table the screen height - 64; NO does
    // nothing.
    virtual void hidden(bool hide);
    // Ends editing in the whole view: the keyboard goes.
    void inputEndEditing();
    // The tap recogniser's action.
    void keyboardHide(kit::GestureRecognizer& recognizer);
    // Keyboard notifications: resize the screen's tables to the room the keyboard leaves.
    virtual void keyboardWillShow(const foundation::Notification& notification);
    virtual void keyboardWillHide(const foundation::Notification& notification);
    // Scrolls the row to the bottom of the visible area, animated.
    void scrollToRowAtIndexPath(const kit::IndexPath& indexPath);

    // The submit bar's button; the base does nothing.
    void didSelectSubmitButton() override {}
    // The photo cell's add button: the camera (feedback mode) or the action sheet.
    void selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell) override;
    // A thumbnail's delete mark: reloads the cell's row. Subclasses remove the photo first.
    void cancelImageForTaskImageView(LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell& cell) override;
    // A thumbnail's picture: shown full screen over the window.
    void selectImageForTaskImageView(LumoMixTaskShowImageView& imageView) override;
    // Opens the camera for the cell, whatever the type; the picture comes to the finish handler
    // a subclass set (UIViewControllerDevice::setDidFinishPickingMediaWithInfo).
    void openSystemDeviceByType(unsigned deviceType, LumoTaskMediaTypeCell& cell);
    // Opens the album picker, the row already holding `selectedNumber` photos; its selection
    // goes to didChooseImages.
    void openCustomSystemResourcesByNewSelectedNumber(long selectedNumber);

    // One upload per image, all started at once. `success` gets each answer (a deep copy) in the
    // order they arrive, `failure` each error; the caller counts. The transfers, in image order,
    // are kept by the screen and returned so a caller may drop a round it gave up.
    std::vector<Transfer> uploadFileToFiles(
        const std::vector<graphics::Image>& files, UploadSuccess success, UploadFailure failure);

    // --- Location hook ------------------------------------------------------------------------

    // Names the first location by its province (when the screen has no address yet) and stops
    // the manager.
    void didUpdateLocations(
        devices::LocationManager& manager, const std::vector<devices::Location>& locations) override;
    void didFailWithError(devices::LocationManager& manager, const devices::Error& error) override;

protected:
    // Keeps a request so it is cancelled when the screen goes. Any thread.
    void keepTransfer(Transfer transfer);
    // Cancels every kept request.
    void cancelTransfers();
    // Sets the address; a new non-empty one reloads the table.
    void setAddress(const std::string& address);
    // The address changed to `address`; reloads the table when it is not empty.
    virtual void observeAddressChange(const std::string& address);

private:
    std::shared_ptr<LumoBaseMixTaskViewController> self();
    // Every table among the view's direct subviews gets the height.
    void setTablesHeight(double height);
    void addKeyboardObservers();

    std::optional<kit::IndexPath> indexPath_;
    std::string address_;
    std::shared_ptr<LumoSubmitTaskView> submitView_;
    double keyBoardHeight_ = 0;
    devices::Geocoder geocoder_;
    std::vector<foundation::NotificationCenter::Token> keyboardTokens_;
    LumoTransferKeeper transfers_;
};
