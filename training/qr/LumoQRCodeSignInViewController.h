#pragma once

// The base of the training classes' two QR scanners: the camera picture with a square scan
// window, a moving scanning line and a hint, reading QR codes and bar codes inside the window,
// the phone's position kept up to date while it is open, and the recognition of each decoded
// text, which it hands to the hooks the scanners set. It is never shown by itself.
//
// What it guarantees:
// - The camera part is built once, on the first appearance, and only when the camera counts as
//   usable; when the input cannot be made, the no-camera message shows and the session is not
//   built (no session ever runs without an input).
// - A code read stops the session before the recognition runs; nothing but a scanner restarts it.
// - Web pages open only for http and https addresses; a code that is neither a URL nor JSON,
//   or JSON that maps to nothing, gets the error alert with the default message.
// - The touch blocker on the key window lives only between addActivityIndicatorViewWithRect and
//   removeActivityIndicatorViewWithParentView, or until the screen goes.
// Main thread only.
#include "training/qr/LumoQRCodeSignInJSONModel.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/devices/capture/CaptureDevice.h"
#include "platform/devices/capture/CaptureMetadataOutput.h"
#include "platform/devices/capture/CaptureSession.h"
#include "platform/devices/capture/CaptureVideoPreviewView.h"
#include "platform/devices/location/LocationManager.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/AlertController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoQRCodeSignInViewController : public kit::ViewController,
                                       public foundation::Object,
                                       public devices::CaptureMetadataOutputObjectsDelegate,
                                       public devices::LocationManagerDelegate,
                                       public kit::AlertDelegate,
                                       public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoQRCodeSignInViewController)
public:
    static constexpr int kDimmingTag = 88774;
    static constexpr int kSpinnerTag = 8888;
    static constexpr int kLoadingTag = 8989;
    static constexpr int kTouchBlockerTag = 9000;
    static constexpr double kBoxLeft = 60;
    static constexpr double kBoxTop = 140;
    static constexpr double kHintGap = 60;
    static constexpr double kHintFontSize = 13;
    static constexpr double kHintInset = 30;
    static constexpr double kLoadingHeight = 35;
    static constexpr double kDimmingAlpha = 0.5;
    static constexpr double kNoCameraSeconds = 3;
    static constexpr const char* kTitle = "扫描签到";
    static constexpr const char* kHint = "扫描二维码进行班级签到";
    static constexpr const char* kNoCameraMessage = "您的设备不支持或者无权限打开摄像头";
    static constexpr const char* kErrorTitle = "签到提示";
    static constexpr const char* kRetryTitle = "重新签到";
    static constexpr const char* kHomeTitle = "返回首页";
    static constexpr const char* kDefaultMessage = "签到失败，请确认二维码是否为本次签到使用的二维码";
    static constexpr const char* kWindowImageName = "class_scanning_bg";
    static constexpr const char* kLineImageName = "scanning_line";
    // QR code types of the object types.
    static constexpr unsigned long kQRCodeTypeNone = 0;
    static constexpr unsigned long kQRCodeTypeClassSignIn = 1;
    static constexpr unsigned long kQRCodeTypeJoinClass = 2;

    // What a scanned text is, by the recognition's rules, tried in this order: a text beginning
    // with "http" holding "lumo=" (the value read from the leading digits after the last
    // "lumo="; 1 the new rule, 2 a web page, others nothing), else holding "classId=" (the old
    // rule with the class id read the same way, as decimal text), else any other web page; a
    // text beginning with "{" is a JSON payload; anything else is refused.
    struct Recognition {
        enum class Kind { Refused, Ignored, NewRule, QRCodeWebPage, OldRuleHttp, WebPage, Json };
        Kind kind = Kind::Refused;
        std::string text;
        // OldRuleHttp: the class id as decimal text.
        std::string classId;
        // Json: the payload (null when the text maps to nothing: Refused then).
        std::shared_ptr<LumoQRCodeSignInJSONModel> payload;
    };
    static Recognition recognizeQRCodeString(const std::string& text);
    // The integer read from the leading decimal digits of the text (0 without any; saturated).
    static long long leadingInteger(std::string_view text);

    LumoQRCodeSignInViewController();
    ~LumoQRCodeSignInViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // --- State -----------------------------------------------------------------------------------
    const std::shared_ptr<devices::CaptureSession>& session() const { return session_; }
    const std::shared_ptr<devices::CaptureDevice>& device() const { return device_; }
    const std::shared_ptr<devices::CaptureDeviceInput>& input() const { return input_; }
    const std::shared_ptr<devices::CaptureMetadataOutput>& output() const { return output_; }
    const std::shared_ptr<devices::CaptureVideoPreviewView>& previewLayer() const { return previewLayer_; }
    const std::shared_ptr<kit::ImageView>& scanLayer() const { return scanLayer_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    bool isCreateQRCodeCamera() const { return isCreateQRCodeCamera_; }
    const std::shared_ptr<devices::LocationManager>& locationManager() const { return locationManager_; }
    const std::string& descriptive() const { return descriptive_; }
    void setDescriptive(std::string descriptive);
    bool isLocation() const { return isLocation_; }
    // Setting true starts tracking.
    void setIsLocation(bool isLocation);
    const std::optional<devices::Location>& location() const { return location_; }
    long locationErrorType() const { return locationErrorType_; }
    const std::string& qrCodeString() const { return qrCodeString_; }
    // Stores the text; while the screen observes it, the recognition runs at once.
    void setQrCodeString(std::string text);
    const kit::Rect& boxRect() const { return boxRect_; }
    const std::shared_ptr<kit::View>& boxView() const { return boxView_; }
    std::shared_ptr<LumoQRCodeSignInJSONModel> qrJSONModel;

    // The recognition hooks; an unset hook does nothing.
    std::function<void(const std::string& urlString)> newRuleRequest;
    std::function<void(const std::shared_ptr<LumoQRCodeSignInJSONModel>& payload)> oldRuleJsonFormat;
    std::function<void(const std::string& urlString, const std::string& classId, unsigned long qrCodeType)>
        oldRuleHttpFormat;

    // --- Operations ------------------------------------------------------------------------------
    void addLocation();
    void starUpdatingLocation();
    void stopUpdatingLocation();
    void starScanningAnimation();
    void stopScanningAnimation();
    void startRunning();
    void stopRunning();

    // Building steps.
    void addQRCodeUIWithRect(const kit::Rect& rect);
    void statScanningAnimationTimerWithCropRect(const kit::Rect& cropRect);
    std::shared_ptr<kit::View> createBoxViewWithFrame(const kit::Rect& frame, graphics::Color borderColor, double borderWidth);
    std::shared_ptr<kit::ImageView> createScanLayerWithFrame(const kit::Rect& frame, std::string_view imageName);
    std::shared_ptr<kit::Label> createContentLabelWithText(std::string_view text);
    void adjustPosition();
    // The camera's permission is not refused and the phone has one.
    static bool isCamera();
    void addQRCodeCameraInterfaceWithBoxViewRect(const kit::Rect& rect);
    std::shared_ptr<devices::CaptureDevice> createDevice();
    std::shared_ptr<devices::CaptureDeviceInput> createDeviceInputWithDevice(
        const std::shared_ptr<devices::CaptureDevice>& device, devices::Error* error);
    std::shared_ptr<devices::CaptureMetadataOutput> createMetadataOutputWithRectOfInterest(const kit::Rect& rect);
    std::shared_ptr<devices::CaptureSession> createAVCaptureSessionWithInput(
        const std::shared_ptr<devices::CaptureDeviceInput>& input,
        const std::shared_ptr<devices::CaptureMetadataOutput>& output);
    std::shared_ptr<devices::CaptureVideoPreviewView> createVideoPreviewLayerWithSession(
        const std::shared_ptr<devices::CaptureSession>& session, kit::View& parent);
    // The window in the output's coordinates against the view's frame.
    kit::Rect getScanLayerRect(const kit::Rect& rect, const kit::Rect& readerViewBounds) const;

    // Observation of qrCodeString.
    void addObserver() { observesQRCodeString_ = true; }
    void removeKVO() { observesQRCodeString_ = false; }
    // The recognition of a new text (see recognizeQRCodeString).
    virtual void observeQRCodeString(const std::string& newValue, const std::string& oldValue);

    void addNavigationItemWithIsRight(bool isRight, const std::vector<long>& itemTypes);
    static void showActivityIndicatorViewInParentView(kit::View* parent);
    static void stopACtivityIndicatorViewInParentView(kit::View* parent);
    static void addActivityIndicatorViewWithRect(const kit::Rect& rect, kit::View* parent);
    static void removeActivityIndicatorViewWithParentView(kit::View* parent);
    // Takes the touch blocker off the key window (the requests' answers do it first).
    static void removeTouchBlocker();
    // The error alert; nothing for an empty message.
    void showErrorWithMessage(const std::string& message);
    static unsigned long getQRCodeTypeForObjectType(std::string_view objectType);

    // Delegates.
    void captureOutputDidOutputMetadataObjects(
        devices::CaptureMetadataOutput& output, const std::vector<devices::MetadataObject>& objects) override;
    void didUpdateLocations(devices::LocationManager& manager, const std::vector<devices::Location>& locations) override;
    void didFailWithError(devices::LocationManager& manager, const devices::Error& error) override;
    void alertClickedButton(kit::AlertController& alert, long index) override;
    // The scanners answer the error alert here.
    virtual void alertViewClickedButtonAtIndex(long /*index*/) {}

protected:
    // Builds the error alert with the screen as delegate and shows it.
    void presentErrorAlert(const std::string& message);
    // Pushes onto the screen's navigation stack.
    void push(const std::shared_ptr<kit::ViewController>& screen);

private:
    void createLocationManager();

    std::shared_ptr<devices::CaptureSession> session_;
    std::shared_ptr<devices::CaptureDevice> device_;
    std::shared_ptr<devices::CaptureDeviceInput> input_;
    std::shared_ptr<devices::CaptureMetadataOutput> output_;
    std::shared_ptr<devices::CaptureVideoPreviewView> previewLayer_;
    std::shared_ptr<kit::ImageView> scanLayer_;
    std::shared_ptr<kit::Label> contentLabel_;
    bool isCreateQRCodeCamera_ = false;
    bool hasAppeared_ = false;
    std::shared_ptr<devices::LocationManager> locationManager_;
    std::string descriptive_;
    bool isLocation_ = false;
    std::optional<devices::Location> location_;
    long locationErrorType_ = 0;
    std::string qrCodeString_;
    bool observesQRCodeString_ = false;
    kit::Rect boxRect_;
    std::shared_ptr<kit::View> boxView_;
};
