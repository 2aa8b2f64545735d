#pragma once

// The volume view: a view holding one VolumeSlider whose value is the system output volume;
// moving the slider (value changed) sets SystemVolume, and a change of the volume from elsewhere
// moves the slider. Main thread only.
#include "platform/kit/Slider.h"
#include "platform/kit/View.h"

namespace devices {

class VolumeSlider : public kit::Slider {
public:
    VolumeSlider();
    ~VolumeSlider() override;
    // Sets the slider and the system volume (as a user's move would).
    void setValue(double value) override;
};

class VolumeView : public kit::View {
public:
    VolumeView();
    // Its only subview.
    std::shared_ptr<VolumeSlider> slider() const;
};

} // namespace devices
