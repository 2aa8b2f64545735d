#pragma once

// The one way a remote picture gets into an image view. An address is made absolute against the
// configured server address and loaded through the shared image loader (memory and disk cache):
// the placeholder shows while it loads, a memory-cache hit shows before the call returns, and a
// failed load shows a failure picture chosen by the kind of error, so the view is never left
// empty. An empty or null address shows the placeholder without any request.
//
// An image view shows the last address it was given: setting another address drops the answer
// of the earlier one, and a view that goes away drops its load. Main thread only.
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/net/Error.h"

#include <string_view>

class UIImageViewUrlString {
public:
    // How long a download may take.
    static constexpr double kTimeoutInterval = 15;
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    // Loads the address (absolute, or relative to the server address) with the placeholder,
    // trying again addresses that failed before; a failure shows the picture of errorWithError.
    static void setImageWithUrlString(
        kit::ImageView& imageView, const foundation::Text& urlString, const graphics::Image& placeholderImage);
    // An address that starts with "http" is loaded without placeholder and without failure
    // picture; any other text names a shipped picture, shown at once, and the view is marked
    // highlighted when the picture exists.
    static void setImageWithUrlString(kit::ImageView& imageView, std::string_view urlString);
    // With an error, shows the failure picture of its code; without one nothing changes.
    static void errorWithError(kit::ImageView& imageView, const net::Error& error, const graphics::Image& image);
    // The shipped picture for a failed load: "pic_load_failed", "pic_compress_error", or the
    // placeholder's name for codes without their own picture.
    static const char* failureImageNameForErrorCode(int code);

    // True while the view waits for the picture of the last address it was given.
    static bool isLoading(const kit::ImageView& imageView);

    static double timeoutInterval();
    static void setTimeoutInterval(double seconds);
};
