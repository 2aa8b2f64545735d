#pragma once

// The pickers of UIViewControllerDevice as signals: opening returns a signal that, once
// subscribed, sends the pick (the picker and its result) and completes. The picker's cancel runs
// the given cancel block. Opening the music picker as an image pick answers no signal and opens
// nothing. The source-number opener of UIViewControllerDevice comes as a signal too. Main
// thread only.
#include "media/pickers/UIViewControllerDevice.h"

#include "platform/foundation/loop/Signal.h"

#include <optional>

class UIViewControllerSignals {
public:
    struct ImagePick {
        std::shared_ptr<kit::ImagePickerController> picker;
        kit::ImagePickerMediaInfo info;
    };
    struct MusicPick {
        std::shared_ptr<kit::MediaPickerController> picker;
        std::vector<kit::MediaItem> items;
    };

    static std::optional<foundation::Signal<ImagePick>> signal_openSystemResourcesForDeviceType(
        const std::shared_ptr<kit::ViewController>& screen, unsigned deviceType,
        UIViewControllerDevice::CancelBlock cancel, std::function<void()> completion);
    static foundation::Signal<MusicPick> signal_openSystemResourcesForDidSelectCancelBlock(
        const std::shared_ptr<kit::ViewController>& screen, UIViewControllerDevice::MediaCancelBlock cancel,
        std::function<void()> completion);
    // On subscription, opens the picker of the source number as
    // UIViewControllerDevice::openCameraDeviceForDeviceType does and passes its pick and its
    // completion on.
    static foundation::Signal<kit::ImagePickerMediaInfo> signal_openSystemResourcesForDeviceTypeWithDismissCompletion(
        const std::shared_ptr<kit::ViewController>& screen, long sourceNumber,
        UIViewControllerDevice::PickerBlock completion, std::function<void()> dismissCompletion);
};
