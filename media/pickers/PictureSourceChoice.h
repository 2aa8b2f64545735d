#pragma once

// The choice of a "相册" / "拍照" sheet (button 0 and 1) opened for a screen: the photo library or
// the camera, and the picture as taken handed on once the picker is dismissed.
#include "platform/graphics/Image.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>

// Other buttons open nothing. `picked` is kept on the screen until the next choice; bind it weakly.
void openPictureSourceChoice(const std::shared_ptr<kit::ViewController>& screen, long index,
    std::function<void(const graphics::Image&)> picked);
