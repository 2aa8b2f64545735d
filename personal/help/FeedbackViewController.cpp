/*
 * Collects a feedback text and an optional picture and sends them in two separate requests. A
 * picked picture goes through reducePickedImage and uploadPicture; the answer's address is stored
 * in feekbackImageUrl_ and the thumbnail is built. send() later reads that address, so a picture
 * counts as attached once its upload has been answered, not when it is picked. Deletion comes back
 * from the preview as a notification and ends in deleteFeedbackImage, which a successful send also
 * uses. Callbacks hold the page weakly, so a late answer finds either a live page or nothing.
 */
#include "personal/help/FeedbackViewController.h"
#include "personal/PhotoSourceSheet.h"

#include "personal/help/FeedbackImageViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const bool feedbackViewControllerRegistered = (foundation::registerClasses<FeedbackViewController>(), true);

constexpr double kFeedbackBarsHeight = 64;
constexpr double kFeedbackKeyboardRoom = 300;
constexpr double kFeedbackButtonSide = 22;
constexpr double kFeedbackThumbnailLeft = 20;
constexpr double kFeedbackThumbnailGap = 5;

} // namespace

FeedbackViewController::~FeedbackViewController()
{
    // Pairs with addObserver in viewDidLoad, which passes this as the observer; the registration
    // must not outlive the object.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<FeedbackViewController> FeedbackViewController::self()
{
    // Needs an owning shared_ptr, so it can't be used in the constructor or the destructor.
    return std::static_pointer_cast<FeedbackViewController>(shared_from_this());
}

graphics::Image FeedbackViewController::reducePickedImage(const graphics::Image& picked)
{
    if (picked.isNull())
        return {};
    foundation::Bytes data = picked.jpegData(kFirstQuality);
    // Decoded from the encoded bytes so that picture and data describe the same image; the later
    // steps keep the two in step.
    graphics::Image picture = graphics::Image::decode(data);
    // A round at the higher quality need not shrink the data: stop as soon as one does not.
    for (std::size_t round = 0; data.size() > kPickedMaxBytes && round < kMaxReencodeRounds; ++round) {
        foundation::Bytes again = picture.jpegData(kAgainQuality);
        if (again.size() >= data.size())
            break;
        data = std::move(again);
        picture = graphics::Image::decode(data);
    }
    // Still too large: scale down by the share of bytes to lose (a little more, so one pass
    // mostly does), each pass to at most 0.9 of the last size.
    while (data.size() > kPickedMaxBytes && !picture.isNull()) {
        const graphics::Size size = picture.size();
        // A side of 1 can't get smaller, so the loop would not end without this; the picture is
        // then returned as it stands.
        if (size.width <= 1 || size.height <= 1)
            break;
        // Bytes go roughly with the area, hence the square root. At 4 MiB the factor is sqrt(1/4)
        // × 0.95 = 0.475, so 4000 × 3000 becomes about 1900 × 1425. Just over the limit the
        // formula gives about 0.95, and the cap of 0.9 applies.
        const double factor = std::min(0.9, std::sqrt(double(kPickedMaxBytes) / double(data.size())) * 0.95);
        const graphics::Image smaller
            = picture.resized({std::max(1.0, std::floor(size.width * factor)), std::max(1.0, std::floor(size.height * factor))}, 1);
        data = smaller.jpegData(kFirstQuality);
        picture = graphics::Image::decode(data);
    }
    return picture;
}

void FeedbackViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle(kTitle);
    const auto me = self();
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kCancelType)}, me));
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSendType)}, me));
    view()->setBackgroundColor(graphics::Color::white());
    const kit::Size screen = kit::Screen::main().size();
    UIViewFrame::setHeight(*view(), screen.height - kFeedbackBarsHeight);

    // Leaves room for the bars, the strip and the keyboard: on a 667-high screen 667 - 64 - 44 -
    // 300 = 259. Below 408 the result is negative, and the text view gets height 0.
    const double textHeight = screen.height - kFeedbackBarsHeight - kStripHeight - kFeedbackKeyboardRoom;
    contentTextView_ = std::make_shared<kit::TextView>(kit::Rect{0, 0, screen.width, std::max(0.0, textHeight)});
    contentTextView_->setFont(graphics::Font::system(16));
    contentTextView_->setPlaceholder(kPlaceholder);
    view()->addSubview(contentTextView_);

    auto strip = std::make_shared<kit::View>(kit::Rect{0, contentTextView_->frame().size.height, screen.width, kStripHeight});
    strip->setBackgroundColor(graphics::Color::rgb(249, 249, 249));
    pictureButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, kFeedbackButtonSide, kFeedbackButtonSide});
    pictureButton_->setBackgroundImage(LumoBundleImage::named("input_picture"));
    UIViewFrame::setPosition(*pictureButton_, {31, kStripHeight / 2}, {0.5, 0.5});
    const std::weak_ptr<FeedbackViewController> weak = me;
    pictureButton_->addAction(
        kit::ControlEvent::TouchUpInside, foundation::bindWeak(weak, [this](kit::Control&) { UploadImage(); }));
    strip->addSubview(pictureButton_);
    view()->addSubview(strip);

    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto page = weak.lock())
            page->contentTextView_->resignFirstResponder();
    });
    // The tap closes the keyboard but lets touches through, so the picture button and the
    // thumbnail still react.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);

    // The name is the one the preview posts. Passing this as the observer is what lets the
    // destructor remove it.
    foundation::NotificationCenter::defaultCenter().addObserver(kDeleteNotification,
        foundation::bindWeak(weak, [this](const foundation::Notification&) { deleteFeedbackImage(); }), {}, this);
}

void FeedbackViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // viewDidAppear also runs on the way back from the preview; exchange returns the old value, so
    // the keyboard is opened on the first appearance alone.
    if (!std::exchange(openedKeyboard_, true))
        contentTextView_->becomeFirstResponder();
}

void FeedbackViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kCancelType) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    if (type == kSendType)
        send();
}

// --- The picture ------------------------------------------------------------------------------

void FeedbackViewController::UploadImage()
{
    sheet_ = personal_pictures::showPhotoSourceSheet(self());
}

void FeedbackViewController::didCancel(kit::ImagePickerController& picker)
{
    picker.dismissViewController(true);
}

void FeedbackViewController::didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)
{
    // The whole picture as taken or chosen, not the edited square.
    uploadPicture(info.originalImage);
    picker.dismissViewController(true);
}

void FeedbackViewController::uploadPicture(const graphics::Image& picked)
{
    const graphics::Image picture = reducePickedImage(picked);
    // A picture that is missing or can't be decoded ends here, before an overlay is shown or a
    // request is started.
    if (picture.isNull())
        return;
    // Takes down the overlay of an earlier upload first; hud_ holds one, and overwriting it would
    // leave the old one on screen.
    hideOverlay();
    auto* navigation = navigationController();
    // Placed on the navigation controller's view when there is one, otherwise on the page's own
    // view.
    hud_ = kit::ProgressHUD::showAddedTo(navigation ? *navigation->view() : *view(), true);
    hud_->setLabelText(kUploadingText);
    hud_->setMargin(10);
    hud_->setRemoveFromSuperViewOnHide(true);
    const std::weak_ptr<FeedbackViewController> weak = self();
    transfers_.keep(LumoSharedRequestForPersonal::UploadFeedbackImageWithImage(picture,
        foundation::bindWeak(weak,
            [this, picture](const foundation::Json& answer) {
                hideOverlay();
                if (!answer.is_object() || !answer.contains("flag"))
                    return;
                feekbackImageUrl_ = foundation::JsonReader(answer)["result"].stringValue();
                // Must be set before createImageView, which reads it for the thumbnail. The
                // picture is the reduced one captured by the callback, not the original photo.
                feekbackImage_ = picture;
                createImageView();
                LumoCommonMethod::alertDisappearMessage(kUploadedText);
            }),
        foundation::bindWeak(weak, [this](const net::Error&, bool) {
            hideOverlay();
            LumoCommonMethod::alertDisappearMessage(kUploadFailedText);
        })));
}

void FeedbackViewController::hideOverlay()
{
    if (hud_)
        hud_->hide(true);
    // Dropping the pointer makes a second call do nothing, so callers needn't check whether an
    // overlay is up.
    hud_.reset();
}

void FeedbackViewController::createImageView()
{
    // A second upload replaces the first: the old thumbnail and its button leave the page before
    // new ones are added at the same place.
    if (feekbackimageView_)
        feekbackimageView_->removeFromSuperview();
    if (clickImageButton_)
        clickImageButton_->removeFromSuperview();
    // Just under the strip: with a text height of 259 the top is 259 + 5 + 44 = 308 and the bottom
    // 388.
    const kit::Rect frame{kFeedbackThumbnailLeft,
        contentTextView_->frame().size.height + kFeedbackThumbnailGap + kStripHeight, kThumbnailSide, kThumbnailSide};
    feekbackimageView_ = std::make_shared<kit::ImageView>(frame);
    // A square thumbnail of the photo at its own proportions, cut at its edges.
    feekbackimageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    feekbackimageView_->setClipsToBounds(true);
    feekbackimageView_->setImage(feekbackImage_);
    view()->addSubview(feekbackimageView_);
    // A button without a picture of its own, with the thumbnail's frame. It is added after the
    // image view, so it lies on top and receives the tap.
    clickImageButton_ = std::make_shared<kit::Button>(frame);
    clickImageButton_->addAction(
        kit::ControlEvent::TouchUpInside, foundation::bindWeak(std::weak_ptr(self()), [this](kit::Control&) { clickImage(); }));
    view()->addSubview(clickImageButton_);
}

void FeedbackViewController::clickImage()
{
    // The preview gets the picture kept from the upload, so nothing is downloaded.
    auto preview = FeedbackImageViewController::initWithImage(feekbackImage_);
    preview->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(preview, true);
}

void FeedbackViewController::deleteFeedbackImage()
{
    // The null checks let this run with no picture attached, as after sending a text alone.
    if (feekbackimageView_)
        feekbackimageView_->removeFromSuperview();
    if (clickImageButton_)
        clickImageButton_->removeFromSuperview();
    feekbackimageView_.reset();
    clickImageButton_.reset();
    // send() decides by this value whether a picture goes along, so removing the views alone would
    // still send the address.
    feekbackImageUrl_.reset();
}

// --- Sending ----------------------------------------------------------------------------------

void FeedbackViewController::send()
{
    const std::string content = contentTextView_->text();
    // Counts UTF-16 units, not visible characters: a common Chinese character is 1, an emoji
    // outside the basic plane is 2, so five such emoji reach 10 and pass.
    if (foundation::utf16Length(content) < kMinLength) {
        LumoCommonMethod::alertDisappearMessage(kTooShortText);
        return;
    }
    // Without an attached picture the request gets a default-constructed Text as the address.
    const foundation::Text address = feekbackImageUrl_ ? foundation::Text(*feekbackImageUrl_) : foundation::Text();
    transfers_.keep(LumoSharedRequestForPersonal::PostFeedBackInfoWithContent(foundation::Text(content), address,
        foundation::bindWeak(std::weak_ptr(self()),
            [this](const foundation::Json& answer) {
                if (!answer.is_object() || !answer.contains("flag"))
                    return;
                LumoCommonMethod::alertDisappearMessage(kSentText);
                contentTextView_->setText("");
                // Clears the address as well as the views, so the next feedback starts without the
                // picture just sent.
                deleteFeedbackImage();
            }),
        [](const net::Error&, bool) {}));
}
