/*
 * Runs a camera screen that reads codes and acts on their text. viewDidLoad lays out the window,
 * scan line and hint; the first viewDidAppear opens the camera beneath them. A detected code stops
 * the session and goes to setQrCodeString, whose observer classifies it with recognizeQRCodeString
 * and then calls a hook, pushes a page or shows an alert. Location runs beside this, through its
 * own manager and delegate calls. The steps that register a delegate use shared_from_this, so the
 * screen must already be owned by a shared_ptr when they run.
 */
#include "training/qr/LumoQRCodeSignInViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "training/qr/LumoQRCodeLoadingView.h"
#include "training/qr/LumoQRCodeStartup.h"
#include "training/qr/LumoQRCodeWebViewController.h"
#include "training/qr/UIViewControllerQRCodeAnimation.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/devices/capture/Camera.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/net/Url.h"

#include <climits>

namespace {

const bool lumoQRCodeSignInViewControllerRegistered
    = (foundation::registerClasses<LumoQRCodeSignInViewController>(), true);

bool startsWith(std::string_view text, std::string_view prefix)
{
    // The size test comes first so that a text shorter than the prefix fails at once.
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The leading integer of the part after the last occurrence of the marker.
long long valueAfterLast(const std::string& text, std::string_view marker)
{
    // The marker must occur in the text, since the position is used unchecked; the callers test
    // with find first. The last occurrence wins: "lumo=1&lumo=2" gives 2.
    const auto at = text.rfind(marker);
    return LumoQRCodeSignInViewController::leadingInteger(std::string_view(text).substr(at + marker.size()));
}

// Only http and https addresses open as pages.
bool isWebAddress(const std::string& text)
{
    const auto url = net::Url::parse(text);
    return url && (url->scheme() == "http" || url->scheme() == "https");
}

} // namespace

// --- Recognition --------------------------------------------------------------------------------

long long LumoQRCodeSignInViewController::leadingInteger(std::string_view text)
{
    // Reads digits only, with no sign or leading space: "42abc" gives 42, while "abc", "-5" and an
    // empty text give 0.
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // Tests before multiplying, because signed overflow is undefined. With 922337203685477580
        // read so far, a next digit 7 still fits and gives exactly LLONG_MAX, while 8 exceeds the
        // limit and is clamped to it.
        if (value > (LLONG_MAX - digit) / 10)
            return LLONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

LumoQRCodeSignInViewController::Recognition LumoQRCodeSignInViewController::recognizeQRCodeString(const std::string& text)
{
    // Works from the text alone and touches no screen state; observeQRCodeString does the acting.
    // The order of the tests decides between overlapping forms, and the prefixes are
    // case-sensitive.
    Recognition recognition;
    recognition.text = text;
    using Kind = Recognition::Kind;
    if (startsWith(text, "http")) {
        // Tested before "classId=", so a text with both markers follows the lumo rule. "lumo=2"
        // becomes a page, while "lumo=3" or a marker without digits (read as 0) is ignored.
        if (text.find("lumo=") != std::string::npos) {
            const long long value = valueAfterLast(text, "lumo=");
            if (value == 1)
                recognition.kind = Kind::NewRule;
            else if (value == 2)
                recognition.kind = isWebAddress(text) ? Kind::QRCodeWebPage : Kind::Refused;
            else
                recognition.kind = Kind::Ignored;
        } else if (text.find("classId=") != std::string::npos) {
            recognition.kind = Kind::OldRuleHttp;
            // Going through a number normalises the id: "classId=0042&x" gives "42", and a marker
            // with no digits gives "0".
            recognition.classId = std::to_string(valueAfterLast(text, "classId="));
        } else {
            // The "http" prefix also matches texts that are no web address, so the scheme is
            // checked before a page may open.
            recognition.kind = isWebAddress(text) ? Kind::WebPage : Kind::Refused;
        }
        return recognition;
    }
    // A leading brace only selects the JSON path; whether the text is a usable payload is decided
    // by the model, whose null becomes Refused.
    if (startsWith(text, "{")) {
        recognition.payload = LumoQRCodeSignInJSONModel::modelWithJsonString(text);
        recognition.kind = recognition.payload ? Kind::Json : Kind::Refused;
    }
    // Text with neither prefix, such as the digits of an EAN-13 barcode, keeps the kind a new
    // Recognition starts with.
    return recognition;
}

void LumoQRCodeSignInViewController::setQrCodeString(std::string text)
{
    // The new text is in place before the observer runs, so a hook that reads the member sees it.
    // Old and new are not compared: scanning the same code twice acts twice.
    std::string old = std::move(qrCodeString_);
    qrCodeString_ = std::move(text);
    if (observesQRCodeString_)
        observeQRCodeString(qrCodeString_, old);
}

void LumoQRCodeSignInViewController::observeQRCodeString(const std::string& newValue, const std::string&)
{
    // A copy: the hooks may set the text again.
    const auto recognition = recognizeQRCodeString(std::string(newValue));
    using Kind = Recognition::Kind;
    switch (recognition.kind) {
    // The hooks are optional; a kind whose hook is unset passes without any effect on the screen.
    case Kind::NewRule:
        if (newRuleRequest)
            newRuleRequest(recognition.text);
        break;
    case Kind::QRCodeWebPage:
        push(LumoQRCodeWebViewController::initWithUrlString(recognition.text));
        break;
    case Kind::OldRuleHttp:
        if (oldRuleHttpFormat)
            oldRuleHttpFormat(recognition.text, recognition.classId, kQRCodeTypeClassSignIn);
        break;
    case Kind::WebPage:
        push(LumoWebViewController::initWithUrlString(recognition.text));
        break;
    case Kind::Json:
        // Stored before the hook is called, so the hook can use either its argument or the member.
        qrJSONModel = recognition.payload;
        if (oldRuleJsonFormat)
            oldRuleJsonFormat(recognition.payload);
        break;
    // Ignored codes pass silently, unlike Refused ones, which raise the error alert.
    case Kind::Ignored:
        break;
    case Kind::Refused:
        showErrorWithMessage(kDefaultMessage);
        break;
    }
}

// --- Life cycle ---------------------------------------------------------------------------------

LumoQRCodeSignInViewController::LumoQRCodeSignInViewController()
{
    (void)lumoQRCodeSignInViewControllerRegistered;
    (void)LumoQRCodeStartup::registered();
    setTitle(kTitle);
}

LumoQRCodeSignInViewController::~LumoQRCodeSignInViewController()
{
    // Both objects are created on demand, so either may still be null when the screen goes away.
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
    if (session_)
        session_->stopRunning();
    // A blocker left by a request that never answered must not outlive the screen.
    removeTouchBlocker();
}

void LumoQRCodeSignInViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::black());
    const double width = view()->bounds().width();
    // The scan window is a square with kBoxLeft free on both sides; if that were 60, a view 320
    // wide would give a side of 200. boxRect_ must be set before the calls below, because the
    // hint's position and the line's animation read it.
    const double side = width - 2 * kBoxLeft;
    boxRect_ = {kBoxLeft, kBoxTop, side, side};
    addQRCodeUIWithRect(boxRect_);
    starScanningAnimation();
    // Covers the wait until the camera is set up. It has to follow addQRCodeUIWithRect, which
    // creates boxView_.
    showActivityIndicatorViewInParentView(boxView_.get());
    // Handles a flag set before the view loaded. If setIsLocation has already made the manager,
    // addLocation returns without a second one.
    if (isLocation_)
        addLocation();
}

void LumoQRCodeSignInViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The camera is built on the first appearance only; coming back from a pushed page does not
    // build it again. The flag is set before the camera check, so a missing camera is reported
    // once and not on later appearances.
    if (hasAppeared_)
        return;
    hasAppeared_ = true;
    stopACtivityIndicatorViewInParentView(boxView_.get());
    if (!isCamera()) {
        UIViewControllerAlertMessage::hud_AlertMessage(kNoCameraMessage, kNoCameraSeconds);
        return;
    }
    addQRCodeCameraInterfaceWithBoxViewRect(boxRect_);
}

// --- Building -----------------------------------------------------------------------------------

void LumoQRCodeSignInViewController::addQRCodeUIWithRect(const kit::Rect& rect)
{
    // Later subviews lie on top, so the order here is dimming, window, scan line, hint.
    statScanningAnimationTimerWithCropRect(rect);
    boxView_ = createBoxViewWithFrame(rect, graphics::Color::clear(), 1);
    // The image sits inside boxView_ and so starts at 0, 0, whereas the scan line below is a child
    // of the main view and needs the window's own x and y.
    auto frameImage = createScanLayerWithFrame({0, 0, rect.width(), rect.height()}, kWindowImageName);
    boxView_->addSubview(frameImage);
    view()->addSubview(boxView_);
    scanLayer_ = createScanLayerWithFrame({rect.x(), rect.y(), rect.width(), 1}, kLineImageName);
    view()->addSubview(scanLayer_);
    // A text given through setDescriptive before loading was only stored; it is picked up here,
    // and kHint stands in when there is none.
    contentLabel_ = createContentLabelWithText(descriptive_.empty() ? kHint : descriptive_);
    view()->addSubview(contentLabel_);
    adjustPosition();
}

void LumoQRCodeSignInViewController::statScanningAnimationTimerWithCropRect(const kit::Rect& cropRect)
{
    // Starts no timer: it adds the image around the window, drawn with alpha 0 for now. The tag
    // lets the camera setup find the view again and redraw it with kDimmingAlpha.
    const kit::Rect bounds = view()->bounds();
    auto dimming = std::make_shared<kit::ImageView>(bounds);
    dimming->setTag(kDimmingTag);
    dimming->setImage(UIImageFillColor::drawQRCodeBackgroundImageWithReferenceRect(bounds, cropRect, 0));
    view()->addSubview(dimming);
}

std::shared_ptr<kit::View> LumoQRCodeSignInViewController::createBoxViewWithFrame(
    const kit::Rect& frame, graphics::Color borderColor, double borderWidth)
{
    auto box = std::make_shared<kit::View>(frame);
    box->layer().setBorderColor(borderColor);
    box->layer().setBorderWidth(borderWidth);
    return box;
}

std::shared_ptr<kit::ImageView> LumoQRCodeSignInViewController::createScanLayerWithFrame(
    const kit::Rect& frame, std::string_view imageName)
{
    auto imageView = std::make_shared<kit::ImageView>(frame);
    imageView->setImage(LumoBundleImage::named(imageName));
    return imageView;
}

std::shared_ptr<kit::Label> LumoQRCodeSignInViewController::createContentLabelWithText(std::string_view text)
{
    // kHintInset is the total margin of both sides, because adjustPosition centres the label
    // afterwards.
    const double width = kit::Screen::main().size().width - kHintInset;
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(kHintFontSize), false);
    label->setTextColor(graphics::Color::white());
    label->setTextAlignment(graphics::TextAlignment::Left);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

void LumoQRCodeSignInViewController::adjustPosition()
{
    if (!contentLabel_)
        return;
    const kit::Rect frame = contentLabel_->frame();
    // Centres the label across the screen and puts it kHintGap below the window. A label 200 wide
    // on a screen 320 wide gets x = 60. Its size stays as measured, so this must run again
    // whenever the text changes.
    const double x = (kit::Screen::main().size().width - frame.width()) / 2;
    contentLabel_->setFrame({x, boxRect_.y() + boxRect_.height() + kHintGap, frame.width(), frame.height()});
}

void LumoQRCodeSignInViewController::setDescriptive(std::string descriptive)
{
    descriptive_ = std::move(descriptive);
    // Before the view has loaded there is no label, and addQRCodeUIWithRect uses the stored text
    // later. Afterwards the existing label is refitted in place and centred again for its new
    // width.
    if (!contentLabel_)
        return;
    const double width = kit::Screen::main().size().width - kHintInset;
    UILabelResize::initResizeLabelWithText(
        *contentLabel_, descriptive_, width, graphics::Font::system(kHintFontSize), false);
    adjustPosition();
}

bool LumoQRCodeSignInViewController::isCamera()
{
    const auto& camera = devices::Camera::shared();
    // Needs both a permission that is not refused and an available camera. It does not open the
    // device, so creating the input can still fail later.
    return !devices::isRefused(camera.authorizationStatus()) && camera.isAvailable();
}

void LumoQRCodeSignInViewController::addQRCodeCameraInterfaceWithBoxViewRect(const kit::Rect& rect)
{
    // Device, input, output and session are kept once made, so another call reuses them. If the
    // input fails, the method leaves before a session exists and isCreateQRCodeCamera_ is not set;
    // the device is kept and a further call tries the input again.
    if (!device_)
        device_ = createDevice();
    if (!input_) {
        devices::Error error;
        input_ = createDeviceInputWithDevice(device_, &error);
        if (!input_) {
            // Usable on paper, but the camera cannot be opened: no session without an input.
            UIViewControllerAlertMessage::hud_AlertMessage(kNoCameraMessage, kNoCameraSeconds);
            return;
        }
    }
    if (!output_)
        output_ = createMetadataOutputWithRectOfInterest(getScanLayerRect(rect, view()->frame()));
    if (!session_)
        session_ = createAVCaptureSessionWithInput(input_, output_);
    // The preview needs the finished session, and the session starts only after the preview and
    // dimming are in place.
    previewLayer_ = createVideoPreviewLayerWithSession(session_, *view());
    if (auto* dimming = dynamic_cast<kit::ImageView*>(view()->viewWithTag(kDimmingTag))) {
        // The view may have been laid out anew since it loaded: the dimming covers it as it is now.
        dimming->setFrame(view()->bounds());
        const auto image
            = UIImageFillColor::drawQRCodeBackgroundImageWithReferenceRect(view()->bounds(), boxRect_, kDimmingAlpha);
        // Both states get the same image, so highlighting the view does not change how it looks.
        dimming->setImage(image);
        dimming->setHighlightedImage(image);
    }
    session_->startRunning();
    isCreateQRCodeCamera_ = true;
}

std::shared_ptr<devices::CaptureDevice> LumoQRCodeSignInViewController::createDevice()
{
    return devices::CaptureDevice::defaultDeviceWithMediaType(devices::CaptureDevice::kMediaTypeVideo);
}

std::shared_ptr<devices::CaptureDeviceInput> LumoQRCodeSignInViewController::createDeviceInputWithDevice(
    const std::shared_ptr<devices::CaptureDevice>& device, devices::Error* error)
{
    return devices::CaptureDeviceInput::deviceInputWithDevice(device, error);
}

std::shared_ptr<devices::CaptureMetadataOutput> LumoQRCodeSignInViewController::createMetadataOutputWithRectOfInterest(
    const kit::Rect& rect)
{
    auto output = devices::CaptureMetadataOutput::create();
    output->setRectOfInterest(rect);
    // Detected codes come back through captureOutputDidOutputMetadataObjects. The cast works on
    // shared_from_this, so this cannot be called from the constructor.
    output->setMetadataObjectsDelegate(
        std::dynamic_pointer_cast<devices::CaptureMetadataOutputObjectsDelegate>(shared_from_this()));
    return output;
}

std::shared_ptr<devices::CaptureSession> LumoQRCodeSignInViewController::createAVCaptureSessionWithInput(
    const std::shared_ptr<devices::CaptureDeviceInput>& input,
    const std::shared_ptr<devices::CaptureMetadataOutput>& output)
{
    auto session = devices::CaptureSession::create();
    session->setSessionPreset(devices::CaptureSession::kPresetHigh);
    // An input or output the session does not accept is left out without an error, and the session
    // is still returned.
    if (session->canAddInput(input))
        session->addInput(input);
    if (session->canAddOutput(output))
        session->addOutput(output);
    // Accepted types only once the output is in the session.
    output->setMetadataObjectTypes({devices::MetadataObjectType::kQRCode, devices::MetadataObjectType::kEAN13Code,
        devices::MetadataObjectType::kEAN8Code, devices::MetadataObjectType::kCode128Code});
    return session;
}

std::shared_ptr<devices::CaptureVideoPreviewView> LumoQRCodeSignInViewController::createVideoPreviewLayerWithSession(
    const std::shared_ptr<devices::CaptureSession>& session, kit::View& parent)
{
    auto preview = devices::CaptureVideoPreviewView::layerWithSession(session);
    preview->setVideoGravity(devices::VideoGravity::kResizeAspectFill);
    preview->setFrame(parent.bounds());
    // Index 0 puts the preview beneath the dimming, window, line and hint that viewDidLoad has
    // already added; a plain addSubview would cover them.
    parent.insertSubview(preview, 0);
    return preview;
}

kit::Rect LumoQRCodeSignInViewController::getScanLayerRect(const kit::Rect& rect, const kit::Rect& readerViewBounds) const
{
    return UIViewControllerQRCodeAnimation::getScanLayerInViewForRect(rect, readerViewBounds);
}

// --- Running ------------------------------------------------------------------------------------

void LumoQRCodeSignInViewController::starScanningAnimation()
{
    // The box height is handed over as the distance, so boxRect_ must be set first. Before the
    // view has loaded there is no line and nothing happens.
    if (scanLayer_)
        UIViewControllerQRCodeAnimation::starQRCodeAnimationInLayer(scanLayer_->layer(), boxRect_.height(), {});
}

void LumoQRCodeSignInViewController::stopScanningAnimation()
{
    if (scanLayer_)
        UIViewControllerQRCodeAnimation::removeQRCodeAnimationInLayer(scanLayer_->layer(), {});
}

void LumoQRCodeSignInViewController::startRunning()
{
    // Affects the capture session only; the line's animation has its own start and stop. Without a
    // session, as before the camera is built, the call does nothing.
    if (session_)
        session_->startRunning();
}

void LumoQRCodeSignInViewController::stopRunning()
{
    if (session_)
        session_->stopRunning();
}

void LumoQRCodeSignInViewController::captureOutputDidOutputMetadataObjects(
    devices::CaptureMetadataOutput&, const std::vector<devices::MetadataObject>& objects)
{
    // An empty report leaves the session running and the scan goes on.
    if (objects.empty())
        return;
    // Stopping first keeps further reports from arriving while this code is handled. Only the
    // first object counts. setQrCodeString returns after the hook or push has run, and the line's
    // animation is removed after that. Scanning again takes a call to startRunning.
    stopRunning();
    setQrCodeString(objects.front().stringValue);
    stopScanningAnimation();
}

// --- Location -----------------------------------------------------------------------------------

void LumoQRCodeSignInViewController::setIsLocation(bool isLocation)
{
    // Setting true starts location at once, even before the view has loaded. Setting false only
    // clears the flag; stopUpdatingLocation is the call that halts a running manager.
    isLocation_ = isLocation;
    if (isLocation_)
        addLocation();
}

void LumoQRCodeSignInViewController::addLocation()
{
    // One manager per screen: once it exists, a repeated call neither replaces it nor restarts its
    // updates. After a stop, starUpdatingLocation resumes them.
    if (locationManager_)
        return;
    createLocationManager();
    starUpdatingLocation();
}

void LumoQRCodeSignInViewController::createLocationManager()
{
    locationManager_ = devices::LocationManager::create();
    locationManager_->setDesiredAccuracy(devices::LocationAccuracy::kBest);
    locationManager_->setDistanceFilter(devices::kDistanceFilterNone);
    // The delegate is set before permission is requested and updates begin, so no answer comes
    // without a receiver.
    locationManager_->setDelegate(std::dynamic_pointer_cast<devices::LocationManagerDelegate>(shared_from_this()));
    locationManager_->requestWhenInUseAuthorization();
}

void LumoQRCodeSignInViewController::starUpdatingLocation()
{
    if (locationManager_)
        locationManager_->startUpdatingLocation();
}

void LumoQRCodeSignInViewController::stopUpdatingLocation()
{
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
}

void LumoQRCodeSignInViewController::didUpdateLocations(devices::LocationManager&, const std::vector<devices::Location>& locations)
{
    // Keeps the last entry of the batch; an empty batch leaves the previous position untouched.
    if (!locations.empty())
        location_ = locations.back();
}

void LumoQRCodeSignInViewController::didFailWithError(devices::LocationManager& manager, const devices::Error& error)
{
    // Only the unknown and denied codes are recorded. Other errors leave both the stored position
    // and the stored error type as they were.
    if (error.code != devices::LocationErrorCode::kUnknown && error.code != devices::LocationErrorCode::kDenied)
        return;
    // Falls back to the position the manager itself holds, replacing the one kept from the
    // updates.
    location_ = manager.location();
    locationErrorType_ = error.code;
}

// --- Bars, spinners, overlays and alerts --------------------------------------------------------

void LumoQRCodeSignInViewController::addNavigationItemWithIsRight(bool isRight, const std::vector<long>& itemTypes)
{
    // The screen passes itself as the delegate of the items. The setters below replace the whole
    // list on the chosen side and leave the other side alone.
    auto items = LumoBarButtonItem::barButtonItemsWithTypes(
        itemTypes, LumoBarButtonItem::DelegateRef(std::dynamic_pointer_cast<LumoQRCodeSignInViewController>(shared_from_this())));
    if (isRight)
        navigationItem().setRightBarButtonItems(std::move(items));
    else
        navigationItem().setLeftBarButtonItems(std::move(items));
}

void LumoQRCodeSignInViewController::showActivityIndicatorViewInParentView(kit::View* parent)
{
    if (!parent)
        return;
    // A copy of the list, because removing a subview while walking the parent's own list would
    // upset the loop. Earlier spinners go whatever their tag, so the parent directly holds just
    // the new one.
    const auto subviews = parent->subviews();
    for (const auto& subview : subviews)
        if (dynamic_cast<kit::ActivityIndicator*>(subview.get()))
            subview->removeFromSuperview();
    auto spinner = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::White);
    spinner->setFrame(parent->bounds());
    spinner->setTag(kSpinnerTag);
    parent->addSubview(spinner);
    spinner->startAnimating();
}

void LumoQRCodeSignInViewController::stopACtivityIndicatorViewInParentView(kit::View* parent)
{
    if (!parent)
        return;
    // Finds the spinner by the tag given in showActivityIndicatorViewInParentView. If nothing has
    // that tag, or the view found is no spinner, the call does nothing.
    if (auto* spinner = dynamic_cast<kit::ActivityIndicator*>(parent->viewWithTag(kSpinnerTag))) {
        spinner->stopAnimating();
        spinner->removeFromSuperview();
    }
}

void LumoQRCodeSignInViewController::addActivityIndicatorViewWithRect(const kit::Rect& rect, kit::View* parent)
{
    if (!parent)
        return;
    const auto subviews = parent->subviews();
    for (const auto& subview : subviews)
        if (dynamic_cast<LumoQRCodeLoadingView*>(subview.get()))
            subview->removeFromSuperview();
    // The overlay takes half the width and is centred; only the size of rect is used, not its
    // origin. A rect 200 wide gives a width of 100 at x = 50.
    const double width = rect.width() / 2;
    auto overlay = LumoQRCodeLoadingView::initWithFrame(
        {(rect.width() - width) / 2, (rect.height() - kLoadingHeight) / 2, width, kLoadingHeight});
    overlay->setTag(kLoadingTag);
    parent->addSubview(overlay);
    // The clear view lies in the window and not in the parent, so it covers the bars as well and
    // takes the taps while a request runs. It stays until
    // removeActivityIndicatorViewWithParentView or the destructor removes it.
    if (auto window = kit::Application::shared().keyWindow()) {
        auto blocker = std::make_shared<kit::View>(kit::Screen::main().bounds());
        blocker->setBackgroundColor(graphics::Color::clear());
        blocker->setTag(kTouchBlockerTag);
        window->addSubview(blocker);
    }
}

void LumoQRCodeSignInViewController::removeActivityIndicatorViewWithParentView(kit::View* parent)
{
    if (!parent)
        return;
    // Comes before the overlay lookup, so touches are released even when the parent holds no
    // overlay.
    removeTouchBlocker();
    if (auto* overlay = dynamic_cast<LumoQRCodeLoadingView*>(parent->viewWithTag(kLoadingTag))) {
        overlay->startFaceOutAnimation();
        overlay->removeFromSuperview();
    }
}

void LumoQRCodeSignInViewController::removeTouchBlocker()
{
    // Reaches the blocker through the key window and its tag, with no need for shared_from_this,
    // so the destructor can call it too.
    if (auto window = kit::Application::shared().keyWindow())
        if (kit::View* blocker = window->viewWithTag(kTouchBlockerTag))
            blocker->removeFromSuperview();
}

void LumoQRCodeSignInViewController::showErrorWithMessage(const std::string& message)
{
    // An empty message means there is nothing to report, and no alert appears.
    if (message.empty())
        return;
    presentErrorAlert(message);
}

void LumoQRCodeSignInViewController::presentErrorAlert(const std::string& message)
{
    auto alert = kit::AlertController::alert(kErrorTitle, message, std::string(kRetryTitle), {kHomeTitle});
    // Button taps return through alertClickedButton, which passes the index on to
    // alertViewClickedButtonAtIndex.
    alert->setDelegate(std::dynamic_pointer_cast<kit::AlertDelegate>(shared_from_this()));
    alert->show();
}

void LumoQRCodeSignInViewController::alertClickedButton(kit::AlertController&, long index)
{
    alertViewClickedButtonAtIndex(index);
}

unsigned long LumoQRCodeSignInViewController::getQRCodeTypeForObjectType(std::string_view objectType)
{
    // The comparison is exact and case-sensitive: "JOIN_CLASS" matches, while "join_class" or an
    // empty text gives kQRCodeTypeNone.
    if (objectType == LumoQRCodeSignInJSONModel::kObjectTypeClassSignIn)
        return kQRCodeTypeClassSignIn;
    if (objectType == LumoQRCodeSignInJSONModel::kObjectTypeJoinClass)
        return kQRCodeTypeJoinClass;
    return kQRCodeTypeNone;
}

void LumoQRCodeSignInViewController::push(const std::shared_ptr<kit::ViewController>& screen)
{
    // Does nothing when the screen is not inside a navigation controller or when the page to show
    // is null.
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}
