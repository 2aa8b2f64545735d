#pragma once

// The scanning line's animation of the QR scanners and the conversion of their scan window into
// the capture output's area of interest. Class operations; main thread only.
#include "platform/foundation/loop/Timer.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Layer.h"

#include <functional>
#include <memory>

class UIViewControllerQRCodeAnimation {
public:
    static constexpr const char* kAnimationKey = "LumoQRCodeScanningAnimationKey";
    static constexpr const char* kKeyPath = "transform.translation.y";
    static constexpr double kDuration = 2;
    static constexpr float kRepeatCount = 10240;

    // Adds the line's animation from 0 to toY (replacing a running one), then calls the
    // completion at once.
    static void starQRCodeAnimationInLayer(kit::Layer& layer, double toY, const std::function<void()>& completion);
    // Removes the animation, then calls the completion.
    static void removeQRCodeAnimationInLayer(kit::Layer& layer, const std::function<void()>& completion);
    // The vertical translation from fromY to toY over the time, eased in and out, repeated `rep`
    // times and kept at its end.
    static kit::LayerAnimation moveYTime(double time, double fromY, double toY, float rep);

    // The window in normalised landscape coordinates of the capture output: x = top / H,
    // y = (W - width - left) / W, width = height / H, height = width / W, with W and H the
    // width and height of the reader's bounds. A reader of no size gives the whole frame.
    static kit::Rect getScanLayerInViewForRect(const kit::Rect& rect, const kit::Rect& readerViewBounds);

    // A repeating timer on the main loop in the default mode only, fired once at once; made only
    // when `timer` is empty.
    static void starTimer(std::shared_ptr<foundation::Timer>& timer, std::function<void()> action, double animateDuration);
    static void stopTimer(std::shared_ptr<foundation::Timer>& timer);
};
