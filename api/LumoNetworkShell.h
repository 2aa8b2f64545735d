#pragma once

// What the network core asks of the application shell, gathered in one place: the service's
// addresses, the session's access token, the application code, the user-facing messages and
// the re-encoding of uploaded images.
#include "platform/foundation/Bytes.h"
#include "platform/graphics/Image.h"
#include "platform/kit/AlertController.h"

#include <cstddef>
#include <memory>
#include <string>

class LumoNetworkShell {
public:
    struct Addresses {
        // The address every path goes under now.
        std::string current;
        std::string http;
        std::string https;
    };

    // Any thread.
    static Addresses serviceAddresses();
    // "" when signed out. Any thread.
    static std::string accessToken();

    // Main thread.
    static void clearAppCode();
    // A transient toast.
    static void alertDisappearMessage(const std::string& message);
    // An alert titled with the message, with the single button "确定".
    static void showAlertViewWithMessage(const std::string& message, const std::shared_ptr<kit::AlertDelegate>& delegate);
    // JPEG within maxBytes, as far as the lowest quality allows.
    static foundation::Bytes compressedImageData(const graphics::Image& image, std::size_t maxBytes);
};
