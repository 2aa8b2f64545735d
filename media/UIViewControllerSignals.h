#pragma once

// The pickers of UIViewControllerDevice as signals: opening returns a signal that, once
// subscribed, sends the pick (the picker and its result) and completes. The picker's cancel runs
// the given cancel block. Opening the music picker as an image pick answers no signal and opens
// nothing. Main thread only.
#include "media/UIViewControllerDevice.h"

#include "platform/foundation/Signal.h"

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
};
