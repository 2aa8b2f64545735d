/*
 * Presents system pickers over a screen and routes their outcome back to it. A process-wide table
 * gives each live screen one delegate, which holds the blocks the setters store and reads them
 * when a picker reports. Pickers open either by device type, presented here, or by source number,
 * handed to the caller's block to present. For signals, a watch is put in front of a picker's
 * delegate, passes each call on and then feeds the subscribers. The delegate table and the list of
 * watches are unlocked statics, so the calls belong on the main thread.
 */
#include "media/pickers/UIViewControllerDevice.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/devices/AuthorizationStatus.h"
#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/loop/ThreadCheck.h"

#include <algorithm>
#include <map>

using Delegate = UIViewControllerDevice::PickerDelegate;
using kit::ImagePickerSourceType;

namespace {

// Stands in as an image picker's delegate to report its first pick and its cancel to signals,
// passing every call on to the delegate the picker had.
class PickerWatch : public kit::ImagePickerControllerDelegate {
public:
    // The former delegate answers first and the signal follows, so by the time a subscriber hears
    // of a pick the screen's own block has run.
    void didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) override
    {
        if (auto delegate = forward.lock())
            delegate->didFinishPickingMedia(picker, info);
        picks->sendNext(info);
    }
    // A cancel is sent to cancels alone; subscribers of picks hear nothing of it. With the
    // screen's delegate behind the watch, the dismissal has been asked for before subscribers are
    // told.
    void didCancel(kit::ImagePickerController& picker) override
    {
        if (auto delegate = forward.lock())
            delegate->didCancel(picker);
        // The signal carries an owning pointer, while the callback gives only a reference.
        // shared_from_this needs a picker that is already owned by a shared_ptr, and the cast
        // brings the result back to the picker type.
        cancels->sendNext(std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this()));
    }

    // Held weakly, so watching a picker does not prolong the life of its delegate; once that is
    // gone, calls reach the signals only.
    std::weak_ptr<kit::ImagePickerControllerDelegate> forward;
    std::shared_ptr<foundation::Subject<kit::ImagePickerMediaInfo>> picks =
        foundation::Subject<kit::ImagePickerMediaInfo>::create();
    std::shared_ptr<foundation::Subject<std::shared_ptr<kit::ImagePickerController>>> cancels =
        foundation::Subject<std::shared_ptr<kit::ImagePickerController>>::create();
};

// The watch of a live picker, put in front of its present delegate; one per picker, kept while
// the picker lives.
std::shared_ptr<PickerWatch> watchOf(const std::shared_ptr<kit::ImagePickerController>& picker)
{
    // The list owns the watches but refers to the pickers weakly, so an entry does not keep its
    // picker alive. Entries of released pickers go at the next call, not at the moment of release.
    static std::vector<std::pair<std::weak_ptr<kit::ImagePickerController>, std::shared_ptr<PickerWatch>>> watches;
    std::erase_if(watches, [](const auto& entry) { return entry.first.expired(); });
    auto it = std::find_if(
        watches.begin(), watches.end(), [&](const auto& entry) { return entry.first.lock() == picker; });
    if (it == watches.end())
        it = watches.insert(watches.end(), {picker, std::make_shared<PickerWatch>()});
    auto watch = it->second;
    // A second subscriber to the same picker finds the watch already in front and skips this step.
    // Without the test the watch would become its own forward target and call itself without end.
    if (picker->delegate() != watch) {
        // A delegate set after the watch came is the one to pass calls on to.
        watch->forward = picker->delegate();
        picker->setDelegate(watch);
    }
    return watch;
}

// Relays values, error and completion to another subscriber. Disposing the returned handle ends
// the relay.
template <class T>
foundation::Disposable forwardTo(const foundation::Signal<T>& source, const typename foundation::Signal<T>::SubscriberPtr& to)
{
    return source.subscribe([to](const T& value) { to->sendNext(value); },
        [to](const std::error_code& error) { to->sendError(error); }, [to] { to->sendCompleted(); });
}

// Source numbers are not device types: 1 is the camera here but saved videos in DeviceType, and 2
// is the saved-photos album here but music there. Numbers outside 0 to 2, negative ones included,
// give nullopt.
std::optional<ImagePickerSourceType> sourceTypeOf(long number)
{
    switch (number) {
    case 0:
        return ImagePickerSourceType::PhotoLibrary;
    case 1:
        return ImagePickerSourceType::Camera;
    case 2:
        return ImagePickerSourceType::SavedPhotosAlbum;
    default:
        return std::nullopt;
    }
}

// One delegate per live screen; entries of released screens are dropped on the next use.
std::shared_ptr<Delegate> delegateOf(kit::ViewController& screen)
{
    // Keyed by address, which a new screen may reuse after an old one is freed. Clearing released
    // screens before the lookup keeps a new screen from inheriting the old one's blocks.
    static std::map<const kit::ViewController*, std::shared_ptr<Delegate>> table;
    for (auto it = table.begin(); it != table.end();)
        it = it->second->isForReleasedScreen() ? table.erase(it) : std::next(it);
    auto& entry = table[&screen];
    // The indexing above inserts a null entry for an unknown screen, filled here. The screen must
    // be owned by a shared_ptr: otherwise weak_from_this is empty, the delegate counts as
    // released, and the next call drops it with its blocks.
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
    // Music has no permission or source test here, so openSystemResourcesForDeviceType goes
    // straight on to making its picker.
    case Music:
        return true;
    case Camera:
        return !devices::isRefused(devices::Camera::shared().authorizationStatus()) &&
            kit::ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera);
    default:
        return false;
    }
}

// Music and unknown types fall to the default and leave the picker null, as can create itself, so
// every setting is guarded. For the camera the media types stay as the new picker has them.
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
    // The delegate table is read and changed without a lock further down, hence the thread check
    // before anything else.
    LUMO_ASSERT_MAIN_THREAD();
    if (!screen)
        return;
    if (!isCanOpenSystemDeviceForDeviceType(deviceType)) {
        LumoCommonMethod::alertDisappearMessage(
            deviceType == PhotoLibrary ? kLibraryRefusedText : kCameraRefusedText);
        return;
    }
    // One delegate serves both kinds of picker, since it implements both delegate interfaces; the
    // picker's type selects which didCancel runs.
    auto delegate = pickerDelegate(screen);
    std::shared_ptr<kit::ViewController> picker;
    if (deviceType == Music)
        picker = createMediaPickerController(delegate, kit::MediaItemType::AnyAudio, "", true);
    else
        picker = createImagePickerController(delegate, false, deviceType);
    if (!picker) {
        UIViewControllerAlertMessage::hud_AlertMessage(kUnsupportedText);
        return;
    }
    // The caller's completion may be empty, and calling an empty std::function throws, so it is
    // wrapped with a test.
    screen->presentViewController(picker, true, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

std::shared_ptr<Delegate> UIViewControllerDevice::pickerDelegate(const std::shared_ptr<kit::ViewController>& screen)
{
    return screen ? delegateOf(*screen) : nullptr;
}

// Observers are told in the order they registered, as the map is sorted by id. During Will the
// getter still returns the old block, during Did the new one.
template <class Block> void Delegate::store(Block& slot, Block block, const char* key)
{
    // Erasing from the map while walking it would break the loop, so a copy is walked. An observer
    // removed midway is therefore still told of this store, and one added midway hears only from
    // the next.
    const auto observers = observers_; // an observer may stop observing while told
    for (const auto& [id, observer] : observers)
        observer(key, Change::Will);
    slot = std::move(block);
    for (const auto& [id, observer] : observers)
        observer(key, Change::Did);
}

foundation::Disposable UIViewControllerDevice::observeBlockChanges(kit::ViewController& screen, BlockObserver observer)
{
    auto delegate = delegateOf(screen);
    // Ids are not reused within a delegate, so disposing an old handle cannot remove a later
    // observer.
    const int id = delegate->nextObserver_++;
    delegate->observers_[id] = std::move(observer);
    // The handle refers to the delegate weakly: it does not keep the blocks alive, and disposing
    // it after the delegate is gone does nothing.
    return foundation::Disposable([weak = std::weak_ptr<Delegate>(delegate), id] {
        if (auto alive = weak.lock())
            alive->observers_.erase(id);
    });
}

void UIViewControllerDevice::setDidFinishPickingMediaWithInfo(kit::ViewController& screen, FinishBlock block)
{
    // This local pointer keeps the delegate, and with it the slot passed by reference, alive while
    // observers run, even if one of them causes the table entry to be dropped. The other setters
    // rely on the same.
    auto delegate = delegateOf(screen);
    delegate->store(delegate->finish_, std::move(block), kDidFinishPickingKey);
}
UIViewControllerDevice::FinishBlock UIViewControllerDevice::didFinishPickingMediaWithInfo(kit::ViewController& screen)
{
    // Returns a copy, empty when nothing was stored. Like the other getters, it creates the
    // screen's delegate if there is none yet.
    return delegateOf(screen)->finish_;
}
void UIViewControllerDevice::setImagePickerControllerDidCancel(kit::ViewController& screen, CancelBlock block)
{
    auto delegate = delegateOf(screen);
    delegate->store(delegate->cancel_, std::move(block), kImagePickerCancelKey);
}
UIViewControllerDevice::CancelBlock UIViewControllerDevice::imagePickerControllerDidCancel(kit::ViewController& screen)
{
    return delegateOf(screen)->cancel_;
}
void UIViewControllerDevice::setDidPickMediaItems(kit::ViewController& screen, PickItemsBlock block)
{
    auto delegate = delegateOf(screen);
    delegate->store(delegate->pickItems_, std::move(block), kDidPickMediaItemsKey);
}
UIViewControllerDevice::PickItemsBlock UIViewControllerDevice::didPickMediaItems(kit::ViewController& screen)
{
    return delegateOf(screen)->pickItems_;
}
void UIViewControllerDevice::setMediaPickerDidCancel(kit::ViewController& screen, MediaCancelBlock block)
{
    auto delegate = delegateOf(screen);
    delegate->store(delegate->mediaCancel_, std::move(block), kMediaPickerCancelKey);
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
    std::function<void()> dismissed;
    // One pass does two jobs: it takes the completion kept for this picker and removes both its
    // entry and those of released pickers. A picker opened by device type has no entry, so its
    // dismissal runs with an empty completion.
    std::erase_if(dismissals_, [&](auto& entry) {
        const auto opened = entry.first.lock();
        if (opened.get() == &picker)
            dismissed = std::move(entry.second);
        return !opened || opened.get() == &picker;
    });
    // With the screen gone there is nothing to dismiss, and the completion taken above is dropped
    // unrun; the cancel block below still runs.
    if (auto screen = screen_.lock())
        screen->dismissViewController(true, std::move(dismissed));
    if (auto block = cancel_)
        block(picker);
}

void Delegate::didPickMediaItems(kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items)
{
    if (auto block = pickItems_)
        block(picker, items);
}

void Delegate::didCancel(kit::MediaPickerController& picker)
{
    // Music pickers have no entry in dismissals_, so this dismissal carries no completion.
    if (auto screen = screen_.lock())
        screen->dismissViewController(true);
    if (auto block = mediaCancel_)
        block(picker);
}

// Asks only whether the source is available. Permission is not looked at, unlike in
// isCanOpenSystemDeviceForDeviceType.
bool UIViewControllerDevice::isCanUseCamera() { return isCanOpenCameraDeviceForSourceType(ImagePickerSourceType::Camera); }

bool UIViewControllerDevice::isCanOpenCameraDeviceForSourceType(ImagePickerSourceType type)
{
    return kit::ImagePickerController::isSourceTypeAvailable(type);
}

bool UIViewControllerDevice::isCanOpenCameraDeviceForDeviceType(long sourceNumber)
{
    const auto type = sourceTypeOf(sourceNumber);
    return type && isCanOpenCameraDeviceForSourceType(*type);
}

bool UIViewControllerDevice::openCameraDeviceWithDeviceType(const std::shared_ptr<kit::ViewController>& screen,
    long sourceNumber, PickerBlock imagePickerCompletion, std::function<void()> dismissCompletion)
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto type = sourceTypeOf(sourceNumber);
    // All refusals come before any change, so a false result leaves the screen's presentation
    // style and its delegate untouched.
    if (!screen || !type || !isCanOpenCameraDeviceForSourceType(*type))
        return false;
    auto picker = kit::ImagePickerController::create(*type);
    if (!picker)
        return false;
    // The cases cover every value sourceTypeOf can return, so no default is needed.
    switch (*type) {
    case ImagePickerSourceType::SavedPhotosAlbum:
        picker->setMediaTypes({kit::MediaTypes::Movie, kit::MediaTypes::Video});
        break;
    case ImagePickerSourceType::Camera:
        picker->setMediaTypes(kit::ImagePickerController::availableMediaTypesForSourceType(*type));
        break;
    case ImagePickerSourceType::PhotoLibrary:
        picker->setMediaTypes({kit::MediaTypes::Image});
        break;
    }
    picker->setAllowsEditing(true);
    auto delegate = pickerDelegate(screen);
    picker->setDelegate(delegate);
    // Every platform version this kit stands for takes the popover style here.
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::Popover);
    // Recorded before the block runs, so a cancel finds its completion however early the picker is
    // presented. The list holds the picker weakly: the block has to present or keep it. A pick
    // leaves the entry in place until a later image picker cancel clears it.
    delegate->dismissals_.emplace_back(picker, std::move(dismissCompletion));
    if (imagePickerCompletion)
        imagePickerCompletion(picker);
    return true;
}

foundation::Signal<kit::ImagePickerMediaInfo> UIViewControllerDevice::openCameraDeviceForDeviceType(
    const std::shared_ptr<kit::ViewController>& screen, long sourceNumber, PickerBlock completion,
    std::function<void()> dismissCompletion)
{
    using Info = kit::ImagePickerMediaInfo;
    return foundation::Signal<Info>::create(
        [weak = std::weak_ptr<kit::ViewController>(screen), sourceNumber, completion, dismissCompletion](
            const foundation::Signal<Info>::SubscriberPtr& subscriber) -> foundation::Disposable {
            // Shared because the relay is created inside the picker block, while the handle
            // returned below has to dispose it. The block runs before the opening call returns, so
            // the relay is in place by then.
            auto selection = std::make_shared<foundation::Disposable>();
            const bool opened = openCameraDeviceWithDeviceType(
                weak.lock(), sourceNumber,
                [completion, subscriber, selection](const std::shared_ptr<kit::ImagePickerController>& picker) {
                    // The caller's block goes first, so a delegate it sets on the picker is in
                    // place when the watch is later put in front, and still gets its calls.
                    if (completion)
                        completion(picker);
                    if (auto selected = signal_imageSelectedSignalForImagePickerController(picker))
                        *selection = forwardTo(*selected, subscriber);
                },
                dismissCompletion);
            // A screen released before subscription locks to null and ends here too, as does an
            // unknown or unavailable source. Each subscription opens a picker of its own.
            if (!opened)
                subscriber->sendCompleted();
            // Disposing stops the relay only; a picker already on screen stays there.
            return foundation::Disposable([selection] { selection->dispose(); });
        });
}

std::optional<foundation::Signal<kit::ImagePickerMediaInfo>>
UIViewControllerDevice::signal_imageSelectedSignalForImagePickerController(
    const std::shared_ptr<kit::ImagePickerController>& picker)
{
    using Info = kit::ImagePickerMediaInfo;
    if (!checkImagePickerController(picker))
        return std::nullopt;
    // The watch is installed on subscription, not when the signal is made. The picker is held
    // weakly until then, and one already released completes the signal without a value.
    return foundation::Signal<Info>::create([weak = std::weak_ptr<kit::ImagePickerController>(picker)](
                                                const foundation::Signal<Info>::SubscriberPtr& subscriber) {
        const auto alive = weak.lock();
        if (!alive) {
            subscriber->sendCompleted();
            return foundation::Disposable();
        }
        // take(1) ends the signal after one pick, even if the picker reports more.
        return forwardTo(watchOf(alive)->picks->signal().take(1).deliverOnMain(), subscriber);
    });
}

std::optional<UIViewControllerDevice::PickerSignal> UIViewControllerDevice::signal_willCancelSignalForImagePickerController(
    const std::shared_ptr<kit::ImagePickerController>& picker)
{
    if (!checkImagePickerController(picker))
        return std::nullopt;
    // Works like the pick signal and shares its watch, so both can be followed on one picker
    // without displacing each other.
    return PickerSignal::create([weak = std::weak_ptr<kit::ImagePickerController>(picker)](
                                    const PickerSignal::SubscriberPtr& subscriber) {
        const auto alive = weak.lock();
        if (!alive) {
            subscriber->sendCompleted();
            return foundation::Disposable();
        }
        return forwardTo(watchOf(alive)->cancels->signal().take(1).deliverOnMain(), subscriber);
    });
}

// A dismissal by the caller, not a cancel: no stored block is run here and dismissals_ is left as
// it is.
void UIViewControllerDevice::cameraDeviceDismissViewControllerForAnimated(
    kit::ViewController& screen, bool animated, std::function<void()> completion)
{
    screen.dismissViewController(animated, std::move(completion));
}
