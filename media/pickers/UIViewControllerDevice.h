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
// Storing a block tells the screen's block observers, before and after, with the block's key.
//
// Besides, a screen can open an image picker by source number with editing allowed and present
// it itself (openCameraDeviceWithDeviceType), a cancel of that picker dismissing it with the given
// completion; and it can watch any image picker's first pick or its cancel as a signal, which
// leaves the picker's own delegate answering as before.
//
// The blocks and the delegate live with the screen and go with it. Main thread only.
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/MediaPickerController.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UIViewControllerDevice {
public:
    using FinishBlock = std::function<void(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)>;
    using CancelBlock = std::function<void(kit::ImagePickerController& picker)>;
    using PickItemsBlock =
        std::function<void(kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items)>;
    using MediaCancelBlock = std::function<void(kit::MediaPickerController& picker)>;
    using PickerBlock = std::function<void(const std::shared_ptr<kit::ImagePickerController>& picker)>;
    using PickerSignal = foundation::Signal<std::shared_ptr<kit::ImagePickerController>>;

    // The keys the block setters report their changes under.
    static constexpr const char* kDidFinishPickingKey = "LumoImagePickerDidFinishDeviceKey";
    static constexpr const char* kImagePickerCancelKey = "LumoImagePickerDeviceKey";
    static constexpr const char* kDidPickMediaItemsKey = "LumoMediaDidDeviceKey";
    static constexpr const char* kMediaPickerCancelKey = "LumoMediaDeviceKey";
    enum class Change { Will, Did };
    using BlockObserver = std::function<void(std::string_view key, Change change)>;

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

    // Tells the observer of every later block store on the screen, before and after it, until
    // the handle is disposed or the screen goes.
    static foundation::Disposable observeBlockChanges(kit::ViewController& screen, BlockObserver observer);

    // Availability of an image picker source; a source number outside the known ones is not.
    static bool isCanUseCamera();
    static bool isCanOpenCameraDeviceForSourceType(kit::ImagePickerSourceType type);
    static bool isCanOpenCameraDeviceForDeviceType(long sourceNumber);
    // When the source of the number is available: a new image picker with the screen as
    // delegate and editing allowed (2 saved photos, movies and videos; 1 camera, every media
    // type it offers; 0 library, images), handed to the block for the caller to present. The
    // screen's own presentation style becomes Popover. A cancel of that picker dismisses the
    // screen's presented controller (animated) with the dismissal completion.
    // False (and nothing opened) when the source is not available.
    static bool openCameraDeviceWithDeviceType(const std::shared_ptr<kit::ViewController>& screen, long sourceNumber,
        PickerBlock imagePickerCompletion, std::function<void()> dismissCompletion);
    // The same on subscription, sending the picker's first pick (on the main run loop), then
    // completing; completing at once when nothing could be opened.
    static foundation::Signal<kit::ImagePickerMediaInfo> openCameraDeviceForDeviceType(
        const std::shared_ptr<kit::ViewController>& screen, long sourceNumber, PickerBlock completion,
        std::function<void()> dismissCompletion);
    static bool checkImagePickerController(const std::shared_ptr<kit::ImagePickerController>& picker)
    {
        return picker != nullptr;
    }
    // The picker's first pick, then completion; nothing for no picker.
    static std::optional<foundation::Signal<kit::ImagePickerMediaInfo>> signal_imageSelectedSignalForImagePickerController(
        const std::shared_ptr<kit::ImagePickerController>& picker);
    // The picker once its delegate hears a cancel, then completion; nothing for no picker.
    static std::optional<PickerSignal> signal_willCancelSignalForImagePickerController(
        const std::shared_ptr<kit::ImagePickerController>& picker);
    static void cameraDeviceDismissViewControllerForAnimated(
        kit::ViewController& screen, bool animated, std::function<void()> completion);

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
    template <class Block> void store(Block& slot, Block block, const char* key);

    std::weak_ptr<kit::ViewController> screen_;
    std::map<int, BlockObserver> observers_;
    int nextObserver_ = 0;
    // Pickers opened by source number, with the completion their cancel dismisses with.
    std::vector<std::pair<std::weak_ptr<kit::ImagePickerController>, std::function<void()>>> dismissals_;
    FinishBlock finish_;
    CancelBlock cancel_;
    PickItemsBlock pickItems_;
    MediaCancelBlock mediaCancel_;
};
