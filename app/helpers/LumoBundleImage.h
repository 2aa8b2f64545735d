#pragma once

// Pictures shipped with the application, by name, from the "images" folder of the resource
// folder. A name that ends in "@2x" or "@3x" names one file; a plain name takes the file of the
// screen's scale, then the other scales, then the plain file; a ".png" ending is dropped first,
// so "btn_top.png" finds btn_top@2x.png. Names are names, not paths: one
// with a path separator or a leading dot finds nothing.
//
// The name is resolved on every call; the file it resolves to is decoded once and kept for the
// process, and read again when it is replaced or its size or times change, so a picture asked
// for often costs no decoding. Safe on any thread.
#include "platform/graphics/Image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LumoBundleImage {
public:
    static constexpr const char* kFolderName = "images";

    // A null image when there is no such picture.
    static graphics::Image named(std::string_view name);
    static std::optional<std::filesystem::path> pathForName(std::string_view name);
    // The names asked of named() since the last call that no shipped picture answers, in the
    // order first asked; the record starts again empty.
    static std::vector<std::string> takeMissingNames();
};
