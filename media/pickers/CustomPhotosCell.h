#pragma once

// One photo of the custom picker's grid: the picture filling the cell (aspect fill, clipped) and
// a 22 pt mark in its top right corner, empty or chosen. The cell's marked state is `isZoomIn`;
// a reused cell takes the state of the photo it is configured for.
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <string>

class CustomPhotosCell : public kit::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "OrvPhotosIdentifier";
    static constexpr const char* kMarkImageName = "work_icon_select";
    static constexpr const char* kMarkedImageName = "work_icon_selected";
    static constexpr double kMarkSize = 22;

    explicit CustomPhotosCell(std::string reuseIdentifier = kIdentifier);

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::ImageView>& selectImageView() const { return selectImageView_; }
    // The last picture shown.
    const graphics::Image& object() const { return object_; }
    bool isZoomIn() const { return isZoomIn_; }

    // Shows a picture (a null one changes nothing).
    void setPhotoImage(const graphics::Image& image);
    // Shows the mark chosen or empty (without changing the state).
    void selected(bool selected);
    // Flips the state and shows it; answers the new state.
    bool updateNeeded();
    // Flips the state; answers the new state.
    bool chooseSeletedState();
    // Sets the state and the mark together.
    void setMarked(bool marked);
    static double duration() { return 0.4; }
    // Scales the mark out (when marked) or pulses it (when not), then flips the state.
    void transformsAnimation();

    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::ImageView> selectImageView_;
    graphics::Image object_;
    bool isZoomIn_ = false;
};
