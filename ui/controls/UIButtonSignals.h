#pragma once

// A button made with the system's defaults whose every tap (touch up inside) calls a callback
// with the button, on the main thread, for as long as the button lives.
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButtonSignals {
public:
    using Completion = std::function<void(kit::Button&)>;

    // A custom button, clear and clipping, with a background image for each state that has
    // one and the two titles as passed (a missing one is not set).
    static std::shared_ptr<kit::Button> signal_createButtonForBackgroundImage(const graphics::Image& image,
        const graphics::Image& highImage, const std::optional<std::string>& title,
        const std::optional<std::string>& highTitle, Completion signalSelectCompletion);
};
