#pragma once

// Tap an image view to see its picture full screen: the zoomable viewer covers the key window (or
// the first window when none is key), and one tap on it fades it out over 0.5 s and removes it.
// There is also an animated enlargement in place (showImage / hideImage): the picture grows from
// the view to the screen's width over a darkening backdrop, and a tap on the backdrop sends it
// back; one enlargement at a time. Main thread only.
#include "ui/views/LumoImageViewGesture.h"

#include "platform/graphics/Image.h"
#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/ImageView.h"

#include <memory>

class UIImageViewClickAction {
public:
    static constexpr double kHideDuration = 0.5;
    static constexpr double kEnlargeDuration = 0.5;
    static constexpr double kReturnDuration = 0.3;
    static constexpr int kEnlargedImageTag = 1;

    // Turns on touches and adds a one-tap recogniser that shows the view's picture full screen.
    static void clickToShow(kit::ImageView& imageView);
    // The viewer with the view's picture (or the given picture); null when there is no window.
    static std::shared_ptr<LumoImageViewGesture> showImageInWindow(const kit::ImageView& imageView);
    static std::shared_ptr<LumoImageViewGesture> showImageInWindow(const graphics::Image& image);
    static std::shared_ptr<LumoImageViewGesture> showImageInWindowForImageView(const kit::ImageView& imageView);

    // The animated enlargement of the view's picture in the key window, and its return.
    static void showImage(kit::ImageView& imageView);
    static void hideImage(kit::GestureRecognizer& recognizer);
};
