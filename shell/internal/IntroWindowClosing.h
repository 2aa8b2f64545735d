#pragma once

// The close of the guide and recommend pages' window: a fade that also scales the window up,
// then, once the fade is over, the window emptied, hidden and forgotten by its page screen.
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Window.h"

#include <memory>

namespace introwindow {

// `window` is the page screen's field that holds its window; the screen stays alive until the
// window is gone. Nothing without a window.
template <class Screen>
void fadeOutAndClose(
    std::shared_ptr<Screen> screen, std::shared_ptr<kit::Window> Screen::*window, double duration, double scale)
{
    auto shown = (*screen).*window;
    if (!shown)
        return;
    kit::View::animate(duration, 0, kit::AnimationOption::CurveEaseOut, [shown, scale] {
        shown->setAlpha(0);
        shown->setTransform(kit::Transform::scale(scale, scale));
    });
    foundation::DispatchQueue::main().asyncAfter(duration, [screen, window] {
        auto closing = std::move((*screen).*window);
        if (!closing)
            return;
        closing->setRootViewController(nullptr);
        closing->setHidden(true);
    });
}

} // namespace introwindow
