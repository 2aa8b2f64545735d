#pragma once

// What a thumbnail or a share message stands for: nothing, the text of a picture address, or
// a picture object. Owners put one in and read it back; the views never interpret it beyond
// telling a text from a picture.
#include "platform/graphics/Image.h"

#include <string>
#include <variant>

using LumoMediaObject = std::variant<std::monostate, std::string, graphics::Image>;
