/*
 * Turns the callback-style pickers of UIViewControllerDevice into signals. The image and music
 * openers open their picker and set its cancel handler during the call itself; the pick handler is
 * set only on subscription, so subscribe as soon as the signal comes back. A pick travels from the
 * device callback to sendNext and then sendCompleted, while a cancel reaches only the cancel
 * block. The source-number opener relays a signal the device class already provides.
 */
#include "media/pickers/UIViewControllerSignals.h"

using Device = UIViewControllerDevice;

std::optional<foundation::Signal<UIViewControllerSignals::ImagePick>>
UIViewControllerSignals::signal_openSystemResourcesForDeviceType(const std::shared_ptr<kit::ViewController>& screen,
    unsigned deviceType, Device::CancelBlock cancel, std::function<void()> completion)
{
    // Music is refused before anything opens, because an ImagePick cannot carry media items; a
    // null screen gets the same nullopt.
    if (!screen || deviceType == Device::Music)
        return std::nullopt;
    Device::openSystemResourcesForDeviceType(screen, deviceType, std::move(completion));
    Device::setImagePickerControllerDidCancel(*screen, [cancel = std::move(cancel)](kit::ImagePickerController& picker) {
        if (cancel)
            cancel(picker);
    });
    // Held weakly so that a stored signal does not keep the screen alive. Subscribing after the
    // screen is gone sets no handler, so nothing is sent and nothing completes.
    std::weak_ptr<kit::ViewController> weak = screen;
    return foundation::Signal<ImagePick>::create([weak](const auto& subscriber) {
        if (auto owner = weak.lock())
            Device::setDidFinishPickingMediaWithInfo(
                *owner, [subscriber](kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) {
                    // The callback gets only a reference; shared_from_this() lets the subscriber
                    // hold on to the picker.
                    subscriber->sendNext(
                        {std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this()), info});
                    subscriber->sendCompleted();
                });
    });
}

foundation::Signal<UIViewControllerSignals::MusicPick> UIViewControllerSignals::signal_openSystemResourcesForDidSelectCancelBlock(
    const std::shared_ptr<kit::ViewController>& screen, Device::MediaCancelBlock cancel, std::function<void()> completion)
{
    // With a null screen nothing opens and the signal below stays silent, since its weak pointer
    // never locks.
    if (screen) {
        Device::openSystemResourcesForDeviceType(screen, Device::Music, std::move(completion));
        Device::setMediaPickerDidCancel(*screen, [cancel = std::move(cancel)](kit::MediaPickerController& picker) {
            if (cancel)
                cancel(picker);
        });
    }
    std::weak_ptr<kit::ViewController> weak = screen;
    return foundation::Signal<MusicPick>::create([weak](const auto& subscriber) {
        if (auto owner = weak.lock())
            Device::setDidPickMediaItems(
                *owner, [subscriber](kit::MediaPickerController& picker, const std::vector<kit::MediaItem>& items) {
                    subscriber->sendNext(
                        {std::static_pointer_cast<kit::MediaPickerController>(picker.shared_from_this()), items});
                    subscriber->sendCompleted();
                });
    });
}

foundation::Signal<kit::ImagePickerMediaInfo> UIViewControllerSignals::signal_openSystemResourcesForDeviceTypeWithDismissCompletion(
    const std::shared_ptr<kit::ViewController>& screen, long sourceNumber, Device::PickerBlock completion,
    std::function<void()> dismissCompletion)
{
    using Info = kit::ImagePickerMediaInfo;
    auto opening = Device::openCameraDeviceForDeviceType(screen, sourceNumber, std::move(completion), std::move(dismissCompletion));
    return foundation::Signal<Info>::create([opening](const foundation::Signal<Info>::SubscriberPtr& subscriber) {
        // The inner subscription is handed back to the signal, and errors are relayed as well as
        // picks.
        return opening.subscribe([subscriber](const Info& info) { subscriber->sendNext(info); },
            [subscriber](const std::error_code& error) { subscriber->sendError(error); },
            [subscriber] { subscriber->sendCompleted(); });
    });
}
