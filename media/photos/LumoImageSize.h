#pragma once

// The pixel size of a remote picture, read without downloading the picture where it can be:
// first from the image loader's cache, then from the few header bytes that hold the size
// (asked for with an HTTP "Range" chosen by the address's extension: PNG, GIF, else JPEG), and
// only when that fails from a full download, which then goes into the image cache so that the
// address is downloaded whole at most once.
//
// Every call is synchronous: the caller's thread waits for the answers (the HTTP client's
// blocking send does not go through the run loop, so the main thread may call too). No failure
// is reported; (0, 0) means no size was found.
#include "platform/graphics/Geometry.h"
#include "platform/net/Request.h"
#include "platform/net/Url.h"

#include <optional>
#include <string_view>

class LumoImageSize {
public:
    // The one instance; it holds no state, every operation is a class operation.
    static LumoImageSize& sharedLumoImageSize();

    static graphics::Size downloadImageSizeWithURL(const std::optional<net::Url>& url);
    static graphics::Size downloadImageSizeWithURL(std::string_view url);

    // Each adds its "Range" header to the request, sends it and reads the body by its format's
    // rule; (0, 0) when the body does not fit the rule or the answer is not a success (200-299).
    static graphics::Size downloadPNGImageSizeWithRequest(net::Request request);
    static graphics::Size downloadGIFImageSizeWithRequest(net::Request request);
    static graphics::Size downloadJPGImageSizeWithRequest(net::Request request);

    // The readers of the header bytes, by format.
    static graphics::Size pngSizeOfHeader(std::string_view bytes);
    static graphics::Size gifSizeOfHeader(std::string_view bytes);
    static graphics::Size jpgSizeOfHeader(std::string_view bytes);

private:
    LumoImageSize() = default;
};
