#pragma once

// The volume view: a view holding one VolumeSlider whose value is the system output volume.
// Every change of the slider's value - a finger's move or a program's setValue - sets
// SystemVolume, and a change of the volume from elsewhere moves the slider (without a
// value-changed event). The slider shows the volume from its creation. Main thread only.
#include "platform/kit/View.h"
#include "platform/kit/controls/Slider.h"

#include <memory>

namespace devices {

class VolumeSlider : public kit::Slider {
public:
    VolumeSlider();
    ~VolumeSlider() override;
    // Sets the slider and the system volume (as a user's move would).
    void setValue(float value, bool animated = false) override;
};

class VolumeView : public kit::View {
public:
    VolumeView();
    explicit VolumeView(const kit::Rect& frame);
    // Its only subview.
    std::shared_ptr<VolumeSlider> slider() const { return slider_; }

private:
    std::shared_ptr<VolumeSlider> slider_;
};

} // namespace devices
