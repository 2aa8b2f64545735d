/*
 * Opens the system pickers over a screen and brings their reports back to blocks stored for that
 * screen. The open call tests the type, fetches the screen's delegate, makes the picker and
 * presents it. The block setters and getters reach the same delegate through one static table
 * keyed by screen, so blocks set at different times meet in one object. When a picker reports, the
 * delegate looks up its block at that moment. The table has no lock, which is why the calls belong
 * on one thread.
 */
#include "media/UIViewControllerDevice.h"

#include "ui/UIViewControllerAlertMessage.h"

#include "platform/devices/AuthorizationStatus.h"
#include "platform/devices/Camera.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/ThreadCheck.h"

#include <map>

using Delegate = UIViewControllerDevice::PickerDelegate;
using kit::ImagePickerSourceType;

namespace {

// One delegate per live screen; entries of released screens are dropped on the next use.
std::shared_ptr<Delegate> delegateOf(kit::ViewController& screen)
{
    // The key is a bare address and does not keep the screen alive; the weak pointer inside the
    // delegate tells whether it still exists. A new screen may get the address of a released one,
    // so the sweep must run before the lookup, or the new screen would inherit the old blocks.
    static std::map<const kit::ViewController*, std::shared_ptr<Delegate>> table;
    // erase returns the next valid iterator; advancing an erased one would be undefined.
    for (auto it = table.begin(); it != table.end();)
        it = it->second->isForReleasedScreen() ? table.erase(it) : std::next(it);
    // A reference, so that filling it below fills the table. An unknown screen first gets a null
    // entry, which must be replaced before returning because the sweep dereferences every entry.
    auto& entry = table[&screen];
    // The screen must already be owned by a shared_ptr. Called from a screen's constructor,
    // weak_from_this() would be empty, the entry would count as released, and the next use would
    // drop it with its blocks.
    if (!entry)
        entry = std::make_shared<Delegate>(screen.weak_from_this());
    return entry;
}

} // namespace

bool UIViewControllerDevice::isCanOpenSystemDeviceForDeviceType(unsigned deviceType)
{
    switch (deviceType) {
    case PhotoLibrary:
        return !devices::isRefused(devices::PhotoLibrary::shared().authorizationStatus()) &&
            kit::ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary);
    case SavedVideos:
        // Saved videos live in the photo library: its permission and the saved-photos source.
        return !devices::isRefused(devices::PhotoLibrary::shared().authorizationStatus()) &&
            kit::ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::SavedPhotosAlbum);
    // Music has no permission or source test here, so it goes straight on to the creation of its
    // picker.
    case Music:
        return true;
    case Camera:
        return !devices::isRefused(devices::Camera::shared().authorizationStatus()) &&
            kit::ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera);
    default:
        return false;
    }
}

// Music falls into the default branch and gives null, because it has its own factory below.
std::shared_ptr<kit::ImagePickerController> UIViewControllerDevice::createImagePickerController(
    const std::shared_ptr<kit::ImagePickerControllerDelegate>& delegate, bool allowsEditing, unsigned deviceType)
{
    std::shared_ptr<kit::ImagePickerController> picker;
    switch (deviceType) {
    case PhotoLibrary:
        picker = kit::ImagePickerController::create(ImagePickerSourceType::PhotoLibrary);
        if (picker)
            picker->setMediaTypes({kit::MediaTypes::Image});
        break;
    case SavedVideos:
        picker = kit::ImagePickerController::create(ImagePickerSourceType::SavedPhotosAlbum);
        if (picker)
            picker->setMediaTypes({kit::MediaTypes::Movie, kit::MediaTypes::Video});
        break;
    case Camera:
        // No media types are set for the camera, so the picker keeps its own default.
        picker = kit::ImagePickerController::create(ImagePickerSourceType::Camera);
        break;
    default:
        break;
    }
    if (picker) {
        picker->setAllowsEditing(allowsEditing);
        picker->setDelegate(delegate);
    }
    return picker;
}

std::shared_ptr<kit::MediaPickerController> UIViewControllerDevice::createMediaPickerController(
    const std::shared_ptr<kit::MediaPickerControllerDelegate>& delegate, kit::MediaItemTypes types,
    std::string prompt, bool allowsPickingMultipleItems)
{
    auto picker = std::make_shared<kit::MediaPickerController>(types);
    picker->setPrompt(std::move(prompt));
    picker->setAllowsPickingMultipleItems(allowsPickingMultipleItems);
    picker->setDelegate(delegate);
    return picker;
}

void UIViewControllerDevice::openSystemResourcesForDeviceType(
    const std::shared_ptr<kit::ViewController>& screen, unsigned deviceType, std::function<void()> completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (!screen)
        return;
    // A refusal returns before the completion is used, so callers can't count on it running.
    if (!isCanOpenSystemDeviceForDeviceType(deviceType)) {
        UIViewControllerAlertMessage::alertDisappearMessage(
            deviceType == PhotoLibrary ? kLibraryRefusedText : kCameraRefusedText);
        return;
    }
    auto delegate = pickerDelegate(screen);
    // Held as the common base, since the two factories return different picker classes but are
    // presented the same way.
    std::shared_ptr<kit::ViewController> picker;
    if (deviceType == Music)
        picker = createMediaPickerController(delegate, kit::MediaItemType::AnyAudio, "", true);
    else
        picker = createImagePickerController(delegate, false, deviceType);
    // Covers an image source that could not be created although the test above passed; the music
    // factory does not return null.
    if (!picker) {
        UIViewControllerAlertMessage::hud_AlertMessage(kUnsupportedText);
        return;
    }
    // The wrapper lets callers pass an empty completion: calling an empty std::function would
    // throw.
    screen->presentViewController(picker, true, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

std::shared_ptr<Delegate> UIViewControllerDevice::pickerDelegate(const std::shared_ptr<kit::ViewController>& screen)
{
    return screen ? delegateOf(*screen) : nullptr;
}

// Replaces the earlier block. An empty one removes it, and the delegate then skips the call.
void UIViewControllerDevice::setDidFinishPickingMediaWithInfo(kit::ViewController& screen, FinishBlock block)
{
    delegateOf(screen)->finish_ = std::move(block);
}
// Returns a copy, so changing it does not affect the stored block. Asking for a screen not seen
// before creates its table entry.
UIViewControllerDevice::FinishBlock UIViewControllerDevice::didFinishPickingMediaWithInfo(kit::ViewController& screen)
{
    return delegateOf(screen)->finish_;
}
void UIViewControllerDevice::setImagePickerControllerDidCancel(kit::ViewController& screen, CancelBlock block)
{
    delegateOf(screen)->cancel_ = std::move(block);
}
UIViewControllerDevice::CancelBlock UIViewControllerDevice::imagePickerControllerDidCancel(kit::ViewController& screen)
{
    return delegateOf(screen)->cancel_;
}
void UIViewControllerDevice::setDidPickMediaItems(kit::ViewController& screen, PickItemsBlock block)
{
    delegateOf(screen)->pickItems_ = std::move(block);
}
UIViewControllerDevice::PickItemsBlock UIViewControllerDevice::didPickMediaItems(kit::ViewController& screen)
{
    return delegateOf(screen)->pickItems_;
}
void UIViewControllerDevice::setMediaPickerDidCancel(kit::ViewController& screen, MediaCancelBlock block)
{
    delegateOf(screen)->mediaCancel_ = std::move(block);
}
UIViewControllerDevice::MediaCancelBlock UIViewControllerDevice::mediaPickerDidCancel(kit::ViewController& screen)
{
    return delegateOf(screen)->mediaCancel_;
}

// The blocks are copied before they run: a block may replace itself.
void Delegate::didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)
{
    if (auto block = finish_)
        block(picker, info);
}

void Delegate::didCancel(kit::ImagePickerController& picker)
{
    // The delegate holds the screen weakly. If the screen is gone, the dismissal is skipped but
    // the block still runs.
    if (auto screen = screen_.lock())
        screen->dismissViewController(true);
    if (auto block = cancel_)
        block(picker);
}

void Delegate::didPickMediaItems(kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items)
{
    if (auto block = pickItems_)
        block(picker, items);
}

// Chosen by the picker's type and runs mediaCancel_, not cancel_; a screen that opens both kinds
// of picker needs both blocks.
void Delegate::didCancel(kit::MediaPickerController& picker)
{
    if (auto screen = screen_.lock())
        screen->dismissViewController(true);
    if (auto block = mediaCancel_)
        block(picker);
}
