/*
 * Ties a slider to the system volume in both directions. A set on the slider goes to SystemVolume,
 * whose notification comes back to the slider's observer; that one uses the base setter, which
 * ends the round.
 */
#include "platform/devices/media/VolumeView.h"

#include "platform/devices/media/SystemVolume.h"
#include "platform/foundation/loop/NotificationCenter.h"

namespace devices {

VolumeSlider::VolumeSlider()
{
    Slider::setValue(float(SystemVolume::shared().volume()));
    foundation::NotificationCenter::defaultCenter().addObserver(
        SystemVolume::VolumeDidChangeNotification,
        [this](const foundation::Notification&) {
            // The base setter: following the volume must not set it again.
            Slider::setValue(float(SystemVolume::shared().volume()));
        },
        {}, this);
}

// The observer holds a bare pointer to the slider, so it must be gone before the slider is.
VolumeSlider::~VolumeSlider() { foundation::NotificationCenter::defaultCenter().removeObservers(this); }

void VolumeSlider::setValue(float value, bool animated)
{
    Slider::setValue(value, animated);
    // Passes on the value the slider holds after the base setter, not the raw argument.
    SystemVolume::shared().setVolume(this->value());
}

VolumeView::VolumeView() : VolumeView(kit::Rect{}) {}

VolumeView::VolumeView(const kit::Rect& frame) : View(frame), slider_(std::make_shared<VolumeSlider>())
{
    slider_->setFrame({0, 0, frame.width(), frame.height()});
    slider_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    addSubview(slider_);
}

} // namespace devices
