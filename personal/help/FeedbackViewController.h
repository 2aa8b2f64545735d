#pragma once

// Feedback on the application ("意见反馈"): a text of at least 10 UTF-16 units and at most one
// picture from the camera or the photo library. The picture is uploaded as soon as it is picked;
// "发送" posts the text with the picture's address. A tap on the thumbnail opens the preview, from
// which the picture can be deleted (DeleteFeedbackImage).
//
// What it guarantees:
// - The title is "意见反馈" whatever the opener set.
// - A text of 9 units or fewer gives "输入字数不少于10个" and sends nothing; blanks count.
// - The picked picture is reduced before the upload in a bounded number of steps (JPEG at 0.5,
//   re-encoded while over 1 MiB and still shrinking, then scaled down); the upload sends at most
//   204800 bytes. The overlay hides on every outcome of the upload, an answer without `flag`
//   included; only an answer with `flag` attaches the picture.
// - `imgUrls` goes only with an attached picture. A send accepted with `flag` empties the text
//   and the picture; a failure keeps both (the network core shows its own message).
// - The camera is offered only when the device has one and access is not refused.
// Requests end with the page. Main thread only.
#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextView.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class FeedbackViewController : public kit::ViewController,
                               public foundation::Object,
                               public LumoBarButtonItemDelegate,
                               public kit::ImagePickerControllerDelegate {
    LUMO_OBJECT(FeedbackViewController)
public:
    static constexpr const char* kTitle = "意见反馈";
    static constexpr const char* kPlaceholder = "输入反馈，我们将不断改进";
    static constexpr const char* kTooShortText = "输入字数不少于10个";
    static constexpr const char* kSentText = "发送成功！";
    static constexpr const char* kUploadingText = "正在努力上传中";
    static constexpr const char* kUploadedText = "图片上传成功！";
    static constexpr const char* kUploadFailedText = "图片上传失败！";
    static constexpr const char* kDeleteNotification = "DeleteFeedbackImage";
    static constexpr std::size_t kMinLength = 10;
    static constexpr unsigned long kCancelType = 5;
    static constexpr unsigned long kSendType = 13;
    static constexpr double kStripHeight = 44;
    static constexpr double kThumbnailSide = 80;
    // The picked picture's JPEG steps.
    static constexpr double kFirstQuality = 0.5;
    static constexpr double kAgainQuality = 0.8;
    static constexpr std::size_t kPickedMaxBytes = 1048576;
    static constexpr std::size_t kMaxReencodeRounds = 4;
    static constexpr std::size_t kUploadMaxBytes = 204800;

    FeedbackViewController() = default;
    ~FeedbackViewController() override;

    // The picture as it is uploaded and kept: JPEG at 0.5; while over 1 MiB, decoded and encoded
    // again at 0.8 as long as that makes it smaller (at most kMaxReencodeRounds times); then
    // scaled down until it fits. The picture decoded from the final data.
    static graphics::Image reducePickedImage(const graphics::Image& picked);

    const std::shared_ptr<kit::TextView>& contentTextView() const { return contentTextView_; }
    const std::shared_ptr<kit::Button>& pictureButton() const { return pictureButton_; }
    const std::optional<std::string>& feekbackImageUrl() const { return feekbackImageUrl_; }
    const graphics::Image& feekbackImage() const { return feekbackImage_; }
    const std::shared_ptr<kit::ImageView>& feekbackimageView() const { return feekbackimageView_; }
    const std::shared_ptr<kit::Button>& clickImageButton() const { return clickImageButton_; }
    const std::shared_ptr<kit::AlertController>& sheet() const { return sheet_; }

    void viewDidLoad() override;
    // The keyboard opens with the page.
    void viewDidAppear(bool animated) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) override;
    void didCancel(kit::ImagePickerController& picker) override;

    // The picture button: the camera / library sheet.
    void UploadImage();
    // Reduces and uploads a picked picture.
    void uploadPicture(const graphics::Image& picked);
    void createImageView();
    void clickImage();
    void deleteFeedbackImage();
    void send();

private:
    std::shared_ptr<FeedbackViewController> self();
    void hideOverlay();

    std::shared_ptr<kit::TextView> contentTextView_;
    std::shared_ptr<kit::Button> pictureButton_;
    std::optional<std::string> feekbackImageUrl_;
    graphics::Image feekbackImage_;
    std::shared_ptr<kit::ImageView> feekbackimageView_;
    std::shared_ptr<kit::Button> clickImageButton_;
    std::shared_ptr<kit::AlertController> sheet_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    bool openedKeyboard_ = false;
    LumoTransferKeeper transfers_;
};
