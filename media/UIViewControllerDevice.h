#pragma once

// Opening the phone's pickers from any screen: the image picker (photo library, saved videos,
// camera) or the music picker, after a permission and availability test, presented modally over
// the screen. The results go to blocks the screen stores beforehand or afterwards; they are read
// when the picker reports, so the order does not matter.
//
// Device types: 0 photo library (images), 1 saved videos (movies and videos), 2 music (any audio,
// empty prompt, several items), 3 camera; anything else is refused. A refusal shows a toast and
// presents nothing. Each screen has one picker delegate (pickerDelegate) that answers as every
// screen does: a cancel dismisses the presented picker before its block runs; a pick only runs
// the block, which dismisses when it wants to.
//
// The blocks and the delegate live with the screen and go with it. Main thread only.
#include "platform/kit/ImagePickerController.h"
#include "platform/kit/MediaPickerController.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIViewControllerDevice {
public:
    using FinishBlock = std::function<void(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)>;
    using CancelBlock = std::function<void(kit::ImagePickerController& picker)>;
    using PickItemsBlock =
        std::function<void(kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items)>;
    using MediaCancelBlock = std::function<void(kit::MediaPickerController& picker)>;

    enum DeviceType : unsigned { PhotoLibrary = 0, SavedVideos = 1, Music = 2, Camera = 3 };

    static constexpr const char* kLibraryRefusedText = "没有权限访问您的相册，请在设置中打开";
    static constexpr const char* kCameraRefusedText = "没有权限访问您的相机，请在设置中打开";
    static constexpr const char* kUnsupportedText = "系统不支持本功能";

    // Tests the type, makes and presents its picker (animated) with the screen as delegate, and
    // runs the completion once the presentation has finished.
    static void openSystemResourcesForDeviceType(
        const std::shared_ptr<kit::ViewController>& screen, unsigned deviceType, std::function<void()> completion);
    // Permission (not asked yet passes) and availability of the type's source.
    static bool isCanOpenSystemDeviceForDeviceType(unsigned deviceType);

    // An image picker for types 0, 1 and 3 (null for others or an unavailable source).
    static std::shared_ptr<kit::ImagePickerController> createImagePickerController(
        const std::shared_ptr<kit::ImagePickerControllerDelegate>& delegate, bool allowsEditing, unsigned deviceType);
    static std::shared_ptr<kit::MediaPickerController> createMediaPickerController(
        const std::shared_ptr<kit::MediaPickerControllerDelegate>& delegate, kit::MediaItemTypes types,
        std::string prompt, bool allowsPickingMultipleItems);

    // The screen's result blocks.
    static void setDidFinishPickingMediaWithInfo(kit::ViewController& screen, FinishBlock block);
    static FinishBlock didFinishPickingMediaWithInfo(kit::ViewController& screen);
    static void setImagePickerControllerDidCancel(kit::ViewController& screen, CancelBlock block);
    static CancelBlock imagePickerControllerDidCancel(kit::ViewController& screen);
    static void setDidPickMediaItems(kit::ViewController& screen, PickItemsBlock block);
    static PickItemsBlock didPickMediaItems(kit::ViewController& screen);
    static void setMediaPickerDidCancel(kit::ViewController& screen, MediaCancelBlock block);
    static MediaCancelBlock mediaPickerDidCancel(kit::ViewController& screen);

    // The delegate the screen's pickers report to.
    class PickerDelegate;
    static std::shared_ptr<PickerDelegate> pickerDelegate(const std::shared_ptr<kit::ViewController>& screen);
};

class UIViewControllerDevice::PickerDelegate : public kit::ImagePickerControllerDelegate,
                                               public kit::MediaPickerControllerDelegate {
public:
    explicit PickerDelegate(std::weak_ptr<kit::ViewController> screen) : screen_(std::move(screen)) {}

    void didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) override;
    void didCancel(kit::ImagePickerController& picker) override;
    void didPickMediaItems(kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items) override;
    void didCancel(kit::MediaPickerController& picker) override;

    bool isForReleasedScreen() const { return screen_.expired(); }

private:
    friend class UIViewControllerDevice;
    std::weak_ptr<kit::ViewController> screen_;
    FinishBlock finish_;
    CancelBlock cancel_;
    PickItemsBlock pickItems_;
    MediaCancelBlock mediaCancel_;
};
