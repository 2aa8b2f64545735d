#pragma once

// Feedback any view can give: a system alert with one "知道了" button. (The auto-hiding toast has
// one entry, LumoCommonMethod::alertDisappearMessage, which shows on the application's window
// whether or not the asking view is in a window.) It reads no view, so it is a class operation
// here. Main thread only.
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <string_view>

class UIViewAlertMessage {
public:
    // alertMessage(message, "提示").
    static std::shared_ptr<kit::AlertController> alertMessage(std::string_view message);
    // A system alert with the title and message, no delegate, the one button "知道了", shown.
    static std::shared_ptr<kit::AlertController> alertMessage(std::string_view message, std::string_view title);
};
